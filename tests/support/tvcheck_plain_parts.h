// The plain checker's parts (tvcheck_plain.cpp): a file split into lines
// and each line classified, the sequence line decoded, the items judged,
// each a plain loop over the whole file in memory.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tvcheck/Line.h"
#include "tvcheck/Result.h"

namespace tvcheck_plain {

// The kinds of line and of line end are the streaming checker's; telling
// them is done here.
using tvcheck::Class;
using tvcheck::Ending;

struct Line {
    std::string_view text;   // without its line end and its stray end
    std::string_view whole;  // without its line end
    Ending ending;
    size_t next;  // offset just past the line end
};

bool StartsWith(std::string_view s, std::string_view prefix);
bool IsProperPrefix(std::string_view part, std::string_view whole);
std::string_view EndLine();
std::string_view Tag();
// The CRs at the end of a line's text.
size_t TrailingCrs(std::string_view text);

// The lines from byte `from` on: ending in LF (a CR before it is no part of
// the line), or with any line end, a CR alone too.
std::vector<Line> SplitLines(std::string_view bytes, size_t from);
std::vector<Line> SplitLinesAnyEnd(std::string_view bytes, size_t from);

// The header line's version, of any version; empty for no header line.
std::string_view PlainHeaderVersion(std::string_view t);
// `first`, `last`: the file's first line, its last.
Class Classify(const Line& line, bool first, bool last);

// The facts of the sequence line on line `number` (1-based), into `result`.
void DecodeSequence(std::string_view line, long long number, tvcheck::Result& result);

// A line where items stand, as the item checks take it: the text it is
// judged by, and whether it is an item the file holds whole (not the rest
// of one cut off at the end of the file).
struct ItemLine {
    bool item;
    std::string_view text;
};
// Each item as the scan would have written it, into `result`; a scan that
// stopped on an error (`cutShort`) may stop between the copies of a hosts
// line.
void CheckItems(const std::vector<ItemLine>& lines, bool cutShort, tvcheck::Result& result);

}  // namespace tvcheck_plain
