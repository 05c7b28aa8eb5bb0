// The main window: its place, size and state changed as the system and the
// title bar's buttons change them, a change of display scale, and checks of
// its caption, bounds and layout.
#include "tvdrive.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace tvdrive {

// "" when w is centred on the screen: left (screen w - w) / 2 and top
// likewise, each at least 0; else what is wrong.
std::string NotCentred(HWND w, const char* what)
{
    RECT r;
    GetWindowRect(w, &r);
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    long width = r.right - r.left, height = r.bottom - r.top;
    long x = std::max(0L, (sw - width) / 2), y = std::max(0L, (sh - height) / 2);
    if (r.left == x && r.top == y)
        return "";
    return Printf("%s at %s on a %dx%d screen, expected it at %ld,%ld", what, RectText(r).c_str(),
                  sw, sh, x, y);
}

namespace {

// What keeps the window readable at dpi: its list's rows no lower than the
// cell of its font, each button wider than its caption by at least margin
// (pixels at 96 DPI, scaled), every control inside the client area. The
// font is the design's ("MS Sans Serif", 8 point at dpi), made here: a font
// belongs to the process that made it, and the same request is served the
// same face in every process of the prefix. "" when all holds.
std::string LayoutProblems(HWND main, int dpi, int margin)
{
    std::string bad;
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    RECT client;
    GetClientRect(main, &client);
    for (HWND h : Children(main)) {
        const RECT r = RectIn(h, main);
        const std::string what = Describe(main, h);
        if (r.left < client.left || r.top < client.top || r.right > client.right ||
            r.bottom > client.bottom)
            bad += "\n  " + what + " at " + RectText(r) + " is not inside the client area " +
                   RectText(client);
        if (lstrcmpiA(ClassOf(h).c_str(), "ListBox") == 0) {
            DWORD_PTR rows = 0;
            SendMessageTimeoutA(h, LB_GETITEMHEIGHT, 0, 0, SMTO_NORMAL, g_timeoutMs, &rows);
            if (static_cast<long>(rows) < tm.tmHeight)
                bad += Printf("\n  %s has rows %lu pixels high, lower than its font's %ld",
                              what.c_str(), static_cast<unsigned long>(rows),
                              static_cast<long>(tm.tmHeight));
        } else if (lstrcmpiA(ClassOf(h).c_str(), "Button") == 0) {
            const std::string caption = TextOf(h);
            SIZE text{};
            GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
            const long room = (r.right - r.left) - MulDiv(margin, dpi, 96);
            if (text.cx > room)
                bad += Printf(
                    "\n  %s: its caption is %ld pixels wide, more than %ld (its width less the "
                    "margin)",
                    what.c_str(), static_cast<long>(text.cx), room);
        }
    }
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return bad.empty() ? "" : Printf("the window is not laid out for %d DPI:", dpi) + bad;
}

// WM_DPICHANGED as Windows sends it when the window moves to a monitor of
// another scale: the new DPI, and a suggested rectangle that the receiver
// reads from its own memory (the system puts it there), so it is written
// there. It stays for the program's lifetime: it is a few bytes.
void DpiChanged(const Args& a)
{
    Instance& in = Cur();
    HWND main = Main(in);
    const int dpi = std::atoi(a[0].c_str());
    RECT now;
    GetWindowRect(main, &now);
    const RECT suggested{now.left, now.top, now.left + std::atoi(a[1].c_str()),
                         now.top + std::atoi(a[2].c_str())};
    void* there = VirtualAllocEx(in.pi.hProcess, nullptr, sizeof suggested,
                                 MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (there == nullptr ||
        !WriteProcessMemory(in.pi.hProcess, there, &suggested, sizeof suggested, nullptr))
        Fail(Printf("cannot write the suggested rectangle into the program (error %lu)",
                    GetLastError()));
    Deliver(in, main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(there),
            "dpi-changed");
}

// "" when the top-left w x h of control (all of it when w is 0) lies inside
// the window's client area.
std::string NotInClient(HWND main, HWND control, long w, long h)
{
    RECT r = RectIn(control, main), client;
    GetClientRect(main, &client);
    if (w > 0) {
        r.right = std::min(r.right, r.left + w);
        r.bottom = std::min(r.bottom, r.top + h);
    }
    if (r.left >= client.left && r.top >= client.top && r.right <= client.right &&
        r.bottom <= client.bottom)
        return "";
    return Describe(main, control) +
           Printf(": %s of it at ", w > 0 ? "the part looked at" : "all") + RectText(r) +
           " is not inside the client area " + RectText(client);
}

const Step kSteps[] = {
    {"resize", 2, 2,
     [](const Args& a) {
         Instance& in = Cur();
         if (!SetWindowPos(Main(in), nullptr, 0, 0, std::atoi(a[0].c_str()),
                           std::atoi(a[1].c_str()), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
             Fail("SetWindowPos failed");
         SettleUnlessPressing(in, "resize");
     },
     "W H: give the window that outer size"},
    {"move", 2, 2,
     [](const Args& a) {
         Instance& in = Cur();
         if (!SetWindowPos(Main(in), nullptr, std::atoi(a[0].c_str()), std::atoi(a[1].c_str()), 0,
                           0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
             Fail("SetWindowPos failed");
         SettleUnlessPressing(in, "move");
     },
     "X Y: move the window to that place on the screen"},
    {"maximize", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         ShowWindowAsync(Main(in), SW_MAXIMIZE);
         Expect([&]() -> std::string {
             return IsZoomed(Main(in)) ? "" : "the window is not maximized";
         });
         SettleUnlessPressing(in, "maximize");
     },
     "maximize the window, as its title-bar button does"},
    {"dpi-changed", 3, 3, [](const Args& a) { DpiChanged(a); },
     "DPI W H: WM_DPICHANGED as when the window moves to a monitor of that scale, suggesting that "
     "outer size at "
     "its place"},
    {"minimize", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         ShowWindowAsync(Main(in), SW_MINIMIZE);
         Expect([&]() -> std::string {
             return IsIconic(Main(in)) ? "" : "the window is not minimized";
         });
         SettleUnlessPressing(in, "minimize");
     },
     "minimize the window, as its title-bar button does"},
    {"restore", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         // A minimize that is under way (a click on its button) ends first.
         Expect([&]() -> std::string {
             HWND main = Main(in);
             return IsIconic(main) || IsZoomed(main)
                        ? ""
                        : "the window is neither minimized nor maximized";
         });
         ShowWindowAsync(Main(in), SW_RESTORE);
         Expect([&]() -> std::string {
             HWND main = Main(in);
             return !IsIconic(main) && !IsZoomed(main) ? "" : "the window is not restored";
         });
         SettleUnlessPressing(in, "restore");
     },
     "restore the window from minimized or maximized (waits until it is one of them), as the "
     "taskbar does"},
    {"expect-caption", 1, 1,
     [](const Args& a) {
         HWND main = Main(Cur());
         Expect([&]() -> std::string {
             std::string c = TextOf(main);
             return c == a[0] ? "" : "caption " + Quote(c) + ", expected " + Quote(a[0]);
         });
     },
     "TEXT: the window's caption"},
    {"expect-caption-like", 1, 1,
     [](const Args& a) {
         HWND main = Main(Cur());
         Expect([&]() -> std::string {
             std::string c = TextOf(main);
             return Glob(a[0].c_str(), c.c_str())
                        ? ""
                        : "caption " + Quote(c) + ", expected " + Quote(a[0]);
         });
     },
     "PATTERN: the window's caption matches PATTERN (* and ?)"},
    {"expect-window-rect", 4, 4,
     [](const Args& a) {
         HWND main = Main(Cur());
         Expect([&]() -> std::string {
             RECT r;
             GetWindowRect(main, &r);
             return RectMatches(a, 0, r) ? ""
                                         : "window at " + RectText(r) + ", expected " + a[0] + "," +
                                               a[1] + " " + a[2] + "x" + a[3];
         });
     },
     "X Y W H: the window's outer bounds on the screen (* for any)"},
    {"expect-centered", 0, 0,
     [](const Args&) {
         HWND main = Main(Cur());
         Expect([&] { return NotCentred(main, "window"); });
     },
     "the window is centred on the screen: left (screen w - w) / 2, top likewise, each at least 0"},
    {"expect-layout", 2, 2,
     [](const Args& a) {
         HWND main = Main(Cur());
         Expect([&] {
             return LayoutProblems(main, std::atoi(a[0].c_str()), std::atoi(a[1].c_str()));
         });
     },
     "DPI MARGIN: laid out for DPI: list rows no lower than the cell of 8-point MS Sans Serif "
     "there, each button "
     "wider than its caption by MARGIN (pixels at 96 DPI, scaled), every control inside the client "
     "area"},
    {"expect-in-client", 1, 3,
     [](const Args& a) {
         HWND main = Main(Cur());
         HWND h = Control(main, a[0]);
         const long w = a.size() > 1 ? std::atol(a[1].c_str()) : 0,
                    ht = a.size() > 2 ? std::atol(a[2].c_str()) : 0;
         Expect([&] { return NotInClient(main, h, w, ht); });
     },
     "CONTROL [W H]: the control (its top-left W x H) lies inside the window's client area"},
};

}  // namespace

Steps WindowSteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

}  // namespace tvdrive
