// The window's bounds and the run history, kept in a section store from one
// run of the program to the next. Portable.
#pragma once

#include "base/SectionStore.h"

namespace settings {

extern const char kSection[];  // "MainForm"

// Whole days from 31 December 2000 to the given calendar date.
int DayNumber(int year, int month, int day);

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The window as the settings see it; Set applies at once.
class Placement {
public:
    virtual ~Placement() = default;
    virtual Bounds Get() const = 0;
    virtual void Set(const Bounds& bounds) = 0;
};

struct RunHistory {
    int today = 0;
    int numRuns = 0;
    int lastdate = 0;
    int scansThisRun = 0;  // scans finished since the program started
    // "Status" could not be read at the start. The close then writes it too,
    // so that the next start is clean; the box would come at every start.
    bool statusUnread = false;
};

// Loads the bounds (each applied at once) and the run history, or sets up the
// section on the first start. A value that cannot be read keeps its default
// and the others are still read; the first such error is raised at the end.
// An error while setting up ends it there. A stored width or height below 1
// gives the window's own, the design size.
void LoadSettings(tv::SectionStore& store, Placement& window, RunHistory& history);

// Writes Top, Left, Width, Height, NumRuns and Lastdate, in that order, and
// then "Status" = 1 when it could not be read at the start or is missing now.
// NumRuns is what is stored now plus this run's scans, so that the scans of
// another copy running at the same time are kept; once it is written the
// history counts from there, so a repeated save adds nothing twice.
void SaveSettings(tv::SectionStore& store, const Bounds& bounds, RunHistory& history);

}  // namespace settings
