#include <gtest/gtest.h>

#include <string>

#include "base/CodePageLeads.h"
#include "base/LeadBytes.h"

namespace {

TEST(LeadBytes, FromTheSystemsRanges)
{
    const tv::LeadBytes none;
    const tv::LeadBytes cp932 = tv::Leads932();
    // Ranges that fill the whole array, with no zero pair after them.
    const unsigned char full[] = {0x81, 0x81, 0x90, 0x91};
    const tv::LeadBytes two = tv::LeadBytes::FromRanges(full, sizeof full);

    EXPECT_FALSE(none.Any());
    EXPECT_TRUE(cp932.Any());
    for (int b = 0; b < 256; ++b) {
        const bool in932 = tv::InLeadRanges(tv::kLeads932, static_cast<unsigned>(b));
        EXPECT_EQ(cp932.IsLead(static_cast<unsigned char>(b)), in932) << b;
        EXPECT_EQ(two.IsLead(static_cast<unsigned char>(b)), b == 0x81 || b == 0x90 || b == 0x91)
            << b;
        EXPECT_EQ(tv::InLeadRanges(full, static_cast<unsigned>(b)),
                  b == 0x81 || b == 0x90 || b == 0x91)
            << b;
        EXPECT_FALSE(none.IsLead(static_cast<unsigned char>(b))) << b;
    }

    struct Case {
        std::string text;
        size_t at;
        size_t size;
    };
    const Case cases[] = {
        {"\x83\x41", 0, 2},  // a lead byte and its trail byte
        {"\x83\x5C", 0, 2},  // "\" as a trail byte
        {"\x83\x41", 1, 1},  // a byte read on its own
        {"\x83", 0, 1},      // a lead byte at the end stands alone
        {"\x83\x3F", 0, 1},  // and before a byte below 0x40
        {"\x83#", 0, 1},    {"\x83\n", 0, 1},
        {"A\x83", 0, 1},    {"\xA0\x41", 0, 1},  // not a lead byte in 932
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932.CharSize(c.text.data(), c.at, c.text.size()), c.size) << c.text;
        EXPECT_EQ(none.CharSize(c.text.data(), c.at, c.text.size()), 1u) << c.text;
    }
}

}  // namespace
