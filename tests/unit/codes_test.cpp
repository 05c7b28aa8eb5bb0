/*
 * Holds the sequence line's code tables and the report's fixed texts to literal values, then runs
 * the encoders and decoders against each other. No code may repeat across the tables, since a code
 * is decoded without being told which table it came from. Numbers in range must survive the round
 * trip, numbers out of range must meet the fallback code, and text found nowhere must decode as
 * unknown, a result kept apart from the fallback.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "base/Product.h"
#include "report/Codes.h"

namespace {

using report::CodeKind;
using report::CodeTable;

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

TEST(CodeTables, KeepTheirShapesAndAreAllDifferent)
{
    // One set serves both tables and the fallback, so a code shared between any two of them is
    // caught as a repeat.
    std::set<std::string> codes;
    auto addCode = [&](const char* code) {
        const std::string s(code);
        EXPECT_EQ(s.size(), 2u) << s;
        // EXPECT_EQ does not stop the test, so the size is tested again here before s[0] and s[1]
        // are read.
        EXPECT_TRUE(s.size() == 2 && IsCapital(s[0]) && IsCapital(s[1])) << s;
        EXPECT_TRUE(codes.insert(s).second) << "repeated code " << s;
    };
    for (const auto& row : report::kCodeRows) {
        addCode(row.a);
        addCode(row.b);
    }
    addCode(report::kFallbackCode);
    // 21 numbers with a code in each of two tables, and one fallback: 21 * 2 + 1 = 43.
    EXPECT_EQ(codes.size(), 43u);

    std::set<char> days;
    auto addDay = [&](char c) {
        EXPECT_TRUE(IsCapital(c) || (c >= '0' && c <= '9')) << c;
        EXPECT_TRUE(days.insert(c).second) << "repeated day code " << c;
    };
    for (char c : report::kDayCodes)
        addDay(c);
    addDay(report::kDayFallback);
    // Eleven codes for 0 to 10 days, and the fallback.
    EXPECT_EQ(days.size(), 12u);

    EXPECT_TRUE(IsCapital(report::kFillerFirst));
    EXPECT_TRUE(IsCapital(report::kFillerLast));
    EXPECT_LE(report::kFillerFirst, report::kFillerLast);
}

// Every code, written out once more: a list saved earlier decodes only while
// the tables stay as they were, so a change of any code in Codes.h must fail
// here (tvcheck and the end-to-end cases read the tables from Codes.h too,
// and would follow such a change).
TEST(CodeTables, AreTheOnesEarlierListsWereSavedWith)
{
    const char* const tableA[] = {"QF", "MZ", "TR", "KB", "XH", "PL", "DW", "JN", "GS", "VE", "CY",
                                  "RK", "WT", "HX", "NP", "BG", "ZJ", "LD", "FU", "YM", "SC"};
    const char* const tableB[] = {"LP", "CH", "WE", "NV", "GA", "SY", "BU", "RX", "ZK", "FW", "JT",
                                  "PD", "ME", "VB", "KQ", "YR", "DN", "XS", "HM", "UC", "TZ"};
    static_assert(sizeof tableA / sizeof *tableA == report::kCodeCount, "21 numbers");
    for (int n = 0; n < report::kCodeCount; ++n) {
        EXPECT_STREQ(report::kCodeRows[n].a, tableA[n]) << n;
        EXPECT_STREQ(report::kCodeRows[n].b, tableB[n]) << n;
    }
    EXPECT_STREQ(report::kFallbackCode, "EQ");
    // The day codes are an array with no ending NUL (addDay above would refuse one), so the string
    // needs the explicit length.
    EXPECT_EQ(std::string(report::kDayCodes, report::kDayCount), "4K9R2W7H3T5");
    EXPECT_EQ(report::kDayFallback, 'X');
    EXPECT_STREQ(report::kSequenceTag, "scanner sequence 3.");
    EXPECT_STREQ(report::kSequenceSeparator, ".11.");
    EXPECT_EQ(report::kFillerFirst, 'A');
    EXPECT_EQ(report::kFillerLast, 'Z');
}

TEST(CodeTables, DecodingAnEncodedNumberGivesItBack)
{
    for (CodeTable table : {CodeTable::kA, CodeTable::kB}) {
        for (int n = 0; n <= 20; ++n) {
            const auto decoded = report::DecodeCode(report::EncodeNumber(table, n));
            EXPECT_EQ(decoded.kind, CodeKind::kEntry) << n;
            EXPECT_EQ(decoded.table, table) << n;
            EXPECT_EQ(decoded.number, n);
        }
    }
    for (int d = 0; d <= 10; ++d) {
        const auto decoded = report::DecodeDays(report::EncodeDays(d));
        EXPECT_EQ(decoded.kind, CodeKind::kEntry) << d;
        EXPECT_EQ(decoded.days, d);
    }
}

TEST(CodeTables, NumbersOutsideTheTablesUseTheFallbacks)
{
    // -1 and 21 lie just outside 0 to 20. The widest values catch a number narrowed before its
    // range is tested: LLONG_MIN cut to 32 bits is 0, which has a code.
    for (long long n : {-1LL, 21LL, 100LL, static_cast<long long>(INT_MIN),
                        static_cast<long long>(INT_MAX), LLONG_MIN, LLONG_MAX}) {
        for (CodeTable table : {CodeTable::kA, CodeTable::kB}) {
            EXPECT_EQ(report::EncodeNumber(table, n), "EQ") << n;
            EXPECT_EQ(report::DecodeCode(report::EncodeNumber(table, n)).kind, CodeKind::kFallback);
        }
    }
    for (long long d : {-1LL, 11LL, static_cast<long long>(INT_MIN),
                        static_cast<long long>(INT_MAX), LLONG_MIN, LLONG_MAX}) {
        EXPECT_EQ(report::EncodeDays(d), 'X') << d;
        EXPECT_EQ(report::DecodeDays(report::EncodeDays(d)).kind, CodeKind::kFallback);
    }
}

TEST(CodeTables, TextInNoTableDecodesAsUnknown)
{
    // Two capitals in no table, a real code in small letters, one too short, one too long, none at
    // all, and two day codes side by side.
    for (const char* code : {"ZZ", "AA", "qf", "Q", "QFL", "", "4K"})
        EXPECT_EQ(report::DecodeCode(code).kind, CodeKind::kUnknown) << code;
    for (char c : {'A', 'x', '0', ' ', '.'})
        EXPECT_EQ(report::DecodeDays(c).kind, CodeKind::kUnknown) << c;
}

TEST(CodeTables, FixedTexts)
{
    // The name and version come from the macro, joined to the text as adjacent literals, so a new
    // version needs no change here.
    EXPECT_STREQ(report::kHeaderLine, TV_NAME_AND_VERSION
                 " - Additional Security Risks - These are not necessarily bad");
    EXPECT_STREQ(report::kEndLine, " ----- EOF ----- ");
    EXPECT_STREQ(report::kSaveFileName, "tvfiles.txt");
}

}  // namespace
