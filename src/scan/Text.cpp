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
        while (at < hit)
            at += leads.CharSize(text.data(), at, text.size());
        if (at == hit)
            return hit;
    }
}

void WriteControlForms(std::string& text, size_t from)
{
    static const char kHex[] = "0123456789abcdef";
    size_t count = 0;
    for (size_t i = from; i < text.size(); ++i)
        count += static_cast<unsigned char>(text[i] - 1) < 31 ? 1 : 0;
    if (count == 0)
        return;
    // Back to front, in place: each form is 3 bytes longer than its byte.
    size_t to = text.size() + count * (kControlFormSize - 1);
    size_t i = text.size();
    text.resize(to);
    while (i > from) {
        const auto b = static_cast<unsigned char>(text[--i]);
        if (static_cast<unsigned char>(b - 1) < 31) {
            text[--to] = '>';
            text[--to] = kHex[b & 15];
            text[--to] = kHex[b >> 4];
            text[--to] = '<';
        } else {
            text[--to] = static_cast<char>(b);
        }
    }
}

unsigned char ControlFormAt(const char* text, size_t at, size_t size)
{
    if (size - at < kControlFormSize || text[at] != '<' || text[at + 3] != '>' ||
        (text[at + 1] != '0' && text[at + 1] != '1'))
        return 0;
    const char low = text[at + 2];
    int value = (text[at + 1] - '0') * 16;
    if (low >= '0' && low <= '9')
        value += low - '0';
    else if (low >= 'a' && low <= 'f')
        value += low - 'a' + 10;
    else
        return 0;
    return value >= 1 && value <= 31 ? static_cast<unsigned char>(value) : 0;
}

}  // namespace scan
