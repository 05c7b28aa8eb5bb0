/*
 * Appends text to a string in the form its destination needs: HTML text, an HTML attribute, a CSV
 * field, or a readable form of an item's bytes. HTML and CSV share one table of special bytes,
 * with a bit for each destination. The Append functions do the work on the caller's string, and
 * HtmlText, HtmlAttribute, CsvField and ShownItem wrap them for a new one. AppendShownItem does no
 * markup escaping, and its own forms contain angle brackets, so its output still has to go through
 * an HTML function before it goes into a page.
 */
#include "tvcheck/Escape.h"

#include "tvcheck/Names.h"
#include "tvcheck/Readings.h"

namespace tvcheck {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";
const char kHex[] = "0123456789abcdef";

// Which bytes each place escapes: the rest are copied in runs.
enum : unsigned char { kInText = 1, kInAttribute = 2, kInCsv = 4 };

// Built at compile time, one set of flags for each byte value. A double quote gets kInAttribute
// and kInCsv, 6; an ampersand gets both markup bits, 3; a newline is special in all three places,
// 7.
struct Special {
    unsigned char of[256] = {};
    constexpr Special()
    {
        for (int b = 0; b < 256; ++b) {
            const bool markup = b == '&' || b == '<' || b == '>' || b < 0x20 || b == 0x7F;
            const bool field = b == ',' || b == '"' || b == '\r' || b == '\n';
            of[b] = static_cast<unsigned char>((markup ? kInText | kInAttribute : 0) |
                                               (b == '"' || b == '\'' ? kInAttribute : 0) |
                                               (field ? kInCsv : 0));
        }
    }
};
constexpr Special kSpecial;

// The one escaping of markup: `place` says which bytes are special there.
void Html(std::string& out, std::string_view text, unsigned char place)
{
    // Plain bytes are copied a run at a time, and the switch sees only a byte special in this
    // place, so the quote cases arise only for attributes. What reaches the default is a control
    // byte, tab and newline included, and becomes U+FFFD.
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* const run = p;
        while (p < end && (kSpecial.of[static_cast<unsigned char>(*p)] & place) == 0)
            ++p;
        out.append(run, static_cast<size_t>(p - run));
        if (p == end)
            break;
        switch (*p) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += kReplacement;
        }
        ++p;
    }
}

void ByteForm(std::string& out, unsigned char b)
{
    // Two lowercase hex digits: byte 0x8A gives <8a>.
    const char form[] = {'<', kHex[b >> 4], kHex[b & 15], '>'};
    out.append(form, sizeof form);
}

// <U+XXXX>, at least four digits, in capitals.
void CodeForm(std::string& out, char32_t code)
{
    static const char upper[] = "0123456789ABCDEF";
    int digits = 4;
    // Counts the hex digits needed: 0xE9 stays at four and gives <U+00E9>, 0x1F600 takes five and
    // gives <U+1F600>. The bound of 8 keeps the shift below the 32 bits of the code.
    while (digits < 8 && (code >> (4 * digits)) != 0)
        ++digits;
    out += "<U+";
    for (int i = digits - 1; i >= 0; --i)
        out += upper[(code >> (4 * i)) & 15];
    out += '>';
}

}  // namespace

void AppendHtmlText(std::string& out, std::string_view text) { Html(out, text, kInText); }

void AppendHtmlLines(std::string& out, std::string_view text)
{
    // Html would replace a newline, so the text is split there and each line gets its own back.
    // The last line gains one if it had none; empty text adds nothing.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        Html(out, text.substr(at, end - at), kInText);
        out += '\n';
        at = end + 1;
    }
}

void AppendHtmlAttribute(std::string& out, std::string_view text) { Html(out, text, kInAttribute); }

void AppendCsvField(std::string& out, std::string_view text)
{
    const size_t from = out.size();
    out.append(text);
    MakeCsvField(out, from);
}

// Turns what out holds from `from` to its end into one CSV field, in place; `from` must not lie
// past the end. A field that begins like a formula gets an apostrophe in front, so that a
// spreadsheet takes it as text, and this holds for negative numbers too: -17 becomes '-17. With a
// comma as well, -5,3 becomes "'-5,3", and a quote inside a quoted field is doubled.
void MakeCsvField(std::string& out, size_t from)
{
    const auto* const start = reinterpret_cast<const unsigned char*>(out.data() + from);
    const size_t size = out.size() - from;
    bool quoted = false;
    for (size_t i = 0; i < size && !quoted; ++i)
        quoted = (kSpecial.of[start[i]] & kInCsv) != 0;
    const bool guarded = size > 0 && (start[0] == '=' || start[0] == '+' || start[0] == '-' ||
                                      start[0] == '@' || start[0] == '\t' || start[0] == '\r');
    if (!quoted && !guarded)
        return;
    // The rare field that needs more: made again.
    const std::string text = out.substr(from);
    // Cut back only after the copy is taken, as the field is rebuilt in the same string.
    out.resize(from);
    if (quoted)
        out += '"';
    if (guarded)
        out += '\'';
    for (const char c : text) {
        if (quoted && c == '"')
            out += '"';
        out += c;
    }
    if (quoted)
        out += '"';
}

std::string HtmlText(std::string_view text)
{
    std::string out;
    AppendHtmlText(out, text);
    return out;
}

std::string HtmlAttribute(std::string_view text)
{
    std::string out;
    AppendHtmlAttribute(out, text);
    return out;
}

std::string CsvField(std::string_view text)
{
    std::string out;
    AppendCsvField(out, text);
    return out;
}

void AppendShownItem(std::string& out, std::string_view bytes, ItemsShown shown)
{
    // Only the two double-byte readings have a table of lead bytes; for the others the pointer is
    // null and each byte outside printable ASCII stands alone.
    const tv::LeadBytes* pairs =
        shown == ItemsShown::k932      ? &LeadsOf(static_cast<size_t>(Reading::k932))
        : shown == ItemsShown::k81ToFe ? &LeadsOf(static_cast<size_t>(Reading::k81ToFe))
                                       : nullptr;
    const char* const data = bytes.data();
    for (size_t at = 0; at < bytes.size();) {
        const size_t run = at;
        while (at < bytes.size() && static_cast<unsigned char>(data[at]) >= 0x20 &&
               static_cast<unsigned char>(data[at]) < 0x7F)
            ++at;
        out.append(data + run, at - run);
        if (at == bytes.size())
            break;
        const auto b = static_cast<unsigned char>(data[at]);
        if (shown != ItemsShown::kUtf8) {
            // A character of the code page, which is not told here: its
            // bytes, as one.
            const size_t size = pairs ? pairs->CharSize(data, at, bytes.size()) : 1;
            // All bytes of the character are written as hex, even a second byte that would be
            // printable ASCII by itself.
            for (size_t i = 0; i < size; ++i)
                ByteForm(out, static_cast<unsigned char>(data[at + i]));
            at += size;
            continue;
        }
        const Utf8Character c = Utf8CharacterAt(bytes, at);
        // Covers malformed UTF-8, where size is 0, and ASCII control bytes: a tab shows as <09>.
        // Stepping by one byte rather than by c.size keeps the loop moving and tries the next byte
        // afresh.
        if (c.size == 0 || c.code < 0x80) {
            ByteForm(out, b);
            ++at;
        } else if (ShowsAsItself(c.code)) {
            out.append(data + at, c.size);
            at += c.size;
        } else {
            CodeForm(out, c.code);
            at += c.size;
        }
    }
}

std::string ShownItem(std::string_view bytes, ItemsShown shown)
{
    std::string out;
    AppendShownItem(out, bytes, shown);
    return out;
}

std::string_view ShownText(ItemsShown shown)
{
    switch (shown) {
    case ItemsShown::kUtf8:
        return "as UTF-8";
    case ItemsShown::kSingleByte:
        return "byte by byte, as text of a single-byte code page, which its bytes do not tell";
    case ItemsShown::k932:
        return "as text of code page 932 (Japanese)";
    case ItemsShown::k81ToFe:
        return "as text of code page 936, 949 or 950 (Chinese, Korean)";
    case ItemsShown::kByteByByte:
        break;
    }
    // Reached for kByteByByte, and for a value that is none of the cases.
    return "byte by byte, since its bytes tell no one code page";
}

}  // namespace tvcheck
