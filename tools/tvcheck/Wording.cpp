/*
 * Turns the fields of a checked Result into short English phrases, and its verdict into a fixed
 * identifier. The functions only read their arguments and share no state, so they can be called in
 * any order. CountText and DaysText hand their own wording to one shared switch on the field's
 * kind; CodeNote switches on the same kind to tell which code the value came from. An unknown code
 * passes through Quoted, and so Escaped, before it joins a sentence.
 */
#include "tvcheck/Wording.h"

#include <cstdio>

#include "report/Codes.h"

namespace tvcheck {

namespace {

using report::CodeTable;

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
    // An absent field has two causes: a sequence line that is there but too short to hold it, or
    // no such line at all.
    return r.sequenceLine ? "none: the sequence line stops before it" : "none: no sequence line";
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
    // The shift divides by 2^30 and drops any remainder, so a limit that is not a whole number of
    // GiB would be printed too low.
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

std::string Quoted(std::string_view bytes) { return "'" + Escaped(bytes) + "'"; }

std::string Plural(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The views returned point at string literals, so they stay valid after r or any other Result is
// gone.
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

// Whatever is not kA reads as 'B'; a third table would need a branch of its own.
char TableLetter(CodeTable t) { return t == CodeTable::kA ? 'A' : 'B'; }

std::string Escaped(std::string_view bytes)
{
    std::string out;
    for (const char ch : bytes) {
        // Where char is signed, byte E9 would be negative and print as FFFFFFE9, cut off by the
        // buffer; the cast makes it \xE9.
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, as \x5C, so that a literal \x41 in the input cannot be
        // mistaken for an escaped byte.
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

std::string NotShownText(FindingKind kind, long long count)
{
    return "and " + Plural(count, "more finding", "more findings") + " of this kind (" +
           std::string(FindingName(kind)) + "), not shown";
}

std::string CountText(const Result& result, const Field& field)
{
    // The highest number a table entry can stand for is one below the table size: a size of 21
    // gives "more than 20".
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
    // Starting from a std::string matters: a char plus a literal would be pointer arithmetic, not
    // joined text. runTable is read without a test of its own, so it must be set whenever
    // countTable is.
    std::string text = std::string(1, TableLetter(*r.countTable)) + " served the item count, " +
                       TableLetter(*r.runTable) + " the run count";
    // Without a table for the count code, the run code decided. Otherwise both codes coming from
    // one table is a contradiction worth telling: with A for the count and B for the run, a run
    // code found in A adds "(but the run code is from A)".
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
