// Reading the sequence line: its codes, and what is wrong with it.
#pragma once

#include "tvcheck/Line.h"
#include "tvcheck/Result.h"

namespace tvcheck {

// Sets the fields and tables of `result` from the line and adds a finding
// for each fault of the line. `number`: the line's, 1-based.
void ReadSequenceLine(const LineText& line, long long number, Result& result);

}  // namespace tvcheck
