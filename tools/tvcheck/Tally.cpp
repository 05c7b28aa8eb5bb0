#include "tvcheck/Tally.h"

namespace tvcheck {

namespace {

// How a line ends, when that is a fault: the line end itself, else its
// stray end (`stray` bytes of it).
Detail LineEndDetail(Ending ending, const LineText& text, unsigned long long stray)
{
    switch (ending) {
    case Ending::kLf:
        return Detail::kLf;
    case Ending::kCr:
        return Detail::kCrAtEnd;
    case Ending::kNone:
        return Detail::kNoLineEnd;
    case Ending::kLoneCr:
        return Detail::kLoneCr;
    case Ending::kCrLf:
        break;
    }
    if (stray == 0)
        return Detail::kNone;
    return stray > text.StrayCr() ? Detail::kStrayTab : Detail::kStrayCr;
}

}  // namespace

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
        // A hosts line may end in CRs and tabs of its own: its CRs count as
        // its line end only where a line before it shows CR CR LF.
        const bool hosts = c == Class::kItem && text.StartsWith(HostsPrefix());
        const unsigned long long stray = hosts ? (f.crShown ? text.StrayCr() : 0) : text.Stray();
        f.crShown = f.crShown || (!hosts && text.StrayCr() > 0);
        if (c == Class::kHeader && f.version.empty())
            f.version = HeaderVersion(text.Head());
        if (c == Class::kHeader && i > 0)
            f.headers.Add(i);
        if (c == Class::kItem || c == Class::kOther)
            ++f.itemLines;
        // What is left of a line cut off is no item to judge.
        if (c == Class::kItem && !CutOff(ending)) {
            if (hosts)
                f.items.Item(i, text.WholeHead(text.WholeSize() - stray), text.WholeSize() - stray);
            else
                f.items.Item(i, text.Head(), text.Size());
        } else {
            f.items.Other();
        }
        if (c == Class::kOther) {
            if (!f.others.Empty() && f.others.Latest().last == i - 1)
                f.others.Latest().last = i;
            else
                f.others.Add({i, i});
        }
        const Detail end = LineEndDetail(ending, text, stray);
        if (end != Detail::kNone)
            AddLineEnd(i, i, end);
        if (c == Class::kEnd || c == Class::kEndChanged) {
            f.endSeen = true;
            f.end = i;
            f.endChanged = c == Class::kEndChanged;
            f.endCut = EndCutShort(text);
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
        AddLineEnd(i, f.lines - 1, Detail::kLf);
    }
    f.lastIsSequence = false;
}

// Lines in a row that end alike make one run.
void Tally::AddLineEnd(long long first, long long last, Detail detail)
{
    FirstFew<EndingRun>& endings = facts_.endings;
    if (!endings.Empty() && endings.Latest().lines.last == first - 1 &&
        endings.Latest().detail == detail) {
        endings.Latest().lines.last = last;
        return;
    }
    endings.Add({{first, last}, detail});
}

}  // namespace tvcheck
