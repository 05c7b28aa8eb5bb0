#include "app/FileOfLine.h"

#include <cstring>

#include "scan/Hosts.h"
#include "scan/Text.h"

namespace app {

namespace {

// Every path the walk lists starts so: the drive it walks, lower-cased.
const char kPathStart[] = "c:\\";

bool StartsWith(const std::string& line, const char* start)
{
    return line.compare(0, std::strlen(start), start) == 0;
}

}  // namespace

std::string FileOfLine(const std::string& line)
{
    if (StartsWith(line, kPathStart) && line.size() > std::strlen(kPathStart))
        return line;
    if (StartsWith(line, scan::kHostsPrefix))
        return scan::kHostsPath;
    return std::string();
}

bool WindowsCanName(const std::string& path)
{
    for (size_t at = path.find('<'); at != std::string::npos; at = path.find('<', at + 1))
        if (scan::FormAt(path.data(), at, path.size()) >= ' ')
            return false;
    return true;
}

}  // namespace app
