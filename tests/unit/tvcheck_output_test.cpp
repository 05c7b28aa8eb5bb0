// What tvcheck prints for a file: the text block and the JSON object, and
// in them every byte of a name or code it must escape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/Codes.h"
#include "support/TvcheckLists.h"
#include "tvcheck/Check.h"
#include "tvcheck/Output.h"

namespace {

using testing_tvcheck::JoinCrLf;
using testing_tvcheck::MakeReport;
using testing_tvcheck::SmallReport;
using testing_tvcheck::SplitCrLf;

// The text with the program's own version for "{version}".
std::string Own(std::string text)
{
    // Replaces the first mark only, and the text must hold one: without it find gives npos and
    // replace throws.
    const std::string mark = "{version}";
    return text.replace(text.find(mark), mark.size(), testing_tvcheck::OwnVersion());
}

TEST(TvcheckOutput, ReadableBlock)
{
    // The whole block is compared as one string, so the order of the lines, the column of the
    // values and the final newline are all part of the expectation.
    EXPECT_EQ(tvcheck::Readable("tvfiles.txt", tvcheck::Check(SmallReport())),
              Own("tvfiles.txt\n"
                  "  version:        {version}\n"
                  "  item count:     3 (code NV, table B)\n"
                  "  run count:      5 (code PL, table A)\n"
                  "  days since use: 7 (code H)\n"
                  "  tables:         B served the item count, A the run count\n"
                  "  item lines:     3 (of 6 lines in the file)\n"
                  "  verdict:        consistent\n"));

    std::vector<std::string> lines = SplitCrLf(MakeReport(25, true, 30, 100, 200).bytes);
    // Four of the 25 item lines go, leaving 21. The code EQ says only "more than 20", which 21
    // still satisfies, so the removal raises no finding of its own.
    lines.erase(lines.begin() + 1, lines.begin() + 5);
    const std::string edited = JoinCrLf(lines);
    // Dropping the last two bytes takes the final CR LF, and that missing line end is the one
    // finding expected here.
    EXPECT_EQ(
        tvcheck::Readable("x/tvfiles.txt", tvcheck::Check(edited.substr(0, edited.size() - 2))),
        Own("x/tvfiles.txt\n"
            "  version:        {version}\n"
            "  item count:     more than 20 (code EQ, the fallback of both tables)\n"
            "  run count:      more than 20 (code EQ, the fallback of both tables)\n"
            "  days since use: more than 10 days or clock set back (code X, the fallback)\n"
            "  tables:         not known: neither code is from a table\n"
            "  item lines:     21 (of 24 lines in the file)\n"
            "  finding:        line 24 has no CR LF: the file is cut off there\n"
            "  verdict:        NOT consistent (1 finding)\n"));
}

TEST(TvcheckOutput, ReadableBlockOfAnEditedList)
{
    std::vector<std::string> lines = SplitCrLf(SmallReport());
    lines.erase(lines.begin() + 2);
    lines[lines.size() - 2].replace(report::kRunCodeAt, 2, "9Z");
    const std::string text = tvcheck::Readable("tvfiles.txt", tvcheck::Check(JoinCrLf(lines)));
    // Table A is still named for the run count although '9Z' is in neither table, so that answer
    // cannot come from the run code itself. The finding on the code comes before the one on the
    // removed line.
    EXPECT_EQ(
        text,
        Own("tvfiles.txt\n"
            "  version:        {version}\n"
            "  item count:     3 (code NV, table B)\n"
            "  run count:      unknown: '9Z' is in neither table\n"
            "  days since use: 7 (code H)\n"
            "  tables:         B served the item count, A the run count\n"
            "  item lines:     2 (of 5 lines in the file)\n"
            "  finding:        sequence line (line 4): the run code '9Z' is in neither table\n"
            "  finding:        1 item line removed: the count code says 3, the file holds 2\n"
            "  verdict:        NOT consistent (2 findings)\n"));
}

TEST(TvcheckOutput, Json)
{
    // One line with no spaces between members and a newline at its end, in a fixed order of keys.
    // The days have no "table" member, unlike the two counts.
    EXPECT_EQ(
        tvcheck::Json("tvfiles.txt", tvcheck::Check(SmallReport())),
        Own("{\"file\":\"tvfiles.txt\",\"verdict\":\"consistent\",\"version\":\"{version}\","
            "\"item_count\":{\"kind\":\"entry\",\"code\":\"NV\",\"value\":3,\"table\":\"B\","
            "\"text\":\"3\"},"
            "\"run_count\":{\"kind\":\"entry\",\"code\":\"PL\",\"value\":5,\"table\":\"A\","
            "\"text\":\"5\"},"
            "\"days_since_use\":{\"kind\":\"entry\",\"code\":\"H\",\"value\":7,\"text\":\"7\"},"
            "\"count_table\":\"B\",\"run_table\":\"A\",\"item_lines\":3,\"lines\":6,\"findings\":[]"
            "}\n"));

    // An empty file gets a verdict of its own, neither consistent nor not, and keeps the same keys
    // with null where there is no value, so a reader needs no second layout. With no version there
    // is no mark, hence no Own here.
    EXPECT_EQ(
        tvcheck::Json("e.txt", tvcheck::Check("")),
        "{\"file\":\"e.txt\",\"verdict\":\"empty\",\"version\":null,"
        "\"item_count\":{\"kind\":\"absent\",\"code\":null,\"value\":null,\"table\":null,\"text\":"
        "\"none: no sequence line\"},"
        "\"run_count\":{\"kind\":\"absent\",\"code\":null,\"value\":null,\"table\":null,\"text\":"
        "\"none: no sequence line\"},"
        "\"days_since_use\":{\"kind\":\"absent\",\"code\":null,\"value\":null,\"text\":\"none: no "
        "sequence line\"},"
        "\"count_table\":null,\"run_table\":null,\"item_lines\":0,\"lines\":0,\"findings\":[]}\n");
}

TEST(TvcheckOutput, JsonEscapesEveryByteItMustAndKeepsItemsOut)
{
    struct Case {
        std::string name;
        const char* escaped;
    };
    const Case cases[] = {
        {"plain.txt", "\"plain.txt\""},
        {"a\"b", "\"a\\\"b\""},
        {"c:\\lists\\x.txt", "\"c:\\\\lists\\\\x.txt\""},
        {"tab\there", "\"tab\\u0009here\""},
        {"d\xE9j\xE0.txt", "\"d\\u00e9j\\u00e0.txt\""},
        {"\x7F\xFF", "\"\\u007f\\u00ff\""},
    };
    for (const Case& c : cases) {
        const std::string json = tvcheck::Json(c.name, tvcheck::Check(SmallReport()));
        // The text {"file": is 8 characters long, so the quoted name starts at 8 and runs to the
        // comma before "verdict". For plain.txt that comma is at 19, which leaves 11 characters,
        // quotes included. A quote in a name is escaped, so no name can imitate the end sought
        // here.
        EXPECT_EQ(json.substr(8, json.find(",\"verdict\"") - 8), c.escaped);
    }

    // A code with odd bytes reaches the output escaped, and item text never.
    std::vector<std::string> lines = SplitCrLf(MakeReport(3, true, 0, 5, 5).bytes);
    // With three items the sequence line has index 4. The new code is two bytes, a quote and E9,
    // so the line keeps its length.
    lines[4].replace(report::kCountCodeAt, 2, "\"\xE9");
    const std::string json = tvcheck::Json("t", tvcheck::Check(JoinCrLf(lines)));
    EXPECT_NE(json.find("\"code\":\"\\\"\\u00e9\""), std::string::npos) << json;
    EXPECT_NE(json.find("the count code '\\\"\\\\xE9' is in neither table"), std::string::npos)
        << json;
    EXPECT_EQ(json.find("keygen"), std::string::npos);
    // Must hold before the loop, which leaves out the last character as the one permitted control.
    ASSERT_EQ(json.back(), '\n');
    // The test works whether char is signed or not: a byte from 80 up is either negative, and
    // fails the first half, or above 126, and fails the second.
    for (const char ch : json.substr(0, json.size() - 1))
        EXPECT_TRUE(ch >= 32 && ch < 127) << json;
}

}  // namespace
