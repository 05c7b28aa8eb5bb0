#include "win32/App.h"

#include "win32/Error.h"

namespace tv {

const char kOutOfMemory[] = "Out of memory";

namespace {
std::string g_title;
HWND g_mainWindow = nullptr;

// Boxes are owned by the main window once it is on screen; before that
// (errors while it is being created) they stand alone.
HWND BoxOwner()
{
    return g_mainWindow != nullptr && ::IsWindowVisible(g_mainWindow) ? g_mainWindow : nullptr;
}
}  // namespace

void Application::SetTitle(const std::string& title) { g_title = title; }
const std::string& Application::Title() { return g_title; }
void Application::SetMainWindow(HWND window) { g_mainWindow = window; }
HWND Application::MainWindow() { return g_mainWindow; }

int Application::Run()
{
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (g_mainWindow != nullptr && ::IsDialogMessageA(g_mainWindow, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void Application::Terminate() { ::PostQuitMessage(0); }

void Application::KeepResponsive()
{
    MSG msg;
    // Any look at the queue delivers what other threads have sent; this one
    // removes nothing.
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    // A window that fails to validate its update region would be asked to
    // paint again at once, so the round is bounded.
    for (int i = 0; i < 64 && ::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
        ::DispatchMessageA(&msg);
}

void Application::ShowError(const std::string& message)
{
    const std::string text = ErrorReportText(message);
    ::MessageBoxA(BoxOwner(), text.c_str(), g_title.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace tv
