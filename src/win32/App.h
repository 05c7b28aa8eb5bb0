// The application object: its title, the message loop and the default error
// report (the one place where errors are caught), and the application-wide
// cursor. Windows only.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

#include "base/Error.h"
#include "win32/Handles.h"

namespace tv {

// Where the message being handled came from: taken from the thread's queue
// (input, a posted message; at is when it was given) or sent by another
// thread, which waits for the answer (at is now, as it is handled when it
// comes).
struct MessageOrigin {
    DWORD at;
    bool queued;
};

class Application {
public:
    static void SetTitle(const std::string& title);
    static const std::string& Title();

    // The window whose dialog keys (Tab, Shift+Tab, Space) the loop handles
    // and which owns the application's modal boxes.
    static void SetMainWindow(HWND window);
    static HWND MainWindow();

    // Runs the message loop until Terminate is called.
    static int Run();
    static void Terminate();
    // Hands one message to its window as the loop does: the main window's
    // dialog keys first.
    static void Dispatch(MSG& msg);

    // Runs handler; an error it raises is shown by the error report, with
    // the message MessageOf gives. Returns false when that happened.
    template <class Handler>
    static bool Guard(Handler&& handler)
    {
        try {
            handler();
            return true;
        } catch (const std::exception& e) {
            ShowError(MessageOf(e));
        } catch (...) {
            ShowError("Unknown error");
        }
        return false;
    }

    // Runs handler where no box can be shown (the session is ending, a
    // message is being answered in the middle of a scan): an error it raises
    // is dropped. Returns false when that happened.
    template <class Handler>
    static bool Attempt(Handler&& handler)
    {
        try {
            handler();
            return true;
        } catch (...) {
        }
        return false;
    }

    // The default error report: a modal box captioned with the title, stop
    // icon, one OK button.
    static void ShowError(const std::string& message);

    // Of the message being handled now. A message another thread sends is
    // delivered by a look at the queue, whatever the thread was handling
    // (InSendMessage says yes for everything handled inside it), so the
    // loop's own looks and dispatches, and the system's modal loops, say
    // which it is (ModalLoop).
    static MessageOrigin CurrentOrigin();

    // Hands on everything that waits for this thread but paints, as the loop
    // would: the messages other threads have sent, the posted messages and
    // the input, until none is left (or a few hundred have come, from a
    // program that posts without end); a window that is busy keeps the
    // commands among them for later itself. Called before a box opens too:
    // what was typed and clicked before it showed was meant for the window
    // behind it. Returns the milliseconds it took, which are others' (the
    // user's, a menu held open or a window dragged; other programs'), not
    // the program's.
    static DWORD TakeQueued();

    // For long work on the window thread, a pause: the thread's windows
    // answer what other threads have sent them (so the system never takes
    // them for hung, and broadcasts do not wait), take what is queued
    // (TakeQueued), and repaint what needs it; beforePaint is told each
    // window just before it paints. Returns TakeQueued's milliseconds.
    static DWORD KeepResponsive(const std::function<void(HWND)>& beforePaint);
};

// For as long as it lives, the messages handled come through a modal loop
// of the system's (a message box, a menu), which takes them from the queue.
class ModalLoop : NonCopyable {
public:
    ModalLoop();
    ~ModalLoop();

private:
    int saved_;
    DWORD savedAt_;
};

// Sets the application-wide cursor for as long as it lives, then puts the
// arrow back.
class CursorRestore : NonCopyable {
public:
    explicit CursorRestore(LPCSTR cursor);
    ~CursorRestore();
};

// The application-wide cursor: while busy, every window of the program shows
// the hourglass. Call from WM_SETCURSOR; true when it set the cursor.
bool ApplyAppCursor();

}  // namespace tv
