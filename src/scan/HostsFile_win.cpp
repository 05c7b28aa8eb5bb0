#include "scan/HostsFile_win.h"

#include <vector>

#include "scan/Hosts.h"
#include "win32/FileIO.h"

namespace scan {

void InspectHosts(const tv::LeadBytes& leads, tv::Lines& list, ScanProgress* progress)
{
    InspectHostsFile(kHostsPath, leads, list, progress);
}

void InspectHostsFile(const std::string& path, const tv::LeadBytes& leads, tv::Lines& list,
                      ScanProgress* progress)
{
    if (!tv::FileExists(path))
        return;
    tv::InFile file(path);
    // A link to a pipe or a device reads as a file until it is open; its
    // reading could wait for ever on the window's thread.
    if (!file.IsDiskFile())
        return;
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
    scanner.Finish();
}

}  // namespace scan
