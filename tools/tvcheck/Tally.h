// Takes a file's lines one by one and keeps what the verdict needs of them
// (LineFacts); the rest of each line is dropped as soon as it is taken.
#pragma once

#include <string>

#include "tvcheck/FirstFew.h"
#include "tvcheck/ItemTally.h"
#include "tvcheck/Line.h"
#include "tvcheck/Splitter.h"

namespace tvcheck {

// Lines numbered from 0, first to last.
struct Span {
    long long first;
    long long last;
};

// Lines in a row whose ends are at fault alike: the detail of their
// line_end finding.
struct EndingRun {
    Span lines;
    Detail detail;
};

// The lines up to the first end line are where the items stand: only they
// are counted as items and checked line by line. What recurs is kept as its
// first few and a count (FirstFew).
struct LineFacts {
    long long lines = 0;
    bool frame = false;  // a line of a report other than an item
    Class first = Class::kOther;
    std::string version;  // of the first header line

    // Up to the end line.
    FirstFew<long long> headers;  // header lines after line 1
    long long itemLines = 0;      // items and other lines, line 1 too
    FirstFew<Span> others;        // runs of lines that are neither item nor report line
    FirstFew<EndingRun> endings;  // runs of lines not ending in CR LF alone
    bool crShown = false;         // a line that is no hosts line ends in CR before CR LF
    ItemTally items;

    // The first end line.
    bool endSeen = false;
    long long end = 0;
    bool endChanged = false;
    bool endCut = false;
    unsigned long long endNext = 0;  // the offset just past it

    // Sequence lines anywhere, and the ones the facts may be read from.
    FirstFew<long long> sequences;
    LineText firstSequence;
    bool lastIsSequence = false;  // the line last taken
    LineText lastSequence;
    bool beforeEndIsSequence = false;
    LineText beforeEnd;
};

class Tally : public LineSink {
public:
    void Line(const LineText& text, Ending ending, unsigned long long next) override;
    void BlankLines(long long count) override;

    const LineFacts& Facts() const { return facts_; }
    // The item lines from now on go to `sink` too.
    void Watch(ItemSink* sink) { facts_.items.Watch(sink); }
    long long Lines() const { return facts_.lines; }
    // Any line the program writes.
    bool Known() const { return known_; }

private:
    void AddLineEnd(long long first, long long last, Detail detail);

    bool known_ = false;
    LineFacts facts_;
};

}  // namespace tvcheck
