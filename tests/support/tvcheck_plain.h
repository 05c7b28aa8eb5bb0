// The plain whole-buffer checker, the reference the streaming one in
// tools/tvcheck is tested and fuzzed against, and a comparison of two
// Results that says where they differ.
#pragma once

#include <string>
#include <string_view>

#include "tvcheck/Result.h"

namespace tvcheck_plain {

tvcheck::Result Check(std::string_view bytes);

// "" when a and b are the same in every field and finding; else the first
// difference, for a test's message.
std::string Difference(const tvcheck::Result& a, const tvcheck::Result& b);

}  // namespace tvcheck_plain
