// What tvcheck prints for one file: the text block or the JSON object, both
// made from a Result alone.
#pragma once

#include <string>
#include <string_view>

#include "tvcheck/Result.h"

namespace tvcheck {

// The block for one file; every line ends in '\n'.
std::string Readable(std::string_view name, const Result& result);
// The same without its first line, the name: the facts, made once where
// the block is shown under more than one name.
std::string ReadableFacts(const Result& result);
// One JSON object and '\n'. Bytes of the name from 128 up become \u0080 to
// \u00ff; everything else the file holds appears only as escaped codes.
std::string Json(std::string_view name, const Result& result);
// The JSON object for a file that could not be checked, and why.
std::string NotCheckedJson(std::string_view name, std::string_view reason);

}  // namespace tvcheck
