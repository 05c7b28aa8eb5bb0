#include "report/Report.h"

#include <climits>
#include <cstdint>

#include "report/Codes.h"

namespace report {

namespace {

// splitmix64: full 64-bit period, and every seed (0 included) is fine.
std::uint64_t NextRandom(unsigned long long& state)
{
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

char DrawFiller(RandomSource& random)
{
    return static_cast<char>(kFillerFirst + random.Below(kFillerLast - kFillerFirst + 1));
}

}  // namespace

Random::Random(unsigned long long seed) : state_(seed) {}

// A bound below 1 has no valid result; 0 keeps callers' indexing safe.
int Random::Below(int bound)
{
    if (bound <= 1)
        return 0;
    const std::uint64_t range = static_cast<std::uint64_t>(bound);
    // Rejecting the few lowest values makes what is left a whole number of
    // copies of [0, bound), so the remainder has no bias.
    const std::uint64_t threshold = (0 - range) % range;
    for (;;) {
        const std::uint64_t r = NextRandom(state_);
        if (r >= threshold)
            return static_cast<int>(r % range);
    }
}

bool DrawCodeFlip(RandomSource& random) { return random.Below(2) == 1; }

std::string SequenceLine(int itemCount, int numRuns, int daysSince, bool codeFlip,
                         RandomSource& random)
{
    const char filler1 = DrawFiller(random);
    const char filler2 = DrawFiller(random);
    const char filler3 = DrawFiller(random);

    std::string line;
    line.reserve(kSequenceLineLength);
    line += kSequenceTag;
    line += EncodeNumber(CountCodeTable(codeFlip), itemCount);
    line += kSequenceSeparator;
    line += filler1;
    line += filler2;
    line += EncodeNumber(RunCodeTable(codeFlip), numRuns);
    line += filler3;
    line += EncodeDays(daysSince);
    return line;
}

void FinishReport(tv::Lines& list, RandomSource& random, bool codeFlip, int& numRuns, int today,
                  int lastdate)
{
    const int itemCount = list.Count();
    // The run count wraps like the 32-bit counter it is stored as; past
    // INT_MAX it turns negative and shows the fallback code.
    numRuns = static_cast<int>(static_cast<unsigned>(numRuns) + 1u);
    list.InsertFront(kHeaderLine);

    // Stored day numbers can be anything; the difference must not overflow,
    // and clamping keeps out-of-range differences out of range.
    long long DaysSince = static_cast<long long>(today) - lastdate;
    if (DaysSince > INT_MAX)
        DaysSince = INT_MAX;
    if (DaysSince < INT_MIN)
        DaysSince = INT_MIN;

    list.Append(SequenceLine(itemCount, numRuns, static_cast<int>(DaysSince), codeFlip, random));
    list.Append(kEndLine);
}

void WriteList(const tv::Lines& list, tv::BufferedOut& out)
{
    const int count = list.Count();
    for (int i = 0; i < count; ++i) {
        out.Write(list.Get(i));
        out.Write("\r\n", 2);
    }
    out.Flush();
}

std::string JoinLines(const tv::Lines& list)
{
    struct StringOut : tv::BufferedOut {
        std::string text;
        void Emit(const char* data, size_t size) override { text.append(data, size); }
    } out;
    WriteList(list, out);
    return out.text;
}

}  // namespace report
