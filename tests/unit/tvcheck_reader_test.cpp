// What a file is, from its bytes: empty, no list at all (binary, UTF-16,
// text with no line the program writes), or a list read with the line ends
// it has, down to items only, as a scan that ended with an error leaves it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "report/Report.h"
#include "support/TvcheckLists.h"
#include "support/VectorLines.h"
#include "tvcheck/Check.h"

namespace {

using testing_tvcheck::AllText;
using testing_tvcheck::Items;
using testing_tvcheck::Kinds;
using testing_tvcheck::Names;
using tvcheck::FieldKind;
using tvcheck::FindingKind;
using tvcheck::Verdict;

TEST(TvcheckOtherLists, ErrorEndedEmptyAndNotAList)
{
    auto itemsOnly = [](int n) {
        testing_lines::VectorLines list;
        list.items = Items(n);
        return report::JoinLines(list);
    };
    struct Case {
        const char* name;
        std::string bytes;
        Verdict verdict;
        int itemLines;
        std::set<FindingKind> kinds;
    };
    const Case cases[] = {
        {"empty file", "", Verdict::kEmpty, 0, {}},
        {"error after one item", itemsOnly(1), Verdict::kScanEndedWithError, 1, {}},
        {"error after many items", itemsOnly(40), Verdict::kScanEndedWithError, 40, {}},
        {"error-ended list with LF line ends", "c:\\a\\crack.exe\nhosts 1.2.3.4 adobeereg.com\n",
         Verdict::kNotConsistent, 2, {FindingKind::kItemsOnly, FindingKind::kLineEnd}},
        {"error-ended list with a note added", itemsOnly(2) + "seen by me\r\n",
         Verdict::kNotConsistent, 3, {FindingKind::kItemsOnly, FindingKind::kNotAnItem}},
        {"error-ended list with CR line ends", "c:\\a\\crack.exe\rhosts 1.2.3.4 adobeereg.com\r",
         Verdict::kNotConsistent, 2, {FindingKind::kItemsOnly, FindingKind::kLineEnd}},
        {"text with CR line ends", "hello\rworld\r", Verdict::kNotAList, 0, {}},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), Verdict::kNotAList, 0, {}},
        {"other text", "hello\r\nworld\r\n", Verdict::kNotAList, 0, {}},
        {"UTF-16", std::string("\xFF\xFE" "c\0:\0\\\0", 8), Verdict::kNotAList, 0, {}},
        {"blank lines", "\r\n\r\n", Verdict::kNotAList, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tvcheck::Result r = tvcheck::Check(c.bytes);
        EXPECT_EQ(r.verdict, c.verdict) << AllText(r);
        EXPECT_EQ(Names(Kinds(r)), Names(c.kinds)) << AllText(r);
        if (c.verdict != Verdict::kNotAList) {
            EXPECT_EQ(r.itemLines, c.itemLines);
        } else {
            EXPECT_NE(r.notAListReason, tvcheck::NotAListReason::kNone);
        }
        EXPECT_EQ(r.count.kind, FieldKind::kAbsent);
        EXPECT_EQ(r.run.kind, FieldKind::kAbsent);
        EXPECT_EQ(r.days.kind, FieldKind::kAbsent);
    }
}

}  // namespace
