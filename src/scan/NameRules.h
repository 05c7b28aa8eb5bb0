// The name rules: which file paths mark a crack, key generator or
// activation/licence-bypass tool. Portable.
#pragma once

#include <string>

namespace scan {

// Only "A" to "Z" become "a" to "z"; every other byte stays.
void LowerCase(std::string& text);

// Removes every byte below 33 from both ends.
void Trim(std::string& text);

// True when the rules list the file whose lower-case, trimmed full path is p.
bool NameRulesPick(const std::string& p);

}  // namespace scan
