// The name rules: which file paths mark a crack, key generator or
// activation/licence-bypass tool. Portable.
#pragma once

#include <string>

#include "base/LeadBytes.h"

namespace scan {

// True when the rules list the file whose lower-case, trimmed full path is p.
// A rule's string counts only as whole characters of p (never from a trail
// byte on).
bool NameRulesPick(const std::string& p, const tv::LeadBytes& leads);

}  // namespace scan
