#include "win32/AnsiText.h"

#include <windows.h>

namespace tv {

namespace {

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// UTF-8 holds every character and takes neither flags nor a default.
bool AnsiIsUtf8()
{
    static const bool utf8 = ::GetACP() == CP_UTF8;
    return utf8;
}

// size characters, no lone surrogate among them (and no pair unless the
// code page is UTF-8); false when one of them became "?".
bool AppendChars(std::string& to, const wchar_t* text, size_t size)
{
    if (size == 0)
        return true;
    const bool utf8 = AnsiIsUtf8();
    const size_t at = to.size();
    to.resize(at + size * 3);
    BOOL lacked = FALSE;
    const int got = ::WideCharToMultiByte(
        CP_ACP, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, text, static_cast<int>(size), &to[at],
        static_cast<int>(size * 3), utf8 ? nullptr : "?", utf8 ? nullptr : &lacked);
    if (got > 0) {
        to.resize(at + static_cast<size_t>(got));
        return !lacked;
    }
    // Not expected for a valid code page; a "?" each is what the
    // characters would become at worst.
    to.resize(at);
    to.append(size, '?');
    return false;
}

}  // namespace

bool AppendAnsi(std::string& to, const wchar_t* text, size_t size)
{
    bool exact = true;
    size_t i = 0;
    while (i < size) {
        if (text[i] < 0x80) {
            to.push_back(static_cast<char>(text[i]));
            ++i;
            continue;
        }
        if (IsSurrogate(text[i])) {
            const bool pair =
                IsHighSurrogate(text[i]) && i + 1 < size && IsLowSurrogate(text[i + 1]);
            if (pair && AnsiIsUtf8()) {
                AppendChars(to, text + i, 2);
            } else {
                to.push_back('?');
                exact = false;
            }
            i += pair ? 2 : 1;
            continue;
        }
        size_t end = i + 1;
        while (end < size && text[end] >= 0x80 && !IsSurrogate(text[end]))
            ++end;
        exact = AppendChars(to, text + i, end - i) && exact;
        i = end;
    }
    return exact;
}

LeadBytes AnsiLeadBytes()
{
    CPINFO info;
    if (!::GetCPInfo(CP_ACP, &info))
        return LeadBytes();
    return LeadBytes::FromRanges(info.LeadByte, MAX_LEADBYTES);
}

size_t AnsiCharsWithin(const char* text, size_t size, size_t most)
{
    if (size <= most)
        return size;
    if (AnsiIsUtf8()) {
        // Back over the continuation bytes of a character cut in two.
        size_t end = most;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        return end;
    }
    static const LeadBytes leads = AnsiLeadBytes();
    if (!leads.Any())
        return most;
    size_t end = 0;
    for (size_t next; (next = end + leads.CharSize(text, end, size)) <= most;)
        end = next;
    return end;
}

std::wstring WidenAnsi(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int size = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    const int got = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], size);
    wide.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return wide;
}

}  // namespace tv
