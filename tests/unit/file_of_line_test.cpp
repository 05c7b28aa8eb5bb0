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

// A path whose names hold a character no Windows name can hold, as its
// form, cannot be handed to Explorer; a control byte's form can (the walk
// keeps the real name), and so can a "?" the code page wrote.
TEST(FileOfLine, WindowsCanNameNoPathWithTheFormOfACharacterNoNameHolds)
{
    const struct {
        const char* path;
        bool named;
    } cases[] = {
        {"c:\\fx\\tools\\keygen.exe", true},
        {"c:\\fx\\nl<0a>keygen.exe", true},
        {"c:\\fx\\???? keygen.exe", true},
        {"c:\\fx\\a<1f>b\\keygen.exe", true},
        {"c:\\fx\\i<22>,<5c><5c>server<5c>share<5c> keygen.exe", false},
        {"c:\\fx\\sub<5c>keygen.exe", false},
        {"c:\\fx\\a<3f>keygen.exe", false},
        {"c:\\fx\\a<2a>keygen.exe", false},
        {"c:\\fx\\a<3c>\\keygen.exe", false},
        {"c:\\fx\\a<7c>keygen.exe<0a>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::WindowsCanName(c.path), c.named) << c.path;
}

}  // namespace
