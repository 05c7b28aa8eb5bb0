// The auditor's spreadsheet: CSV as RFC 4180 has it, UTF-8 behind a
// byte-order mark (so that spreadsheet programs read it as UTF-8), a row for
// each find of each list and one for each list without any, with the
// list's counts on every row. Written a list at a time. Portable.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tvcheck/Fleet.h"

namespace tvcheck {

using SheetOut = std::function<void(std::string_view)>;

class Sheet {
public:
    // Writes the byte-order mark and the head row.
    explicit Sheet(const SheetOut& out);
    // The rows of one list: its finds as ListEntry::account holds them, in
    // the order of its lines; with --since, those gone from it too.
    void Add(const ListEntry& entry);

private:
    void Row(const ListEntry& entry, const std::string& counts, std::string_view item,
             std::string_view rule, std::string_view since);

    SheetOut out_;
    std::string row_;
};

}  // namespace tvcheck
