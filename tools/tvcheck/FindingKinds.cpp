/*
 * Puts findings into words by way of one constant table, kRows, with a row for each kind.
 * FindingName, FindingKindText and FindingText look the row up by the kind's number; the last then
 * calls the row's own writer, which picks its sentence by the finding's detail. The fields of a
 * Finding change their sense with the kind: have and said are item counts in one writer, line
 * lengths in another, copies and rules in a third. Compile-time checks tie the table to
 * FindingKind, so the lookup itself needs no search and no check.
 */
#include "tvcheck/FindingKinds.h"

#include <cstddef>
#include <iterator>

#include "report/Codes.h"
#include "tvcheck/Line.h"
#include "tvcheck/Wording.h"

namespace tvcheck {

namespace {

std::string LineOf(const Finding& f) { return "line " + std::to_string(f.line); }

std::string LineRange(long long first, long long last)
{
    if (first == last)
        return "line " + std::to_string(first);
    return "lines " + std::to_string(first) + " to " + std::to_string(last);
}

// "line 3 is " or "lines 3 to 5 are ", for the lines of a run.
std::string RunIs(const Finding& f)
{
    return LineRange(f.line, f.last) + (f.line == f.last ? " is " : " are ");
}
std::string Paths(const Finding& f) { return f.line == f.last ? "a path" : "paths"; }
std::string HostsLines(const Finding& f)
{
    return f.line == f.last ? "a hosts line" : "hosts lines";
}

// The word "added" or "removed" comes from the kind, not from the numbers, so whoever makes the
// finding must have the two agree.
std::string CountFault(const Finding& f)
{
    const char* change = f.kind == FindingKind::kItemsAdded ? " added" : " removed";
    // The fallback code gives no exact count, just that there were kCodeCount items or more, so
    // the difference is a lower bound. If kCodeCount were 100 and the file held 90, at least 10
    // lines would be gone. This relies on have being below kCodeCount; otherwise the number would
    // be zero or negative.
    if (f.detail == Detail::kFallbackCount)
        return "at least " + Plural(report::kCodeCount - f.have, "item line", "item lines") +
               change + ": the count code says more than " +
               std::to_string(report::kCodeCount - 1) + ", the file holds " +
               std::to_string(f.have);
    // The smaller count is taken from the larger, so the number is never negative: said 12 and
    // have 10 give 2 lines removed, said 10 and have 12 give 2 added.
    return Plural(f.have < f.said ? f.said - f.have : f.have - f.said, "item line", "item lines") +
           change + ": the count code says " + std::to_string(f.said) + ", the file holds " +
           std::to_string(f.have);
}

// What is wrong with the sequence line or one of its codes.
std::string SequenceFault(const Finding& f)
{
    // The detail alone decides the words and which fields are read: code for the details that
    // quote a piece of the line, have and said for the length, character for the filler's place.
    switch (f.detail) {
    case Detail::kTag:
        return "the tag is not " + Quoted(Tag());
    case Detail::kLength:
        // Here have and said are lengths in characters. 18 against 20 reads "18 characters, not
        // 20: cut short"; a line that is too long gets no such ending, since nothing was cut from
        // it.
        return std::to_string(f.have) + " characters, not " + std::to_string(f.said) +
               (f.have < f.said ? ": cut short" : "");
    case Detail::kSeparator:
        // The expected separator is made from a pointer and a length, so it does not depend on a
        // NUL after it.
        return "the separator is " + Quoted(f.code) + ", not " +
               Quoted(std::string_view(report::kSequenceSeparator, report::kSeparatorLength));
    case Detail::kFiller:
        return "the filler " + Quoted(f.code) + " at character " + std::to_string(f.character) +
               " is not a letter the program draws";
    case Detail::kCountCode:
        return "the count code " + Quoted(f.code) + " is in neither table";
    case Detail::kRunCode:
        return "the run code " + Quoted(f.code) + " is in neither table";
    case Detail::kDayCode:
        return "the day code " + Quoted(f.code) + " is not a day code";
    // Details that belong to other kinds end here and give an empty text. SequenceLineFault would
    // then stop after its colon, so a new detail of the sequence line needs a case above.
    default:
        break;
    }
    return "";
}

// Serves two rows of the table, kSequenceMalformed and kUnknownCode: both name the line the same
// way, and SequenceFault tells them apart by the detail.
std::string SequenceLineFault(const Finding& f)
{
    return "sequence line (" + LineOf(f) + "): " + SequenceFault(f);
}

// Reads the table through f.table without a test, so a finding of this kind must carry one. One
// letter is enough, as both codes come from that same table.
std::string SameTable(const Finding& f)
{
    return "sequence line (" + LineOf(f) + "): the count code " + f.code + " and the run code " +
           f.runCode + " are both from table " + TableLetter(*f.table) +
           "; the program takes them from different tables";
}

// An otherLine of 0 means there is no end line to name, so the place is given relative to the
// items instead. Line numbers count from 1, which leaves 0 free for this.
std::string SequenceOutOfPlace(const Finding& f)
{
    return "the sequence line is " + LineOf(f) +
           (f.otherLine == 0 ? "; it belongs last, after the items"
                             : "; it belongs just before the end line (line " +
                                   std::to_string(f.otherLine) + ")");
}

std::string SequenceRepeated(const Finding& f)
{
    std::string which;
    for (const long long i : f.lines)
        which += (which.empty() ? "" : ", ") + std::to_string(i);
    if (f.have > static_cast<long long>(f.lines.size()))
        which += ", ...";
    return std::to_string(f.have) + " sequence lines (lines " + which +
           "); the facts are read from line " + std::to_string(f.otherLine);
}

// A run of lines shares one detail, so one sentence covers it. The two cases for a file that is
// cut off have a fixed singular verb, because just the last line of a file can lack its LF; the
// others use the verb that fits the run.
std::string LineEnd(const Finding& f)
{
    const std::string lines = LineRange(f.line, f.last);
    const char* end = f.line == f.last ? " ends" : " end";
    switch (f.detail) {
    case Detail::kLf:
        return lines + end + " in LF, not CR LF";
    case Detail::kCrAtEnd:
        return lines + " ends in CR without LF: the file is cut off";
    case Detail::kNoLineEnd:
        return lines + " has no CR LF: the file is cut off there";
    case Detail::kLoneCr:
        return lines + end + " in CR without LF, not CR LF";
    case Detail::kStrayCr:
        return lines + end + " in CR CR LF, not CR LF";
    case Detail::kStrayTab:
        return lines + end + " in a tab before CR LF, not CR LF alone";
    default:
        break;
    }
    return "";
}

// What the walk would have written, which the path shows it did not.
std::string PathNotAsWalked(const Finding& f)
{
    // Each sentence starts with the run and its verb, so the cases below add only what is odd
    // about the path. A run holds one detail; a path with another fault needs a finding of its
    // own.
    const std::string lines = RunIs(f);
    const std::string path = Paths(f);
    switch (f.detail) {
    case Detail::kControlByte:
        return lines + path + " with a control byte, which the walk writes as its form (<0a>)";
    case Detail::kCapital:
        return lines + path + " with a capital letter, which the scan lower-cases";
    case Detail::kDriveOnly:
        return lines + "c:\\ alone, which is no file";
    case Detail::kTooLong:
        return lines + path + " of more than " + std::to_string(kLongestPath) +
               " characters, longer than Windows allows";
    case Detail::kSlash:
        return lines + path + " with \"/\", which no Windows name holds";
    // The walk's own forms contain < and >, as <3c> does, so these characters count as a fault
    // only where they are not part of a form.
    case Detail::kUnholdable:
        return lines + path +
               " with < > \" * : or | outside a form (<3c> for <), which no Windows name "
               "holds: the walk writes its form";
    case Detail::kEmptyName:
        return lines + path + " with a folder of no name (\"\\\\\"), which no walk enters";
    case Detail::kDotName:
        return lines + path + " with a folder named \".\" or \"..\", which the walk never enters";
    case Detail::kTrimmedEnd:
        return lines + path +
               " ending in a blank or a control byte's form, which the walk trims off a file's "
               "name";
    default:
        break;
    }
    return "";
}

// What the scan would have read, which the hosts line shows it did not.
std::string HostsNotAsRead(const Finding& f)
{
    // Built like PathNotAsWalked: the run and its verb, the noun in the same number, then the
    // trait that the scan's reading would have removed, changed or never reached.
    const std::string lines = RunIs(f);
    const std::string hosts = HostsLines(f);
    switch (f.detail) {
    case Detail::kComment:
        return lines + hosts + " with \"#\", where the scan cuts a hosts line off";
    case Detail::kCapital:
        return lines + hosts + " with a capital letter, which the scan lower-cases";
    case Detail::kNul:
        return lines + hosts + " with a NUL byte, which the scan lists as a blank";
    case Detail::kCtrlZ:
        return lines + hosts + " with byte 26 (Ctrl+Z), where the scan stops reading";
    default:
        break;
    }
    return "";
}

// Here have is how often the line stands in the list and said is how many hosts rules pick it. The
// scan lists a hosts line once for each rule that picks it, so with 2 rules the copies come to 2,
// 4, 6 and so on; 3 copies do not fit.
std::string HostsRepeat(const Finding& f)
{
    return LineRange(f.line, f.last) + " " + (f.line == f.last ? "holds" : "hold") +
           " the same hosts line " + Plural(f.have, "time", "times") + "; " +
           Plural(f.said, "hosts rule picks", "hosts rules pick") +
           " it, so the scan lists it a multiple of " + std::to_string(f.said) + " times";
}

// Which readings alone write a line: "line 3 only ...".
std::string ReadingsText(ReadingSet readings)
{
    // The cases are the six sets of one or two out of the three readings. All three together would
    // rule nothing out and the empty set would leave no reading, so neither has words and both
    // give an empty text. A further reading would need new combinations here.
    switch (readings) {
    case Only(Reading::kNone):
        return "without lead bytes (a single-byte code page or UTF-8)";
    case Only(Reading::k932):
        return "with code page 932's lead bytes";
    case Only(Reading::k81ToFe):
        return "with lead bytes 81 to FE (936, 949, 950)";
    case Only(Reading::kNone) | Only(Reading::k932):
        return "without lead bytes or with code page 932's";
    case Only(Reading::kNone) | Only(Reading::k81ToFe):
        return "without lead bytes or with 81 to FE (936, 949, 950)";
    case Only(Reading::k932) | Only(Reading::k81ToFe):
        return "with lead bytes (code page 932's, or 81 to FE: 936, 949, 950)";
    default:
        break;
    }
    return "";
}

std::string CodePagesMixed(const Finding& f)
{
    std::string text = "no one code page writes all the items: ";
    for (size_t i = 0; i < f.lines.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::string("line ") + std::to_string(f.lines[i]) +
                (i == 0 ? " is as the scan writes it only " : " only ") +
                ReadingsText(f.readings[i]);
    return text;
}

// The writer is a plain function pointer, so that the table can be constant; a lambda in a row may
// therefore capture nothing. It must also state std::string as its return type, because one that
// returns a bare literal would deduce const char* and not convert.
struct KindRow {
    FindingKind kind;
    std::string_view name;     // in --json, and in the line for those not shown
    std::string_view heading;  // what the findings of the kind are about
    std::string (*text)(const Finding&);
};

using F = const Finding&;

// In the order of FindingKind: the row of kind k is kRows[k].
constexpr KindRow kRows[] = {
    {FindingKind::kItemsRemoved, "items_removed", "item lines removed", CountFault},
    {FindingKind::kItemsAdded, "items_added", "item lines added", CountFault},
    {FindingKind::kHeaderMissing, "header_missing", "no header line",
     [](F f) -> std::string {
         return f.detail == Detail::kFirstIsItem ? "no header line: line 1 is already an item"
                                                 : "no header line";
     }},
    {FindingKind::kHeaderMalformed, "header_malformed", "header line changed",
     [](F) -> std::string { return "line 1 is not the header line: it was changed"; }},
    {FindingKind::kHeaderOutOfPlace, "header_out_of_place", "header line out of place",
     [](F f) -> std::string {
         return f.detail == Detail::kHeaderRepeated
                    ? LineOf(f) + " repeats the header line"
                    : "the header line is " + LineOf(f) + ", not line 1";
     }},
    {FindingKind::kSequenceMissing, "sequence_missing", "no sequence line",
     [](F) -> std::string { return "no sequence line"; }},
    {FindingKind::kSequenceMalformed, "sequence_malformed", "sequence line changed",
     SequenceLineFault},
    {FindingKind::kSequenceOutOfPlace, "sequence_out_of_place", "sequence line out of place",
     SequenceOutOfPlace},
    {FindingKind::kSequenceRepeated, "sequence_repeated", "more than one sequence line",
     SequenceRepeated},
    {FindingKind::kEndMissing, "end_missing", "no end line",
     [](F) -> std::string { return "no end line"; }},
    {FindingKind::kEndMalformed, "end_malformed", "end line changed",
     [](F f) -> std::string {
         return LineOf(f) + (f.detail == Detail::kCutShort ? ": the end line is cut short"
                                                           : ": the end line is changed");
     }},
    {FindingKind::kUnknownCode, "unknown_code", "a code in no table", SequenceLineFault},
    {FindingKind::kSameTable, "same_table", "count and run code from one table", SameTable},
    {FindingKind::kLineEnd, "line_end", "line ends not CR LF", LineEnd},
    {FindingKind::kAfterEnd, "after_end", "bytes after the end line",
     [](F f) -> std::string {
         // have counts bytes here, not lines; the line named is where those bytes begin.
         return Plural(f.have, "byte follows", "bytes follow") + " the end line (from " +
                LineOf(f) + ")";
     }},
    {FindingKind::kNotAnItem, "not_an_item", "lines that are no item",
     [](F f) -> std::string {
         return LineRange(f.line, f.last) + (f.line == f.last ? " is" : " are") +
                " not what the scan lists (a path on c:\\ or a hosts line)";
     }},
    {FindingKind::kByteOrderMark, "byte_order_mark", "a byte-order mark",
     [](F) -> std::string {
         return "the file starts with a UTF-8 byte-order mark: it was saved again by an editor";
     }},
    {FindingKind::kNulByte, "nul_byte", "a NUL byte",
     [](F f) -> std::string {
         return LineOf(f) +
                " holds a NUL byte, which no save writes: the file is not read from there on";
     }},
    {FindingKind::kItemsOnly, "items_only", "items only, no report around them",
     [](F) -> std::string {
         return "items only, with no header, sequence or end line, as a scan that ended with an "
                "error leaves them; but not as the program writes them";
     }},
    {FindingKind::kPathNotAsWalked, "path_not_as_walked", "paths the walk does not write so",
     PathNotAsWalked},
    {FindingKind::kPathNotPicked, "path_not_picked", "paths no name rule picks",
     [](F f) -> std::string { return RunIs(f) + Paths(f) + " that no name rule picks"; }},
    {FindingKind::kPathAfterHosts, "path_after_hosts", "paths after hosts lines",
     [](F f) -> std::string {
         return RunIs(f) + Paths(f) + " after a hosts line (line " + std::to_string(f.otherLine) +
                "); the scan lists every path first";
     }},
    {FindingKind::kHostsNotAsRead, "hosts_not_as_read", "hosts lines the scan does not write so",
     HostsNotAsRead},
    {FindingKind::kHostsNotPicked, "hosts_not_picked", "hosts lines no hosts rule picks",
     [](F f) -> std::string { return RunIs(f) + HostsLines(f) + " that no hosts rule picks"; }},
    {FindingKind::kHostsRepeat, "hosts_repeat", "hosts lines repeated out of step", HostsRepeat},
    {FindingKind::kCodePagesMixed, "code_pages_mixed", "items no one code page writes",
     CodePagesMixed},
};

// Compares each row's kind with its index, at compile time. Two rows swapped by mistake would
// otherwise give each finding the other's name. A row written without its last field gets a null
// writer, which FindingText would call, so that is refused too.
constexpr bool RowsInOrder()
{
    for (size_t k = 0; k < std::size(kRows); ++k)
        if (static_cast<size_t>(kRows[k].kind) != k || kRows[k].text == nullptr)
            return false;
    return true;
}

// Two kinds of one name would merge in --json's count of those not shown.
constexpr bool NamesApart()
{
    // Headings are compared as well as names: KindText in Fleet.cpp gives nothing but the heading,
    // so two kinds with the same one could not be told apart there.
    for (size_t a = 0; a < std::size(kRows); ++a)
        for (size_t b = a + 1; b < std::size(kRows); ++b)
            if (kRows[a].name == kRows[b].name || kRows[a].heading == kRows[b].heading)
                return false;
    return true;
}

// Needed beside RowsInOrder, which looks at the rows there are and would not notice one missing at
// the end.
static_assert(std::size(kRows) == kFindingKinds, "every kind of finding has its row");
static_assert(RowsInOrder(), "the rows stand in the order of FindingKind, each with its words");
static_assert(NamesApart(), "each kind has a name and a heading of its own");

// Does not check the range. The assertions above give each number below kFindingKinds its row; a
// caller that works with larger numbers, as KindText in Fleet.cpp does, must sort those out before
// the cast.
const KindRow& RowOf(FindingKind kind) { return kRows[static_cast<size_t>(kind)]; }

}  // namespace

// The view points to a literal in the constant table, so it stays valid for the whole run. The
// same holds for FindingKindText.
std::string_view FindingName(FindingKind kind) { return RowOf(kind).name; }

std::string_view FindingKindText(FindingKind kind) { return RowOf(kind).heading; }

// Makes a new string at each call, through the writer in the row of the finding's kind.
std::string FindingText(const Finding& f) { return RowOf(f.kind).text(f); }

}  // namespace tvcheck
