// The auditor's spreadsheet: CSV as RFC 4180 has it, UTF-8 behind a
// byte-order mark (so that spreadsheet programs read it as UTF-8), a row for
// each find of each list and one for each list without any, with the
// list's counts on every row. Written a list at a time, in pieces.
// Portable.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tvcheck/Fleet.h"
#include "tvcheck/SharedTable.h"

namespace tvcheck {

using SheetOut = std::function<void(std::string_view)>;

class Sheet {
public:
    // Writes the byte-order mark and the head row.
    explicit Sheet(const SheetOut& out);
    // The rows of one list: its finds as `account` holds them, in the order
    // of its lines; with --since, those gone from it too. Each with its
    // counts.
    void Add(const ListEntry& entry, const ListCounts& counts, const ListAccount& account);
    // Writes what is left. A write can fail, so the destructor does not.
    void Finish();

private:
    // A row of the find's item and rule, or of `text` and no rule.
    void Row(const Find* find, ItemsShown shown, std::string_view text, std::string_view since);
    // The item's and the rule's fields.
    void Fields(const Find* find, ItemsShown shown, std::string_view text);
    void Flush();

    SheetOut out_;
    std::string buffer_;
    std::string head_;    // the list's own fields, the same on each of its rows
    std::string counts_;  // likewise, its counts
    // The fields of a find of an item kept for the run, the same on every
    // list: made once, up to kFieldBytes of them.
    SharedTable<std::string> fields_;
    size_t fieldBytes_ = 0;
};

}  // namespace tvcheck
