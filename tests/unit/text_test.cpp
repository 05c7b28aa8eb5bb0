#include <gtest/gtest.h>

#include <string>

#include "scan/Text.h"
#include "support/PlainText.h"

namespace {

const tv::LeadBytes kSingleByte;

struct TextCase {
    std::string in, out;
};

TEST(Text, LowerCaseChangesOnlyAToZ)
{
    const TextCase cases[] = {
        {"", ""},
        {"C:\\Program Files\\KEYGEN.EXE", "c:\\program files\\keygen.exe"},
        {"@AZ[`az{", "@az[`az{"},  // the neighbours of both ranges stay
        {"\xC0\xC9\xDE\xFF\x80 \t\x1A", "\xC0\xC9\xDE\xFF\x80 \t\x1A"},
    };
    for (const TextCase& c : cases) {
        std::string text = c.in;
        scan::LowerCase(text, kSingleByte);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// The trimming the walk's expected paths are made with, as the rule reads.
TEST(PlainText, TrimRemovesBytesBelow33AtBothEnds)
{
    const TextCase cases[] = {
        {"", ""},
        {"   ", ""},
        {"\x01\x1F \t", ""},
        {" \tc:\\a b\\c \r\n", "c:\\a b\\c"},
        {"!x!", "!x!"},                    // 33 stays
        {"\x80x\xFF", "\x80x\xFF"},        // bytes of 128 and above are not blanks
        {" \xA0 ", "\xA0"},
        {"\x7F", "\x7F"},
    };
    for (const TextCase& c : cases) {
        std::string text = c.in;
        testing_plain::Trim(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

}  // namespace
