// The window's controls: finding one by its text or place, pressing a
// button, and checking what the controls are (class, text, place, style,
// focus).
#include "tvdrive.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace tvdrive {

// Lists the direct children from the top of the z order down, without their own children. A place
// in this vector plus one is the N in "#N", for both Control and Describe.
std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> v;
    for (HWND h = GetWindow(parent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        v.push_back(h);
    return v;
}

std::string Describe(HWND main, HWND h)
{
    // A null handle is a normal case here: expect-focus passes one when no window of the thread
    // has the focus.
    if (h == nullptr)
        return "nothing";
    if (h == main)
        return "the main window";
    auto kids = Children(main);
    auto it = std::find(kids.begin(), kids.end(), h);
    // The number is the one Control takes, so the third child reads "control #3" and a script can
    // use it as it stands. A window that is not a direct child, such as one inside a control, is
    // called "a window".
    std::string where = it == kids.end()
                            ? "a window"
                            : Printf("control #%d", static_cast<int>(it - kids.begin()) + 1);
    return where + " (" + ClassOf(h) + " " + Quote(TextOf(h)) + ")";
}

// A control named by its text, or by "#N" (the Nth child, in z order, which
// is the tab order), or "main" for the window itself.
HWND Control(HWND main, const std::string& ref)
{
    if (ref == "main")
        return main;
    auto kids = Children(main);
    // A lone "#" is too short for a number and is looked up as text. Anything longer is taken as a
    // place: "#x" reads as 0 and fails the range check, so a control whose text begins with "#"
    // has to be named by its place.
    if (ref.size() > 1 && ref[0] == '#') {
        int i = std::atoi(ref.c_str() + 1);
        if (i < 1 || i > static_cast<int>(kids.size()))
            Fail(Printf("no control %s: the window has %d", ref.c_str(),
                        static_cast<int>(kids.size())));
        return kids[static_cast<size_t>(i - 1)];
    }
    // The text must match exactly, and when several controls share it, the first in z order is
    // taken.
    for (HWND h : kids)
        if (TextOf(h) == ref)
            return h;
    // Fail has to leave the function by itself, since there is no window to return after it.
    Fail("no control with the text " + Quote(ref));
}

RECT RectIn(HWND h, HWND parent)
{
    RECT r;
    GetWindowRect(h, &r);
    // A null source means screen coordinates, and the rectangle is mapped as its two corner
    // points. With the parent's client area starting at 100,150, a control from 110,170 to 190,195
    // on the screen becomes 10,20 to 90,45. The size is the outer one, borders included.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

namespace {

// "*" matches any number.
bool NumMatches(const std::string& want, long got)
{
    // Text that is not a number reads as 0, so it matches 0.
    return want == "*" || std::atol(want.c_str()) == got;
}

}  // namespace

// Gives place and size, not the two corners: a rectangle from 10,20 to 90,45 reads "10,20 80x25".
std::string RectText(const RECT& r)
{
    return Printf("%ld,%ld %ldx%ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Takes four arguments starting at from: left, top, width and height. The caller must make sure
// they are there; expect-control passes 3 and requires seven arguments, so the last one read is
// a[6].
bool RectMatches(const Args& a, size_t from, const RECT& r)
{
    return NumMatches(a[from], r.left) && NumMatches(a[from + 1], r.top) &&
           NumMatches(a[from + 2], r.right - r.left) && NumMatches(a[from + 3], r.bottom - r.top);
}

namespace {

void Click(const std::string& ref)
{
    Instance& in = Cur();
    HWND main = Main(in);
    HWND b = Control(main, ref);
    // Disabling a window stops mouse and keyboard input but not messages sent to it, so the state
    // is checked before BM_CLICK is sent.
    if (!IsWindowEnabled(b))
        Fail(Describe(main, b) + " is disabled");
    Deliver(in, b, BM_CLICK, 0, 0, ("click " + Quote(ref)).c_str());
}

// Presses the button and goes on at once, while the program handles it.
void Press(const std::string& ref)
{
    Instance& in = Cur();
    HWND main = Main(in);
    HWND b = Control(main, ref);
    if (!IsWindowEnabled(b))
        Fail(Describe(main, b) + " is disabled");
    // What Send returns is kept with the instance, so that later steps can tell that this press
    // may still be in progress.
    in.presses.push_back(Send(in, b, BM_CLICK, 0, 0));
}

// Posts BM_CLICK count times at once, as another program may, and goes on.
void PostClick(const std::string& ref, long count)
{
    Instance& in = Cur();
    HWND b = Control(Main(in), ref);
    // PostMessageA returns once the message is queued, so the clicks can pile up before the first
    // is handled. Unlike Click and Press, this does not ask whether the control is enabled. A
    // count of 0 or less posts nothing.
    for (long i = 0; i < count; ++i)
        if (!PostMessageA(b, BM_CLICK, 0, 0))
            Fail(Printf("cannot post BM_CLICK (error %lu)", GetLastError()));
}

// A flag is present when the style, cut down to mask, equals value. ex chooses the extended style
// word instead of the plain one.
struct StyleBit {
    const char* name;
    bool ex;
    DWORD mask, value;
};
// For a plain flag mask and value are the same. Button types are numbers in the low four bits, so
// they need BS_TYPEMASK: BS_AUTOCHECKBOX is 3 and contains the bit of BS_DEFPUSHBUTTON, 1, but 3
// under the mask is not 1. BS_PUSHBUTTON is 0 and has no bit to test. Some names share a bit, as
// WS_TABSTOP and WS_MAXIMIZEBOX do, so a flag means something only for the right kind of window.
const StyleBit kStyles[] = {
    {"WS_VISIBLE", false, WS_VISIBLE, WS_VISIBLE},
    {"WS_DISABLED", false, WS_DISABLED, WS_DISABLED},
    {"WS_TABSTOP", false, WS_TABSTOP, WS_TABSTOP},
    {"WS_GROUP", false, WS_GROUP, WS_GROUP},
    {"WS_HSCROLL", false, WS_HSCROLL, WS_HSCROLL},
    {"WS_VSCROLL", false, WS_VSCROLL, WS_VSCROLL},
    {"WS_BORDER", false, WS_BORDER, WS_BORDER},
    {"WS_CAPTION", false, WS_CAPTION, WS_CAPTION},
    {"WS_SYSMENU", false, WS_SYSMENU, WS_SYSMENU},
    {"WS_THICKFRAME", false, WS_THICKFRAME, WS_THICKFRAME},
    {"WS_MINIMIZEBOX", false, WS_MINIMIZEBOX, WS_MINIMIZEBOX},
    {"WS_MAXIMIZEBOX", false, WS_MAXIMIZEBOX, WS_MAXIMIZEBOX},
    {"WS_EX_CLIENTEDGE", true, WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE},
    {"WS_EX_CONTROLPARENT", true, WS_EX_CONTROLPARENT, WS_EX_CONTROLPARENT},
    {"BS_PUSHBUTTON", false, BS_TYPEMASK, BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", false, BS_TYPEMASK, BS_DEFPUSHBUTTON},
    {"LBS_NOTIFY", false, LBS_NOTIFY, LBS_NOTIFY},
    {"LBS_SORT", false, LBS_SORT, LBS_SORT},
    {"LBS_MULTIPLESEL", false, LBS_MULTIPLESEL, LBS_MULTIPLESEL},
    {"LBS_EXTENDEDSEL", false, LBS_EXTENDEDSEL, LBS_EXTENDEDSEL},
    {"LBS_NOSEL", false, LBS_NOSEL, LBS_NOSEL},
    {"LBS_OWNERDRAWFIXED", false, LBS_OWNERDRAWFIXED, LBS_OWNERDRAWFIXED},
    {"LBS_OWNERDRAWVARIABLE", false, LBS_OWNERDRAWVARIABLE, LBS_OWNERDRAWVARIABLE},
    {"LBS_HASSTRINGS", false, LBS_HASSTRINGS, LBS_HASSTRINGS},
    {"LBS_NOINTEGRALHEIGHT", false, LBS_NOINTEGRALHEIGHT, LBS_NOINTEGRALHEIGHT},
    {"LBS_DISABLENOSCROLL", false, LBS_DISABLENOSCROLL, LBS_DISABLENOSCROLL},
};

void ExpectStyle(const Args& a)
{
    HWND main = Main(Cur());
    HWND h = Control(main, a[0]);
    std::vector<std::pair<const StyleBit*, bool>> want;
    // The flags are parsed before Expect starts, so a misspelt name fails at once instead of being
    // tried again until time runs out.
    for (size_t i = 1; i < a.size(); ++i) {
        const std::string& f = a[i];
        if (f.size() < 2 || (f[0] != '+' && f[0] != '-'))
            Fail("style flags are written +NAME or -NAME: " + f);
        const StyleBit* bit = nullptr;
        for (const auto& s : kStyles)
            if (f.substr(1) == s.name)
                bit = &s;
        if (bit == nullptr)
            Fail("unknown style " + f.substr(1));
        want.emplace_back(bit, f[0] == '+');
    }
    Expect([&]() -> std::string {
        // The styles are read anew in each try, and the first flag that is not as wanted ends it,
        // so one try must find them all right.
        for (const auto& w : want) {
            DWORD style =
                static_cast<DWORD>(GetWindowLongPtrA(h, w.first->ex ? GWL_EXSTYLE : GWL_STYLE));
            bool has = (style & w.first->mask) == w.first->value;
            if (has != w.second)
                return Printf("%s %s %s (style %08lX, extended %08lX)", Describe(main, h).c_str(),
                              has ? "has" : "lacks", w.first->name,
                              static_cast<unsigned long>(GetWindowLongPtrA(h, GWL_STYLE)),
                              static_cast<unsigned long>(GetWindowLongPtrA(h, GWL_EXSTYLE)));
        }
        return "";
    });
}

const Step kSteps[] = {
    {"click", 1, 1, [](const Args& a) { Click(a[0]); },
     "CONTROL: press the button (BM_CLICK); waits until handled, a message box opens, or the "
     "program ends"},
    {"press", 1, 1, [](const Args& a) { Press(a[0]); },
     "CONTROL: press the button (BM_CLICK) and go on at once; until the program has handled it, "
     "checks look at "
     "the window as it is (wait-idle waits for it)"},
    {"post-click", 1, 2,
     [](const Args& a) { PostClick(a[0], a.size() > 1 ? std::atol(a[1].c_str()) : 1); },
     "CONTROL [COUNT]: post BM_CLICK to the button COUNT times (default 1) at once, as another "
     "program may, and go on at once"},
    {"expect-control-count", 1, 1,
     [](const Args& a) {
         HWND main = Main(Cur());
         Expect([&]() -> std::string {
             size_t n = Children(main).size();
             return n == static_cast<size_t>(std::atol(a[0].c_str()))
                        ? ""
                        : Printf("the window has %u controls, expected %s",
                                 static_cast<unsigned>(n), a[0].c_str());
         });
     },
     "N: the window has N child controls"},
    {"expect-control", 7, 7,
     [](const Args& a) {
         HWND main = Main(Cur());
         // The "#" put in front makes this a lookup by place, even for an argument such as "main".
         // It is done once, before the tries: a missing control fails immediately, and the later
         // tries look at the same window even if the z order changes.
         HWND h = Control(main, "#" + a[0]);
         Expect([&]() -> std::string {
             RECT r = RectIn(h, main);
             std::string cls = ClassOf(h), text = TextOf(h);
             // The class is compared without regard to case, as Windows treats class names, but
             // the text must be the same byte for byte.
             if (lstrcmpiA(cls.c_str(), a[1].c_str()) == 0 && text == a[2] && RectMatches(a, 3, r))
                 return "";
             return Printf("control #%s is %s %s at %s, expected %s %s at %s,%s %sx%s",
                           a[0].c_str(), cls.c_str(), Quote(text).c_str(), RectText(r).c_str(),
                           a[1].c_str(), Quote(a[2]).c_str(), a[3].c_str(), a[4].c_str(),
                           a[5].c_str(), a[6].c_str());
         });
     },
     "N CLASS TEXT X Y W H: the Nth control (z order = tab order, from 1): class, text, place in "
     "the client area, "
     "outer size (* for any number)"},
    {"expect-style", 2, 99, [](const Args& a) { ExpectStyle(a); },
     "CONTROL +FLAG|-FLAG...: style bits present (+) or absent (-): WS_*, LBS_*, BS_PUSHBUTTON, "
     "WS_EX_*"},
    {"expect-focus", 1, 1,
     [](const Args& a) {
         Instance& in = Cur();
         HWND main = Main(in);
         HWND want = Control(main, a[0]);
         Expect([&]() -> std::string {
             GUITHREADINFO gi{};
             // GetGUIThreadInfo fails unless cbSize is set. It is used because GetFocus tells only
             // of the calling thread's own input queue, and the focus wanted here is in another
             // process.
             gi.cbSize = sizeof gi;
             GetGUIThreadInfo(in.pi.dwThreadId, &gi);
             if (gi.hwndFocus == want)
                 return "";
             return "the focus is on " + Describe(main, gi.hwndFocus) + ", expected " +
                    Describe(main, want);
         });
     },
     "CONTROL: the keyboard focus is on that control"},
};

}  // namespace

Steps ControlSteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

}  // namespace tvdrive
