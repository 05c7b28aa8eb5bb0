// The drive walk: visits a folder tree depth first and appends the lower-case
// path of every file the name rules pick out. Portable: the folders come from
// a DirLister.
#pragma once

#include <string>

#include "base/DirLister.h"
#include "base/LeadBytes.h"
#include "base/Lines.h"
#include "scan/Progress.h"

namespace scan {

// path, with "\" appended unless it already ends with one. path is not empty.
std::string GetDirectoryName(const std::string& path);
std::wstring GetDirectoryName(const std::wstring& path);

// True exactly for "." and "..".
bool IsDotEntry(const std::string& name);
bool IsDotEntry(const std::wstring& name);

// Walks folder and every folder below it that is neither hidden nor system,
// testing each file that matches fileMask and appending the ones the name
// rules pick. Folders are entered by their real names; the tested and
// listed path is the lister's 8-bit text of the full path, lower-cased and
// trimmed, read with leads as its lead bytes. Enumeration failures are passed over silently; the
// only error that leaves it is the list's refusal of a line (or one that progress raises), with
// every open enumeration closed on the way out. progress, when given, is told every few hundred
// entries.
void FindFiles(const std::wstring& folder, const std::wstring& fileMask, tv::DirLister& lister,
               const tv::LeadBytes& leads, tv::Lines& list, ScanProgress* progress = nullptr);

}  // namespace scan
