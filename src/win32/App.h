// The application object: its title, the message loop and the default error
// report, the one place where errors are caught. Windows only.
#pragma once

#include <windows.h>

#include <exception>
#include <new>
#include <string>

namespace tv {

// The report's text for an allocation that failed.
extern const char kOutOfMemory[];  // "Out of memory"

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

    // Runs handler; an error it raises is shown by the error report.
    // Returns false when that happened.
    template <class Handler>
    static bool Guard(Handler&& handler)
    {
        try {
            handler();
            return true;
        } catch (const std::bad_alloc&) {
            ShowError(kOutOfMemory);
        } catch (const std::exception& e) {
            ShowError(e.what());
        } catch (...) {
            ShowError("Unknown error");
        }
        return false;
    }

    // Runs handler where no box can be shown (the session is ending): an
    // error it raises is dropped. Returns false when that happened.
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

    // For long work on the window thread: the thread's windows answer the
    // messages that other threads have sent them (so the system never takes
    // them for hung, and broadcasts do not wait) and repaint what needs it.
    // Input and posted messages stay queued, in order, for the message loop.
    static void KeepResponsive();
};

}  // namespace tv
