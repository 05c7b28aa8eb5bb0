#include "tvcheck/Reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "tvcheck/Judge.h"

namespace tvcheck {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

Reader::Reader(ListFinds* finds)
    : splitter_(tally_, false),
      crSplitter_(crTally_, true),
      finds_(finds),
      crFinds_(finds ? finds->Known() : nullptr)
{
    if (finds_) {
        tally_.Watch(finds_);
        crTally_.Watch(&crFinds_);
    }
}

void Reader::Expect(unsigned long long size)
{
    if (size > kLargestList)
        tooLarge_ = true;
}

void Reader::Feed(const char* p, size_t n)
{
    if (n == 0 || Done())
        return;
    if (n > kLargestList - total_) {
        tooLarge_ = true;
        return;
    }
    // No save writes a NUL (the scan lists one in a hosts line as a blank):
    // what follows it is not read.
    const auto* nul = static_cast<const char*>(std::memchr(p, '\0', n));
    if (nul) {
        nul_ = true;
        n = static_cast<size_t>(nul - p);
    }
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
    Split(p, n);
}

Result Reader::Finish()
{
    Result result;
    if (tooLarge_) {
        result.notAListReason = NotAListReason::kTooLarge;
        return result;
    }
    if (!started_)
        Start();
    // The line a NUL stands in is left unread.
    if (!nul_)
        splitter_.Finish(total_);
    if (total_ == 0 && !nul_) {
        result.verdict = Verdict::kEmpty;
        return result;
    }
    if (bom_)
        result.findings.emplace_back(FindingKind::kByteOrderMark, 1);
    const Tally* lines = &tally_;
    if (CrToo()) {
        crSplitter_.Finish(total_);
        if (crTally_.Known() && (!tally_.Known() || crTally_.Lines() > 1)) {
            lines = &crTally_;
            if (finds_)
                *finds_ = std::move(crFinds_);
        }
    }
    // A NUL before the end line leaves no list to judge; after it, the list
    // is judged, and the NUL is one more fault.
    if (!lines->Known() || (nul_ && !lines->Facts().endSeen)) {
        result.lines = lines->Lines();
        result.notAListReason = WhyNotAList();
        return result;
    }
    if (nul_)
        result.findings.emplace_back(FindingKind::kNulByte, lines->Lines() + 1);
    Judge(lines->Facts(), nul_ ? splitter_.LineStart() : total_, result);
    return result;
}

void Reader::Start()
{
    started_ = true;
    if (start_ == kBom) {
        bom_ = true;
    } else {
        Split(start_.data(), start_.size());
    }
    at_ = start_.size();
}

void Reader::Split(const char* p, size_t n)
{
    splitter_.Feed(p, n, at_);
    if (CrToo())
        crSplitter_.Feed(p, n, at_);
    at_ += n;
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
        crFinds_.Clear();
    }
    return crOn_;
}

NotAListReason Reader::WhyNotAList() const
{
    if (Utf16())
        return NotAListReason::kUtf16;
    if (nul_)
        return tally_.Known() ? NotAListReason::kNul : NotAListReason::kBinary;
    return NotAListReason::kNoListLine;
}

}  // namespace tvcheck
