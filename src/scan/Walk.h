// The drive walk: visits a folder tree depth first and appends the lower-case
// path of every file the name rules pick out. Portable: the folders come from
// a DirLister.
#pragma once

#include <string>

#include "win32/DirLister.h"
#include "win32/Lines.h"

namespace scan {

// path, with "\" appended unless it already ends with one. path is not empty.
std::string GetDirectoryName(const std::string& path);

// True exactly for "." and "..".
bool IsDotEntry(const std::string& name);

// Walks folder and every folder below it that is neither hidden nor system,
// testing each file that matches fileMask and appending the ones the name
// rules pick. Enumeration failures are passed over silently; the only error
// that leaves it is the list's refusal of a line, with every open
// enumeration closed on the way out.
void FindFiles(const std::string& folder, const std::string& fileMask,
               tv::DirLister& lister, tv::Lines& list);

}  // namespace scan
