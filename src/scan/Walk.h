// The drive walk: visits a folder tree depth first and appends the lower-case
// path of every file the name rules pick out. Portable: the folders come from
// a DirLister.
#pragma once

#include <string>
#include <string_view>

#include "base/DirLister.h"
#include "base/LeadBytes.h"
#include "base/Lines.h"
#include "scan/Progress.h"

namespace scan {

// Every path the walk of drive C: lists starts so: the drive's root,
// lower-cased as the whole path is.
inline constexpr std::string_view kPathStart = "c:\\";

// path, with "\" appended unless it already ends with one; 8-bit or wide
// text alike. path is not empty.
template <class Text>
Text GetDirectoryName(const Text& path)
{
    if (!path.empty() && path.back() == '\\')
        return path;
    return path + typename Text::value_type('\\');
}

// True exactly for "." and "..".
template <class Text>
bool IsDotEntry(const Text& name)
{
    return (name.size() == 1 || name.size() == 2) && name[0] == '.' && name.back() == '.';
}

// Walks folder and every folder below it that is neither hidden nor system,
// testing each file and appending the ones the name rules pick. Each folder
// is enumerated once, with fileMask, which must match every name ("*.*", as
// the program's FileMask is): the file pass and the folder pass in one.
// Folders are entered by their real names; the tested path is the lister's
// 8-bit text of the full path, lower-cased and trimmed, read with leads as
// its lead bytes, and the listed path the same with each character of a
// name that has a form written as it (Text.h). A find whose line, read as a
// path, does not name it (a "?", a form, a trimmed end) is given to the list
// with its full path (Lines::AppendFound). Enumeration failures are passed
// over silently; the only error that leaves it is the list's refusal of a
// line (or one that progress raises), with every open enumeration closed on
// the way out. progress, when given, is told every few hundred entries.
void FindFiles(const std::wstring& folder, const std::wstring& fileMask, tv::DirLister& lister,
               const tv::LeadBytes& leads, tv::Lines& list, ScanProgress* progress = nullptr);

}  // namespace scan
