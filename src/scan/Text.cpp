/*
 * Handles 8-bit text by whole characters and converts between characters and their forms.
 * LowerCase and FindChars step by CharSize so that a trail byte is never taken for a letter or a
 * match; ReadForms undoes AppendForm by trying FormAt at each "<".
 */
#include "scan/Text.h"

namespace scan {

void LowerCase(std::string& text, const tv::LeadBytes& leads, size_t from)
{
    const size_t size = text.size();
    for (size_t i = from; i < size; ++i) {
        char& c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (leads.IsLead(static_cast<unsigned char>(c)))
            i += leads.CharSize(text.data(), i, size) - 1;
    }
}

size_t FindChars(const std::string& text, const char* part, size_t from, const tv::LeadBytes& leads)
{
    if (!leads.Any())
        return text.find(part, from);
    // A byte match is a character match when it starts where a character
    // does; the characters are counted from from up to each byte match.
    size_t at = from;
    for (;;) {
        const size_t hit = text.find(part, at);
        if (hit == std::string::npos)
            return hit;
        // A hit on a trail byte leaves at beyond hit, so the search resumes at the next character
        // and always advances.
        while (at < hit)
            at += leads.CharSize(text.data(), at, text.size());
        if (at == hit)
            return hit;
    }
}

void AppendForm(std::string& text, unsigned char c)
{
    static const char kHex[] = "0123456789abcdef";
    const char form[kFormSize] = {'<', kHex[c >> 4], kHex[c & 15], '>'};
    text.append(form, kFormSize);
}

unsigned char FormAt(const char* text, size_t at, size_t size)
{
    // The subtraction is unsigned, so at must not exceed size.
    if (size - at < kFormSize || text[at] != '<' || text[at + 3] != '>')
        return 0;
    int value = 0;
    for (size_t i = at + 1; i < at + 3; ++i) {
        const char digit = text[i];
        if (digit >= '0' && digit <= '9')
            value = value * 16 + digit - '0';
        else if (digit >= 'a' && digit <= 'f')
            value = value * 16 + digit - 'a' + 10;
        else
            return 0;
    }
    // Only characters that have a form are read back: "<0a>" gives 10, but "<41>" gives 0 because
    // "A" has none.
    return HasForm(static_cast<wchar_t>(value)) ? static_cast<unsigned char>(value) : 0;
}

void ReadForms(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i] == '<' ? FormAt(text.data(), i, text.size()) : 0;
        out.push_back(c != 0 ? static_cast<char>(c) : text[i]);
        // Skips three bytes, and the loop's own step takes the fourth.
        i += c != 0 ? kFormSize - 1 : 0;
    }
}

}  // namespace scan
