// The programs the benchmark times from outside, each in a process of its
// own: cmd's dir and the real program from the press of its button.
// Windows only.
#pragma once

#include <string>

namespace bench {

// cmd /c dir /s /b /a root, in milliseconds; -1 when it cannot start.
double TimeDir(const std::string& root);

struct ExeRun {
    bool ok = false;
    double ms = 0;
    double peakBeforeMb = 0;  // peak working set once the window is up
    double peakAfterMb = 0;   // and after the scan
    double nowAfterMb = 0;    // working set after the scan
    long lines = 0;
};

// Starts the program, waits for its window, presses "Search For Files" and
// times until the press has been handled: the click goes in as a sent
// message, which returns when the scan has ended.
ExeRun TimeExe(const std::string& exe);

}  // namespace bench
