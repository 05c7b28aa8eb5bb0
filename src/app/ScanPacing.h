// How a long scan on the window's thread shows itself: when it pauses to let
// the window answer, take input and repaint, and what the caption says
// meanwhile. Portable: the clock is given.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace app {

class PulsePacing {
public:
    // now: milliseconds on a count that may wrap around (GetTickCount).
    explicit PulsePacing(std::function<uint32_t()> now);

    // A pause is due 250 ms after the last one ended, or later when pauses
    // are slow: the scan spends no more than a tenth of its time on them.
    bool Due() const;

    // Around each pause. othersMs is the time it spent on what others asked
    // for (the user's input, a menu held open or a window dragged; other
    // programs' messages, however fast they come): theirs, not the pause's,
    // so that a stop asked for is heard within a pulse whatever they ask.
    void Began();
    void Ended(uint32_t othersMs);

    static const uint32_t kPulseMs = 250;

private:
    std::function<uint32_t()> now_;
    uint32_t began_ = 0;
    uint32_t last_;  // when the last pause ended (or pacing began)
    uint32_t wait_ = kPulseMs;
};

// "Tarvolen 2.5 - Scanning 1,234 folders, 56,789 files: C:\...\end of path"
std::wstring WalkingCaption(const std::wstring& folder, uint64_t folders, uint64_t files);
// "Tarvolen 2.5 - Scanning the hosts file: 2,048 KB read"
std::wstring HostsCaption(uint64_t bytes);

// 1234567 -> "1,234,567"
std::wstring GroupedCount(uint64_t n);
// The drive and the last 60 characters of a path longer than 63.
std::wstring ShortenedPath(const std::wstring& path);

}  // namespace app
