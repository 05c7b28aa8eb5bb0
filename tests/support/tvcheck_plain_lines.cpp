// The plain checker's lines: the file split whole into a vector of lines,
// by LF or by any line end, and each line classified.
#include "support/tvcheck_plain_parts.h"

#include <algorithm>
#include <string>
#include <utility>

#include "report/Codes.h"
#include "scan/Hosts.h"
#include "scan/Walk.h"

namespace tvcheck_plain {

namespace {

// Each line's text without the CRs and tabs at its end.
std::vector<Line> StrayEnds(std::vector<Line> lines)
{
    for (Line& line : lines) {
        while (!line.text.empty() && (line.text.back() == '\r' || line.text.back() == '\t'))
            line.text.remove_suffix(1);
    }
    return lines;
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
    return StartsWith(s, scan::kPathStart) || StartsWith(s, scan::kHostsPrefix);
}

// The end line cut short, past its first dashes.
bool EndCutShort(std::string_view t)
{
    return IsProperPrefix(t, EndLine()) && t.size() >= EndLine().find("-----") + 5;
}

}  // namespace

size_t TrailingCrs(std::string_view text)
{
    size_t crs = 0;
    while (crs < text.size() && text[text.size() - 1 - crs] == '\r')
        ++crs;
    return crs;
}

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

bool IsProperPrefix(std::string_view part, std::string_view whole)
{
    return !part.empty() && part.size() < whole.size() && StartsWith(whole, part);
}

std::string_view EndLine() { return report::kEndLine; }

std::string_view Tag() { return std::string_view(report::kSequenceTag, report::kTagLength); }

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

}  // namespace tvcheck_plain
