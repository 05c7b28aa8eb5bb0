// The command: its exit status and messages, what it does when a file
// cannot be read or its report cannot be written, folders, the order and
// form of its output (tvcheck_hostile_names_test.cpp: names in an inbox).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "support/TvcheckLists.h"
#include "tvcheck/Check.h"
#include "tvcheck/Files.h"
#include "tvcheck/Output.h"
#include "tvcheck/Run.h"

namespace {

using testing_tvcheck::JoinCrLf;
using testing_tvcheck::SmallReport;
using testing_tvcheck::SplitCrLf;

// Runs the command in-process through tvcheck::Run and compares its exit status, output and error
// text. Each test works in a fresh temporary folder; File and Folder create entries there and
// record them, and TearDown deletes what was recorded. Most tests capture both streams as strings.
// Others pass an opener that makes chosen files fail or counts the opens, a stream buffer that
// refuses every write, or a forked child with its real standard output broken.
class TvcheckRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the six X characters in place.
        char pattern[] = "/tmp/tvcheck_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // Files go first, since rmdir removes only empty folders.
        for (const std::string& p : made_)
            unlink(p.c_str());
        // Newest first: a parent is recorded before its subfolder, so "sub/folder" has to go
        // before "sub".
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it)
            rmdir(it->c_str());
        rmdir(dir_.c_str());
    }

    // The name may include a folder, as in "good_only/b.txt", but Folder must have made it
    // already: ofstream creates no directories. The temporary stream closes at the end of its
    // statement, so the bytes are in the file before the path is returned.
    std::string File(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        made_.push_back(path);
        return path;
    }
    std::string Folder(const std::string& name)
    {
        const std::string path = dir_ + "/" + name;
        mkdir(path.c_str(), 0700);
        folders_.push_back(path);
        return path;
    }

    struct Ran {
        int status;
        std::string out, err;
    };
    // Uses the form of Run without an opener, so the command opens the files itself.
    static Ran Run(const std::vector<std::string>& args)
    {
        std::ostringstream out, err;
        const int status = tvcheck::Run(args, out, err);
        return {status, out.str(), err.str()};
    }

    std::string dir_;
    std::vector<std::string> made_;
    std::vector<std::string> folders_;
};

// Drops the second line, the first item after the header, and leaves the sequence line as it was.
// Its count is then one higher than the items present, which the checker reports as "1 item line
// removed". The input needs at least two lines.
std::string Removed(const std::string& bytes)
{
    std::vector<std::string> lines = SplitCrLf(bytes);
    lines.erase(lines.begin() + 1);
    return JoinCrLf(lines);
}

TEST_F(TvcheckRun, ExitStatusAndMessages)
{
    const std::string good = File("good.txt", SmallReport());
    const std::string bad = File("bad.txt", Removed(SmallReport()));
    const std::string empty = File("empty.txt", "");
    const std::string error = File("error.txt", "c:\\x\\crack.exe\r\n");
    // The length is given because the first byte is a NUL; without it the file would be empty and
    // get the empty-list verdict instead.
    const std::string junk = File("junk.bin", std::string("\0\1\2\3", 4));
    const std::string missing = dir_ + "/missing.txt";
    const std::string goodOnly = Folder("good_only");
    File("good_only/b.txt", SmallReport());
    File("good_only/a.txt", SmallReport());
    const std::string none = Folder("none");

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string outHas;  // "" for no output at all
        std::string errHas;  // "" for no error output
    };
    // The status is that of the worst file, not the last: bad, missing, good gives 2 although bad
    // alone gives 1 and good gives 0. Asking for help is a success on the output stream, while
    // having no arguments is an error on the other.
    const Case cases[] = {
        {{good}, 0, "verdict:        consistent", ""},
        {{bad}, 1, "1 item line removed", ""},
        {{missing}, 2, "", "tvcheck: " + missing + ": cannot open: No such file or directory\n"},
        {{good, bad}, 1, "NOT consistent", ""},
        {{bad, missing, good}, 2, "1 item line removed", missing + ": cannot open"},
        {{empty}, 1, "empty list: saved before any scan", ""},
        {{error}, 1, "scan ended with an error", ""},
        {{junk}, 2, "", "tvcheck: " + junk + ": not a saved list: binary data"},
        {{goodOnly}, 0, "a.txt", ""},
        {{none}, 2, "", none + ": no files in the folder"},
        {{}, 2, "", "usage: tvcheck"},
        {{"--bogus", good}, 2, "", "unknown option --bogus"},
        {{"--json", good, empty}, 1, "\"verdict\":\"empty\"", ""},
        {{"--", good}, 0, "consistent", ""},
        {{"--help"}, 0, "usage: tvcheck", ""},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& a : c.args)
            trace += a + " ";
        SCOPED_TRACE(trace);
        const Ran ran = Run(c.args);
        EXPECT_EQ(ran.status, c.status) << ran.out << ran.err;
        // An empty expectation needs its own branch, because find("") succeeds on any text and
        // would check nothing.
        if (c.outHas.empty()) {
            EXPECT_EQ(ran.out, "");
        } else {
            EXPECT_NE(ran.out.find(c.outHas), std::string::npos) << ran.out;
        }
        if (c.errHas.empty()) {
            EXPECT_EQ(ran.err, "");
        } else {
            EXPECT_NE(ran.err.find(c.errHas), std::string::npos) << ran.err;
        }
        // Errors are one line per file that could not be used.
        if (c.status == 2 && !c.args.empty() && c.args[0].rfind("--", 0) != 0) {
            // Every row that gets here has exactly one unusable path, hence one newline. Rows that
            // start with an option or have no arguments are left out, as their message is about
            // usage and not about a file.
            EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
        }
    }
}

// Gives the first piece of the file, then fails as told.
class FailingSource : public tvcheck::Source {
public:
    FailingSource(std::string bytes, std::function<void()> fail)
        : bytes_(std::move(bytes)), fail_(std::move(fail))
    {
    }
    // The first call hands over at most 10 bytes, less than a list, so the checker has to call
    // again and meets the failure in the middle of reading. The function given must throw: if it
    // returned, the same first bytes would be handed over again without end.
    size_t Read(char* buffer, size_t capacity) override
    {
        if (given_)
            fail_();
        given_ = true;
        return bytes_.copy(buffer, std::min<size_t>(capacity, 10));
    }

private:
    std::string bytes_;
    std::function<void()> fail_;
    bool given_ = false;
};

TEST_F(TvcheckRun, WhatCannotBeDoneForAFileIsOneLineAndTheOthersAreStillChecked)
{
    const std::string good = File("good.txt", SmallReport());
    const std::string full = File("full.txt", SmallReport());
    const std::string broken = File("broken.txt", SmallReport());
    // The files behind full and broken are good lists on disk, so the failures come from this
    // opener alone. Other paths are opened as real files.
    const tvcheck::Opener open = [&](const std::string& path,
                                     bool inFolder) -> std::unique_ptr<tvcheck::Source> {
        if (path == full)
            return std::make_unique<FailingSource>(SmallReport(), [] { throw std::bad_alloc(); });
        if (path == broken)
            return std::make_unique<FailingSource>(
                SmallReport(), [] { throw tvcheck::ReadError("cannot read: Input/output error"); });
        return std::make_unique<tvcheck::FileSource>(path, inFolder);
    };
    struct Case {
        std::vector<std::string> args;
        std::string err;
        int blocks;  // consistent ones
    };
    // The error text is compared whole, so one failing file must give one line and nothing else. A
    // file named twice is checked twice, which is why the first row expects 2 blocks around the
    // failure.
    const Case cases[] = {
        {{good, full, good}, "tvcheck: " + full + ": out of memory\n", 2},
        {{broken, good}, "tvcheck: " + broken + ": cannot read: Input/output error\n", 1},
        {{"--json", full}, "tvcheck: " + full + ": out of memory\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::ostringstream out, err;
        EXPECT_EQ(tvcheck::Run(c.args, out, err, open), tvcheck::kExitUnusable);
        EXPECT_EQ(err.str(), c.err);
        const std::string text = out.str();
        size_t blocks = 0;
        // The exact spacing keeps "NOT consistent" from being counted, as other words then follow
        // the padding.
        for (size_t at = text.find("verdict:        consistent"); at != std::string::npos;
             at = text.find("verdict:        consistent", at + 1))
            ++blocks;
        EXPECT_EQ(blocks, static_cast<size_t>(c.blocks)) << text;
    }

    // A real read error part way: the kernel refuses to read this file.
    const Ran ran = Run({"/proc/self/mem"});
    // Opening this file works and reading at offset 0, where nothing is mapped, gives EIO; hence
    // "cannot read" and not "cannot open".
    EXPECT_EQ(ran.status, tvcheck::kExitUnusable);
    EXPECT_EQ(ran.err, "tvcheck: /proc/self/mem: cannot read: Input/output error\n");
    EXPECT_EQ(ran.out, "");
}

// Standard output as a full disk or a closed descriptor has it: every
// write fails, with the system's reason.
class FailingOutput : public std::streambuf {
public:
    // No buffer area is set, so single characters reach overflow, blocks reach xsputn and flushes
    // reach sync. Each returns the value that means failure for it: end of file, 0 characters
    // written, or -1.
    explicit FailingOutput(int error) : error_(error) {}

protected:
    int overflow(int) override { return Fail(traits_type::eof()); }
    std::streamsize xsputn(const char*, std::streamsize) override { return Fail(0); }
    int sync() override { return Fail(-1); }

private:
    template <class T>
    T Fail(T value)
    {
        // A stream remembers only that a write failed, not why, so errno is the one way the reason
        // can reach the message.
        errno = error_;
        return value;
    }
    int error_;
};

// A report that cannot be written ends the run at once, in either form,
// with status 3 and the reason on stderr: a lost report must not pass for
// a consistent one, nor the files after it be read for nothing.
TEST_F(TvcheckRun, AReportThatCannotBeWrittenEndsTheRun)
{
    const std::string good = File("good.txt", SmallReport());
    const std::string bad = File("bad.txt", Removed(SmallReport()));
    // In name order "folder" comes before "z.txt", so the first thing to be written is the
    // subfolder's not-checked object. That write fails before any file is opened, which gives the
    // 0 in the table.
    const std::string sub = Folder("sub");
    Folder("sub/folder");
    File("sub/z.txt", SmallReport());
    struct Case {
        std::vector<std::string> args;
        int error;
        const char* says;
        int opened;  // files opened before the run ended
    };
    const Case cases[] = {
        {{good, bad}, ENOSPC, "No space left on device", 1},
        {{"--json", good, bad}, ENOSPC, "No space left on device", 1},
        {{good, bad}, EBADF, "Bad file descriptor", 1},
        {{"--json", good, bad}, EBADF, "Bad file descriptor", 1},
        // The not-checked object of a folder's entry is a report too.
        {{"--json", sub, good}, ENOSPC, "No space left on device", 0},
        {{"--help"}, EBADF, "Bad file descriptor", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.says);
        int opened = 0;
        const tvcheck::Opener open = [&](const std::string& path,
                                         bool inFolder) -> std::unique_ptr<tvcheck::Source> {
            ++opened;
            return std::make_unique<tvcheck::FileSource>(path, inFolder);
        };
        FailingOutput failing(c.error);
        std::ostream out(&failing);
        std::ostringstream err;
        EXPECT_EQ(tvcheck::Run(c.args, out, err, open), tvcheck::kExitOutput);
        // Anything printed earlier, such as a line about the subfolder, is skipped, but the write
        // error must be the last text on stderr. If it is missing, substr throws and the test
        // fails.
        EXPECT_EQ(err.str().substr(err.str().find("tvcheck: cannot")),
                  std::string("tvcheck: cannot write the report: ") + c.says + "\n");
        EXPECT_EQ(opened, c.opened);
    }
}

// The same through the process's own standard output, a full disk
// (/dev/full) or closed, in a child process.
TEST_F(TvcheckRun, AReportLostOnTheRealStandardOutput)
{
    const std::string good = File("good.txt", SmallReport());
    struct Case {
        const char* to;  // nullptr: closed
        const char* says;
    };
    const Case cases[] = {{"/dev/full", "No space left on device"},
                          {nullptr, "Bad file descriptor"}};
    for (const Case& c : cases) {
        for (const bool json : {false, true}) {
            SCOPED_TRACE(std::string(c.to ? c.to : "closed") + (json ? ", --json" : ""));
            int pipe_[2];
            ASSERT_EQ(pipe(pipe_), 0);
            // Text still buffered here would be copied into the child by fork and could be written
            // a second time.
            std::fflush(nullptr);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                dup2(pipe_[1], 2);
                if (c.to)
                    dup2(open(c.to, O_WRONLY), 1);
                else
                    close(1);
                std::vector<std::string> args = {good};
                if (json)
                    args.insert(args.begin(), "--json");
                // _exit hands over Run's status without running exit handlers or the fixture's
                // TearDown, which would delete files the parent still uses.
                _exit(tvcheck::Run(args, std::cout, std::cerr));
            }
            // The parent's copy of the write end has to be closed, or the read loop below would
            // never see end of file.
            close(pipe_[1]);
            std::string err;
            char buffer[256];
            // Reads to the end before waiting, so the child cannot block on a full pipe while the
            // parent waits for it.
            for (ssize_t got; (got = read(pipe_[0], buffer, sizeof buffer)) > 0;)
                err.append(buffer, static_cast<size_t>(got));
            close(pipe_[0]);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), tvcheck::kExitOutput);
            EXPECT_EQ(err, std::string("tvcheck: cannot write the report: ") + c.says + "\n");
        }
    }
}

TEST_F(TvcheckRun, FolderFilesInNameOrderOneJsonLineEach)
{
    const std::string folder = Folder("lists");
    File("lists/b.txt", SmallReport());
    File("lists/C.txt", Removed(SmallReport()));
    File("lists/a.txt", "");
    Folder("lists/sub");
    File("lists/sub/z.txt", SmallReport());

    // A subfolder is not checked, and says so.
    const Ran ran = Run({"--json", folder});
    // The unchecked subfolder sets the status to 2, above the 1 that C.txt alone would give.
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err, "tvcheck: " + folder + "/sub: not checked: a folder\n");
    // Byte order puts the capital C before a. Each entry is the start of a line, compared up to
    // its own length, and sub/z.txt must not appear at all.
    const std::vector<std::string> expected = {
        "{\"file\":\"" + folder + "/C.txt\",\"verdict\":\"not_consistent\"",
        "{\"file\":\"" + folder + "/a.txt\",\"verdict\":\"empty\"",
        "{\"file\":\"" + folder + "/b.txt\",\"verdict\":\"consistent\"",
        "{\"file\":\"" + folder +
            "/sub\",\"verdict\":\"not_checked\",\"reason\":\"not checked: a folder\"}",
    };
    std::istringstream lines(ran.out);
    std::string line;
    size_t i = 0;
    while (std::getline(lines, line)) {
        // Stops at a surplus line before expected[i] would be read out of range; missing lines are
        // caught by the count after the loop.
        ASSERT_LT(i, expected.size()) << ran.out;
        EXPECT_EQ(line.substr(0, expected[i].size()), expected[i]);
        ++i;
    }
    EXPECT_EQ(i, expected.size());

    // A path given with a trailing separator works the same.
    EXPECT_EQ(Run({"--json", folder + "/"}).out, ran.out);
}

TEST_F(TvcheckRun, ReadableBlocksAreSeparatedByABlankLine)
{
    const std::string a = File("a.txt", SmallReport());
    const std::string b = File("b.txt", SmallReport());
    const Ran ran = Run({a, b});
    // The expected text is built with the same Readable and Check, so this test pins only what
    // stands between the blocks: one newline, with nothing before the first or after the last.
    const std::string block = tvcheck::Readable(a, tvcheck::Check(SmallReport()));
    EXPECT_EQ(ran.out, block + "\n" + tvcheck::Readable(b, tvcheck::Check(SmallReport())));
}

}  // namespace
