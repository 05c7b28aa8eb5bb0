// What the planted window programs share: a top-level window and its
// message loop, the program's end when the window is closed.
#pragma once

#include <windows.h>

namespace planted {

inline LRESULT CALLBACK OneWindowProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER) {
        ::DestroyWindow(hwnd);
        return 0;
    }
    if (msg == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Shows a window titled title until it is closed, or closeAfterMs have
// passed when that is not 0; returns the program's exit code.
inline int RunOneWindow(HINSTANCE instance, const wchar_t* title, UINT closeAfterMs = 0)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = OneWindowProcedure;
    wc.hInstance = instance;
    wc.lpszClassName = L"tvplanted";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    ::RegisterClassW(&wc);
    const HWND hwnd = ::CreateWindowW(L"tvplanted", title, WS_OVERLAPPEDWINDOW, 100, 100, 300, 200,
                                      nullptr, nullptr, instance, nullptr);
    ::ShowWindow(hwnd, SW_SHOW);
    if (closeAfterMs != 0)
        ::SetTimer(hwnd, 1, closeAfterMs, nullptr);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&msg);
    return 0;
}

}  // namespace planted
