#include <gtest/gtest.h>

#include <string>

#include "app/FileOfLine.h"

namespace {

TEST(FileOfLine, PathsAreThemselvesHostsLinesTheHostsFileReportLinesNothing)
{
    const struct {
        const char* line;
        const char* file;
    } cases[] = {
        {"c:\\fx\\tools\\keygen.exe", "c:\\fx\\tools\\keygen.exe"},
        {"c:\\fx\\a<0a>keygen.exe", "c:\\fx\\a<0a>keygen.exe"},
        {"hosts 127.0.0.1 activate.adobe.com", "C:\\Windows\\System32\\Drivers\\etc\\hosts"},
        {"Tarvolen 2.5 - Additional Security Risks - These are not necessarily bad", ""},
        {"scanner sequence 3.AB.11.XYCDZ5", ""},
        {" ----- EOF ----- ", ""},
        {"c:\\", ""},
        {"hosts", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::FileOfLine(c.line), c.file) << c.line;
}

}  // namespace
