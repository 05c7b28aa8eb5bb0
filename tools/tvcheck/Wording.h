// The facts of a Result in words, for the text block and the JSON alike.
// Every sentence tvcheck prints about a list is made here.
#pragma once

#include <string>
#include <string_view>

#include "tvcheck/Result.h"

namespace tvcheck {

std::string_view FindingName(FindingKind kind);  // stable identifiers, for --json
std::string_view VerdictName(Verdict verdict);   // likewise
// What the findings of a kind are about, as a heading says it.
std::string_view FindingKindText(FindingKind kind);

// bytes as printable ASCII: a byte outside it, or a backslash, as \xHH.
std::string Escaped(std::string_view bytes);

char TableLetter(report::CodeTable table);

std::string FindingText(const Finding& finding);
// The line that stands for the findings of a kind past those shown.
std::string NotShownText(FindingKind kind, long long count);

// The value of a field as a reader says it: "3", "more than 20", ...
std::string CountText(const Result& result, const Field& field);
std::string DaysText(const Result& result, const Field& field);
// Where the value came from: " (code NV, table B)"; "" for none.
std::string CodeNote(const Field& field, bool numberField);

std::string VersionText(const Result& result);
std::string TablesText(const Result& result);
std::string ItemLinesText(const Result& result);
std::string VerdictText(const Result& result);

}  // namespace tvcheck
