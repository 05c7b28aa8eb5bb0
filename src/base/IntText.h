// Integers kept as decimal text. Portable.
#pragma once

#include <string>

namespace tv {

// True when text is a 32-bit signed decimal integer: an optional '-' and one
// or more digits, nothing else, within range. value is set only then.
bool ParseInteger(const std::string& text, int& value);

}  // namespace tv
