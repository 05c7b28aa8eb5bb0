// An inbox for tvcheck, in a folder of its own, and two lists to put in
// it: one as the program saved it, one with a line deleted.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report/Report.h"
#include "support/TvcheckLists.h"
#include "support/VectorLines.h"
#include "tvcheck/Run.h"

namespace testing_tvcheck {

namespace fs = std::filesystem;

inline std::string Genuine()
{
    return ListOf({"c:\\tools\\keygen.exe", "hosts 0.0.0.0 adobeereg.com"});
}

// The genuine list with its one path line deleted: the count code no longer
// fits.
inline std::string Tampered()
{
    std::string list = Genuine();
    const size_t at = list.find("c:\\");
    return list.erase(at, list.find('\n', at) + 1 - at);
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

}  // namespace testing_tvcheck
