// The verdict and its findings: each edit a list may suffer on its way is
// caught and named, and what a count past the tables can tell and cannot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TvcheckLists.h"
#include "tvcheck/Check.h"
#include "tvcheck/Output.h"

namespace {

using testing_tvcheck::AllText;
using testing_tvcheck::Base;
using testing_tvcheck::EditCase;
using testing_tvcheck::EditCases;
using testing_tvcheck::JoinCrLf;
using testing_tvcheck::Kinds;
using testing_tvcheck::MakeReport;
using testing_tvcheck::Names;
using testing_tvcheck::SplitCrLf;
using tvcheck::FindingKind;
using tvcheck::Verdict;

TEST(TvcheckEdits, EachEditIsCaughtAndNamed)
{
    for (const bool flip : {false, true}) {
        const std::string base = Base(flip);
        ASSERT_EQ(tvcheck::Check(base).verdict, Verdict::kConsistent);
        for (const EditCase& c : EditCases()) {
            SCOPED_TRACE(std::string(c.name) + ", flip " + std::to_string(flip));
            const std::string edited = c.edit(flip)(base);
            ASSERT_NE(edited, base);
            const tvcheck::Result r = tvcheck::Check(edited);
            EXPECT_EQ(r.verdict, Verdict::kNotConsistent);
            EXPECT_EQ(Names(Kinds(r)), Names(c.kinds)) << AllText(r);
            EXPECT_NE(AllText(r).find(c.says), std::string::npos) << AllText(r);
            const std::string block = tvcheck::Readable("tvfiles.txt", r);
            EXPECT_NE(block.find("NOT consistent"), std::string::npos) << block;
            EXPECT_NE(block.find(c.says), std::string::npos) << block;
        }
    }
}

TEST(TvcheckEdits, FallbackCountWithTooFewItems)
{
    struct Case {
        int removed;
        const char* says;
    };
    const Case cases[] = {
        {0, nullptr},
        {1, "at least 1 item line removed: the count code says more than 20, the file holds 20"},
        {15, "at least 15 item lines removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        std::vector<std::string> lines = SplitCrLf(MakeReport(21, true, 0, 5, 5).bytes);
        lines.erase(lines.begin() + 1, lines.begin() + 1 + c.removed);
        const tvcheck::Result r = tvcheck::Check(JoinCrLf(lines));
        if (!c.says) {
            EXPECT_EQ(r.verdict, Verdict::kConsistent) << AllText(r);
            continue;
        }
        EXPECT_EQ(Names(Kinds(r)), Names({FindingKind::kItemsRemoved}));
        EXPECT_NE(AllText(r).find(c.says), std::string::npos) << AllText(r);
    }
}

// With the fallback count, an added path cannot be told from a listed one.
TEST(TvcheckEdits, ItemAddedToAFallbackCountListGoesUnseen)
{
    std::vector<std::string> lines = SplitCrLf(MakeReport(21, false, 0, 5, 5).bytes);
    lines.insert(lines.begin() + 1, "c:\\added\\keygen.exe");
    EXPECT_EQ(tvcheck::Check(JoinCrLf(lines)).verdict, Verdict::kConsistent);
}

}  // namespace
