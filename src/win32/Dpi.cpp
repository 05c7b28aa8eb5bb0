/*
 * Measures windows and the screen by the per-monitor calls where the system has them. Those are
 * looked up at run time, and where one is absent or fails the system-wide call answers instead.
 */
#include "win32/Dpi.h"

#include "win32/SystemEntry.h"

namespace tv {

int WindowDpi(HWND hwnd)
{
    using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
    const auto forWindow = User32Entry<GetDpiForWindowCall>("GetDpiForWindow");
    if (forWindow != nullptr) {
        const UINT dpi = forWindow(hwnd);
        // Zero means the window handle was not valid; the screen's own value is used then.
        if (dpi != 0)
            return static_cast<int>(dpi);
    }
    const HDC screen = ::GetDC(nullptr);
    const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

Size OuterSize(Size client, DWORD style, DWORD exStyle, int dpi)
{
    RECT r = {0, 0, client.width, client.height};
    using AdjustForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    const auto adjustForDpi = User32Entry<AdjustForDpiCall>("AdjustWindowRectExForDpi");
    if (adjustForDpi == nullptr || !adjustForDpi(&r, style, FALSE, exStyle, dpi))
        ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
    // The frame grows outwards from a client area at 0,0, so left and top can go negative: left -8
    // and right 408 make a width of 416.
    return Size{r.right - r.left, r.bottom - r.top};
}

Size WorkArea()
{
    RECT r = {};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0))
        return Size{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    return Size{r.right - r.left, r.bottom - r.top};
}

}  // namespace tv
