// The program's 8-bit text, read a character at a time: a lead byte and its
// trail byte are one character (LeadBytes.h). Portable.
#pragma once

#include <cstddef>
#include <string>

#include "base/LeadBytes.h"

namespace scan {

// From text[from] on (where a character starts), "A" to "Z" become "a" to
// "z" where the byte is a character of its own; every other byte stays.
void LowerCase(std::string& text, const tv::LeadBytes& leads, size_t from = 0);

// Where part (ASCII) first occurs in text at or after from (where a
// character starts) as whole characters: starting where a character starts,
// so never at a trail byte. npos when it does not.
size_t FindChars(const std::string& text, const char* part, size_t from,
                 const tv::LeadBytes& leads);

}  // namespace scan
