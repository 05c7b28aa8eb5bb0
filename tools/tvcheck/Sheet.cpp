/*
 * Builds CSV rows in a buffer and hands it to a callback whenever it has grown to kPiece. Add
 * makes the fields common to a list's rows once, in head_ and counts_, and Row puts them around
 * the item and rule, so both must be ready before a list's first Row. Finish must follow the last
 * Add, or the rows still in the buffer are never written.
 */
#include "tvcheck/Sheet.h"

#include "tvcheck/Escape.h"
#include "tvcheck/Wording.h"

namespace tvcheck {

namespace {

constexpr size_t kPiece = 1 << 16;
constexpr size_t kFieldBytes = 4 << 20;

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
    // The byte-order mark takes 3 bytes, so a longer head already holds a field and needs a comma.
    for (const char* field : kHead)
        head += std::string(head.size() > 3 ? "," : "") + field;
    out_(head + "\r\n");
}

void Sheet::Add(const ListEntry& e, const ListCounts& counts, const ListAccount& a)
{
    head_.clear();
    AppendCsvField(head_, e.name);
    head_ += ',';
    AppendCsvField(head_, e.verdict);
    head_ += ',';
    counts_.clear();
    for (const std::string& field : counts.text) {
        counts_ += ',';
        AppendCsvField(counts_, field);
    }
    for (const ListAccount::Line& line : a.lines) {
        // isNew may be shorter than the finds; a find beyond its end counts as not new.
        const bool isNew = line.find < a.isNew.size() && a.isNew[line.find];
        Row(&a.finds[line.find], a.shown, "", isNew ? "new" : "");
    }
    if (a.linesLeftOut > 0)
        Row(nullptr, a.shown,
            "(" + std::to_string(a.linesLeftOut) + " more item lines not in the sheet)", "");
    for (const Find& f : a.gone)
        Row(&f, a.goneShown, "", "gone");
    // Nothing above wrote a row, so this one keeps the list in the sheet.
    if (a.lines.empty() && a.linesLeftOut == 0 && a.gone.empty())
        Row(nullptr, a.shown, "", "");
}

void Sheet::Finish() { Flush(); }

void Sheet::Row(const Find* find, ItemsShown shown, std::string_view text, std::string_view since)
{
    buffer_ += head_;
    // Once the limit is reached, fields already kept are made afresh too; the row comes out the
    // same, only slower.
    if (find && find->item->shared && fieldBytes_ < kFieldBytes) {
        bool fresh = false;
        std::string& fields = fields_.At({find->item, find->rule, shown}, fresh);
        if (fresh) {
            // Made in place at the buffer's end, then copied from there for later rows.
            const size_t from = buffer_.size();
            Fields(find, shown, text);
            fields.assign(buffer_, from);
            fieldBytes_ += fields.size();
        } else {
            buffer_ += fields;
        }
    } else {
        Fields(find, shown, text);
    }
    buffer_ += counts_;
    buffer_ += ',';
    buffer_ += since;  // "new", "gone" or nothing
    buffer_ += "\r\n";
    if (buffer_.size() >= kPiece)
        Flush();
}

void Sheet::Fields(const Find* find, ItemsShown shown, std::string_view text)
{
    const size_t item = buffer_.size();
    if (find)
        AppendShown(buffer_, *find, shown);
    else
        buffer_ += text;
    MakeCsvField(buffer_, item);
    buffer_ += ',';
    AppendCsvField(buffer_, RuleName(find ? find->rule : kNoRule));
}

void Sheet::Flush()
{
    if (!buffer_.empty())
        out_(buffer_);
    buffer_.clear();
}

}  // namespace tvcheck
