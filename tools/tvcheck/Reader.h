// One reading of a file, in pieces of any size: what kind of bytes it holds,
// its lines (two ways where lines may end in CR alone), and at the end its
// Result. A file no save can make is read no further than it takes to see
// that: one larger than any list, or one with a NUL byte.
#pragma once

#include <cstddef>
#include <string>

#include "tvcheck/Finds.h"
#include "tvcheck/Result.h"
#include "tvcheck/Splitter.h"
#include "tvcheck/Tally.h"

namespace tvcheck {

class Reader {
public:
    // `finds`, where given, takes the items of the lines the verdict is
    // made from.
    explicit Reader(ListFinds* finds = nullptr);

    // The file's size, where it is known before it is read.
    void Expect(unsigned long long size);
    void Feed(const char* p, size_t n);
    // Nothing more is wanted: the verdict is known.
    bool Done() const { return nul_ || tooLarge_; }
    // Throws CannotCheck (Items.h).
    Result Finish();

private:
    void Start();
    void Split(const char* p, size_t n);
    bool Utf16() const;
    bool CrToo();
    NotAListReason WhyNotAList() const;

    Tally tally_;
    Splitter splitter_;
    Tally crTally_;  // the same bytes with lines that may end in CR alone
    Splitter crSplitter_;
    ListFinds* finds_;
    ListFinds crFinds_;  // the items of crTally_'s lines
    bool crOn_ = true;
    std::string start_;  // the file's first bytes, as many as a byte-order mark has
    bool started_ = false;
    bool bom_ = false;
    bool nul_ = false;  // one was seen: the lines before its line are all that is read
    bool tooLarge_ = false;
    bool lf_ = false;
    unsigned long long total_ = 0;  // bytes fed
    unsigned long long at_ = 0;     // offset of the next byte for the splitter
};

}  // namespace tvcheck
