/*
 * Tells from a list line's opening characters which file it stands for, and whether Windows could
 * hold that file's name.
 */
#include "app/FileOfLine.h"

#include <string_view>

#include "scan/Hosts.h"
#include "scan/Text.h"
#include "scan/Walk.h"

namespace app {

namespace {

bool StartsWith(const std::string& line, std::string_view start)
{
    return line.compare(0, start.size(), start) == 0;
}

}  // namespace

std::string FileOfLine(const std::string& line)
{
    if (StartsWith(line, scan::kPathStart) && line.size() > scan::kPathStart.size())
        return line;
    if (StartsWith(line, scan::kHostsPrefix))
        return scan::kHostsPath;
    return std::string();
}

bool WindowsCanName(const std::string& path)
{
    // A '<' whose FormAt result is below a space does not refuse the path, and the search goes on.
    for (size_t at = path.find('<'); at != std::string::npos; at = path.find('<', at + 1))
        if (scan::FormAt(path.data(), at, path.size()) >= ' ')
            return false;
    return true;
}

}  // namespace app
