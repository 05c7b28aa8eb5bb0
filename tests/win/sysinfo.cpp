// tvsysinfo: what kind of Windows a program of this build finds itself on,
// one fact a line, so that the test rig can tell which Wine runs its
// programs: the word size, whether Windows runs it under WOW64 (a 32-bit
// program on 64-bit Windows) and its system folders.
//
//   pointer: 32 bits
//   WOW64: no
//   system folder: C:\windows\system32
//   WOW64 system folder: none
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The folder a call of the GetSystem*DirectoryW kind fills, as UTF-8; "none"
// where it has none (the WOW64 one on 32-bit Windows).
template <typename Get>
std::string Folder(Get get)
{
    wchar_t wide[MAX_PATH + 1];
    const UINT n = get(wide, MAX_PATH + 1);
    if (n == 0 || n > MAX_PATH)
        return "none";
    char utf8[4 * MAX_PATH + 1];
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(n), utf8,
                                          sizeof utf8 - 1, nullptr, nullptr);
    return std::string(utf8, bytes > 0 ? bytes : 0);
}

}  // namespace

int main()
{
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64)) {
        std::fprintf(stderr, "IsWow64Process failed (error %lu)\n", GetLastError());
        return 1;
    }
    std::printf("pointer: %u bits\n", static_cast<unsigned>(sizeof(void*) * 8));
    std::printf("WOW64: %s\n", wow64 ? "yes" : "no");
    std::printf("system folder: %s\n", Folder(GetSystemDirectoryW).c_str());
    std::printf("WOW64 system folder: %s\n", Folder(GetSystemWow64DirectoryW).c_str());
    return 0;
}
