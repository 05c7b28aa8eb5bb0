// The program's copies and waiting for them: starting a copy, finding its
// window and message boxes, delivering messages from worker threads,
// settling until it has handled them, and its end.
#include "tvdrive.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>

namespace tvdrive {

std::string g_exe;
std::string g_cwd;
DWORD g_timeoutMs = 60000;
DWORD g_expectMs = 5000;

namespace {

std::map<std::string, std::unique_ptr<Instance>> g_instances;
Instance* g_cur = nullptr;

}  // namespace

Instance& Cur()
{
    if (g_cur == nullptr)
        Fail("no program started (use \"start\" first)");
    return *g_cur;
}

bool Exited(Instance& in)
{
    if (!in.ended && WaitForSingleObject(in.pi.hProcess, 0) == WAIT_OBJECT_0)
        in.ended = true;
    return in.ended;
}

namespace {

struct TopSearch {
    DWORD pid;
    bool dialogs;  // message boxes rather than the main window
    HWND found;
};

BOOL CALLBACK FindTop(HWND h, LPARAM lp)
{
    auto* s = reinterpret_cast<TopSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != s->pid || !IsWindowVisible(h))
        return TRUE;
    bool dialog = ClassOf(h) == "#32770";
    if (dialog != s->dialogs)
        return TRUE;
    if (!dialog && GetWindow(h, GW_OWNER) != nullptr)
        return TRUE;
    s->found = h;
    return FALSE;
}

}  // namespace

HWND FindMsgBox(Instance& in)
{
    TopSearch s{in.pi.dwProcessId, true, nullptr};
    EnumWindows(FindTop, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND FindMain(Instance& in)
{
    if (in.main != nullptr && IsWindow(in.main) && IsWindowVisible(in.main))
        return in.main;
    TopSearch s{in.pi.dwProcessId, false, nullptr};
    EnumWindows(FindTop, reinterpret_cast<LPARAM>(&s));
    in.main = s.found;
    return in.main;
}

void ReapWorkers(Instance& in)
{
    auto& w = in.workers;
    for (auto it = w.begin(); it != w.end();) {
        if (WaitForSingleObject(*it, 0) == WAIT_OBJECT_0) {
            in.presses.erase(std::remove(in.presses.begin(), in.presses.end(), *it),
                             in.presses.end());
            CloseHandle(*it);
            it = w.erase(it);
        } else {
            ++it;
        }
    }
}

// Waits until the program has handled everything delivered to it: no worker
// is waiting for an answer and the main window answers a message; or until
// a message box is open; or until the program has ended.
State Settle(Instance& in, const char* doing)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (Exited(in))
            return State::Ended;
        if (FindMsgBox(in) != nullptr)
            return State::MsgBox;
        ReapWorkers(in);
        if (in.workers.empty()) {
            HWND main = FindMain(in);
            DWORD_PTR r = 0;
            if (main != nullptr &&
                SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 50, &r) != 0 &&
                FindMsgBox(in) == nullptr) {
                ReapWorkers(in);
                if (in.workers.empty())
                    return State::Idle;
            }
        }
        if (GetTickCount() - start > g_timeoutMs)
            Fail(Printf(
                "%s: the program did not become idle within %lu s (no message box open either)",
                doing, g_timeoutMs / 1000));
        Sleep(kPollMs);
    }
}

// True while the program is still handling a press.
bool Pressing(Instance& in)
{
    ReapWorkers(in);
    return !in.presses.empty();
}

// The main window once the program is idle; while it handles a press, the
// window as it is, so that checks can look at it during the press.
HWND Main(Instance& in)
{
    if (Pressing(in) && !Exited(in)) {
        HWND h = FindMain(in);
        if (h != nullptr)
            return h;
    }
    State s = Settle(in, "finding the main window");
    if (s == State::Ended)
        Fail("the program has ended");
    HWND h = FindMain(in);
    if (h == nullptr)
        Fail("the main window is not shown (a message box is open)");
    return h;
}

// Sends msg from a worker thread so that a handler that opens a modal box
// cannot block the driver; then settles.
namespace {

struct Delivery {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

DWORD WINAPI DeliverThread(LPVOID p)
{
    std::unique_ptr<Delivery> d(static_cast<Delivery*>(p));
    SendMessageA(d->hwnd, d->msg, d->wp, d->lp);
    return 0;
}

}  // namespace

HANDLE Send(Instance& in, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* d = new Delivery{hwnd, msg, wp, lp};
    HANDLE t = CreateThread(nullptr, 0, DeliverThread, d, 0, nullptr);
    if (t == nullptr) {
        delete d;
        Fail("cannot create a thread");
    }
    in.workers.push_back(t);
    return t;
}

State Deliver(Instance& in, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const char* doing)
{
    Send(in, hwnd, msg, wp, lp);
    return Settle(in, doing);
}

// Waits for the program to settle after an action on its window, unless it
// is handling a press: then the checks look at the window as it is.
void SettleUnlessPressing(Instance& in, const char* doing)
{
    if (!Pressing(in))
        Settle(in, doing);
}

namespace {

// Another program asking the window for its caption over and over, as window
// spies and accessibility tools do (and the driver's own waits, more
// slowly): a thread of ours that sends WM_GETTEXT without pause.
struct Flood {
    HWND window = nullptr;
    volatile LONG stop = 0;
    volatile LONG sent = 0;
    HANDLE thread = nullptr;
};
Flood g_flood;

DWORD WINAPI FloodThread(LPVOID)
{
    while (!g_flood.stop) {
        wchar_t caption[256];
        DWORD_PTR r = 0;
        if (SendMessageTimeoutW(g_flood.window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(caption),
                                SMTO_NORMAL, 1000, &r))
            InterlockedIncrement(&g_flood.sent);
        else
            Sleep(1);
    }
    return 0;
}

void StopFlood()
{
    if (g_flood.thread == nullptr)
        return;
    g_flood.stop = 1;
    WaitForSingleObject(g_flood.thread, INFINITE);
    CloseHandle(g_flood.thread);
    g_flood.thread = nullptr;
}

void FloodStep(const std::string& state)
{
    if (state == "on") {
        if (g_flood.thread != nullptr)
            Fail("the flood is on already");
        g_flood.window = FindMain(Cur());
        if (g_flood.window == nullptr)
            Fail("the program shows no window");
        g_flood.stop = 0;
        g_flood.sent = 0;
        g_flood.thread = CreateThread(nullptr, 0, FloodThread, nullptr, 0, nullptr);
        if (g_flood.thread == nullptr)
            Fail("cannot create a thread");
    } else if (state == "off") {
        if (g_flood.thread == nullptr)
            Fail("the flood is not on");
        StopFlood();
        std::printf("  (%ld WM_GETTEXT answered)", static_cast<long>(g_flood.sent));
    } else {
        Fail("flood on or flood off, not " + Quote(state));
    }
}

}  // namespace

// The copies still running are ended: none outlives the driver.
void EndPrograms()
{
    StopFlood();
    for (auto& kv : g_instances) {
        Instance& in = *kv.second;
        if (!Exited(in)) {
            TerminateProcess(in.pi.hProcess, 99);
            WaitForSingleObject(in.pi.hProcess, 5000);
        }
    }
}

namespace {

// The program's peak working set so far, as Windows counts it (under Wine:
// the process's resident high-water mark), in bytes; 0 for an ended program,
// which has none.
SIZE_T PeakWorkingSet(Instance& in)
{
    if (Exited(in))
        return 0;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(in.pi.hProcess, &counters, sizeof counters))
        Fail(Printf("cannot read the program's memory (error %lu)", GetLastError()));
    return counters.PeakWorkingSetSize;
}

void Start(const std::string& name)
{
    if (g_exe.empty())
        Fail("no program to start (give --exe, TV_EXE or an \"exe\" step)");
    if (g_instances.count(name) && !Exited(*g_instances[name]))
        Fail("a copy named " + name + " is still running");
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
        if (GetTickCount() - start > g_timeoutMs)
            Fail("no window within the time limit");
        Sleep(kPollMs);
    }
    if (Settle(*g_cur, "start") == State::Ended)
        Fail("the program ended during start-up");
    g_cur->startPeak = PeakWorkingSet(*g_cur);
}

// While a press is being handled, the window answers WM_NULL, each time
// within ms, count times about 100 ms apart.
void ExpectAnswers(const Args& a)
{
    Instance& in = Cur();
    const DWORD ms = static_cast<DWORD>(std::atol(a[0].c_str()));
    const int count = a.size() > 1 ? std::atoi(a[1].c_str()) : 5;
    HWND main = Main(in);
    DWORD longest = 0;
    for (int i = 0; i < count; ++i) {
        if (!Pressing(in))
            Fail(Printf("the press was handled before answer %d of %d", i + 1, count));
        const DWORD t0 = GetTickCount();
        DWORD_PTR r = 0;
        if (!SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, ms, &r))
            Fail(Printf("answer %d of %d: the window did not answer WM_NULL within %lu ms", i + 1,
                        count, ms));
        longest = std::max(longest, GetTickCount() - t0);
        Sleep(100);
    }
    std::printf("  (%d answers, the slowest in %lu ms)", count, longest);
}

// The session ends: WM_QUERYENDSESSION and WM_ENDSESSION go to the window,
// as the system sends them, and then the program is ended as the system
// would end it.
void EndSession()
{
    Instance& in = Cur();
    HWND main = FindMain(in);
    if (main == nullptr)
        Fail("the program shows no window");
    DWORD_PTR r = 0;
    if (!SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                             g_timeoutMs, &r))
        Fail("the window did not answer WM_QUERYENDSESSION");
    if (r == 0)
        Fail("the window refused to let the session end");
    if (!SendMessageTimeoutA(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, g_timeoutMs,
                             &r))
        Fail("the window did not answer WM_ENDSESSION");
    TerminateProcess(in.pi.hProcess, 0);
    WaitForSingleObject(in.pi.hProcess, g_timeoutMs);
    in.ended = true;
}

void ExpectExit(const Args& a)
{
    Instance& in = Cur();
    DWORD r = WaitForSingleObject(in.pi.hProcess, g_timeoutMs);
    if (r != WAIT_OBJECT_0) {
        HWND box = FindMsgBox(in);
        Fail(
            Printf("the program is still running after %lu s", g_timeoutMs / 1000) +
            (box ? " (message box " + Quote(TextOf(GetDlgItem(box, kMsgBoxText))) + " open)" : ""));
    }
    in.ended = true;
    DWORD code = 0;
    GetExitCodeProcess(in.pi.hProcess, &code);
    if (!a.empty() && static_cast<long>(code) != std::atol(a[0].c_str()))
        Fail(Printf("exit code %lu, expected %s", code, a[0].c_str()));
}

void ExpectRunning()
{
    Instance& in = Cur();
    if (Settle(in, "expect-running") == State::Ended) {
        DWORD code = 0;
        GetExitCodeProcess(in.pi.hProcess, &code);
        Fail(Printf("the program has ended (exit code %lu)", code));
    }
    if (FindMain(in) == nullptr)
        Fail("the main window is not shown");
}

// Since its start-up, the program's peak working set has risen by at most
// mb megabytes: what it took for its work, beyond what Wine and the program
// take to show the window (and, for a 32-bit program under an emulator, the
// emulator's own, which would otherwise count too).
void ExpectPeakGrowth(const Args& a)
{
    Instance& in = Cur();
    const long mb = std::atol(a[0].c_str());
    const SIZE_T peak = PeakWorkingSet(in);
    if (peak == 0)
        Fail("the program has ended: its memory can no longer be read");
    const double megabyte = 1024 * 1024;
    const double grown = (static_cast<double>(peak) - static_cast<double>(in.startPeak)) / megabyte;
    const std::string figures = Printf("peak working set %.0f MB, %.0f MB at the start",
                                       peak / megabyte, in.startPeak / megabyte);
    if (grown > mb)
        Fail(
            Printf("its peak working set rose by %.0f MB since its start-up, more than %ld MB (%s)",
                   grown, mb, figures.c_str()));
    std::printf("  (%s)", figures.c_str());
}

const Step kSteps[] = {
    {"exe", 1, 1, [](const Args& a) { g_exe = a[0]; }, "PATH: the program that start runs"},
    {"cwd", 1, 1, [](const Args& a) { g_cwd = a[0]; },
     "DIR: working folder of programs started later"},
    {"timeout", 1, 1,
     [](const Args& a) { g_timeoutMs = static_cast<DWORD>(std::atol(a[0].c_str())) * 1000; },
     "SECONDS: longest wait for the program (start, click, exit; default 60)"},
    {"start", 0, 1, [](const Args& a) { Start(a.empty() ? "a" : a[0]); },
     "[NAME]: start a copy (default name a) and make it current; waits until its window is shown "
     "and idle, or a "
     "message box is open"},
    {"use", 1, 1,
     [](const Args& a) {
         if (!g_instances.count(a[0]))
             Fail("no copy named " + a[0]);
         g_cur = g_instances[a[0]].get();
     },
     "NAME: later steps act on that copy"},
    {"wait-idle", 0, 0, [](const Args&) { Settle(Cur(), "wait-idle"); },
     "wait until the program has handled everything, a message box is open, or it ended"},
    {"expect-running", 0, 0, [](const Args&) { ExpectRunning(); },
     "the program runs and shows its window"},
    {"expect-exit", 0, 1, [](const Args& a) { ExpectExit(a); },
     "[CODE]: the program ends (with that exit code)"},
    {"expect-peak-growth", 1, 1, [](const Args& a) { ExpectPeakGrowth(a); },
     "MB: the program's peak working set has risen by at most MB megabytes since its start-up"},
    {"expect-busy", 0, 0,
     [](const Args&) {
         if (!Pressing(Cur()))
             Fail("the program has already handled the press");
     },
     "the program is still handling a press"},
    {"expect-answers", 1, 2, [](const Args& a) { ExpectAnswers(a); },
     "MS [COUNT]: while the press is handled, the window answers WM_NULL within MS, COUNT times "
     "(default 5)"},
    {"end-session", 0, 0, [](const Args&) { EndSession(); },
     "send WM_QUERYENDSESSION and WM_ENDSESSION (logoff) to the window, then end the program as "
     "the system does"},
    {"close", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         Deliver(in, Main(in), WM_CLOSE, 0, 0, "close");
     },
     "send WM_CLOSE to the window"},
    {"post-close", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         if (!PostMessageA(Main(in), WM_CLOSE, 0, 0))
             Fail("cannot post WM_CLOSE");
     },
     "post WM_CLOSE to the window and go on at once, as another program may"},
    {"flood", 1, 1, [](const Args& a) { FloodStep(a[0]); },
     "on|off: a thread of the driver asks the window for its caption (WM_GETTEXT) over and over, "
     "without pause, as window spies do, until flood off or the end"},
    {"close-button", 0, 0,
     [](const Args&) {
         Instance& in = Cur();
         Deliver(in, Main(in), WM_SYSCOMMAND, SC_CLOSE, 0, "close-button");
     },
     "the title bar's close button (WM_SYSCOMMAND SC_CLOSE)"},
};

}  // namespace

Steps ProgramSteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

}  // namespace tvdrive
