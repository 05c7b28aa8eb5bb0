/*
 * Checks how a list of found items becomes a finished report: the coded sequence line, the header
 * and end lines around the items, the joined text and the block-wise output, and the random source
 * behind the filler letters. Most report tests use ScriptedRandom, which makes the letters
 * predictable and records the bounds asked for. Split cuts a sequence line at the offsets in
 * namespace report, and DecodeCode and DecodeDays turn its fields back into numbers. FinishReport
 * raises the caller's run count, while the caller keeps the code flip and the last date between
 * scans.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Lines.h"
#include "report/Codes.h"
#include "report/Report.h"
#include "support/VectorLines.h"

namespace {

using report::CodeKind;
using report::CodeTable;

// Hands out the values it was given, in order, and notes the bounds asked for.
class ScriptedRandom : public report::RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> values = {}) : values_(std::move(values)) {}

    // An exhausted script answers 0, which becomes the filler letter A, so tests that don't care
    // about fillers can pass an empty source. A scripted value is not checked against the bound;
    // the test has to supply one that fits.
    int Below(int bound) override
    {
        bounds.push_back(bound);
        if (values_.empty())
            return 0;
        const int v = values_.front();
        values_.pop_front();
        return v;
    }

    // Public so that a test can read, after the call, how many draws were made, in which order and
    // from what range.
    std::vector<int> bounds;

private:
    std::deque<int> values_;
};

// The parts of a sequence line, which follow one another without gaps. In "scanner sequence
// 3.QF.11.AACHAX" they are the 19-byte tag, count code QF, separator .11., filler pair AA, run
// code CH, filler A and day code X: 19 + 2 + 4 + 2 + 2 + 1 + 1 = 31 bytes.
struct Fields {
    std::string tag, countCode, separator, fillerPair, runCode;
    char filler = 0;
    char dayCode = 0;
};

// On a line that is too short, substr may return fewer characters or throw, and at throws. The
// test of the line's fields therefore asserts the length of 31 before it calls this.
Fields Split(const std::string& line)
{
    Fields f;
    f.tag = line.substr(report::kTagAt, report::kTagLength);
    f.countCode = line.substr(report::kCountCodeAt, 2);
    f.separator = line.substr(report::kSeparatorAt, report::kSeparatorLength);
    f.fillerPair = line.substr(report::kFillerPairAt, 2);
    f.runCode = line.substr(report::kRunCodeAt, 2);
    f.filler = line.at(report::kFillerAt);
    f.dayCode = line.at(report::kDayCodeAt);
    return f;
}

// ---- the sequence line ----

struct SequenceCase {
    // Counts from 0 to 20 have an entry in both tables; a negative count or one from 21 up gives
    // EQ, whichever table is in use.
    int itemCount;
    int numRuns;
    // 0 days gives 4 and 10 days gives 5, while 11 days and negative differences share X.
    int daysSince;
    // True takes the count code from table A and the run code from table B; false swaps them. That
    // is why 0 and 0 read QF, LP in one row and LP, QF in the next.
    bool codeFlip;
    const char* countCode;
    const char* runCode;
    char dayCode;
};

// Literal codes, of both tables, the fallbacks and the day codes.
const SequenceCase kSequenceCases[] = {
    {0, 0, 0, true, "QF", "LP", '4'},
    {0, 0, 0, false, "LP", "QF", '4'},
    {10, 11, 10, true, "CY", "PD", '5'},
    {10, 11, 10, false, "JT", "RK", '5'},
    {11, 10, 11, true, "RK", "JT", 'X'},
    {20, 20, 1, true, "SC", "TZ", 'K'},
    {20, 20, 1, false, "TZ", "SC", 'K'},
    {21, 21, -1, true, "EQ", "EQ", 'X'},
    {21, 21, -1, false, "EQ", "EQ", 'X'},
    {-1, -1, 5, true, "EQ", "EQ", 'W'},
    {INT_MIN, INT_MIN, INT_MIN, true, "EQ", "EQ", 'X'},
    {INT_MAX, INT_MAX, INT_MAX, false, "EQ", "EQ", 'X'},
    {3, 7, 8, false, "NV", "JN", '3'},
};

TEST(SequenceLine, FieldsAndLength)
{
    for (const auto& c : kSequenceCases) {
        // Counted from A as 0, the draws 4, 17 and 9 are E, R and J. The first two make the filler
        // pair and the third the single filler after the run code.
        ScriptedRandom random({4, 17, 9});
        const std::string line =
            report::SequenceLine(c.itemCount, c.numRuns, c.daysSince, c.codeFlip, random);
        SCOPED_TRACE(line);
        ASSERT_EQ(line.size(), 31u);
        const Fields f = Split(line);
        EXPECT_EQ(f.tag, "scanner sequence 3.");
        EXPECT_EQ(f.countCode, c.countCode);
        EXPECT_EQ(f.separator, ".11.");
        EXPECT_EQ(f.fillerPair, "ER");
        EXPECT_EQ(f.runCode, c.runCode);
        EXPECT_EQ(f.filler, 'J');
        EXPECT_EQ(f.dayCode, c.dayCode);
    }
}

TEST(SequenceLine, FlipDecidesWhichTableServesWhichField)
{
    for (bool flip : {false, true}) {
        const CodeTable countTable = flip ? CodeTable::kA : CodeTable::kB;
        const CodeTable runTable = flip ? CodeTable::kB : CodeTable::kA;
        for (int n = 0; n <= 20; ++n) {
            ScriptedRandom random;
            // Runs go down as the count goes up, so a mix-up of the two numbers shows everywhere
            // except at n = 10, where both are 10 and only the tables differ.
            const Fields f = Split(report::SequenceLine(n, 20 - n, 0, flip, random));
            const auto count = report::DecodeCode(f.countCode);
            const auto runs = report::DecodeCode(f.runCode);
            EXPECT_EQ(count.kind, CodeKind::kEntry);
            EXPECT_EQ(count.table, countTable) << "flip " << flip;
            EXPECT_EQ(count.number, n);
            EXPECT_EQ(runs.kind, CodeKind::kEntry);
            EXPECT_EQ(runs.table, runTable) << "flip " << flip;
            EXPECT_EQ(runs.number, 20 - n);
        }
    }
}

TEST(SequenceLine, DrawsTwoFillersThenOneFromTheWholeRange)
{
    struct Case {
        std::deque<int> draws;
        const char* pair;
        char single;
    };
    const Case cases[] = {
        {{0, 1, 2}, "AB", 'C'},
        {{25, 0, 12}, "ZA", 'M'},
        {{7, 7, 25}, "HH", 'Z'},
    };
    for (const auto& c : cases) {
        ScriptedRandom random(c.draws);
        const Fields f = Split(report::SequenceLine(1, 1, 1, true, random));
        EXPECT_EQ(f.fillerPair, c.pair);
        EXPECT_EQ(f.filler, c.single);
        // The letters alone would not reveal a wrong range, since a scripted 25 gives Z whatever
        // bound was asked for. The recorded bounds do, and they also rule out a fourth draw.
        EXPECT_EQ(random.bounds, (std::vector<int>{26, 26, 26}));
    }
}

TEST(DrawCodeFlip, OneDrawFromTwo)
{
    for (int draw : {0, 1}) {
        ScriptedRandom random({draw});
        // A draw of 1 means flipped and 0 means not.
        EXPECT_EQ(report::DrawCodeFlip(random), draw == 1);
        EXPECT_EQ(random.bounds, std::vector<int>{2});
    }
}

// ---- finishing the report ----

TEST(FinishReport, EmptyListGivesThreeLines)
{
    testing_lines::VectorLines list;
    ScriptedRandom random;
    int numRuns = 0;
    // The run count is raised before it is coded. The line below therefore carries CH for run 1,
    // not LP, which is 0 in table B. QF is 0 items in table A, and the 8461 days since date 0 give
    // X.
    report::FinishReport(list, random, true, numRuns, 8461, 0);

    EXPECT_EQ(numRuns, 1);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0], report::kHeaderLine);
    EXPECT_EQ(list.items[1], "scanner sequence 3.QF.11.AACHAX");
    EXPECT_EQ(list.items[2], " ----- EOF ----- ");
}

TEST(FinishReport, ItemsStayInOrderBetweenHeaderAndSequenceLine)
{
    testing_lines::VectorLines list;
    list.items = {"c:\\a\\keygen.exe", "c:\\b\\crack.exe", "hosts 127.0.0.1 x.example"};
    ScriptedRandom random;
    int numRuns = 4;
    report::FinishReport(list, random, false, numRuns, 10, 3);

    EXPECT_EQ(numRuns, 5);
    ASSERT_EQ(list.items.size(), 6u);
    EXPECT_EQ(list.items[0], report::kHeaderLine);
    EXPECT_EQ(list.items[1], "c:\\a\\keygen.exe");
    EXPECT_EQ(list.items[2], "c:\\b\\crack.exe");
    EXPECT_EQ(list.items[3], "hosts 127.0.0.1 x.example");
    // The header is at 0 and the three items at 1 to 3, so the sequence line is at 4. Its count
    // code stands for 3, so neither the header nor the sequence line itself is counted.
    const Fields f = Split(list.items[4]);
    EXPECT_EQ(f.countCode, "NV");  // 3 in table B
    EXPECT_EQ(f.runCode, "PL");    // 5 in table A
    EXPECT_EQ(f.dayCode, 'H');     // 7 days
    EXPECT_EQ(list.items[5], report::kEndLine);
}

TEST(FinishReport, DaysSinceLastUse)
{
    struct Case {
        int today;
        int lastdate;
        char dayCode;
    };
    // The extreme dates check that a difference too large for int is not mistaken for a small one.
    // INT_MIN + 4 less INT_MAX is -4294967291, which cut to 32 bits would be 5 and give W; X is
    // wanted.
    const Case cases[] = {
        {8461, 8461, '4'},           {8461, 8451, '5'},
        {8461, 8450, 'X'},           {8461, 0, 'X'},  // first scan after the settings were set up
        {8461, 8462, 'X'},                            // clock set back
        {INT_MAX, INT_MIN, 'X'},     {INT_MIN, INT_MAX, 'X'},
        {INT_MIN + 4, INT_MAX, 'X'},  // wraps to 5 in 32 bits
        {INT_MAX, INT_MAX - 2, '9'},
    };
    for (const auto& c : cases) {
        testing_lines::VectorLines list;
        ScriptedRandom random;
        int numRuns = 0;
        report::FinishReport(list, random, true, numRuns, c.today, c.lastdate);
        ASSERT_EQ(list.items.size(), 3u);
        EXPECT_EQ(Split(list.items[1]).dayCode, c.dayCode) << c.today << " - " << c.lastdate;
    }
}

TEST(FinishReport, RunCountBeyondTheTableGivesTheFallback)
{
    struct Case {
        int before;
        int after;
        const char* runCode;
    };
    // The code follows the raised count: 19 becomes 20, the last entry, and -1 becomes 0, the
    // first. From INT_MAX the count must go round to INT_MIN, which a plain signed increment does
    // not guarantee, as its overflow is undefined.
    const Case cases[] = {
        {19, 20, "SC"}, {20, 21, "EQ"}, {-5, -4, "EQ"}, {-1, 0, "QF"}, {INT_MAX, INT_MIN, "EQ"},
    };
    for (const auto& c : cases) {
        testing_lines::VectorLines list;
        ScriptedRandom random;
        int numRuns = c.before;
        report::FinishReport(list, random, false, numRuns, 0, 0);
        EXPECT_EQ(numRuns, c.after);
        EXPECT_EQ(Split(list.items[1]).runCode, c.runCode) << c.before;
    }
}

TEST(FinishReport, TwentyOneItemsGiveTheFallbackCountCode)
{
    for (int n : {20, 21, 500}) {
        testing_lines::VectorLines list;
        list.items.assign(static_cast<size_t>(n), "item");
        ScriptedRandom random;
        int numRuns = 0;
        report::FinishReport(list, random, true, numRuns, 0, 0);
        // With the header at 0 and the items at 1 to n, the sequence line is at n + 1. 20 items
        // still have an entry, SC in table A; 21 and 500 do not.
        EXPECT_EQ(Split(list.items[static_cast<size_t>(n) + 1]).countCode, n == 20 ? "SC" : "EQ");
    }
}

TEST(FinishReport, SecondScanInARunStepsTheRunCodeAndShowsZeroDays)
{
    // A real generator picks the flip here, so the checks below decode the codes and compare
    // tables instead of expecting literal letters.
    report::Random random(12345);
    const bool flip = report::DrawCodeFlip(random);
    int numRuns = 6;
    int lastdate = 8400;
    const int today = 8461;

    testing_lines::VectorLines first;
    report::FinishReport(first, random, flip, numRuns, today, lastdate);
    // Moving the date on is the caller's part. Without this line the second report would again be
    // 61 days from 8400 and show X instead of 0 days.
    lastdate = today;
    testing_lines::VectorLines second;
    second.Append("c:\\x\\crack.exe");
    report::FinishReport(second, random, flip, numRuns, today, lastdate);

    const auto run1 = report::DecodeCode(Split(first.items[1]).runCode);
    // The second list holds one item, which puts its sequence line at 2; in the empty first list
    // it is at 1.
    const auto run2 = report::DecodeCode(Split(second.items[2]).runCode);
    EXPECT_EQ(run1.number, 7);
    EXPECT_EQ(run2.number, 8);
    EXPECT_EQ(run1.table, run2.table);
    EXPECT_EQ(report::DecodeCode(Split(second.items[2]).countCode).number, 1);
    EXPECT_EQ(Split(first.items[1]).dayCode, 'X');
    EXPECT_EQ(report::DecodeDays(Split(second.items[2]).dayCode).days, 0);
}

// ---- the saved text ----

TEST(JoinLines, EveryLineEndsWithCrLf)
{
    struct Case {
        std::vector<std::string> lines;
        std::string text;
    };
    // An empty list gives no text at all, but a single empty line still gives its CR LF, so the
    // two remain distinct. Bytes such as \xE9 pass through unchanged.
    const Case cases[] = {
        {{}, ""},
        {{"one"}, "one\r\n"},
        {{""}, "\r\n"},
        {{"a", "", "b c", "\xE9t\xE9"}, "a\r\n\r\nb c\r\n\xE9t\xE9\r\n"},
    };
    for (const auto& c : cases) {
        testing_lines::VectorLines list;
        list.items = c.lines;
        EXPECT_EQ(report::JoinLines(list), c.text);
    }
}

// Any list goes out through the buffer in whole blocks, the rest at the end,
// and a refused block ends the writing with the error.
TEST(WriteList, GoesOutInBlocksOfTheBuffer)
{
    struct Blocks : tv::BufferedOut {
        explicit Blocks(size_t capacity) : BufferedOut(capacity) {}
        std::vector<std::string> blocks;
        size_t refuseAt = SIZE_MAX;
        void Emit(const char* data, size_t size) override
        {
            // The size is the number of blocks accepted so far, so refuseAt = 2 lets two through
            // and throws on the third. The default of SIZE_MAX is never reached.
            if (blocks.size() == refuseAt)
                throw std::runtime_error("Stream write error");
            blocks.emplace_back(data, size);
        }
    };
    testing_lines::VectorLines list;
    list.items = {"", "a", "seven..", "eight...", std::string(30, 'x'), "end"};
    const std::string text =
        "\r\na\r\nseven..\r\neight...\r\n" + std::string(30, 'x') + "\r\nend\r\n";
    // The text is 61 bytes long. Capacity 1 splits every CR LF, 7 leaves eight full blocks and a
    // rest of 5 bytes, and 64 and 1000 hold everything in one block.
    for (const size_t capacity : {1, 2, 7, 8, 9, 64, 1000}) {
        Blocks out(capacity);
        // Nothing here flushes the buffer afterwards, so WriteList must send the rest itself or
        // the joined text would lack its end.
        report::WriteList(list, out);
        std::string joined;
        for (size_t i = 0; i < out.blocks.size(); ++i) {
            joined += out.blocks[i];
            if (i + 1 < out.blocks.size())
                EXPECT_EQ(out.blocks[i].size(), capacity) << capacity;
            else
                EXPECT_LE(out.blocks[i].size(), capacity) << capacity;
        }
        EXPECT_EQ(joined, text) << capacity;
    }
    Blocks refusing(8);
    // At 8 bytes a block the 61 bytes need eight blocks, so the third is refused in the middle of
    // the list and the exception has to come out through WriteList.
    refusing.refuseAt = 2;
    EXPECT_THROW(report::WriteList(list, refusing), std::runtime_error);
    EXPECT_EQ(refusing.blocks.size(), 2u);
}

// ---- the generator ----

TEST(Random, SameSeedSameDrawsOtherSeedOtherDraws)
{
    report::Random a(42), b(42), c(43);
    std::vector<int> da, db, dc;
    // With a bound of a million, 32 equal draws from two different seeds by chance are practically
    // ruled out.
    for (int i = 0; i < 32; ++i) {
        da.push_back(a.Below(1000000));
        db.push_back(b.Below(1000000));
        dc.push_back(c.Below(1000000));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
}

TEST(Random, DrawsStayBelowTheBoundAndCoverIt)
{
    // Bound 1 leaves 0 as the sole answer, and INT_MAX is the largest bound an int can hold.
    for (int bound : {1, 2, 3, 26, 1000, INT_MAX}) {
        report::Random random(0);
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Below(bound);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, bound);
        }
    }
    for (unsigned long long seed : {0ULL, 1ULL, 0xFFFFFFFFFFFFFFFFULL}) {
        report::Random random(seed);
        std::vector<int> seen(26);
        for (int i = 0; i < 26000; ++i)
            ++seen[static_cast<size_t>(random.Below(26))];
        for (int count : seen) {
            // 26000 draws over 26 values average 1000 each, with a standard deviation of about 31,
            // so the limits lie more than six deviations away. As the seeds are fixed, the counts
            // repeat from run to run.
            EXPECT_GT(count, 800);
            EXPECT_LT(count, 1200);
        }
    }
}

TEST(Random, BoundBelowOneGivesZero)
{
    report::Random random(7);
    // No number from 0 up lies below such a bound, so 0 is the agreed answer.
    EXPECT_EQ(random.Below(0), 0);
    EXPECT_EQ(random.Below(-3), 0);
}

}  // namespace
