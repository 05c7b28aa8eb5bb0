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

// The characters that have a form are the control characters and those no
// Windows name holds; each form reads back as its character, and nothing
// else reads as one.
TEST(Text, FormsAreWrittenForTheirCharactersAndReadBack)
{
    const std::string unholdable = "\"*/:<>?\\|";
    for (wchar_t c = 0; c < 0x180; ++c) {
        const bool has =
            (c >= 1 && c < 32) ||
            (c < 128 && c != 0 && unholdable.find(static_cast<char>(c)) != std::string::npos);
        EXPECT_EQ(scan::HasForm(c), has) << static_cast<int>(c);
        if (!has)
            continue;
        std::string text = "x";
        scan::AppendForm(text, static_cast<unsigned char>(c));
        ASSERT_EQ(text.size(), 1 + scan::kFormSize);
        EXPECT_EQ(scan::FormAt(text.data(), 1, text.size()), c) << text;
        EXPECT_EQ(scan::FormAt(text.data(), 1, text.size() - 1), 0) << text;
    }
    const TextCase forms[] = {{"\n", "<0a>"}, {"\x1f", "<1f>"}, {"<", "<3c>"},
                              {"\\", "<5c>"}, {"?", "<3f>"},    {"|", "<7c>"}};
    for (const TextCase& c : forms) {
        std::string text;
        scan::AppendForm(text, static_cast<unsigned char>(c.in[0]));
        EXPECT_EQ(text, c.out);
    }
    const char* notForms[] = {"<00>", "<20>", "<0A>", "<1g>", "<0a",  "<0a)", "<>",
                              "<7f>", "<-1>", "<41>", "<5C>", "<2e>", "<80>"};
    for (const char* t : notForms)
        EXPECT_EQ(scan::FormAt(t, 0, std::string(t).size()), 0) << t;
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
