/*
 * Tests the tvcheck checker and its command by making lists with the report code, changing them in
 * known ways and comparing verdicts, findings, wording, JSON and exit status. The makers at the
 * top build a finished list as bytes; SplitCrLf and JoinCrLf let a test change it as lines. A
 * table of edits, each with the exact findings it must cause, serves the edit test and also feeds
 * the streaming tests. Those compare tvcheck::Check with the plain checker, whole and in pieces of
 * many sizes. The last tests run the command on real files in a temporary folder that is removed
 * afterwards.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "report/Codes.h"
#include "report/Report.h"
#include "support/tvcheck_plain.h"
#include "tvcheck/Check.h"
#include "tvcheck/Files.h"
#include "tvcheck/Output.h"
#include "tvcheck/Run.h"
#include "tvcheck/Wording.h"
#include "base/Lines.h"
#include "support/VectorLines.h"

namespace {

using report::CodeTable;
using tvcheck::FieldKind;
using tvcheck::FindingKind;
using tvcheck::Verdict;

// Every draw is 0: fillers are all 'A'.
class ZeroRandom : public report::RandomSource {
public:
    // With 0 from each draw the finished list has the same bytes on each run, so the output tests
    // can compare whole blocks that name codes such as NV and PL.
    int Below(int) override { return 0; }
};

// Items as the scan writes them: lower-case paths on c:\ (some with ANSI
// bytes) the name rules pick, then hosts lines one hosts rule picks.
std::vector<std::string> Items(int n)
{
    std::vector<std::string> items;
    const int paths = n - n / 3;
    for (int i = 0; i < n; ++i) {
        if (i >= paths)
            items.push_back("hosts 127.0.0.1\tlicense" + std::to_string(i) + ".adobeereg.com ");
        else if (i % 2 == 1)
            items.push_back("c:\\tools\\keygen" + std::to_string(i) + ".exe");
        else
            items.push_back("c:\\d\xE9j\xE0 vu\\crack " + std::to_string(i) + ".txt");
    }
    return items;
}

// The finished list and the run count as the report code left it, so that a test can work out its
// expectations from the count actually written.
struct Made {
    std::string bytes;
    int numRunsAfter = 0;
};

// Makes a whole list: n items plus header, sequence and end line, so n + 3 lines. The day count
// comes from today - lastdate. The same arguments and seed give the same bytes, which the edit
// tests rely on when they compare an edited list with its base.
Made MakeReport(int itemCount, bool codeFlip, int numRuns, int today, int lastdate,
                unsigned long long seed = 1)
{
    testing_lines::VectorLines list;
    list.items = Items(itemCount);
    report::Random random(seed);
    // FinishReport raises numRuns in place. It works on this function's own copy, so the caller's
    // number stays as it was and the raised one goes back in Made: 4 in, 5 out.
    report::FinishReport(list, random, codeFlip, numRuns, today, lastdate);
    return {report::JoinLines(list), numRuns};
}

// Splits a list into lines without their line ends. The bytes must be empty or end in CR LF, since
// each step looks for the next CR LF and moves two bytes past it. JoinCrLf is the reverse.
std::vector<std::string> SplitCrLf(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        // Skips both CR and LF, so after the last line the position equals the size and the loop
        // ends without adding an empty line.
        at = end + 2;
    }
    return lines;
}

// Puts CR LF after each line, the last one too, by the same JoinLines the report code's lists go
// through. An unchanged split list therefore joins back to the same bytes.
std::string JoinCrLf(const std::vector<std::string>& lines)
{
    testing_lines::VectorLines list;
    list.items = lines;
    return report::JoinLines(list);
}

// Reduces the findings to their kinds, so repeated findings of one kind count once and their order
// does not matter.
std::set<FindingKind> Kinds(const tvcheck::Result& r)
{
    std::set<FindingKind> kinds;
    for (const auto& f : r.findings)
        kinds.insert(f.kind);
    return kinds;
}

// Turns a set of kinds into text. Comparing these strings instead of the sets makes a failed test
// print names; the set keeps a fixed order, so equal sets give equal strings.
std::string Names(const std::set<FindingKind>& kinds)
{
    std::string out;
    for (const FindingKind k : kinds)
        out += std::string(tvcheck::FindingName(k)) + " ";
    return out;
}

// The wording of the findings, one per line, used both to search for an expected phrase and as the
// message of a failed check.
std::string AllText(const tvcheck::Result& r)
{
    std::string out;
    for (const auto& f : r.findings)
        out += tvcheck::FindingText(f) + "\n";
    return out;
}

// ---- round trip ----

TEST(TvcheckRoundTrip, ListsMadeByTheReportCodeDecodeToWhatWentIn)
{
    // 20 is the last count with a code of its own and 21 the first that gets the fallback code.
    const int itemCounts[] = {0, 1, 20, 21, 250};
    // Stored run counts before the scan; the scan adds one.
    const int runsBefore[] = {0, 9, 19, 20, -7, INT_MAX};
    // The pairs give 0, 10, 11, -1 and 9000 days. The first two have a day code; 11 is just past
    // the range, -1 is a clock set back, and 9000 comes from a last date of 0.
    struct Days {
        int today, lastdate;
    };
    const Days dayCases[] = {{9000, 9000}, {9010, 9000}, {9011, 9000}, {8999, 9000}, {9000, 0}};

    // Raised before each list, so the 2 * 5 * 6 * 5 = 300 combinations draw from 300 different
    // seeds, 8 to 307.
    unsigned long long seed = 7;
    for (const bool flip : {false, true}) {
        for (const int n : itemCounts) {
            for (const int before : runsBefore) {
                for (const Days d : dayCases) {
                    const Made made = MakeReport(n, flip, before, d.today, d.lastdate, ++seed);
                    // Taken from the report and not worked out as before + 1, which would overflow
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
                    // end line.
                    EXPECT_EQ(r.lines, n + 3);

                    // The flip decides which table serves the item count and which the run count.
                    const CodeTable countTable = report::CountCodeTable(flip);
                    const CodeTable runTable = report::RunCodeTable(flip);
                    const bool countInTable = n <= 20;
                    // Both ends belong to the table. A stored 19 becomes 20 and still has an
                    // entry, 20 becomes 21 and falls back, and -7 becomes -6 and falls back as
                    // well.
                    const bool runInTable = runs >= 0 && runs <= 20;

                    EXPECT_EQ(r.count.kind, countInTable ? FieldKind::kEntry : FieldKind::kFallback);
                    if (countInTable) {
                        EXPECT_EQ(r.count.value, n);
                        EXPECT_EQ(r.count.table, countTable);
                        EXPECT_EQ(tvcheck::CountText(r, r.count), std::to_string(n));
                    } else {
                        // The fallback code holds no number, so 21 and 250 items read the same.
                        EXPECT_EQ(tvcheck::CountText(r, r.count), "more than 20");
                    }
                    EXPECT_EQ(r.run.kind, runInTable ? FieldKind::kEntry : FieldKind::kFallback);
                    if (runInTable) {
                        EXPECT_EQ(r.run.value, runs);
                        EXPECT_EQ(r.run.table, runTable);
                    } else {
                        // A negative run count gets the same fallback code as a large one, so it
                        // too is worded as more than 20.
                        EXPECT_EQ(tvcheck::CountText(r, r.run), "more than 20");
                    }
                    if (days >= 0 && days <= 10) {
                        EXPECT_EQ(r.days.kind, FieldKind::kEntry);
                        EXPECT_EQ(r.days.value, days);
                    } else {
                        // One fallback code stands for both 11 days and -1 day, which is why the
                        // text names the two possibilities together.
                        EXPECT_EQ(r.days.kind, FieldKind::kFallback);
                        EXPECT_EQ(tvcheck::DaysText(r, r.days),
                                  "more than 10 days or clock set back");
                    }
                    // One code from a table is enough to know both, because the two codes come
                    // from different tables: if the count is from one, the run is from the other.
                    // Only when both are the fallback code, which the tables share, do the tables
                    // stay unknown.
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

// ---- edits ----

// The base list: 5 items, run 5, 7 days. Lines: 1 header, 2-6 items,
// 7 sequence line, 8 end line.
constexpr int kBaseItems = 5;
constexpr size_t kSeq = kBaseItems + 1;

// A stored run count of 4 becomes 5, and 107 - 100 gives the 7 days. The seed is the default, so
// two calls with the same flip return the same bytes.
std::string Base(bool flip) { return MakeReport(kBaseItems, flip, 4, 107, 100).bytes; }

using Edit = std::function<std::string(const std::string&)>;

// Makes an edit of bytes out of a change to lines. The result has CR LF after each line again, so
// only what the change itself did can be found.
Edit OnLines(std::function<void(std::vector<std::string>&)> change)
{
    // The change is captured by value because the returned edit is called after this function's
    // argument is gone.
    return [change](const std::string& bytes) {
        std::vector<std::string> lines = SplitCrLf(bytes);
        change(lines);
        return JoinCrLf(lines);
    };
}

// Every CR LF turned into a CR alone, as some editors save text.
std::string CrOnly(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes)
        if (c != '\n')
            out += c;
    return out;
}

// The code a table gives a number, used to write a code that is valid in itself but wrong for the
// list.
std::string CodeOf(CodeTable table, int n) { return std::string(report::EncodeNumber(table, n)); }

// One way to spoil the base list and what the checker must answer. The test compares kinds for
// equality, so an edit that causes one finding too many fails as surely as one that goes unseen.
struct EditCase {
    const char* name;
    // Takes the flip because some edits need to know which table served the count; the others
    // ignore it.
    std::function<Edit(bool flip)> edit;
    std::set<FindingKind> kinds;  // exactly these findings
    const char* says;             // and one of them says this
};

const std::vector<EditCase>& EditCases()
{
    // Built at the first call and kept, so the returned reference stays valid for the loops in the
    // tests and in Inputs.
    static const std::vector<EditCase> cases = {
        {"remove an item line",
         [](bool) { return OnLines([](auto& l) { l.erase(l.begin() + 2); }); },
         {FindingKind::kItemsRemoved},
         "1 item line removed: the count code says 5, the file holds 4"},
        {"remove three item lines",
         [](bool) { return OnLines([](auto& l) { l.erase(l.begin() + 1, l.begin() + 4); }); },
         {FindingKind::kItemsRemoved},
         "3 item lines removed"},
        {"add an item line",
         [](bool) {
             return OnLines([](auto& l) { l.insert(l.begin() + 3, "c:\\added\\keygen.exe"); });
         },
         {FindingKind::kItemsAdded},
         "1 item line added: the count code says 5, the file holds 6"},
        {"add a line that is no item",
         [](bool) { return OnLines([](auto& l) { l.insert(l.begin() + 3, "checked - ok"); }); },
         {FindingKind::kItemsAdded, FindingKind::kNotAnItem},
         "line 4 is not what the scan lists"},
        {"count code changed to another number of the same table",
         [](bool flip) {
             return OnLines([flip](auto& l) {
                 // 7 is a valid code of the right table, so the code raises no finding itself. The
                 // list still holds 5 items, which reads as 7 - 5 = 2 removed.
                 l[kSeq].replace(report::kCountCodeAt, 2, CodeOf(report::CountCodeTable(flip), 7));
             });
         },
         {FindingKind::kItemsRemoved},
         "2 item lines removed: the count code says 7"},
        {"count code changed to no table",
         [](bool) { return OnLines([](auto& l) { l[kSeq].replace(report::kCountCodeAt, 2, "QQ"); }); },
         {FindingKind::kUnknownCode},
         "the count code 'QQ' is in neither table"},
        {"run code changed to no table",
         [](bool) { return OnLines([](auto& l) { l[kSeq].replace(report::kRunCodeAt, 2, "ZZ"); }); },
         {FindingKind::kUnknownCode},
         "the run code 'ZZ' is in neither table"},
        {"run code taken from the count's table",
         [](bool flip) {
             return OnLines([flip](auto& l) {
                 // The number stays 5, the true run count; only the table is wrong. Both codes can
                 // be read, so the shared table is the one finding.
                 l[kSeq].replace(report::kRunCodeAt, 2, CodeOf(report::CountCodeTable(flip), 5));
             });
         },
         {FindingKind::kSameTable},
         "are both from table"},
        {"day code changed to no day code",
         [](bool) { return OnLines([](auto& l) { l[kSeq][report::kDayCodeAt] = '!'; }); },
         {FindingKind::kUnknownCode},
         "the day code '!' is not a day code"},
        {"cut off inside an item line",
         [](bool) {
             return [](const std::string& b) { return b.substr(0, b.find("keygen3") + 3); };
         },
         {FindingKind::kSequenceMissing, FindingKind::kEndMissing, FindingKind::kLineEnd},
         "line 5 has no CR LF: the file is cut off there"},
        {"cut off inside the sequence line",
         [](bool) {
             return [](const std::string& b) {
                 // Ends the file just before the run code. The tag is whole, so the line is still
                 // known as a sequence line and is reported as malformed, not missing.
                 return b.substr(0, b.find("scanner sequence") + report::kRunCodeAt);
             };
         },
         {FindingKind::kSequenceMalformed, FindingKind::kEndMissing, FindingKind::kLineEnd},
         "cut short"},
        {"cut off after the sequence line",
         [](bool) {
             // The last 19 bytes are the end line with its CR LF. What remains ends properly after
             // the sequence line, so no line-end finding may appear.
             return [](const std::string& b) { return b.substr(0, b.size() - 19); };
         },
         {FindingKind::kEndMissing},
         "no end line"},
        {"cut off inside the end line",
         [](bool) { return [](const std::string& b) { return b.substr(0, b.size() - 8); }; },
         {FindingKind::kEndMalformed, FindingKind::kLineEnd},
         "line 8: the end line is cut short"},
        {"cut off between CR and LF of the end line",
         [](bool) { return [](const std::string& b) { return b.substr(0, b.size() - 1); }; },
         {FindingKind::kLineEnd},
         "line 8 ends in CR without LF"},
        {"every CR LF turned into LF",
         [](bool) {
             return [](const std::string& b) {
                 std::string out;
                 for (const char c : b)
                     if (c != '\r')
                         out += c;
                 return out;
             };
         },
         {FindingKind::kLineEnd},
         "lines 1 to 8 end in LF, not CR LF"},
        {"every CR LF turned into CR",
         [](bool) { return [](const std::string& b) { return CrOnly(b); }; },
         {FindingKind::kLineEnd},
         "lines 1 to 8 end in CR without LF, not CR LF"},
        {"every CR LF turned into CR, and an item line removed",
         [](bool) {
             return [](const std::string& b) {
                 // The item must go first: OnLines splits at CR LF, which is no longer there once
                 // CrOnly has run. The list then has 7 lines.
                 return CrOnly(OnLines([](auto& l) { l.erase(l.begin() + 2); })(b));
             };
         },
         {FindingKind::kLineEnd, FindingKind::kItemsRemoved},
         "lines 1 to 7 end in CR without LF, not CR LF"},
        {"one CR LF turned into LF",
         [](bool) {
             return [](const std::string& b) {
                 std::string out = b;
                 out.erase(out.find("keygen3.exe\r") + 11, 1);
                 return out;
             };
         },
         {FindingKind::kLineEnd},
         "line 5 ends in LF, not CR LF"},
        {"bytes after the end line",
         [](bool) { return [](const std::string& b) { return b + "added"; }; },
         {FindingKind::kAfterEnd},
         "5 bytes follow the end line (from line 9)"},
        {"a line after the end line",
         [](bool) { return OnLines([](auto& l) { l.push_back("c:\\late\\keygen.exe"); }); },
         {FindingKind::kAfterEnd},
         "20 bytes follow the end line"},
        {"header changed",
         [](bool) { return OnLines([](auto& l) { l[0].replace(9, 3, "2.6"); }); },
         {FindingKind::kHeaderMalformed},
         "line 1 is not the header line"},
        {"header removed",
         [](bool) { return OnLines([](auto& l) { l.erase(l.begin()); }); },
         {FindingKind::kHeaderMissing},
         "no header line: line 1 is already an item"},
        {"header repeated among the items",
         [](bool) { return OnLines([](auto& l) { l.insert(l.begin() + 3, l[0]); }); },
         {FindingKind::kHeaderOutOfPlace},
         "line 4 repeats the header line"},
        {"sequence line moved up among the items",
         [](bool) {
             return OnLines([](auto& l) {
                 // A copy, since the erase below removes the element it came from.
                 const std::string seq = l[kSeq];
                 l.erase(l.begin() + kSeq);
                 l.insert(l.begin() + 2, seq);
             });
         },
         {FindingKind::kSequenceOutOfPlace},
         "the sequence line is line 3; it belongs just before the end line (line 8)"},
        {"sequence line moved after the end line",
         [](bool) {
             return OnLines([](auto& l) {
                 const std::string seq = l[kSeq];
                 l.erase(l.begin() + kSeq);
                 l.push_back(seq);
             });
         },
         {FindingKind::kSequenceOutOfPlace, FindingKind::kAfterEnd},
         "the sequence line is line 8"},
        {"sequence line removed",
         [](bool) { return OnLines([](auto& l) { l.erase(l.begin() + kSeq); }); },
         {FindingKind::kSequenceMissing},
         "no sequence line"},
        {"sequence line doubled",
         [](bool) { return OnLines([](auto& l) { l.insert(l.begin() + kSeq, l[kSeq]); }); },
         {FindingKind::kSequenceRepeated},
         "2 sequence lines (lines 7, 8); the facts are read from line 8"},
        {"sequence tag changed",
         [](bool) { return OnLines([](auto& l) { l[kSeq][17] = '4'; }); },
         {FindingKind::kSequenceMalformed},
         "the tag is not 'scanner sequence 3.'"},
        {"separator changed",
         [](bool) {
             // Four characters replace four, so the line keeps its 31 characters and the separator
             // is the only fault.
             return OnLines([](auto& l) { l[kSeq].replace(report::kSeparatorAt, 4, ".12."); });
         },
         {FindingKind::kSequenceMalformed},
         "the separator is '.12.', not '.11.'"},
        {"filler not a capital letter",
         [](bool) { return OnLines([](auto& l) { l[kSeq][report::kFillerAt] = 'q'; }); },
         {FindingKind::kSequenceMalformed},
         "the filler 'q' at character 30"},
        {"sequence line longer",
         [](bool) { return OnLines([](auto& l) { l[kSeq] += "Z"; }); },
         {FindingKind::kSequenceMalformed},
         "32 characters, not 31"},
        {"end line changed",
         [](bool) { return OnLines([](auto& l) { l.back() = "----- EOF -----"; }); },
         {FindingKind::kEndMalformed},
         "line 8: the end line is changed"},
        {"end line removed",
         [](bool) { return OnLines([](auto& l) { l.pop_back(); }); },
         {FindingKind::kEndMissing},
         "no end line"},
        {"saved again with a byte-order mark",
         [](bool) { return [](const std::string& b) { return "\xEF\xBB\xBF" + b; }; },
         {FindingKind::kByteOrderMark},
         "byte-order mark"},
    };
    return cases;
}

// Runs each edit on the base list for both flips and checks the verdict, the exact set of kinds
// and the wording, the last both in the findings and in the readable block.
TEST(TvcheckEdits, EachEditIsCaughtAndNamed)
{
    for (const bool flip : {false, true}) {
        const std::string base = Base(flip);
        // Stops here if the base itself has findings, as they would mix with those of the edits.
        ASSERT_EQ(tvcheck::Check(base).verdict, Verdict::kConsistent);
        for (const EditCase& c : EditCases()) {
            SCOPED_TRACE(std::string(c.name) + ", flip " + std::to_string(flip));
            // Two calls: the first picks the edit for this flip, the second applies it to the
            // bytes.
            const std::string edited = c.edit(flip)(base);
            // An edit that no longer matches the list's layout could leave it unchanged; this
            // tells that apart from a checker that misses the change.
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

// More than 20 means at least 21, so the least number removed is 21 minus the items held. One
// removed leaves 20 and gives 1; fifteen removed leave 6 and give 15.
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
        // Starts after the header at index 0, so only item lines go.
        lines.erase(lines.begin() + 1, lines.begin() + 1 + c.removed);
        const tvcheck::Result r = tvcheck::Check(JoinCrLf(lines));
        // Without an expected text the list is untouched and must be consistent.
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
    // 21 items become 22, and both are more than 20, so the count code still fits.
    std::vector<std::string> lines = SplitCrLf(MakeReport(21, false, 0, 5, 5).bytes);
    lines.insert(lines.begin() + 1, "c:\\added\\keygen.exe");
    EXPECT_EQ(tvcheck::Check(JoinCrLf(lines)).verdict, Verdict::kConsistent);
}

// ---- lists that are no finished report ----

TEST(TvcheckOtherLists, ErrorEndedEmptyAndNotAList)
{
    // Joins the items without calling FinishReport, so there is no header, sequence or end line,
    // as when a scan ends with an error.
    auto itemsOnly = [](int n) {
        testing_lines::VectorLines list;
        list.items = Items(n);
        return report::JoinLines(list);
    };
    struct Case {
        const char* name;
        std::string bytes;
        Verdict verdict;
        // The added note counts as an item line too, so 2 items and a note make 3. Not compared
        // for a file that is no list.
        int itemLines;
        std::set<FindingKind> kinds;
    };
    // Strings with zero bytes are given their length, since a plain literal would end at the first
    // zero. "\xFF\xFE" is kept apart from the "c" after it because c is a hex digit and would be
    // read as part of the escape.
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
            // A file that is no list must say why; which reason is left open here.
            EXPECT_NE(r.notAListReason, tvcheck::NotAListReason::kNone);
        }
        EXPECT_EQ(r.count.kind, FieldKind::kAbsent);
        EXPECT_EQ(r.run.kind, FieldKind::kAbsent);
        EXPECT_EQ(r.days.kind, FieldKind::kAbsent);
    }
}

// ---- reading in pieces ----

// The bytes in pieces of the given sizes, taken in turn.
class PieceSource : public tvcheck::Source {
public:
    // The sizes must not be empty, since Read picks the next one by a remainder. They are used in
    // turn and start over after the last.
    PieceSource(std::string bytes, std::vector<size_t> sizes)
        : bytes_(std::move(bytes)), sizes_(std::move(sizes))
    {
    }
    // Hands out the next piece and moves on. A return of 0 tells the checker that the bytes are
    // finished.
    size_t Read(char* buffer, size_t capacity) override
    {
        // The smallest of the wanted piece, the room in the buffer and the bytes left, so the last
        // piece may be shorter than asked for.
        size_t n = std::min({sizes_[turn_++ % sizes_.size()], capacity, bytes_.size() - at_});
        // A piece of 0 would end the reading; the sizes stand for pieces of
        // at least one byte.
        if (n == 0 && at_ < bytes_.size())
            n = 1;
        bytes_.copy(buffer, n, at_);
        at_ += n;
        return n;
    }

private:
    std::string bytes_;
    std::vector<size_t> sizes_;
    size_t at_ = 0;
    // Counts the calls and is not reset; the remainder by the number of sizes turns it into an
    // index. Sizes {5, 1} give pieces of 5, 1, 5, 1 and so on.
    size_t turn_ = 0;
};

// Checks the bytes through the Source form of Check. Each call starts a new source, so the reading
// starts at the first byte and the first size.
tvcheck::Result InPieces(const std::string& bytes, std::vector<size_t> sizes)
{
    PieceSource source(bytes, std::move(sizes));
    return tvcheck::Check(source);
}

// Text for the trace of a failed test: the first 200 bytes, escaped so that line ends and odd
// bytes can be seen, and the full size when more were left out.
std::string Shown(const std::string& bytes)
{
    const std::string out = tvcheck::Escaped(bytes.substr(0, 200));
    return bytes.size() > 200 ? out + "... (" + std::to_string(bytes.size()) + " bytes)" : out;
}

// Lines and pieces of lines a list is made of, and what editors and
// transfers do to them.
std::vector<std::string> Pieces()
{
    const std::string header = report::kHeaderLine;
    const std::string end = report::kEndLine;
    // A list with 3 items has the header at 0 and items at 1 to 3, so index 4 is the sequence
    // line.
    const std::string seq = SplitCrLf(MakeReport(3, false, 4, 10, 8).bytes)[4];
    // Long enough to make a line of blanks far longer than an end line, with or without an
    // end-like text in the middle.
    const std::string longBlanks(300, ' ');
    // The order matters to Inputs: 0 is the header, 1 the end line, 2 the sequence line, and 16 to
    // 19 are proper items. Put new pieces at the end or change the indices there too. "\x1a"
    // stands apart from "after" because a is a hex digit.
    return {
        header,
        end,
        seq,
        seq.substr(0, 12),
        seq.substr(0, 25),
        seq + "Q",
        seq.substr(0, report::kCountCodeAt) + "EQ" + seq.substr(report::kSeparatorAt),
        "scanner sequence 4.XX",
        header.substr(0, 10),
        header + " ",
        end.substr(0, 6),
        "----- EOF -----",
        "   ----- EOF -----      ",
        longBlanks + "----- EOF -----" + longBlanks,
        longBlanks + "----- EOF ----" + longBlanks,
        longBlanks,
        "c:\\tools\\keygen.exe",
        "c:\\d\xE9j\xE0 vu\\crack.txt",
        "c:\\" + std::string(500, 'k') + ".exe",
        "hosts 127.0.0.1 activate.adobe.com",
        "hosts ",
        "C:\\UPPER\\crack.exe",
        "note",
        "",
        " ",
        std::string("c:\\nul\0byte", 11),
        "c:\\x\x1a" "after ctrl-z",
        "\x1a",
        "a\rb",
        std::string(400, 'x'),
        header + std::string(200, 'h'),
    };
}

// Line ends, and some with blank lines after them.
std::vector<std::string> Endings()
{
    // The first must stay a plain CR LF, as Inputs takes it by index for three lines in four.
    // Three of the ten are CR LF, so about 0.75 + 0.25 * 0.3 = 82.5 percent of the drawn lines end
    // properly.
    return {"\r\n", "\r\n", "\r\n", "\n", "\r", "\r\r\n", "", "\n\n\n", "\r\n\n\n", "\n\r\n"};
}

// Lists made by the report code, whole and edited, and lines and line ends
// drawn at random: what the streaming checker is compared on.
std::vector<std::string> Inputs()
{
    // Short inputs for the edges: nothing, line ends alone, a whole or partial byte-order mark, a
    // lone header or end line, and a CR that is the last byte or is followed by text.
    std::vector<std::string> inputs = {
        "",
        "\n",
        "\r",
        "\r\n",
        "\n\n\n",
        "\r\r\r",
        "\xEF\xBB\xBF",
        "\xEF\xBB",
        "\xEF\xBB\xBF\r\n",
        "\xFF\xFE",
        std::string("\xFF\xFE" "c\0:\0\\\0", 8),
        std::string("\0", 1),
        "\x1a",
        report::kHeaderLine,
        report::kEndLine,
        "c:\\a.exe\r",
        "c:\\a.exe\rb",
        "c:\\a.exe\r\r",
        "hosts a\rb\r\n",
        "c:\\a.exe\rc:\\b.exe\r",
        std::string("c:\\a.exe\rc:\\b\0.exe\r", 19),
        "\xEF\xBB\xBF" "c:\\a.exe\rc:\\b.exe\r",
        "x\rc:\\a.exe\r\n",
    };
    // The stored run count is n as well and goes up by one. At 20 the item count is therefore
    // still in its table while the run count, 21, already falls back.
    for (const int n : {0, 1, 5, 20, 21, 30}) {
        for (const bool flip : {false, true}) {
            const std::string list = MakeReport(n, flip, n, 100, 97).bytes;
            inputs.push_back(list);
            inputs.push_back("\xEF\xBB\xBF" + list);
            // Leaves the last line ending in CR without its LF.
            inputs.push_back(list.substr(0, list.size() - 1));
            inputs.push_back(list.substr(0, list.size() / 2));
            inputs.push_back(list + list);
            inputs.push_back(list + "\x1a");
            const size_t second = list.find('\n') + 1;
            // Where the end line starts. The search begins at size - 2 to pass over the file's
            // last byte, an LF, and so finds the LF before the end line.
            const size_t last = list.rfind('\n', list.size() - 2) + 1;
            inputs.push_back(list.substr(0, second) + "\n\n\n" + list.substr(second));
            inputs.push_back(list.substr(0, last) + "\n\n" + list.substr(last) + "\n\n");
            inputs.push_back("\n\n" + list);
            inputs.push_back(CrOnly(list));
            inputs.push_back(CrOnly(list).substr(0, list.size() / 2));
            inputs.push_back(CrOnly(list) + "\r\n\n");
            // Only the header ends in CR alone and the rest in CR LF, so the kind of line end
            // changes within the file.
            inputs.push_back(CrOnly(list.substr(0, second)) + list.substr(second));
            inputs.push_back("note\r" + list);
            std::string lf;
            for (const char c : list)
                if (c != '\r')
                    lf += c;
            inputs.push_back(lf);
        }
    }
    for (const bool flip : {false, true})
        for (const EditCase& c : EditCases())
            inputs.push_back(c.edit(flip)(Base(flip)));

    const std::vector<std::string> pieces = Pieces();
    const std::vector<std::string> endings = Endings();
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    // A number from 0 to n - 1; n must not be 0. The C++ standard fixes the numbers mt19937 gives
    // but not those of its distributions, so the plain remainder keeps the inputs the same with
    // another library.
    auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    for (int i = 0; i < 1500; ++i) {
        std::string bytes;
        // One input in ten starts with a mark, half of these with the UTF-8 one and half with the
        // first two bytes of UTF-16.
        if (below(10) == 0)
            bytes += below(2) ? "\xEF\xBB\xBF" : "\xFF\xFE";
        const size_t lines = below(12);
        // Mostly whole lists with a few lines changed; some lines at random.
        const bool list = below(3) != 0;
        for (size_t l = 0; l < lines; ++l) {
            std::string line;
            // Three lines in four of a list are what belongs there: header first, sequence line
            // last but one, end line last, items between. The tests are written as l + 2 == lines
            // because lines - 2 would wrap for 0 or 1 lines. With a single line the header wins.
            if (list && below(4) != 0)
                line = l == 0 ? pieces[0]
                       : l + 2 == lines ? pieces[2]
                       : l + 1 == lines ? pieces[1]
                                        : pieces[16 + below(4)];
            else
                line = pieces[below(pieces.size())];
            const std::string& ending = below(4) != 0 ? endings[0] : endings[below(endings.size())];
            bytes += line + ending;
        }
        // Some saved again with CR line ends.
        inputs.push_back(below(6) == 0 ? CrOnly(bytes) : bytes);
    }
    return inputs;
}

// The plain checker gives the expected result, and Difference returns an empty text when two
// results agree. Any change to what the checker finds has to be made in both.
TEST(TvcheckStreaming, SameResultAsThePlainCheckerOnEveryInput)
{
    for (const std::string& bytes : Inputs()) {
        SCOPED_TRACE(Shown(bytes));
        const tvcheck::Result plain = tvcheck_plain::Check(bytes);
        ASSERT_EQ(tvcheck_plain::Difference(plain, tvcheck::Check(bytes)), "");
        // With pieces of 4096 bytes, inputs longer than that arrive in several reads and shorter
        // ones in one.
        ASSERT_EQ(tvcheck_plain::Difference(plain, InPieces(bytes, {4096})), "");
        // The output is made from the Result alone.
        EXPECT_EQ(tvcheck::Json("x", plain), tvcheck::Json("x", tvcheck::Check(bytes)));
    }
}

// How the bytes are cut must not matter. The whole input is checked once, then again in nine fixed
// or drawn patterns, and short inputs also cut at each place.
TEST(TvcheckStreaming, PiecesOfAnySizeGiveTheSameResult)
{
    std::mt19937 random(7);
    for (const std::string& bytes : Inputs()) {
        SCOPED_TRACE(Shown(bytes));
        const tvcheck::Result whole = tvcheck::Check(bytes);
        // Pieces of one byte split each CR LF and each byte-order mark; {5, 1} alternates long and
        // short pieces.
        std::vector<std::vector<size_t>> splits = {{1}, {2}, {3}, {5, 1}, {64}};
        for (int i = 0; i < 4; ++i)
            splits.push_back({1 + random() % 9, 1 + random() % 70, 1 + random() % 3});
        for (const auto& sizes : splits)
            ASSERT_EQ(tvcheck_plain::Difference(whole, InPieces(bytes, sizes)), "")
                << "pieces of " << sizes[0] << ", ...";
        // Cut in two at every place: every line end, CR LF and byte-order
        // mark split across two pieces.
        if (bytes.size() <= 120) {
            // The second size is the whole length, which Read cuts down to what is left, so there
            // are two pieces. Starting at 1 keeps the first from being empty. The number of bytes
            // checked grows with the square of the length, hence the limit of 120.
            for (size_t at = 1; at < bytes.size(); ++at)
                ASSERT_EQ(tvcheck_plain::Difference(whole, InPieces(bytes, {at, bytes.size()})),
                          "")
                    << "cut at " << at;
        }
    }
}

// Of each kind of finding, the first few are shown and the rest counted,
// as the plain checker counts them: a file of a million faults takes no
// more memory than one of a few.
TEST(TvcheckStreaming, FindingsPastTheFirstFewOfAKindAreCounted)
{
    const std::string list = MakeReport(3, true, 2, 10, 10).bytes;
    std::string faults;  // every other line ends in LF: a run each
    // Each round adds one line ending in LF and one in CR LF. The good line breaks the run, so the
    // 1000 bad ones are 1000 findings; 10 are shown and 990 counted.
    for (int i = 0; i < 1000; ++i)
        faults += "x\nx\r\n";
    std::vector<std::string> lines = SplitCrLf(list);
    const std::string sequence = lines[4];
    lines.insert(lines.begin() + 4, 49, sequence);
    std::vector<std::string> forged = SplitCrLf(list);
    // Thirty paths between the header and the items, each followed by a blank line. Ten of these
    // findings are shown and 20 counted.
    for (int i = 0; i < 30; ++i)
        forged.insert(forged.begin() + 1, {"c:\\notes\\todo.txt", ""});
    struct Case {
        const char* name;
        std::string bytes;
        FindingKind kind;
        long long notShown;
        const char* says;
    };
    const Case cases[] = {
        {"line-end faults before the list", faults + list, FindingKind::kLineEnd, 990,
         "and 990 more findings of this kind (line_end), not shown"},
        {"the sequence line 50 times", JoinCrLf(lines), FindingKind::kSequenceRepeated, 0,
         "50 sequence lines (lines 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, ...); the facts are read "
         "from line 54"},
        {"paths no rule picks, each after a blank line", JoinCrLf(forged),
         FindingKind::kPathNotPicked, 20,
         "and 20 more findings of this kind (path_not_picked), not shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pieces of 7 bytes, so the counting is tested across reads as well.
        const tvcheck::Result r = InPieces(c.bytes, {7});
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(c.bytes), r), "");
        EXPECT_EQ(r.verdict, Verdict::kNotConsistent);
        // The counts are kept per kind, with the kind's number as index.
        EXPECT_EQ(r.notShown[static_cast<size_t>(c.kind)], c.notShown);
        for (const FindingKind kind : Kinds(r))
            EXPECT_LE(std::count_if(r.findings.begin(), r.findings.end(),
                                    [kind](const tvcheck::Finding& f) { return f.kind == kind; }),
                      static_cast<long>(tvcheck::kShown));
        const std::string block = tvcheck::Readable("x", r);
        EXPECT_NE(block.find(c.says), std::string::npos) << block;
        EXPECT_NE(block.find("NOT consistent (" + std::to_string(r.FindingCount()) + " finding"),
                  std::string::npos)
            << block;
        if (c.notShown > 0) {
            const std::string json = tvcheck::Json("x", r);
            // The search for the kind's count starts here, as the same name also stands in the
            // findings listed earlier in the line.
            const size_t notShown = json.find(",\"findings_not_shown\":{");
            ASSERT_NE(notShown, std::string::npos) << json;
            EXPECT_NE(json.find("\"" + std::string(tvcheck::FindingName(c.kind)) +
                                    "\":" + std::to_string(c.notShown),
                                notShown),
                      std::string::npos)
                << json;
        }
    }
}

// ---- output ----

std::string SmallReport()
{
    // The fixed list behind the exact output tests: 3 items, a run count of 4 that becomes 5, and
    // 10 - 3 = 7 days. With ZeroRandom its bytes are the same on each run.
    testing_lines::VectorLines list;
    list.items = {"c:\\a\\keygen.exe", "c:\\b\\crack.exe", "hosts 127.0.0.1 adobeereg.com"};
    ZeroRandom random;
    int numRuns = 4;
    report::FinishReport(list, random, false, numRuns, 10, 3);
    return report::JoinLines(list);
}

TEST(TvcheckOutput, ReadableBlock)
{
    EXPECT_EQ(tvcheck::Readable("tvfiles.txt", tvcheck::Check(SmallReport())),
              "tvfiles.txt\n"
              "  item count:     3 (code NV, table B)\n"
              "  run count:      5 (code PL, table A)\n"
              "  days since use: 7 (code H)\n"
              "  tables:         B served the item count, A the run count\n"
              "  item lines:     3 (of 6 lines in the file)\n"
              "  verdict:        consistent\n");

    // All three facts fall back: 25 items, 31 runs and 100 - 200 = -100 days.
    std::vector<std::string> lines = SplitCrLf(MakeReport(25, true, 30, 100, 200).bytes);
    // Takes out 4 of 25 items. The 21 left are still more than 20, so this causes no finding, and
    // 28 lines become 24.
    lines.erase(lines.begin() + 1, lines.begin() + 5);
    const std::string edited = JoinCrLf(lines);
    // Dropping the last two bytes takes the CR LF off the end line, which is the one finding
    // expected.
    EXPECT_EQ(tvcheck::Readable("x/tvfiles.txt", tvcheck::Check(edited.substr(0, edited.size() - 2))),
              "x/tvfiles.txt\n"
              "  item count:     more than 20 (code EQ, the fallback of both tables)\n"
              "  run count:      more than 20 (code EQ, the fallback of both tables)\n"
              "  days since use: more than 10 days or clock set back (code X, the fallback)\n"
              "  tables:         not known: neither code is from a table\n"
              "  item lines:     21 (of 24 lines in the file)\n"
              "  finding:        line 24 has no CR LF: the file is cut off there\n"
              "  verdict:        NOT consistent (1 finding)\n");
}

TEST(TvcheckOutput, ReadableBlockOfAnEditedList)
{
    std::vector<std::string> lines = SplitCrLf(SmallReport());
    lines.erase(lines.begin() + 2);
    // The count code is untouched and comes from table B, so the run code's table is still known
    // to be A though the code itself cannot be read.
    lines[lines.size() - 2].replace(report::kRunCodeAt, 2, "9Z");
    const std::string text = tvcheck::Readable("tvfiles.txt", tvcheck::Check(JoinCrLf(lines)));
    EXPECT_EQ(text,
              "tvfiles.txt\n"
              "  item count:     3 (code NV, table B)\n"
              "  run count:      unknown: '9Z' is in neither table\n"
              "  days since use: 7 (code H)\n"
              "  tables:         B served the item count, A the run count\n"
              "  item lines:     2 (of 5 lines in the file)\n"
              "  finding:        sequence line (line 4): the run code '9Z' is in neither table\n"
              "  finding:        1 item line removed: the count code says 3, the file holds 2\n"
              "  verdict:        NOT consistent (2 findings)\n");
}

TEST(TvcheckOutput, Json)
{
    // Compared as a whole, so the order of the members and the newline at the end are fixed too.
    // The day field has no table member, as days do not come from the two tables.
    EXPECT_EQ(tvcheck::Json("tvfiles.txt", tvcheck::Check(SmallReport())),
              "{\"file\":\"tvfiles.txt\",\"verdict\":\"consistent\","
              "\"item_count\":{\"kind\":\"entry\",\"code\":\"NV\",\"value\":3,\"table\":\"B\",\"text\":\"3\"},"
              "\"run_count\":{\"kind\":\"entry\",\"code\":\"PL\",\"value\":5,\"table\":\"A\",\"text\":\"5\"},"
              "\"days_since_use\":{\"kind\":\"entry\",\"code\":\"H\",\"value\":7,\"text\":\"7\"},"
              "\"count_table\":\"B\",\"run_table\":\"A\",\"item_lines\":3,\"lines\":6,\"findings\":[]}\n");

    // With no sequence line the code, value and table members stay in the output as null, so a
    // reader finds the same members for each file.
    EXPECT_EQ(tvcheck::Json("e.txt", tvcheck::Check("")),
              "{\"file\":\"e.txt\",\"verdict\":\"empty\","
              "\"item_count\":{\"kind\":\"absent\",\"code\":null,\"value\":null,\"table\":null,\"text\":\"none: no sequence line\"},"
              "\"run_count\":{\"kind\":\"absent\",\"code\":null,\"value\":null,\"table\":null,\"text\":\"none: no sequence line\"},"
              "\"days_since_use\":{\"kind\":\"absent\",\"code\":null,\"value\":null,\"text\":\"none: no sequence line\"},"
              "\"count_table\":null,\"run_table\":null,\"item_lines\":0,\"lines\":0,\"findings\":[]}\n");
}

// Every way a finding is worded, from its facts alone.
TEST(TvcheckOutput, EachFindingInWords)
{
    using tvcheck::Detail;
    using tvcheck::Finding;
    // Builds a finding by hand and lets the setter fill in what its wording needs. The texts are
    // thus tested without a list or the checker.
    auto make = [](FindingKind kind, long long line, Detail detail,
                   const std::function<void(Finding&)>& set) {
        Finding f(kind, line, detail);
        set(f);
        return f;
    };
    auto run = [](long long last) { return [last](Finding& f) { f.last = last; }; };
    // Sets what the file holds and what was expected. The meaning depends on the kind: items,
    // characters of the sequence line, or the bytes after the end in the first number alone.
    auto counts = [](long long have, long long said) {
        return [have, said](Finding& f) {
            f.have = have;
            f.said = said;
        };
    };
    auto code = [](const char* bytes) { return [bytes](Finding& f) { f.code = bytes; }; };
    auto other = [](long long line) { return [line](Finding& f) { f.otherLine = line; }; };
    const auto none = [](Finding&) {};
    struct Case {
        Finding finding;
        const char* text;
    };
    // With the fallback count the expected number is not used: 19 items held give at least 21 - 19
    // = 2 removed. Where a text has a singular and a plural or a short and a long form, both are
    // listed.
    const Case cases[] = {
        {make(FindingKind::kItemsRemoved, 0, Detail::kNone, counts(4, 5)),
         "1 item line removed: the count code says 5, the file holds 4"},
        {make(FindingKind::kItemsRemoved, 0, Detail::kNone, counts(2, 5)),
         "3 item lines removed: the count code says 5, the file holds 2"},
        {make(FindingKind::kItemsRemoved, 0, Detail::kFallbackCount, counts(19, 0)),
         "at least 2 item lines removed: the count code says more than 20, the file holds 19"},
        {make(FindingKind::kItemsAdded, 0, Detail::kNone, counts(6, 5)),
         "1 item line added: the count code says 5, the file holds 6"},
        {make(FindingKind::kHeaderMissing, 0, Detail::kNone, none), "no header line"},
        {make(FindingKind::kHeaderMissing, 0, Detail::kFirstIsItem, none),
         "no header line: line 1 is already an item"},
        {make(FindingKind::kHeaderMalformed, 1, Detail::kNone, none),
         "line 1 is not the header line: it was changed"},
        {make(FindingKind::kHeaderOutOfPlace, 4, Detail::kHeaderRepeated, none),
         "line 4 repeats the header line"},
        {make(FindingKind::kHeaderOutOfPlace, 3, Detail::kNone, none),
         "the header line is line 3, not line 1"},
        {make(FindingKind::kSequenceMissing, 0, Detail::kNone, none), "no sequence line"},
        {make(FindingKind::kSequenceMalformed, 7, Detail::kTag, none),
         "sequence line (line 7): the tag is not 'scanner sequence 3.'"},
        {make(FindingKind::kSequenceMalformed, 7, Detail::kLength, counts(25, 31)),
         "sequence line (line 7): 25 characters, not 31: cut short"},
        {make(FindingKind::kSequenceMalformed, 7, Detail::kLength, counts(32, 31)),
         "sequence line (line 7): 32 characters, not 31"},
        {make(FindingKind::kSequenceMalformed, 7, Detail::kSeparator, code(".1\\.")),
         "sequence line (line 7): the separator is '.1\\x5C.', not '.11.'"},
        {make(FindingKind::kSequenceMalformed, 7, Detail::kFiller,
              [](Finding& f) {
                  f.code = "\xE9";
                  f.character = 30;
              }),
         "sequence line (line 7): the filler '\\xE9' at character 30 is not a letter the "
         "program draws"},
        {make(FindingKind::kSequenceOutOfPlace, 3, Detail::kNone, other(8)),
         "the sequence line is line 3; it belongs just before the end line (line 8)"},
        {make(FindingKind::kSequenceOutOfPlace, 3, Detail::kNone, other(0)),
         "the sequence line is line 3; it belongs last, after the items"},
        {make(FindingKind::kSequenceRepeated, 7, Detail::kNone,
              [](Finding& f) {
                  f.lines = {2, 7, 9};
                  f.have = 3;
                  // The line the facts are read from is given separately from the list of lines,
                  // since that list is cut off after the first few.
                  f.otherLine = 9;
              }),
         "3 sequence lines (lines 2, 7, 9); the facts are read from line 9"},
        {make(FindingKind::kEndMissing, 0, Detail::kNone, none), "no end line"},
        {make(FindingKind::kEndMalformed, 8, Detail::kNone, none),
         "line 8: the end line is changed"},
        {make(FindingKind::kEndMalformed, 8, Detail::kCutShort, none),
         "line 8: the end line is cut short"},
        {make(FindingKind::kUnknownCode, 7, Detail::kCountCode, code("QQ")),
         "sequence line (line 7): the count code 'QQ' is in neither table"},
        {make(FindingKind::kUnknownCode, 7, Detail::kRunCode, code("Z")),
         "sequence line (line 7): the run code 'Z' is in neither table"},
        {make(FindingKind::kUnknownCode, 7, Detail::kDayCode, code("!")),
         "sequence line (line 7): the day code '!' is not a day code"},
        {make(FindingKind::kSameTable, 7, Detail::kNone,
              [](Finding& f) {
                  f.code = "NV";
                  f.runCode = "SY";
                  f.table = CodeTable::kB;
              }),
         "sequence line (line 7): the count code NV and the run code SY are both from table B; "
         "the program takes them from different tables"},
        {make(FindingKind::kLineEnd, 5, Detail::kLf, run(5)), "line 5 ends in LF, not CR LF"},
        {make(FindingKind::kLineEnd, 1, Detail::kLf, run(8)), "lines 1 to 8 end in LF, not CR LF"},
        {make(FindingKind::kLineEnd, 8, Detail::kCrAtEnd, run(8)),
         "line 8 ends in CR without LF: the file is cut off"},
        {make(FindingKind::kLineEnd, 5, Detail::kNoLineEnd, run(5)),
         "line 5 has no CR LF: the file is cut off there"},
        {make(FindingKind::kLineEnd, 2, Detail::kLoneCr, run(2)),
         "line 2 ends in CR without LF, not CR LF"},
        {make(FindingKind::kLineEnd, 1, Detail::kLoneCr, run(7)),
         "lines 1 to 7 end in CR without LF, not CR LF"},
        {make(FindingKind::kAfterEnd, 9, Detail::kNone, counts(1, 0)),
         "1 byte follows the end line (from line 9)"},
        {make(FindingKind::kAfterEnd, 9, Detail::kNone, counts(20, 0)),
         "20 bytes follow the end line (from line 9)"},
        {make(FindingKind::kNotAnItem, 4, Detail::kNone, run(4)),
         "line 4 is not what the scan lists (a path on c:\\ or a hosts line)"},
        {make(FindingKind::kNotAnItem, 2, Detail::kNone, run(3)),
         "lines 2 to 3 are not what the scan lists (a path on c:\\ or a hosts line)"},
        {make(FindingKind::kByteOrderMark, 1, Detail::kNone, none),
         "the file starts with a UTF-8 byte-order mark: it was saved again by an editor"},
        {make(FindingKind::kItemsOnly, 0, Detail::kNone, none),
         "items only, with no header, sequence or end line, as a scan that ended with an error "
         "leaves them; but not as the program writes them"},
    };
    std::set<FindingKind> kinds;
    for (const Case& c : cases) {
        EXPECT_EQ(tvcheck::FindingText(c.finding), c.text);
        kinds.insert(c.finding.kind);
    }
    // Kinds are numbered from 0, so the number of kinds up to kItemsOnly is its own number plus
    // one. A new kind put before it makes this fail until the table above has a case for it.
    EXPECT_EQ(kinds.size(), static_cast<size_t>(FindingKind::kItemsOnly) + 1);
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
        // The opening {"file": takes 8 characters, so the name with its quotes runs from there to
        // the comma before "verdict".
        EXPECT_EQ(json.substr(8, json.find(",\"verdict\"") - 8), c.escaped);
    }

    // A code with odd bytes reaches the output escaped, and item text never.
    std::vector<std::string> lines = SplitCrLf(MakeReport(3, true, 0, 5, 5).bytes);
    // In a list with 3 items index 4 is the sequence line. A quote and a byte above 126 replace
    // its count code.
    lines[4].replace(report::kCountCodeAt, 2, "\"\xE9");
    const std::string json = tvcheck::Json("t", tvcheck::Check(JoinCrLf(lines)));
    EXPECT_NE(json.find("\"code\":\"\\\"\\u00e9\""), std::string::npos) << json;
    EXPECT_NE(json.find("the count code '\\\"\\\\xE9' is in neither table"), std::string::npos)
        << json;
    // The second item is a keygen path, so its name would show here if item text reached the
    // output.
    EXPECT_EQ(json.find("keygen"), std::string::npos);
    ASSERT_EQ(json.back(), '\n');
    // Apart from the newline at the end there is only printable ASCII, so each file takes exactly
    // one line.
    for (const char ch : json.substr(0, json.size() - 1))
        EXPECT_TRUE(ch >= 32 && ch < 127) << json;
}

// ---- the command ----

class TvcheckRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X's.
        char pattern[] = "/tmp/tvcheck_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // Files go first and then the folders, last made first, because rmdir removes only empty
        // folders: lists/sub has to go before lists.
        for (const std::string& p : made_)
            unlink(p.c_str());
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it)
            rmdir(it->c_str());
        rmdir(dir_.c_str());
    }

    // Writes a file and notes it for TearDown. The name may contain a folder, which must have been
    // made with Folder before.
    std::string File(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir_ + "/" + name;
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file before the path is returned. Binary mode keeps CR LF as it is.
        std::ofstream(path, std::ios::binary) << bytes;
        made_.push_back(path);
        return path;
    }
    std::string Folder(const std::string& name)
    {
        const std::string path = dir_ + "/" + name;
        mkdir(path.c_str(), 0700);
        folders_.push_back(path);
        return path;
    }

    struct Ran {
        int status;
        std::string out, err;
    };
    // Runs the command in this process with string streams for its two outputs; the status is what
    // Run returns.
    static Ran Run(const std::vector<std::string>& args)
    {
        std::ostringstream out, err;
        const int status = tvcheck::Run(args, out, err);
        return {status, out.str(), err.str()};
    }

    std::string dir_;
    std::vector<std::string> made_;
    std::vector<std::string> folders_;
};

// Takes out the first item, at index 1 after the header, and leaves the count code as it was, so
// the list is no longer consistent.
std::string Removed(const std::string& bytes)
{
    std::vector<std::string> lines = SplitCrLf(bytes);
    lines.erase(lines.begin() + 1);
    return JoinCrLf(lines);
}

// Status 0 means each list was consistent, 1 that one was not, and 2 that something could not be
// used. 2 outranks 1: bad, missing and good together give 2, yet the finding for the bad list is
// still printed.
TEST_F(TvcheckRun, ExitStatusAndMessages)
{
    const std::string good = File("good.txt", SmallReport());
    const std::string bad = File("bad.txt", Removed(SmallReport()));
    const std::string empty = File("empty.txt", "");
    const std::string error = File("error.txt", "c:\\x\\crack.exe\r\n");
    const std::string junk = File("junk.bin", std::string("\0\1\2\3", 4));
    const std::string missing = dir_ + "/missing.txt";
    const std::string goodOnly = Folder("good_only");
    File("good_only/b.txt", SmallReport());
    File("good_only/a.txt", SmallReport());
    const std::string none = Folder("none");

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string outHas;  // "" for no output at all
        std::string errHas;  // "" for no error output
    };
    const Case cases[] = {
        {{good}, 0, "verdict:        consistent", ""},
        {{bad}, 1, "1 item line removed", ""},
        {{missing}, 2, "", "tvcheck: " + missing + ": cannot open: No such file or directory\n"},
        {{good, bad}, 1, "NOT consistent", ""},
        {{bad, missing, good}, 2, "1 item line removed", missing + ": cannot open"},
        {{empty}, 1, "empty list: saved before any scan", ""},
        {{error}, 1, "scan ended with an error", ""},
        {{junk}, 2, "", "tvcheck: " + junk + ": not a saved list: binary data"},
        {{goodOnly}, 0, "a.txt", ""},
        {{none}, 2, "", none + ": no files in the folder"},
        {{}, 2, "", "usage: tvcheck"},
        {{"--bogus", good}, 2, "", "unknown option --bogus"},
        {{"--json", good, empty}, 1, "\"verdict\":\"empty\"", ""},
        {{"--", good}, 0, "consistent", ""},
        {{"--help"}, 0, "usage: tvcheck", ""},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& a : c.args)
            trace += a + " ";
        SCOPED_TRACE(trace);
        const Ran ran = Run(c.args);
        EXPECT_EQ(ran.status, c.status) << ran.out << ran.err;
        if (c.outHas.empty()) {
            EXPECT_EQ(ran.out, "");
        } else {
            EXPECT_NE(ran.out.find(c.outHas), std::string::npos) << ran.out;
        }
        if (c.errHas.empty()) {
            EXPECT_EQ(ran.err, "");
        } else {
            EXPECT_NE(ran.err.find(c.errHas), std::string::npos) << ran.err;
        }
        // Errors are one line per file that could not be used.
        if (c.status == 2 && !c.args.empty() && c.args[0].rfind("--", 0) != 0) {
            // Counts newlines: for bad, missing and good only the missing file may write an error
            // line. The usage and option errors are left out, as they are not about a file.
            EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
        }
    }
}

// Gives the first piece of the file, then fails as told.
class FailingSource : public tvcheck::Source {
public:
    FailingSource(std::string bytes, std::function<void()> fail)
        : bytes_(std::move(bytes)), fail_(std::move(fail))
    {
    }
    // Gives at most 10 bytes at the first call, so the failure comes when a check is already under
    // way. From the second call on the given function runs; it has to throw, or the same bytes
    // would be handed out again.
    size_t Read(char* buffer, size_t capacity) override
    {
        if (given_)
            fail_();
        given_ = true;
        return bytes_.copy(buffer, std::min<size_t>(capacity, 10));
    }

private:
    std::string bytes_;
    std::function<void()> fail_;
    bool given_ = false;
};

// Running out of memory or failing to read must end the check of that file alone: one error line,
// no block for it, and the files after it still checked.
TEST_F(TvcheckRun, WhatCannotBeDoneForAFileIsOneLineAndTheOthersAreStillChecked)
{
    const std::string good = File("good.txt", SmallReport());
    const std::string full = File("full.txt", SmallReport());
    const std::string broken = File("broken.txt", SmallReport());
    // Stands in for the opening of files: the paths of two files get a source that fails, and
    // other paths are read as usual.
    const tvcheck::Opener open = [&](const std::string& path,
                                     bool inFolder) -> std::unique_ptr<tvcheck::Source> {
        if (path == full)
            return std::make_unique<FailingSource>(SmallReport(), [] { throw std::bad_alloc(); });
        if (path == broken)
            return std::make_unique<FailingSource>(SmallReport(), [] {
                throw tvcheck::ReadError("cannot read: Input/output error");
            });
        return std::make_unique<tvcheck::FileSource>(path, inFolder);
    };
    struct Case {
        std::vector<std::string> args;
        std::string err;
        // Good, full, good must give 2 blocks, which shows that checking goes on after the
        // failure.
        int blocks;  // consistent ones
    };
    const Case cases[] = {
        {{good, full, good}, "tvcheck: " + full + ": out of memory\n", 2},
        {{broken, good}, "tvcheck: " + broken + ": cannot read: Input/output error\n", 1},
        {{"--json", full}, "tvcheck: " + full + ": out of memory\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::ostringstream out, err;
        EXPECT_EQ(tvcheck::Run(c.args, out, err, open), tvcheck::kExitUnusable);
        EXPECT_EQ(err.str(), c.err);
        const std::string text = out.str();
        size_t blocks = 0;
        // Counts the consistent verdicts; searching on from one character past each hit finds the
        // next.
        for (size_t at = text.find("verdict:        consistent"); at != std::string::npos;
             at = text.find("verdict:        consistent", at + 1))
            ++blocks;
        EXPECT_EQ(blocks, static_cast<size_t>(c.blocks)) << text;
    }

    // A real read error part way: the kernel refuses to read this file.
    const Ran ran = Run({"/proc/self/mem"});
    EXPECT_EQ(ran.status, tvcheck::kExitUnusable);
    EXPECT_EQ(ran.err, "tvcheck: /proc/self/mem: cannot read: Input/output error\n");
    EXPECT_EQ(ran.out, "");
}

// Files are taken in byte order of their names, so the capital C comes before a and b. The
// subfolder has its own line in the output and an error line, and it makes the status 2.
TEST_F(TvcheckRun, FolderFilesInNameOrderOneJsonLineEach)
{
    const std::string folder = Folder("lists");
    File("lists/b.txt", SmallReport());
    File("lists/C.txt", Removed(SmallReport()));
    File("lists/a.txt", "");
    Folder("lists/sub");
    // Lies in the subfolder, so it must not show up: the expected output has four lines and none
    // for this file.
    File("lists/sub/z.txt", SmallReport());

    // A subfolder is not checked, and says so.
    const Ran ran = Run({"--json", folder});
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err, "tvcheck: " + folder + "/sub: not checked: a folder\n");
    const std::vector<std::string> expected = {
        "{\"file\":\"" + folder + "/C.txt\",\"verdict\":\"not_consistent\"",
        "{\"file\":\"" + folder + "/a.txt\",\"verdict\":\"empty\"",
        "{\"file\":\"" + folder + "/b.txt\",\"verdict\":\"consistent\"",
        "{\"file\":\"" + folder +
            "/sub\",\"verdict\":\"not_checked\",\"reason\":\"not checked: a folder\"}",
    };
    std::istringstream lines(ran.out);
    std::string line;
    size_t i = 0;
    while (std::getline(lines, line)) {
        ASSERT_LT(i, expected.size()) << ran.out;
        // Compares only the start of each line, as the rest of the JSON is tested elsewhere.
        EXPECT_EQ(line.substr(0, expected[i].size()), expected[i]);
        ++i;
    }
    // Catches lines that are missing at the end; the check inside the loop catches those that are
    // too many.
    EXPECT_EQ(i, expected.size());

    // A path given with a trailing separator works the same.
    EXPECT_EQ(Run({"--json", folder + "/"}).out, ran.out);
}

TEST_F(TvcheckRun, ReadableBlocksAreSeparatedByABlankLine)
{
    const std::string a = File("a.txt", SmallReport());
    const std::string b = File("b.txt", SmallReport());
    const Ran ran = Run({a, b});
    const std::string block = tvcheck::Readable(a, tvcheck::Check(SmallReport()));
    // The blank line stands between the blocks only, with none after the last one.
    EXPECT_EQ(ran.out, block + "\n" + tvcheck::Readable(b, tvcheck::Check(SmallReport())));
}

}  // namespace
