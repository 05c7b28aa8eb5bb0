// Reading the hosts file itself, with the system's file calls. Windows only;
// the matching is the portable Hosts.h.
#pragma once

#include <string>

#include "base/LeadBytes.h"
#include "base/Lines.h"
#include "scan/Progress.h"

namespace scan {

// Inspects kHostsPath. A missing file (or a folder of that name, or what
// opens as no file on a disk: a pipe, a device) appends nothing; a file that
// cannot be opened or read raises the input/output error for the system's
// error number. The file is closed on every path. progress, when given, is
// told after each block read.
void InspectHosts(const tv::LeadBytes& leads, tv::Lines& list, ScanProgress* progress = nullptr);

// The same for the file at path.
void InspectHostsFile(const std::string& path, const tv::LeadBytes& leads, tv::Lines& list,
                      ScanProgress* progress = nullptr);

}  // namespace scan
