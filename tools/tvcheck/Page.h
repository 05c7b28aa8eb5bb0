// The auditor's page: one HTML file, UTF-8, that shows everything checked
// in a run (Fleet). It loads nothing and runs nothing but its own style and
// script, which its Content-Security-Policy names by their digests; every
// value from a list or a file name reaches it through the escaping of its
// place (Escape.h), as text. Readable with scripts off, printable. Each
// list's row and details are made as it comes in (PageList.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tvcheck/Fleet.h"

namespace tvcheck {

// What the head says besides the counts.
struct PageHead {
    std::vector<std::string> checked;  // the names given, as ShownName shows them
    std::string when;                  // "2024-06-11 09:30:00 UTC"
    std::string since;                 // --since FOLDER, shown; "" for none
    long long sinceLeft = 0;           // its lists with no list of their name now
    std::vector<std::string> sinceLeftNames;
    std::vector<std::string> notes;  // what could not be done for a name given
};

// The page, in pieces to `out`.
using PageOut = std::function<void(std::string_view)>;
void WritePage(const PageHead& head, const Fleet& fleet, const PageOut& out);

// The Content-Security-Policy the page holds: nothing from anywhere, its
// own style and script by their SHA-256 digests.
std::string PagePolicy();

}  // namespace tvcheck
