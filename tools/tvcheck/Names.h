// File names as tvcheck takes and prints them. Portable: names are bytes,
// on Windows the UTF-8 form of the system's UTF-16 names.
#pragma once

#include <string>
#include <string_view>

namespace tvcheck {

// A name as inert text for a terminal or a log: its UTF-8 characters as
// they are, but a control character (C0, DEL, C1), one that reorders or
// breaks lines (the bidirectional controls, the line and paragraph
// separators) and one that shows as nothing or as a blank (format
// characters, spaces other than the blank, default-ignorable ones, fillers:
// the table of Invisible.h, made from the Unicode data) as \uXXXX
// (\UXXXXXXXX past U+FFFF), a byte that is no UTF-8 as \xNN, and a
// backslash as \\. No name can start a line or reach a terminal as a control
// sequence, and each shown form is one name's only.
std::string ShownName(std::string_view name);

// The UTF-8 character that starts at text[at]: its code and its size in
// bytes (0: no character starts there).
struct Utf8Character {
    char32_t code;
    size_t size;
};
Utf8Character Utf8CharacterAt(std::string_view text, size_t at);
// Whether ShownName shows the character as itself.
bool ShowsAsItself(char32_t c);

// UTF-16 to UTF-8 and back, where a surrogate without its pair is written
// as a character of its own would be (three bytes from ED A0): every UTF-16
// name has a form and comes back from it whole, so a file is opened by the
// very name it was given or found by. Bytes that are no such form come back
// as U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
std::u16string Utf16FromUtf8(std::string_view text);

}  // namespace tvcheck
