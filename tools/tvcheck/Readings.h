// One sender, one code page: a list is judged under one reading of lead
// bytes for all its items. Each item the scan can have written comes with
// the readings under which it does (Items.h); the list's reading is one
// they all share. Taken an item at a time, keeping only the readings every
// item so far shares and, for each reading, the first item it does not
// write: a list of any length in a few bytes.
#pragma once

#include <array>

#include "tvcheck/Result.h"

namespace tvcheck {

class ReadingTally {
public:
    // The item on `line` (1-based) is written under `readings` (not none);
    // `leadBytes`: it holds a byte that is a lead byte in some table.
    void Item(long long line, ReadingSet readings, bool leadBytes);
    // The list's reading into `result`, and where no one reading writes
    // every item, a kCodePagesMixed finding that names, for each reading,
    // the first item it does not write.
    void Report(Result& result) const;

private:
    struct Miss {
        long long line = 0;  // 0: none yet
        ReadingSet readings = 0;
    };

    ReadingSet shared_ = kEveryReading;
    bool leadBytes_ = false;
    std::array<Miss, kReadings> first_{};  // of each reading, the first item it misses
};

}  // namespace tvcheck
