// One list on the auditor's page: its row of the lists' table and its
// details, made once, as the list comes in, for the lists whose row and
// details the page keeps (Fleet::KeepsRow, KeepsDetails). Every value
// through the escaping of its place (Escape.h). Portable.
#pragma once

#include <string>
#include <string_view>

#include "tvcheck/Fleet.h"
#include "tvcheck/SharedTable.h"

namespace tvcheck {

class ListMarkup {
public:
    // The row: a <tr> whose data-s is the list's standing, its cells in the
    // order of the table's columns (Page.cpp), each cell's data-k the number
    // it sorts by where its text is not that number.
    std::string Row(const ListEntry& entry, const Result& result, const ListCounts& counts) const;
    // What goes inside the list's <details>: a summary with its verdict and
    // name, the text report's block (its name, then `facts`), and its item
    // lines with the line and rule of each, at most kDetailBytesPerList
    // bytes of them.
    std::string Details(const ListEntry& entry, const Result& result, const ListAccount& account,
                        std::string_view facts);

private:
    void Items(std::string& out, const ListAccount& account);
    // The item as the page shows it, as element text.
    void Item(std::string& out, const Find& find, ItemsShown shown);

    // Of the items kept for the run, that text, made once: lists share
    // them. Up to kItemBytes of it.
    SharedTable<std::string> items_;
    size_t itemBytes_ = 0;
    std::string shown_;
};
// The list's verdict as its row and details say it: its standing, or of a
// list NOT consistent that ends no report, its own verdict.
std::string_view OwnVerdict(const ListEntry& entry, const Result& result);

}  // namespace tvcheck
