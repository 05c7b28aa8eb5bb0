#include "win32/App.h"

#include "base/Error.h"

namespace tv {

namespace {
std::string g_title;
HWND g_mainWindow = nullptr;
HCURSOR g_appCursor = nullptr;  // null: each window's own cursor

// Boxes are owned by the main window once it is on screen; before that
// (errors while it is being created) they stand alone.
HWND BoxOwner()
{
    return g_mainWindow != nullptr && ::IsWindowVisible(g_mainWindow) ? g_mainWindow : nullptr;
}

// A quit taken from the queue outside the loop (no filter holds it back) is
// put back for the loop, which ends on it.
bool PutBackQuit(const MSG& msg)
{
    if (msg.message != WM_QUIT)
        return false;
    ::PostQuitMessage(static_cast<int>(msg.wParam));
    return true;
}
}  // namespace

void Application::SetTitle(const std::string& title) { g_title = title; }
const std::string& Application::Title() { return g_title; }
void Application::SetMainWindow(HWND window) { g_mainWindow = window; }
HWND Application::MainWindow() { return g_mainWindow; }

int Application::Run()
{
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0)
        Dispatch(msg);
    return static_cast<int>(msg.wParam);
}

void Application::Terminate() { ::PostQuitMessage(0); }

void Application::Dispatch(MSG& msg)
{
    if (g_mainWindow != nullptr && ::IsDialogMessageA(g_mainWindow, &msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

DWORD Application::TakeQueued()
{
    DWORD userMs = 0;
    MSG msg;
    // Paints are left for the caller's own round; the count is bounded, so
    // that a program posting without end cannot hold the work up.
    const UINT kinds = PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_INPUT;
    for (int i = 0; i < 256 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | kinds); ++i) {
        if (PutBackQuit(msg))
            break;
        const bool input = (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
                           (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                           (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK);
        const DWORD start = input ? ::GetTickCount() : 0;
        Dispatch(msg);
        if (input)
            userMs += ::GetTickCount() - start;
    }
    return userMs;
}

DWORD Application::KeepResponsive(const std::function<void(HWND)>& beforePaint)
{
    // Any look at the queue delivers what other threads have sent, even one
    // that finds nothing else.
    const DWORD userMs = TakeQueued();
    MSG msg;
    // A window that fails to validate its update region would be asked to
    // paint again at once, so the round is bounded.
    for (int i = 0;
         i < 64 && ::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE | PM_QS_PAINT);
         ++i) {
        if (PutBackQuit(msg))
            break;
        beforePaint(msg.hwnd);
        ::DispatchMessageA(&msg);
    }
    return userMs;
}

void Application::ShowError(const std::string& message)
{
    const std::string text = ErrorReportText(message);
    TakeQueued();
    ::MessageBoxA(BoxOwner(), text.c_str(), g_title.c_str(), MB_OK | MB_ICONSTOP);
}

CursorRestore::CursorRestore(LPCSTR cursor)
{
    g_appCursor = ::LoadCursorA(nullptr, cursor);
    ::SetCursor(g_appCursor);
}

CursorRestore::~CursorRestore()
{
    g_appCursor = nullptr;
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
}

bool ApplyAppCursor()
{
    if (g_appCursor == nullptr)
        return false;
    ::SetCursor(g_appCursor);
    return true;
}

}  // namespace tv
