// The list checker's account of a list's items together: lines in a row
// with the same fault, the copies of a hosts line in a row, and the one
// reading of lead bytes that writes them all.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/TvcheckLists.h"
#include "support/tvcheck_plain.h"
#include "tvcheck/Check.h"
#include "tvcheck/Result.h"

namespace {

using tvcheck::FindingKind;
using tvcheck::Verdict;
using Items = std::vector<std::string>;
using testing_tvcheck::Findings;
using testing_tvcheck::ItemsOnlyOf;
using testing_tvcheck::ListOf;

// Lines in a row with the same fault make one finding; a run of copies of
// a hosts line must be a multiple of the copies the scan lists at a time.
TEST(TvcheckItemTally, RunsOfLines)
{
    struct Case {
        const char* name;
        Items items;
        const char* says;  // nullptr: consistent
    };
    const std::string twice = "hosts 127.0.0.1 activate.adobe.com";
    const Case cases[] = {
        {"two paths no rule picks",
         {"c:\\a.txt", "c:\\b.txt"},
         "lines 2 to 3 are paths that no name rule picks"},
        {"paths after the hosts lines",
         {twice, twice, "c:\\x\\crack.exe", "c:\\y\\crack.exe"},
         "lines 4 to 5 are paths after a hosts line (line 2)"},
        {"a line two rules pick, read twice", {twice, twice, twice, twice}, nullptr},
        {"three copies", {twice, twice, twice}, "lines 2 to 4 hold the same hosts line 3 times"},
        {"two copies, something between",
         {twice, "c:\\x\\crack.exe", twice},
         "line 2 holds the same hosts line 1 time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string list = ListOf(c.items);
        const tvcheck::Result r = tvcheck::Check(list);
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(list), r), "");
        if (!c.says) {
            EXPECT_EQ(r.verdict, Verdict::kConsistent) << Findings(r);
            continue;
        }
        EXPECT_NE(Findings(r).find(c.says), std::string::npos) << Findings(r);
    }
}

// One sender, one code page: a list's items are judged under one reading
// of lead bytes. Each item of these lists (but the one no rule picks) the
// scan writes under some reading; the list is consistent only where one
// reading writes them all, and the Result names that reading.
TEST(TvcheckItemTally, OneReadingOfLeadBytesForAllItems)
{
    using namespace testing_tvcheck::readings;
    const std::string keygen = "c:\\tools\\keygen.exe";  // every one, alike
    // Two rules pick it without lead bytes, one with them (a lead byte
    // before "activate"): listed once, only a reading with lead bytes.
    const std::string once =
        "hosts 0.0.0.0 \x81"
        "activate.adobe.com";
    struct Case {
        const char* name;
        bool report;  // else items only, as a scan that ended with an error saves them
        Items items;
        tvcheck::Reading reading;
        const char* says;                 // nullptr: consistent, or ended with an error
        std::set<FindingKind> more = {};  // findings beside the mixed code pages
    };
    const Case cases[] = {
        {"no byte that readings read apart",
         true,
         {keygen, "hosts 0.0.0.0 adobeereg.com"},
         tvcheck::Reading::kNone,
         nullptr},
        {"without lead bytes only", true, {leadSlash, keygen}, tvcheck::Reading::kNone, nullptr},
        {"932's only", true, {leadA, wideSlash}, tvcheck::Reading::k932, nullptr},
        {"81 to FE only", true, {leadA, wideA}, tvcheck::Reading::k81ToFe, nullptr},
        {"bytes every reading writes",
         true,
         {"c:\\d\xE9j\xE0 vu\\crack.txt", keygen},
         tvcheck::Reading::kUndecided,
         nullptr},
        {"a hosts line twice, as every reading lists it",
         true,
         {leadSlash, once, once},
         tvcheck::Reading::kNone,
         nullptr},
        {"the mixed list",
         true,
         {leadA, leadSlash},
         tvcheck::Reading::kMixed,
         "no one code page writes all the items: line 2 is as the scan writes it only with lead "
         "bytes (code page 932's, or 81 to FE: 936, 949, 950), line 3 only without lead bytes (a "
         "single-byte code page or UTF-8)"},
        {"the mixed list, items only",
         false,
         {leadA, leadSlash},
         tvcheck::Reading::kMixed,
         "line 1 is as the scan writes it only with lead bytes"},
        {"three lines that disagree",
         true,
         {wideSlash, keygen, leadA, wideA},
         tvcheck::Reading::kMixed,
         "no one code page writes all the items: line 2 is as the scan writes it only without lead "
         "bytes or with code page 932's, line 4 only with lead bytes (code page 932's, or 81 to "
         "FE: "
         "936, 949, 950), line 5 only with lead bytes 81 to FE (936, 949, 950)"},
        {"a hosts line once, as only lead bytes list it",
         true,
         {leadSlash, once},
         tvcheck::Reading::kMixed,
         "line 2 is as the scan writes it only without lead bytes (a single-byte code page or "
         "UTF-8), line 3 only with lead bytes"},
        {"the same, items only: the scan may have stopped between its copies",
         false,
         {leadSlash, once},
         tvcheck::Reading::kNone,
         nullptr},
        {"the same, items only, with another hosts line after it",
         false,
         {leadSlash, once, "hosts 0.0.0.0 adobeereg.com"},
         tvcheck::Reading::kMixed,
         "line 1 is as the scan writes it only without lead bytes (a single-byte code page or "
         "UTF-8), line 2 only with lead bytes"},
        {"an item no reading writes stays out of it",
         true,
         {leadA, "c:\\notes.txt", leadSlash},
         tvcheck::Reading::kMixed,
         "line 2 is as the scan writes it only with lead bytes (code page 932's, or 81 to FE: 936, "
         "949, 950), line 4 only without",
         {FindingKind::kPathNotPicked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string list = c.report ? ListOf(c.items) : ItemsOnlyOf(c.items);
        const tvcheck::Result r = tvcheck::Check(list);
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(list), r), "");
        EXPECT_EQ(r.reading, c.reading);
        if (!c.says) {
            EXPECT_EQ(r.verdict, c.report ? Verdict::kConsistent : Verdict::kScanEndedWithError)
                << Findings(r);
            continue;
        }
        EXPECT_EQ(r.verdict, Verdict::kNotConsistent);
        std::set<FindingKind> kinds = c.more;
        kinds.insert(FindingKind::kCodePagesMixed);
        if (!c.report)
            kinds.insert(FindingKind::kItemsOnly);
        EXPECT_EQ(testing_tvcheck::Kinds(r), kinds) << Findings(r);
        EXPECT_NE(Findings(r).find(c.says), std::string::npos) << Findings(r);
    }
}

}  // namespace
