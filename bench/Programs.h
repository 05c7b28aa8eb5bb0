// The programs the benchmark times from outside, each in a process of its
// own: cmd's dir, the real program from the press of its button, and the
// floor walk (tvfloor.exe), whose peak working set is read as the
// program's is. Windows only.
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

struct FloorRun {
    bool ok = false;
    double ms = 0;
    double peakBeforeMb = 0;  // peak working set once it has started
    double peakAfterMb = 0;   // and after the walk
};

// The floor walk of root in tvfloor.exe (beside this program), measured
// from here as the program is: the peak working set before the walk and
// after it, the walk timed from the word to go to its end.
FloorRun TimeFloorProcess(const std::string& root);

}  // namespace bench
