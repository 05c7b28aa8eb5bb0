#include <gtest/gtest.h>

#include <algorithm>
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
        app::CommandQueue* queue = nullptr;
        app::CommandQueue commands([&](Command command) {
            const int run = static_cast<int>(ran.size());
            ran += Letter(command);
            deepest = std::max(deepest, ++depth);
            const auto given = c.during.find(run);
            if (given != c.during.end())
                for (char g : given->second)
                    queue->Give(FromLetter(g));
            --depth;
            return !(c.closeEnds && (command == Command::Exit || command == Command::Close));
        });
        queue = &commands;
        for (const char* g = c.given; *g != '\0'; ++g)
            commands.Give(FromLetter(*g));
        EXPECT_EQ(ran, c.ran) << c.why;
        EXPECT_EQ(deepest, 1) << c.why;
        // Idle again: a command given now runs at once.
        const size_t before = ran.size();
        commands.Give(Command::Search);
        EXPECT_EQ(ran.size(), before + 1) << c.why;
    }
}

}  // namespace
