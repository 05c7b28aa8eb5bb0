#include "tvcheck/Readings.h"

#include <algorithm>

namespace tvcheck {

void ReadingTally::Item(long long line, ReadingSet readings, bool leadBytes)
{
    shared_ &= readings;
    leadBytes_ = leadBytes_ || leadBytes;
    for (size_t r = 0; r < kReadings; ++r) {
        if ((readings & (1U << r)) == 0 && first_[r].line == 0)
            first_[r] = {line, readings};
    }
}

void ReadingTally::Report(Result& result) const
{
    if (shared_ != 0) {
        // One reading, or several that read every item alike.
        Reading one = Reading::kUndecided;
        for (size_t r = 0; r < kReadings; ++r)
            if (shared_ == 1U << r)
                one = static_cast<Reading>(r);
        result.reading = one == Reading::kUndecided && !leadBytes_ ? Reading::kNone : one;
        return;
    }
    result.reading = Reading::kMixed;
    std::array<Miss, kReadings> misses = first_;
    std::sort(misses.begin(), misses.end(),
              [](const Miss& a, const Miss& b) { return a.line < b.line; });
    Finding& f = result.Add(FindingKind::kCodePagesMixed, misses.front().line);
    for (const Miss& m : misses) {
        if (!f.lines.empty() && f.lines.back() == m.line)
            continue;
        f.lines.push_back(m.line);
        f.readings.push_back(m.readings);
    }
}

}  // namespace tvcheck
