#include "tvcheck/Wording.h"

#include <cstdio>

#include "report/Codes.h"
#include "tvcheck/Line.h"

namespace tvcheck {

namespace {

using report::CodeTable;

std::string Quoted(std::string_view bytes) { return "'" + Escaped(bytes) + "'"; }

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

std::string LineEndText(const Finding& f)
{
    const bool one = f.line == f.last;
    const std::string lines = LineRange(f.line, f.last);
    switch (f.detail) {
    case Detail::kLf:
        return lines + (one ? " ends" : " end") + " in LF, not CR LF";
    case Detail::kCrAtEnd:
        return lines + " ends in CR without LF: the file is cut off";
    case Detail::kNoLineEnd:
        return lines + " has no CR LF: the file is cut off there";
    case Detail::kLoneCr:
        return lines + (one ? " ends" : " end") + " in CR without LF, not CR LF";
    case Detail::kStrayCr:
        return lines + (one ? " ends" : " end") + " in CR CR LF, not CR LF";
    case Detail::kStrayTab:
        return lines + (one ? " ends" : " end") + " in a tab before CR LF, not CR LF alone";
    default:
        break;
    }
    return "";
}

// What is wrong with the sequence line or one of its codes.
std::string SequenceFault(const Finding& f)
{
    switch (f.detail) {
    case Detail::kTag:
        return "the tag is not " + Quoted(Tag());
    case Detail::kLength:
        return std::to_string(f.have) + " characters, not " + std::to_string(f.said) +
               (f.have < f.said ? ": cut short" : "");
    case Detail::kSeparator:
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
    default:
        break;
    }
    return "";
}

std::string CountFault(const Finding& f)
{
    const char* change = f.kind == FindingKind::kItemsAdded ? " added" : " removed";
    if (f.detail == Detail::kFallbackCount)
        return "at least " + Plural(report::kCodeCount - f.have, "item line", "item lines") +
               change + ": the count code says more than " +
               std::to_string(report::kCodeCount - 1) + ", the file holds " +
               std::to_string(f.have);
    return Plural(f.have < f.said ? f.said - f.have : f.have - f.said, "item line", "item lines") +
           change + ": the count code says " + std::to_string(f.said) + ", the file holds " +
           std::to_string(f.have);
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

// What the scan would have done, which the item lines show it did not.
std::string ItemFault(const Finding& f)
{
    const bool one = f.line == f.last;
    const std::string lines = LineRange(f.line, f.last) + (one ? " is " : " are ");
    const std::string path = one ? "a path" : "paths";
    const std::string hosts = one ? "a hosts line" : "hosts lines";
    switch (f.kind) {
    case FindingKind::kPathNotAsWalked:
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
        case Detail::kUnholdable:
            return lines + path +
                   " with < > \" * : or | outside a form (<3c> for <), which no Windows name "
                   "holds: the walk writes its form";
        case Detail::kEmptyName:
            return lines + path + " with a folder of no name (\"\\\\\"), which no walk enters";
        case Detail::kDotName:
            return lines + path +
                   " with a folder named \".\" or \"..\", which the walk never enters";
        case Detail::kTrimmedEnd:
            return lines + path +
                   " ending in a blank or a control byte's form, which the walk trims off a file's "
                   "name";
        default:
            break;
        }
        break;
    case FindingKind::kPathNotPicked:
        return lines + path + " that no name rule picks";
    case FindingKind::kPathAfterHosts:
        return lines + path + " after a hosts line (line " + std::to_string(f.otherLine) +
               "); the scan lists every path first";
    case FindingKind::kHostsNotAsRead:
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
        break;
    case FindingKind::kHostsNotPicked:
        return lines + hosts + " that no hosts rule picks";
    case FindingKind::kHostsRepeat:
        return LineRange(f.line, f.last) + " " + (one ? "holds" : "hold") +
               " the same hosts line " + Plural(f.have, "time", "times") + "; " +
               Plural(f.said, "hosts rule picks", "hosts rules pick") +
               " it, so the scan lists it a multiple of " + std::to_string(f.said) + " times";
    default:
        break;
    }
    return "";
}

// Which readings alone write a line: "line 3 only ...".
std::string ReadingsText(ReadingSet readings)
{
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

std::string MixedText(const Finding& f)
{
    std::string text = "no one code page writes all the items: ";
    for (size_t i = 0; i < f.lines.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::string("line ") + std::to_string(f.lines[i]) +
                (i == 0 ? " is as the scan writes it only " : " only ") +
                ReadingsText(f.readings[i]);
    return text;
}

std::string NotAListText(const Result& r)
{
    switch (r.notAListReason) {
    case NotAListReason::kUtf16:
        return "UTF-16 text (saved again by an editor?); the program writes 8-bit text";
    case NotAListReason::kBinary:
        return "binary data; no line the program writes";
    case NotAListReason::kNul:
        return "line " + std::to_string(r.lines + 1) +
               " holds a NUL byte, which no save writes; the file is not read from there on";
    case NotAListReason::kTooLarge:
        return "more than " + std::to_string(kLargestList >> 30) +
               " GiB, larger than any list the program saves";
    case NotAListReason::kNoListLine:
    case NotAListReason::kNone:
        break;
    }
    return "no header, sequence, end or item line";
}

}  // namespace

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
    case FindingKind::kNulByte:
        return "nul_byte";
    case FindingKind::kItemsOnly:
        return "items_only";
    case FindingKind::kPathNotAsWalked:
        return "path_not_as_walked";
    case FindingKind::kPathNotPicked:
        return "path_not_picked";
    case FindingKind::kPathAfterHosts:
        return "path_after_hosts";
    case FindingKind::kHostsNotAsRead:
        return "hosts_not_as_read";
    case FindingKind::kHostsNotPicked:
        return "hosts_not_picked";
    case FindingKind::kHostsRepeat:
        return "hosts_repeat";
    case FindingKind::kCodePagesMixed:
        return "code_pages_mixed";
    }
    return "";
}

std::string_view FindingKindText(FindingKind kind)
{
    switch (kind) {
    case FindingKind::kItemsRemoved:
        return "item lines removed";
    case FindingKind::kItemsAdded:
        return "item lines added";
    case FindingKind::kHeaderMissing:
        return "no header line";
    case FindingKind::kHeaderMalformed:
        return "header line changed";
    case FindingKind::kHeaderOutOfPlace:
        return "header line out of place";
    case FindingKind::kSequenceMissing:
        return "no sequence line";
    case FindingKind::kSequenceMalformed:
        return "sequence line changed";
    case FindingKind::kSequenceOutOfPlace:
        return "sequence line out of place";
    case FindingKind::kSequenceRepeated:
        return "more than one sequence line";
    case FindingKind::kEndMissing:
        return "no end line";
    case FindingKind::kEndMalformed:
        return "end line changed";
    case FindingKind::kUnknownCode:
        return "a code in no table";
    case FindingKind::kSameTable:
        return "count and run code from one table";
    case FindingKind::kLineEnd:
        return "line ends not CR LF";
    case FindingKind::kAfterEnd:
        return "bytes after the end line";
    case FindingKind::kNotAnItem:
        return "lines that are no item";
    case FindingKind::kByteOrderMark:
        return "a byte-order mark";
    case FindingKind::kNulByte:
        return "a NUL byte";
    case FindingKind::kItemsOnly:
        return "items only, no report around them";
    case FindingKind::kPathNotAsWalked:
        return "paths the walk does not write so";
    case FindingKind::kPathNotPicked:
        return "paths no name rule picks";
    case FindingKind::kPathAfterHosts:
        return "paths after hosts lines";
    case FindingKind::kHostsNotAsRead:
        return "hosts lines the scan does not write so";
    case FindingKind::kHostsNotPicked:
        return "hosts lines no hosts rule picks";
    case FindingKind::kHostsRepeat:
        return "hosts lines repeated out of step";
    case FindingKind::kCodePagesMixed:
        return "items no one code page writes";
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

char TableLetter(CodeTable t) { return t == CodeTable::kA ? 'A' : 'B'; }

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

std::string FindingText(const Finding& f)
{
    const std::string line = "line " + std::to_string(f.line);
    switch (f.kind) {
    case FindingKind::kItemsRemoved:
    case FindingKind::kItemsAdded:
        return CountFault(f);
    case FindingKind::kHeaderMissing:
        return f.detail == Detail::kFirstIsItem ? "no header line: line 1 is already an item"
                                                : "no header line";
    case FindingKind::kHeaderMalformed:
        return "line 1 is not the header line: it was changed";
    case FindingKind::kHeaderOutOfPlace:
        return f.detail == Detail::kHeaderRepeated ? line + " repeats the header line"
                                                   : "the header line is " + line + ", not line 1";
    case FindingKind::kSequenceMissing:
        return "no sequence line";
    case FindingKind::kSequenceMalformed:
    case FindingKind::kUnknownCode:
        return "sequence line (" + line + "): " + SequenceFault(f);
    case FindingKind::kSameTable:
        return "sequence line (" + line + "): the count code " + f.code + " and the run code " +
               f.runCode + " are both from table " + TableLetter(*f.table) +
               "; the program takes them from different tables";
    case FindingKind::kSequenceOutOfPlace:
        return "the sequence line is " + line +
               (f.otherLine == 0 ? "; it belongs last, after the items"
                                 : "; it belongs just before the end line (line " +
                                       std::to_string(f.otherLine) + ")");
    case FindingKind::kSequenceRepeated: {
        std::string which;
        for (const long long i : f.lines)
            which += (which.empty() ? "" : ", ") + std::to_string(i);
        if (f.have > static_cast<long long>(f.lines.size()))
            which += ", ...";
        return std::to_string(f.have) + " sequence lines (lines " + which +
               "); the facts are read from line " + std::to_string(f.otherLine);
    }
    case FindingKind::kEndMissing:
        return "no end line";
    case FindingKind::kEndMalformed:
        return line + (f.detail == Detail::kCutShort ? ": the end line is cut short"
                                                     : ": the end line is changed");
    case FindingKind::kLineEnd:
        return LineEndText(f);
    case FindingKind::kAfterEnd:
        return Plural(f.have, "byte follows", "bytes follow") + " the end line (from " + line + ")";
    case FindingKind::kNotAnItem:
        return LineRange(f.line, f.last) + (f.line == f.last ? " is" : " are") +
               " not what the scan lists (a path on c:\\ or a hosts line)";
    case FindingKind::kByteOrderMark:
        return "the file starts with a UTF-8 byte-order mark: it was saved again by an editor";
    case FindingKind::kNulByte:
        return line + " holds a NUL byte, which no save writes: the file is not read from there on";
    case FindingKind::kItemsOnly:
        return "items only, with no header, sequence or end line, as a scan that ended with an "
               "error leaves them; but not as the program writes them";
    case FindingKind::kPathNotAsWalked:
    case FindingKind::kPathNotPicked:
    case FindingKind::kPathAfterHosts:
    case FindingKind::kHostsNotAsRead:
    case FindingKind::kHostsNotPicked:
    case FindingKind::kHostsRepeat:
        return ItemFault(f);
    case FindingKind::kCodePagesMixed:
        return MixedText(f);
    }
    return "";
}

std::string NotShownText(FindingKind kind, long long count)
{
    return "and " + Plural(count, "more finding", "more findings") + " of this kind (" +
           std::string(FindingName(kind)) + "), not shown";
}

std::string CountText(const Result& result, const Field& field)
{
    return NumberOrFallbackText(
        result, field, "more than " + std::to_string(report::kCodeCount - 1), "in neither table");
}

std::string DaysText(const Result& result, const Field& field)
{
    return NumberOrFallbackText(
        result, field,
        "more than " + std::to_string(report::kDayCount - 1) + " days or clock set back",
        "not a day code");
}

std::string CodeNote(const Field& f, bool numberField)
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

std::string VersionText(const Result& r)
{
    return r.version.empty() ? "none: no header line" : r.version;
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

std::string ItemLinesText(const Result& r)
{
    // A file read up to a NUL byte has lines past those counted.
    return std::to_string(r.itemLines) + " (of " + Plural(r.lines, "line", "lines") +
           (r.Has(FindingKind::kNulByte) ? " before the NUL byte)" : " in the file)");
}

std::string VerdictText(const Result& r)
{
    switch (r.verdict) {
    case Verdict::kConsistent:
        return "consistent";
    case Verdict::kNotConsistent:
        return "NOT consistent (" + Plural(r.FindingCount(), "finding", "findings") + ")";
    case Verdict::kScanEndedWithError:
        return "scan ended with an error: items only, no header, sequence or end line; "
               "nothing to check them against";
    case Verdict::kEmpty:
        return "empty list: saved before any scan, or after a scan that ended with an error "
               "before it listed anything";
    case Verdict::kNotAList:
        return "not a saved list: " + NotAListText(r);
    }
    return "";
}

}  // namespace tvcheck
