// The checker as it was first written: the whole file in memory, split into
// a vector of lines, each check a plain loop over them; with lines that end
// in CR alone read as such. Kept as the reference the streaming checker
// (tools/tvcheck) is tested and fuzzed against; both must give the same
// Result for every input.
#include "support/tvcheck_plain.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "tvcheck/Items.h"
#include "tvcheck/Output.h"
#include "tvcheck/Wording.h"

namespace tvcheck_plain {

namespace {

using namespace tvcheck;

using report::CodeKind;
using report::CodeTable;

// kLoneCr: a CR that is followed by no LF, in a file read with such line ends.
enum class Ending { kCrLf, kLf, kCr, kNone, kLoneCr };

struct Line {
    std::string_view text;   // without its line end and its stray end
    std::string_view whole;  // without its line end
    Ending ending;
    size_t next;  // offset just past the line end
};

// The CRs at the end of a line's text.
size_t TrailingCrs(std::string_view text)
{
    size_t crs = 0;
    while (crs < text.size() && text[text.size() - 1 - crs] == '\r')
        ++crs;
    return crs;
}

enum class Class {
    kHeader,
    kHeaderChanged,  // line 1 of a report, but not the header line
    kSequence,       // starts like the sequence line; its fields are checked later
    kEnd,
    kEndChanged,  // the end line with other blanks, or cut short
    kItem,
    kOther,
};

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Each line's text without the CRs and tabs at its end.
std::vector<Line> StrayEnds(std::vector<Line> lines)
{
    for (Line& line : lines) {
        while (!line.text.empty() && (line.text.back() == '\r' || line.text.back() == '\t'))
            line.text.remove_suffix(1);
    }
    return lines;
}

std::vector<Line> SplitLines(std::string_view bytes, size_t from)
{
    std::vector<Line> lines;
    size_t at = from;
    while (at < bytes.size()) {
        const size_t lf = bytes.find('\n', at);
        const size_t stop = lf == std::string_view::npos ? bytes.size() : lf;
        std::string_view text = bytes.substr(at, stop - at);
        const bool cr = !text.empty() && text.back() == '\r';
        if (cr)
            text.remove_suffix(1);
        Ending ending;
        if (lf == std::string_view::npos)
            ending = cr ? Ending::kCr : Ending::kNone;
        else
            ending = cr ? Ending::kCrLf : Ending::kLf;
        lines.push_back({text, text, ending, lf == std::string_view::npos ? bytes.size() : lf + 1});
        at = lines.back().next;
    }
    return StrayEnds(lines);
}

// Line ends: CR LF, LF, or a CR alone.
std::vector<Line> SplitLinesAnyEnd(std::string_view bytes, size_t from)
{
    std::vector<Line> lines;
    size_t at = from;
    while (at < bytes.size()) {
        const size_t stop = bytes.find_first_of("\r\n", at);
        if (stop == std::string_view::npos) {
            lines.push_back({bytes.substr(at), bytes.substr(at), Ending::kNone, bytes.size()});
            break;
        }
        const std::string_view text = bytes.substr(at, stop - at);
        if (bytes[stop] == '\n')
            lines.push_back({text, text, Ending::kLf, stop + 1});
        else if (stop + 1 < bytes.size() && bytes[stop + 1] == '\n')
            lines.push_back({text, text, Ending::kCrLf, stop + 2});
        else
            lines.push_back({text, text, Ending::kLoneCr, stop + 1});
        at = lines.back().next;
    }
    return StrayEnds(lines);
}

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

std::string_view Header() { return report::kHeaderLine; }

bool AllDigits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The header line around its version: what comes before its first digit,
// and after the digits and dots from there.
std::pair<std::string_view, std::string_view> HeaderAround()
{
    const std::string_view h = Header();
    const size_t at = h.find_first_of("0123456789");
    return {h.substr(0, at), h.substr(h.find_first_not_of("0123456789.", at))};
}

// The numbers of a version's text, split at its dots.
std::vector<std::string_view> Numbers(std::string_view version)
{
    std::vector<std::string_view> numbers;
    size_t at = 0;
    for (;;) {
        const size_t dot = version.find('.', at);
        numbers.push_back(version.substr(at, dot == std::string_view::npos ? dot : dot - at));
        if (dot == std::string_view::npos)
            return numbers;
        at = dot + 1;
    }
}

bool VersionNumber(std::string_view n) { return !n.empty() && n.size() <= 5 && AllDigits(n); }

// A header line of any version: two to four numbers of one to five digits.
std::string_view PlainHeaderVersion(std::string_view t)
{
    const auto [name, rest] = HeaderAround();
    if (t.size() < name.size() + rest.size() || !StartsWith(t, name) ||
        t.substr(t.size() - rest.size()) != rest)
        return {};
    const std::string_view version = t.substr(name.size(), t.size() - name.size() - rest.size());
    const std::vector<std::string_view> numbers = Numbers(version);
    if (numbers.size() < 2 || numbers.size() > 4 ||
        !std::all_of(numbers.begin(), numbers.end(), VersionNumber))
        return {};
    return version;
}

// A proper prefix of a header line of some version.
bool HeaderStart(std::string_view t)
{
    const auto [name, rest] = HeaderAround();
    if (t.empty())
        return false;
    if (t.size() <= name.size())
        return StartsWith(name, t);
    if (!StartsWith(t, name))
        return false;
    const size_t stop = std::min(t.find_first_not_of("0123456789.", name.size()), t.size());
    const std::vector<std::string_view> numbers =
        Numbers(t.substr(name.size(), stop - name.size()));
    if (stop == t.size()) {
        // Cut inside the version: every number whole but the last, which
        // may be cut to nothing.
        if (numbers.size() > 4)
            return false;
        for (size_t i = 0; i < numbers.size(); ++i)
            if (!(VersionNumber(numbers[i]) || (i + 1 == numbers.size() && numbers[i].empty())))
                return false;
        return true;
    }
    if (numbers.size() < 2 || numbers.size() > 4 ||
        !std::all_of(numbers.begin(), numbers.end(), VersionNumber))
        return false;
    const std::string_view after = t.substr(stop);
    return after.size() < rest.size() && StartsWith(rest, after);
}
std::string_view EndLine() { return report::kEndLine; }
std::string_view Tag() { return std::string_view(report::kSequenceTag, report::kTagLength); }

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

bool IsProperPrefix(std::string_view part, std::string_view whole)
{
    return !part.empty() && part.size() < whole.size() && StartsWith(whole, part);
}

// The end line cut short, past its first dashes.
bool EndCutShort(std::string_view t)
{
    return IsProperPrefix(t, EndLine()) && t.size() >= EndLine().find("-----") + 5;
}

Class Classify(const Line& line, bool first, bool last)
{
    const std::string_view t = line.text;
    if (t.empty())
        return Class::kOther;
    if (!PlainHeaderVersion(t).empty())
        return Class::kHeader;
    if (t == EndLine())
        return Class::kEnd;
    if (StartsWith(t, TagWords()))
        return Class::kSequence;
    if (TrimBlanks(t) == TrimBlanks(EndLine()) || EndCutShort(t))
        return Class::kEndChanged;
    if (LooksLikeItem(t))
        return Class::kItem;
    // A file cut off inside its last line leaves a piece of it.
    if (last && (line.ending == Ending::kCr || line.ending == Ending::kNone)) {
        if (IsProperPrefix(t, Tag()))
            return Class::kSequence;
        if (IsProperPrefix(t, EndLine()))
            return Class::kEndChanged;
        if (first && HeaderStart(t))
            return Class::kHeaderChanged;
    }
    return Class::kOther;
}

CodeTable Other(CodeTable t) { return t == CodeTable::kA ? CodeTable::kB : CodeTable::kA; }

// A field of `length` bytes at `at`; absent when the line stops before it.
std::optional<std::string_view> FieldAt(std::string_view line, int at, int length)
{
    const auto from = static_cast<size_t>(at);
    const auto n = static_cast<size_t>(length);
    if (line.size() < from + n)
        return std::nullopt;
    return line.substr(from, n);
}

Field DecodeNumberField(std::string_view line, int at)
{
    Field f;
    const auto code = FieldAt(line, at, 2);
    if (!code)
        return f;
    f.code = std::string(*code);
    const report::DecodedCode d = report::DecodeCode(*code);
    switch (d.kind) {
    case CodeKind::kEntry:
        f.kind = FieldKind::kEntry;
        f.value = d.number;
        f.table = d.table;
        break;
    case CodeKind::kFallback:
        f.kind = FieldKind::kFallback;
        break;
    case CodeKind::kUnknown:
        f.kind = FieldKind::kUnknown;
        break;
    }
    return f;
}

Field DecodeDayField(std::string_view line)
{
    Field f;
    const auto code = FieldAt(line, report::kDayCodeAt, 1);
    if (!code)
        return f;
    f.code = std::string(*code);
    const report::DecodedDays d = report::DecodeDays((*code)[0]);
    switch (d.kind) {
    case CodeKind::kEntry:
        f.kind = FieldKind::kEntry;
        f.value = d.days;
        break;
    case CodeKind::kFallback:
        f.kind = FieldKind::kFallback;
        break;
    case CodeKind::kUnknown:
        f.kind = FieldKind::kUnknown;
        break;
    }
    return f;
}

class Checker {
public:
    explicit Checker(std::string_view bytes) : bytes_(bytes) {}

    Result Run()
    {
        if (bytes_.empty()) {
            result_.verdict = Verdict::kEmpty;
            return result_;
        }
        if (bytes_.size() > kLargestList) {
            result_.notAListReason = NotAListReason::kTooLarge;
            return result_;
        }
        size_t from = 0;
        if (StartsWith(bytes_, kBom)) {
            Add(FindingKind::kByteOrderMark, 1);
            from = kBom.size();
        }
        // Nothing is read from the line that holds a NUL on.
        const size_t nul = bytes_.find('\0');
        if (nul != std::string_view::npos) {
            const size_t lf = bytes_.rfind('\n', nul);
            end_ = lf == std::string_view::npos || lf < from ? from : lf + 1;
        }
        lines_ = SplitLines(bytes_.substr(0, end_), from);
        result_.lines = static_cast<int>(lines_.size());
        ClassifyAll();

        bool anyKnown = false;
        bool anyFrame = false;
        for (const Class c : classes_) {
            anyKnown = anyKnown || c != Class::kOther;
            anyFrame = anyFrame || (c != Class::kOther && c != Class::kItem);
        }
        // 8-bit text with lines that end in a CR alone: no line of a list
        // read the ordinary way, or no LF at all.
        const bool noLf = bytes_.find('\n') == std::string_view::npos;
        if ((!anyKnown || noLf) && WhyNotAList() == NotAListReason::kNoListLine) {
            const std::vector<Line> lfLines = lines_;
            const std::vector<Class> lfClasses = classes_;
            lines_ = SplitLinesAnyEnd(bytes_.substr(0, end_), from);
            ClassifyAll();
            bool crKnown = false;
            bool crFrame = false;
            for (const Class c : classes_) {
                crKnown = crKnown || c != Class::kOther;
                crFrame = crFrame || (c != Class::kOther && c != Class::kItem);
            }
            if (crKnown && (!anyKnown || lines_.size() > 1)) {
                anyKnown = crKnown;
                anyFrame = crFrame;
                result_.lines = static_cast<int>(lines_.size());
            } else {
                lines_ = lfLines;
                classes_ = lfClasses;
            }
        }
        if (!anyKnown) {
            result_.verdict = Verdict::kNotAList;
            result_.notAListReason = WhyNotAList();
            return result_;
        }
        // A NUL before the end line leaves no list; after it, one fault more.
        if (nul != std::string_view::npos) {
            if (std::none_of(classes_.begin(), classes_.end(),
                             [](Class c) { return c == Class::kEnd || c == Class::kEndChanged; })) {
                const NotAListReason why = WhyNotAList();
                result_.notAListReason = why == NotAListReason::kUtf16 ? why : NotAListReason::kNul;
                return result_;
            }
            Add(FindingKind::kNulByte, static_cast<long long>(lines_.size()) + 1);
        }
        MarkStrayEnds();
        if (anyFrame)
            CheckReport();
        else
            CheckItemsOnly();
        return result_;
    }

private:
    // Of each kind, the first few are kept and the rest counted.
    Finding& Add(FindingKind kind, long long line, Detail detail = Detail::kNone)
    {
        return result_.Add(kind, line, detail);
    }

    void ClassifyAll()
    {
        const size_t n = lines_.size();
        classes_.resize(n);
        bool frame = false;
        for (size_t i = 0; i < n; ++i) {
            classes_[i] = Classify(lines_[i], i == 0, i + 1 == n);
            frame = frame || (classes_[i] != Class::kOther && classes_[i] != Class::kItem);
        }
        // In a report, a first line that is no item stands where the header
        // belongs: a changed header, not an added line.
        if (frame && n > 0 && classes_[0] == Class::kOther)
            classes_[0] = Class::kHeaderChanged;
    }

    bool IsHosts(size_t i) const
    {
        return classes_[i] == Class::kItem && StartsWith(lines_[i].text, "hosts ");
    }

    // How many bytes at a line's end are a fault of its line end: its CRs
    // and tabs, but of a hosts line only its CRs, and only where a line
    // before it that is no hosts line ends in CR before its CR LF.
    void MarkStrayEnds()
    {
        stray_.assign(lines_.size(), 0);
        bool shown = false;
        for (size_t i = 0; i < lines_.size(); ++i) {
            const Line& line = lines_[i];
            const size_t crs = TrailingCrs(line.whole);
            stray_[i] = IsHosts(i) ? (shown ? crs : 0) : line.whole.size() - line.text.size();
            shown = shown || (!IsHosts(i) && crs > 0);
        }
    }

    // The text an item is judged by: a hosts line with its own end.
    std::string_view ItemText(size_t i) const
    {
        if (!IsHosts(i))
            return lines_[i].text;
        return lines_[i].whole.substr(0, lines_[i].whole.size() - stray_[i]);
    }

    Detail EndDetail(size_t i) const
    {
        switch (lines_[i].ending) {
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
        if (stray_[i] == 0)
            return Detail::kNone;
        return stray_[i] > TrailingCrs(lines_[i].whole) ? Detail::kStrayTab : Detail::kStrayCr;
    }

    NotAListReason WhyNotAList() const
    {
        const std::string_view b = bytes_;
        if (StartsWith(b, "\xFF\xFE") || StartsWith(b, "\xFE\xFF"))
            return NotAListReason::kUtf16;
        if (b.find('\0') != std::string_view::npos)
            return NotAListReason::kBinary;
        return NotAListReason::kNoListLine;
    }

    // Consecutive lines with the same fault make one finding.
    void CheckLineEnds(size_t limit)
    {
        size_t i = 0;
        while (i < limit) {
            const Detail detail = EndDetail(i);
            if (detail == Detail::kNone) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j + 1 < limit && EndDetail(j + 1) == detail)
                ++j;
            Add(FindingKind::kLineEnd, static_cast<long long>(i) + 1, detail).last =
                static_cast<long long>(j) + 1;
            i = j + 1;
        }
    }

    void CheckNotItems(size_t limit)
    {
        size_t i = 0;
        while (i < limit) {
            if (classes_[i] != Class::kOther) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j + 1 < limit && classes_[j + 1] == Class::kOther)
                ++j;
            Add(FindingKind::kNotAnItem, static_cast<long long>(i) + 1).last =
                static_cast<long long>(j) + 1;
            i = j + 1;
        }
    }

    // Each item as the scan would have written it; a scan that stopped on
    // an error (`cutShort`) may stop between the copies of a hosts line.
    void CheckItems(size_t limit, bool cutShort)
    {
        ItemRules rules(false);  // each reading judged on its own
        std::vector<Finding> found[kFindingKinds];
        auto of = [&found](FindingKind kind) -> std::vector<Finding>& {
            return found[static_cast<size_t>(kind)];
        };
        // Lines in a row with the same fault make one finding.
        auto fault = [&](size_t i, FindingKind kind, Detail detail, long long other) {
            std::vector<Finding>& v = of(kind);
            const auto line = static_cast<long long>(i) + 1;
            if (!v.empty() && v.back().last == line - 1 && v.back().detail == detail) {
                v.back().last = line;
                return;
            }
            v.emplace_back(kind, line, detail);
            v.back().last = line;
            v.back().otherLine = other;
        };
        long long firstHosts = -1;
        std::vector<std::pair<long long, ReadingSet>> written;  // line, the readings that write it
        bool leadBytes = false;
        for (size_t i = 0; i < limit;) {
            const std::string_view text = ItemText(i);
            const Ending ending = lines_[i].ending;
            if (classes_[i] != Class::kItem || ending == Ending::kCr || ending == Ending::kNone) {
                ++i;
                continue;
            }
            if (StartsWith(text, "c:\\")) {
                const ItemJudgement j = rules.Judge(text, text.size());
                if (!j.Ok()) {
                    fault(i, j.kind, j.detail, 0);
                } else {
                    written.push_back({static_cast<long long>(i) + 1, j.readings});
                    leadBytes = leadBytes || j.leadBytes;
                    if (firstHosts >= 0)
                        fault(i, FindingKind::kPathAfterHosts, Detail::kNone, firstHosts + 1);
                }
                ++i;
                continue;
            }
            if (firstHosts < 0)
                firstHosts = static_cast<long long>(i);
            if (text.size() > kHostsBytes)
                throw HostsLineTooLong(static_cast<long long>(i) + 1);
            size_t end = i + 1;
            while (end < limit && classes_[end] == Class::kItem && ItemText(end) == text &&
                   lines_[end].ending != Ending::kCr && lines_[end].ending != Ending::kNone)
                ++end;
            const ItemJudgement j = rules.Judge(text, text.size());
            // Cut short, a run may stop between the copies of any reading.
            const ReadingSet fits = !j.Ok() || (cutShort && end == limit)
                                        ? j.readings
                                        : RunFits(j, static_cast<long long>(end - i));
            if (!j.Ok()) {
                for (size_t k = i; k < end; ++k)
                    fault(k, j.kind, j.detail, 0);
            } else if (fits != 0) {
                written.push_back({static_cast<long long>(i) + 1, fits});
                leadBytes = leadBytes || j.leadBytes;
            } else {
                Finding f(FindingKind::kHostsRepeat, static_cast<long long>(i) + 1);
                f.last = static_cast<long long>(end);
                f.have = static_cast<long long>(end - i);
                for (const long long copies : j.copies)
                    if (copies > 0 && f.said == 0)
                        f.said = copies;
                of(FindingKind::kHostsRepeat).push_back(f);
            }
            i = end;
        }
        for (const std::vector<Finding>& kind : found)
            for (const Finding& f : kind)
                Add(f.kind, f.line, f.detail) = f;
        JudgeReading(written, leadBytes);
    }

    // One sender, one code page: the readings every item written under
    // some reading shares; with none, for each reading the first of them
    // it does not write.
    void JudgeReading(const std::vector<std::pair<long long, ReadingSet>>& written, bool leadBytes)
    {
        ReadingSet shared = kEveryReading;
        for (const auto& item : written)
            shared &= item.second;
        const Reading readings[] = {Reading::kNone, Reading::k932, Reading::k81ToFe};
        if (shared != 0) {
            result_.reading = leadBytes ? Reading::kUndecided : Reading::kNone;
            for (const Reading r : readings)
                if (shared == Only(r))
                    result_.reading = r;
            return;
        }
        result_.reading = Reading::kMixed;
        std::vector<std::pair<long long, ReadingSet>> misses;
        for (const Reading r : readings)
            misses.push_back(*std::find_if(written.begin(), written.end(), [r](const auto& item) {
                return !(item.second & Only(r));
            }));
        std::sort(misses.begin(), misses.end());
        misses.erase(std::unique(misses.begin(), misses.end()), misses.end());
        Finding& f = Add(FindingKind::kCodePagesMixed, misses.front().first);
        for (const auto& [line, set] : misses) {
            f.lines.push_back(line);
            f.readings.push_back(set);
        }
    }

    void CheckItemsOnly()
    {
        const size_t n = lines_.size();
        CheckLineEnds(n);
        CheckNotItems(n);
        CheckItems(n, true);
        result_.itemLines = static_cast<int>(n);
        if (result_.FindingCount() == 0) {
            result_.verdict = Verdict::kScanEndedWithError;
            return;
        }
        result_.findings.insert(result_.findings.begin(), Finding{FindingKind::kItemsOnly, 0});
        result_.verdict = Verdict::kNotConsistent;
    }

    void CheckReport()
    {
        const size_t n = lines_.size();
        const size_t none = n;

        size_t end = none;
        for (size_t i = 0; i < n && end == none; ++i)
            if (classes_[i] == Class::kEnd || classes_[i] == Class::kEndChanged)
                end = i;
        const size_t limit = end == none ? n : end + 1;

        for (size_t i = 0; i < limit && result_.version.empty(); ++i)
            if (classes_[i] == Class::kHeader)
                result_.version = std::string(PlainHeaderVersion(lines_[i].text));
        CheckHeader(limit);

        // Where the sequence line belongs: just before the end line, or last.
        const size_t expected = end == none ? n - 1 : (end == 0 ? none : end - 1);
        CheckSequence(expected, end);

        if (end == none) {
            Add(FindingKind::kEndMissing, 0);
        } else if (classes_[end] == Class::kEndChanged) {
            const bool cut = IsProperPrefix(lines_[end].text, EndLine());
            Add(FindingKind::kEndMalformed, static_cast<long long>(end) + 1,
                cut ? Detail::kCutShort : Detail::kNone);
        }
        if (end != none && lines_[end].next < end_) {
            Add(FindingKind::kAfterEnd, static_cast<long long>(end) + 2).have =
                static_cast<long long>(end_ - lines_[end].next);
        }

        for (size_t i = 0; i < limit; ++i)
            if (classes_[i] == Class::kItem || classes_[i] == Class::kOther)
                ++result_.itemLines;
        CheckNotItems(limit);
        CheckItems(limit, false);
        CheckLineEnds(limit);
        CheckCount();

        result_.verdict =
            result_.FindingCount() == 0 ? Verdict::kConsistent : Verdict::kNotConsistent;
    }

    void CheckHeader(size_t limit)
    {
        std::vector<size_t> headers;
        for (size_t i = 0; i < limit; ++i)
            if (classes_[i] == Class::kHeader)
                headers.push_back(i);
        for (const size_t h : headers) {
            if (h == 0)
                continue;
            Add(FindingKind::kHeaderOutOfPlace, static_cast<long long>(h) + 1,
                classes_[0] == Class::kHeader ? Detail::kHeaderRepeated : Detail::kNone);
        }
        if (classes_[0] == Class::kHeader || !headers.empty())
            return;
        if (classes_[0] == Class::kHeaderChanged)
            Add(FindingKind::kHeaderMalformed, 1);
        else if (classes_[0] == Class::kItem)
            Add(FindingKind::kHeaderMissing, 0, Detail::kFirstIsItem);
        else
            Add(FindingKind::kHeaderMissing, 0);
    }

    void CheckSequence(size_t expected, size_t end)
    {
        std::vector<size_t> found;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (classes_[i] == Class::kSequence)
                found.push_back(i);
        if (found.empty()) {
            Add(FindingKind::kSequenceMissing, 0);
            return;
        }
        size_t at = found.front();
        for (const size_t i : found)
            if (i == expected)
                at = i;
        if (found.size() > 1) {
            Finding& f = Add(FindingKind::kSequenceRepeated, static_cast<long long>(found[1]) + 1);
            for (size_t i = 0; i < found.size() && i < kShown; ++i)
                f.lines.push_back(static_cast<long long>(found[i]) + 1);
            f.have = static_cast<long long>(found.size());
            f.otherLine = static_cast<long long>(at) + 1;
        }
        if (at != expected)
            Add(FindingKind::kSequenceOutOfPlace, static_cast<long long>(at) + 1).otherLine =
                end == lines_.size() ? 0 : static_cast<long long>(end) + 1;
        result_.sequenceLine = true;
        Decode(lines_[at].text, static_cast<long long>(at) + 1);
    }

    void Decode(std::string_view line, long long number)
    {
        auto malformed = [&](Detail detail) -> Finding& {
            return Add(FindingKind::kSequenceMalformed, number, detail);
        };

        const auto length = static_cast<long long>(line.size());
        if (!StartsWith(line, Tag()) && !IsProperPrefix(line, Tag()))
            malformed(Detail::kTag);
        if (length != report::kSequenceLineLength) {
            Finding& f = malformed(Detail::kLength);
            f.have = length;
            f.said = report::kSequenceLineLength;
        }

        const std::string_view separator(report::kSequenceSeparator, report::kSeparatorLength);
        const auto sep = FieldAt(line, report::kSeparatorAt, report::kSeparatorLength);
        if (sep && *sep != separator)
            malformed(Detail::kSeparator).code = std::string(*sep);
        for (const int at : {report::kFillerPairAt, report::kFillerPairAt + 1, report::kFillerAt}) {
            const auto filler = FieldAt(line, at, 1);
            if (filler && !report::IsFillerLetter((*filler)[0])) {
                Finding& f = malformed(Detail::kFiller);
                f.code = std::string(*filler);
                f.character = at + 1;
            }
        }

        result_.count = DecodeNumberField(line, report::kCountCodeAt);
        result_.run = DecodeNumberField(line, report::kRunCodeAt);
        result_.days = DecodeDayField(line);
        if (result_.count.kind == FieldKind::kUnknown)
            Add(FindingKind::kUnknownCode, number, Detail::kCountCode).code = result_.count.code;
        if (result_.run.kind == FieldKind::kUnknown)
            Add(FindingKind::kUnknownCode, number, Detail::kRunCode).code = result_.run.code;
        if (result_.days.kind == FieldKind::kUnknown)
            Add(FindingKind::kUnknownCode, number, Detail::kDayCode).code = result_.days.code;

        const Field& c = result_.count;
        const Field& r = result_.run;
        if (c.table) {
            result_.countTable = *c.table;
            result_.runTable = Other(*c.table);
            if (r.table && *r.table == *c.table) {
                Finding& f = Add(FindingKind::kSameTable, number);
                f.code = c.code;
                f.runCode = r.code;
                f.table = *c.table;
            }
        } else if (r.table) {
            result_.runTable = *r.table;
            result_.countTable = Other(*r.table);
        }
    }

    void CheckCount()
    {
        const Field& c = result_.count;
        const long long have = result_.itemLines;
        if (c.kind == FieldKind::kEntry && have != c.value) {
            Finding& f =
                Add(have < c.value ? FindingKind::kItemsRemoved : FindingKind::kItemsAdded, 0);
            f.have = have;
            f.said = c.value;
        } else if (c.kind == FieldKind::kFallback && have < report::kCodeCount) {
            Add(FindingKind::kItemsRemoved, 0, Detail::kFallbackCount).have = have;
        }
    }

    std::string_view bytes_;
    size_t end_ = bytes_.size();  // the bytes read: up to the line of the first NUL
    std::vector<Line> lines_;
    std::vector<Class> classes_;
    std::vector<size_t> stray_;  // bytes at each line's end that are a fault of its line end
    Result result_;
};

std::string TableText(const std::optional<CodeTable>& t)
{
    return t ? std::string(1, TableLetter(*t)) : std::string("-");
}

std::string FieldText(const Field& f)
{
    return std::to_string(static_cast<int>(f.kind)) + " '" + Escaped(f.code) + "' " +
           std::to_string(f.value) + " " + TableText(f.table);
}

// Every fact of a finding, for a comparison that says what differs.
std::string FindingFacts(const Finding& f)
{
    std::string lines;
    for (const long long i : f.lines)
        lines += " " + std::to_string(i);
    for (const ReadingSet r : f.readings)
        lines += " readings " + std::to_string(r);
    return std::string(FindingName(f.kind)) + " line " + std::to_string(f.line) + " detail " +
           std::to_string(static_cast<int>(f.detail)) + " last " + std::to_string(f.last) +
           " have " + std::to_string(f.have) + " said " + std::to_string(f.said) + " other " +
           std::to_string(f.otherLine) + " character " + std::to_string(f.character) + " code '" +
           Escaped(f.code) + "' run code '" + Escaped(f.runCode) + "' table " + TableText(f.table) +
           " lines" + lines;
}

}  // namespace

Result Check(std::string_view bytes) { return Checker(bytes).Run(); }

std::string Difference(const Result& a, const Result& b)
{
    auto differ = [](const char* what, const std::string& x, const std::string& y) {
        return std::string(what) + ": " + x + " / " + y;
    };
    if (a.verdict != b.verdict)
        return differ("verdict", std::string(VerdictName(a.verdict)),
                      std::string(VerdictName(b.verdict)));
    if (a.version != b.version)
        return differ("version", a.version, b.version);
    if (a.notAListReason != b.notAListReason)
        return differ("reason", std::to_string(static_cast<int>(a.notAListReason)),
                      std::to_string(static_cast<int>(b.notAListReason)));
    if (a.lines != b.lines)
        return differ("lines", std::to_string(a.lines), std::to_string(b.lines));
    if (a.itemLines != b.itemLines)
        return differ("item lines", std::to_string(a.itemLines), std::to_string(b.itemLines));
    if (a.reading != b.reading)
        return differ("reading", std::to_string(static_cast<int>(a.reading)),
                      std::to_string(static_cast<int>(b.reading)));
    if (a.sequenceLine != b.sequenceLine)
        return differ("sequence line", std::to_string(a.sequenceLine),
                      std::to_string(b.sequenceLine));
    const std::pair<const char*, std::pair<const Field*, const Field*>> fields[] = {
        {"count", {&a.count, &b.count}},
        {"run", {&a.run, &b.run}},
        {"days", {&a.days, &b.days}},
    };
    for (const auto& f : fields)
        if (FieldText(*f.second.first) != FieldText(*f.second.second))
            return differ(f.first, FieldText(*f.second.first), FieldText(*f.second.second));
    if (a.countTable != b.countTable)
        return differ("count table", TableText(a.countTable), TableText(b.countTable));
    if (a.runTable != b.runTable)
        return differ("run table", TableText(a.runTable), TableText(b.runTable));
    for (size_t k = 0; k < kFindingKinds; ++k)
        if (a.notShown[k] != b.notShown[k])
            return differ(
                ("not shown " + std::string(FindingName(static_cast<FindingKind>(k)))).c_str(),
                std::to_string(a.notShown[k]), std::to_string(b.notShown[k]));
    const size_t n = std::max(a.findings.size(), b.findings.size());
    for (size_t i = 0; i < n; ++i) {
        auto text = [i](const Result& r) {
            return i < r.findings.size() ? FindingFacts(r.findings[i]) : std::string("(none)");
        };
        if (text(a) != text(b))
            return differ(("finding " + std::to_string(i + 1)).c_str(), text(a), text(b));
    }
    return "";
}

}  // namespace tvcheck_plain
