// The program's 8-bit text, read a character at a time: a lead byte and its
// trail byte are one character (LeadBytes.h). Portable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// A character of a name that the walk writes as its form: "<", two
// lower-case hex digits and ">" ("<0a>" for a line feed, "<3c>" for "<").
// A control character (1 to 31) would split the listed line or hide part of
// it wherever the list goes; the characters no Windows name holds
// (" * / : < > ? \ |), which Wine lets a name have, would make the line name
// another file: a "\" a folder, a "?" a character the code page lacks. All
// are ASCII, the same bytes in every ANSI code page; the walk writes a form
// for the name's own character, which it reads from the name's wide text,
// never for a trail byte of a double-byte character (which can be "\" or
// "|"). The rules judge a path with the characters themselves, as ever;
// the forms are the list's.
const size_t kFormSize = 4;

// Whether c is written as its form: a table, since the walk asks it of
// every character of every name.
struct FormTable {
    bool of[128] = {};
    constexpr FormTable()
    {
        for (int c = 1; c < 32; ++c)
            of[c] = true;
        for (const char c : "\"*/:<>?\\|")
            of[static_cast<unsigned char>(c)] = c != 0;
    }
};
inline constexpr FormTable kForms;
inline bool HasForm(wchar_t c) { return static_cast<unsigned long>(c) < 128 && kForms.of[c]; }

// Appends the form of c, which HasForm.
void AppendForm(std::string& text, unsigned char c);

// The character whose form starts at text[at], or 0 when none does.
unsigned char FormAt(const char* text, size_t at, size_t size);

// text with each form read back as its character: a listed path as the walk
// judged it.
void ReadForms(std::string_view text, std::string& out);

}  // namespace scan
