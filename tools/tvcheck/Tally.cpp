#include "tvcheck/Tally.h"

namespace tvcheck {

void Tally::Line(const LineText& text, Ending ending, unsigned long long next)
{
    LineFacts& f = facts_;
    const long long i = f.lines++;
    const Class c = Classify(text, ending, i == 0);
    if (i == 0)
        f.first = c;
    if (c != Class::kOther) {
        known_ = true;
        f.frame = f.frame || c != Class::kItem;
    }
    if (c == Class::kSequence) {
        if (f.sequences.empty())
            f.firstSequence = text;
        f.sequences.push_back(i);
    }
    if (!f.endSeen) {
        if (c == Class::kHeader && i > 0)
            f.headers.push_back(i);
        if (c == Class::kItem || c == Class::kOther)
            ++f.itemLines;
        if (c == Class::kOther) {
            if (!f.others.empty() && f.others.back().last == i - 1)
                f.others.back().last = i;
            else
                f.others.push_back({i, i});
        }
        if (ending != Ending::kCrLf)
            AddLineEnd(i, ending);
        if (c == Class::kEnd || c == Class::kEndChanged) {
            f.endSeen = true;
            f.end = i;
            f.endChanged = c == Class::kEndChanged;
            f.endCut = text.IsProperPrefixOf(EndLine()) && CutOff(ending);
            f.endNext = next;
            f.beforeEndIsSequence = f.lastIsSequence;
            if (f.lastIsSequence)
                f.beforeEnd = f.lastSequence;
        }
    }
    f.lastIsSequence = c == Class::kSequence;
    if (f.lastIsSequence)
        f.lastSequence = text;
}

// What Line makes of `count` blank lines ending in LF, at once.
void Tally::BlankLines(long long count)
{
    LineFacts& f = facts_;
    const long long i = f.lines;
    f.lines += count;
    if (i == 0)
        f.first = Class::kOther;
    if (!f.endSeen) {
        f.itemLines += count;
        if (!f.others.empty() && f.others.back().last == i - 1)
            f.others.back().last = f.lines - 1;
        else
            f.others.push_back({i, f.lines - 1});
        AddLineEnd(i, Ending::kLf);
        if (!lost_)
            f.endings.back().lines.last = f.lines - 1;
    }
    f.lastIsSequence = false;
}

void Tally::AddLineEnd(long long i, Ending ending)
{
    if (lost_)
        return;
    std::vector<EndingRun>& endings = facts_.endings;
    if (!endings.empty() && endings.back().lines.last == i - 1 && endings.back().ending == ending) {
        endings.back().lines.last = i;
        return;
    }
    // Before any line of a list, these may never be findings at all.
    if (!known_ && endings.size() >= earlyRuns_) {
        lost_ = true;
        endings.clear();
        endings.shrink_to_fit();
        return;
    }
    endings.push_back({{i, i}, ending});
}

}  // namespace tvcheck
