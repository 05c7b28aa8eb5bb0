// Lists for the checker's tests, made by the report code itself, and what
// a test says of the Result it gets (TvcheckEdits.h: the edits a list may
// suffer on its way).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/Product.h"
#include "report/Codes.h"
#include "report/Report.h"
#include "support/VectorLines.h"
#include "tvcheck/Output.h"
#include "tvcheck/Result.h"
#include "tvcheck/Wording.h"

namespace testing_tvcheck {

using report::CodeTable;
using tvcheck::FindingKind;

// The version the program's own header names ("2.5").
inline std::string OwnVersion()
{
    const std::string nameAndVersion = TV_NAME_AND_VERSION;
    return nameAndVersion.substr(nameAndVersion.rfind(' ') + 1);
}

// Every draw is 0: fillers are all 'A'.
class ZeroRandom : public report::RandomSource {
public:
    int Below(int) override { return 0; }
};

// Items as the scan writes them: lower-case paths on c:\ (some with ANSI
// bytes) the name rules pick, then hosts lines one hosts rule picks.
inline std::vector<std::string> Items(int n)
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

// Paths the scan writes under some readings of lead bytes only (Result.h):
// 0x81 is a lead byte in 932 and in 81 to FE, 0xA0 in 81 to FE only; a lead
// byte makes the "A" after it a trail byte, not a capital, and the "\" after
// it no separator.
namespace readings {
inline const std::string leadA =
    "c:\\fx\\\x81"
    "Akeygen.exe";                                               // 932, 81 to FE
inline const std::string leadSlash = "c:\\fx\\\x81\\crypt.dll";  // none
inline const std::string wideA =
    "c:\\fx\\\xA0"
    "Akeygen.exe";                                               // 81 to FE
inline const std::string wideSlash = "c:\\fx\\\xA0\\crypt.dll";  // none, 932
}  // namespace readings

// A finished report of these items, as the program makes it.
inline std::string ListOf(const std::vector<std::string>& items)
{
    testing_lines::VectorLines list;
    list.items = items;
    ZeroRandom random;
    int numRuns = 1;
    report::FinishReport(list, random, false, numRuns, 10, 9);
    return report::JoinLines(list);
}

// The items alone, as a scan that ended with an error saves them.
inline std::string ItemsOnlyOf(const std::vector<std::string>& items)
{
    testing_lines::VectorLines list;
    list.items = items;
    return report::JoinLines(list);
}

struct Made {
    std::string bytes;
    int numRunsAfter = 0;
};

inline Made MakeReport(int itemCount, bool codeFlip, int numRuns, int today, int lastdate,
                       unsigned long long seed = 1)
{
    testing_lines::VectorLines list;
    list.items = Items(itemCount);
    report::Random random(seed);
    report::FinishReport(list, random, codeFlip, numRuns, today, lastdate);
    return {report::JoinLines(list), numRuns};
}

inline std::vector<std::string> SplitCrLf(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

inline std::string JoinCrLf(const std::vector<std::string>& lines)
{
    testing_lines::VectorLines list;
    list.items = lines;
    return report::JoinLines(list);
}

inline std::set<FindingKind> Kinds(const tvcheck::Result& r)
{
    std::set<FindingKind> kinds;
    for (const auto& f : r.findings)
        kinds.insert(f.kind);
    return kinds;
}

inline std::string Names(const std::set<FindingKind>& kinds)
{
    std::string out;
    for (const FindingKind k : kinds)
        out += std::string(tvcheck::FindingName(k)) + " ";
    return out;
}

inline std::string AllText(const tvcheck::Result& r)
{
    std::string out;
    for (const auto& f : r.findings)
        out += tvcheck::FindingText(f) + "\n";
    return out;
}

// The same, each behind its kind's name.
inline std::string Findings(const tvcheck::Result& r)
{
    std::string out;
    for (const auto& f : r.findings)
        out += std::string(tvcheck::FindingName(f.kind)) + ": " + tvcheck::FindingText(f) + "\n";
    return out;
}

// A list of three items, as the tests of the output and the command read it.
inline std::string SmallReport()
{
    testing_lines::VectorLines list;
    list.items = {"c:\\a\\keygen.exe", "c:\\b\\crack.exe", "hosts 127.0.0.1 adobeereg.com"};
    ZeroRandom random;
    int numRuns = 4;
    report::FinishReport(list, random, false, numRuns, 10, 3);
    return report::JoinLines(list);
}

}  // namespace testing_tvcheck
