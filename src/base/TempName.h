// The names of the files a save writes before it puts them in place: the
// target's name, a dot, eight lowercase hex digits and ".tmp"
// ("tvfiles.txt.0123abcd.tmp"). Portable.
#pragma once

#include <cstdint>
#include <string>

namespace tv {

// A name beside target from the low 32 bits of random.
std::wstring TempName(const std::wstring& target, uint64_t random);

// True when name (a bare file name, no folder) is exactly one that TempName
// makes for a target whose own bare name is targetName.
bool IsTempName(const std::wstring& name, const std::wstring& targetName);

}  // namespace tv
