#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "app/Commands.h"

namespace {

using app::Command;

// Commands as letters: S Search, V Save, X Exit, C Close.
Command FromLetter(char c)
{
    switch (c) {
    case 'S':
        return Command::Search;
    case 'V':
        return Command::Save;
    case 'X':
        return Command::Exit;
    default:
        return Command::Close;
    }
}

char Letter(Command c)
{
    switch (c) {
    case Command::Search:
        return 'S';
    case Command::Save:
        return 'V';
    case Command::Exit:
        return 'X';
    default:
        return 'C';
    }
}

struct Case {
    const char* why;
    const char* given;                  // given one after another while the window is idle
    std::map<int, std::string> during;  // run number (from 0) -> given while that run goes on
    bool closeEnds;                     // Exit and Close close the window (else the close fails)
    const char* ran;
};

TEST(CommandQueue, RunsEachCommandOnceInOrderNeverOneInsideAnother)
{
    const Case cases[] = {
        {"one given while none runs runs at once", "V", {}, true, "V"},
        {"several given while idle run in turn", "SV", {}, true, "SV"},
        {"given during a scan: after it, in the order given", "S", {{0, "VX"}}, true, "SVX"},
        {"given while a later command's box is open: behind those waiting",
         "S",
         {{0, "VC"}, {1, "X"}},
         false,
         "SVCX"},
        {"a Search given during a Search is dropped: a double-click is one scan",
         "S",
         {{0, "SS"}},
         true,
         "S"},
        {"a Search given while one waits is dropped", "V", {{0, "SVS"}}, true, "VSV"},
        {"a Search given after the Search has run runs", "S", {{0, "V"}, {1, "S"}}, true, "SVS"},
        {"a close ends the program after those before it", "S", {{0, "VCS"}}, true, "SVC"},
        {"so does Exit", "S", {{0, "XV"}}, true, "SX"},
        {"a close that fails leaves the window open: the rest run", "S", {{0, "CV"}}, false, "SCV"},
    };
    for (const Case& c : cases) {
        std::string ran;
        int depth = 0, deepest = 0;
        // Each command is sent by another program, a millisecond after the
        // one before.
        uint32_t now = 5000;
        const auto sent = [&now] { return app::Given{++now, false}; };
        app::CommandQueue* queue = nullptr;
        app::CommandQueue commands(
            [&](Command command) {
                const int run = static_cast<int>(ran.size());
                ran += Letter(command);
                deepest = std::max(deepest, ++depth);
                const auto given = c.during.find(run);
                if (given != c.during.end())
                    for (char g : given->second)
                        queue->Give(FromLetter(g), sent());
                --depth;
                return !(c.closeEnds && (command == Command::Exit || command == Command::Close));
            },
            [&now] { return now; }, [] { return 500u; });
        queue = &commands;
        for (const char* g = c.given; *g != '\0'; ++g)
            commands.Give(FromLetter(*g), sent());
        EXPECT_EQ(ran, c.ran) << c.why;
        EXPECT_EQ(deepest, 1) << c.why;
        // Idle again: a command given now runs at once.
        const size_t before = ran.size();
        commands.Give(Command::Search, sent());
        EXPECT_EQ(ran.size(), before + 1) << c.why;
    }
}

// One request, one scan, by when a Search was given: a scan (from 1000 to
// 1000 + scanMs) is started by a click; a second Search is given once it
// has ended, as the table says; the double-click time is 500 ms.
TEST(CommandQueue, ASearchGivenBeforeTheScanEndedOrWithinADoubleClickRunsNothing)
{
    struct Row {
        const char* why;
        uint32_t start;   // the first click
        uint32_t scanMs;  // the scan it starts
        uint32_t at;      // the second Search, from start
        bool queued;
        bool runs;
    };
    const Row rows[] = {
        {"a click given during the scan, taken after it", 1000, 50, 40, true, false},
        {"the second click of a double-click, after a quick scan", 1000, 50, 300, true, false},
        {"a click once the double-click time has passed", 1000, 50, 500, true, true},
        {"a click after a long scan", 1000, 800, 850, true, true},
        {"sent by a program once the scan has ended", 1000, 50, 60, false, true},
        {"sent by a program: before the end is no request of this scan's", 1000, 50, 49, false,
         false},
        {"across the clock's wrap: a double-click", 0xFFFFFF80u, 50, 300, true, false},
        {"across the clock's wrap: given before the end", 0xFFFFFF80u, 200, 150, true, false},
        {"across the clock's wrap: later", 0xFFFFFF80u, 200, 700, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        uint32_t now = r.start;
        int scans = 0;
        app::CommandQueue commands(
            [&](Command) {
                ++scans;
                now += r.scanMs;
                return true;
            },
            [&now] { return now; }, [] { return 500u; });
        EXPECT_TRUE(commands.Give(Command::Search, app::Given{r.start, true}));
        now = r.start + std::max(r.at, r.scanMs);
        EXPECT_EQ(commands.Give(Command::Search, app::Given{r.start + r.at, r.queued}), r.runs);
        EXPECT_EQ(scans, r.runs ? 2 : 1);
    }
}

// A burst of clicks posted at once is one request: those taken during the
// scan are dropped as it runs, the rest as given before it ended.
TEST(CommandQueue, ABurstOfPostedClicksIsOneScan)
{
    uint32_t now = 2000;
    int scans = 0;
    app::CommandQueue* queue = nullptr;
    app::CommandQueue commands(
        [&](Command) {
            ++scans;
            for (int i = 0; i < 50; ++i)
                queue->Give(Command::Search, app::Given{2000, true});
            now += 5000;
            return true;
        },
        [&now] { return now; }, [] { return 500u; });
    queue = &commands;
    commands.Give(Command::Search, app::Given{2000, true});
    for (int i = 0; i < 150; ++i)
        commands.Give(Command::Search, app::Given{2000 + static_cast<uint32_t>(i) % 3, true});
    EXPECT_EQ(scans, 1);
}

}  // namespace
