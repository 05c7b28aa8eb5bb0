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

// A control byte (1 to 31) in a name would split the listed line or hide
// part of it wherever the list goes, so the walk writes each one as its
// form: "<", two lower-case hex digits and ">" ("<0a>" for a line feed). No
// Windows name holds "<", and no conversion of a name to 8-bit text writes
// one, so a form is never part of a real name. A control byte is never a
// trail byte, so the form is the same in every code page, and no rule's word
// holds "<" or ">": a path picked in its forms would be picked with its
// bytes.
const size_t kControlFormSize = 4;

// Writes every control byte of text from text[from] on as its form.
void WriteControlForms(std::string& text, size_t from = 0);

// The control byte whose form starts at text[at], or 0 when none does.
unsigned char ControlFormAt(const char* text, size_t at, size_t size);

}  // namespace scan
