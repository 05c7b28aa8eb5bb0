// The facts of a Result in words, for the text block and the JSON alike.
// Every sentence tvcheck prints about a list is made here, those about each
// kind of finding in its row of FindingKinds.cpp.
#pragma once

#include <string>
#include <string_view>

#include "tvcheck/FindingKinds.h"
#include "tvcheck/Result.h"

namespace tvcheck {

std::string_view VerdictName(Verdict verdict);  // stable identifiers, for --json

// bytes as printable ASCII: a byte outside it, or a backslash, as \xHH.
std::string Escaped(std::string_view bytes);
// The same in single quotes: 'QQ'.
std::string Quoted(std::string_view bytes);
// "1 finding", "2 findings".
std::string Plural(long long n, const char* one, const char* many);

char TableLetter(report::CodeTable table);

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
