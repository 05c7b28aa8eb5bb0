// Bytes into lines: a line ends at LF, and a CR just before the LF belongs to
// the line end. Read with `loneCr`, a CR followed by anything but LF ends a
// line too. The bytes come in pieces of any size; a line may span many.
#pragma once

#include <cstddef>

#include "tvcheck/Line.h"

namespace tvcheck {

// Where the lines go, one by one.
class LineSink {
public:
    virtual ~LineSink() = default;
    // `next`: the offset in the file just past the line's end.
    virtual void Line(const LineText& text, Ending ending, unsigned long long next) = 0;
    // `count` blank lines, each ending in LF alone, at once: a file of
    // nothing but line feeds is read at the speed of the disk.
    virtual void BlankLines(long long count) = 0;
};

class Splitter {
public:
    Splitter(LineSink& sink, bool loneCr) : sink_(sink), loneCr_(loneCr) {}

    // `at`: the offset in the file of p[0].
    void Feed(const char* p, size_t n, unsigned long long at);
    // `total`: the file's size.
    void Finish(unsigned long long total);
    // The offset in the file where the line not yet ended starts.
    unsigned long long LineStart() const { return lineStart_; }

private:
    size_t Next(const char* p, size_t n, size_t i, unsigned long long at);
    size_t NextLoneCr(const char* p, size_t n, size_t i, unsigned long long at);
    void EndLine(Ending ending, unsigned long long next);

    LineSink& sink_;
    bool loneCr_;
    LineText text_;
    bool crHeld_ = false;  // the last byte fed was a CR, not yet in text_
    unsigned long long lineStart_ = 0;
};

}  // namespace tvcheck
