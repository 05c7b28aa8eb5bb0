// Two Results compared field by field and finding by finding, for a test
// to say where the plain checker and the streaming one differ.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "support/tvcheck_plain.h"
#include "tvcheck/Wording.h"

namespace tvcheck_plain {

namespace {

using namespace tvcheck;

using report::CodeTable;

// An absent table becomes "-", so an optional table can stand in the texts that are compared and
// shown.
std::string TableText(const std::optional<CodeTable>& t)
{
    return t ? std::string(1, TableLetter(*t)) : std::string("-");
}

// Difference compares two Fields by this text alone, so a member of Field left out here could
// differ unnoticed.
std::string FieldText(const Field& f)
{
    return std::to_string(static_cast<int>(f.kind)) + " '" + Escaped(f.code) + "' " +
           std::to_string(f.value) + " " + TableText(f.table);
}

// Every fact of a finding, for a comparison that says what differs.
std::string FindingFacts(const Finding& f)
{
    std::string lines;
    for (const long long i : f.lines)
        lines += " " + std::to_string(i);
    for (const ReadingSet r : f.readings)
        lines += " readings " + std::to_string(r);
    // This text is also the test for equality, not just the message: a new member of Finding has
    // to be added here, or two findings that differ only in it pass as the same. Codes stand in
    // quotes so that an empty one still shows.
    return std::string(FindingName(f.kind)) + " line " + std::to_string(f.line) + " detail " +
           std::to_string(static_cast<int>(f.detail)) + " last " + std::to_string(f.last) +
           " have " + std::to_string(f.have) + " said " + std::to_string(f.said) + " other " +
           std::to_string(f.otherLine) + " character " + std::to_string(f.character) + " code '" +
           Escaped(f.code) + "' run code '" + Escaped(f.runCode) + "' table " + TableText(f.table) +
           " lines" + lines;
}

}  // namespace

// Goes from the facts of the whole file down to single findings and returns at the first mismatch,
// so later differences stay unreported until that one is gone.
std::string Difference(const Result& a, const Result& b)
{
    auto differ = [](const char* what, const std::string& x, const std::string& y) {
        return std::string(what) + ": " + x + " / " + y;
    };
    if (a.verdict != b.verdict)
        return differ("verdict", std::string(VerdictName(a.verdict)),
                      std::string(VerdictName(b.verdict)));
    if (a.version != b.version)
        return differ("version", a.version, b.version);
    if (a.notAListReason != b.notAListReason)
        return differ("reason", std::to_string(static_cast<int>(a.notAListReason)),
                      std::to_string(static_cast<int>(b.notAListReason)));
    if (a.lines != b.lines)
        return differ("lines", std::to_string(a.lines), std::to_string(b.lines));
    if (a.itemLines != b.itemLines)
        return differ("item lines", std::to_string(a.itemLines), std::to_string(b.itemLines));
    if (a.reading != b.reading)
        return differ("reading", std::to_string(static_cast<int>(a.reading)),
                      std::to_string(static_cast<int>(b.reading)));
    if (a.sequenceLine != b.sequenceLine)
        return differ("sequence line", std::to_string(a.sequenceLine),
                      std::to_string(b.sequenceLine));
    // The pointers refer into a and b, which outlive the loop; no Field is copied.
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
    // Findings past the first few of a kind are only counted, so two Results can hold the same
    // findings and still differ here.
    for (size_t k = 0; k < kFindingKinds; ++k)
        if (a.notShown[k] != b.notShown[k])
            return differ(
                ("not shown " + std::string(FindingName(static_cast<FindingKind>(k)))).c_str(),
                std::to_string(a.notShown[k]), std::to_string(b.notShown[k]));
    // The longer list sets the range: with 2 findings against 3, the last round compares "(none)"
    // with the third and reports "finding 3".
    const size_t n = std::max(a.findings.size(), b.findings.size());
    for (size_t i = 0; i < n; ++i) {
        auto text = [i](const Result& r) {
            return i < r.findings.size() ? FindingFacts(r.findings[i]) : std::string("(none)");
        };
        // Compared by position, so the same findings in another order count as a difference.
        if (text(a) != text(b))
            return differ(("finding " + std::to_string(i + 1)).c_str(), text(a), text(b));
    }
    return "";
}

}  // namespace tvcheck_plain
