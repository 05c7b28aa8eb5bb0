#include "tvcheck/Escape.h"

#include <cstdio>

#include "tvcheck/Names.h"

namespace tvcheck {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

// The one escaping of markup, with quotes or without.
std::string Html(std::string_view text, bool quotes)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        switch (c) {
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
            out += quotes ? "&quot;" : "\"";
            break;
        case '\'':
            out += quotes ? "&#39;" : "'";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                out += kReplacement;
            else
                out += c;
        }
    }
    return out;
}

void Form(std::string& out, const char* format, unsigned value)
{
    char form[16];
    std::snprintf(form, sizeof form, format, value);
    out += form;
}

}  // namespace

std::string HtmlText(std::string_view text) { return Html(text, false); }

std::string HtmlAttribute(std::string_view text) { return Html(text, true); }

std::string CsvField(std::string_view text)
{
    std::string field;
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                          text[0] == '\t' || text[0] == '\r'))
        field = "'";
    field += text;
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string ShownItem(std::string_view bytes, const tv::LeadBytes* leads)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[at]);
        if (b >= 0x20 && b < 0x7F) {
            out += static_cast<char>(b);
            ++at;
            continue;
        }
        if (!leads || leads->Any()) {
            // A character of the code page, which is not told here: its
            // bytes, as one.
            const size_t size = leads ? leads->CharSize(bytes.data(), at, bytes.size()) : 1;
            for (size_t i = 0; i < size; ++i)
                Form(out, "<%02x>", static_cast<unsigned char>(bytes[at + i]));
            at += size;
            continue;
        }
        const Utf8Character c = Utf8CharacterAt(bytes, at);
        if (c.size == 0 || c.code < 0x80) {
            Form(out, "<%02x>", b);
            ++at;
        } else if (ShowsAsItself(c.code)) {
            out.append(bytes, at, c.size);
            at += c.size;
        } else {
            Form(out, "<U+%04X>", static_cast<unsigned>(c.code));
            at += c.size;
        }
    }
    return out;
}

std::string_view ReadingText(size_t reading)
{
    switch (reading) {
    case 0:
        return "as text of a single-byte code page or UTF-8: a character of UTF-8 as itself, "
               "any other byte from 80 on as <hh>";
    case 1:
        return "as text of code page 932 (Japanese): a character of two bytes as its bytes, "
               "<hh><hh>";
    case 2:
        return "as text of code page 936, 949 or 950 (Chinese, Korean): a character of two bytes "
               "as its bytes, <hh><hh>";
    default:
        return "byte by byte, since its bytes tell no one code page: every byte from 80 on as "
               "<hh>";
    }
}

}  // namespace tvcheck
