/*
 * Decodes UTF-8 strictly, one character at a time, and builds on that the escaped form of a name
 * and the conversions between UTF-8 and UTF-16. Decode does the checking and reports a failure as
 * size 0, which its callers pass on or turn into an escape or U+FFFD. Its surrogates flag
 * separates display, which refuses a lone surrogate, from conversion, which must carry it through.
 * No state is kept between calls.
 */
#include "tvcheck/Names.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "tvcheck/Invisible.h"

namespace tvcheck {

namespace {

struct Decoded {
    char32_t code;
    size_t size;  // 0: no UTF-8 character starts here
};

bool Continues(std::string_view s, size_t at)
{
    return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
}

// The character that starts at s[at], as UTF-8 has it (with `surrogates`,
// also a surrogate written on its own).
Decoded Decode(std::string_view s, size_t at, bool surrogates)
{
    // The caller must pass at < s.size(), for this byte is read unchecked.
    const auto b = static_cast<unsigned char>(s[at]);
    if (b < 0x80)
        return {b, 1};
    size_t size;
    char32_t code;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    // C0 and C1 could only begin a longer form of an ASCII character, so two-byte forms start at
    // C2.
    if (b >= 0xC2 && b <= 0xDF) {
        size = 2;
        code = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        size = 3;
        code = b & 0x0F;
        // The narrowed second byte refuses overlong forms after E0 and F0, surrogates after ED,
        // and codes past U+10FFFF after F4.
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED && !surrogates)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        size = 4;
        code = b & 0x07;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return {0, 0};
    }
    if (at + 1 >= s.size())
        return {0, 0};
    const auto second = static_cast<unsigned char>(s[at + 1]);
    if (second < low || second > high)
        return {0, 0};
    for (size_t i = 1; i < size; ++i) {
        if (!Continues(s, at + i))
            return {0, 0};
        // Six bits a byte: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        code = (code << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
    }
    return {code, size};
}

// A character shown raw unless it shows as nothing or as a blank, or
// breaks or reorders the text around it (Invisible.h): raw, such a one
// would make two names look alike.
bool Inert(char32_t c)
{
    const CodeRange* const end = std::end(kInvisible);
    // upper_bound finds the first range that starts past c, so only the one before it can hold c;
    // kInvisible must be sorted and without overlaps.
    const CodeRange* const r = std::upper_bound(
        std::begin(kInvisible), end, c, [](char32_t v, const CodeRange& x) { return v < x.first; });
    return r == std::begin(kInvisible) || c > (r - 1)->last;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

Utf8Character Utf8CharacterAt(std::string_view text, size_t at)
{
    const Decoded d = Decode(text, at, false);
    return {d.code, d.size};
}

bool ShowsAsItself(char32_t c) { return Inert(c); }

std::string ShownName(std::string_view name)
{
    std::string out;
    for (size_t at = 0; at < name.size();) {
        const Decoded d = Decode(name, at, false);
        char escape[16];
        if (d.size == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(name[at]));
            out += escape;
            // Only one byte is passed over, so a good character right after a bad byte is still
            // found.
            ++at;
            continue;
        }
        // Doubled, so that a name holding the four characters \x41 isn't taken for an escaped
        // byte.
        if (d.code == '\\') {
            out += "\\\\";
        } else if (Inert(d.code)) {
            out.append(name, at, d.size);
        } else {
            std::snprintf(escape, sizeof escape, d.code > 0xFFFF ? "\\U%08X" : "\\u%04X",
                          static_cast<unsigned>(d.code));
            out += escape;
        }
        at += d.size;
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner
        // stays in c and gets three bytes.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    for (size_t at = 0; at < text.size();) {
        Decoded d = Decode(text, at, true);
        // One U+FFFD for one byte, after which decoding tries again at the next.
        if (d.size == 0)
            d = {0xFFFD, 1};
        if (d.code >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((d.code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((d.code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(d.code);
        }
        at += d.size;
    }
    return out;
}

}  // namespace tvcheck
