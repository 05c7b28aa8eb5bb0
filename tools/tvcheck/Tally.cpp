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
        if (f.sequences.Empty())
            f.firstSequence = text;
        f.sequences.Add(i);
    }
    if (!f.endSeen) {
        if (c == Class::kHeader && i > 0)
            f.headers.Add(i);
        if (c == Class::kItem || c == Class::kOther)
            ++f.itemLines;
        // What is left of a line cut off is no item to judge.
        if (c == Class::kItem && !CutOff(ending))
            f.items.Item(i, text.Head(), text.Size());
        else
            f.items.Other();
        if (c == Class::kOther) {
            if (!f.others.Empty() && f.others.Latest().last == i - 1)
                f.others.Latest().last = i;
            else
                f.others.Add({i, i});
        }
        if (ending != Ending::kCrLf)
            AddLineEnd(i, i, ending);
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
        f.items.Other();
        if (!f.others.Empty() && f.others.Latest().last == i - 1)
            f.others.Latest().last = f.lines - 1;
        else
            f.others.Add({i, f.lines - 1});
        AddLineEnd(i, f.lines - 1, Ending::kLf);
    }
    f.lastIsSequence = false;
}

// Lines in a row that end alike make one run.
void Tally::AddLineEnd(long long first, long long last, Ending ending)
{
    FirstFew<EndingRun>& endings = facts_.endings;
    if (!endings.Empty() && endings.Latest().lines.last == first - 1 &&
        endings.Latest().ending == ending) {
        endings.Latest().lines.last = last;
        return;
    }
    endings.Add({{first, last}, ending});
}

}  // namespace tvcheck
