// The window's bounds and the run history, kept in a section store from one
// run of the program to the next. Portable.
#pragma once

#include "base/Rect.h"
#include "base/SectionStore.h"

namespace settings {

extern const char kSection[];  // "MainForm"

// Whole days from 31 December 2000 to the given calendar date.
int DayNumber(int year, int month, int day);

// The window's bounds as they are kept: in pixels at 96 pixels per inch,
// whatever the display's scale.
using Bounds = tv::Rect;

struct RunHistory {
    int today = 0;
    int numRuns = 0;
    int lastdate = 0;
    int scansThisRun = 0;  // scans finished since the program started
    // "Status" could not be read at the start. The close then writes it too,
    // so that the next start is clean; the box would come at every start.
    bool statusUnread = false;
};

// Loads the bounds into bounds, which holds their defaults (the design's),
// and the run history, or sets up the section on the first start, with
// bounds as they are. A value that cannot be read keeps its default and the
// others are still read; the first such error is raised at the end. An
// error while setting up ends it there. A stored width or height below 1
// keeps the default size.
void LoadSettings(tv::SectionStore& store, Bounds& bounds, RunHistory& history);

// Writes Top, Left, Width, Height, NumRuns and Lastdate, in that order, and
// then "Status" = 1 when it could not be read at the start or is missing now.
// NumRuns is what is stored now plus this run's scans, so that the scans of
// another copy running at the same time are kept; once it is written the
// history counts from there, so a repeated save adds nothing twice.
void SaveSettings(tv::SectionStore& store, const Bounds& bounds, RunHistory& history);

}  // namespace settings
