// Text from a list or a file name made inert for where it goes: one
// function for each place on the page (an element's text, an attribute's
// value) and for a spreadsheet's cell; and an item's bytes as text to show.
// Portable.
#pragma once

#include <string>
#include <string_view>

#include "base/LeadBytes.h"

namespace tvcheck {

// `text` (UTF-8) as an HTML element's content: & < > as character
// references; a control character, which no shown text holds, as U+FFFD.
std::string HtmlText(std::string_view text);
// `text` as the value of an attribute in double quotes: " and ' too.
std::string HtmlAttribute(std::string_view text);
// `text` as one field of a CSV record (RFC 4180): quoted when it holds a
// comma, a quote or a line end, quotes doubled; a field that starts with
// = + - @, a tab or a CR gets a ' in front, so that no spreadsheet runs it as
// a formula.
std::string CsvField(std::string_view text);

// An item's bytes as text (UTF-8), read with the lead bytes `leads`:
// printable ASCII as it stands (a path's backslashes too), a UTF-8
// character that shows as itself as it is (where no byte is a lead byte);
// every other byte as its form <hh>, as the walk writes a control byte, and
// a character that would show as nothing, or move the text around it, as
// <U+XXXX>. So no control or invisible character is ever shown raw.
// Without `leads` (the list's reading is not told), every byte from 0x80 on
// as its form.
std::string ShownItem(std::string_view bytes, const tv::LeadBytes* leads);
// How ShownItem shows the items under reading `reading` (Result.h;
// kReadings: none told), for the page to say.
std::string_view ReadingText(size_t reading);

}  // namespace tvcheck
