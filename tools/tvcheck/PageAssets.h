// The auditor's page's own style and script, inline in it: the page names
// them in its Content-Security-Policy by their digests, and loads nothing.
#pragma once

#include <string_view>

namespace tvcheck {

std::string_view PageStyle();
// Sorting by a column's head, the counts as filters, the search box, and
// every fold open for printing. It reads the page and changes only which
// rows show and in what order: no markup is made from text.
std::string_view PageScript();

}  // namespace tvcheck
