// The pieces of the auditor's page and sheet: every escaping, the digests
// the page's policy names, a list's finds with their rules, and the limits
// that keep the fleet bounded.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "support/TvcheckLists.h"
#include "tvcheck/Check.h"
#include "tvcheck/Escape.h"
#include "tvcheck/Finds.h"
#include "tvcheck/Fleet.h"
#include "tvcheck/Items.h"
#include "tvcheck/KeptItems.h"
#include "tvcheck/Sha256.h"

namespace {

using tvcheck::Fleet;
using tvcheck::ItemsShown;
using tvcheck::ListEntry;
using tvcheck::Standing;

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // The cast matters where char is signed: E3 would be -29, and shifted by four it would
        // index digits at -2. As unsigned it gives 14 and 3, "e3".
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
    // These 56 bytes leave no room in the 64-byte block for the padding: with the marker byte and
    // the 8 bytes of length they need 65, so a second block is used.
    EXPECT_EQ(Hex(tvcheck::Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million bytes are exactly 15625 blocks, so the padding fills a block by itself.
    EXPECT_EQ(Hex(tvcheck::Sha256(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // Lengths 0 to 6 meet each remainder by three at least twice: one byte over ends in "==", two
    // in "=", none without padding.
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
    // Text and attribute differ only in the quotes: text leaves both kinds raw, while an
    // attribute, which a quote could end, has &quot; and &#39;. In both, a control character, the
    // newline included, becomes U+FFFD, the bytes EF BF BD.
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
    // Lines for a <pre> keep their ends, and only them.
    std::string pre;
    // The input ends in "d" without a newline and the output has one: the last line is closed too.
    // The empty line in the middle stays.
    tvcheck::AppendHtmlLines(pre, "a<b\n  c\x01\n\nd");
    EXPECT_EQ(pre, "a&lt;b\n  c\xEF\xBF\xBD\n\nd\n");
}

TEST(TvcheckPage, CsvFieldsAreQuotedAndNeverAFormula)
{
    // Two rules act in turn. A field that starts with =, +, -, @, a tab or a CR gets an apostrophe
    // in front; then one holding a comma, a quote or a line break is quoted, with its quotes
    // doubled. So the apostrophe stands inside the quotes, and 1+1, with its sign further in, is
    // left alone.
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
    for (const auto& c : cases) {
        EXPECT_EQ(tvcheck::CsvField(c[0]), c[1]) << c[0];
        // Made in place behind other fields, the same.
        std::string row = "a,";
        // The row already holds a comma and starts with a letter. Rules applied to the whole row
        // instead of the new field would quote "a," as well, or miss the leading sign.
        tvcheck::AppendCsvField(row, c[0]);
        EXPECT_EQ(row, std::string("a,") + c[1]) << c[0];
    }
}

TEST(TvcheckPage, AnItemShowsNoRawControlOrInvisibleCharacter)
{
    const ItemsShown utf8 = ItemsShown::kUtf8, j932 = ItemsShown::k932;
    // The same bytes show differently by reading. In 932, 95 is a lead byte that takes the
    // backslash after it, so both print as <95><5c> and no path separator appears; byte by byte,
    // 95 stands alone and the backslash stays raw. Under UTF-8 an invisible character shows its
    // code point, as <U+200B>, and a byte outside valid UTF-8 its value, as <e9>. Text that
    // already reads <0a> passes unchanged.
    const struct {
        ItemsShown shown;
        std::string bytes, text;
    } cases[] = {
        {utf8, "c:\\tools\\keygen.exe", "c:\\tools\\keygen.exe"},
        {utf8, "c:\\a<0a>keygen.exe", "c:\\a<0a>keygen.exe"},
        {utf8, "c:\\a\nb\x7f", "c:\\a<0a>b<7f>"},
        {utf8, "c:\\d\xC3\xA9j\xC3\xA0", "c:\\d\xC3\xA9j\xC3\xA0"},
        {utf8, "c:\\d\xE9j\xE0 vu", "c:\\d<e9>j<e0> vu"},
        {utf8,
         "c:\\a\xE2\x80\x8B"
         "b",
         "c:\\a<U+200B>b"},
        {utf8, "c:\\\xE2\x80\xAEtxt.exe", "c:\\<U+202E>txt.exe"},
        {utf8, "c:\\\xC2\x85x\xFF", "c:\\<U+0085>x<ff>"},
        {utf8, "c:\\\xF3\xA0\x80\x81", "c:\\<U+E0001>"},
        {j932, "c:\\\x95\\keygen.exe", "c:\\<95><5c>keygen.exe"},
        {j932, "c:\\\xA1x\x81", "c:\\<a1>x<81>"},
        {ItemsShown::k81ToFe, "c:\\\xA0\\x\xC3\xA9", "c:\\<a0><5c>x<c3><a9>"},
        // Byte by byte, even where the bytes would make UTF-8.
        {ItemsShown::kSingleByte, "c:\\d\xC3\xA9j\x01", "c:\\d<c3><a9>j<01>"},
        {ItemsShown::kByteByByte, "c:\\\xE2\x80\xAE\x95\\", "c:\\<e2><80><ae><95>\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tvcheck::ShownItem(c.bytes, c.shown), c.text) << c.bytes;
}

using testing_tvcheck::ListOf;

TEST(TvcheckPage, AListsFindsWithTheRuleOfEachLine)
{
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
    // Alike whether the list keeps its items or the run does.
    tvcheck::KnownItems known;
    // The cast gives both elements one type; a bare nullptr beside &known would leave the braced
    // list without a type to deduce.
    for (tvcheck::KnownItems* run : {static_cast<tvcheck::KnownItems*>(nullptr), &known}) {
        tvcheck::ListFinds finds(run);
        // Check has to run first, since it hands the items to finds, and Account then puts them
        // together with its result. Each pass takes a new ListFinds, so nothing carries over but
        // the items in known.
        const tvcheck::ListAccount a = finds.Account(tvcheck::Check(list, &finds));
        std::vector<std::string> rules;
        for (const auto& line : a.lines)
            rules.push_back(std::to_string(line.line) + " " +
                            std::string(tvcheck::RuleName(a.finds[line.find].rule)));
        EXPECT_EQ(rules,
                  (std::vector<std::string>{"2 keygen", "3 tool marker kmspico", "4 keygen", "5 ",
                                            "6 tool marker \\system32\\wpa.dll", "7 hosts rule 1",
                                            "8 hosts rule 2", "9 hosts rule 3"}));
        // A find is an item together with its rule. The two equal hosts lines fall under rules 1
        // and 2 and so stay two finds, while the repeated keygen merges: eight lines, seven finds.
        EXPECT_EQ(a.finds.size(), 7U);  // the keygen twice is one find
        EXPECT_EQ(a.itemLines, 8);
        EXPECT_EQ(a.linesLeftOut, 0);
    }
    // The run keeps an item once, for every list it is on.
    tvcheck::ListFinds again(&known);
    const tvcheck::ListAccount b = again.Account(tvcheck::Check(list, &again));
    tvcheck::ListFinds first(&known);
    const tvcheck::ListAccount c = first.Account(tvcheck::Check(list, &first));
    // Compares addresses, not text: both lists must point at the one item that known holds, so
    // known has to outlive the accounts.
    EXPECT_EQ(b.finds[0].item, c.finds[0].item);
    EXPECT_TRUE(b.finds[0].item->shared);
}

// The reading the items show by: as UTF-8 only where all their bytes are
// of it and the reading without lead bytes writes them.
TEST(TvcheckPage, ItemsShowAsTheirBytesTell)
{
    using namespace testing_tvcheck::readings;
    // Byte by byte is the answer in two opposite situations: when the bytes are not UTF-8 and no
    // item narrows down the reading, and when two items contradict each other so that no single
    // reading fits both.
    const struct {
        const char* what;
        std::vector<std::string> items;
        ItemsShown shown;
    } cases[] = {
        {"ASCII", {"c:\\tools\\keygen.exe"}, ItemsShown::kUtf8},
        {"UTF-8, which every reading writes",
         {"c:\\d\xC3\xA9j\xC3\xA0 vu\\crack.txt"},
         ItemsShown::kUtf8},
        {"a single-byte code page's, which every reading writes",
         {"c:\\d\xE9j\xE0 vu\\crack.txt"},
         ItemsShown::kByteByByte},
        {"a single-byte code page's, which only it writes", {leadSlash}, ItemsShown::kSingleByte},
        {"932's", {leadA, wideSlash}, ItemsShown::k932},
        {"81 to FE", {leadA, wideA}, ItemsShown::k81ToFe},
        {"no one code page's", {leadA, leadSlash}, ItemsShown::kByteByByte},
    };
    for (const auto& c : cases) {
        // Built without a run, so each case is judged by its own items alone.
        tvcheck::ListFinds finds;
        const tvcheck::Result r = tvcheck::Check(ListOf(c.items), &finds);
        EXPECT_EQ(finds.Account(r).shown, c.shown) << c.what;
    }
}

TEST(TvcheckPage, AHugeListKeepsItsFirstLinesAndCountsTheRest)
{
    std::vector<std::string> items;
    // The remainder repeats kListItems + 5 different names in turn, five more than a list keeps,
    // so both limits are passed.
    for (size_t i = 0; i < tvcheck::kListLines + 10; ++i)
        items.push_back("c:\\x\\keygen" + std::to_string(i % (tvcheck::kListItems + 5)) + ".exe");
    items.push_back("c:\\y\\" + std::string(3000, 'k') + "crack.exe");
    const std::string list = ListOf(items);
    // Alike whether the list keeps its items or the run does, and once the
    // run's are all it keeps.
    tvcheck::KnownItems known, full;
    // Filled with paths under c:\z, none of which is on the list, so with full the list finds
    // nothing to share and has to hold its items itself.
    for (size_t i = 0; !full.Full(); ++i)
        full.Add(
            tvcheck::MakeItem("c:\\z\\" + std::to_string(i), "c:\\z\\" + std::to_string(i), 3));
    for (tvcheck::KnownItems* run : {static_cast<tvcheck::KnownItems*>(nullptr), &known, &full}) {
        tvcheck::ListFinds finds(run);
        const tvcheck::ListAccount a = finds.Account(tvcheck::Check(list, &finds));
        // The lines of the first kListItems distinct items are kept, up to
        // kListLines of them.
        size_t kept = 0;
        // Works out the expected number independently. In each round of kListItems + 5 names, the
        // last five are the ones not kept, so their lines do not count, in later rounds either.
        // Counting ends at kListLines, and the first half of the condition leaves out the long
        // item at the end.
        for (size_t i = 0; i < items.size() && kept < tvcheck::kListLines; ++i)
            kept +=
                i < tvcheck::kListLines + 10 && i % (tvcheck::kListItems + 5) < tvcheck::kListItems;
        EXPECT_EQ(a.lines.size(), kept);
        EXPECT_EQ(a.finds.size(), tvcheck::kListItems);
        EXPECT_EQ(a.itemLines, static_cast<long long>(items.size()));
        EXPECT_EQ(a.linesLeftOut, a.itemLines - static_cast<long long>(a.lines.size()));
    }

    // A long item is cut where it is shown, and known by all its bytes.
    tvcheck::ListFinds one(&known);
    // The two items differ only in their last character, far behind the point where the shown text
    // is cut.
    const tvcheck::ListAccount b = one.Account(tvcheck::Check(
        ListOf({items.back(), "c:\\y\\" + std::string(3000, 'k') + "crack.ex_"}), &one));
    // Stops here if either is missing, since the lines below index both.
    ASSERT_EQ(b.finds.size(), 2U);
    std::string key0, key1, shown;
    tvcheck::FindKey(key0, b.finds[0]);
    tvcheck::FindKey(key1, b.finds[1]);
    EXPECT_NE(key0, key1);
    tvcheck::AppendShown(shown, b.finds[0], b.shown);
    // The item has 5 + 3000 + 9 = 3014 bytes, and 2014 are reported as cut, so 1000 are shown.
    EXPECT_NE(shown.find(" ... (2014 bytes more)"), std::string::npos) << shown;
    // The note about the cut is 22 characters long, which the margin of 40 covers.
    EXPECT_LT(shown.size(), tvcheck::kItemShownBytes + 40);
}

// Lists for the fleet, with finds of items kept here.
class TvcheckFleet : public testing::Test {
protected:
    ListEntry Entry(const std::string& name, Standing standing) const
    {
        ListEntry e;
        e.name = name;
        e.standing = standing;
        return e;
    }
    // `finds` finds of keygens, one a line, of items the run keeps once
    // or, without `known`, of items of their own.
    tvcheck::ListAccount Account(size_t finds, const std::string& prefix,
                                 tvcheck::KnownItems* known)
    {
        // Lines are numbered from 2, as in a real list, and line i + 2 belongs to find i, with no
        // repeats.
        tvcheck::ListAccount a;
        for (size_t i = 0; i < finds; ++i) {
            const std::string path = prefix + std::to_string(i);
            // Looks before adding, so a path used by an earlier account gives the same item again.
            const tvcheck::KeptItem* item = known ? known->Find(path) : nullptr;
            if (!item && known)
                item = known->Add(tvcheck::MakeItem(path, path, path.size()));
            // Reached without a run, and also when Add returns null. Each call then makes new
            // items, so lists with the same paths share text but not addresses, and the fleet has
            // to match them by content.
            if (!item)
                item = &own_.emplace_back(tvcheck::MakeItem(path, path, path.size()));
            // The same rule for every find, whatever the prefix, so all of them fall into one
            // group.
            a.finds.push_back({item, tvcheck::RuleOf({scan::NameRule::kKeygen, nullptr})});
            a.lines.push_back({static_cast<long long>(i) + 2, i});
        }
        a.itemLines = static_cast<long long>(finds);
        return a;
    }
    // Adds a list as the page does: its row and details made where kept.
    void Add(Fleet& fleet, ListEntry e, const tvcheck::ListAccount& a, size_t detailBytes = 100)
    {
        // Asks about the row first and about the details only when the row is kept, with the row
        // already set. The entry is moved into the fleet last, as it must not be read afterwards.
        if (fleet.KeepsRow(e)) {
            e.row = "<tr>";
            if (fleet.KeepsDetails(e))
                e.details.assign(detailBytes, 'd');
        }
        fleet.Add(std::move(e), tvcheck::Result(), a);
    }

    // A deque, because finds hold pointers to these items and emplace_back on a deque leaves
    // existing elements in place; a vector would move them as it grows.
    std::deque<tvcheck::KeptItem> own_;
};

TEST_F(TvcheckFleet, TheFleetKeepsTheWorstRowsAndCountsTheRest)
{
    Fleet fleet;
    const size_t extra = 50;
    // Starting at 100000 should keep the numbers equally long, so that order by name is also order
    // by number.
    for (size_t i = 0; i < tvcheck::kRows + extra; ++i)
        Add(fleet, Entry("pc-" + std::to_string(100000 + i), Standing::kConsistent), {});
    // Sorted by name this would come last and the next one first. Their places below show that
    // standing goes before name, and, added after the rows are full, both must push out rows
    // already kept.
    Add(fleet, Entry("zz-bad", Standing::kNotConsistent), {});
    Add(fleet, Entry("aa-unread", Standing::kNotChecked), {});
    EXPECT_EQ(fleet.Lists(), static_cast<long long>(tvcheck::kRows + extra + 2));
    EXPECT_EQ(fleet.Counts()[0], 1);
    EXPECT_EQ(fleet.Counts()[2], 1);
    EXPECT_EQ(fleet.Counts()[3], static_cast<long long>(tvcheck::kRows + extra));
    const auto rows = fleet.Rows();
    ASSERT_EQ(rows.size(), tvcheck::kRows);
    EXPECT_EQ(rows[0]->name, "zz-bad");
    EXPECT_EQ(rows[1]->name, "aa-unread");
    EXPECT_EQ(rows[2]->name, "pc-100000");
    // The two worse lists take two places, so kRows - 2 consistent ones remain, numbered from 0 to
    // kRows - 3.
    EXPECT_EQ(rows.back()->name, "pc-" + std::to_string(100000 + tvcheck::kRows - 3));
    // kRows + 52 lists were added and kRows are kept, which leaves 52, the two pushed out by the
    // worse lists included.
    EXPECT_EQ(fleet.RowsLeftOut(), static_cast<long long>(extra + 2));
    // A row is made only for a list whose row is kept.
    for (const ListEntry* row : rows)
        EXPECT_EQ(row->row, "<tr>") << row->name;
}

TEST_F(TvcheckFleet, DetailsFitTheirBudgetInTheRowsOrder)
{
    // Each list's details cost 30 KB of the page: the budget holds some of
    // them, the first in the rows' order, whatever order they come in.
    const size_t lists = 2 * tvcheck::kDetailBytes / 30000;
    for (const bool backwards : {true, false}) {
        Fleet fleet;
        for (size_t n = 0; n < lists; ++n) {
            // Backwards, the list that sorts first arrives last, when the budget is long used up,
            // and must still get its details at the cost of one that sorts later.
            const size_t i = backwards ? lists - 1 - n : n;
            Add(fleet, Entry("pc-" + std::to_string(10000 + i), Standing::kConsistent), {}, 30000);
        }
        const auto rows = fleet.Rows();
        ASSERT_EQ(rows.size(), lists);
        size_t detailed = 0;
        // Counts the unbroken run of detailed rows from the top; the loop further down makes sure
        // that none follows after it.
        while (detailed < rows.size() && Fleet::Detailed(*rows[detailed]))
            ++detailed;
        EXPECT_GT(detailed, lists / 4);
        EXPECT_LT(detailed, lists);
        EXPECT_LE(detailed * 30000, tvcheck::kDetailBytes);
        // Together with the line above, this pins the number: one more list of 30000 bytes would
        // go over the budget, so no room is wasted.
        EXPECT_GT((detailed + 1) * 30000, tvcheck::kDetailBytes);
        for (size_t i = detailed; i < rows.size(); ++i)
            EXPECT_FALSE(Fleet::Detailed(*rows[i])) << i;  // a prefix of the rows
        EXPECT_EQ(fleet.DetailsLeftOut(), static_cast<long long>(lists - detailed));
    }
}

TEST_F(TvcheckFleet, TheFleetsFindsAreBoundedAndCounted)
{
    // Alike for items the run keeps once and for a list's own.
    tvcheck::KnownItems known;
    for (tvcheck::KnownItems* run : {static_cast<tvcheck::KnownItems*>(nullptr), &known}) {
        Fleet fleet;
        // These lists all carry the same finds, so the fleet's finds are filled to half and ten
        // more while the count of lists on each goes past kNamesPerFind.
        for (size_t i = 0; i < tvcheck::kNamesPerFind + 5; ++i)
            Add(fleet, Entry("pc-" + std::to_string(i), Standing::kConsistent),
                Account(tvcheck::kFleetFinds / 2 + 10, "c:\\x\\keygen", run));
        // Brings more new finds than there is room for. If kFleetFinds were 100, the keygens would
        // take 60, and of these 107 finds 40 would fit and 67 be left out.
        Add(fleet, Entry("pc-new", Standing::kConsistent),
            Account(tvcheck::kFleetFinds + 7, "c:\\y\\crack", run));
        const auto groups = fleet.FindsByRule();
        ASSERT_EQ(groups.size(), 1U);
        EXPECT_EQ(groups[0].size(), tvcheck::kFleetFinds);
        // The count of lists goes on after the names stop, so five lists are counted here without
        // being named.
        EXPECT_EQ(groups[0][0]->lists, static_cast<long long>(tvcheck::kNamesPerFind + 5));
        EXPECT_EQ(groups[0][0]->names.size(), tvcheck::kNamesPerFind);
        // Finds on more lists come first, so the last is one of the new list's own.
        EXPECT_EQ(groups[0].back()->lists, 1);
        EXPECT_EQ(
            fleet.FindLinesLeftOut(),
            static_cast<long long>(tvcheck::kFleetFinds + 7 - (tvcheck::kFleetFinds / 2 - 10)));
    }
}

}  // namespace
