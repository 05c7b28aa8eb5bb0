#include "tvcheck/Check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tvcheck {

namespace {

using report::CodeKind;
using report::CodeTable;

enum class Ending {
    kCrLf,
    kLf,
    kCr,      // the file's last byte: cut off between CR and LF
    kNone,    // the file ends inside the line
    kLoneCr,  // a CR alone, in a file read with such line ends
};

// Only the last line can be cut off.
bool CutOff(Ending e) { return e == Ending::kCr || e == Ending::kNone; }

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

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// Measured once: every line is compared with them.
std::string_view Header()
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
    return StartsWith(s, "c:\\") || StartsWith(s, "hosts ");
}

// Longer than any line a report holds, so that the first bytes of a line
// tell whether it is one of them.
size_t HeadLength()
{
    static const size_t length =
        std::max({Header().size(), EndLine().size(), Tag().size(),
                  static_cast<size_t>(report::kSequenceLineLength)}) +
        1;
    return length;
}

// What is kept of a line, however long it is: its first bytes, its length,
// and the blanks at either end. That is all it takes to tell it from the
// lines of a report and to read the sequence line.
class LineText {
public:
    LineText() : keep_(HeadLength())
    {
        head_.reserve(keep_);
        afterBlanks_.reserve(keep_);
    }

    void Clear()
    {
        head_.clear();
        afterBlanks_.clear();
        size_ = lead_ = trail_ = 0;
    }

    void Append(const char* p, size_t n)
    {
        if (n == 0)
            return;
        if (head_.size() < keep_)
            head_.append(p, std::min(n, keep_ - head_.size()));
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

    unsigned long long Size() const { return size_; }
    // The first HeadLength() bytes; the whole line when it is no longer.
    std::string_view Head() const { return head_; }

    bool Is(std::string_view s) const { return size_ == s.size() && head_ == s; }
    bool StartsWith(std::string_view prefix) const { return tvcheck::StartsWith(head_, prefix); }
    bool IsProperPrefixOf(std::string_view whole) const
    {
        return size_ > 0 && size_ < whole.size() && tvcheck::StartsWith(whole, head_);
    }
    // The line without its blanks at either end is s (which is not empty).
    bool TrimmedIs(std::string_view s) const
    {
        if (lead_ == size_)
            return false;
        return size_ - lead_ - trail_ == s.size() && tvcheck::StartsWith(afterBlanks_, s);
    }

private:
    size_t keep_;
    std::string head_;
    std::string afterBlanks_;  // the first bytes after the blanks in front
    unsigned long long size_ = 0;
    unsigned long long lead_ = 0;   // blanks in front
    unsigned long long trail_ = 0;  // blanks at the end
};

Class Classify(const LineText& t, Ending ending, bool first)
{
    if (t.Size() == 0)  // a blank line is none of them; many files hold little else
        return Class::kOther;
    if (t.Is(Header()))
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
        if (first && t.IsProperPrefixOf(Header()))
            return Class::kHeaderChanged;
    }
    return Class::kOther;
}

std::string Quoted(std::string_view bytes) { return "'" + Escaped(bytes) + "'"; }

char TableLetter(CodeTable t) { return t == CodeTable::kA ? 'A' : 'B'; }
CodeTable Other(CodeTable t) { return t == CodeTable::kA ? CodeTable::kB : CodeTable::kA; }

std::string Plural(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string LineRange(long long first, long long last)
{
    if (first == last)
        return "line " + std::to_string(first);
    return "lines " + std::to_string(first) + " to " + std::to_string(last);
}

// A field of `length` bytes at `at`; absent when the line stops before it.
std::optional<std::string_view> FieldAt(const LineText& line, int at, int length)
{
    const auto from = static_cast<size_t>(at);
    const auto n = static_cast<size_t>(length);
    if (line.Size() < from + n)
        return std::nullopt;
    return line.Head().substr(from, n);
}

Field DecodeNumberField(const LineText& line, int at)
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

Field DecodeDayField(const LineText& line)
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

// Lines numbered from 0, first to last.
struct Span {
    long long first;
    long long last;
};

struct EndingRun {
    Span lines;
    Ending ending;
};

// Takes the lines one by one and keeps what the verdict needs of them; then
// gives the verdict. The lines up to the first end line are where the items
// stand: only they are counted as items and checked line by line.
class Tally {
public:
    explicit Tally(size_t earlyRuns) : earlyRuns_(earlyRuns) {}

    // `next`: the offset in the file just past the line's end.
    void Line(const LineText& text, Ending ending, unsigned long long next)
    {
        const long long i = lines_++;
        const Class c = Classify(text, ending, i == 0);
        if (i == 0)
            first_ = c;
        if (c != Class::kOther) {
            known_ = true;
            frame_ = frame_ || c != Class::kItem;
        }
        if (c == Class::kSequence) {
            if (sequences_.empty())
                firstSequence_ = text;
            sequences_.push_back(i);
        }
        if (!endSeen_) {
            if (c == Class::kHeader && i > 0)
                headers_.push_back(i);
            if (c == Class::kItem || c == Class::kOther)
                ++itemLines_;
            if (c == Class::kOther) {
                if (!others_.empty() && others_.back().last == i - 1)
                    others_.back().last = i;
                else
                    others_.push_back({i, i});
            }
            if (ending != Ending::kCrLf)
                AddLineEnd(i, ending);
            if (c == Class::kEnd || c == Class::kEndChanged) {
                endSeen_ = true;
                end_ = i;
                endChanged_ = c == Class::kEndChanged;
                endCut_ = text.IsProperPrefixOf(EndLine()) && CutOff(ending);
                endNext_ = next;
                beforeEndIsSequence_ = lastIsSequence_;
                if (lastIsSequence_)
                    beforeEnd_ = lastSequence_;
            }
        }
        lastIsSequence_ = c == Class::kSequence;
        if (lastIsSequence_)
            lastSequence_ = text;
    }

    // `count` blank lines, each ending in LF alone: what Line makes of them,
    // at once. A file of nothing but line feeds is read at the speed of the
    // disk.
    void BlankLines(long long count)
    {
        const long long i = lines_;
        lines_ += count;
        if (i == 0)
            first_ = Class::kOther;
        if (!endSeen_) {
            itemLines_ += count;
            if (!others_.empty() && others_.back().last == i - 1)
                others_.back().last = lines_ - 1;
            else
                others_.push_back({i, lines_ - 1});
            AddLineEnd(i, Ending::kLf);
            if (!lost_)
                endings_.back().lines.last = lines_ - 1;
        }
        lastIsSequence_ = false;
    }

    long long Lines() const { return lines_; }
    // Any line the program writes.
    bool Known() const { return known_; }
    // The line-end faults from before the first such line were let go: the
    // verdict needs another reading.
    bool Lost() const { return lost_; }

    // For a file with a known line. `total`: the file's size in bytes.
    void Judge(unsigned long long total, Result& result) const
    {
        Judgement(*this, total, result).Run();
    }

private:
    void AddLineEnd(long long i, Ending ending)
    {
        if (lost_)
            return;
        if (!endings_.empty() && endings_.back().lines.last == i - 1 &&
            endings_.back().ending == ending) {
            endings_.back().lines.last = i;
            return;
        }
        // Before any line of a list, these may never be findings at all.
        if (!known_ && endings_.size() >= earlyRuns_) {
            lost_ = true;
            endings_.clear();
            endings_.shrink_to_fit();
            return;
        }
        endings_.push_back({{i, i}, ending});
    }

    class Judgement {
    public:
        Judgement(const Tally& t, unsigned long long total, Result& result)
            : t_(t), total_(total), result_(result)
        {
        }

        void Run()
        {
            result_.lines = t_.lines_;
            if (t_.frame_)
                CheckReport();
            else
                CheckItemsOnly();
        }

    private:
        void Add(FindingKind kind, long long line, std::string text)
        {
            result_.findings.push_back({kind, line, std::move(text)});
        }

        // In a report, a first line that is no item stands where the header
        // belongs: a changed header, not an added line.
        bool FirstChanged() const { return t_.frame_ && t_.first_ == Class::kOther; }

        // Consecutive lines with the same fault make one finding.
        void CheckLineEnds()
        {
            for (const EndingRun& run : t_.endings_) {
                const long long first = run.lines.first + 1;
                const long long last = run.lines.last + 1;
                switch (run.ending) {
                case Ending::kLf:
                    Add(FindingKind::kLineEnd, first,
                        LineRange(first, last) + (first == last ? " ends" : " end") +
                            " in LF, not CR LF");
                    break;
                case Ending::kCr:
                    Add(FindingKind::kLineEnd, first,
                        LineRange(first, last) + " ends in CR without LF: the file is cut off");
                    break;
                case Ending::kNone:
                    Add(FindingKind::kLineEnd, first,
                        LineRange(first, last) + " has no CR LF: the file is cut off there");
                    break;
                case Ending::kLoneCr:
                    Add(FindingKind::kLineEnd, first,
                        LineRange(first, last) + (first == last ? " ends" : " end") +
                            " in CR without LF, not CR LF");
                    break;
                case Ending::kCrLf:
                    break;
                }
            }
        }

        void CheckNotItems()
        {
            for (const Span& span : t_.others_) {
                long long first = span.first + 1;
                const long long last = span.last + 1;
                if (first == 1 && FirstChanged()) {
                    if (last == 1)
                        continue;
                    first = 2;
                }
                Add(FindingKind::kNotAnItem, first,
                    LineRange(first, last) + (first == last ? " is" : " are") +
                        " not what the scan lists (a path on c:\\ or a hosts line)");
            }
        }

        void CheckItemsOnly()
        {
            CheckLineEnds();
            CheckNotItems();
            result_.itemLines = t_.lines_;
            if (result_.findings.empty()) {
                result_.verdict = Verdict::kScanEndedWithError;
                return;
            }
            result_.findings.insert(
                result_.findings.begin(),
                {FindingKind::kItemsOnly, 0,
                 "items only, with no header, sequence or end line, as a scan that ended with "
                 "an error leaves them; but not as the program writes them"});
            result_.verdict = Verdict::kNotConsistent;
        }

        void CheckReport()
        {
            CheckHeader();
            CheckSequence();

            if (!t_.endSeen_) {
                Add(FindingKind::kEndMissing, 0, "no end line");
            } else if (t_.endChanged_) {
                Add(FindingKind::kEndMalformed, t_.end_ + 1,
                    "line " + std::to_string(t_.end_ + 1) +
                        (t_.endCut_ ? ": the end line is cut short"
                                    : ": the end line is changed"));
            }
            if (t_.endSeen_ && t_.endNext_ < total_) {
                const unsigned long long extra = total_ - t_.endNext_;
                Add(FindingKind::kAfterEnd, t_.end_ + 2,
                    Plural(static_cast<long long>(extra), "byte follows", "bytes follow") +
                        " the end line (from line " + std::to_string(t_.end_ + 2) + ")");
            }

            result_.itemLines = t_.itemLines_ - (FirstChanged() ? 1 : 0);
            CheckNotItems();
            CheckLineEnds();
            CheckCount();

            result_.verdict =
                result_.findings.empty() ? Verdict::kConsistent : Verdict::kNotConsistent;
        }

        void CheckHeader()
        {
            const Class first = FirstChanged() ? Class::kHeaderChanged : t_.first_;
            for (const long long h : t_.headers_) {
                const std::string where = "line " + std::to_string(h + 1);
                Add(FindingKind::kHeaderOutOfPlace, h + 1,
                    first == Class::kHeader ? where + " repeats the header line"
                                            : "the header line is " + where + ", not line 1");
            }
            if (first == Class::kHeader || !t_.headers_.empty())
                return;
            if (first == Class::kHeaderChanged)
                Add(FindingKind::kHeaderMalformed, 1,
                    "line 1 is not the header line: it was changed");
            else if (first == Class::kItem)
                Add(FindingKind::kHeaderMissing, 0, "no header line: line 1 is already an item");
            else
                Add(FindingKind::kHeaderMissing, 0, "no header line");
        }

        void CheckSequence()
        {
            const std::vector<long long>& found = t_.sequences_;
            if (found.empty()) {
                Add(FindingKind::kSequenceMissing, 0, "no sequence line");
                return;
            }
            // Where the sequence line belongs: just before the end line, or
            // last. The facts are read from the one there, else the first.
            long long at = found.front();
            const LineText* line = &t_.firstSequence_;
            long long expected = -1;
            if (!t_.endSeen_) {
                expected = t_.lines_ - 1;
                if (t_.lastIsSequence_) {
                    at = expected;
                    line = &t_.lastSequence_;
                }
            } else if (t_.end_ > 0) {
                expected = t_.end_ - 1;
                if (t_.beforeEndIsSequence_) {
                    at = expected;
                    line = &t_.beforeEnd_;
                }
            }
            if (found.size() > 1) {
                std::string which;
                for (const long long i : found) {
                    if (!which.empty())
                        which += ", ";
                    which += std::to_string(i + 1);
                }
                Add(FindingKind::kSequenceRepeated, found[1] + 1,
                    std::to_string(found.size()) + " sequence lines (lines " + which +
                        "); the facts are read from line " + std::to_string(at + 1));
            }
            if (at != expected) {
                std::string text = "the sequence line is line " + std::to_string(at + 1);
                if (!t_.endSeen_)
                    text += "; it belongs last, after the items";
                else
                    text += "; it belongs just before the end line (line " +
                            std::to_string(t_.end_ + 1) + ")";
                Add(FindingKind::kSequenceOutOfPlace, at + 1, text);
            }
            result_.sequenceLine = true;
            Decode(*line, at + 1);
        }

        void Decode(const LineText& line, long long number)
        {
            const std::string prefix = "sequence line (line " + std::to_string(number) + "): ";
            auto malformed = [&](const std::string& what) {
                Add(FindingKind::kSequenceMalformed, number, prefix + what);
            };

            const unsigned long long length = line.Size();
            const auto expected = static_cast<unsigned long long>(report::kSequenceLineLength);
            if (!line.StartsWith(Tag()) && !line.IsProperPrefixOf(Tag()))
                malformed("the tag is not " + Quoted(Tag()));
            if (length < expected)
                malformed(std::to_string(length) + " characters, not " +
                          std::to_string(expected) + ": cut short");
            else if (length > expected)
                malformed(std::to_string(length) + " characters, not " +
                          std::to_string(expected));

            const std::string_view separator(report::kSequenceSeparator,
                                             report::kSeparatorLength);
            const auto sep = FieldAt(line, report::kSeparatorAt, report::kSeparatorLength);
            if (sep && *sep != separator)
                malformed("the separator is " + Quoted(*sep) + ", not " + Quoted(separator));
            for (const int at :
                 {report::kFillerPairAt, report::kFillerPairAt + 1, report::kFillerAt}) {
                const auto filler = FieldAt(line, at, 1);
                if (filler && !report::IsFillerLetter((*filler)[0]))
                    malformed("the filler " + Quoted(*filler) + " at character " +
                              std::to_string(at + 1) + " is not a letter the program draws");
            }

            result_.count = DecodeNumberField(line, report::kCountCodeAt);
            result_.run = DecodeNumberField(line, report::kRunCodeAt);
            result_.days = DecodeDayField(line);
            if (result_.count.kind == FieldKind::kUnknown)
                Add(FindingKind::kUnknownCode, number,
                    prefix + "the count code " + Quoted(result_.count.code) +
                        " is in neither table");
            if (result_.run.kind == FieldKind::kUnknown)
                Add(FindingKind::kUnknownCode, number,
                    prefix + "the run code " + Quoted(result_.run.code) + " is in neither table");
            if (result_.days.kind == FieldKind::kUnknown)
                Add(FindingKind::kUnknownCode, number,
                    prefix + "the day code " + Quoted(result_.days.code) + " is not a day code");

            const Field& c = result_.count;
            const Field& r = result_.run;
            if (c.table) {
                result_.countTable = *c.table;
                result_.runTable = Other(*c.table);
                if (r.table && *r.table == *c.table)
                    Add(FindingKind::kSameTable, number,
                        prefix + "the count code " + c.code + " and the run code " + r.code +
                            " are both from table " + TableLetter(*c.table) +
                            "; the program takes them from different tables");
            } else if (r.table) {
                result_.runTable = *r.table;
                result_.countTable = Other(*r.table);
            }
        }

        void CheckCount()
        {
            const Field& c = result_.count;
            const long long have = result_.itemLines;
            if (c.kind == FieldKind::kEntry) {
                const long long said = c.value;
                const std::string tail = ": the count code says " + std::to_string(said) +
                                         ", the file holds " + std::to_string(have);
                if (have < said)
                    Add(FindingKind::kItemsRemoved, 0,
                        Plural(said - have, "item line", "item lines") + " removed" + tail);
                else if (have > said)
                    Add(FindingKind::kItemsAdded, 0,
                        Plural(have - said, "item line", "item lines") + " added" + tail);
            } else if (c.kind == FieldKind::kFallback && have < report::kCodeCount) {
                Add(FindingKind::kItemsRemoved, 0,
                    "at least " +
                        Plural(report::kCodeCount - have, "item line", "item lines") +
                        " removed: the count code says more than " +
                        std::to_string(report::kCodeCount - 1) + ", the file holds " +
                        std::to_string(have));
            }
        }

        const Tally& t_;
        unsigned long long total_;
        Result& result_;
    };

    size_t earlyRuns_;
    long long lines_ = 0;
    bool known_ = false;
    bool frame_ = false;  // a line of a report other than an item
    Class first_ = Class::kOther;

    // Up to the end line.
    std::vector<long long> headers_;  // header lines after line 1
    long long itemLines_ = 0;         // items and other lines, line 1 too
    std::vector<Span> others_;        // lines that are neither item nor report line
    std::vector<EndingRun> endings_;  // lines not ending in CR LF
    bool lost_ = false;

    // The first end line.
    bool endSeen_ = false;
    long long end_ = 0;
    bool endChanged_ = false;
    bool endCut_ = false;
    unsigned long long endNext_ = 0;

    // Sequence lines anywhere, and the ones the facts may be read from.
    std::vector<long long> sequences_;
    LineText firstSequence_;
    bool lastIsSequence_ = false;  // the line last taken
    LineText lastSequence_;
    bool beforeEndIsSequence_ = false;
    LineText beforeEnd_;
};

// Cuts the bytes into lines, in pieces of any size: a line ends at LF, and a
// CR just before the LF belongs to the line end. Read with `loneCr`, a CR
// followed by anything but LF ends a line too.
class Splitter {
public:
    Splitter(Tally& tally, bool loneCr) : tally_(tally), loneCr_(loneCr) {}

    // `at`: the offset in the file of p[0].
    void Feed(const char* p, size_t n, unsigned long long at)
    {
        size_t i = 0;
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
            if (p[i] == '\n' && text_.Size() == 0) {
                size_t blank = i + 1;
                while (blank < n && p[blank] == '\n')
                    ++blank;
                tally_.BlankLines(static_cast<long long>(blank - i));
                i = blank;
                continue;
            }
            i = loneCr_ ? NextLoneCr(p, n, i, at) : Next(p, n, i, at);
        }
    }

    // `total`: the file's size.
    void Finish(unsigned long long total)
    {
        if (crHeld_)
            EndLine(loneCr_ ? Ending::kLoneCr : Ending::kCr, total);
        else if (text_.Size() > 0)
            EndLine(Ending::kNone, total);
        crHeld_ = false;
    }

private:
    // Takes the bytes from p[i] to the next line end and that too; returns
    // where the next line starts (n at the end of the piece).
    size_t Next(const char* p, size_t n, size_t i, unsigned long long at)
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
        if (stop > i && p[stop - 1] == '\r') {
            text_.Append(p + i, stop - 1 - i);
            EndLine(Ending::kCrLf, at + stop + 1);
        } else {
            text_.Append(p + i, stop - i);
            EndLine(Ending::kLf, at + stop + 1);
        }
        return stop + 1;
    }

    size_t NextLoneCr(const char* p, size_t n, size_t i, unsigned long long at)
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

    void EndLine(Ending ending, unsigned long long next)
    {
        tally_.Line(text_, ending, next);
        text_.Clear();
    }

    Tally& tally_;
    bool loneCr_;
    LineText text_;
    bool crHeld_ = false;  // the last byte fed was a CR, not yet in text_
};

// Reads one file in pieces of any size.
class Reader {
public:
    explicit Reader(size_t earlyRuns)
        : tally_(earlyRuns),
          splitter_(tally_, false),
          crTally_(earlyRuns),
          crSplitter_(crTally_, true)
    {
    }

    void Feed(const char* p, size_t n)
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

    // False when the file must be read again (see Tally::Lost).
    bool Finish(Result& result)
    {
        if (!started_)
            Start();
        splitter_.Finish(total_);
        result = Result();
        if (total_ == 0) {
            result.verdict = Verdict::kEmpty;
            return true;
        }
        if (bom_)
            result.findings.push_back(
                {FindingKind::kByteOrderMark, 1,
                 "the file starts with a UTF-8 byte-order mark: it was saved again by an editor"});
        const Tally* lines = &tally_;
        if (CrToo()) {
            crSplitter_.Finish(total_);
            if (crTally_.Known() && (!tally_.Known() || crTally_.Lines() > 1))
                lines = &crTally_;
        }
        if (!lines->Known()) {
            result.lines = tally_.Lines();
            result.verdict = Verdict::kNotAList;
            result.notAListReason = NotAListReason();
            return true;
        }
        if (lines->Lost())
            return false;
        lines->Judge(total_, result);
        return true;
    }

private:
    void Start()
    {
        started_ = true;
        if (start_ == kBom) {
            bom_ = true;
            at_ = start_.size();
        } else {
            splitter_.Feed(start_.data(), start_.size(), 0);
            if (CrToo())
                crSplitter_.Feed(start_.data(), start_.size(), 0);
            at_ = start_.size();
        }
    }

    bool Utf16() const { return StartsWith(start_, "\xFF\xFE") || StartsWith(start_, "\xFE\xFF"); }

    // 8-bit text where no line of a list turns up the ordinary way, or with
    // no LF at all, may have lines that end in CR alone: it is read that way
    // as well, as long as it may be such a file.
    bool CrToo()
    {
        if (crOn_ && ((tally_.Known() && lf_) || nul_ || Utf16())) {
            crOn_ = false;
            crTally_ = Tally(0);
        }
        return crOn_;
    }

    std::string NotAListReason() const
    {
        if (Utf16())
            return "UTF-16 text (saved again by an editor?); the program writes 8-bit text";
        if (nul_)
            return "binary data; no line the program writes";
        return "no header, sequence, end or item line";
    }

    Tally tally_;
    Splitter splitter_;
    Tally crTally_;  // the same bytes with lines that may end in CR alone
    Splitter crSplitter_;
    bool crOn_ = true;
    std::string start_;  // the file's first bytes, as many as a byte-order mark has
    bool started_ = false;
    bool bom_ = false;
    bool nul_ = false;
    bool lf_ = false;
    unsigned long long total_ = 0;  // bytes fed
    unsigned long long at_ = 0;     // offset of the next byte for the splitter
};

constexpr size_t kPiece = 64 * 1024;
constexpr size_t kAllRuns = SIZE_MAX;

std::string FieldCodeNote(const Field& f, bool numberField)
{
    switch (f.kind) {
    case FieldKind::kEntry:
        if (numberField && f.table)
            return " (code " + f.code + ", table " + TableLetter(*f.table) + ")";
        return " (code " + f.code + ")";
    case FieldKind::kFallback:
        return numberField ? " (code " + f.code + ", the fallback of both tables)"
                           : " (code " + f.code + ", the fallback)";
    case FieldKind::kUnknown:
    case FieldKind::kAbsent:
        break;
    }
    return "";
}

std::string NumberOrFallbackText(const Result& r, const Field& f, const std::string& fallback,
                                 const char* unknownWhat)
{
    switch (f.kind) {
    case FieldKind::kEntry:
        return std::to_string(f.value);
    case FieldKind::kFallback:
        return fallback;
    case FieldKind::kUnknown:
        return std::string("unknown: ") + Quoted(f.code) + " is " + unknownWhat;
    case FieldKind::kAbsent:
        break;
    }
    return r.sequenceLine ? "none: the sequence line stops before it" : "none: no sequence line";
}

std::string TablesText(const Result& r)
{
    if (!r.sequenceLine)
        return "none: no sequence line";
    if (!r.countTable)
        return "not known: neither code is from a table";
    std::string text = std::string(1, TableLetter(*r.countTable)) + " served the item count, " +
                       TableLetter(*r.runTable) + " the run count";
    if (!r.count.table)
        text += " (told by the run code)";
    else if (r.run.table && *r.run.table == *r.count.table)
        text += " (but the run code is from " + std::string(1, TableLetter(*r.run.table)) + ")";
    return text;
}

std::string VerdictText(const Result& r)
{
    switch (r.verdict) {
    case Verdict::kConsistent:
        return "consistent";
    case Verdict::kNotConsistent:
        return "NOT consistent (" + Plural(static_cast<long long>(r.findings.size()), "finding",
                                           "findings") + ")";
    case Verdict::kScanEndedWithError:
        return "scan ended with an error: items only, no header, sequence or end line; "
               "nothing to check them against";
    case Verdict::kEmpty:
        return "empty list: saved before any scan, or after a scan that ended with an error "
               "before it listed anything";
    case Verdict::kNotAList:
        return "not a saved list: " + r.notAListReason;
    }
    return "";
}

void JsonString(std::string& out, std::string_view s)
{
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 32 || c >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    out += '"';
}

std::string_view FieldKindName(FieldKind k)
{
    switch (k) {
    case FieldKind::kEntry:
        return "entry";
    case FieldKind::kFallback:
        return "fallback";
    case FieldKind::kUnknown:
        return "unknown";
    case FieldKind::kAbsent:
        return "absent";
    }
    return "";
}

void JsonField(std::string& out, const Field& f, const std::string& text, bool numberField)
{
    out += "{\"kind\":\"";
    out += FieldKindName(f.kind);
    out += "\",\"code\":";
    if (f.kind == FieldKind::kAbsent)
        out += "null";
    else
        JsonString(out, f.code);
    out += ",\"value\":";
    out += f.kind == FieldKind::kEntry ? std::to_string(f.value) : "null";
    if (numberField) {
        out += ",\"table\":";
        out += f.table ? std::string("\"") + TableLetter(*f.table) + "\"" : "null";
    }
    out += ",\"text\":";
    JsonString(out, text);
    out += '}';
}

std::string JsonTable(const std::optional<CodeTable>& t)
{
    return t ? std::string("\"") + TableLetter(*t) + "\"" : "null";
}

}  // namespace

bool Result::Has(FindingKind kind) const
{
    for (const Finding& f : findings)
        if (f.kind == kind)
            return true;
    return false;
}

Result Check(Source& source, size_t earlyRuns)
{
    const std::unique_ptr<char[]> piece(new char[kPiece]);
    for (;;) {
        Reader reader(earlyRuns);
        while (const size_t got = source.Read(piece.get(), kPiece))
            reader.Feed(piece.get(), got);
        Result result;
        if (reader.Finish(result))
            return result;
        source.Restart();
        earlyRuns = kAllRuns;
    }
}

Result Check(std::string_view bytes)
{
    size_t earlyRuns = kEarlyRuns;
    for (;;) {
        Reader reader(earlyRuns);
        reader.Feed(bytes.data(), bytes.size());
        Result result;
        if (reader.Finish(result))
            return result;
        earlyRuns = kAllRuns;
    }
}

std::string Escaped(std::string_view bytes)
{
    std::string out;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c < 127 && c != '\\') {
            out += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string_view FindingName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::kItemsRemoved:
        return "items_removed";
    case FindingKind::kItemsAdded:
        return "items_added";
    case FindingKind::kHeaderMissing:
        return "header_missing";
    case FindingKind::kHeaderMalformed:
        return "header_malformed";
    case FindingKind::kHeaderOutOfPlace:
        return "header_out_of_place";
    case FindingKind::kSequenceMissing:
        return "sequence_missing";
    case FindingKind::kSequenceMalformed:
        return "sequence_malformed";
    case FindingKind::kSequenceOutOfPlace:
        return "sequence_out_of_place";
    case FindingKind::kSequenceRepeated:
        return "sequence_repeated";
    case FindingKind::kEndMissing:
        return "end_missing";
    case FindingKind::kEndMalformed:
        return "end_malformed";
    case FindingKind::kUnknownCode:
        return "unknown_code";
    case FindingKind::kSameTable:
        return "same_table";
    case FindingKind::kLineEnd:
        return "line_end";
    case FindingKind::kAfterEnd:
        return "after_end";
    case FindingKind::kNotAnItem:
        return "not_an_item";
    case FindingKind::kByteOrderMark:
        return "byte_order_mark";
    case FindingKind::kItemsOnly:
        return "items_only";
    }
    return "";
}

std::string_view VerdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::kConsistent:
        return "consistent";
    case Verdict::kNotConsistent:
        return "not_consistent";
    case Verdict::kScanEndedWithError:
        return "scan_ended_with_error";
    case Verdict::kEmpty:
        return "empty";
    case Verdict::kNotAList:
        return "not_a_list";
    }
    return "";
}

std::string CountText(const Result& result, const Field& field)
{
    return NumberOrFallbackText(result, field, "more than " + std::to_string(report::kCodeCount - 1),
                                "in neither table");
}

std::string DaysText(const Result& result, const Field& field)
{
    return NumberOrFallbackText(
        result, field, "more than " + std::to_string(report::kDayCount - 1) + " days or clock set back",
        "not a day code");
}

std::string Readable(std::string_view name, const Result& r)
{
    std::string out(name);
    out += '\n';
    auto fact = [&out](const char* label, const std::string& value) {
        char head[24];
        std::snprintf(head, sizeof head, "  %-16s", label);
        out += head;
        out += value;
        out += '\n';
    };
    fact("item count:", CountText(r, r.count) + FieldCodeNote(r.count, true));
    fact("run count:", CountText(r, r.run) + FieldCodeNote(r.run, true));
    fact("days since use:", DaysText(r, r.days) + FieldCodeNote(r.days, false));
    fact("tables:", TablesText(r));
    fact("item lines:", std::to_string(r.itemLines) + " (of " +
                            Plural(r.lines, "line", "lines") + " in the file)");
    for (const Finding& f : r.findings)
        fact("finding:", f.text);
    fact("verdict:", VerdictText(r));
    return out;
}

std::string Json(std::string_view name, const Result& r)
{
    std::string out = "{\"file\":";
    JsonString(out, name);
    out += ",\"verdict\":\"";
    out += VerdictName(r.verdict);
    out += "\",\"item_count\":";
    JsonField(out, r.count, CountText(r, r.count), true);
    out += ",\"run_count\":";
    JsonField(out, r.run, CountText(r, r.run), true);
    out += ",\"days_since_use\":";
    JsonField(out, r.days, DaysText(r, r.days), false);
    out += ",\"count_table\":" + JsonTable(r.countTable);
    out += ",\"run_table\":" + JsonTable(r.runTable);
    out += ",\"item_lines\":" + std::to_string(r.itemLines);
    out += ",\"lines\":" + std::to_string(r.lines);
    out += ",\"findings\":[";
    for (size_t i = 0; i < r.findings.size(); ++i) {
        const Finding& f = r.findings[i];
        out += i ? ",{\"kind\":\"" : "{\"kind\":\"";
        out += FindingName(f.kind);
        out += "\",\"line\":";
        out += f.line > 0 ? std::to_string(f.line) : "null";
        out += ",\"text\":";
        JsonString(out, f.text);
        out += '}';
    }
    out += "]}\n";
    return out;
}

}  // namespace tvcheck
