// One bare line of a hosts file inspected as the reader hands it on, behind
// the prefix "hosts ".
#pragma once

#include <string>

#include "base/LeadBytes.h"
#include "base/Lines.h"
#include "scan/Hosts.h"

namespace testing_lines {

inline void InspectHostsLine(const std::string& line, const tv::LeadBytes& leads, tv::Lines& list)
{
    std::string entry = scan::kHostsPrefix + line;
    scan::InspectHostsEntry(entry, leads, list);
}

}  // namespace testing_lines
