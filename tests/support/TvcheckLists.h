// Lists for the checker's tests, made by the report code itself, and the
// edits a list may suffer on its way, each with the findings it must give.
#pragma once

#include <functional>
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

// The base list: 5 items, run 5, 7 days. Lines: 1 header, 2-6 items,
// 7 sequence line, 8 end line.
inline constexpr int kBaseItems = 5;
inline constexpr size_t kSeq = kBaseItems + 1;

inline std::string Base(bool flip) { return MakeReport(kBaseItems, flip, 4, 107, 100).bytes; }

using Edit = std::function<std::string(const std::string&)>;

inline Edit OnLines(std::function<void(std::vector<std::string>&)> change)
{
    return [change](const std::string& bytes) {
        std::vector<std::string> lines = SplitCrLf(bytes);
        change(lines);
        return JoinCrLf(lines);
    };
}

// Every CR LF turned into a CR alone, as some editors save text.
inline std::string CrOnly(const std::string& bytes)
{
    std::string out;
    for (const char c : bytes)
        if (c != '\n')
            out += c;
    return out;
}

inline std::string CodeOf(CodeTable table, int n)
{
    return std::string(report::EncodeNumber(table, n));
}

struct EditCase {
    const char* name;
    std::function<Edit(bool flip)> edit;
    std::set<FindingKind> kinds;  // exactly these findings
    const char* says;             // and one of them says this
};

inline const std::vector<EditCase>& EditCases()
{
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
                 l[kSeq].replace(report::kCountCodeAt, 2, CodeOf(report::CountCodeTable(flip), 7));
             });
         },
         {FindingKind::kItemsRemoved},
         "2 item lines removed: the count code says 7"},
        {"count code changed to no table",
         [](bool) {
             return OnLines([](auto& l) { l[kSeq].replace(report::kCountCodeAt, 2, "QQ"); });
         },
         {FindingKind::kUnknownCode},
         "the count code 'QQ' is in neither table"},
        {"run code changed to no table",
         [](bool) {
             return OnLines([](auto& l) { l[kSeq].replace(report::kRunCodeAt, 2, "ZZ"); });
         },
         {FindingKind::kUnknownCode},
         "the run code 'ZZ' is in neither table"},
        {"run code taken from the count's table",
         [](bool flip) {
             return OnLines([flip](auto& l) {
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
                 return b.substr(0, b.find("scanner sequence") + report::kRunCodeAt);
             };
         },
         {FindingKind::kSequenceMalformed, FindingKind::kEndMissing, FindingKind::kLineEnd},
         "cut short"},
        {"cut off after the sequence line",
         [](bool) { return [](const std::string& b) { return b.substr(0, b.size() - 19); }; },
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
         [](bool) {
             return OnLines([](auto& l) { l[0].replace(l[0].find("Additional"), 10, "Further"); });
         },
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
