// tvplainwindow.exe: a top-level window and its message loop, and nothing
// about where DLLs come from: what any program does that leaves the DLL
// search as the system starts it. Ends when the window is closed.
#include "one_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return planted::RunOneWindow(instance, L"plain window");
}
