// The checker as it was first written: the whole file in memory, split into
// a vector of lines, each check a plain loop over them; with lines that end
// in CR alone read as such. Kept as the reference the streaming checker
// (tools/tvcheck) is tested and fuzzed against; both must give the same
// Result for every input.
#include "support/tvcheck_plain.h"

#include <algorithm>
#include <vector>

#include "report/Codes.h"
#include "scan/Hosts.h"
#include "support/tvcheck_plain_parts.h"

namespace tvcheck_plain {

namespace {

using namespace tvcheck;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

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
        return classes_[i] == Class::kItem && StartsWith(lines_[i].text, scan::kHostsPrefix);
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

    // The lines up to `limit` as the item checks take them.
    void CheckItems(size_t limit, bool cutShort)
    {
        std::vector<ItemLine> items;
        for (size_t i = 0; i < limit; ++i) {
            const Ending ending = lines_[i].ending;
            items.push_back(
                {classes_[i] == Class::kItem && ending != Ending::kCr && ending != Ending::kNone,
                 ItemText(i)});
        }
        tvcheck_plain::CheckItems(items, cutShort, result_);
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
        DecodeSequence(lines_[at].text, static_cast<long long>(at) + 1, result_);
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

}  // namespace

Result Check(std::string_view bytes) { return Checker(bytes).Run(); }

}  // namespace tvcheck_plain
