// The edits a list may suffer on its way, each with the findings it must
// give, made on a list of the report code's own (TvcheckLists.h).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "report/Codes.h"
#include "support/TvcheckLists.h"
#include "tvcheck/Result.h"

namespace testing_tvcheck {

// The base list: 5 items, run 5, 7 days. Lines: 1 header, 2-6 items,
// 7 sequence line, 8 end line.
inline constexpr int kBaseItems = 5;
inline constexpr size_t kSeq = kBaseItems + 1;

// The 4 is the run count before this report, which the list then states as run 5, and 107 - 100
// gives the 7 days. The seed stays at its default of 1. flip chooses which code table serves the
// count and which the run.
inline std::string Base(bool flip) { return MakeReport(kBaseItems, flip, 4, 107, 100).bytes; }

using Edit = std::function<std::string(const std::string&)>;

// Makes an Edit that splits the list at CR LF, lets change work on the bare lines and joins them
// again. Joining ends each line in CR LF, the last one too: the late path of 18 characters pushed
// behind the end line makes 20 bytes. An edit that cuts a line short or alters line ends therefore
// has to work on the bytes instead.
inline Edit OnLines(std::function<void(std::vector<std::string>&)> change)
{
    // change is captured by copy because the returned Edit outlives this call.
    return [change](const std::string& bytes) {
        std::vector<std::string> lines = SplitCrLf(bytes);
        change(lines);
        return JoinCrLf(lines);
    };
}

// Every CR LF turned into a CR alone, as some editors save text.
inline std::string CrOnly(const std::string& bytes)
{
    // In a joined list each line's LF follows its CR, so dropping the LFs leaves one CR as the end
    // of each line.
    std::string out;
    for (const char c : bytes)
        if (c != '\n')
            out += c;
    return out;
}

// The code for n in the given table. The rows put it over two characters of the sequence line, so
// that line keeps its 31 characters and its other fields stay in place.
inline std::string CodeOf(CodeTable table, int n)
{
    return std::string(report::EncodeNumber(table, n));
}

// One row of the table: an edit for Base(flip) and what the checker must find in the outcome.
struct EditCase {
    const char* name;
    // Must be called with the same flip as Base, since the two rows that use CodeOf pick their
    // table by it. The other rows ignore it.
    std::function<Edit(bool flip)> edit;
    // A set, as Kinds() returns: two findings of one kind count once here.
    std::set<FindingKind> kinds;  // exactly these findings
    // May be just a part of the finding's text, such as "cut short".
    const char* says;             // and one of them says this
};

// The rows rely on the exact shape of Base: changing kBaseItems or the names from Items() shifts
// the line numbers and counts in the expected texts. Rows that cut from the end count bytes: 19 is
// the whole end line with its CR LF, while 8 is that CR LF and six characters of the line.
inline const std::vector<EditCase>& EditCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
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
             // The new line has the form of a path the scan lists, so only the count is wrong, 6
             // items against 5. The next row adds a line without that form and gets kNotAnItem as
             // well.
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
             // flip is captured to stay in the table the count code already uses; a code from the
             // other one would share the run code's table. The list still holds 5 items, so a code
             // for 7 reads as 2 removed.
             return OnLines([flip](auto& l) {
                 l[kSeq].replace(report::kCountCodeAt, 2, CodeOf(report::CountCodeTable(flip), 7));
             });
         },
         {FindingKind::kItemsRemoved},
         "2 item lines removed: the count code says 7"},
        {"count code changed to no table",
         [](bool) {
             // With no readable count there is nothing to compare the items with, so no finding
             // about removed or added items is expected.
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
             // The number stays 5, the true run, so that the table is the only thing wrong.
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
             // The sequence line begins with this tag, so the cut falls just before its run code.
             // Enough remains for the line to count as malformed, not missing.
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
             // The counterpart of CrOnly: the CRs go and the LFs stay.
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
             // Only one word differs, so the line still passes for a header and is reported as
             // malformed, not missing.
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
             // Four characters replace four, so the line's length and the codes around the
             // separator stay right and only the separator is reported.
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

}  // namespace testing_tvcheck
