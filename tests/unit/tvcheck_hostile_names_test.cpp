// tvcheck on an inbox whose every name may be hostile: names cannot forge
// its output, and no file can pass for an option.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TvcheckInbox.h"

namespace {

namespace fs = std::filesystem;

using testing_tvcheck::Genuine;
using testing_tvcheck::Tampered;
using testing_tvcheck::TvcheckInbox;

// A tampered list named to print a consistent verdict of its own and hide
// the real one: every byte of the name is shown inert, on stdout and stderr.
TEST_F(TvcheckInbox, NamesCannotForgeAVerdict)
{
    File("a.txt", Genuine());
    const std::string forged = "b.txt\n  verdict:        consistent\n\x1b[8m";
    File(forged, Tampered());
    File("c\x1b]0;pwned\x07.bin", std::string("\0\1", 2));

    const Ran ran = Run({inbox_});
    EXPECT_EQ(ran.status, 2);
    // Each verdict on a line of its own, and only the real ones.
    EXPECT_EQ(Count(ran.out, "\n  verdict:"), 2U) << ran.out;
    EXPECT_EQ(Count(ran.out, "\n  verdict:        consistent"), 1U) << ran.out;
    EXPECT_NE(ran.out.find(inbox_ + "/b.txt\\u000A  verdict:        consistent\\u000A\\u001B[8m\n"
                                    "  version:"),
              std::string::npos)
        << ran.out;
    EXPECT_EQ(ran.err, "tvcheck: " + inbox_ +
                           "/c\\u001B]0;pwned\\u0007.bin: not a saved list: binary data; no line "
                           "the program writes\n");
    for (const std::string& text : {ran.out, ran.err})
        for (const char c : text)
            EXPECT_TRUE(c == '\n' || (c >= 32 && c != 127)) << static_cast<int>(c);
}

TEST_F(TvcheckInbox, NoFileCanPassForAnOption)
{
    const std::string good = File("good.txt", Genuine());
    const std::string help = File("--help", Genuine());
    const std::string json = File("--json", Tampered());
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* outHas;  // "" for no output
        const char* errHas;
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: tvcheck", ""},
        {{"--help", good}, 2, "", "tvcheck: --help goes alone\nusage: tvcheck"},
        {{"--json", "--help"}, 2, "", "--help goes alone"},
        // The shell's "tvcheck *" in the folder: "--help" and "--json" sort first.
        {{"--help", "--json", "good.txt"}, 2, "", "--help goes alone"},
        // Options come before the first file only; after "--", none.
        {{good, "--json"}, 1, "verdict:        NOT consistent", ""},
        {{"--", "--help", "--json", good}, 1, "verdict:        NOT consistent", ""},
        {{"--json", "--", "--help"}, 0, "\"verdict\":\"consistent\"", ""},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& a : c.args)
            trace += a + " ";
        SCOPED_TRACE(trace);
        const std::string here = fs::current_path();
        fs::current_path(inbox_);
        const Ran ran = Run(c.args);
        fs::current_path(here);
        EXPECT_EQ(ran.status, c.status) << ran.out << ran.err;
        if (*c.outHas == 0) {
            EXPECT_EQ(ran.out, "");
        } else {
            EXPECT_NE(ran.out.find(c.outHas), std::string::npos) << ran.out;
        }
        EXPECT_NE(ran.err.find(c.errHas), std::string::npos) << ran.err;
    }
}

}  // namespace
