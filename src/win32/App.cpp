#include "win32/App.h"

#include <climits>
#include <utility>

#include "base/Error.h"

namespace tv {

namespace {
std::string g_title;
HWND g_mainWindow = nullptr;
HCURSOR g_appCursor = nullptr;  // null: each window's own cursor

// Boxes are owned by the main window once it is on screen; before that
// (errors while it is being created) they stand alone.
HWND BoxOwner()
{
    return g_mainWindow != nullptr && ::IsWindowVisible(g_mainWindow) ? g_mainWindow : nullptr;
}

// Where the message being handled came from (CurrentOrigin): a message
// sent by another thread, delivered by one of the loop's own looks at the
// queue; a message the loop took and dispatched, given at g_takenAt; or one
// a modal loop of the system's took (GetMessageTime tells when).
enum Source { kSent, kTaken, kModal };
int g_source = kModal;
DWORD g_takenAt = 0;

// Puts source and at in place, and what was there in source and at.
void SwapSource(int& source, DWORD& at)
{
    std::swap(g_source, source);
    std::swap(g_takenAt, at);
}

// Says where the messages handled while it lives come from.
class Handling : NonCopyable {
public:
    Handling(int source, DWORD at) : source_(source), at_(at) { SwapSource(source_, at_); }
    ~Handling() { SwapSource(source_, at_); }

private:
    int source_;
    DWORD at_;
};

// A quit taken from the queue outside the loop (no filter holds it back) is
// put back for the loop, which ends on it.
bool PutBackQuit(const MSG& msg)
{
    if (msg.message != WM_QUIT)
        return false;
    ::PostQuitMessage(static_cast<int>(msg.wParam));
    return true;
}
}  // namespace

void Application::SetTitle(const std::string& title) { g_title = title; }
const std::string& Application::Title() { return g_title; }
void Application::SetMainWindow(HWND window) { g_mainWindow = window; }
HWND Application::MainWindow() { return g_mainWindow; }

int Application::Run()
{
    MSG msg;
    for (;;) {
        BOOL got;
        {
            const Handling delivered(kSent, 0);
            got = ::GetMessageA(&msg, nullptr, 0, 0);
        }
        if (got <= 0)
            break;
        Dispatch(msg);
    }
    return static_cast<int>(msg.wParam);
}

void Application::Terminate() { ::PostQuitMessage(0); }

void Application::Dispatch(MSG& msg)
{
    const Handling taken(kTaken, msg.time);
    if (g_mainWindow != nullptr && ::IsDialogMessageA(g_mainWindow, &msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
}

namespace {

// What waits for the thread besides paints: posted messages, input, and
// messages other threads have sent (which every look at the queue delivers).
const UINT kQueued = QS_POSTMESSAGE | QS_SENDMESSAGE | QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON;

// The next posted message or input, all but paints (the caller's own round).
// Asked for by message numbers around WM_PAINT, not by kinds: asked for
// kinds (PM_QS_...), Wine 8's PeekMessage looks at nothing but sent
// messages once it has delivered one, and says there is nothing while
// posted messages and input wait.
bool TakeOne(MSG& msg)
{
    const Handling delivered(kSent, 0);
    return ::PeekMessageA(&msg, nullptr, WM_PAINT + 1, UINT_MAX, PM_REMOVE) ||
           ::PeekMessageA(&msg, nullptr, 0, WM_PAINT - 1, PM_REMOVE);
}

}  // namespace

DWORD Application::TakeQueued()
{
    const DWORD start = ::GetTickCount();
    MSG msg;
    // Until the queue itself says that none of it is left, whatever
    // PeekMessage says; bounded, so that a program that posts or sends
    // without end cannot hold the work up.
    for (int i = 0; i < 256; ++i) {
        if (!TakeOne(msg)) {
            if (HIWORD(::GetQueueStatus(kQueued)) == 0)
                break;
            continue;
        }
        if (PutBackQuit(msg))
            break;
        Dispatch(msg);
    }
    return ::GetTickCount() - start;
}

DWORD Application::KeepResponsive(const std::function<void(HWND)>& beforePaint)
{
    const DWORD queuedMs = TakeQueued();
    MSG msg;
    // A window that fails to validate its update region would be asked to
    // paint again at once, so the round is bounded. By number, as above.
    for (int i = 0; i < 64; ++i) {
        {
            const Handling delivered(kSent, 0);
            if (!::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
                break;
        }
        if (PutBackQuit(msg))
            break;
        beforePaint(msg.hwnd);
        ::DispatchMessageA(&msg);
    }
    return queuedMs;
}

void Application::ShowError(const std::string& message)
{
    const std::string text = ErrorReportText(message);
    TakeQueued();
    const ModalLoop box;
    ::MessageBoxA(BoxOwner(), text.c_str(), g_title.c_str(), MB_OK | MB_ICONSTOP);
}

MessageOrigin Application::CurrentOrigin()
{
    switch (g_source) {
    case kSent:
        return MessageOrigin{::GetTickCount(), false};
    case kTaken:
        return MessageOrigin{g_takenAt, true};
    default:
        return MessageOrigin{static_cast<DWORD>(::GetMessageTime()), true};
    }
}

ModalLoop::ModalLoop() : saved_(kModal), savedAt_(0) { SwapSource(saved_, savedAt_); }

ModalLoop::~ModalLoop() { SwapSource(saved_, savedAt_); }

CursorRestore::CursorRestore(LPCSTR cursor)
{
    g_appCursor = ::LoadCursorA(nullptr, cursor);
    ::SetCursor(g_appCursor);
}

CursorRestore::~CursorRestore()
{
    g_appCursor = nullptr;
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
}

bool ApplyAppCursor()
{
    if (g_appCursor == nullptr)
        return false;
    ::SetCursor(g_appCursor);
    return true;
}

}  // namespace tv
