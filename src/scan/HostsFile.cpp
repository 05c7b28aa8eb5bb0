#include <vector>

#include "scan/Hosts.h"
#include "win32/TextFile.h"

namespace scan {

void InspectHosts(tv::Lines& list)
{
    if (!tv::FileExists(kHostsPath))
        return;
    tv::InFile file(kHostsPath);
    HostsScanner scanner(list);
    std::vector<char> buffer(64 * 1024);
    while (!scanner.Ended()) {
        const size_t got = file.Read(buffer.data(), buffer.size());
        if (got == 0)
            break;
        scanner.Feed(buffer.data(), got);
    }
    scanner.Finish();
}

}  // namespace scan
