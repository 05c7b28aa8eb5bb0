// Integers kept as decimal text, as the settings store holds them. Portable.
#pragma once

#include <string>

namespace settings {

// True when text is a 32-bit signed decimal integer: an optional '-' and one
// or more digits, nothing before or after, within range. value is set only
// then. A caller holding text with a zero byte passes what comes before it.
bool ParseInteger(const std::string& text, int& value);

}  // namespace settings
