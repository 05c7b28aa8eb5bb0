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

TEST(Text, ControlBytesAreWrittenAsFormsThatReadBack)
{
    const TextCase cases[] = {
        {"", ""},
        {"c:\\plain \x7F\x80\xFF", "c:\\plain \x7F\x80\xFF"},  // only bytes 1 to 31
        {"a\nb", "a<0a>b"},
        {"\x01\x1F\t\r", "<01><1f><09><0d>"},
        {"\x81\n", "\x81<0a>"},  // never a trail byte: the same in every code page
    };
    for (const TextCase& c : cases) {
        std::string text = c.in;
        scan::WriteControlForms(text);
        EXPECT_EQ(text, c.out) << c.in;
        // Each form reads back as its byte, and nothing else reads as one.
        std::string back;
        for (size_t i = 0; i < text.size(); ++i) {
            const unsigned char b = scan::ControlFormAt(text.data(), i, text.size());
            back += b != 0 ? static_cast<char>(b) : text[i];
            i += b != 0 ? scan::kControlFormSize - 1 : 0;
        }
        EXPECT_EQ(back, c.in) << c.in;
    }
    std::string from = "\x01<\x02";
    scan::WriteControlForms(from, 2);
    EXPECT_EQ(from, "\x01<<02>");

    const char* notForms[] = {"<00>", "<20>", "<0A>", "<1g>", "<0a", "<0a)", "<>", "<7f>", "<-1>"};
    for (const char* t : notForms)
        EXPECT_EQ(scan::ControlFormAt(t, 0, std::string(t).size()), 0) << t;
}

// The trimming the walk's expected paths are made with, as the rule reads.
TEST(PlainText, TrimRemovesBytesBelow33AtBothEnds)
{
    const TextCase cases[] = {
        {"", ""},
        {"   ", ""},
        {"\x01\x1F \t", ""},
        {" \tc:\\a b\\c \r\n", "c:\\a b\\c"},
        {"!x!", "!x!"},              // 33 stays
        {"\x80x\xFF", "\x80x\xFF"},  // bytes of 128 and above are not blanks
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
