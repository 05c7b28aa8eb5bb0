/*
 * Reads one line as a sequence line: takes its parts from fixed offsets, decodes the count, run
 * and day codes, and records the fields and a finding for each fault in the Result. A fault does
 * not end the reading; each part that the line is long enough to hold is still looked at. The form
 * of the line is checked first, then the codes, then whether the two number codes name different
 * tables.
 */
#include "tvcheck/SequenceLine.h"

#include <optional>
#include <string_view>

#include "report/Codes.h"

namespace tvcheck {

namespace {

using report::CodeKind;
using report::CodeTable;

CodeTable Other(CodeTable t) { return t == CodeTable::kA ? CodeTable::kB : CodeTable::kA; }

// A field of `length` bytes at `at`; absent when the line stops before it.
std::optional<std::string_view> FieldAt(const LineText& line, int at, int length)
{
    const auto from = static_cast<size_t>(at);
    const auto n = static_cast<size_t>(length);
    // Tested first because substr throws when the start lies past the end; a field of 2 bytes at 5
    // needs a line of at least 7.
    if (line.Size() < from + n)
        return std::nullopt;
    return line.Head().substr(from, n);
}

FieldKind KindOf(CodeKind kind)
{
    switch (kind) {
    case CodeKind::kEntry:
        return FieldKind::kEntry;
    case CodeKind::kFallback:
        return FieldKind::kFallback;
    case CodeKind::kUnknown:
        break;
    }
    return FieldKind::kUnknown;
}

Field NumberField(const LineText& line, int at)
{
    Field f;
    const auto code = FieldAt(line, at, 2);
    if (!code)
        return f;
    // Kept even when the code cannot be decoded, so that the finding can show it; value and table
    // are set for an entry only.
    f.code = std::string(*code);
    const report::DecodedCode d = report::DecodeCode(*code);
    f.kind = KindOf(d.kind);
    if (d.kind == CodeKind::kEntry) {
        f.value = d.number;
        f.table = d.table;
    }
    return f;
}

Field DayField(const LineText& line)
{
    Field f;
    const auto code = FieldAt(line, report::kDayCodeAt, 1);
    if (!code)
        return f;
    f.code = std::string(*code);
    const report::DecodedDays d = report::DecodeDays((*code)[0]);
    f.kind = KindOf(d.kind);
    if (d.kind == CodeKind::kEntry)
        f.value = d.days;
    return f;
}

}  // namespace

void ReadSequenceLine(const LineText& line, long long number, Result& result)
{
    auto add = [&](FindingKind kind, Detail detail) -> Finding& {
        return result.Add(kind, number, detail);
    };

    // A line cut off inside the tag is spared this finding; its length tells of it below.
    if (!line.StartsWith(Tag()) && !line.IsProperPrefixOf(Tag()))
        add(FindingKind::kSequenceMalformed, Detail::kTag);
    const auto length = static_cast<long long>(line.Size());
    if (length != report::kSequenceLineLength) {
        Finding& f = add(FindingKind::kSequenceMalformed, Detail::kLength);
        f.have = length;
        f.said = report::kSequenceLineLength;
    }
    const std::string_view separator(report::kSequenceSeparator, report::kSeparatorLength);
    const auto sep = FieldAt(line, report::kSeparatorAt, report::kSeparatorLength);
    // A separator the line does not reach gets no finding of its own, as the length has one
    // already.
    if (sep && *sep != separator)
        add(FindingKind::kSequenceMalformed, Detail::kSeparator).code = std::string(*sep);
    for (const int at : {report::kFillerPairAt, report::kFillerPairAt + 1, report::kFillerAt}) {
        const auto filler = FieldAt(line, at, 1);
        if (filler && !report::IsFillerLetter((*filler)[0])) {
            Finding& f = add(FindingKind::kSequenceMalformed, Detail::kFiller);
            f.code = std::string(*filler);
            // Offsets count from 0 and characters from 1, so offset 9 is reported as character 10.
            f.character = at + 1;
        }
    }

    result.count = NumberField(line, report::kCountCodeAt);
    result.run = NumberField(line, report::kRunCodeAt);
    result.days = DayField(line);
    // Refers to the fields in `result`, so they must be filled before this.
    const std::pair<const Field&, Detail> codes[] = {
        {result.count, Detail::kCountCode},
        {result.run, Detail::kRunCode},
        {result.days, Detail::kDayCode},
    };
    for (const auto& [field, which] : codes)
        if (field.kind == FieldKind::kUnknown)
            add(FindingKind::kUnknownCode, which).code = field.code;

    const Field& c = result.count;
    const Field& r = result.run;
    // The count's table decides. If both codes are of kA, the count keeps kA, the run is set to kB
    // and a finding is added. Only when the count has no table is it derived from the run's.
    if (c.table) {
        result.countTable = *c.table;
        result.runTable = Other(*c.table);
        if (r.table && *r.table == *c.table) {
            Finding& f = add(FindingKind::kSameTable, Detail::kNone);
            f.code = c.code;
            f.runCode = r.code;
            f.table = *c.table;
        }
    } else if (r.table) {
        result.runTable = *r.table;
        result.countTable = Other(*r.table);
    }
}

}  // namespace tvcheck
