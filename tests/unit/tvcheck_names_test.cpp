// File names as tvcheck prints them, inert in a terminal and each shown
// form one name's only, and as it takes them on Windows, UTF-16 through
// UTF-8 and back.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>

#include "tvcheck/Invisible.h"
#include "tvcheck/Names.h"

namespace {

// One code point as UTF-16.
std::u16string Utf16(char32_t c)
{
    // A code point below 0x10000 is its own single unit, and a surrogate value passed in comes out
    // as a lone unit rather than an error.
    if (c < 0x10000)
        return std::u16string(1, static_cast<char16_t>(c));
    // Above that, the value less 0x10000 has 20 bits, split ten and ten. For U+E0041 the rest is
    // 0xD0041: its top bits 0x340 give DB40, its low bits 0x041 give DC41.
    return {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
            static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
}

TEST(TvcheckNames, ShownInert)
{
    struct Case {
        std::string name;
        const char* shown;
    };
    // Some literals are split in two because a C++ hex escape takes every hex digit that follows:
    // "\x9B2J" in one piece would read 9B2 as a single value.
    const Case cases[] = {
        {"tvfiles.txt", "tvfiles.txt"},
        {"lists/d\xC3\xA9j\xC3\xA0.txt", "lists/d\xC3\xA9j\xC3\xA0.txt"},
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
        // Characters that show as nothing or as a blank.
        {"arabic mark \xD8\x9C.txt", "arabic mark \\u061C.txt"},
        {"zero\xE2\x80\x8Bwidth", "zero\\u200Bwidth"},
        {"word\xE2\x81\xA0joiner", "word\\u2060joiner"},
        {"soft\xC2\xADhyphen", "soft\\u00ADhyphen"},
        {"\xEF\xBB\xBF"
         "bom.txt",
         "\\uFEFFbom.txt"},
        {"no-break\xC2\xA0space", "no-break\\u00A0space"},
        {"ideographic\xE3\x80\x80space", "ideographic\\u3000space"},
        {"hangul\xE3\x85\xA4"
         "filler",
         "hangul\\u3164filler"},
        {"variation\xEF\xB8\x8F", "variation\\uFE0F"},
        {"tag \xF3\xA0\x81\x81", "tag \\U000E0041"},
        {"khitan\xF0\x96\xBF\xA4"
         "filler",
         "khitan\\U00016FE4filler"},
        {"null\xF0\x9D\x85\x99notehead", "null\\U0001D159notehead"},
        {"braille\xE2\xA0\x80"
         "blank",
         "braille\\u2800blank"},
        {"mongolian\xE1\xA0\x8Eseparator", "mongolian\\u180Eseparator"},
        {"variation\xF3\xA0\x84\x80supplement", "variation\\U000E0100supplement"},
        // The backslash itself, so that no name reads as another's escapes.
        {"list_\\x80.txt", "list_\\\\x80.txt"},
        {"list_\x80.txt", "list_\\x80.txt"},
        {"C:\\inbox\\a.txt", "C:\\\\inbox\\\\a.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tvcheck::ShownName(c.name), c.shown);
}

// Every code point of the table made from the Unicode data (checked
// against the data by the test data.tvcheck_invisible) prints escaped, in
// every length of UTF-8; those just outside each range print raw.
TEST(TvcheckNames, EveryInvisibleCodePointPrintsEscaped)
{
    // The bytes come from the program's own converter, so a wrong conversion there would also
    // upset this test; the known encodings are pinned in EveryUtf16NameComesBackWhole.
    auto utf8 = [](char32_t c) { return tvcheck::Utf8FromUtf16(Utf16(c)); };
    auto escaped = [](char32_t c) {
        char form[16];
        std::snprintf(form, sizeof form, c > 0xFFFF ? "\\U%08X" : "\\u%04X",
                      static_cast<unsigned>(c));
        return std::string(form);
    };
    // Both ends of a range belong to it.
    auto invisible = [](char32_t c) {
        for (const tvcheck::CodeRange& r : tvcheck::kInvisible)
            if (c >= r.first && c <= r.last)
                return true;
        return false;
    };
    long long count = 0;
    for (const tvcheck::CodeRange& r : tvcheck::kInvisible) {
        // The letters on either side show that the escape swallows no neighbour; "b" is itself a
        // hex digit, so only the fixed width tells where the escape ends. ASSERT stops at the
        // first miss instead of printing thousands.
        for (char32_t c = r.first; c <= r.last; ++c, ++count)
            ASSERT_EQ(tvcheck::ShownName("a" + utf8(c) + "b"), "a" + escaped(c) + "b");
        // Were a range to start at 0, first - 1 would wrap to a huge value, which the limit of
        // 0x10FFFF below skips.
        for (const char32_t next : {r.first - 1, r.last + 1}) {
            // Two ranges may touch, and then the neighbour of one is an invisible character of the
            // other and must not be expected raw.
            if (next > 0x10FFFF || invisible(next))
                continue;
            EXPECT_EQ(tvcheck::ShownName(utf8(next)), utf8(next)) << escaped(next);
        }
    }
    // Without a floor on the count, an empty table would pass the loops above with nothing
    // checked.
    EXPECT_GT(count, 4096);  // the tags and variation selectors alone
}

// What the shown form says, read back: a test's own reading of the escapes.
std::string Unshown(const std::string& shown)
{
    // Expects a well-formed shown form, with a kind after each single backslash and then the
    // digits of that kind. The UTF-8 is written out by hand here, so that an error in the
    // program's converter cannot cancel itself out.
    std::string name;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != '\\') {
            name += shown[i];
            continue;
        }
        const char kind = shown[++i];
        if (kind == '\\') {
            name += '\\';
            continue;
        }
        // The index stands on the kind letter, the digits start one further, and adding their
        // number leaves it on the last digit, from where the loop steps on. In \x80a it goes from
        // 1 to 3, and the next character read is the "a" at 4.
        const size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : 8;
        const auto code =
            static_cast<char32_t>(std::stoul(shown.substr(i + 1, digits), nullptr, 16));
        i += digits;
        if (kind == 'x') {
            name += static_cast<char>(code);
        } else if (code < 0x80) {
            name += static_cast<char>(code);
        } else if (code < 0x800) {
            // U+00AD: 0xAD >> 6 is 2, giving C2, and the low six bits 2D give AD.
            name += static_cast<char>(0xC0 | (code >> 6));
            name += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            name += static_cast<char>(0xE0 | (code >> 12));
            name += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            name += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // U+E0041 comes apart as 3, 20, 1 and 1 in hex, giving F3 A0 81 81.
            name += static_cast<char>(0xF0 | (code >> 18));
            name += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            name += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            name += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return name;
}

// Names of bytes drawn from those that escapes are made of: each shown form
// reads back as its own name alone.
TEST(TvcheckNames, EachShownFormIsOneNamesOnly)
{
    // Drawn together, "\\", "x", "8" and "0" spell the text of an escape, while "\x80" is the byte
    // that escape stands for; the two names must not be shown alike.
    const std::string parts[] = {"\\",
                                 "x",
                                 "u",
                                 "U",
                                 "8",
                                 "0",
                                 "A",
                                 "\x80",
                                 "\xC2\xAD",
                                 "\xE2\x80\x8B",
                                 "\xEF\xBB\xBF",
                                 "\xF3\xA0\x81\x81",
                                 "\n",
                                 "a"};
    // A fixed seed draws the same names on each run, so a failure can be repeated.
    std::mt19937 random(30);
    for (int i = 0; i < 20000; ++i) {
        std::string name;
        // From none to seven parts, the empty name among them.
        for (int n = static_cast<int>(random() % 8); n > 0; --n)
            name += parts[random() % std::size(parts)];
        const std::string shown = tvcheck::ShownName(name);
        // Reading back proves the forms distinct: if two names shared one, Unshown could return
        // only one of them and the other would fail.
        ASSERT_EQ(Unshown(shown), name) << shown;
    }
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
        // Only the way there and back is checked, so the bytes a lone surrogate takes in between
        // are left open.
        EXPECT_EQ(tvcheck::Utf16FromUtf8(utf8), name);
    }
    // The surrogate pair must become one sequence of four bytes, not two of three.
    EXPECT_EQ(tvcheck::Utf8FromUtf16(u"\u5217\U0001F600"), "\xE5\x88\x97\xF0\x9F\x98\x80");
    // The other direction is not lossless: a byte that is not UTF-8 turns into U+FFFD.
    EXPECT_EQ(tvcheck::Utf16FromUtf8("a\xFF"), u"a\uFFFD");
}

}  // namespace
