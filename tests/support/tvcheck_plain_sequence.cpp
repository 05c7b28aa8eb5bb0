// The plain checker's reading of the sequence line: each field at its
// place, each fault of its own.
#include <optional>
#include <string>

#include "report/Codes.h"
#include "support/tvcheck_plain_parts.h"

namespace tvcheck_plain {

namespace {

using namespace tvcheck;

using report::CodeKind;
using report::CodeTable;

// The two tables are used in opposite pairs, so knowing the table of one code settles that of the
// other.
CodeTable Other(CodeTable t) { return t == CodeTable::kA ? CodeTable::kB : CodeTable::kA; }

// A field of `length` bytes at `at`; absent when the line stops before it.
std::optional<std::string_view> FieldAt(std::string_view line, int at, int length)
{
    const auto from = static_cast<size_t>(at);
    const auto n = static_cast<size_t>(length);
    // A field cut part way counts as absent: two bytes at offset 19 need a line of at least 21.
    // Without this test substr would hand back a shortened field, or throw when the offset lies
    // past the end.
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
    // The raw text is kept before decoding, so that a finding can quote a code no table holds.
    f.code = std::string(*code);
    const report::DecodedCode d = report::DecodeCode(*code);
    switch (d.kind) {
    case CodeKind::kEntry:
        f.kind = FieldKind::kEntry;
        f.value = d.number;
        // Only a table entry sets the table; after a fallback or unknown code DecodeSequence has
        // to go by the other field.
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

}  // namespace

void DecodeSequence(std::string_view line, long long number, Result& result)
{
    auto malformed = [&](Detail detail) -> Finding& {
        return result.Add(FindingKind::kSequenceMalformed, number, detail);
    };

    const auto length = static_cast<long long>(line.size());
    // A line that stops inside the tag is a proper prefix of it, and gets the length finding below
    // without a tag finding as well.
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
    // The pair is read one letter at a time so that each bad letter gets its own finding.
    // Positions are reported from 1: a fault at offset 25 is character 26.
    for (const int at : {report::kFillerPairAt, report::kFillerPairAt + 1, report::kFillerAt}) {
        const auto filler = FieldAt(line, at, 1);
        if (filler && !report::IsFillerLetter((*filler)[0])) {
            Finding& f = malformed(Detail::kFiller);
            f.code = std::string(*filler);
            f.character = at + 1;
        }
    }

    result.count = DecodeNumberField(line, report::kCountCodeAt);
    result.run = DecodeNumberField(line, report::kRunCodeAt);
    result.days = DecodeDayField(line);
    if (result.count.kind == FieldKind::kUnknown)
        result.Add(FindingKind::kUnknownCode, number, Detail::kCountCode).code = result.count.code;
    if (result.run.kind == FieldKind::kUnknown)
        result.Add(FindingKind::kUnknownCode, number, Detail::kRunCode).code = result.run.code;
    if (result.days.kind == FieldKind::kUnknown)
        result.Add(FindingKind::kUnknownCode, number, Detail::kDayCode).code = result.days.code;

    const Field& c = result.count;
    const Field& r = result.run;
    // The count's table takes precedence. If both codes are from kA, the result still says count
    // kA and run kB, with one finding that quotes both codes. If only the run's table is known,
    // say kB, the count is put down as kA. If neither is known, both tables in the result stay as
    // they came in.
    if (c.table) {
        result.countTable = *c.table;
        result.runTable = Other(*c.table);
        if (r.table && *r.table == *c.table) {
            Finding& f = result.Add(FindingKind::kSameTable, number);
            f.code = c.code;
            f.runCode = r.code;
            f.table = *c.table;
        }
    } else if (r.table) {
        result.runTable = *r.table;
        result.countTable = Other(*r.table);
    }
}

}  // namespace tvcheck_plain
