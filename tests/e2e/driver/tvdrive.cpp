// tvdrive: drives the program's window from a step script, the way a person
// would: starts it, presses its buttons, types keys, reads its list box,
// answers its message boxes, closes it, and checks files and the registry.
//
//   tvdrive [--exe PATH] [--cwd DIR] [--fresh] [--pause-on-failure FILE] SCRIPT
//
// --fresh removes HKCU\Software\tvs first. --pause-on-failure writes FILE
// when a step fails and waits up to 15 s for someone to delete it (taking a
// picture of the screen meanwhile) before it ends the programs it started.
//
// Exit code 0 when every step held; 1 with a message naming the failing step
// otherwise; 2 for a script that cannot be read or parsed. Programs it started
// and files it holds do not outlive it. The step language is listed in the
// table at the end of this file and in README.md beside the cases.
#include <windows.h>
#include <aclapi.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// A step that did not hold.
struct Failure {
    std::string what;
};

std::string Printf(const char* fmt, ...) {
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

[[noreturn]] void Fail(const std::string& what) { throw Failure{what}; }

// Text in quotes, so that blanks at the ends show; control bytes as \xHH.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"') {
            out += "\\\"";
        } else if (c < 32 || c == 127) {
            out += Printf("\\x%02X", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// ---------------------------------------------------------------- settings

std::string g_exe;         // program to start
std::string g_cwd;         // its working folder
std::string g_scriptDir;   // folder of the script: relative input files live there
DWORD g_timeoutMs = 60000; // longest wait for the program (start, a click, ending)
DWORD g_expectMs = 5000;   // how long a check waits for its condition to come true
const DWORD kPollMs = 20;
std::map<std::string, std::string> g_vars;

std::string InputPath(const std::string& p) {
    if (p.size() >= 2 && (p[1] == ':' || (p[0] == '\\' && p[1] == '\\'))) return p;
    return g_scriptDir + "\\" + p;
}

// -------------------------------------------------------------- instances

// One running copy of the program, and the messages delivered to it by
// worker threads that are still waiting for its answer.
struct Instance {
    std::string name;
    PROCESS_INFORMATION pi{};
    HWND main = nullptr;
    std::vector<HANDLE> workers;
    std::vector<HANDLE> presses;  // the workers of presses the program is still handling
    bool ended = false;
};

std::map<std::string, std::unique_ptr<Instance>> g_instances;
Instance* g_cur = nullptr;

Instance& Cur() {
    if (g_cur == nullptr) Fail("no program started (use \"start\" first)");
    return *g_cur;
}

bool Exited(Instance& in) {
    if (!in.ended && WaitForSingleObject(in.pi.hProcess, 0) == WAIT_OBJECT_0) in.ended = true;
    return in.ended;
}

std::string ClassOf(HWND h) {
    char buf[256] = "";
    GetClassNameA(h, buf, sizeof buf);
    return buf;
}

// Window text in the ANSI code page. The wide form reads the text another
// process stored without going through its ANSI conversion.
std::string TextOf(HWND h) {
    int n = GetWindowTextLengthW(h);
    std::wstring w(static_cast<size_t>(n) + 1, L'\0');
    n = GetWindowTextW(h, &w[0], n + 1);
    w.resize(static_cast<size_t>(std::max(n, 0)));
    if (w.empty()) return "";
    int len = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(len), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), &s[0], len, nullptr, nullptr);
    return s;
}

struct TopSearch {
    DWORD pid;
    bool dialogs;  // message boxes rather than the main window
    HWND found;
};

BOOL CALLBACK FindTop(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<TopSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != s->pid || !IsWindowVisible(h)) return TRUE;
    bool dialog = ClassOf(h) == "#32770";
    if (dialog != s->dialogs) return TRUE;
    if (!dialog && GetWindow(h, GW_OWNER) != nullptr) return TRUE;
    s->found = h;
    return FALSE;
}

HWND FindMsgBox(Instance& in) {
    TopSearch s{in.pi.dwProcessId, true, nullptr};
    EnumWindows(FindTop, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND FindMain(Instance& in) {
    if (in.main != nullptr && IsWindow(in.main) && IsWindowVisible(in.main)) return in.main;
    TopSearch s{in.pi.dwProcessId, false, nullptr};
    EnumWindows(FindTop, reinterpret_cast<LPARAM>(&s));
    in.main = s.found;
    return in.main;
}

void ReapWorkers(Instance& in) {
    auto& w = in.workers;
    for (auto it = w.begin(); it != w.end();) {
        if (WaitForSingleObject(*it, 0) == WAIT_OBJECT_0) {
            in.presses.erase(std::remove(in.presses.begin(), in.presses.end(), *it), in.presses.end());
            CloseHandle(*it);
            it = w.erase(it);
        } else {
            ++it;
        }
    }
}

enum class State { Idle, MsgBox, Ended };

// Waits until the program has handled everything delivered to it: no worker
// is waiting for an answer and the main window answers a message; or until
// a message box is open; or until the program has ended.
State Settle(Instance& in, const char* doing) {
    DWORD start = GetTickCount();
    for (;;) {
        if (Exited(in)) return State::Ended;
        if (FindMsgBox(in) != nullptr) return State::MsgBox;
        ReapWorkers(in);
        if (in.workers.empty()) {
            HWND main = FindMain(in);
            DWORD_PTR r = 0;
            if (main != nullptr && SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 50, &r) != 0 &&
                FindMsgBox(in) == nullptr) {
                ReapWorkers(in);
                if (in.workers.empty()) return State::Idle;
            }
        }
        if (GetTickCount() - start > g_timeoutMs)
            Fail(Printf("%s: the program did not become idle within %lu s (no message box open either)", doing,
                        g_timeoutMs / 1000));
        Sleep(kPollMs);
    }
}

// True while the program is still handling a press.
bool Pressing(Instance& in) {
    ReapWorkers(in);
    return !in.presses.empty();
}

// The main window once the program is idle; while it handles a press, the
// window as it is, so that checks can look at it during the press.
HWND Main(Instance& in) {
    if (Pressing(in) && !Exited(in)) {
        HWND h = FindMain(in);
        if (h != nullptr) return h;
    }
    State s = Settle(in, "finding the main window");
    if (s == State::Ended) Fail("the program has ended");
    HWND h = FindMain(in);
    if (h == nullptr) Fail("the main window is not shown (a message box is open)");
    return h;
}

// Sends msg from a worker thread so that a handler that opens a modal box
// cannot block the driver; then settles.
struct Delivery {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

DWORD WINAPI DeliverThread(LPVOID p) {
    std::unique_ptr<Delivery> d(static_cast<Delivery*>(p));
    SendMessageA(d->hwnd, d->msg, d->wp, d->lp);
    return 0;
}

HANDLE Send(Instance& in, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* d = new Delivery{hwnd, msg, wp, lp};
    HANDLE t = CreateThread(nullptr, 0, DeliverThread, d, 0, nullptr);
    if (t == nullptr) {
        delete d;
        Fail("cannot create a thread");
    }
    in.workers.push_back(t);
    return t;
}

State Deliver(Instance& in, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const char* doing) {
    Send(in, hwnd, msg, wp, lp);
    return Settle(in, doing);
}

// ------------------------------------------------------------- controls

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> v;
    for (HWND h = GetWindow(parent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) v.push_back(h);
    return v;
}

std::string Describe(HWND main, HWND h) {
    if (h == nullptr) return "nothing";
    if (h == main) return "the main window";
    auto kids = Children(main);
    auto it = std::find(kids.begin(), kids.end(), h);
    std::string where = it == kids.end() ? "a window" : Printf("control #%d", static_cast<int>(it - kids.begin()) + 1);
    return where + " (" + ClassOf(h) + " " + Quote(TextOf(h)) + ")";
}

// A control named by its text, or by "#N" (the Nth child, in z order, which
// is the tab order), or "main" for the window itself.
HWND Control(HWND main, const std::string& ref) {
    if (ref == "main") return main;
    auto kids = Children(main);
    if (ref.size() > 1 && ref[0] == '#') {
        int i = std::atoi(ref.c_str() + 1);
        if (i < 1 || i > static_cast<int>(kids.size()))
            Fail(Printf("no control %s: the window has %d", ref.c_str(), static_cast<int>(kids.size())));
        return kids[static_cast<size_t>(i - 1)];
    }
    for (HWND h : kids)
        if (TextOf(h) == ref) return h;
    Fail("no control with the text " + Quote(ref));
}

RECT RectIn(HWND h, HWND parent) {
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// "*" matches any number.
bool NumMatches(const std::string& want, long got) { return want == "*" || std::atol(want.c_str()) == got; }

std::string RectText(const RECT& r) {
    return Printf("%ld,%ld %ldx%ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool RectMatches(const Args& a, size_t from, const RECT& r) {
    return NumMatches(a[from], r.left) && NumMatches(a[from + 1], r.top) &&
           NumMatches(a[from + 2], r.right - r.left) && NumMatches(a[from + 3], r.bottom - r.top);
}

// Polls check() until it returns an empty string or g_expectMs pass; fails
// with the last complaint.
template <typename F>
void Expect(F check) {
    DWORD start = GetTickCount();
    for (;;) {
        std::string complaint = check();
        if (complaint.empty()) return;
        if (GetTickCount() - start > g_expectMs) Fail(complaint);
        Sleep(kPollMs);
    }
}

// -------------------------------------------------------------- list box

HWND ListBox(HWND main) {
    for (HWND h : Children(main))
        if (lstrcmpiA(ClassOf(h).c_str(), "ListBox") == 0) return h;
    Fail("the window has no list box");
}

// The list's lines. Another process's list box copies an item's text into
// the buffer at the length the item has when it answers, so the buffer must
// hold whatever an item may have become since its length was asked (a scan
// that ends inserts the header at the top, and every line moves down one):
// one buffer for all, as long as the longest line or the longest path.
std::vector<std::string> ReadList(HWND lb) {
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(lb, LB_GETCOUNT, 0, 0, SMTO_NORMAL, g_timeoutMs, &count))
        Fail("the list box does not answer");
    size_t longest = 32767;
    for (WPARAM i = 0; i < count; ++i) {
        DWORD_PTR len = 0;
        if (SendMessageTimeoutW(lb, LB_GETTEXTLEN, i, 0, SMTO_NORMAL, g_timeoutMs, &len) &&
            static_cast<LONG_PTR>(len) > 0)
            longest = std::max(longest, static_cast<size_t>(len));
    }
    std::wstring w(longest + 73, L'\0');  // and the header's 72 characters
    std::vector<std::string> items;
    for (WPARAM i = 0; i < count; ++i) {
        DWORD_PTR got = 0;
        SendMessageTimeoutW(lb, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&w[0]), SMTO_NORMAL, g_timeoutMs, &got);
        if (static_cast<LONG_PTR>(got) < 0) got = 0;
        got = std::min<DWORD_PTR>(got, w.size());
        std::string s;
        if (got > 0) {
            const int wn = static_cast<int>(got);
            int n = WideCharToMultiByte(CP_ACP, 0, w.data(), wn, nullptr, 0, nullptr, nullptr);
            s.assign(static_cast<size_t>(n), '\0');
            WideCharToMultiByte(CP_ACP, 0, w.data(), wn, &s[0], n, nullptr, nullptr);
        }
        items.push_back(s);
    }
    return items;
}

bool ReadFileBytes(const std::string& path, std::string& out) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    out.clear();
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
    CloseHandle(h);
    return true;
}

bool WriteFileBytes(const std::string& path, const std::string& data) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    BOOL ok = data.empty() || WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &put, nullptr);
    CloseHandle(h);
    return ok && put == data.size();
}

// A rectangle of the screen as it shows, one 0xRRGGBB value per pixel, top
// row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<DWORD> pixels;
};

Picture Capture(const RECT& r) {
    Picture p;
    p.width = std::max(0L, r.right - r.left);
    p.height = std::max(0L, r.bottom - r.top);
    if (p.width == 0 || p.height == 0) return p;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = p.width;
    bi.bmiHeader.biHeight = -p.height;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp != nullptr) {
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, p.width, p.height, screen, r.left, r.top, SRCCOPY);
        GdiFlush();
        const DWORD* px = static_cast<const DWORD*>(bits);
        p.pixels.assign(px, px + static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
        for (DWORD& v : p.pixels) v &= 0xFFFFFF;
        SelectObject(mem, old);
        DeleteObject(bmp);
    }
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return p;
}

// A picture as a 24-bit BMP file.
bool WriteBmp(const std::string& path, const Picture& p) {
    const DWORD stride = (static_cast<DWORD>(p.width) * 3 + 3) & ~3u;
    const DWORD size = stride * static_cast<DWORD>(p.height);
    BITMAPFILEHEADER bfh = {};
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = p.width;
    bih.biHeight = p.height;  // bottom-up rows, as the file stores them
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    bfh.bfType = 0x4D42;
    bfh.bfOffBits = sizeof bfh + sizeof bih;
    bfh.bfSize = bfh.bfOffBits + size;
    std::string data(reinterpret_cast<const char*>(&bfh), sizeof bfh);
    data.append(reinterpret_cast<const char*>(&bih), sizeof bih);
    std::string row(stride, '\0');
    for (int y = p.height; y-- > 0;) {
        for (int x = 0; x < p.width; ++x) {
            const DWORD v = p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)];
            row[static_cast<size_t>(x) * 3] = static_cast<char>(v & 0xFF);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>((v >> 8) & 0xFF);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>((v >> 16) & 0xFF);
        }
        data += row;
    }
    return WriteFileBytes(path, data);
}

// The window as it shows on the screen, as a BMP file.
std::string Screenshot(HWND w, const std::string& path) {
    RECT r;
    if (!GetWindowRect(w, &r)) return "the window is gone";
    return WriteBmp(path, Capture(r)) ? "" : "cannot write " + path;
}

// The client area of a control shows nothing but the window colour: nothing
// drawn in it, nothing left of earlier drawing, and not the black of a place
// never painted. "" when it does; else what it shows, and the picture saved.
std::string NotBlank(HWND h, const std::string& file) {
    RECT r;
    GetClientRect(h, &r);
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&r), 2);
    const Picture p = Capture(r);
    if (!file.empty()) WriteBmp(file, p);
    const COLORREF c = GetSysColor(COLOR_WINDOW);
    const DWORD want = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    size_t others = 0, black = 0;
    for (DWORD v : p.pixels) {
        others += v != want;
        black += v == 0 && v != want;
    }
    if (p.pixels.empty()) return "the control has no client area";
    if (others == 0) return "";
    // Text is black too; a place never painted is black all over.
    return Printf("%u of the %u pixels of its client area are not the window colour %06lX, %u of them black: %s%s",
                  static_cast<unsigned>(others), static_cast<unsigned>(p.pixels.size()),
                  static_cast<unsigned long>(want), static_cast<unsigned>(black),
                  black * 2 > p.pixels.size() ? "not painted" : "something is drawn there",
                  file.empty() ? "" : (" (picture in " + file + ")").c_str());
}

// Lines of a text file: LF or CR LF ends a line; a last line without an end
// counts too.
std::vector<std::string> ReadLines(const std::string& path) {
    std::string data;
    if (!ReadFileBytes(path, data)) Fail("cannot read " + path);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < data.size()) {
        size_t nl = data.find('\n', at);
        size_t end = nl == std::string::npos ? data.size() : nl;
        std::string line = data.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// "*" any run of bytes, "?" any one byte.
bool Glob(const char* p, const char* s) {
    if (*p == '\0') return *s == '\0';
    if (*p == '*') return Glob(p + 1, s) || (*s != '\0' && Glob(p, s + 1));
    return *s != '\0' && (*p == '?' || *p == *s) && Glob(p + 1, s + 1);
}

// A line diff (longest common subsequence), "-" for expected lines missing,
// "+" for lines found that were not expected; at most 60 lines shown.
std::string Diff(const std::vector<std::string>& want, const std::vector<std::string>& got, bool glob) {
    auto same = [&](size_t i, size_t j) { return glob ? Glob(want[i].c_str(), got[j].c_str()) : want[i] == got[j]; };
    size_t n = want.size(), m = got.size();
    std::vector<std::vector<unsigned>> l(n + 1, std::vector<unsigned>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;) l[i][j] = same(i, j) ? l[i + 1][j + 1] + 1 : std::max(l[i + 1][j], l[i][j + 1]);
    std::string out;
    int shown = 0;
    size_t i = 0, j = 0;
    auto line = [&](char mark, size_t no, const std::string& s) {
        if (++shown <= 60) out += Printf("  %c%5u  %s\n", mark, static_cast<unsigned>(no + 1), Quote(s).c_str());
    };
    while (i < n || j < m) {
        if (i < n && j < m && same(i, j)) {
            ++i;
            ++j;
        } else if (j < m && (i == n || l[i][j + 1] >= l[i + 1][j])) {
            line('+', j, got[j]);
            ++j;
        } else {
            line('-', i, want[i]);
            ++i;
        }
    }
    if (shown > 60) out += Printf("  ... %d more\n", shown - 60);
    return out;
}

void ExpectList(const std::string& file, bool glob) {
    auto want = ReadLines(InputPath(file));
    HWND lb = ListBox(Main(Cur()));
    std::vector<std::string> got;
    Expect([&]() -> std::string {
        got = ReadList(lb);
        bool ok = got.size() == want.size();
        for (size_t i = 0; ok && i < got.size(); ++i) ok = glob ? Glob(want[i].c_str(), got[i].c_str()) : want[i] == got[i];
        if (ok) return "";
        std::string all;
        for (const auto& s : got) all += s + "\r\n";
        char dump[MAX_PATH] = "actual-list.txt";
        GetFullPathNameA("actual-list.txt", MAX_PATH, dump, nullptr);
        WriteFileBytes(dump, all);
        return Printf("the list (%u lines, written to %s) differs from %s (%u lines); - expected, + found (line numbers of each):\n",
                      static_cast<unsigned>(got.size()), dump, file.c_str(), static_cast<unsigned>(want.size())) +
               Diff(want, got, glob);
    });
}

// ------------------------------------------------------------ message box

const int kMsgBoxText = 0xFFFF;  // the static control that holds a message box's text
const int kMsgBoxIcon = 0x0440;  // the static control that holds its icon

std::vector<HWND> Buttons(HWND box) {
    std::vector<HWND> v;
    for (HWND h : Children(box))
        if (lstrcmpiA(ClassOf(h).c_str(), "Button") == 0 && IsWindowVisible(h)) v.push_back(h);
    return v;
}

HWND WaitMsgBox(Instance& in, const char* doing) {
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND box = FindMsgBox(in)) return box;
        if (Exited(in)) Fail(Printf("%s: the program ended without a message box", doing));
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
std::vector<COLORREF> Pixels(HDC from, int x, int y, int w, int h, HICON draw, COLORREF back) {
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
        for (int i = 0; i < w; ++i) px.push_back(GetPixel(dc, i, j));
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    return px;
}

std::string IconName(HWND box) {
    HWND st = GetDlgItem(box, kMsgBoxIcon);
    if (st == nullptr || !IsWindowVisible(st)) return "none";
    DWORD_PTR icon = 0;
    SendMessageTimeoutA(st, STM_GETICON, 0, 0, SMTO_NORMAL, g_timeoutMs, &icon);
    if (icon == 0) return "none";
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
    static const Known known[] = {{"stop", IDI_HAND}, {"warning", IDI_EXCLAMATION}, {"info", IDI_ASTERISK},
                                  {"question", IDI_QUESTION}};
    std::string best = "unknown";
    long bestDiff = -1;
    for (const auto& k : known) {
        auto drawn = Pixels(screen, 0, 0, w, h, LoadIconA(nullptr, k.id), shown.empty() ? 0 : shown[0]);
        long diff = 0;
        for (size_t i = 0; i < shown.size(); ++i) diff += shown[i] != drawn[i];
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

// ------------------------------------------------------------- keyboard

struct KeyName {
    const char* name;
    WORD vk;
};
const KeyName kKeys[] = {
    {"tab", VK_TAB},     {"space", VK_SPACE}, {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"up", VK_UP},
    {"down", VK_DOWN},   {"left", VK_LEFT},   {"right", VK_RIGHT},  {"home", VK_HOME},     {"end", VK_END},
    {"shift", VK_SHIFT}, {"ctrl", VK_CONTROL}, {"alt", VK_MENU},    {"f4", VK_F4},         {"f10", VK_F10},
    {"insert", VK_INSERT},
};

WORD Vk(const std::string& name) {
    for (const auto& k : kKeys)
        if (name == k.name) return k.vk;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
    Fail("unknown key " + Quote(name));
}

INPUT KeyInput(WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    if (vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME || vk == VK_END ||
        vk == VK_INSERT)
        in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return in;
}

// "shift+tab": modifiers held down around the last key.
void PressChord(const std::string& chord) {
    std::vector<WORD> vks;
    size_t at = 0;
    for (;;) {
        size_t plus = chord.find('+', at);
        vks.push_back(Vk(chord.substr(at, plus == std::string::npos ? std::string::npos : plus - at)));
        if (plus == std::string::npos) break;
        at = plus + 1;
    }
    std::vector<INPUT> seq;
    for (WORD vk : vks) seq.push_back(KeyInput(vk, false));
    for (size_t i = vks.size(); i-- > 0;) seq.push_back(KeyInput(vks[i], true));
    if (SendInput(static_cast<UINT>(seq.size()), seq.data(), sizeof(INPUT)) != seq.size())
        Fail("the keys of " + Quote(chord) + " could not be sent");
}

void BringToFront(HWND w) {
    Expect([&]() -> std::string {
        if (GetForegroundWindow() == w) return "";
        SetForegroundWindow(w);
        return "the window does not come to the foreground";
    });
}

// ------------------------------------------------------------- registry

const char* const kSettingsKey = "Software\\tvs\\MainForm";

struct RegValue {
    bool found = false;
    DWORD type = 0;
    std::string data;
};

RegValue ReadValue(const std::string& name) {
    RegValue v;
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &k) != ERROR_SUCCESS) return v;
    DWORD size = 0;
    if (RegQueryValueExA(k, name.c_str(), nullptr, &v.type, nullptr, &size) == ERROR_SUCCESS) {
        v.data.assign(size, '\0');
        v.found = RegQueryValueExA(k, name.c_str(), nullptr, &v.type, reinterpret_cast<BYTE*>(&v.data[0]), &size) ==
                  ERROR_SUCCESS;
        v.data.resize(size);
    }
    RegCloseKey(k);
    return v;
}

std::string ValueText(const RegValue& v) {
    if (!v.found) return "no value";
    if (v.type == REG_DWORD && v.data.size() == 4) {
        DWORD d;
        std::memcpy(&d, v.data.data(), 4);
        return Printf("REG_DWORD %lu", static_cast<unsigned long>(d));
    }
    const char* type = v.type == REG_SZ ? "REG_SZ" : v.type == REG_EXPAND_SZ ? "REG_EXPAND_SZ" : "type";
    return Printf("%s %s", type, Quote(v.data).c_str());
}

HKEY CreateSettingsKey() {
    HKEY k;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr) !=
        ERROR_SUCCESS)
        Fail("cannot create HKCU\\" + std::string(kSettingsKey));
    return k;
}

// The key MainForm with a DACL that lets everyone read it and no one write
// it (readOnly), or with none: full access for all, as a key of its own.
void SetSettingsKeyAccess(bool readOnly) {
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, WRITE_DAC, &k) != ERROR_SUCCESS) {
        if (readOnly) Fail("cannot open HKCU\\" + std::string(kSettingsKey) + " to change its access");
        return;
    }
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    PACL acl = nullptr;
    EXPLICIT_ACCESSA read{};
    if (readOnly && AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) {
        read.grfAccessPermissions = KEY_READ;
        read.grfAccessMode = SET_ACCESS;
        read.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        read.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        read.Trustee.ptstrName = static_cast<LPSTR>(everyone);
        SetEntriesInAclA(1, &read, nullptr, &acl);
    }
    const DWORD what = DACL_SECURITY_INFORMATION |
                       (readOnly ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    const DWORD r = readOnly && acl == nullptr ? ERROR_INVALID_ACL
                                               : SetSecurityInfo(k, SE_REGISTRY_KEY, what, nullptr, nullptr, acl, nullptr);
    if (acl != nullptr) LocalFree(acl);
    if (everyone != nullptr) FreeSid(everyone);
    RegCloseKey(k);
    if (r != ERROR_SUCCESS && readOnly) Fail(Printf("cannot make HKCU\\%s read-only (%lu)", kSettingsKey, r));
}

void DeleteSettingsTree() {
    // A key made read-only (by reg-read-only) is given its access back first.
    SetSettingsKeyAccess(false);
    LONG r = RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\tvs");
    if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND) Fail(Printf("cannot delete HKCU\\Software\\tvs (%ld)", r));
}

// Local calendar day counted from 31 December 2000 (day 0).
long Today() {
    SYSTEMTIME now, epoch{};
    GetLocalTime(&now);
    now.wHour = now.wMinute = now.wSecond = now.wMilliseconds = 0;
    epoch.wYear = 2000;
    epoch.wMonth = 12;
    epoch.wDay = 31;
    FILETIME a, b;
    SystemTimeToFileTime(&now, &a);
    SystemTimeToFileTime(&epoch, &b);
    ULARGE_INTEGER ua, ub;
    ua.LowPart = a.dwLowDateTime;
    ua.HighPart = a.dwHighDateTime;
    ub.LowPart = b.dwLowDateTime;
    ub.HighPart = b.dwHighDateTime;
    return static_cast<long>((ua.QuadPart - ub.QuadPart) / 864000000000ULL);
}

// ----------------------------------------------------------------- files

std::map<std::string, HANDLE> g_held;

// -------------------------------------------------------------- steps

void Start(const std::string& name) {
    if (g_exe.empty()) Fail("no program to start (give --exe, TV_EXE or an \"exe\" step)");
    if (g_instances.count(name) && !Exited(*g_instances[name])) Fail("a copy named " + name + " is still running");
    auto in = std::make_unique<Instance>();
    in->name = name;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string cmd = "\"" + g_exe + "\"";
    if (!CreateProcessA(g_exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                        g_cwd.empty() ? nullptr : g_cwd.c_str(), &si, &in->pi))
        Fail(Printf("cannot start %s (error %lu)", g_exe.c_str(), GetLastError()));
    g_cur = in.get();
    g_instances[name] = std::move(in);
    DWORD start = GetTickCount();
    WaitForInputIdle(g_cur->pi.hProcess, g_timeoutMs);
    // Start-up is over when the window is shown and idle, or a message box
    // (an error during start-up) waits for an answer.
    while (FindMain(*g_cur) == nullptr && FindMsgBox(*g_cur) == nullptr) {
        if (Exited(*g_cur)) {
            DWORD code = 0;
            GetExitCodeProcess(g_cur->pi.hProcess, &code);
            Fail(Printf("the program ended during start-up (exit code %lu)", code));
        }
        if (GetTickCount() - start > g_timeoutMs) Fail("no window within the time limit");
        Sleep(kPollMs);
    }
    if (Settle(*g_cur, "start") == State::Ended) Fail("the program ended during start-up");
}

void Click(const std::string& ref) {
    Instance& in = Cur();
    HWND main = Main(in);
    HWND b = Control(main, ref);
    if (!IsWindowEnabled(b)) Fail(Describe(main, b) + " is disabled");
    Deliver(in, b, BM_CLICK, 0, 0, ("click " + Quote(ref)).c_str());
}

// Presses the button and goes on at once, while the program handles it.
void Press(const std::string& ref) {
    Instance& in = Cur();
    HWND main = Main(in);
    HWND b = Control(main, ref);
    if (!IsWindowEnabled(b)) Fail(Describe(main, b) + " is disabled");
    in.presses.push_back(Send(in, b, BM_CLICK, 0, 0));
}

// While a press is being handled, the window answers WM_NULL, each time
// within ms, count times about 100 ms apart.
void ExpectAnswers(const Args& a) {
    Instance& in = Cur();
    const DWORD ms = static_cast<DWORD>(std::atol(a[0].c_str()));
    const int count = a.size() > 1 ? std::atoi(a[1].c_str()) : 5;
    HWND main = Main(in);
    DWORD longest = 0;
    for (int i = 0; i < count; ++i) {
        if (!Pressing(in)) Fail(Printf("the press was handled before answer %d of %d", i + 1, count));
        const DWORD t0 = GetTickCount();
        DWORD_PTR r = 0;
        if (!SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, ms, &r))
            Fail(Printf("answer %d of %d: the window did not answer WM_NULL within %lu ms", i + 1, count, ms));
        longest = std::max(longest, GetTickCount() - t0);
        Sleep(100);
    }
    std::printf("  (%d answers, the slowest in %lu ms)", count, longest);
}

// The session ends: WM_QUERYENDSESSION and WM_ENDSESSION go to the window,
// as the system sends them, and then the program is ended as the system
// would end it.
void EndSession() {
    Instance& in = Cur();
    HWND main = FindMain(in);
    if (main == nullptr) Fail("the program shows no window");
    DWORD_PTR r = 0;
    if (!SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, g_timeoutMs, &r))
        Fail("the window did not answer WM_QUERYENDSESSION");
    if (r == 0) Fail("the window refused to let the session end");
    if (!SendMessageTimeoutA(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, g_timeoutMs, &r))
        Fail("the window did not answer WM_ENDSESSION");
    TerminateProcess(in.pi.hProcess, 0);
    WaitForSingleObject(in.pi.hProcess, g_timeoutMs);
    in.ended = true;
}

// --------------------------------------------------------------- mouse

// The keys or clicks just sent are in the program's input queue; let it
// take them (while it scans, it takes them in its next pause).
void LetTakeInput(HWND main) {
    for (int i = 0; i < 2; ++i) {
        DWORD_PTR r;
        SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 200, &r);
    }
}

// A left click at a point of the screen, as the mouse makes it: the pointer
// moves there, the button goes down and up.
void ClickAt(POINT at) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // Absolute positions run from 0 to 65535 across the screen.
    const LONG dx = static_cast<LONG>((static_cast<long long>(at.x) * 65536 + w - 1) / w);
    const LONG dy = static_cast<LONG>((static_cast<long long>(at.y) * 65536 + h - 1) / h);
    INPUT seq[3] = {};
    const DWORD flags[3] = {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 3; ++i) {
        seq[i].type = INPUT_MOUSE;
        seq[i].mi.dx = dx;
        seq[i].mi.dy = dy;
        seq[i].mi.dwFlags = flags[i] | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    if (SendInput(3, seq, sizeof(INPUT)) != 3) Fail("the click could not be sent");
}

// A real click in the middle of a control (not a message to it).
void MouseClick(const std::string& ref) {
    Instance& in = Cur();
    HWND main = Main(in);
    HWND c = Control(main, ref);
    BringToFront(main);
    RECT r;
    GetWindowRect(c, &r);
    ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    LetTakeInput(main);
}

// A real click on a button of the title bar. Its place follows from the
// system's sizes; the window itself confirms it (WM_NCHITTEST) before the
// click.
void MouseClickTitle(const std::string& name) {
    struct Known {
        const char* name;
        int fromRight;  // buttons from the right edge of the title bar
        LRESULT hit;
    };
    static const Known known[] = {{"close", 1, HTCLOSE}, {"maximize", 2, HTMAXBUTTON}, {"minimize", 3, HTMINBUTTON}};
    const Known* k = nullptr;
    for (const auto& kn : known)
        if (name == kn.name) k = &kn;
    if (k == nullptr) Fail("no title-bar button " + Quote(name) + " (close, maximize, minimize)");
    Instance& in = Cur();
    HWND main = Main(in);
    BringToFront(main);
    RECT r;
    GetWindowRect(main, &r);
    const int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
    const int size = GetSystemMetrics(SM_CXSIZE);
    const POINT at{r.right - frameX - size * k->fromRight + size / 2, r.top + frameY + GetSystemMetrics(SM_CYCAPTION) / 2};
    DWORD_PTR hit = 0;
    if (!SendMessageTimeoutA(main, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y), SMTO_NORMAL, g_timeoutMs, &hit))
        Fail("the window does not answer WM_NCHITTEST");
    if (static_cast<LRESULT>(hit) != k->hit)
        Fail(Printf("the %s button is not at %ld,%ld: the window says %ld there", name.c_str(), at.x, at.y,
                    static_cast<long>(hit)));
    ClickAt(at);
    LetTakeInput(main);
}

// Waits for the program to settle after an action on its window, unless it
// is handling a press: then the checks look at the window as it is.
void SettleUnlessPressing(Instance& in, const char* doing) {
    if (!Pressing(in)) Settle(in, doing);
}

void Key(const Args& a) {
    Instance& in = Cur();
    HWND main = Main(in);
    // An open message box takes the keys, as it would for a person.
    HWND box = FindMsgBox(in);
    BringToFront(box != nullptr ? box : main);
    for (const auto& chord : a) PressChord(chord);
    LetTakeInput(main);
}

// "" when w is centred on the screen: left (screen w - w) / 2 and top
// likewise, each at least 0; else what is wrong.
std::string NotCentred(HWND w, const char* what) {
    RECT r;
    GetWindowRect(w, &r);
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    long width = r.right - r.left, height = r.bottom - r.top;
    long x = std::max(0L, (sw - width) / 2), y = std::max(0L, (sh - height) / 2);
    if (r.left == x && r.top == y) return "";
    return Printf("%s at %s on a %dx%d screen, expected it at %ld,%ld", what, RectText(r).c_str(), sw, sh, x, y);
}

void ExpectMsgBox(const Args& a) {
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
        if (caption != a[0]) bad += "\n  caption " + Quote(caption) + ", expected " + Quote(a[0]);
        if (text != a[1]) bad += "\n  text    " + Quote(text) + ", expected " + Quote(a[1]);
        if (a.size() > 2 && icon != a[2]) bad += "\n  icon    " + icon + ", expected " + a[2];
        // The OK button by its id: its caption is the system's word for it,
        // which is not "OK" in every language.
        if (buttons.size() != 1 || GetDlgCtrlID(buttons[0]) != IDOK) {
            bad += "\n  buttons";
            for (HWND b : buttons) bad += " " + Quote(TextOf(b)) + Printf(" (id %d)", GetDlgCtrlID(b));
            bad += ", expected one OK button";
        }
        return bad.empty() ? "" : "the message box differs:" + bad;
    });
    Deliver(in, buttons[0], BM_CLICK, 0, 0, "pressing OK");
    DWORD start = GetTickCount();
    while (IsWindow(box)) {
        if (GetTickCount() - start > g_timeoutMs) Fail("the message box did not close on OK");
        Sleep(kPollMs);
    }
    Settle(in, "after the message box");
}

void ExpectNoMsgBox() {
    Instance& in = Cur();
    if (Settle(in, "expect-no-msgbox") == State::MsgBox) {
        HWND box = FindMsgBox(in);
        Fail("a message box is open: " + Quote(TextOf(box)) + " " + Quote(TextOf(GetDlgItem(box, kMsgBoxText))));
    }
}

void ExpectExit(const Args& a) {
    Instance& in = Cur();
    DWORD r = WaitForSingleObject(in.pi.hProcess, g_timeoutMs);
    if (r != WAIT_OBJECT_0) {
        HWND box = FindMsgBox(in);
        Fail(Printf("the program is still running after %lu s", g_timeoutMs / 1000) +
             (box ? " (message box " + Quote(TextOf(GetDlgItem(box, kMsgBoxText))) + " open)" : ""));
    }
    in.ended = true;
    DWORD code = 0;
    GetExitCodeProcess(in.pi.hProcess, &code);
    if (!a.empty() && static_cast<long>(code) != std::atol(a[0].c_str()))
        Fail(Printf("exit code %lu, expected %s", code, a[0].c_str()));
}

void ExpectRunning() {
    Instance& in = Cur();
    if (Settle(in, "expect-running") == State::Ended) {
        DWORD code = 0;
        GetExitCodeProcess(in.pi.hProcess, &code);
        Fail(Printf("the program has ended (exit code %lu)", code));
    }
    if (FindMain(in) == nullptr) Fail("the main window is not shown");
}

struct StyleBit {
    const char* name;
    bool ex;
    DWORD mask, value;
};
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

void ExpectStyle(const Args& a) {
    HWND main = Main(Cur());
    HWND h = Control(main, a[0]);
    std::vector<std::pair<const StyleBit*, bool>> want;
    for (size_t i = 1; i < a.size(); ++i) {
        const std::string& f = a[i];
        if (f.size() < 2 || (f[0] != '+' && f[0] != '-')) Fail("style flags are written +NAME or -NAME: " + f);
        const StyleBit* bit = nullptr;
        for (const auto& s : kStyles)
            if (f.substr(1) == s.name) bit = &s;
        if (bit == nullptr) Fail("unknown style " + f.substr(1));
        want.emplace_back(bit, f[0] == '+');
    }
    Expect([&]() -> std::string {
        for (const auto& w : want) {
            DWORD style = static_cast<DWORD>(GetWindowLongPtrA(h, w.first->ex ? GWL_EXSTYLE : GWL_STYLE));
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

// ------------------------------------------------------- display scale

// What keeps the window readable at dpi: its list's rows no lower than the
// cell of its font, each button wider than its caption by at least margin
// (pixels at 96 DPI, scaled), every control inside the client area. The
// font is the design's ("MS Sans Serif", 8 point at dpi), made here: a font
// belongs to the process that made it, and the same request is served the
// same face in every process of the prefix. "" when all holds.
std::string LayoutProblems(HWND main, int dpi, int margin) {
    std::string bad;
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    RECT client;
    GetClientRect(main, &client);
    for (HWND h : Children(main)) {
        const RECT r = RectIn(h, main);
        const std::string what = Describe(main, h);
        if (r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom)
            bad += "\n  " + what + " at " + RectText(r) + " is not inside the client area " + RectText(client);
        if (lstrcmpiA(ClassOf(h).c_str(), "ListBox") == 0) {
            DWORD_PTR rows = 0;
            SendMessageTimeoutA(h, LB_GETITEMHEIGHT, 0, 0, SMTO_NORMAL, g_timeoutMs, &rows);
            if (static_cast<long>(rows) < tm.tmHeight)
                bad += Printf("\n  %s has rows %lu pixels high, lower than its font's %ld", what.c_str(),
                              static_cast<unsigned long>(rows), static_cast<long>(tm.tmHeight));
        } else if (lstrcmpiA(ClassOf(h).c_str(), "Button") == 0) {
            const std::string caption = TextOf(h);
            SIZE text{};
            GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
            const long room = (r.right - r.left) - MulDiv(margin, dpi, 96);
            if (text.cx > room)
                bad += Printf("\n  %s: its caption is %ld pixels wide, more than %ld (its width less the margin)",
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
void DpiChanged(const Args& a) {
    Instance& in = Cur();
    HWND main = Main(in);
    const int dpi = std::atoi(a[0].c_str());
    RECT now;
    GetWindowRect(main, &now);
    const RECT suggested{now.left, now.top, now.left + std::atoi(a[1].c_str()), now.top + std::atoi(a[2].c_str())};
    void* there = VirtualAllocEx(in.pi.hProcess, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (there == nullptr || !WriteProcessMemory(in.pi.hProcess, there, &suggested, sizeof suggested, nullptr))
        Fail(Printf("cannot write the suggested rectangle into the program (error %lu)", GetLastError()));
    Deliver(in, main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(there), "dpi-changed");
}

// "" when the top-left w x h of control (all of it when w is 0) lies inside
// the window's client area.
std::string NotInClient(HWND main, HWND control, long w, long h) {
    RECT r = RectIn(control, main), client;
    GetClientRect(main, &client);
    if (w > 0) {
        r.right = std::min(r.right, r.left + w);
        r.bottom = std::min(r.bottom, r.top + h);
    }
    if (r.left >= client.left && r.top >= client.top && r.right <= client.right && r.bottom <= client.bottom)
        return "";
    return Describe(main, control) + Printf(": %s of it at ", w > 0 ? "the part looked at" : "all") + RectText(r) +
           " is not inside the client area " + RectText(client);
}

// ----------------------------------------------------------- clipboard

// The clipboard's Unicode text as UTF-8; fails when it holds none.
std::string ClipboardText() {
    std::string text;
    bool opened = false, found = false;
    Expect([&]() -> std::string {
        opened = OpenClipboard(nullptr) != FALSE;
        return opened ? "" : Printf("cannot open the clipboard (error %lu)", GetLastError());
    });
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            found = true;
            const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
            if (n > 1) {
                text.resize(static_cast<size_t>(n));
                WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], n, nullptr, nullptr);
                text.resize(static_cast<size_t>(n - 1));
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!found) Fail("the clipboard holds no Unicode text");
    return text;
}

// A real click on line n (from 1) of the list, which must be shown.
void MouseClickLine(long n) {
    Instance& in = Cur();
    HWND main = Main(in);
    HWND lb = ListBox(main);
    BringToFront(main);
    DWORD_PTR top = 0, height = 0;
    SendMessageTimeoutA(lb, LB_GETTOPINDEX, 0, 0, SMTO_NORMAL, g_timeoutMs, &top);
    SendMessageTimeoutA(lb, LB_GETITEMHEIGHT, 0, 0, SMTO_NORMAL, g_timeoutMs, &height);
    RECT c;
    GetClientRect(lb, &c);
    POINT at{c.right / 2, static_cast<LONG>((n - 1 - static_cast<long>(top)) * static_cast<long>(height) +
                                            static_cast<long>(height) / 2)};
    if (n < 1 || at.y < 0 || at.y >= c.bottom) Fail(Printf("line %ld of the list is not shown", n));
    ClientToScreen(lb, &at);
    ClickAt(at);
    LetTakeInput(main);
    SettleUnlessPressing(in, "mouse-click-line");
}

using Handler = void (*)(const Args&);
struct Step {
    const char* name;
    size_t minArgs, maxArgs;
    Handler run;
    const char* help;
};

const Step kSteps[] = {
    // ---- set-up
    {"exe", 1, 1, [](const Args& a) { g_exe = a[0]; }, "PATH: the program that start runs"},
    {"cwd", 1, 1, [](const Args& a) { g_cwd = a[0]; }, "DIR: working folder of programs started later"},
    {"timeout", 1, 1, [](const Args& a) { g_timeoutMs = static_cast<DWORD>(std::atol(a[0].c_str())) * 1000; },
     "SECONDS: longest wait for the program (start, click, exit; default 60)"},
    {"set", 2, 2, [](const Args& a) { g_vars[a[0]] = a[1]; }, "VAR TEXT: $VAR in later steps stands for TEXT"},
    // ---- program
    {"start", 0, 1, [](const Args& a) { Start(a.empty() ? "a" : a[0]); },
     "[NAME]: start a copy (default name a) and make it current; waits until its window is shown and idle, or a "
     "message box is open"},
    {"use", 1, 1,
     [](const Args& a) {
         if (!g_instances.count(a[0])) Fail("no copy named " + a[0]);
         g_cur = g_instances[a[0]].get();
     },
     "NAME: later steps act on that copy"},
    {"wait-idle", 0, 0, [](const Args&) { Settle(Cur(), "wait-idle"); },
     "wait until the program has handled everything, a message box is open, or it ended"},
    {"expect-running", 0, 0, [](const Args&) { ExpectRunning(); }, "the program runs and shows its window"},
    {"expect-exit", 0, 1, [](const Args& a) { ExpectExit(a); }, "[CODE]: the program ends (with that exit code)"},
    // ---- acting
    {"click", 1, 1, [](const Args& a) { Click(a[0]); },
     "CONTROL: press the button (BM_CLICK); waits until handled, a message box opens, or the program ends"},
    {"press", 1, 1, [](const Args& a) { Press(a[0]); },
     "CONTROL: press the button (BM_CLICK) and go on at once; until the program has handled it, checks look at "
     "the window as it is (wait-idle waits for it)"},
    {"expect-busy", 0, 0,
     [](const Args&) {
         if (!Pressing(Cur())) Fail("the program has already handled the press");
     },
     "the program is still handling a press"},
    {"expect-answers", 1, 2, [](const Args& a) { ExpectAnswers(a); },
     "MS [COUNT]: while the press is handled, the window answers WM_NULL within MS, COUNT times (default 5)"},
    {"end-session", 0, 0, [](const Args&) { EndSession(); },
     "send WM_QUERYENDSESSION and WM_ENDSESSION (logoff) to the window, then end the program as the system does"},
    {"key", 1, 99, [](const Args& a) { Key(a); },
     "CHORD...: type keys into the window (its message box when one is open), brought to the front: tab, "
     "shift+tab, space, enter, escape, alt+f4, a, ..."},
    {"close", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         Deliver(in, Main(in), WM_CLOSE, 0, 0, "close");
     },
     "send WM_CLOSE to the window"},
    {"post-close", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         if (!PostMessageA(Main(in), WM_CLOSE, 0, 0)) Fail("cannot post WM_CLOSE");
     },
     "post WM_CLOSE to the window and go on at once, as another program may"},
    {"mouse-click", 1, 1, [](const Args& a) { MouseClick(a[0]); },
     "CONTROL: a real left click (SendInput) in the middle of the control, the window brought to the front"},
    {"mouse-click-title", 1, 1, [](const Args& a) { MouseClickTitle(a[0]); },
     "BUTTON: a real left click on the title bar's close, maximize or minimize button"},
    {"close-button", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         Deliver(in, Main(in), WM_SYSCOMMAND, SC_CLOSE, 0, "close-button");
     },
     "the title bar's close button (WM_SYSCOMMAND SC_CLOSE)"},
    {"resize", 2, 2,
     [](const Args& a) {
         Instance& in = Cur();
         if (!SetWindowPos(Main(in), nullptr, 0, 0, std::atoi(a[0].c_str()), std::atoi(a[1].c_str()),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
             Fail("SetWindowPos failed");
         SettleUnlessPressing(in, "resize");
     },
     "W H: give the window that outer size"},
    {"move", 2, 2,
     [](const Args& a) {
         Instance& in = Cur();
         if (!SetWindowPos(Main(in), nullptr, std::atoi(a[0].c_str()), std::atoi(a[1].c_str()), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
             Fail("SetWindowPos failed");
         SettleUnlessPressing(in, "move");
     },
     "X Y: move the window to that place on the screen"},
    {"maximize", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         ShowWindowAsync(Main(in), SW_MAXIMIZE);
         Expect([&]() -> std::string { return IsZoomed(Main(in)) ? "" : "the window is not maximized"; });
         SettleUnlessPressing(in, "maximize");
     },
     "maximize the window, as its title-bar button does"},
    {"dpi-changed", 3, 3, [](const Args& a) { DpiChanged(a); },
     "DPI W H: WM_DPICHANGED as when the window moves to a monitor of that scale, suggesting that outer size at "
     "its place"},
    {"minimize", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         ShowWindowAsync(Main(in), SW_MINIMIZE);
         Expect([&]() -> std::string { return IsIconic(Main(in)) ? "" : "the window is not minimized"; });
         SettleUnlessPressing(in, "minimize");
     },
     "minimize the window, as its title-bar button does"},
    {"restore", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         // A minimize that is under way (a click on its button) ends first.
         Expect([&]() -> std::string {
             HWND main = Main(in);
             return IsIconic(main) || IsZoomed(main) ? "" : "the window is neither minimized nor maximized";
         });
         ShowWindowAsync(Main(in), SW_RESTORE);
         Expect([&]() -> std::string {
             HWND main = Main(in);
             return !IsIconic(main) && !IsZoomed(main) ? "" : "the window is not restored";
         });
         SettleUnlessPressing(in, "restore");
     },
     "restore the window from minimized or maximized (waits until it is one of them), as the taskbar does"},
    // ---- window checks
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
             return Glob(a[0].c_str(), c.c_str()) ? "" : "caption " + Quote(c) + ", expected " + Quote(a[0]);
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
                                         : "window at " + RectText(r) + ", expected " + a[0] + "," + a[1] + " " +
                                               a[2] + "x" + a[3];
         });
     },
     "X Y W H: the window's outer bounds on the screen (* for any)"},
    {"expect-centered", 0, 0,
     [](const Args&) {
         HWND main = Main(Cur());
         Expect([&] { return NotCentred(main, "window"); });
     },
     "the window is centred on the screen: left (screen w - w) / 2, top likewise, each at least 0"},
    {"expect-msgbox-centered", 0, 0,
     [](const Args&) {
         HWND box = WaitMsgBox(Cur(), "expect-msgbox-centered");
         Expect([&] { return NotCentred(box, "message box"); });
     },
     "wait for the program's message box and check it is centred on the screen, as expect-centered; leaves it open"},
    {"expect-layout", 2, 2,
     [](const Args& a) {
         HWND main = Main(Cur());
         Expect([&] { return LayoutProblems(main, std::atoi(a[0].c_str()), std::atoi(a[1].c_str())); });
     },
     "DPI MARGIN: laid out for DPI: list rows no lower than the cell of 8-point MS Sans Serif there, each button "
     "wider than its caption by MARGIN (pixels at 96 DPI, scaled), every control inside the client area"},
    {"expect-in-client", 1, 3,
     [](const Args& a) {
         HWND main = Main(Cur());
         HWND h = Control(main, a[0]);
         const long w = a.size() > 1 ? std::atol(a[1].c_str()) : 0, ht = a.size() > 2 ? std::atol(a[2].c_str()) : 0;
         Expect([&] { return NotInClient(main, h, w, ht); });
     },
     "CONTROL [W H]: the control (its top-left W x H) lies inside the window's client area"},
    {"expect-control-count", 1, 1,
     [](const Args& a) {
         HWND main = Main(Cur());
         Expect([&]() -> std::string {
             size_t n = Children(main).size();
             return n == static_cast<size_t>(std::atol(a[0].c_str()))
                        ? ""
                        : Printf("the window has %u controls, expected %s", static_cast<unsigned>(n), a[0].c_str());
         });
     },
     "N: the window has N child controls"},
    {"expect-control", 7, 7,
     [](const Args& a) {
         HWND main = Main(Cur());
         HWND h = Control(main, "#" + a[0]);
         Expect([&]() -> std::string {
             RECT r = RectIn(h, main);
             std::string cls = ClassOf(h), text = TextOf(h);
             if (lstrcmpiA(cls.c_str(), a[1].c_str()) == 0 && text == a[2] && RectMatches(a, 3, r)) return "";
             return Printf("control #%s is %s %s at %s, expected %s %s at %s,%s %sx%s", a[0].c_str(), cls.c_str(),
                           Quote(text).c_str(), RectText(r).c_str(), a[1].c_str(), Quote(a[2]).c_str(), a[3].c_str(),
                           a[4].c_str(), a[5].c_str(), a[6].c_str());
         });
     },
     "N CLASS TEXT X Y W H: the Nth control (z order = tab order, from 1): class, text, place in the client area, "
     "outer size (* for any number)"},
    {"expect-style", 2, 99, [](const Args& a) { ExpectStyle(a); },
     "CONTROL +FLAG|-FLAG...: style bits present (+) or absent (-): WS_*, LBS_*, BS_PUSHBUTTON, WS_EX_*"},
    {"expect-focus", 1, 1,
     [](const Args& a) {
         Instance& in = Cur();
         HWND main = Main(in);
         HWND want = Control(main, a[0]);
         Expect([&]() -> std::string {
             GUITHREADINFO gi{};
             gi.cbSize = sizeof gi;
             GetGUIThreadInfo(in.pi.dwThreadId, &gi);
             if (gi.hwndFocus == want) return "";
             return "the focus is on " + Describe(main, gi.hwndFocus) + ", expected " + Describe(main, want);
         });
     },
     "CONTROL: the keyboard focus is on that control"},
    // ---- list box
    {"expect-list", 1, 1, [](const Args& a) { ExpectList(a[0], false); },
     "FILE: the list box holds exactly the lines of FILE (LF or CR LF), in order"},
    {"expect-list-like", 1, 1, [](const Args& a) { ExpectList(a[0], true); },
     "FILE: as expect-list, each line of FILE a pattern (* any run, ? any one character)"},
    {"expect-list-count", 1, 1,
     [](const Args& a) {
         HWND lb = ListBox(Main(Cur()));
         Expect([&]() -> std::string {
             size_t n = ReadList(lb).size();
             return n == static_cast<size_t>(std::atol(a[0].c_str()))
                        ? ""
                        : Printf("the list has %u lines, expected %s", static_cast<unsigned>(n), a[0].c_str());
         });
     },
     "N: the list box holds N lines"},
    {"expect-list-item", 2, 2,
     [](const Args& a) {
         HWND lb = ListBox(Main(Cur()));
         Expect([&]() -> std::string {
             auto items = ReadList(lb);
             long i = std::atol(a[0].c_str());
             long at = i < 0 ? static_cast<long>(items.size()) + i : i - 1;
             if (at < 0 || at >= static_cast<long>(items.size()))
                 return Printf("the list has no line %ld (it has %u)", i, static_cast<unsigned>(items.size()));
             const std::string& s = items[static_cast<size_t>(at)];
             return Glob(a[1].c_str(), s.c_str()) ? "" : Printf("line %ld is %s, expected %s", i, Quote(s).c_str(),
                                                                  Quote(a[1]).c_str());
         });
     },
     "N PATTERN: line N (1 = first, -1 = last) matches PATTERN (* and ?)"},
    {"expect-item-height", 1, 1,
     [](const Args& a) {
         HWND lb = ListBox(Main(Cur()));
         Expect([&]() -> std::string {
             DWORD_PTR hgt = 0;
             SendMessageTimeoutA(lb, LB_GETITEMHEIGHT, 0, 0, SMTO_NORMAL, g_timeoutMs, &hgt);
             return static_cast<long>(hgt) == std::atol(a[0].c_str())
                        ? ""
                        : Printf("list items are %lu pixels high, expected %s", static_cast<unsigned long>(hgt),
                                 a[0].c_str());
         });
     },
     "N: the list box's items are N pixels high"},
    {"mouse-click-line", 1, 1, [](const Args& a) { MouseClickLine(std::atol(a[0].c_str())); },
     "N: a real left click on line N (1 = first) of the list, which must be shown"},
    {"dump-list", 1, 1,
     [](const Args& a) {
         std::string out;
         for (const auto& s : ReadList(ListBox(Main(Cur())))) out += s + "\r\n";
         if (!WriteFileBytes(a[0], out)) Fail("cannot write " + a[0]);
     },
     "FILE: write the list's lines to FILE (relative to the output folder)"},
    {"expect-blank", 1, 2,
     [](const Args& a) {
         HWND h = Control(Main(Cur()), a[0]);
         Expect([&] { return NotBlank(h, a.size() > 1 ? a[1] : std::string()); });
     },
     "CONTROL [FILE]: the control's client area shows on the screen in the window colour alone (nothing drawn, "
     "nothing left over, not black); FILE keeps the picture (BMP, relative to the output folder)"},
    {"screenshot", 1, 1,
     [](const Args& a) {
         const std::string error = Screenshot(Main(Cur()), a[0]);
         if (!error.empty()) Fail(error);
     },
     "FILE: save the window as it shows on the screen, as a BMP file (relative to the output folder)"},
    // ---- clipboard
    {"clear-clipboard", 0, 0,
     [](const Args&) {
         Expect([&]() -> std::string {
             if (!OpenClipboard(nullptr)) return Printf("cannot open the clipboard (error %lu)", GetLastError());
             const BOOL emptied = EmptyClipboard();
             CloseClipboard();
             return emptied ? "" : "cannot empty the clipboard";
         });
     },
     "empty the clipboard"},
    {"expect-clipboard", 1, 1,
     [](const Args& a) {
         const std::string text = ClipboardText();
         if (text != a[0]) Fail("the clipboard holds " + Quote(text) + ", expected " + Quote(a[0]));
     },
     "TEXT: the clipboard holds TEXT as Unicode text (TEXT in UTF-8)"},
    {"expect-clipboard-empty", 0, 0,
     [](const Args&) {
         Expect([&]() -> std::string {
             if (!OpenClipboard(nullptr)) return Printf("cannot open the clipboard (error %lu)", GetLastError());
             const UINT format = EnumClipboardFormats(0);
             CloseClipboard();
             return format == 0 ? "" : Printf("the clipboard holds format %u", format);
         });
     },
     "the clipboard holds nothing"},
    {"dump-clipboard", 1, 1,
     [](const Args& a) {
         if (!WriteFileBytes(a[0], ClipboardText())) Fail("cannot write " + a[0]);
     },
     "FILE: write the clipboard's Unicode text to FILE in UTF-8 (relative to the output folder)"},
    // ---- message boxes
    {"expect-msgbox", 2, 3, [](const Args& a) { ExpectMsgBox(a); },
     "CAPTION TEXT [ICON]: wait for the program's message box, check it (one OK button; ICON stop, info, warning, "
     "question or none) and press OK"},
    {"expect-no-msgbox", 0, 0, [](const Args&) { ExpectNoMsgBox(); }, "once idle, no message box is open"},
    // ---- registry, HKCU\Software\tvs\MainForm
    {"reg-expect", 2, 2,
     [](const Args& a) {
         RegValue v = ReadValue(a[0]);
         std::string want = a[1] + std::string(1, '\0');
         if (!v.found || v.type != REG_SZ || v.data != want)
             Fail(a[0] + " is " + ValueText(v) + ", expected REG_SZ " + Quote(want) + " (text and its zero)");
     },
     "NAME TEXT: the value is REG_SZ holding TEXT and its terminating zero"},
    {"reg-expect-missing", 1, 1,
     [](const Args& a) {
         RegValue v = ReadValue(a[0]);
         if (v.found) Fail(a[0] + " is " + ValueText(v) + ", expected no value");
     },
     "NAME: the value does not exist"},
    {"reg-set", 2, 2,
     [](const Args& a) {
         HKEY k = CreateSettingsKey();
         LONG r = RegSetValueExA(k, a[0].c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(a[1].c_str()),
                                 static_cast<DWORD>(a[1].size() + 1));
         RegCloseKey(k);
         if (r != ERROR_SUCCESS) Fail("cannot set " + a[0]);
     },
     "NAME TEXT: store TEXT as REG_SZ"},
    {"reg-set-dword", 2, 2,
     [](const Args& a) {
         HKEY k = CreateSettingsKey();
         DWORD d = static_cast<DWORD>(std::strtoul(a[1].c_str(), nullptr, 0));
         LONG r = RegSetValueExA(k, a[0].c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&d), sizeof d);
         RegCloseKey(k);
         if (r != ERROR_SUCCESS) Fail("cannot set " + a[0]);
     },
     "NAME N: store N as REG_DWORD"},
    {"reg-delete", 1, 1,
     [](const Args& a) {
         HKEY k = CreateSettingsKey();
         RegDeleteValueA(k, a[0].c_str());
         RegCloseKey(k);
     },
     "NAME: remove the value"},
    {"reg-delete-all", 0, 0, [](const Args&) { DeleteSettingsTree(); }, "remove HKCU\\Software\\tvs with all it holds"},
    {"reg-read-only", 0, 0, [](const Args&) { SetSettingsKeyAccess(true); },
     "make HKCU\\Software\\tvs\\MainForm readable and not writable, for everyone"},
    {"reg-writable", 0, 0, [](const Args&) { SetSettingsKeyAccess(false); },
     "give HKCU\\Software\\tvs\\MainForm full access again"},
    {"reg-save", 2, 2,
     [](const Args& a) {
         RegValue v = ReadValue(a[0]);
         if (!v.found || v.type != REG_SZ) Fail(a[0] + " is " + ValueText(v) + ", expected a REG_SZ value");
         g_vars[a[1]] = v.data.c_str();
     },
     "NAME VAR: remember the REG_SZ text as $VAR"},
    // ---- files
    {"expect-file", 2, 2,
     [](const Args& a) {
         std::string got, want;
         if (!ReadFileBytes(a[0], got)) Fail(Printf("cannot read %s (error %lu)", a[0].c_str(), GetLastError()));
         if (!ReadFileBytes(InputPath(a[1]), want)) Fail("cannot read " + a[1]);
         if (got == want) return;
         size_t at = 0;
         while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
         Fail(Printf("%s (%u bytes) differs from %s (%u bytes) from byte %u on: %s, expected %s", a[0].c_str(),
                     static_cast<unsigned>(got.size()), a[1].c_str(), static_cast<unsigned>(want.size()),
                     static_cast<unsigned>(at), Quote(got.substr(at, 40)).c_str(), Quote(want.substr(at, 40)).c_str()));
     },
     "PATH FILE: the file PATH (Windows path, or relative to the output folder) holds exactly the bytes of FILE "
     "(relative to the script)"},
    {"expect-no-file", 1, 1,
     [](const Args& a) {
         if (GetFileAttributesA(a[0].c_str()) != INVALID_FILE_ATTRIBUTES) Fail(a[0] + " exists");
     },
     "PATH: no file or folder PATH"},
    {"hold-file", 1, 1,
     [](const Args& a) {
         HANDLE h = CreateFileA(a[0].c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
         if (h == INVALID_HANDLE_VALUE) Fail(Printf("cannot open %s (error %lu)", a[0].c_str(), GetLastError()));
         g_held[a[0]] = h;
     },
     "PATH: open the file (created when missing) with no sharing and keep it open"},
    {"release-file", 1, 1,
     [](const Args& a) {
         if (!g_held.count(a[0])) Fail(a[0] + " is not held");
         CloseHandle(g_held[a[0]]);
         g_held.erase(a[0]);
     },
     "PATH: close a file that hold-file opened"},
    {"attrib", 2, 9,
     [](const Args& a) {
         DWORD at = GetFileAttributesA(a[0].c_str());
         if (at == INVALID_FILE_ATTRIBUTES) Fail("no such file " + a[0]);
         for (size_t i = 1; i < a.size(); ++i) {
             if (a[i].size() != 2 || (a[i][0] != '+' && a[i][0] != '-')) Fail("attributes are +h, -s, +r, +a: " + a[i]);
             DWORD bit = a[i][1] == 'h' ? FILE_ATTRIBUTE_HIDDEN
                         : a[i][1] == 's' ? FILE_ATTRIBUTE_SYSTEM
                         : a[i][1] == 'r' ? FILE_ATTRIBUTE_READONLY
                         : a[i][1] == 'a' ? FILE_ATTRIBUTE_ARCHIVE
                                          : 0;
             if (bit == 0) Fail("unknown attribute " + a[i]);
             at = a[i][0] == '+' ? (at | bit) : (at & ~bit);
         }
         at &= ~FILE_ATTRIBUTE_DIRECTORY;
         if (!SetFileAttributesA(a[0].c_str(), at == 0 ? FILE_ATTRIBUTE_NORMAL : at))
             Fail(Printf("cannot set the attributes of %s (error %lu)", a[0].c_str(), GetLastError()));
     },
     "PATH +h|-h|+s|-s|+r|-r...: set or clear hidden, system, read-only attributes"},
};

// ---------------------------------------------------------------- script

// Splits a line into words: blanks separate, "..." holds blanks (inside it
// \" is a quote and \\ a backslash; any other backslash is itself), $NAME
// stands for a variable ($$ for a dollar sign). A line whose first word
// starts with # is a comment. A variable set by an earlier step is not known
// before the script runs: with checking set, an unknown one stands for
// itself.
bool Split(const std::string& line, Args& out, std::string& err, bool checking = false) {
    size_t i = line.find_first_not_of(" \t\r");
    if (i == std::string::npos || line[i] == '#') return true;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string w;
        if (line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    err = "unterminated quote";
                    return false;
                }
                char c = line[i++];
                if (c == '"') break;
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                w += c;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
            if (w.size() > 1 && w[0] == '$' && w != "$$") {
                std::string name = w.substr(1);
                if (name == "today") {
                    w = std::to_string(Today());
                } else if (g_vars.count(name)) {
                    w = g_vars[name];
                } else if (!checking) {
                    err = "unknown variable " + w;
                    return false;
                }
            } else if (w == "$$") {
                w = "$";
            }
        }
        out.push_back(w);
    }
    return true;
}

void EndAll() {
    for (auto& kv : g_instances) {
        Instance& in = *kv.second;
        if (!Exited(in)) {
            TerminateProcess(in.pi.hProcess, 99);
            WaitForSingleObject(in.pi.hProcess, 5000);
        }
    }
    for (auto& kv : g_held) CloseHandle(kv.second);
    g_held.clear();
}

// Splits text at each sep that stands outside "..." (inside, \" and \\ are
// escapes, as in a step), trimming blanks from each piece.
std::vector<std::string> SplitOutsideQuotes(const std::string& text, char sep) {
    std::vector<std::string> pieces(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            pieces.back() += c;
            pieces.back() += text[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == sep && !quoted) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    for (auto& p : pieces) {
        const size_t first = p.find_first_not_of(" \t\r");
        p = first == std::string::npos ? "" : p.substr(first, p.find_last_not_of(" \t\r") - first + 1);
    }
    return pieces;
}

// The row NAME of the table beside a script (the file "table"): a header of
// column names, then one row a line, cells separated by "|", the row's name
// first; a cell holds steps separated by ";" (or none). Returns the steps of
// each column of that row; "" in err when all went well.
std::map<std::string, std::vector<std::string>> ReadRow(const std::string& path, const std::string& name,
                                                        std::string& err) {
    std::map<std::string, std::vector<std::string>> row;
    std::string text;
    if (!ReadFileBytes(path, text)) {
        err = "cannot read the table " + path;
        return row;
    }
    std::vector<std::string> columns;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? text.size() : nl + 1;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<std::string> cells = SplitOutsideQuotes(line, '|');
        if (columns.empty()) {
            columns = cells;
            continue;
        }
        if (cells[0] != name) continue;
        if (cells.size() != columns.size()) {
            err = Printf("row %s of %s has %u cells, its header %u", name.c_str(), path.c_str(),
                         static_cast<unsigned>(cells.size()), static_cast<unsigned>(columns.size()));
            return row;
        }
        for (size_t i = 1; i < cells.size(); ++i) {
            auto& steps = row[columns[i]];
            for (const auto& step : SplitOutsideQuotes(cells[i], ';'))
                if (!step.empty()) steps.push_back(step);
        }
        return row;
    }
    err = "no row " + Quote(name) + " in " + path;
    return row;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: tvdrive [--exe PATH] [--cwd DIR] [--fresh] [--pause-on-failure FILE] [--row NAME] SCRIPT\n"
                 "       tvdrive --help\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* env = std::getenv("TV_EXE");
    if (env != nullptr) g_exe = env;
    std::string script, pauseFile, rowName;
    bool fresh = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--exe" && i + 1 < argc) {
            g_exe = argv[++i];
        } else if (a == "--cwd" && i + 1 < argc) {
            g_cwd = argv[++i];
        } else if (a == "--pause-on-failure" && i + 1 < argc) {
            pauseFile = argv[++i];
        } else if (a == "--fresh") {
            fresh = true;
        } else if (a == "--row" && i + 1 < argc) {
            rowName = argv[++i];
        } else if (a == "--help") {
            for (const auto& s : kSteps) std::printf("%-22s %s\n", s.name, s.help);
            return 0;
        } else if (script.empty() && a[0] != '-') {
            script = a;
        } else {
            return Usage();
        }
    }
    if (script.empty()) return Usage();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    size_t slash = script.find_last_of("\\/");
    g_scriptDir = slash == std::string::npos ? "." : script.substr(0, slash);

    std::string text;
    if (!ReadFileBytes(script, text)) {
        std::fprintf(stderr, "tvdrive: cannot read %s\n", script.c_str());
        return 2;
    }
    // Parse everything first so that a typo fails before the program runs.
    struct Line {
        int no;
        std::string text;
        const Step* step;
    };
    // The script's lines, with the steps of the row's column in place of
    // each "row COLUMN" (numbered as that line).
    std::vector<std::pair<int, std::string>> source;
    std::map<std::string, std::vector<std::string>> row;
    if (!rowName.empty()) {
        std::string err;
        row = ReadRow(g_scriptDir + "\\table", rowName, err);
        if (!err.empty()) {
            std::fprintf(stderr, "tvdrive: %s\n", err.c_str());
            return 2;
        }
    }
    for (size_t at = 0, no = 1; at <= text.size(); ++no) {
        size_t nl = text.find('\n', at);
        std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? text.size() + 1 : nl + 1;
        Args words;
        std::string err;
        Split(line, words, err);
        if (words.empty() || words[0] != "row") {
            source.emplace_back(static_cast<int>(no), line);
            continue;
        }
        if (words.size() != 2 || rowName.empty() || !row.count(words[1])) {
            std::fprintf(stderr, "%s:%d: \"row COLUMN\" needs --row NAME and a column of that name in the table\n",
                         script.c_str(), static_cast<int>(no));
            return 2;
        }
        for (const auto& step : row[words[1]]) source.emplace_back(static_cast<int>(no), step);
    }
    std::vector<Line> lines;
    for (const auto& numbered : source) {
        const int no = numbered.first;
        std::string line = numbered.second;
        Args words;
        std::string err;
        if (!Split(line, words, err, true)) {
            std::fprintf(stderr, "%s:%d: %s\n", script.c_str(), no, err.c_str());
            return 2;
        }
        if (words.empty()) continue;
        const Step* step = nullptr;
        for (const auto& s : kSteps)
            if (words[0] == s.name) step = &s;
        if (step == nullptr) {
            std::fprintf(stderr, "%s:%d: unknown step \"%s\" (tvdrive --help lists them)\n", script.c_str(), no,
                         words[0].c_str());
            return 2;
        }
        size_t n = words.size() - 1;
        if (n < step->minArgs || n > step->maxArgs) {
            std::fprintf(stderr, "%s:%d: %s takes %s\n", script.c_str(), no, step->name, step->help);
            return 2;
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        lines.push_back({no, line, step});
    }

    int rc = 0;
    try {
        if (fresh) DeleteSettingsTree();
        for (const auto& l : lines) {
            std::printf("%4d  %s", l.no, l.text.c_str());
            DWORD t0 = GetTickCount();
            Args words;
            std::string err;
            if (!Split(l.text, words, err)) Fail(err);
            words.erase(words.begin());
            try {
                l.step->run(words);
                std::printf("  [%lu ms]\n", static_cast<unsigned long>(GetTickCount() - t0));
            } catch (const Failure& f) {
                std::printf("  [failed after %lu ms]\n\nFAILED at %s:%d: %s\n  %s\n",
                            static_cast<unsigned long>(GetTickCount() - t0), script.c_str(), l.no, l.text.c_str(),
                            f.what.c_str());
                rc = 1;
                break;
            }
        }
    } catch (const Failure& f) {
        std::printf("\nFAILED: %s\n", f.what.c_str());
        rc = 1;
    }
    // The screen as the failing step left it can be taken from outside:
    // say so with a marker file and wait (a while) for it to be removed.
    if (rc == 1 && !pauseFile.empty() && WriteFileBytes(pauseFile, "failed\n")) {
        DWORD start = GetTickCount();
        while (GetFileAttributesA(pauseFile.c_str()) != INVALID_FILE_ATTRIBUTES && GetTickCount() - start < 15000)
            Sleep(kPollMs);
    }
    EndAll();
    if (rc == 0) std::printf("all %u steps held\n", static_cast<unsigned>(lines.size()));
    return rc;
}
