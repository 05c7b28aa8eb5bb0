// The rules: from what was kept of a file's lines to its verdict and
// findings.
#pragma once

#include "tvcheck/Result.h"
#include "tvcheck/Tally.h"

namespace tvcheck {

// For a file with a line the program writes. `total`: the file's size in
// bytes. Adds to the findings already in `result`.
void Judge(const LineFacts& facts, unsigned long long total, Result& result);

}  // namespace tvcheck
