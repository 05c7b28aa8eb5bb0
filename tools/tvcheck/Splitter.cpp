/*
 * Cuts pieces of bytes into lines and gives each to the sink with its ending and the offset after
 * it. Pieces must be fed in file order, with Finish last; text_, crHeld_ and lineStart_ carry an
 * unfinished line from one piece to the next.
 */
#include "tvcheck/Splitter.h"

#include <cstring>

namespace tvcheck {

void Splitter::Feed(const char* p, size_t n, unsigned long long at)
{
    size_t i = 0;
    // Only this piece's first byte tells what the held CR was: "a\r" then "\nb" makes one CR LF
    // line, "a". An empty piece leaves it held.
    if (crHeld_ && n > 0) {
        crHeld_ = false;
        if (p[0] == '\n') {
            EndLine(Ending::kCrLf, at + 1);
            i = 1;
        } else if (loneCr_) {
            EndLine(Ending::kLoneCr, at);
        } else {
            text_.Append("\r", 1);  // a CR inside the line
        }
    }
    while (i < n) {
        // With text_ not empty, this LF ends a line begun earlier. Otherwise three LFs at offset
        // 10 make one call with 3, and lineStart_ becomes 13.
        if (p[i] == '\n' && text_.Empty()) {
            size_t blank = i + 1;
            while (blank < n && p[blank] == '\n')
                ++blank;
            sink_.BlankLines(static_cast<long long>(blank - i));
            lineStart_ = at + blank;
            i = blank;
            continue;
        }
        i = loneCr_ ? NextLoneCr(p, n, i, at) : Next(p, n, i, at);
    }
}

void Splitter::Finish(unsigned long long total)
{
    if (crHeld_)
        EndLine(loneCr_ ? Ending::kLoneCr : Ending::kCr, total);
    else if (!text_.Empty())
        EndLine(Ending::kNone, total);
    crHeld_ = false;
}

// Takes the bytes from p[i] to the next line end and that too; returns where
// the next line starts (n at the end of the piece).
size_t Splitter::Next(const char* p, size_t n, size_t i, unsigned long long at)
{
    const auto* lf = static_cast<const char*>(std::memchr(p + i, '\n', n - i));
    if (!lf) {
        size_t length = n - i;
        // A CR at the end of the piece may be half of a CR LF.
        if (p[n - 1] == '\r') {
            crHeld_ = true;
            --length;
        }
        text_.Append(p + i, length);
        return n;
    }
    const auto stop = static_cast<size_t>(lf - p);
    // Without stop > i, an LF at the start of the piece would have the byte before the piece read.
    if (stop > i && p[stop - 1] == '\r') {
        text_.Append(p + i, stop - 1 - i);
        EndLine(Ending::kCrLf, at + stop + 1);
    } else {
        text_.Append(p + i, stop - i);
        EndLine(Ending::kLf, at + stop + 1);
    }
    return stop + 1;
}

size_t Splitter::NextLoneCr(const char* p, size_t n, size_t i, unsigned long long at)
{
    size_t stop = i;
    while (stop < n && p[stop] != '\n' && p[stop] != '\r')
        ++stop;
    text_.Append(p + i, stop - i);
    if (stop == n)
        return n;
    if (p[stop] == '\n') {
        EndLine(Ending::kLf, at + stop + 1);
        return stop + 1;
    }
    if (stop + 1 == n) {
        crHeld_ = true;
        return n;
    }
    if (p[stop + 1] == '\n') {
        EndLine(Ending::kCrLf, at + stop + 2);
        return stop + 2;
    }
    EndLine(Ending::kLoneCr, at + stop + 1);
    return stop + 1;
}

void Splitter::EndLine(Ending ending, unsigned long long next)
{
    // The text is cleared right after, so a sink must copy what it keeps.
    sink_.Line(text_, ending, next);
    text_.Clear();
    lineStart_ = next;
}

}  // namespace tvcheck
