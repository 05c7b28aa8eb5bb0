/*
 * Runs one table of texts through tv::ParseInteger and checks the returned flag as well as the
 * output argument, since a refused text must leave the caller's value as it was.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/IntText.h"

namespace {

TEST(ParseInteger, AcceptsOnlyA32BitDecimalInteger)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"316", true, 316},
        {"-42", true, -42},
        {"-0", true, 0},
        {"007", true, 7},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
        {"12abc", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"+5", false, 0},
        {"--5", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects 12345, so a parser that wrote 0 or a partial number before refusing
        // "12abc" would show up here.
        int value = 12345;
        EXPECT_EQ(tv::ParseInteger(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}

}  // namespace
