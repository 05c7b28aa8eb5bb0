// Whether an item line is one the scan could have written: a path the name
// rules pick, a hosts line the hosts rules pick, each as written. The rules
// are the program's own (src/scan), read with every lead-byte table the
// list may have been written with, since its code page is not known: none
// (the single-byte code pages and UTF-8), code page 932's, and 81 to FE
// (936, 949, 950). One sender has one code page: the list's items must all
// be written under one of them (Readings.h).
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/LeadBytes.h"
#include "tvcheck/Line.h"
#include "tvcheck/Readings.h"
#include "tvcheck/Result.h"

namespace tvcheck {

// A file that cannot be checked: what() says why, as tvcheck prints it.
class CannotCheck : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
CannotCheck HostsLineTooLong(long long line);

// Where the item lines of a list go as they are met, for an account of its
// finds (tvcheck --html): line `i` (from 0), its bytes as ItemRules::Judge
// takes them and its size; of a hosts line, which copy of the lines in a
// row just like it it is (from 0), since the scan lists a line once per
// rule that picks it.
class ItemSink {
public:
    virtual ~ItemSink() = default;
    virtual void Item(long long i, std::string_view text, unsigned long long size,
                      long long copy) = 0;
};

// An item is a path when it starts as the walk's paths do, else a hosts line.
bool IsPath(std::string_view item);

struct ItemJudgement {
    // The readings under which the scan writes the item so; none: it is at
    // fault, as `kind` and `detail` say.
    ReadingSet readings = 0;
    FindingKind kind = FindingKind::kPathNotPicked;
    Detail detail = Detail::kNone;
    // It holds a byte that is a lead byte in some table, so that readings
    // may read it apart; without one, every reading reads it alike.
    bool leadBytes = false;
    // A hosts line: how many times the scan lists it for each time it is
    // read, under each reading (0: not as written under that reading).
    std::array<long long, kReadings> copies{};

    bool Ok() const { return readings != 0; }
};

// Judges items one at a time; keeps its scratch text between them.
class ItemRules {
public:
    // `once`: a text that two readings read alike is judged under the first
    // of them only (ReadAsUnder); without, under each (the plain checker
    // the tests compare with).
    explicit ItemRules(bool once = true) : once_(once) {}

    // `text`: the item's bytes, its first kPathBytes only when `size` is
    // more (for a path). A hosts line comes whole.
    ItemJudgement Judge(std::string_view text, unsigned long long size);

private:
    // A path under one reading: its shape fault, whether it is in lower
    // case, whether the name rules pick it.
    struct PathOutcome {
        Detail shape = Detail::kNone;
        bool lower = false;
        bool picked = false;
    };

    ItemJudgement Path(std::string_view text, unsigned long long size);
    PathOutcome PathUnder(size_t reading, Detail shape, unsigned kinds, const std::string& judged);
    ItemJudgement Hosts(std::string_view text);
    static Detail ShapeFault(std::string_view text, size_t reading);

    bool once_;
    std::string text_;
    std::string work_;
    std::string judged_;  // text_ with its forms read back
};

// The readings under which a run of `count` copies of one hosts line fits
// its judgement: a multiple of what the scan lists at a time.
ReadingSet RunFits(const ItemJudgement& hosts, long long count);

}  // namespace tvcheck
