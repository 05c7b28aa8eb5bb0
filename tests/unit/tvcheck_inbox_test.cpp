// tvcheck on an inbox whose every name may be hostile: names cannot forge
// output, a file cannot pass for an option, and no entry that is no regular
// file is opened, followed out of the folder, waited on or passed over
// without a word.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Lines.h"
#include "report/Report.h"
#include "tvcheck/Files.h"
#include "tvcheck/Names.h"
#include "tvcheck/Run.h"
#include "support/VectorLines.h"

namespace {

namespace fs = std::filesystem;

class FirstDraws : public report::RandomSource {
public:
    int Below(int) override { return 0; }
};

std::string Genuine()
{
    testing_lines::VectorLines list;
    list.items = {"c:\\tools\\keygen.exe", "hosts 0.0.0.0 adobeereg.com"};
    FirstDraws random;
    int numRuns = 1;
    report::FinishReport(list, random, false, numRuns, 10, 9);
    return report::JoinLines(list);
}

// The genuine list with its one path line deleted: the count code no longer
// fits.
std::string Tampered()
{
    std::string list = Genuine();
    const size_t at = list.find("c:\\");
    return list.erase(at, list.find('\n', at) + 1 - at);
}

TEST(TvcheckNames, ShownInert)
{
    struct Case {
        std::string name;
        const char* shown;
    };
    const Case cases[] = {
        {"tvfiles.txt", "tvfiles.txt"},
        {"c:\\lists\\d\xC3\xA9j\xC3\xA0.txt", "c:\\lists\\d\xC3\xA9j\xC3\xA0.txt"},
        {"c_\xE5\x88\x97\xE8\xA1\xA8.txt", "c_\xE5\x88\x97\xE8\xA1\xA8.txt"},
        {"b.txt\n  verdict:        consistent\n\x1b[8m",
         "b.txt\\u000A  verdict:        consistent\\u000A\\u001B[8m"},
        {"\x1b]0;title\x07\x1b]52;c;Y2xpcA==\x07",
         "\\u001B]0;title\\u0007\\u001B]52;c;Y2xpcA==\\u0007"},
        {"cr\rtab\tdel\x7f", "cr\\u000Dtab\\u0009del\\u007F"},
        {"c1 csi \xC2\x9B"
         "2J",
         "c1 csi \\u009B2J"},
        {"right-to-left \xE2\x80\xAEtxt.exe", "right-to-left \\u202Etxt.exe"},
        {"line \xE2\x80\xA8sep", "line \\u2028sep"},
        {"latin-1 \xE9 and \xFF, a lone \x80", "latin-1 \\xE9 and \\xFF, a lone \\x80"},
        {"a lone surrogate \xED\xA0\x80", "a lone surrogate \\xED\\xA0\\x80"},
        {"cut \xE5\x88", "cut \\xE5\\x88"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tvcheck::ShownName(c.name), c.shown);
}

TEST(TvcheckNames, EveryUtf16NameComesBackWhole)
{
    const std::u16string names[] = {
        u"tvfiles.txt",
        u"c_\u5217\u8868.txt",
        u"emoji \U0001F600",
        std::u16string(u"lone \xD800 high"),
        std::u16string(u"lone \xDC00 low"),
        std::u16string(u"reversed \xDC00\xD800"),
    };
    for (const std::u16string& name : names) {
        const std::string utf8 = tvcheck::Utf8FromUtf16(name);
        EXPECT_EQ(tvcheck::Utf16FromUtf8(utf8), name);
    }
    EXPECT_EQ(tvcheck::Utf8FromUtf16(u"\u5217\U0001F600"), "\xE5\x88\x97\xF0\x9F\x98\x80");
    EXPECT_EQ(tvcheck::Utf16FromUtf8("a\xFF"), u"a\uFFFD");
}

class TvcheckInbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tvcheck_inbox_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        inbox_ = root_ + "/inbox";
        fs::create_directory(inbox_);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string File(const std::string& name, const std::string& bytes)
    {
        const std::string path = inbox_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    struct Ran {
        int status;
        std::string out, err;
    };
    static Ran Run(const std::vector<std::string>& args,
                   const tvcheck::Opener& open = tvcheck::Opener())
    {
        std::ostringstream out, err;
        const int status = open ? tvcheck::Run(args, out, err, open) : tvcheck::Run(args, out, err);
        return {status, out.str(), err.str()};
    }
    static size_t Count(const std::string& text, const std::string& part)
    {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    std::string root_;
    std::string inbox_;
};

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
                                    "  item count:"),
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

// Entries of a folder that are no regular file are each told, on stderr and
// as a JSON object, and make the status 2; none is opened or followed.
TEST_F(TvcheckInbox, OddEntriesAreToldAndNeverFollowed)
{
    File("a.txt", Genuine());
    const std::string outside = root_ + "/outside.txt";
    std::ofstream(outside, std::ios::binary) << Genuine();
    fs::create_symlink(outside, inbox_ + "/link-out.txt");
    fs::create_symlink("/etc/passwd", inbox_ + "/link-etc.txt");
    fs::create_symlink("loop-b", inbox_ + "/loop-a");
    fs::create_symlink("loop-a", inbox_ + "/loop-b");
    fs::create_symlink("gone.txt", inbox_ + "/dangling.txt");
    fs::create_symlink("/dev/zero", inbox_ + "/device-link");
    ASSERT_EQ(mkfifo((inbox_ + "/pipe.txt").c_str(), 0600), 0);
    fs::create_directory(inbox_ + "/sub");

    const Ran text = Run({inbox_});
    const Ran json = Run({"--json", inbox_});
    EXPECT_EQ(text.status, 2);
    EXPECT_EQ(json.status, 2);
    const std::pair<const char*, const char*> odd[] = {
        {"dangling.txt", "a link"}, {"device-link", "a link"}, {"link-etc.txt", "a link"},
        {"link-out.txt", "a link"}, {"loop-a", "a link"},      {"loop-b", "a link"},
        {"pipe.txt", "a pipe"},     {"sub", "a folder"},
    };
    std::string err;
    for (const auto& [name, what] : odd) {
        err += "tvcheck: " + inbox_ + "/" + name + ": not checked: " + what + "\n";
        EXPECT_NE(json.out.find("{\"file\":\"" + inbox_ + "/" + name +
                                "\",\"verdict\":\"not_checked\",\"reason\":\"not checked: " + what +
                                "\"}\n"),
                  std::string::npos)
            << json.out;
    }
    EXPECT_EQ(text.err, err);
    EXPECT_EQ(Count(text.out, "verdict:"), 1U) << text.out;
    EXPECT_EQ(Count(json.out, "\n"), 9U) << json.out;

    // Named on the command line, a link is followed; a pipe is not opened.
    EXPECT_EQ(Run({inbox_ + "/link-out.txt"}).status, 0);
    EXPECT_EQ(Run({inbox_ + "/pipe.txt"}).err,
              "tvcheck: " + inbox_ + "/pipe.txt: neither a file nor a folder\n");
    EXPECT_NE(Run({inbox_ + "/loop-a"}).err.find("cannot open: Too many levels of symbolic links"),
              std::string::npos);
}

// A file swapped for a pipe after the folder was listed is caught when it is
// opened, at once: it is opened without waiting and looked at on the handle.
TEST_F(TvcheckInbox, AFileSwappedForAPipeMidRunIsToldNotWaitedOn)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        File(name, Genuine());
    const tvcheck::Opener swapping = [&](const std::string& path,
                                         bool inFolder) -> std::unique_ptr<tvcheck::Source> {
        if (path == inbox_ + "/b.txt") {
            unlink(path.c_str());
            mkfifo(path.c_str(), 0600);
        }
        return std::make_unique<tvcheck::FileSource>(path, inFolder);
    };
    const Ran ran = Run({inbox_}, swapping);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err, "tvcheck: " + inbox_ + "/b.txt: not checked: a pipe\n");
    EXPECT_EQ(Count(ran.out, "verdict:        consistent"), 2U) << ran.out;
}

}  // namespace
