// Keyboard and mouse as a person uses them: keys typed and clicks made with
// SendInput, the window brought to the front first.
#include "tvdrive.h"

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace tvdrive {
namespace {

struct KeyName {
    const char* name;
    WORD vk;
};
const KeyName kKeys[] = {
    {"tab", VK_TAB},   {"space", VK_SPACE}, {"enter", VK_RETURN}, {"escape", VK_ESCAPE},
    {"up", VK_UP},     {"down", VK_DOWN},   {"left", VK_LEFT},    {"right", VK_RIGHT},
    {"home", VK_HOME}, {"end", VK_END},     {"shift", VK_SHIFT},  {"ctrl", VK_CONTROL},
    {"alt", VK_MENU},  {"f4", VK_F4},       {"f10", VK_F10},      {"insert", VK_INSERT},
    {"apps", VK_APPS},
};

WORD Vk(const std::string& name)
{
    for (const auto& k : kKeys)
        if (name == k.name)
            return k.vk;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
    Fail("unknown key " + Quote(name));
}

INPUT KeyInput(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    if (vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME ||
        vk == VK_END || vk == VK_INSERT)
        in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return in;
}

// "shift+tab": modifiers held down around the last key.
void PressChord(const std::string& chord)
{
    std::vector<WORD> vks;
    size_t at = 0;
    for (;;) {
        size_t plus = chord.find('+', at);
        vks.push_back(
            Vk(chord.substr(at, plus == std::string::npos ? std::string::npos : plus - at)));
        if (plus == std::string::npos)
            break;
        at = plus + 1;
    }
    std::vector<INPUT> seq;
    for (WORD vk : vks)
        seq.push_back(KeyInput(vk, false));
    for (size_t i = vks.size(); i-- > 0;)
        seq.push_back(KeyInput(vks[i], true));
    if (SendInput(static_cast<UINT>(seq.size()), seq.data(), sizeof(INPUT)) != seq.size())
        Fail("the keys of " + Quote(chord) + " could not be sent");
}

void BringToFront(HWND w)
{
    Expect([&]() -> std::string {
        if (GetForegroundWindow() == w)
            return "";
        SetForegroundWindow(w);
        return "the window does not come to the foreground";
    });
}

// The keys or clicks just sent are in the program's input queue; let it
// take them (while it scans, it takes them in its next pause).
void LetTakeInput(HWND main)
{
    for (int i = 0; i < 2; ++i) {
        DWORD_PTR r;
        SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 200, &r);
    }
}

// Posts the key's WM_KEYDOWN and WM_KEYUP count times to the control that
// has the keyboard focus in the program (its window when none has), as
// another program may, and goes on at once.
void PostKey(const std::string& name, long count)
{
    Instance& in = Cur();
    HWND main = Main(in);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    HWND to =
        GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &gui) && gui.hwndFocus != nullptr
            ? gui.hwndFocus
            : main;
    const WORD vk = Vk(name);
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
    for (long i = 0; i < count; ++i)
        if (!PostMessageA(to, WM_KEYDOWN, vk, 1 | scan) ||
            !PostMessageA(to, WM_KEYUP, vk, 1 | scan | (3L << 30)))
            Fail(Printf("cannot post the key (error %lu)", GetLastError()));
}

enum class Click { kLeft, kDouble, kRight };

// A click at a point of the screen, as the mouse makes it: the pointer moves
// there, the button goes down and up (twice at once for a double-click).
void ClickAt(POINT at, Click click = Click::kLeft)
{
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // Absolute positions run from 0 to 65535 across the screen.
    const LONG dx = static_cast<LONG>((static_cast<long long>(at.x) * 65536 + w - 1) / w);
    const LONG dy = static_cast<LONG>((static_cast<long long>(at.y) * 65536 + h - 1) / h);
    const DWORD down = click == Click::kRight ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    const DWORD up = click == Click::kRight ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    std::vector<DWORD> flags = {MOUSEEVENTF_MOVE, down, up};
    if (click == Click::kDouble)
        flags.insert(flags.end(), {down, up});
    std::vector<INPUT> seq(flags.size());
    for (size_t i = 0; i < seq.size(); ++i) {
        seq[i].type = INPUT_MOUSE;
        seq[i].mi.dx = dx;
        seq[i].mi.dy = dy;
        seq[i].mi.dwFlags = flags[i] | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    if (SendInput(static_cast<UINT>(seq.size()), seq.data(), sizeof(INPUT)) != seq.size())
        Fail("the click could not be sent");
}

// A real click in the middle of a control (not a message to it). A
// double-click with a gap: two clicks gapMs apart, which must be within the
// system's double-click time.
void MouseClick(const std::string& ref, Click click = Click::kLeft, long gapMs = 0)
{
    Instance& in = Cur();
    HWND main = Main(in);
    HWND c = Control(main, ref);
    BringToFront(main);
    RECT r;
    GetWindowRect(c, &r);
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (gapMs > 0) {
        if (gapMs >= static_cast<long>(GetDoubleClickTime()))
            Fail(Printf("a gap of %ld ms is no double-click: the double-click time is %u ms", gapMs,
                        GetDoubleClickTime()));
        ClickAt(at);
        Sleep(static_cast<DWORD>(gapMs));
        ClickAt(at);
    } else {
        ClickAt(at, click);
    }
    LetTakeInput(main);
}

// The list's top line (from 0), its lines and how many a page shows.
struct ListView {
    long top, count, page;
};

ListView ViewOf(HWND lb)
{
    DWORD_PTR count = 0, height = 0, top = 0;
    SendMessageTimeoutA(lb, LB_GETCOUNT, 0, 0, SMTO_NORMAL, g_timeoutMs, &count);
    SendMessageTimeoutA(lb, LB_GETITEMHEIGHT, 0, 0, SMTO_NORMAL, g_timeoutMs, &height);
    SendMessageTimeoutA(lb, LB_GETTOPINDEX, 0, 0, SMTO_NORMAL, g_timeoutMs, &top);
    RECT client;
    GetClientRect(lb, &client);
    return ListView{static_cast<long>(top), static_cast<long>(count),
                    height > 0 ? client.bottom / static_cast<long>(height) : 1};
}

// The list's top line once the drag has been taken: when it stays put for
// a moment (an emulated program takes the mouse's moves slowly).
long SettledTop(HWND lb)
{
    long last = ViewOf(lb).top;
    for (int i = 0; i < 100; ++i) {
        Sleep(50);
        const long now = ViewOf(lb).top;
        if (now == last)
            break;
        last = now;
    }
    return last;
}

// Presses the left button at x, from, moves to x, to in a few steps and
// lets go: a drag with the real mouse.
void Drag(long x, long from, long to)
{
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const auto mouse = [&](long y, DWORD flags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = static_cast<LONG>((static_cast<long long>(x) * 65536 + w - 1) / w);
        input.mi.dy = static_cast<LONG>((static_cast<long long>(y) * 65536 + h - 1) / h);
        input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        if (SendInput(1, &input, sizeof input) != 1)
            Fail("the drag could not be sent");
        Sleep(20);
    };
    mouse(from, 0);
    mouse(from, MOUSEEVENTF_LEFTDOWN);
    for (int step = 1; step <= 8; ++step)
        mouse(from + (to - from) * step / 8, 0);
    mouse(to, MOUSEEVENTF_LEFTUP);
}

// Drags the list's scroll thumb with the real mouse, from the top of the
// track, to where the list shows line row (1 first) at its top, and lets it
// go. Another process cannot read a window's scroll bar, and the thumb's
// size is the theme's: so a first drag of a few pixels shows how many lines
// a pixel is (below 65,536 lines, where a 16-bit place is right too); the
// scroll bar lies right of the list's client area, its arrows at its ends.
void DragThumb(long row)
{
    Instance& in = Cur();
    HWND main = Main(in);
    HWND lb = ListBox(main);
    BringToFront(main);
    const ListView start = ViewOf(lb);
    if (start.top != 0 || row < 1 || row > start.count - start.page + 1)
        Fail(
            Printf("cannot drag line %ld to the top of the list (%ld lines, %ld a page, line %ld "
                   "at the top)",
                   row, start.count, start.page, start.top + 1));
    RECT client;
    GetClientRect(lb, &client);
    POINT corner{client.right, 0};
    ClientToScreen(lb, &corner);
    const long x = corner.x + GetSystemMetrics(SM_CXVSCROLL) / 2;
    const long grab = corner.y + GetSystemMetrics(SM_CYVSCROLL) + 2;  // in the thumb at the top
    const long probe = 16;
    Drag(x, grab, grab + probe);
    LetTakeInput(main);
    const long probed = SettledTop(lb);
    if (probed <= 0)
        Fail("the thumb did not move when dragged");
    const long to =
        grab + static_cast<long>((static_cast<long long>(row - 1) * probe + probed / 2) / probed);
    Drag(x, grab + probe, to);
    LetTakeInput(main);
    SettledTop(lb);
    SettleUnlessPressing(in, "drag-thumb");
}

// A real click on a button of the title bar. Its place follows from the
// system's sizes; the window itself confirms it (WM_NCHITTEST) before the
// click.
void MouseClickTitle(const std::string& name)
{
    struct Known {
        const char* name;
        int fromRight;  // buttons from the right edge of the title bar
        LRESULT hit;
    };
    static const Known known[] = {
        {"close", 1, HTCLOSE}, {"maximize", 2, HTMAXBUTTON}, {"minimize", 3, HTMINBUTTON}};
    const Known* k = nullptr;
    for (const auto& kn : known)
        if (name == kn.name)
            k = &kn;
    if (k == nullptr)
        Fail("no title-bar button " + Quote(name) + " (close, maximize, minimize)");
    Instance& in = Cur();
    HWND main = Main(in);
    BringToFront(main);
    RECT r;
    GetWindowRect(main, &r);
    const int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
    const int size = GetSystemMetrics(SM_CXSIZE);
    const POINT at{r.right - frameX - size * k->fromRight + size / 2,
                   r.top + frameY + GetSystemMetrics(SM_CYCAPTION) / 2};
    DWORD_PTR hit = 0;
    if (!SendMessageTimeoutA(main, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y), SMTO_NORMAL,
                             g_timeoutMs, &hit))
        Fail("the window does not answer WM_NCHITTEST");
    if (static_cast<LRESULT>(hit) != k->hit)
        Fail(Printf("the %s button is not at %ld,%ld: the window says %ld there", name.c_str(),
                    at.x, at.y, static_cast<long>(hit)));
    ClickAt(at);
    LetTakeInput(main);
}

void Key(const Args& a)
{
    Instance& in = Cur();
    HWND main = Main(in);
    // An open message box takes the keys, as it would for a person.
    HWND box = FindMsgBox(in);
    BringToFront(box != nullptr ? box : main);
    for (const auto& chord : a)
        PressChord(chord);
    LetTakeInput(main);
}

// A real click on line n (from 1) of the list, which must be shown.
void MouseClickLine(long n, Click click = Click::kLeft)
{
    Instance& in = Cur();
    HWND main = Main(in);
    HWND lb = ListBox(main);
    BringToFront(main);
    DWORD_PTR top = 0, height = 0;
    SendMessageTimeoutA(lb, LB_GETTOPINDEX, 0, 0, SMTO_NORMAL, g_timeoutMs, &top);
    SendMessageTimeoutA(lb, LB_GETITEMHEIGHT, 0, 0, SMTO_NORMAL, g_timeoutMs, &height);
    RECT c;
    GetClientRect(lb, &c);
    POINT at{c.right / 2,
             static_cast<LONG>((n - 1 - static_cast<long>(top)) * static_cast<long>(height) +
                               static_cast<long>(height) / 2)};
    if (n < 1 || at.y < 0 || at.y >= c.bottom)
        Fail(Printf("line %ld of the list is not shown", n));
    ClientToScreen(lb, &at);
    ClickAt(at, click);
    LetTakeInput(main);
    SettleUnlessPressing(in, "mouse-click-line");
}

const Step kSteps[] = {
    {"key", 1, 99, [](const Args& a) { Key(a); },
     "CHORD...: type keys into the window (its message box when one is open), brought to the "
     "front: tab, "
     "shift+tab, space, enter, escape, alt+f4, a, ..."},
    {"mouse-click", 1, 1, [](const Args& a) { MouseClick(a[0]); },
     "CONTROL: a real left click (SendInput) in the middle of the control, the window brought to "
     "the front"},
    {"mouse-click-title", 1, 1, [](const Args& a) { MouseClickTitle(a[0]); },
     "BUTTON: a real left click on the title bar's close, maximize or minimize button"},
    {"mouse-click-line", 1, 1, [](const Args& a) { MouseClickLine(std::atol(a[0].c_str())); },
     "N: a real left click on line N (1 = first) of the list, which must be shown"},
    {"mouse-double-click", 1, 2,
     [](const Args& a) {
         MouseClick(a[0], Click::kDouble, a.size() > 1 ? std::atol(a[1].c_str()) : 0);
     },
     "CONTROL [GAP]: a real double-click in the middle of the control, the window brought to the "
     "front; with GAP, its two clicks GAP ms apart (within the double-click time)"},
    {"post-key", 1, 2,
     [](const Args& a) { PostKey(a[0], a.size() > 1 ? std::atol(a[1].c_str()) : 1); },
     "KEY [COUNT]: post the key's WM_KEYDOWN and WM_KEYUP COUNT times (default 1) to the control "
     "with the focus, as another program may, and go on at once"},
    {"drag-thumb", 1, 1, [](const Args& a) { DragThumb(std::atol(a[0].c_str())); },
     "ROW: drag the list's scroll thumb with the real mouse to where line ROW is at the top, and "
     "let go"},
    {"mouse-double-click-line", 1, 1,
     [](const Args& a) { MouseClickLine(std::atol(a[0].c_str()), Click::kDouble); },
     "N: a real double-click on line N of the list"},
    {"mouse-right-click-line", 1, 1,
     [](const Args& a) { MouseClickLine(std::atol(a[0].c_str()), Click::kRight); },
     "N: a real right click on line N of the list (its shortcut menu then takes the keys)"},
};

}  // namespace

Steps InputSteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

}  // namespace tvdrive
