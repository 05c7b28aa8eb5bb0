// The verdict and its findings: each edit a list may suffer on its way is
// caught and named, and what a count past the tables can tell and cannot.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "report/Report.h"
#include "support/TvcheckEdits.h"
#include "support/TvcheckLists.h"
#include "support/VectorLines.h"
#include "support/tvcheck_plain.h"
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
using testing_tvcheck::OnLines;
using testing_tvcheck::SplitCrLf;
using tvcheck::FindingKind;
using tvcheck::Verdict;

// Each case goes through the checker twice: first the untouched base, which has to be consistent
// so that any finding can be laid to the edit, then the edited bytes. The kinds found and the
// wording are both checked, the wording in the findings' text and again in the readable block.
TEST(TvcheckEdits, EachEditIsCaughtAndNamed)
{
    for (const bool flip : {false, true}) {
        // Base and edit are built with the same flip, so an edit is applied to the form of list it
        // was made for.
        const std::string base = Base(flip);
        ASSERT_EQ(tvcheck::Check(base).verdict, Verdict::kConsistent);
        for (const EditCase& c : EditCases()) {
            SCOPED_TRACE(std::string(c.name) + ", flip " + std::to_string(flip));
            const std::string edited = c.edit(flip)(base);
            // An edit that finds nothing to change would leave a consistent list. Stopping here
            // shows that the edit failed, not the checker.
            ASSERT_NE(edited, base);
            const tvcheck::Result r = tvcheck::Check(edited);
            EXPECT_EQ(r.verdict, Verdict::kNotConsistent);
            // The whole sets are compared, so a further finding fails the case just as a missing
            // one does.
            EXPECT_EQ(Names(Kinds(r)), Names(c.kinds)) << AllText(r);
            EXPECT_NE(AllText(r).find(c.says), std::string::npos) << AllText(r);
            const std::string block = tvcheck::Readable("tvfiles.txt", r);
            EXPECT_NE(block.find("NOT consistent"), std::string::npos) << block;
            EXPECT_NE(block.find(c.says), std::string::npos) << block;
        }
    }
}

// The list starts with 21 items, and its count code can say only "more than 20". The checker can
// therefore give just a lower bound on the lines removed: 21, the least count the code allows,
// less the items still in the file.
TEST(TvcheckEdits, FallbackCountWithTooFewItems)
{
    struct Case {
        int removed;
        const char* says;
    };
    // With 1 removed, 20 are left and 21 - 20 gives "at least 1"; with 15 removed, 6 are left and
    // 21 - 6 gives "at least 15". With none removed, 21 items fit the code.
    const Case cases[] = {
        {0, nullptr},
        {1, "at least 1 item line removed: the count code says more than 20, the file holds 20"},
        {15, "at least 15 item lines removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        std::vector<std::string> lines = SplitCrLf(MakeReport(21, true, 0, 5, 5).bytes);
        // Erasing starts at the second line, so the header stays and only item lines go. The
        // number removed must not exceed the 21 items, or the lines after them would go too.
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

// Replaces each occurrence from left to right in its own copy of the text. The text sought must
// not be empty, since an empty one is found at every position and the loop would not end.
std::string Replaced(std::string s, const std::string& from, const std::string& to)
{
    // The search goes on behind the text just put in, which matters when that text holds the one
    // sought. In "a\r\nb" the match at 1 becomes "\r\r\n" and the search resumes at 4, on "b";
    // resuming at 1 would find the same CR LF again and again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Line ends judged as line ends: a CR or a tab before a line's CR LF is a
// fault of that line's end, one finding for lines in a row, and the lines
// are still read as header, items, sequence and end line. A hosts line may
// end in tabs and CRs of its own. Lines of the list: 1 header, 2 to 5
// paths, 6 and 7 a hosts line two rules pick, 8 sequence, 9 end.
TEST(TvcheckEdits, LineEndsAreJudgedAsLineEnds)
{
    const std::vector<std::string> items = {"c:\\tools\\keygen.exe",
                                            "c:\\x\\crack.txt",
                                            "c:\\y\\crack.txt",
                                            "c:\\z\\crack.txt",
                                            "hosts 127.0.0.1 activate.adobe.com",
                                            "hosts 127.0.0.1 activate.adobe.com"};
    // Builds a finished list whose two hosts lines both get the given ending. They must stay
    // equal, since two rules pick this line and copies that differ would be a finding of their
    // own.
    auto list = [&items](const std::string& hostsEnd) {
        std::vector<std::string> lines = items;
        lines[4] += hostsEnd;
        lines[5] += hostsEnd;
        testing_lines::VectorLines made;
        made.items = lines;
        testing_tvcheck::ZeroRandom random;
        int runs = 1;
        report::FinishReport(made, random, true, runs, 3, 3);
        return report::JoinLines(made);
    };
    // Takes the line's number as the findings count it, from 1, and returns an edit still to be
    // applied to a list's bytes.
    auto onLine = [](size_t line, const std::string& end) {
        return OnLines([line, end](auto& l) { l[line - 1] += end; });
    };
    // Puts one more CR before every CR LF, so a hosts line that already ends in a CR of its own
    // then has three CRs before the LF.
    auto crCrLf = [](const std::string& b) { return Replaced(b, "\r\n", "\r\r\n"); };
    struct Case {
        const char* name;
        std::string bytes;
        std::set<FindingKind> kinds;  // none: consistent
        const char* says;
    };
    const std::string plain = list("");
    // Where two edits are combined, the inner one changes the lines first and crCrLf then changes
    // all the line ends. Such cases expect both kinds, which shows that bad line ends don't hide
    // another fault. The last case gives a tab to one hosts copy only: the tab counts as part of
    // that line, so the fault is a wrong number of copies, not a line end.
    const Case cases[] = {
        {"CR CR LF everywhere",
         crCrLf(plain),
         {FindingKind::kLineEnd},
         "lines 1 to 9 end in CR CR LF, not CR LF"},
        {"CR CR LF on one path",
         onLine(3, "\r")(plain),
         {FindingKind::kLineEnd},
         "line 3 ends in CR CR LF, not CR LF"},
        {"CR CR LF on the end line alone",
         onLine(9, "\r")(plain),
         {FindingKind::kLineEnd},
         "line 9 ends in CR CR LF, not CR LF"},
        {"a tab before the end line's CR LF",
         onLine(9, "\t")(plain),
         {FindingKind::kLineEnd},
         "line 9 ends in a tab before CR LF"},
        {"a tab and a CR before the sequence line's CR LF",
         onLine(8, "\t\r")(plain),
         {FindingKind::kLineEnd},
         "line 8 ends in a tab before CR LF"},
        {"CR CR LF on the header",
         onLine(1, "\r")(plain),
         {FindingKind::kLineEnd},
         "line 1 ends in CR CR LF, not CR LF"},
        {"the end line cut short, with its CR LF",
         OnLines([](auto& l) { l[8] = " ----- EOF --"; })(plain),
         {FindingKind::kEndMalformed},
         "line 9: the end line is cut short"},
        {"the end line cut to its first dashes",
         OnLines([](auto& l) { l[8] = " -----"; })(plain),
         {FindingKind::kEndMalformed},
         "line 9: the end line is cut short"},
        {"CR CR LF everywhere, an item line removed",
         crCrLf(OnLines([](auto& l) { l.erase(l.begin() + 2); })(plain)),
         {FindingKind::kLineEnd, FindingKind::kItemsRemoved},
         "1 item line removed"},
        {"CR CR LF everywhere, the header changed",
         crCrLf(OnLines([](auto& l) { l[0] += " (checked)"; })(plain)),
         {FindingKind::kLineEnd, FindingKind::kHeaderMalformed},
         "line 1 is not the header line"},
        {"CR CR LF everywhere, the end line changed",
         crCrLf(OnLines([](auto& l) { l[8] = "----- EOF -----"; })(plain)),
         {FindingKind::kLineEnd, FindingKind::kEndMalformed},
         "line 9: the end line is changed"},
        // A hosts line's own end, as the scan lists it.
        {"hosts lines ending in a tab", list("\t"), {}, nullptr},
        {"hosts lines ending in blanks and tabs", list(" \t \t"), {}, nullptr},
        {"hosts lines ending in a CR", list("\r"), {}, nullptr},
        {"hosts lines ending in CRs", list("\r\r"), {}, nullptr},
        {"hosts lines ending in a tab, CR CR LF on the end line",
         onLine(9, "\r")(list("\t")),
         {FindingKind::kLineEnd},
         "line 9 ends in CR CR LF"},
        {"hosts lines ending in a tab, CR CR LF everywhere",
         crCrLf(list("\t")),
         {FindingKind::kLineEnd},
         "lines 1 to 9 end in CR CR LF"},
        {"hosts lines ending in a CR, CR CR LF everywhere",
         crCrLf(list("\r")),
         {FindingKind::kLineEnd},
         "lines 1 to 9 end in CR CR LF"},
        {"one of two copies of a hosts line with a tab more",
         onLine(7, "\t")(plain),
         {FindingKind::kHostsRepeat},
         "line 6 holds the same hosts line 1 time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tvcheck::Result r = tvcheck::Check(c.bytes);
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(c.bytes), r), "");
        EXPECT_EQ(Names(Kinds(r)), Names(c.kinds)) << AllText(r);
        if (!c.says) {
            EXPECT_EQ(r.verdict, Verdict::kConsistent) << AllText(r);
            continue;
        }
        EXPECT_EQ(r.verdict, Verdict::kNotConsistent);
        EXPECT_NE(AllText(r).find(c.says), std::string::npos) << AllText(r);
        // The items are counted and judged as the list's own.
        EXPECT_EQ(r.itemLines, Kinds(r).count(FindingKind::kItemsRemoved) ? 5 : 6);
    }
}

// A header names the version of the program that saved the list: any
// version is taken, and shown; anything else about the header is a change.
TEST(TvcheckEdits, HeadersOfEveryVersion)
{
    struct Case {
        const char* version;  // as the header has it
        bool taken;
    };
    // The versions taken have two to four numbers with single dots between them. One number, five
    // numbers, an empty part, a letter or a blank is refused, and so is a six-digit number, while
    // 65535 passes.
    const Case cases[] = {
        {"2.4", true},        {"2.6", true},     {"3.0", true},       {"10.12", true},
        {"2.5.1", true},      {"2.5.1.1", true}, {"65535.0", true},   {"2", false},
        {"2.5.1.1.1", false}, {"2.x", false},    {"123456.0", false}, {"2..5", false},
        {".5", false},        {"2.5 ", false},   {"v2.5", false},
    };
    const std::string base = Base(true);
    const std::string own = "Tarvolen " + testing_tvcheck::OwnVersion() + " ";
    // Makes sure the replacement below has something to replace; otherwise each case would test
    // the program's own version again.
    ASSERT_EQ(base.substr(0, own.size()), own);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string bytes = Replaced(base, own, std::string("Tarvolen ") + c.version + " ");
        const tvcheck::Result r = tvcheck::Check(bytes);
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(bytes), r), "");
        if (c.taken) {
            EXPECT_EQ(r.verdict, Verdict::kConsistent) << AllText(r);
            EXPECT_EQ(r.version, c.version);
            EXPECT_NE(tvcheck::Readable("x", r).find(std::string("  version:        ") + c.version +
                                                     "\n"),
                      std::string::npos);
            EXPECT_NE(tvcheck::Json("x", r).find(std::string("\"version\":\"") + c.version + "\""),
                      std::string::npos);
        } else {
            EXPECT_EQ(Names(Kinds(r)), Names({FindingKind::kHeaderMalformed})) << AllText(r);
            // A refused header leaves the version empty, so no part of a bad version is passed on.
            EXPECT_EQ(r.version, "");
        }
    }
    // The words after the version are the program's own.
    const std::string changed = Replaced(base, "necessarily bad", "necessarily good");
    EXPECT_EQ(Names(Kinds(tvcheck::Check(changed))), Names({FindingKind::kHeaderMalformed}));
}

// With the fallback count, an added path cannot be told from a listed one.
TEST(TvcheckEdits, ItemAddedToAFallbackCountListGoesUnseen)
{
    std::vector<std::string> lines = SplitCrLf(MakeReport(21, false, 0, 5, 5).bytes);
    // The path goes in right after the header, before any hosts line, and has a name that a rule
    // picks, so neither its place nor its name is a fault. The list then holds 22 items, which is
    // still more than 20.
    lines.insert(lines.begin() + 1, "c:\\added\\keygen.exe");
    EXPECT_EQ(tvcheck::Check(JoinCrLf(lines)).verdict, Verdict::kConsistent);
}

}  // namespace
