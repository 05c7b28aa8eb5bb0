// Text from a list or a file name made inert for where it goes: one
// function for each place on the page (an element's text, an attribute's
// value) and for a spreadsheet's cell; and an item's bytes as text to show.
// Each appends to the output as it goes, in one pass. Portable.
#pragma once

#include <string>
#include <string_view>

namespace tvcheck {

// `text` (UTF-8) as an HTML element's content: & < > as character
// references; a control character, which no shown text holds, as U+FFFD.
void AppendHtmlText(std::string& out, std::string_view text);
// Lines of such text, in a <pre>: each line so, its line end kept.
void AppendHtmlLines(std::string& out, std::string_view text);
// `text` as the value of an attribute in double quotes: " and ' too.
void AppendHtmlAttribute(std::string& out, std::string_view text);
// `text` as one field of a CSV record (RFC 4180): quoted when it holds a
// comma, a quote or a line end, quotes doubled; a field that starts with
// = + - @, a tab or a CR gets a ' in front, so that no spreadsheet runs it as
// a formula.
void AppendCsvField(std::string& out, std::string_view text);
// The same made of what `out` holds from `from` on, text appended there.
void MakeCsvField(std::string& out, size_t from);

// The same, as strings of their own.
std::string HtmlText(std::string_view text);
std::string HtmlAttribute(std::string_view text);
std::string CsvField(std::string_view text);

// How the items of a list are shown, by what its bytes tell: as UTF-8
// where every byte of them from 0x80 on is of a UTF-8 character and the
// reading without lead bytes writes them all; by the lead bytes of the one
// reading that writes them, a character of two bytes as its two bytes; or
// byte by byte, where they are of a single-byte code page (not told which)
// or tell no one reading.
enum class ItemsShown { kUtf8, kSingleByte, k932, k81ToFe, kByteByByte };

// An item's bytes as text (UTF-8): printable ASCII as it stands (a path's
// backslashes too); as UTF-8, a character that shows as itself as it is and
// one that would show as nothing, or move the text around it, as <U+XXXX>;
// every other byte as its form <hh>, as the walk writes a control byte (a
// character of two bytes as its two). So no control or invisible character
// is ever shown raw.
void AppendShownItem(std::string& out, std::string_view bytes, ItemsShown shown);
std::string ShownItem(std::string_view bytes, ItemsShown shown);
// How ShownItem shows them, for the page to say: "as UTF-8".
std::string_view ShownText(ItemsShown shown);

}  // namespace tvcheck
