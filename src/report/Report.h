// Finishing the report (header, items, sequence line, end line) and writing
// the list as a saved file holds it. Portable.
#pragma once

#include <string>

#include "base/BufferedOut.h"
#include "base/Lines.h"
#include "report/Codes.h"

namespace report {

// The program's source of random integers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform integer in [0, bound).
    virtual int Below(int bound) = 0;
};

// The program's one generator, seeded from the given clock value.
class Random : public RandomSource {
public:
    explicit Random(unsigned long long seed);
    int Below(int bound) override;

private:
    unsigned long long state_;
};

// One draw from {0, 1}; true when it is 1.
bool DrawCodeFlip(RandomSource& random);

// The 31-character sequence line. Draws two filler letters, then one.
std::string SequenceLine(int itemCount, int numRuns, int daysSince, bool codeFlip,
                         RandomSource& random);

// Counts the items, adds one to numRuns, puts the header on top and appends
// the sequence line (days since = today - lastdate) and the end line.
void FinishReport(tv::Lines& list, RandomSource& random, bool codeFlip, int& numRuns, int today,
                  int lastdate);

// Writes every line followed by CR LF, one line at a time, so that any list
// can be written whatever its size.
void WriteList(const tv::Lines& list, tv::BufferedOut& out);

// The same text whole, as a saved file holds it.
std::string JoinLines(const tv::Lines& list);

}  // namespace report
