#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/ScanPacing.h"
#include "base/Product.h"

namespace {

// A scan's pauses on a clock of our own: the first is due 250 ms after the
// scan began; each later one 250 ms after the last ended, or nine times what
// the pause itself took (the time it spent on what others asked for left
// out: the user's input, other programs' messages), whichever is more.
TEST(PulsePacing, PausesTakeAtMostATenthOfTheScan)
{
    struct Case {
        const char* why;
        uint32_t start;     // when the scan began
        uint32_t began;     // its first pause, from start
        uint32_t ended;     // likewise
        uint32_t othersMs;  // others' time in that pause
        uint32_t nextDue;   // the next pause is due from then, from start
    };
    const Case cases[] = {
        {"a quick pause", 1000, 250, 260, 0, 510},
        {"a pause of 27 ms: still 250 ms", 1000, 250, 277, 0, 527},
        {"a pause of 28 ms waits nine times as long", 1000, 250, 278, 0, 278 + 252},
        {"a slow pause", 1000, 300, 400, 0, 400 + 900},
        {"the user's time is not the pause's", 1000, 250, 2250, 1990, 2250 + 250},
        {"nor other programs' messages, however many", 1000, 250, 400, 140, 400 + 250},
        {"more of others' time than the clock saw", 1000, 250, 260, 40, 510},
        {"across the clock's wrap", 0xFFFFFF00u, 250, 350, 0, 350 + 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        uint32_t now = c.start;
        app::PulsePacing pacing([&now] { return now; });
        now = c.start + 249;
        EXPECT_FALSE(pacing.Due());
        now = c.start + 250;
        EXPECT_TRUE(pacing.Due());
        now = c.start + c.began;
        pacing.Began();
        now = c.start + c.ended;
        pacing.Ended(c.othersMs);
        EXPECT_FALSE(pacing.Due());
        now = c.start + c.nextDue - 1;
        EXPECT_FALSE(pacing.Due());
        now = c.start + c.nextDue;
        EXPECT_TRUE(pacing.Due());
    }
}

TEST(ScanCaption, CountsGroupedAndTheEndOfALongPath)
{
    const std::pair<uint64_t, const wchar_t*> counts[] = {
        {0, L"0"},
        {999, L"999"},
        {1000, L"1,000"},
        {1234567, L"1,234,567"},
        {100000, L"100,000"},
        {UINT64_MAX, L"18,446,744,073,709,551,615"},
    };
    for (const auto& c : counts)
        EXPECT_EQ(app::GroupedCount(c.first), c.second) << c.first;

    const std::wstring tail60(60, L'x');
    const std::pair<std::wstring, std::wstring> paths[] = {
        {L"C:\\", L"C:\\"},
        {L"C:\\" + tail60, L"C:\\" + tail60},      // 63: whole
        {L"C:\\y" + tail60, L"C:\\..." + tail60},  // 64: the drive and the end
        {L"C:\\" + std::wstring(500, L'z') + tail60, L"C:\\..." + tail60},
    };
    for (const auto& p : paths)
        EXPECT_EQ(app::ShortenedPath(p.first), p.second) << p.first.size();

    EXPECT_EQ(app::WalkingCaption(L"C:\\Program Files\\", 1234, 56789),
              L"" TV_NAME_AND_VERSION
              " - Scanning 1,234 folders, 56,789 files: C:\\Program Files\\");
    EXPECT_EQ(app::HostsCaption(2 * 1024 * 1024 + 1023),
              L"" TV_NAME_AND_VERSION " - Scanning the hosts file: 2,048 KB read");
}

}  // namespace
