// Each kind of finding in one row (FindingKinds.cpp): its name in --json,
// what its findings are about, and a finding of it in words. A kind added
// to FindingKind that has no row there, or has it out of order, does not
// compile.
#pragma once

#include <string>
#include <string_view>

#include "tvcheck/Result.h"

namespace tvcheck {

std::string_view FindingName(FindingKind kind);  // stable identifiers, for --json
// What the findings of a kind are about, as a heading says it.
std::string_view FindingKindText(FindingKind kind);
std::string FindingText(const Finding& finding);

}  // namespace tvcheck
