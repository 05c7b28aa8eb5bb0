// The pieces of the auditor's page and sheet: every escaping, the digests
// the page's policy names, a list's finds with their rules, and the limits
// that keep the fleet bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TvcheckLists.h"
#include "tvcheck/Check.h"
#include "tvcheck/Escape.h"
#include "tvcheck/Finds.h"
#include "tvcheck/Fleet.h"
#include "tvcheck/Items.h"
#include "tvcheck/Readings.h"
#include "tvcheck/Sha256.h"

namespace {

using tvcheck::Fleet;
using tvcheck::ListEntry;
using tvcheck::Standing;

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

TEST(TvcheckPage, Sha256AndBase64OfTheStandardsOwnExamples)
{
    EXPECT_EQ(Hex(tvcheck::Sha256("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(tvcheck::Sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Hex(tvcheck::Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Hex(tvcheck::Sha256(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    const char* base64[][2] = {{"", ""},
                               {"f", "Zg=="},
                               {"fo", "Zm8="},
                               {"foo", "Zm9v"},
                               {"foob", "Zm9vYg=="},
                               {"fooba", "Zm9vYmE="},
                               {"foobar", "Zm9vYmFy"}};
    for (const auto& c : base64)
        EXPECT_EQ(tvcheck::Base64(c[0]), c[1]) << c[0];
}

TEST(TvcheckPage, EachPlaceHasItsEscaping)
{
    const struct {
        std::string in, text, attribute;
    } cases[] = {
        {"plain", "plain", "plain"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;",
         "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\"><img src=x onerror=alert(1)>", "\"&gt;&lt;img src=x onerror=alert(1)&gt;",
         "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
        {"a&b 'c'", "a&amp;b 'c'", "a&amp;b &#39;c&#39;"},
        {"a\nb\x7f",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tvcheck::HtmlText(c.in), c.text) << c.in;
        EXPECT_EQ(tvcheck::HtmlAttribute(c.in), c.attribute) << c.in;
    }
}

TEST(TvcheckPage, CsvFieldsAreQuotedAndNeverAFormula)
{
    const char* cases[][2] = {
        {"", ""},
        {"c:\\a\\keygen.exe", "c:\\a\\keygen.exe"},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"1+1", "1+1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tvcheck::CsvField(c[0]), c[1]) << c[0];
}

TEST(TvcheckPage, AnItemShowsNoRawControlOrInvisibleCharacter)
{
    const tv::LeadBytes& single = tvcheck::LeadsOf(0);
    const tv::LeadBytes& j932 = tvcheck::LeadsOf(1);
    const struct {
        const tv::LeadBytes& leads;
        std::string bytes, shown;
    } cases[] = {
        {single, "c:\\tools\\keygen.exe", "c:\\tools\\keygen.exe"},
        {single, "c:\\a<0a>keygen.exe", "c:\\a<0a>keygen.exe"},
        {single, "c:\\a\nb\x7f", "c:\\a<0a>b<7f>"},
        {single, "c:\\d\xC3\xA9j\xC3\xA0", "c:\\d\xC3\xA9j\xC3\xA0"},
        {single, "c:\\d\xE9j\xE0 vu", "c:\\d<e9>j<e0> vu"},
        {single,
         "c:\\a\xE2\x80\x8B"
         "b",
         "c:\\a<U+200B>b"},
        {single, "c:\\\xE2\x80\xAEtxt.exe", "c:\\<U+202E>txt.exe"},
        {single, "c:\\\xC2\x85x\xFF", "c:\\<U+0085>x<ff>"},
        {j932, "c:\\\x95\\keygen.exe", "c:\\<95><5c>keygen.exe"},
        {j932, "c:\\\xA1x\x81", "c:\\<a1>x<81>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tvcheck::ShownItem(c.bytes, &c.leads), c.shown) << c.bytes;
}

using testing_tvcheck::ListOf;

TEST(TvcheckPage, AListsFindsWithTheRuleOfEachLine)
{
    tvcheck::ListFinds finds;
    const std::string list = ListOf({
        "c:\\a\\keygen.exe",
        "c:\\b\\kmspico\\setup.exe",
        "c:\\a\\keygen.exe",
        "c:\\windows\\notepad.exe",
        "c:\\x\\system32<5c>wpa.dll",  // judged as the walk did: with its "\\"
        "hosts 127.0.0.1 activate.adobe.com",
        "hosts 127.0.0.1 activate.adobe.com",
        "hosts 127.0.0.1 adobeereg.com",
    });
    tvcheck::Check(list, &finds);
    const tvcheck::ListAccount a = finds.Account(0);
    std::vector<std::string> rules;
    for (const auto& line : a.lines)
        rules.push_back(std::to_string(line.line) + " " + a.finds[line.find].rule);
    EXPECT_EQ(rules,
              (std::vector<std::string>{"2 keygen", "3 tool marker kmspico", "4 keygen", "5 ",
                                        "6 tool marker \\system32\\wpa.dll", "7 hosts rule 1",
                                        "8 hosts rule 2", "9 hosts rule 3"}));
    EXPECT_EQ(a.finds.size(), 7U);  // the keygen twice is one find
    EXPECT_EQ(a.itemLines, 8);
    EXPECT_EQ(a.linesLeftOut, 0);
}

TEST(TvcheckPage, AHugeListKeepsItsFirstLinesAndCountsTheRest)
{
    std::vector<std::string> items;
    for (size_t i = 0; i < tvcheck::kListLines + 10; ++i)
        items.push_back("c:\\x\\keygen" + std::to_string(i % (tvcheck::kListItems + 5)) + ".exe");
    items.push_back("c:\\y\\" + std::string(3000, 'k') + "crack.exe");
    tvcheck::ListFinds finds;
    tvcheck::Check(ListOf(items), &finds);
    const tvcheck::ListAccount a = finds.Account(0);
    // The lines of the first kListItems distinct items are kept, up to
    // kListLines of them.
    size_t kept = 0;
    for (size_t i = 0; i < items.size() && kept < tvcheck::kListLines; ++i)
        kept += i < tvcheck::kListLines + 10 && i % (tvcheck::kListItems + 5) < tvcheck::kListItems;
    EXPECT_EQ(a.lines.size(), kept);
    EXPECT_EQ(a.finds.size(), tvcheck::kListItems);
    EXPECT_EQ(a.itemLines, static_cast<long long>(items.size()));
    EXPECT_EQ(a.linesLeftOut, a.itemLines - static_cast<long long>(a.lines.size()));

    // A long item is cut where it is shown, and known by all its bytes.
    tvcheck::ListFinds one;
    tvcheck::Check(ListOf({items.back(), "c:\\y\\" + std::string(3000, 'k') + "crack.ex_"}), &one);
    const tvcheck::ListAccount b = one.Account(0);
    ASSERT_EQ(b.finds.size(), 2U);
    EXPECT_NE(b.finds[0].id, b.finds[1].id);
    EXPECT_NE(b.finds[0].shown.find("bytes more)"), std::string::npos);
    EXPECT_LT(b.finds[0].shown.size(), tvcheck::kItemShownBytes + 40);
}

ListEntry Entry(const std::string& name, Standing standing, size_t finds = 0,
                const std::string& prefix = "c:\\x\\keygen")
{
    ListEntry e;
    e.name = name;
    e.standing = standing;
    e.readable = name + "\n";
    for (size_t i = 0; i < finds; ++i) {
        e.account.finds.push_back(
            {prefix + std::to_string(i), "keygen", prefix + std::to_string(i)});
        e.account.lines.push_back({static_cast<long long>(i) + 2, i});
    }
    e.account.itemLines = static_cast<long long>(finds);
    return e;
}

TEST(TvcheckPage, TheFleetKeepsTheWorstRowsAndCountsTheRest)
{
    Fleet fleet;
    const size_t extra = 50;
    for (size_t i = 0; i < tvcheck::kRows + extra; ++i)
        fleet.Add(Entry("pc-" + std::to_string(100000 + i), Standing::kConsistent));
    fleet.Add(Entry("zz-bad", Standing::kNotConsistent));
    fleet.Add(Entry("aa-unread", Standing::kNotChecked));
    EXPECT_EQ(fleet.Lists(), static_cast<long long>(tvcheck::kRows + extra + 2));
    EXPECT_EQ(fleet.Counts()[0], 1);
    EXPECT_EQ(fleet.Counts()[2], 1);
    EXPECT_EQ(fleet.Counts()[3], static_cast<long long>(tvcheck::kRows + extra));
    const auto rows = fleet.Rows();
    ASSERT_EQ(rows.size(), tvcheck::kRows);
    EXPECT_EQ(rows[0]->name, "zz-bad");
    EXPECT_EQ(rows[1]->name, "aa-unread");
    EXPECT_EQ(rows[2]->name, "pc-100000");
    EXPECT_EQ(rows.back()->name, "pc-" + std::to_string(100000 + tvcheck::kRows - 3));
    EXPECT_EQ(fleet.RowsLeftOut(), static_cast<long long>(extra + 2));
}

TEST(TvcheckPage, DetailsFitTheirBudgetInTheRowsOrder)
{
    Fleet fleet;
    // Each list's details cost about 30 KB: the budget holds some of them.
    const size_t lists = 2 * tvcheck::kDetailBytes / 30000;
    for (size_t i = lists; i-- > 0;)
        fleet.Add(Entry("pc-" + std::to_string(10000 + i), Standing::kConsistent, 1500,
                        "c:\\some\\folder\\keygen"));
    const auto rows = fleet.Rows();
    ASSERT_EQ(rows.size(), lists);
    size_t detailed = 0;
    while (detailed < rows.size() && fleet.Detailed(*rows[detailed]))
        ++detailed;
    EXPECT_GT(detailed, lists / 4);
    EXPECT_LT(detailed, lists);
    for (size_t i = detailed; i < rows.size(); ++i)
        EXPECT_FALSE(fleet.Detailed(*rows[i])) << i;  // a prefix of the rows
    EXPECT_EQ(fleet.DetailsLeftOut(), static_cast<long long>(lists - detailed));
}

TEST(TvcheckPage, TheFleetsFindsAreBoundedAndCounted)
{
    Fleet fleet;
    for (size_t i = 0; i < tvcheck::kNamesPerFind + 5; ++i)
        fleet.Add(
            Entry("pc-" + std::to_string(i), Standing::kConsistent, tvcheck::kFleetFinds / 2 + 10));
    fleet.Add(Entry("pc-new", Standing::kConsistent, tvcheck::kFleetFinds + 7, "c:\\y\\crack"));
    const auto groups = fleet.FindsByRule();
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(groups[0].size(), tvcheck::kFleetFinds);
    EXPECT_EQ(groups[0][0]->lists, static_cast<long long>(tvcheck::kNamesPerFind + 5));
    EXPECT_EQ(groups[0][0]->names.size(), tvcheck::kNamesPerFind);
    EXPECT_EQ(fleet.FindLinesLeftOut(),
              static_cast<long long>(tvcheck::kFleetFinds + 7 - (tvcheck::kFleetFinds / 2 - 10)));
}

}  // namespace
