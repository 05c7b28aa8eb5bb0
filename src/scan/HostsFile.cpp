/*
 * Reads the hosts file in 64 KB blocks through a HostsScanner until the data runs out or the
 * scanner meets its end byte.
 */
#include <vector>

#include "scan/Hosts.h"
#include "win32/TextFile.h"

namespace scan {

void InspectHosts(const tv::LeadBytes& leads, tv::Lines& list, ScanProgress* progress)
{
    if (!tv::FileExists(kHostsPath))
        return;
    tv::InFile file(kHostsPath);
    HostsScanner scanner(leads, list);
    std::vector<char> buffer(64 * 1024);
    uint64_t bytes = 0;
    while (!scanner.Ended()) {
        const size_t got = file.Read(buffer.data(), buffer.size());
        if (got == 0)
            break;
        scanner.Feed(buffer.data(), got);
        bytes += got;
        if (progress != nullptr)
            progress->ReadingHosts(bytes);
    }
    // A last line without LF is still held and is inspected here.
    scanner.Finish();
}

}  // namespace scan
