// tvexplorer.exe: a stand-in for Explorer, put in the Windows folder in its
// place by the cases that show a find in its folder. It writes what it was
// started with to C:\fx\explorer.log, as ASCII: its command line on the
// first line, its working folder on the second, each character outside
// printable ASCII as {U+XXXX} (so a line feed or a Cyrillic letter shows as
// what it is). Then it shows a window titled "Explorer stand-in" until that
// is closed, so that the driver can wait for it (expect-folder-window), or
// a minute has passed (a case that failed does not leave it behind).
#include <windows.h>

#include <cstdio>
#include <string>

#include "one_window.h"

namespace {

std::string Shown(const wchar_t* text)
{
    std::string out;
    for (; *text != 0; ++text) {
        if (*text >= 0x20 && *text < 0x7F) {
            out += static_cast<char>(*text);
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "{U+%04X}", static_cast<unsigned>(*text));
            out += code;
        }
    }
    return out;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    wchar_t folder[32768] = {};
    ::GetCurrentDirectoryW(32768, folder);
    const std::string log = Shown(::GetCommandLineW()) + "\n" + Shown(folder) + "\n";
    const HANDLE file = ::CreateFileW(L"C:\\fx\\explorer.log", FILE_APPEND_DATA, FILE_SHARE_READ,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE) {
        ::WriteFile(file, log.data(), static_cast<DWORD>(log.size()), &written, nullptr);
        ::CloseHandle(file);
    }
    return planted::RunOneWindow(instance, L"Explorer stand-in", 60000);
}
