// What a file is, from its bytes: empty, no list at all (binary, UTF-16,
// text with no line the program writes), or a list read with the line ends
// it has, down to items only, as a scan that ended with an error leaves it.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "report/Report.h"
#include "support/TvcheckEdits.h"
#include "support/TvcheckLists.h"
#include "support/VectorLines.h"
#include "support/tvcheck_plain.h"
#include "tvcheck/Check.h"
#include "tvcheck/Wording.h"

namespace {

using testing_tvcheck::AllText;
using testing_tvcheck::Items;
using testing_tvcheck::Kinds;
using testing_tvcheck::Names;
using tvcheck::FieldKind;
using tvcheck::FindingKind;
using tvcheck::Verdict;

// Feeds the checker bytes that are not a whole, unaltered list and pins the verdict each input
// gets. The first two tests are tables: every row goes through tvcheck::Check, and the Result is
// compared with the row's verdict and finding kinds, in the second table also with its wording and
// with the plain checker's Result. The last test passes a Source of its own instead of bytes, so
// that it notices any attempt to read.
TEST(TvcheckOtherLists, ErrorEndedEmptyAndNotAList)
{
    // Only the items are filled in, and report::JoinLines joins them, so the line ends are the
    // report code's own. The rows below need that: items with LF or CR ends are expected to give
    // kLineEnd as well.
    auto itemsOnly = [](int n) {
        testing_lines::VectorLines list;
        list.items = Items(n);
        return report::JoinLines(list);
    };
    struct Case {
        const char* name;
        std::string bytes;
        Verdict verdict;
        // Counts every line read as an item line, so two items and the added note make 3. It is
        // not compared for kNotAList rows, where the 0 is only a filler.
        int itemLines;
        std::set<FindingKind> kinds;
    };
    // The binary and UTF-16 rows pass an explicit length because a plain literal would stop at its
    // first NUL: the 8 UTF-16 bytes would shrink to 3. That literal is also split after \xFE,
    // since the c that follows is a hex digit and would join the escape.
    const Case cases[] = {
        {"empty file", "", Verdict::kEmpty, 0, {}},
        {"error after one item", itemsOnly(1), Verdict::kScanEndedWithError, 1, {}},
        {"error after many items", itemsOnly(40), Verdict::kScanEndedWithError, 40, {}},
        {"error-ended list with LF line ends",
         "c:\\a\\crack.exe\nhosts 1.2.3.4 adobeereg.com\n",
         Verdict::kNotConsistent,
         2,
         {FindingKind::kItemsOnly, FindingKind::kLineEnd}},
        {"error-ended list with a note added",
         itemsOnly(2) + "seen by me\r\n",
         Verdict::kNotConsistent,
         3,
         {FindingKind::kItemsOnly, FindingKind::kNotAnItem}},
        {"error-ended list with CR line ends",
         "c:\\a\\crack.exe\rhosts 1.2.3.4 adobeereg.com\r",
         Verdict::kNotConsistent,
         2,
         {FindingKind::kItemsOnly, FindingKind::kLineEnd}},
        {"text with CR line ends", "hello\rworld\r", Verdict::kNotAList, 0, {}},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), Verdict::kNotAList, 0, {}},
        {"other text", "hello\r\nworld\r\n", Verdict::kNotAList, 0, {}},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "c\0:\0\\\0",
                     8),
         Verdict::kNotAList,
         0,
         {}},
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
        // No row holds a sequence line, so the three fields read from it must be absent whatever
        // the verdict.
        EXPECT_EQ(r.count.kind, FieldKind::kAbsent);
        EXPECT_EQ(r.run.kind, FieldKind::kAbsent);
        EXPECT_EQ(r.days.kind, FieldKind::kAbsent);
    }
}

// No save writes a NUL: the file is read up to the first one. Before the
// end line, there is no list to judge; after it, the list is judged and
// the NUL is one fault more.
TEST(TvcheckOtherLists, ANulByteEndsTheReading)
{
    const std::string list = testing_tvcheck::Base(true);
    // Built by count, because appending the literal "\0" would add nothing.
    const std::string nul(1, '\0');
    // Finds the first place of a marker in the base list. If the list lost that marker,
    // list.substr(npos) would throw, so a row cannot quietly test other bytes.
    auto at = [&list](const std::string& part) { return list.find(part); };
    struct Case {
        const char* name;
        std::string bytes;
        Verdict verdict;
        std::set<FindingKind> kinds;
        const char* says;  // the verdict's words, or a finding's
    };
    const Case cases[] = {
        {"nothing but zeros",
         std::string(5000, '\0'),
         Verdict::kNotAList,
         {},
         "not a saved list: binary data; no line the program writes"},
        {"a NUL in the header line",
         list.substr(0, 10) + nul + list.substr(10),
         Verdict::kNotAList,
         {},
         "not a saved list: binary data"},
        {"a NUL in a path",
         list.substr(0, at("keygen")) + nul + list.substr(at("keygen")),
         Verdict::kNotAList,
         {},
         "not a saved list: line 3 holds a NUL byte, which no save writes; the file is not read "
         "from there on"},
        {"a NUL in a hosts line",
         list.substr(0, at("license")) + nul + list.substr(at("license")),
         Verdict::kNotAList,
         {},
         "line 6 holds a NUL byte"},
        {"a NUL in the end line",
         list.substr(0, at("EOF")) + nul + list.substr(at("EOF")),
         Verdict::kNotAList,
         {},
         "line 8 holds a NUL byte"},
        {"zeros after the end line",
         list + std::string(100, '\0'),
         Verdict::kNotConsistent,
         {FindingKind::kNulByte},
         "line 9 holds a NUL byte, which no save writes: the file is not read from there on"},
        {"a line, then zeros after the end line",
         list + "note\r\n" + nul + "x\r\n",
         Verdict::kNotConsistent,
         {FindingKind::kNulByte, FindingKind::kAfterEnd},
         "6 bytes follow the end line (from line 9)"},
        {"zeros after items only",
         "c:\\a\\crack.exe\r\n" + nul,
         Verdict::kNotAList,
         {},
         "line 2 holds a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tvcheck::Result r = tvcheck::Check(c.bytes);
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(c.bytes), r), "");
        EXPECT_EQ(r.verdict, c.verdict);
        // The expected words may come from the verdict or from a finding, so both texts are
        // searched as one.
        const std::string text = tvcheck::VerdictText(r) + "\n" + AllText(r);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        if (c.verdict != Verdict::kNotAList) {
            EXPECT_EQ(Names(Kinds(r)), Names(c.kinds)) << text;
        }
    }
}

// A file larger than any list is judged on its size, unread.
TEST(TvcheckOtherLists, LargerThanAnyListIsNotRead)
{
    // Claims 9 GiB, above the 4 GiB named in the message, and fails the test if a single read is
    // asked for. The ULL suffix matters: 9 << 30 does not fit a 32-bit int.
    class Huge : public tvcheck::Source {
    public:
        size_t Read(char*, size_t) override
        {
            ADD_FAILURE() << "read";
            return 0;
        }
        std::optional<unsigned long long> Size() const override { return 9ULL << 30; }
    } huge;
    const tvcheck::Result r = tvcheck::Check(huge);
    EXPECT_EQ(r.verdict, Verdict::kNotAList);
    EXPECT_EQ(tvcheck::VerdictText(r),
              "not a saved list: more than 4 GiB, larger than any list the program saves");
}

}  // namespace
