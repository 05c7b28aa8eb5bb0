/*
 * Starts child processes and measures them from outside, on one clock. The directory listing is
 * timed from launch to exit. The windowed program is driven by messages sent to its controls and
 * the floor walk by two named events, so for both the clock covers only the work and not the
 * start, and their memory is read through the process handle before and after it. A process that
 * cannot be started gives -1 or a result whose ok is still false.
 */
#include "Programs.h"

#include <windows.h>

// Needs windows.h before it.
#include <psapi.h>

#include <cstdio>

#include "Timing.h"
#include "app/Layout.h"
#include "win32/Handles.h"

namespace bench {

namespace {

double Mb(SIZE_T bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

PROCESS_MEMORY_COUNTERS MemoryOf(HANDLE process)
{
    // Zeroed first, so a query that fails reads as 0 MB.
    PROCESS_MEMORY_COUNTERS m = {};
    m.cb = sizeof m;
    ::GetProcessMemoryInfo(process, &m, sizeof m);
    return m;
}

const char* const kCaption = app::kWindowCaption;

struct FindMain {
    DWORD pid;
    HWND found;
};

// Called by EnumWindows for each top-level window. Process, caption and visibility must all match;
// returning FALSE then ends the enumeration, with the window left in the FindMain passed through
// p.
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

// arg in quotes, as the C runtime reads it back: the backslashes that end
// it doubled, so that the closing quote stays one.
std::string Quoted(const std::string& arg)
{
    std::string q = "\"" + arg;
    for (size_t i = arg.size(); i > 0 && arg[i - 1] == '\\'; --i)
        q += '\\';
    return q + '"';
}

// The folder of this program, with its "\".
std::string OwnFolder()
{
    char path[MAX_PATH];
    const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string self(path, n);
    // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    return self.substr(0, self.find_last_of('\\') + 1);
}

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
    // The clock starts before the process exists, so starting and ending cmd count in the figure.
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
    // Up to 600 tries with 50 ms between them, so about 30 seconds for the window to appear.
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
    // WM_NULL does nothing, but it returns only once the window's thread has handled it. The
    // memory reading and the clock therefore start when the program is answering messages.
    if (button != nullptr && list != nullptr &&
        ::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &r) != 0) {
        const PROCESS_MEMORY_COUNTERS before = MemoryOf(pi.hProcess);
        const double t0 = Now();
        ::SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 3600000, &r);
        const double t1 = Now();
        const PROCESS_MEMORY_COUNTERS after = MemoryOf(pi.hProcess);
        DWORD_PTR count = 0;
        ::SendMessageTimeoutA(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 30000, &count);
        // A timeout of 0 only asks: a program that has ended by now does not count as a run.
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

// tvfloor sets NAME-ready once it has started and again once it has
// walked, and waits for NAME-go after each (tvfloor.cpp).
FloorRun TimeFloorProcess(const std::string& root)
{
    FloorRun run;
    // With the process id, the counter gives each run event names of its own, such as
    // tvfloor-1234-1-ready and then tvfloor-1234-2-ready.
    static int serial = 0;
    const std::string name =
        "tvfloor-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++serial);
    // Both events are auto-reset and start unset. A wait that succeeds uses up the signal, so the
    // same pair serves for the start and for the end of the walk.
    const tv::ObjectHandle ready(::CreateEventA(nullptr, FALSE, FALSE, (name + "-ready").c_str()));
    const tv::ObjectHandle go(::CreateEventA(nullptr, FALSE, FALSE, (name + "-go").c_str()));
    const std::string exe = OwnFolder() + "tvfloor.exe";
    std::string line = Quoted(exe) + " " + name + " " + Quoted(root);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    if (ready.Get() == nullptr || go.Get() == nullptr ||
        !::CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                          &pi)) {
        std::printf("cannot start %s (error %lu)\n", exe.c_str(), ::GetLastError());
        return run;
    }
    const tv::ObjectHandle process(pi.hProcess), thread(pi.hThread);
    // False when it ended instead.
    auto readyAgain = [&] {
        // The order matters: when both are signalled the wait reports the lowest index, so a ready
        // event set just before the process ended still counts. An hour without either is false
        // too.
        const HANDLE either[] = {ready.Get(), process.Get()};
        return ::WaitForMultipleObjects(2, either, FALSE, 3600000) == WAIT_OBJECT_0;
    };
    if (readyAgain()) {
        const PROCESS_MEMORY_COUNTERS before = MemoryOf(process.Get());
        const double t0 = Now();
        ::SetEvent(go.Get());
        if (readyAgain()) {
            run.ms = Now() - t0;
            // Read before the second go, while the process is still held waiting after its walk.
            const PROCESS_MEMORY_COUNTERS after = MemoryOf(process.Get());
            run.peakBeforeMb = Mb(before.PeakWorkingSetSize);
            run.peakAfterMb = Mb(after.PeakWorkingSetSize);
            run.ok = true;
        }
        ::SetEvent(go.Get());
    }
    // Stays 1 when the process has to be terminated, so only one that ended by itself with code 0
    // leaves ok true.
    DWORD code = 1;
    if (::WaitForSingleObject(process.Get(), 20000) != WAIT_OBJECT_0)
        ::TerminateProcess(process.Get(), 1);
    else
        ::GetExitCodeProcess(process.Get(), &code);
    run.ok = run.ok && code == 0;
    if (!run.ok)
        std::printf("the floor's process did not walk %s\n", root.c_str());
    return run;
}

}  // namespace bench
