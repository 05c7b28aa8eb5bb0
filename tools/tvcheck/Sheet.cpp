#include "tvcheck/Sheet.h"

#include "tvcheck/Escape.h"
#include "tvcheck/Wording.h"

namespace tvcheck {

namespace {

const char* const kHead[] = {"file",
                             "verdict",
                             "item",
                             "rule",
                             "findings",
                             "item count",
                             "item lines",
                             "run count",
                             "days since use",
                             "version",
                             "since the last audit"};

}  // namespace

Sheet::Sheet(const SheetOut& out) : out_(out)
{
    std::string head = "\xEF\xBB\xBF";
    for (const char* field : kHead)
        head += std::string(head.size() > 3 ? "," : "") + field;
    out_(head + "\r\n");
}

void Sheet::Add(const ListEntry& e)
{
    // The list's counts, the same on each of its rows.
    const Result& r = e.result;
    std::string counts;
    if (e.standing == Standing::kNotChecked || e.standing == Standing::kNotAList) {
        counts = ",,,,,";
    } else {
        for (const std::string& field :
             {std::to_string(r.FindingCount()), CountText(r, r.count), std::to_string(r.itemLines),
              CountText(r, r.run), DaysText(r, r.days), VersionText(r)})
            counts += "," + CsvField(field);
    }
    const ListAccount& a = e.account;
    for (const ListAccount::Line& line : a.lines) {
        const Find& f = a.finds[line.find];
        const bool isNew = line.find < e.since.isNew.size() && e.since.isNew[line.find];
        Row(e, counts, f.shown, f.rule, isNew ? "new" : "");
    }
    if (a.linesLeftOut > 0)
        Row(e, counts, "(" + std::to_string(a.linesLeftOut) + " more item lines not in the sheet)",
            "", "");
    for (const Find& f : e.since.gone)
        Row(e, counts, f.shown, f.rule, "gone");
    if (a.lines.empty() && a.linesLeftOut == 0 && e.since.gone.empty())
        Row(e, counts, "", "", "");
}

void Sheet::Row(const ListEntry& e, const std::string& counts, std::string_view item,
                std::string_view rule, std::string_view since)
{
    row_ = CsvField(e.name);
    row_ += ',';
    row_ += CsvField(e.verdict);
    row_ += ',';
    row_ += CsvField(item);
    row_ += ',';
    row_ += CsvField(rule);
    row_ += counts;
    row_ += ',';
    row_ += CsvField(since);
    row_ += "\r\n";
    out_(row_);
}

}  // namespace tvcheck
