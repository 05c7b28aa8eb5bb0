#include "Programs.h"

#include <windows.h>

// Needs windows.h before it.
#include <psapi.h>

#include <cstdio>

#include "Timing.h"
#include "app/Layout.h"

namespace bench {

namespace {

const char* const kCaption = app::kWindowCaption;

struct FindMain {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK MatchMain(HWND h, LPARAM p)
{
    FindMain& f = *reinterpret_cast<FindMain*>(p);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    char text[128];
    if (pid == f.pid && ::GetWindowTextA(h, text, sizeof text) > 0 &&
        std::string(text) == kCaption && ::IsWindowVisible(h)) {
        f.found = h;
        return FALSE;
    }
    return TRUE;
}

double Mb(SIZE_T bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

double TimeDir(const std::string& root)
{
    char system[MAX_PATH];
    ::GetSystemDirectoryA(system, MAX_PATH);
    std::string line =
        std::string("\"") + system + "\\cmd.exe\" /c dir /s /b /a \"" + root + "\" >NUL";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    const double t0 = Now();
    if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                          &pi))
        return -1;
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    const double t1 = Now();
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return t1 - t0;
}

ExeRun TimeExe(const std::string& exe)
{
    ExeRun run;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    std::string line = "\"" + exe + "\"";
    if (!::CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                          &pi)) {
        std::printf("cannot start %s (error %lu)\n", exe.c_str(), ::GetLastError());
        return run;
    }
    ::WaitForInputIdle(pi.hProcess, 30000);
    FindMain f = {pi.dwProcessId, nullptr};
    for (int i = 0; i < 600 && f.found == nullptr; ++i) {
        ::EnumWindows(MatchMain, reinterpret_cast<LPARAM>(&f));
        if (f.found == nullptr)
            ::Sleep(50);
    }
    const HWND main = f.found;
    const HWND button =
        main ? ::FindWindowExA(main, nullptr, "Button", "Search For Files") : nullptr;
    const HWND list = main ? ::FindWindowExA(main, nullptr, "ListBox", nullptr) : nullptr;
    DWORD_PTR r = 0;
    if (button != nullptr && list != nullptr &&
        ::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &r) != 0) {
        PROCESS_MEMORY_COUNTERS before = {};
        before.cb = sizeof before;
        ::GetProcessMemoryInfo(pi.hProcess, &before, sizeof before);
        const double t0 = Now();
        ::SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 3600000, &r);
        const double t1 = Now();
        PROCESS_MEMORY_COUNTERS after = {};
        after.cb = sizeof after;
        ::GetProcessMemoryInfo(pi.hProcess, &after, sizeof after);
        DWORD_PTR count = 0;
        ::SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 30000, &count);
        run.ok = ::WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0;
        run.ms = t1 - t0;
        run.peakBeforeMb = Mb(before.PeakWorkingSetSize);
        run.peakAfterMb = Mb(after.PeakWorkingSetSize);
        run.nowAfterMb = Mb(after.WorkingSetSize);
        run.lines = static_cast<long>(count);
    } else {
        std::printf("the program's window or its controls did not turn up\n");
    }
    if (main != nullptr)
        ::PostMessageA(main, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0)
        ::TerminateProcess(pi.hProcess, 1);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return run;
}

}  // namespace bench
