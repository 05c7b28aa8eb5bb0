#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LineStore.h"

namespace {

std::vector<std::string> All(const tv::LineStore& store)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < store.Count(); ++i)
        lines.emplace_back(store.Get(i));
    return lines;
}

// Every byte comes back as given, whatever the line's size next to the
// blocks the store shares out: a NUL, a lone lead byte, a CR, an empty line.
TEST(LineStore, KeepsEveryLineByteForByte)
{
    std::vector<std::string> given = {
        std::string("hosts \xEF\xBB\xBF"
                    "127.0.0.1 adobe.com\x81",
                    27),
        std::string("a\0b\r", 4),
        "",
        std::string(16 * 1024, 'x'),
        std::string(16 * 1024 + 1, 'y'),  // a block of its own
        std::string(64 * 1024, 'z'),
        std::string(200 * 1024, 'w'),
        "c:\\fx\\keygen.exe",
    };
    for (int i = 0; i < 5000; ++i)
        given.push_back("c:\\many\\" + std::to_string(i) + "\\crack.exe");

    tv::LineStore store;
    for (const std::string& line : given)
        store.Append(line);
    const std::string_view first = store.Get(0);
    store.InsertFront("Tarvolen header");
    given.insert(given.begin(), "Tarvolen header");
    EXPECT_EQ(All(store), given);
    // Lines never move once stored.
    EXPECT_EQ(store.Get(1).data(), first.data());

    store.DropFirst();
    store.DropLast();
    given.erase(given.begin());
    given.pop_back();
    EXPECT_EQ(All(store), given);

    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    store.Append("again");
    EXPECT_EQ(All(store), std::vector<std::string>{"again"});
}

}  // namespace
