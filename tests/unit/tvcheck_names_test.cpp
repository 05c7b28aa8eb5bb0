// File names as tvcheck prints them, inert in a terminal, and as it takes
// them on Windows, UTF-16 through UTF-8 and back.
#include <gtest/gtest.h>

#include <string>

#include "tvcheck/Names.h"

namespace {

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

}  // namespace
