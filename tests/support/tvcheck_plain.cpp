// The checker as it was first written: the whole file in memory, split into
// a vector of lines, each check a plain loop over them; with lines that end
// in CR alone read as such. Kept as the reference the streaming checker
// (tools/tvcheck) is tested and fuzzed against; both must give the same
// Result for every input.
#include "support/tvcheck_plain.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace tvcheck_plain {

namespace {

using namespace tvcheck;

using report::CodeKind;
using report::CodeTable;

// kLoneCr: a CR that is followed by no LF, in a file read with such line ends.
enum class Ending { kCrLf, kLf, kCr, kNone, kLoneCr };

struct Line {
    std::string_view text;  // without its line end
    Ending ending;
    size_t next;  // offset just past the line end
};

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
        lines.push_back({text, ending, lf == std::string_view::npos ? bytes.size() : lf + 1});
        at = lines.back().next;
    }
    return lines;
}

// Line ends: CR LF, LF, or a CR alone.
std::vector<Line> SplitLinesAnyEnd(std::string_view bytes, size_t from)
{
    std::vector<Line> lines;
    size_t at = from;
    while (at < bytes.size()) {
        const size_t stop = bytes.find_first_of("\r\n", at);
        if (stop == std::string_view::npos) {
            lines.push_back({bytes.substr(at), Ending::kNone, bytes.size()});
            break;
        }
        const std::string_view text = bytes.substr(at, stop - at);
        if (bytes[stop] == '\n')
            lines.push_back({text, Ending::kLf, stop + 1});
        else if (stop + 1 < bytes.size() && bytes[stop + 1] == '\n')
            lines.push_back({text, Ending::kCrLf, stop + 2});
        else
            lines.push_back({text, Ending::kLoneCr, stop + 1});
        at = lines.back().next;
    }
    return lines;
}

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

std::string_view Header() { return report::kHeaderLine; }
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
bool LooksLikeItem(std::string_view s)
{
    return StartsWith(s, "c:\\") || StartsWith(s, "hosts ");
}

bool IsProperPrefix(std::string_view part, std::string_view whole)
{
    return !part.empty() && part.size() < whole.size() && StartsWith(whole, part);
}

Class Classify(const Line& line, bool first, bool last)
{
    const std::string_view t = line.text;
    if (t == Header())
        return Class::kHeader;
    if (t == EndLine())
        return Class::kEnd;
    if (StartsWith(t, TagWords()))
        return Class::kSequence;
    if (TrimBlanks(t) == TrimBlanks(EndLine()))
        return Class::kEndChanged;
    if (LooksLikeItem(t))
        return Class::kItem;
    // A file cut off inside its last line leaves a piece of it.
    if (last && (line.ending == Ending::kCr || line.ending == Ending::kNone)) {
        if (IsProperPrefix(t, Tag()))
            return Class::kSequence;
        if (IsProperPrefix(t, EndLine()))
            return Class::kEndChanged;
        if (first && IsProperPrefix(t, Header()))
            return Class::kHeaderChanged;
    }
    return Class::kOther;
}

std::string Show(std::string_view bytes)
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

std::string Quoted(std::string_view bytes) { return "'" + Show(bytes) + "'"; }

char TableLetter(CodeTable t) { return t == CodeTable::kA ? 'A' : 'B'; }
CodeTable Other(CodeTable t) { return t == CodeTable::kA ? CodeTable::kB : CodeTable::kA; }

std::string Plural(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string LineRange(int first, int last)
{
    if (first == last)
        return "line " + std::to_string(first);
    return "lines " + std::to_string(first) + " to " + std::to_string(last);
}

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

const char kNoLine[] = "no header, sequence, end or item line";

class Checker {
public:
    explicit Checker(std::string_view bytes) : bytes_(bytes) {}

    Result Run()
    {
        if (bytes_.empty()) {
            result_.verdict = Verdict::kEmpty;
            return result_;
        }
        size_t from = 0;
        if (StartsWith(bytes_, kBom)) {
            Add(FindingKind::kByteOrderMark, 1,
                "the file starts with a UTF-8 byte-order mark: it was saved again by an editor");
            from = kBom.size();
        }
        lines_ = SplitLines(bytes_, from);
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
        if ((!anyKnown || noLf) && NotAListReason() == kNoLine) {
            const std::vector<Line> lfLines = lines_;
            const std::vector<Class> lfClasses = classes_;
            lines_ = SplitLinesAnyEnd(bytes_, from);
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
            result_.notAListReason = NotAListReason();
            return result_;
        }
        if (anyFrame)
            CheckReport();
        else
            CheckItemsOnly();
        return result_;
    }

private:
    void Add(FindingKind kind, int line, std::string text)
    {
        result_.findings.push_back({kind, line, std::move(text)});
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

    std::string NotAListReason() const
    {
        const std::string_view b = bytes_;
        if (StartsWith(b, "\xFF\xFE") || StartsWith(b, "\xFE\xFF"))
            return "UTF-16 text (saved again by an editor?); the program writes 8-bit text";
        if (b.find('\0') != std::string_view::npos)
            return "binary data; no line the program writes";
        return kNoLine;
    }

    // Consecutive lines with the same fault make one finding.
    void CheckLineEnds(size_t limit)
    {
        size_t i = 0;
        while (i < limit) {
            const Ending e = lines_[i].ending;
            if (e == Ending::kCrLf) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j + 1 < limit && lines_[j + 1].ending == e)
                ++j;
            const int first = static_cast<int>(i) + 1;
            const int last = static_cast<int>(j) + 1;
            switch (e) {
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
            const int first = static_cast<int>(i) + 1;
            const int last = static_cast<int>(j) + 1;
            Add(FindingKind::kNotAnItem, first,
                LineRange(first, last) + (first == last ? " is" : " are") +
                    " not what the scan lists (a path on c:\\ or a hosts line)");
            i = j + 1;
        }
    }

    void CheckItemsOnly()
    {
        const size_t n = lines_.size();
        CheckLineEnds(n);
        CheckNotItems(n);
        result_.itemLines = static_cast<int>(n);
        if (result_.findings.empty()) {
            result_.verdict = Verdict::kScanEndedWithError;
            return;
        }
        result_.findings.insert(
            result_.findings.begin(),
            {FindingKind::kItemsOnly, 0,
             "items only, with no header, sequence or end line, as a scan that ended with an "
             "error leaves them; but not as the program writes them"});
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

        CheckHeader(limit);

        // Where the sequence line belongs: just before the end line, or last.
        const size_t expected = end == none ? n - 1 : (end == 0 ? none : end - 1);
        CheckSequence(expected, end);

        if (end == none) {
            Add(FindingKind::kEndMissing, 0, "no end line");
        } else if (classes_[end] == Class::kEndChanged) {
            const bool cut = IsProperPrefix(lines_[end].text, EndLine()) &&
                             (lines_[end].ending == Ending::kCr ||
                              lines_[end].ending == Ending::kNone);
            Add(FindingKind::kEndMalformed, static_cast<int>(end) + 1,
                "line " + std::to_string(end + 1) +
                    (cut ? ": the end line is cut short" : ": the end line is changed"));
        }
        if (end != none && lines_[end].next < bytes_.size()) {
            const size_t extra = bytes_.size() - lines_[end].next;
            Add(FindingKind::kAfterEnd, static_cast<int>(end) + 2,
                Plural(static_cast<long long>(extra), "byte follows", "bytes follow") +
                    " the end line (from line " + std::to_string(end + 2) + ")");
        }

        for (size_t i = 0; i < limit; ++i)
            if (classes_[i] == Class::kItem || classes_[i] == Class::kOther)
                ++result_.itemLines;
        CheckNotItems(limit);
        CheckLineEnds(limit);
        CheckCount();

        result_.verdict =
            result_.findings.empty() ? Verdict::kConsistent : Verdict::kNotConsistent;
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
            const std::string where = "line " + std::to_string(h + 1);
            Add(FindingKind::kHeaderOutOfPlace, static_cast<int>(h) + 1,
                classes_[0] == Class::kHeader ? where + " repeats the header line"
                                              : "the header line is " + where + ", not line 1");
        }
        if (classes_[0] == Class::kHeader || !headers.empty())
            return;
        if (classes_[0] == Class::kHeaderChanged)
            Add(FindingKind::kHeaderMalformed, 1, "line 1 is not the header line: it was changed");
        else if (classes_[0] == Class::kItem)
            Add(FindingKind::kHeaderMissing, 0, "no header line: line 1 is already an item");
        else
            Add(FindingKind::kHeaderMissing, 0, "no header line");
    }

    void CheckSequence(size_t expected, size_t end)
    {
        std::vector<size_t> found;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (classes_[i] == Class::kSequence)
                found.push_back(i);
        if (found.empty()) {
            Add(FindingKind::kSequenceMissing, 0, "no sequence line");
            return;
        }
        size_t at = found.front();
        for (const size_t i : found)
            if (i == expected)
                at = i;
        if (found.size() > 1) {
            std::string which;
            for (const size_t i : found)
                which += (which.empty() ? "" : ", ") + std::to_string(i + 1);
            Add(FindingKind::kSequenceRepeated, static_cast<int>(found[1]) + 1,
                std::to_string(found.size()) + " sequence lines (lines " + which +
                    "); the facts are read from line " + std::to_string(at + 1));
        }
        if (at != expected) {
            std::string text = "the sequence line is line " + std::to_string(at + 1);
            if (end == lines_.size())
                text += "; it belongs last, after the items";
            else
                text += "; it belongs just before the end line (line " + std::to_string(end + 1) +
                        ")";
            Add(FindingKind::kSequenceOutOfPlace, static_cast<int>(at) + 1, text);
        }
        result_.sequenceLine = true;
        Decode(lines_[at].text, static_cast<int>(at) + 1);
    }

    void Decode(std::string_view line, int number)
    {
        const std::string prefix = "sequence line (line " + std::to_string(number) + "): ";
        auto malformed = [&](const std::string& what) {
            Add(FindingKind::kSequenceMalformed, number, prefix + what);
        };

        const int length = static_cast<int>(line.size());
        if (!StartsWith(line, Tag()) && !IsProperPrefix(line, Tag()))
            malformed("the tag is not " + Quoted(Tag()));
        if (length < report::kSequenceLineLength)
            malformed(std::to_string(length) + " characters, not " +
                      std::to_string(report::kSequenceLineLength) + ": cut short");
        else if (length > report::kSequenceLineLength)
            malformed(std::to_string(length) + " characters, not " +
                      std::to_string(report::kSequenceLineLength));

        const std::string_view separator(report::kSequenceSeparator, report::kSeparatorLength);
        const auto sep = FieldAt(line, report::kSeparatorAt, report::kSeparatorLength);
        if (sep && *sep != separator)
            malformed("the separator is " + Quoted(*sep) + ", not " + Quoted(separator));
        for (const int at : {report::kFillerPairAt, report::kFillerPairAt + 1, report::kFillerAt}) {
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
                prefix + "the count code " + Quoted(result_.count.code) + " is in neither table");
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
                "at least " + Plural(report::kCodeCount - have, "item line", "item lines") +
                    " removed: the count code says more than " +
                    std::to_string(report::kCodeCount - 1) + ", the file holds " +
                    std::to_string(have));
        }
    }

    std::string_view bytes_;
    std::vector<Line> lines_;
    std::vector<Class> classes_;
    Result result_;
};

std::string TableText(const std::optional<CodeTable>& t)
{
    return t ? std::string(1, TableLetter(*t)) : std::string("-");
}

std::string FieldText(const Field& f)
{
    return std::to_string(static_cast<int>(f.kind)) + " '" + Show(f.code) + "' " +
           std::to_string(f.value) + " " + TableText(f.table);
}

}  // namespace

Result Check(std::string_view bytes)
{
    return Checker(bytes).Run();
}

std::string Difference(const Result& a, const Result& b)
{
    auto differ = [](const char* what, const std::string& x, const std::string& y) {
        return std::string(what) + ": " + x + " / " + y;
    };
    if (a.verdict != b.verdict)
        return differ("verdict", std::string(VerdictName(a.verdict)),
                      std::string(VerdictName(b.verdict)));
    if (a.notAListReason != b.notAListReason)
        return differ("reason", a.notAListReason, b.notAListReason);
    if (a.lines != b.lines)
        return differ("lines", std::to_string(a.lines), std::to_string(b.lines));
    if (a.itemLines != b.itemLines)
        return differ("item lines", std::to_string(a.itemLines), std::to_string(b.itemLines));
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
    const size_t n = std::max(a.findings.size(), b.findings.size());
    for (size_t i = 0; i < n; ++i) {
        auto text = [i](const Result& r) {
            if (i >= r.findings.size())
                return std::string("(none)");
            const Finding& f = r.findings[i];
            return std::string(FindingName(f.kind)) + " " + std::to_string(f.line) + " " +
                   Show(f.text);
        };
        if (text(a) != text(b))
            return differ(("finding " + std::to_string(i + 1)).c_str(), text(a), text(b));
    }
    return "";
}

}  // namespace tvcheck_plain
