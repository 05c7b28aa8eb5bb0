// The program's message boxes: waited for, read (caption, text, buttons, the
// icon from its pixels on the screen), answered.
#include "tvdrive.h"

#include <algorithm>
#include <iterator>

namespace tvdrive {
namespace {

const int kMsgBoxIcon = 0x0440;  // the static control that holds its icon

std::vector<HWND> Buttons(HWND box)
{
    std::vector<HWND> v;
    for (HWND h : Children(box))
        if (lstrcmpiA(ClassOf(h).c_str(), "Button") == 0 && IsWindowVisible(h))
            v.push_back(h);
    return v;
}

HWND WaitMsgBox(Instance& in, const char* doing)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND box = FindMsgBox(in))
            return box;
        if (Exited(in))
            Fail(Printf("%s: the program ended without a message box", doing));
        if (GetTickCount() - start > g_timeoutMs) {
            ReapWorkers(in);
            Fail(Printf("%s: no message box within %lu s%s", doing, g_timeoutMs / 1000,
                        in.workers.empty() ? "" : " (the program is still busy)"));
        }
        Sleep(kPollMs);
    }
}

// The icon a message box shows. Icons belong to the process that loaded
// them, so the box's own handle is no use here: the pixels on the screen are
// compared with the standard icons drawn on the same background, and the
// nearest one names it.
std::vector<COLORREF> Pixels(HDC from, int x, int y, int w, int h, HICON draw, COLORREF back)
{
    HDC dc = CreateCompatibleDC(from);
    HBITMAP bm = CreateCompatibleBitmap(from, w, h);
    HGDIOBJ old = SelectObject(dc, bm);
    if (draw != nullptr) {
        HBRUSH br = CreateSolidBrush(back);
        RECT r{0, 0, w, h};
        FillRect(dc, &r, br);
        DeleteObject(br);
        DrawIconEx(dc, 0, 0, draw, w, h, 0, nullptr, DI_NORMAL);
    } else {
        BitBlt(dc, 0, 0, w, h, from, x, y, SRCCOPY);
    }
    std::vector<COLORREF> px;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            px.push_back(GetPixel(dc, i, j));
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    return px;
}

std::string IconName(HWND box)
{
    HWND st = GetDlgItem(box, kMsgBoxIcon);
    if (st == nullptr || !IsWindowVisible(st))
        return "none";
    DWORD_PTR icon = 0;
    SendMessageTimeoutA(st, STM_GETICON, 0, 0, SMTO_NORMAL, g_timeoutMs, &icon);
    if (icon == 0)
        return "none";
    RECT r;
    GetWindowRect(st, &r);
    int w = std::min<int>(r.right - r.left, GetSystemMetrics(SM_CXICON));
    int h = std::min<int>(r.bottom - r.top, GetSystemMetrics(SM_CYICON));
    HDC screen = GetDC(nullptr);
    auto shown = Pixels(screen, r.left, r.top, w, h, nullptr, 0);
    struct Known {
        const char* name;
        LPCSTR id;
    };
    static const Known known[] = {{"stop", IDI_HAND},
                                  {"warning", IDI_EXCLAMATION},
                                  {"info", IDI_ASTERISK},
                                  {"question", IDI_QUESTION}};
    std::string best = "unknown";
    long bestDiff = -1;
    for (const auto& k : known) {
        auto drawn =
            Pixels(screen, 0, 0, w, h, LoadIconA(nullptr, k.id), shown.empty() ? 0 : shown[0]);
        long diff = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            diff += shown[i] != drawn[i];
        if (bestDiff < 0 || diff < bestDiff) {
            bestDiff = diff;
            best = k.name;
        }
    }
    ReleaseDC(nullptr, screen);
    // Drawn the same way the pixels agree; a few may differ where the
    // icon's edge is blended.
    return bestDiff >= 0 && bestDiff <= static_cast<long>(shown.size()) / 10 ? best : "unknown";
}

void ExpectMsgBox(const Args& a)
{
    Instance& in = Cur();
    HWND box = WaitMsgBox(in, "expect-msgbox");
    std::string caption, text, icon;
    std::vector<HWND> buttons;
    Expect([&]() -> std::string {
        caption = TextOf(box);
        text = TextOf(GetDlgItem(box, kMsgBoxText));
        icon = a.size() > 2 ? IconName(box) : "";
        buttons = Buttons(box);
        std::string bad;
        if (caption != a[0])
            bad += "\n  caption " + Quote(caption) + ", expected " + Quote(a[0]);
        if (text != a[1])
            bad += "\n  text    " + Quote(text) + ", expected " + Quote(a[1]);
        if (a.size() > 2 && icon != a[2])
            bad += "\n  icon    " + icon + ", expected " + a[2];
        // The OK button by its id: its caption is the system's word for it,
        // which is not "OK" in every language.
        if (buttons.size() != 1 || GetDlgCtrlID(buttons[0]) != IDOK) {
            bad += "\n  buttons";
            for (HWND b : buttons)
                bad += " " + Quote(TextOf(b)) + Printf(" (id %d)", GetDlgCtrlID(b));
            bad += ", expected one OK button";
        }
        return bad.empty() ? "" : "the message box differs:" + bad;
    });
    Deliver(in, buttons[0], BM_CLICK, 0, 0, "pressing OK");
    DWORD start = GetTickCount();
    while (IsWindow(box)) {
        if (GetTickCount() - start > g_timeoutMs)
            Fail("the message box did not close on OK");
        Sleep(kPollMs);
    }
    Settle(in, "after the message box");
}

void ExpectNoMsgBox()
{
    Instance& in = Cur();
    if (Settle(in, "expect-no-msgbox") == State::MsgBox) {
        HWND box = FindMsgBox(in);
        Fail("a message box is open: " + Quote(TextOf(box)) + " " +
             Quote(TextOf(GetDlgItem(box, kMsgBoxText))));
    }
}

const Step kSteps[] = {
    {"expect-msgbox", 2, 3, [](const Args& a) { ExpectMsgBox(a); },
     "CAPTION TEXT [ICON]: wait for the program's message box, check it (one OK button; ICON stop, "
     "info, warning, "
     "question or none) and press OK"},
    {"expect-msgbox-centered", 0, 0,
     [](const Args&) {
         HWND box = WaitMsgBox(Cur(), "expect-msgbox-centered");
         Expect([&] { return NotCentred(box, "message box"); });
     },
     "wait for the program's message box and check it is centred on the screen, as "
     "expect-centered; leaves it open"},
    {"expect-no-msgbox", 0, 0, [](const Args&) { ExpectNoMsgBox(); },
     "once idle, no message box is open"},
};

}  // namespace

Steps MsgBoxSteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

}  // namespace tvdrive
