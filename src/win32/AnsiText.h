// The program's 8-bit text against the system's wide strings: the ANSI code
// page, with no look-alike ("best fit") mapping. Windows only.
#pragma once

#include <cstddef>
#include <string>

#include "base/LeadBytes.h"

namespace tv {

// Appends size wide characters at text to to, in the ANSI code page. Every
// character the code page lacks becomes one "?": a lone surrogate, a pair
// of surrogates (only UTF-8, of the ANSI code pages, holds those characters)
// and any other character that has no exact byte form. Characters up to 127
// are the same bytes in every ANSI code page and skip the system call.
// Converting a string piece by piece gives what converting it whole gives.
// Returns whether every character had bytes of its own: false when one
// became "?".
bool AppendAnsi(std::string& to, const wchar_t* text, size_t size);

// The lead bytes of the ANSI code page; none where it has no two-byte
// characters (or cannot be told).
LeadBytes AnsiLeadBytes();

// The longest start of the size bytes at text, at most most bytes, that
// ends where a character of the ANSI code page ends.
size_t AnsiCharsWithin(const char* text, size_t size, size_t most);

// text, read in the ANSI code page, as wide characters.
std::wstring WidenAnsi(const std::string& text);

}  // namespace tv
