// The file system as tvcheck meets it in an inbox: no entry that is no
// regular file is opened, followed out of the folder, waited on or passed
// over without a word.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "support/TvcheckInbox.h"
#include "tvcheck/Files.h"
#include "tvcheck/Run.h"

namespace {

namespace fs = std::filesystem;

using testing_tvcheck::Genuine;
using testing_tvcheck::TvcheckInbox;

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

// A file no save can make is judged on what it takes to see that, not read
// to its end: larger than any list, on its size alone; a list followed by
// sparse zeros, or nothing but zeros, up to the first NUL.
TEST_F(TvcheckInbox, AFileNoSaveMakesIsNotReadToItsEnd)
{
    const std::string sparse = File("sparse.txt", Genuine());
    ASSERT_EQ(truncate(sparse.c_str(), 20LL << 30), 0);
    const std::string padded = File("padded.txt", Genuine());
    ASSERT_EQ(truncate(padded.c_str(), 3LL << 30), 0);
    const std::string zeros = File("zeros.txt", "");
    ASSERT_EQ(truncate(zeros.c_str(), 3LL << 30), 0);

    // Reads through the file as opened, counting the bytes.
    class Counted : public tvcheck::Source {
    public:
        Counted(const std::string& path, long long& read) : file_(path, true), read_(read) {}
        size_t Read(char* buffer, size_t capacity) override
        {
            const size_t got = file_.Read(buffer, capacity);
            read_ += static_cast<long long>(got);
            return got;
        }
        std::optional<unsigned long long> Size() const override { return file_.Size(); }

    private:
        tvcheck::FileSource file_;
        long long& read_;
    };
    struct Case {
        std::string path;
        int status;
        std::string says;
        long long mostRead;
    };
    const Case cases[] = {
        {sparse, 2,
         "tvcheck: " + sparse +
             ": not a saved list: more than 4 GiB, larger than any list the program saves\n",
         0},
        {padded, 1,
         "item lines:     2 (of 5 lines before the NUL byte)\n"
         "  finding:        line 6 holds a NUL byte, which no save writes",
         1 << 20},
        {zeros, 2, "tvcheck: " + zeros + ": not a saved list: binary data", 1 << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        long long read = 0;
        const Ran ran = Run({c.path}, [&read](const std::string& path, bool) {
            return std::make_unique<Counted>(path, read);
        });
        EXPECT_EQ(ran.status, c.status);
        EXPECT_NE((ran.out + ran.err).find(c.says), std::string::npos) << ran.out << ran.err;
        EXPECT_LE(read, c.mostRead);
    }
}

}  // namespace
