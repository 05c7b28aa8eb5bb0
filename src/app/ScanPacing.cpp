/*
 * Spaces out the pauses of a scan and builds the captions shown meanwhile. ScanShown asks Due,
 * then calls Began and Ended around the pause. Ended sets the wait that the next Due tests.
 */
#include "app/ScanPacing.h"

#include <utility>

#include "base/Product.h"

namespace app {

PulsePacing::PulsePacing(std::function<uint32_t()> now) : now_(std::move(now)), last_(now_()) {}

// Differences of the wrapping count are right across its wrap.
bool PulsePacing::Due() const { return now_() - last_ >= wait_; }

void PulsePacing::Began() { began_ = now_(); }

void PulsePacing::Ended(uint32_t othersMs)
{
    last_ = now_();
    const uint32_t spent = last_ - began_;
    // Without the test the unsigned difference could wrap to a huge wait.
    const uint32_t took = spent > othersMs ? spent - othersMs : 0;
    // A pause of 40 ms is followed by a wait of 360 ms, one of 20 ms by the least, 250.
    wait_ = took * 9 > kPulseMs ? took * 9 : kPulseMs;
}

std::wstring GroupedCount(uint64_t n)
{
    const std::wstring digits = std::to_wstring(n);
    std::wstring out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 the commas fall at i = 1 and i = 4, with 6 and 3 digits left.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += L',';
        out += digits[i];
    }
    return out;
}

std::wstring ShortenedPath(const std::wstring& path)
{
    const size_t kKeep = 60;
    if (path.size() <= kKeep + 3)
        return path;
    return path.substr(0, 3) + L"..." + path.substr(path.size() - kKeep);
}

std::wstring WalkingCaption(const std::wstring& folder, uint64_t folders, uint64_t files)
{
    return L"" TV_NAME_AND_VERSION " - Scanning " + GroupedCount(folders) + L" folders, " +
           GroupedCount(files) + L" files: " + ShortenedPath(folder);
}

std::wstring HostsCaption(uint64_t bytes)
{
    return L"" TV_NAME_AND_VERSION " - Scanning the hosts file: " + GroupedCount(bytes / 1024) +
           L" KB read";
}

}  // namespace app
