// The sequence line read back: the codes of every list the report code
// makes decode to the numbers and tables that went in.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "report/Codes.h"
#include "support/TvcheckLists.h"
#include "tvcheck/Check.h"
#include "tvcheck/Wording.h"

namespace {

using report::CodeTable;
using testing_tvcheck::AllText;
using testing_tvcheck::Made;
using testing_tvcheck::MakeReport;
using tvcheck::FieldKind;
using tvcheck::Verdict;

// Makes a list for each combination of table flip, item count, stored run count and pair of days,
// 300 in all, and checks that every one reads back as consistent. The expected fields are worked
// out from the inputs: a value within its code table must come back exactly, and one outside it as
// the fallback with its fixed wording.
TEST(TvcheckRoundTrip, ListsMadeByTheReportCodeDecodeToWhatWentIn)
{
    // 20 is the last count with a code of its own and 21 the first without one.
    const int itemCounts[] = {0, 1, 20, 21, 250};
    // Stored run counts before the scan; the scan adds one.
    const int runsBefore[] = {0, 9, 19, 20, -7, INT_MAX};
    struct Days {
        int today, lastdate;
    };
    // The differences are 0, 10, 11, -1 and 9000 days: both ends of the table, one step past each
    // end, and a last date of 0.
    const Days dayCases[] = {{9000, 9000}, {9010, 9000}, {9011, 9000}, {8999, 9000}, {9000, 0}};

    unsigned long long seed = 7;
    for (const bool flip : {false, true}) {
        for (const int n : itemCounts) {
            for (const int before : runsBefore) {
                for (const Days d : dayCases) {
                    const Made made = MakeReport(n, flip, before, d.today, d.lastdate, ++seed);
                    // Taken from the report and not computed as before + 1, which would overflow
                    // for INT_MAX.
                    const int runs = made.numRunsAfter;
                    const long long days = static_cast<long long>(d.today) - d.lastdate;
                    SCOPED_TRACE("flip " + std::to_string(flip) + ", items " + std::to_string(n) +
                                 ", runs " + std::to_string(runs) + ", days " +
                                 std::to_string(days));

                    const tvcheck::Result r = tvcheck::Check(made.bytes);
                    EXPECT_EQ(r.verdict, Verdict::kConsistent) << AllText(r);
                    EXPECT_TRUE(r.findings.empty()) << AllText(r);
                    EXPECT_EQ(r.itemLines, n);
                    // The three lines besides the items are the header, the sequence line and the
                    // end line, so 20 items make 23 lines.
                    EXPECT_EQ(r.lines, n + 3);

                    const CodeTable countTable = report::CountCodeTable(flip);
                    const CodeTable runTable = report::RunCodeTable(flip);
                    const bool countInTable = n <= 20;
                    // A stored -7 becomes -6, which is outside the table too and reads as "more
                    // than 20".
                    const bool runInTable = runs >= 0 && runs <= 20;

                    EXPECT_EQ(r.count.kind,
                              countInTable ? FieldKind::kEntry : FieldKind::kFallback);
                    if (countInTable) {
                        EXPECT_EQ(r.count.value, n);
                        EXPECT_EQ(r.count.table, countTable);
                        EXPECT_EQ(tvcheck::CountText(r, r.count), std::to_string(n));
                    } else {
                        EXPECT_EQ(tvcheck::CountText(r, r.count), "more than 20");
                    }
                    EXPECT_EQ(r.run.kind, runInTable ? FieldKind::kEntry : FieldKind::kFallback);
                    if (runInTable) {
                        EXPECT_EQ(r.run.value, runs);
                        EXPECT_EQ(r.run.table, runTable);
                    } else {
                        EXPECT_EQ(tvcheck::CountText(r, r.run), "more than 20");
                    }
                    if (days >= 0 && days <= 10) {
                        EXPECT_EQ(r.days.kind, FieldKind::kEntry);
                        EXPECT_EQ(r.days.value, days);
                    } else {
                        EXPECT_EQ(r.days.kind, FieldKind::kFallback);
                        EXPECT_EQ(tvcheck::DaysText(r, r.days),
                                  "more than 10 days or clock set back");
                    }
                    // Either code, count or run, is enough to tell both tables: 250 items with 1
                    // run still gives both. With 21 items and 21 runs neither is known, even when
                    // the days field is an entry.
                    if (countInTable || runInTable) {
                        EXPECT_EQ(r.countTable, countTable);
                        EXPECT_EQ(r.runTable, runTable);
                    } else {
                        EXPECT_FALSE(r.countTable.has_value());
                        EXPECT_FALSE(r.runTable.has_value());
                    }
                }
            }
        }
    }
}

}  // namespace
