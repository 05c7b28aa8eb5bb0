#include "tvcheck/Line.h"

#include <algorithm>

#include "report/Codes.h"
#include "tvcheck/Items.h"

namespace tvcheck {

namespace {

// "scanner sequence": enough to know a sequence line whose tag was changed.
std::string_view TagWords()
{
    const std::string_view tag = Tag();
    return tag.substr(0, tag.rfind(' '));
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The scan lists paths below "C:\", in lower case, and hosts-file lines
// behind "hosts ".
bool LooksLikeItem(std::string_view s) { return StartsWith(s, "c:\\") || StartsWith(s, "hosts "); }

// Longer than any line a report holds, so that the first bytes of a line
// tell whether it is one of them.
size_t HeadLength()
{
    static const size_t length = std::max({HeaderLine().size(), EndLine().size(), Tag().size(),
                                           static_cast<size_t>(report::kSequenceLineLength)}) +
                                 1;
    return length;
}

}  // namespace

// Measured once: every line is compared with them.
std::string_view HeaderLine()
{
    static const std::string_view line = report::kHeaderLine;
    return line;
}
std::string_view EndLine()
{
    static const std::string_view line = report::kEndLine;
    return line;
}
std::string_view Tag() { return std::string_view(report::kSequenceTag, report::kTagLength); }

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

LineText::LineText() : keep_(HeadLength())
{
    head_.reserve(keep_);
    afterBlanks_.reserve(keep_);
}

void LineText::Clear()
{
    // A long item line leaves no long buffer behind.
    if (head_.capacity() > (1U << 20)) {
        head_ = std::string();
        head_.reserve(keep_);
    }
    head_.clear();
    afterBlanks_.clear();
    size_ = lead_ = trail_ = 0;
}

void LineText::Append(const char* p, size_t n)
{
    if (n == 0)
        return;
    // The first bytes tell whether more of the line is kept.
    for (size_t taken = 0; taken < n;) {
        const size_t limit =
            head_.size() < keep_ ? keep_ : std::max<size_t>(keep_, ItemBytes(head_));
        if (head_.size() >= limit)
            break;
        const size_t more = std::min(n - taken, limit - head_.size());
        head_.append(p + taken, more);
        taken += more;
    }
    size_t from = 0;
    if (lead_ == size_) {  // blanks only so far
        while (from < n && p[from] == ' ')
            ++from;
        lead_ += from;
    }
    if (from < n && afterBlanks_.size() < keep_)
        afterBlanks_.append(p + from, std::min(n - from, keep_ - afterBlanks_.size()));
    size_t blanks = 0;
    while (blanks < n && p[n - 1 - blanks] == ' ')
        ++blanks;
    trail_ = blanks == n ? trail_ + n : blanks;
    size_ += n;
}

bool LineText::TrimmedIs(std::string_view s) const
{
    if (lead_ == size_)
        return false;
    return size_ - lead_ - trail_ == s.size() && tvcheck::StartsWith(afterBlanks_, s);
}

Class Classify(const LineText& t, Ending ending, bool first)
{
    if (t.Size() == 0)  // a blank line is none of them; many files hold little else
        return Class::kOther;
    if (t.Is(HeaderLine()))
        return Class::kHeader;
    if (t.Is(EndLine()))
        return Class::kEnd;
    if (t.StartsWith(TagWords()))
        return Class::kSequence;
    static const std::string_view endTrimmed = TrimBlanks(EndLine());
    if (t.TrimmedIs(endTrimmed))
        return Class::kEndChanged;
    if (LooksLikeItem(t.Head()))
        return Class::kItem;
    // A file cut off inside its last line leaves a piece of it.
    if (CutOff(ending)) {
        if (t.IsProperPrefixOf(Tag()))
            return Class::kSequence;
        if (t.IsProperPrefixOf(EndLine()))
            return Class::kEndChanged;
        if (first && t.IsProperPrefixOf(HeaderLine()))
            return Class::kHeaderChanged;
    }
    return Class::kOther;
}

}  // namespace tvcheck
