#include "tvcheck/Reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "tvcheck/Judge.h"

namespace tvcheck {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

Reader::Reader() : splitter_(tally_, false), crSplitter_(crTally_, true) {}

void Reader::Feed(const char* p, size_t n)
{
    if (n == 0)
        return;
    if (!nul_ && std::memchr(p, '\0', n))
        nul_ = true;
    if (!lf_ && std::memchr(p, '\n', n))
        lf_ = true;
    total_ += n;
    if (!started_) {
        // The first bytes decide about a byte-order mark.
        const size_t take = std::min(n, kBom.size() - start_.size());
        start_.append(p, take);
        p += take;
        n -= take;
        if (start_.size() < kBom.size())
            return;
        Start();
    }
    splitter_.Feed(p, n, at_);
    if (CrToo())
        crSplitter_.Feed(p, n, at_);
    at_ += n;
}

Result Reader::Finish()
{
    if (!started_)
        Start();
    splitter_.Finish(total_);
    Result result;
    if (total_ == 0) {
        result.verdict = Verdict::kEmpty;
        return result;
    }
    if (bom_)
        result.findings.emplace_back(FindingKind::kByteOrderMark, 1);
    const Tally* lines = &tally_;
    if (CrToo()) {
        crSplitter_.Finish(total_);
        if (crTally_.Known() && (!tally_.Known() || crTally_.Lines() > 1))
            lines = &crTally_;
    }
    if (!lines->Known()) {
        result.lines = tally_.Lines();
        result.verdict = Verdict::kNotAList;
        result.notAListReason = WhyNotAList();
        return result;
    }
    Judge(lines->Facts(), total_, result);
    return result;
}

void Reader::Start()
{
    started_ = true;
    if (start_ == kBom) {
        bom_ = true;
    } else {
        splitter_.Feed(start_.data(), start_.size(), 0);
        if (CrToo())
            crSplitter_.Feed(start_.data(), start_.size(), 0);
    }
    at_ = start_.size();
}

bool Reader::Utf16() const
{
    return StartsWith(start_, "\xFF\xFE") || StartsWith(start_, "\xFE\xFF");
}

// 8-bit text where no line of a list turns up the ordinary way, or with no
// LF at all, may have lines that end in CR alone: it is read that way as
// well, as long as it may be such a file.
bool Reader::CrToo()
{
    if (crOn_ && ((tally_.Known() && lf_) || nul_ || Utf16())) {
        crOn_ = false;
        crTally_ = Tally();
    }
    return crOn_;
}

NotAListReason Reader::WhyNotAList() const
{
    if (Utf16())
        return NotAListReason::kUtf16;
    if (nul_)
        return NotAListReason::kBinary;
    return NotAListReason::kNoListLine;
}

}  // namespace tvcheck
