// Text the steps print and compare: messages, quoting, patterns, and what a
// window of another process says its class and text are.
#include "tvdrive.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace tvdrive {

std::string Printf(const char* fmt, ...)
{
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

[[noreturn]] void Fail(const std::string& what) { throw Failure{what}; }

// Text in quotes, so that blanks at the ends show; control bytes as \xHH.
std::string Quote(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"') {
            out += "\\\"";
        } else if (c < 32 || c == 127) {
            out += Printf("\\x%02X", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// "*" any run of bytes, "?" any one byte.
bool Glob(const char* p, const char* s)
{
    if (*p == '\0')
        return *s == '\0';
    if (*p == '*')
        return Glob(p + 1, s) || (*s != '\0' && Glob(p, s + 1));
    return *s != '\0' && (*p == '?' || *p == *s) && Glob(p + 1, s + 1);
}

std::string ClassOf(HWND h)
{
    char buf[256] = "";
    GetClassNameA(h, buf, sizeof buf);
    return buf;
}

// Window text in the ANSI code page. The wide form reads the text another
// process stored without going through its ANSI conversion.
std::string TextOf(HWND h)
{
    int n = GetWindowTextLengthW(h);
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    n = GetWindowTextW(h, &w[0], n + 1);
    w.resize(static_cast<size_t>(std::max(n, 0)));
    if (w.empty())
        return "";
    int len = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                  nullptr, nullptr);
    std::string s(static_cast<size_t>(len), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), &s[0], len, nullptr,
                        nullptr);
    return s;
}

}  // namespace tvdrive
