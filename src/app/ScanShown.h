// How a scan shows itself in the window while it runs. Windows only.
#pragma once

#include <cstdint>
#include <string>

#include "app/ScanPacing.h"
#include "base/Lines.h"
#include "scan/Progress.h"
#include "win32/Window.h"

namespace app {

// A scan holds the window's thread from start to end. A few times a second
// it shows how far it has got in the caption and, during the walk, the lines
// found so far in the list, and lets the window answer, take the user's input
// (the commands among it wait for the scan's end) and repaint; the caption is
// caption again when the scan ends, however it ends. The hosts file's new
// lines are drawn at the end only: a line can be as long as the file, and
// drawing one of many megabytes takes seconds. Whatever Windows asks to be
// drawn is drawn in every phase, with the lines so far. When stop has been
// set in a pause (the user asked the scan to stop, or to close the window),
// it raises scan::ScanStopped right after it.
class ScanShown : public scan::ScanProgress {
public:
    ScanShown(tv::BaseWindow& form, std::string caption, const tv::Lines& list,
              tv::RedrawOff& drawing, const bool& stop);
    ~ScanShown() override;

    void Walking(const std::wstring& folder, uint64_t folders, uint64_t files) override;
    void ReadingHosts(uint64_t bytes) override;

private:
    void Pulse(bool walking);

    tv::BaseWindow& form_;
    std::string caption_;
    const tv::Lines& list_;
    tv::RedrawOff& drawing_;
    const bool& stop_;
    PulsePacing pacing_;
    int drawn_ = 0;  // lines in the list when it was last drawn
};

}  // namespace app
