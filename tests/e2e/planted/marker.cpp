// tvmarker.dll: planted under a system DLL's name. When a process loads it,
// it writes that process's exe path into "<its own path>.ran" and stays
// loaded like the DLL it stands in for.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t mark[MAX_PATH + 8];
    const DWORD n = ::GetModuleFileNameW(self, mark, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return TRUE;
    ::lstrcpyW(mark + n, L".ran");
    wchar_t exe[MAX_PATH];
    const DWORD size = ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const HANDLE file = ::CreateFileW(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(file, exe, size * sizeof(wchar_t), &written, nullptr);
        ::CloseHandle(file);
    }
    return TRUE;
}
