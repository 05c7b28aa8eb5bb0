// One sender, one code page: a list is judged under one reading of lead
// bytes for all its items. Each item the scan can have written comes with
// the readings under which it does (Items.h); the list's reading is one
// they all share. Taken an item at a time, keeping only the readings every
// item so far shares and, for each reading, the first item it does not
// write: a list of any length in a few bytes.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/LeadBytes.h"
#include "tvcheck/Result.h"

namespace tvcheck {

// The lead bytes of the reading numbered `reading` (Reading::kNone, k932,
// k81ToFe).
const tv::LeadBytes& LeadsOf(size_t reading);

// What a text's bytes tell of how the readings read it.
struct LeadFacts {
    bool lead = false;      // a byte that is a lead byte in some table
    bool wideOnly = false;  // one that is a lead byte of 81 to FE alone, not of 932
};
LeadFacts LeadFactsOf(std::string_view text);

// The reading, `reading` or one before it, whose judgement of the text
// stands for that of `reading`, since the rules read the text alike under
// both: to judge it once, not again.
size_t ReadAsUnder(std::string_view text, size_t reading, const LeadFacts& facts);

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
