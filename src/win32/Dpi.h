// The display scale a window is drawn at, and the system's measures at a
// scale. Windows 10 (1607 and later) scales each monitor on its own; older
// systems have one scale for all, fixed until the user logs on again.
// Windows only.
#pragma once

#include <windows.h>

#include "base/Rect.h"

namespace tv {

// Pixels per inch of the window: its monitor's where Windows has per-monitor
// scales, else the system's.
int WindowDpi(HWND hwnd);

// The outer size of a window of that style whose client area is client,
// with its frame as Windows draws it at dpi.
Size OuterSize(Size client, DWORD style, DWORD exStyle, int dpi);

// The primary monitor's work area: the screen less the taskbar.
Size WorkArea();

}  // namespace tv
