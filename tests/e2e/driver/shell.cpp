// What the program asks of the system's shell: a folder shown in Explorer's
// window, which another process opens.
#include "tvdrive.h"

#include <iterator>

namespace tvdrive {
namespace {

struct FolderSearch {
    DWORD programPid;
    std::string title;
    HWND found;
};

BOOL CALLBACK FindFolderWindow(HWND w, LPARAM p)
{
    auto* s = reinterpret_cast<FolderSearch*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    char title[512];
    if (pid == s->programPid || pid == GetCurrentProcessId() || !IsWindowVisible(w) ||
        GetWindowTextA(w, title, sizeof title) <= 0 || s->title != title)
        return TRUE;
    s->found = w;
    return FALSE;
}

// A folder window titled TITLE opens, of a process other than the program and
// the driver (Explorer, which the program starts); it is closed again, and
// gone, before the step ends.
void ExpectFolderWindow(const std::string& title)
{
    Instance& in = Cur();
    FolderSearch s{in.pi.dwProcessId, title, nullptr};
    const DWORD start = GetTickCount();
    for (;;) {
        EnumWindows(FindFolderWindow, reinterpret_cast<LPARAM>(&s));
        if (s.found != nullptr)
            break;
        if (GetTickCount() - start > g_timeoutMs)
            Fail("no folder window " + Quote(title) + " opened");
        Sleep(100);
    }
    PostMessageA(s.found, WM_CLOSE, 0, 0);
    while (IsWindow(s.found)) {
        if (GetTickCount() - start > g_timeoutMs)
            Fail("the folder window " + Quote(title) + " does not close");
        Sleep(100);
    }
}

const Step kSteps[] = {
    {"expect-folder-window", 1, 1, [](const Args& a) { ExpectFolderWindow(a[0]); },
     "TITLE: a window titled TITLE of another process (Explorer's, showing a folder) opens; it is "
     "closed again"},
};

}  // namespace

Steps ShellSteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

}  // namespace tvdrive
