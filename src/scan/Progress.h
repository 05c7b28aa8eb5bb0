// How far a scan has got, told often enough that a window running the scan
// on its own thread can stay alive. Portable.
#pragma once

#include <cstdint>
#include <string>

namespace scan {

// Raised by a progress when the user has asked the scan to stop: the walk and
// the hosts reader end at once, closing what they hold open on the way out,
// and the scan command takes it as a stop, not as an error.
class ScanStopped {};

class ScanProgress {
public:
    virtual ~ScanProgress() = default;
    // Every few hundred entries of the walk: the folder being walked (as the
    // file system spells it) and the folders entered and files tested so
    // far. Cheap to call: the receiver decides whether anything is due. May
    // raise ScanStopped.
    virtual void Walking(const std::wstring& folder, uint64_t folders, uint64_t files) = 0;
    // After each block of the hosts file: the bytes read so far. May raise
    // ScanStopped.
    virtual void ReadingHosts(uint64_t bytes) = 0;
};

}  // namespace scan
