// What a line of the list stands for on the disk, so that the user can be
// shown it in its folder. Portable.
#pragma once

#include <string>

namespace app {

// A listed path is that file, a hosts line the hosts file; the report's own
// lines (header, sequence line, end line) are no file: empty.
std::string FileOfLine(const std::string& line);

// Whether a listed path names its file as Windows could: not when a name on
// it holds a character that no Windows name can hold, written as its form
// ("<22>" for a quote). No command line can quote a quote, a "\" would name
// another folder, "*" and "?" other files.
bool WindowsCanName(const std::string& path);

}  // namespace app
