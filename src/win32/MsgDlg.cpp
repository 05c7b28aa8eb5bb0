/*
 * Shows a message box in the middle of the primary screen. ShowMessage sets a CBT hook on its own
 * thread; activating the box calls CentreOnScreen, which moves it and takes the hook out again.
 * Both share g_hook, null while no hook is set.
 */
#include "win32/MsgDlg.h"

#include <windows.h>

#include "win32/App.h"

namespace tv {

namespace {
HHOOK g_hook = nullptr;

// A message box places itself over its owner; this moves it to the centre of
// the screen as it is activated.
LRESULT CALLBACK CentreOnScreen(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        RECT r;
        if (::GetWindowRect(box, &r)) {
            const int w = r.right - r.left;
            const int h = r.bottom - r.top;
            // On a 1920-wide screen a 400-wide box gets left 760; one wider than the screen would
            // go negative and is put at 0.
            const int left = (::GetSystemMetrics(SM_CXSCREEN) - w) / 2;
            const int top = (::GetSystemMetrics(SM_CYSCREEN) - h) / 2;
            ::SetWindowPos(box, nullptr, left > 0 ? left : 0, top > 0 ? top : 0, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

void ShowMessage(const std::string& text)
{
    Application::TakeQueued();
    g_hook = ::SetWindowsHookExA(WH_CBT, CentreOnScreen, nullptr, ::GetCurrentThreadId());
    const ModalLoop box;
    ::MessageBoxA(Application::MainWindow(), text.c_str(), Application::Title().c_str(), MB_OK);
    // Still set when no window was activated, as when the box could not be made; left in, it would
    // move the thread's next activated window.
    if (g_hook != nullptr) {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
}

}  // namespace tv
