// What a line of the list stands for on the disk, so that the user can be
// shown it in its folder. Portable.
#pragma once

#include <string>

namespace app {

// A listed path is that file, a hosts line the hosts file; the report's own
// lines (header, sequence line, end line) are no file: empty.
std::string FileOfLine(const std::string& line);

}  // namespace app
