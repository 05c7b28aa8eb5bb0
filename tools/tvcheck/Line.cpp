#include "tvcheck/Line.h"

#include <algorithm>

#include "report/Codes.h"
#include "scan/Hosts.h"
#include "scan/Walk.h"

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
bool LooksLikeItem(std::string_view s)
{
    return StartsWith(s, scan::kPathStart) || StartsWith(s, HostsPrefix());
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The program's header around its version: the name before it, the words
// after it. Its version is the first run of digits and dots.
struct HeaderParts {
    std::string_view name;
    std::string_view rest;
};

const HeaderParts& Parts()
{
    static const HeaderParts parts = [] {
        const std::string_view header = report::kHeaderLine;
        const size_t at = std::min(header.find_first_of("0123456789"), header.size());
        const size_t end = std::min(header.find_first_not_of("0123456789.", at), header.size());
        return HeaderParts{header.substr(0, at), header.substr(end)};
    }();
    return parts;
}

constexpr int kVersionNumbers = 4;
constexpr size_t kVersionDigits = 5;
constexpr size_t kLongestVersion = kVersionNumbers * (kVersionDigits + 1) - 1;

enum class HeaderFit {
    kNone,
    kStart,  // a proper prefix of a header line of some version
    kWhole,
};

HeaderFit FitHeader(std::string_view s, std::string_view& version)
{
    const HeaderParts& h = Parts();
    // Most lines are told by their first byte.
    if (s.empty() || (!h.name.empty() && s[0] != h.name[0]))
        return HeaderFit::kNone;
    if (s.size() <= h.name.size())
        return !s.empty() && StartsWith(h.name, s) ? HeaderFit::kStart : HeaderFit::kNone;
    if (!StartsWith(s, h.name))
        return HeaderFit::kNone;
    size_t at = h.name.size();
    int numbers = 0;
    for (;;) {
        size_t digits = 0;
        while (at < s.size() && IsDigit(s[at])) {
            ++at;
            ++digits;
        }
        if (digits > kVersionDigits)
            return HeaderFit::kNone;
        if (at == s.size())
            return HeaderFit::kStart;  // cut off inside the version
        if (digits == 0)
            return HeaderFit::kNone;
        ++numbers;
        if (s[at] != '.' || numbers == kVersionNumbers)
            break;
        ++at;
    }
    if (numbers < 2)
        return HeaderFit::kNone;
    const std::string_view rest = s.substr(at);
    if (rest == h.rest) {
        version = s.substr(h.name.size(), at - h.name.size());
        return HeaderFit::kWhole;
    }
    return rest.size() < h.rest.size() && StartsWith(h.rest, rest) ? HeaderFit::kStart
                                                                   : HeaderFit::kNone;
}

// Longer than any line a report holds, so that the first bytes of a line
// tell whether it is one of them.
size_t HeadLength()
{
    static const size_t length =
        std::max({Parts().name.size() + kLongestVersion + Parts().rest.size(), EndLine().size(),
                  Tag().size(), static_cast<size_t>(report::kSequenceLineLength)}) +
        1;
    return length;
}

bool IsStray(char c) { return c == '\r' || c == '\t'; }

}  // namespace

unsigned long long ItemBytes(std::string_view head)
{
    if (StartsWith(head, scan::kPathStart))
        return kPathBytes;
    if (StartsWith(head, HostsPrefix()))
        return kHostsBytes;
    return 0;
}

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
std::string_view HostsPrefix()
{
    static const std::string_view prefix = scan::kHostsPrefix;
    return prefix;
}

std::string_view HeaderVersion(std::string_view line)
{
    std::string_view version;
    return FitHeader(line, version) == HeaderFit::kWhole ? version : std::string_view();
}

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
    size_ = lead_ = trail_ = stray_ = strayCr_ = 0;
    strayTab_ = false;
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
    size_ += n;
    size_t crs = 0;
    while (crs < n && p[n - 1 - crs] == '\r')
        ++crs;
    strayCr_ = crs == n ? strayCr_ + n : crs;
    // The stray end, and the blanks before it; the stray bytes kept so far
    // are inside the line once anything else follows them.
    size_t stray = 0;
    bool tab = false;
    while (stray < n && IsStray(p[n - 1 - stray])) {
        tab = tab || p[n - 1 - stray] == '\t';
        ++stray;
    }
    if (stray == n) {
        stray_ += n;
        strayTab_ = strayTab_ || tab;
        return;
    }
    const size_t body = n - stray;
    size_t blanks = 0;
    while (blanks < body && p[body - 1 - blanks] == ' ')
        ++blanks;
    trail_ = blanks == body && stray_ == 0 ? trail_ + body : blanks;
    stray_ = stray;
    strayTab_ = tab;
}

bool LineText::TrimmedIs(std::string_view s) const
{
    if (lead_ == Size())
        return false;
    return Size() - lead_ - trail_ == s.size() && tvcheck::StartsWith(afterBlanks_, s);
}

bool EndCutShort(const LineText& t) { return t.IsProperPrefixOf(EndLine()); }

Class Classify(const LineText& t, Ending ending, bool first)
{
    if (t.Size() == 0)  // a blank line is none of them; many files hold little else
        return Class::kOther;
    std::string_view version;
    const HeaderFit header =
        t.Size() == t.Head().size() ? FitHeader(t.Head(), version) : HeaderFit::kNone;
    if (header == HeaderFit::kWhole)
        return Class::kHeader;
    if (t.Is(EndLine()))
        return Class::kEnd;
    if (t.StartsWith(TagWords()))
        return Class::kSequence;
    // The end line with other blanks, or cut short past its first dashes
    // (" -----"), with its line end or without.
    static const std::string_view endTrimmed = TrimBlanks(EndLine());
    static const size_t endStem = EndLine().find("-----") + 5;
    if (t.TrimmedIs(endTrimmed) || (EndCutShort(t) && t.Size() >= endStem))
        return Class::kEndChanged;
    if (LooksLikeItem(t.Head()))
        return Class::kItem;
    // A file cut off inside its last line leaves a piece of it.
    if (CutOff(ending)) {
        if (t.IsProperPrefixOf(Tag()))
            return Class::kSequence;
        if (t.IsProperPrefixOf(EndLine()))
            return Class::kEndChanged;
        if (first && header == HeaderFit::kStart)
            return Class::kHeaderChanged;
    }
    return Class::kOther;
}

}  // namespace tvcheck
