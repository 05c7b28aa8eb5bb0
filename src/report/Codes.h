// The code tables of the sequence line and the fixed texts of a report.
// This is the one definition: the report code writes with it and the list
// checker reads with it, so a saved list can always be decoded. Never change
// a value here, or lists saved earlier no longer decode. Portable.
//
// A sequence line, by position (fields never move, so fillers may use any
// letter):
//
//   0         1         2         3
//   0123456789012345678901234567890
//   scanner sequence 3.CC.11.ffRRfD
//
//   CC  count code: number of items    (table A when the run's flip is 1, else B)
//   RR  run code: scans run in all     (the other table)
//   D   day code: days since last use
//   f   filler letters, random, carry nothing
#pragma once

#include <string_view>

namespace report {

inline constexpr int kCodeCount = 21;  // numbers 0 to 20
inline constexpr int kDayCount = 11;   // 0 to 10 days

struct CodeRow {
    char a[3];
    char b[3];
};

// Row n holds the codes of the number n.
inline constexpr CodeRow kCodeRows[kCodeCount] = {
    //  A      B         number
    {"QF", "LP"},  //   0
    {"MZ", "CH"},  //   1
    {"TR", "WE"},  //   2
    {"KB", "NV"},  //   3
    {"XH", "GA"},  //   4
    {"PL", "SY"},  //   5
    {"DW", "BU"},  //   6
    {"JN", "RX"},  //   7
    {"GS", "ZK"},  //   8
    {"VE", "FW"},  //   9
    {"CY", "JT"},  //  10
    {"RK", "PD"},  //  11
    {"WT", "ME"},  //  12
    {"HX", "VB"},  //  13
    {"NP", "KQ"},  //  14
    {"BG", "YR"},  //  15
    {"ZJ", "DN"},  //  16
    {"LD", "XS"},  //  17
    {"FU", "HM"},  //  18
    {"YM", "UC"},  //  19
    {"SC", "TZ"},  //  20
};

// Both tables: any number outside 0 to 20, negative ones included.
inline constexpr char kFallbackCode[3] = "EQ";

// Entry d is the code of d days since the last use.
inline constexpr char kDayCodes[kDayCount] = {
    // 0    1    2    3    4    5    6    7    8    9   10
    '4', 'K', '9', 'R', '2', 'W', '7', 'H', '3', 'T', '5',
};

// Any other number of days: more than 10, or the clock set back.
inline constexpr char kDayFallback = 'X';

// Fillers are drawn uniformly from this range.
inline constexpr char kFillerFirst = 'A';
inline constexpr char kFillerLast = 'Z';

inline constexpr char kSequenceTag[] = "scanner sequence 3.";
inline constexpr char kSequenceSeparator[] = ".11.";

// Field positions and lengths in the sequence line.
inline constexpr int kTagAt = 0;
inline constexpr int kTagLength = static_cast<int>(sizeof kSequenceTag) - 1;
inline constexpr int kCountCodeAt = kTagAt + kTagLength;
inline constexpr int kSeparatorAt = kCountCodeAt + 2;
inline constexpr int kSeparatorLength = static_cast<int>(sizeof kSequenceSeparator) - 1;
inline constexpr int kFillerPairAt = kSeparatorAt + kSeparatorLength;
inline constexpr int kRunCodeAt = kFillerPairAt + 2;
inline constexpr int kFillerAt = kRunCodeAt + 2;
inline constexpr int kDayCodeAt = kFillerAt + 1;
inline constexpr int kSequenceLineLength = kDayCodeAt + 1;
static_assert(kSequenceLineLength == 31, "the sequence line is 31 characters");

extern const char kHeaderLine[];    // first line of a finished report
extern const char kEndLine[];       // last line of a finished report
extern const char kSaveFileName[];  // the saved list, in the working folder

enum class CodeTable { kA, kB };

// Table A serves the count when the run's flip is 1, table B otherwise; the
// run code always comes from the other one.
constexpr CodeTable CountCodeTable(bool codeFlip)
{
    return codeFlip ? CodeTable::kA : CodeTable::kB;
}
constexpr CodeTable RunCodeTable(bool codeFlip) { return codeFlip ? CodeTable::kB : CodeTable::kA; }

// Two letters: the table's entry for 0 to 20, else the fallback code.
constexpr std::string_view EncodeNumber(CodeTable table, long long number)
{
    if (number < 0 || number >= kCodeCount)
        return std::string_view(kFallbackCode, 2);
    const CodeRow& row = kCodeRows[number];
    return std::string_view(table == CodeTable::kA ? row.a : row.b, 2);
}

// The day code for 0 to 10 days, else the fallback character.
constexpr char EncodeDays(long long days)
{
    return days >= 0 && days < kDayCount ? kDayCodes[days] : kDayFallback;
}

enum class CodeKind {
    kEntry,     // an entry of a table: table and number are set
    kFallback,  // the fallback: the number was outside the table
    kUnknown,   // in no table: the line was not written by the program
};

struct DecodedCode {
    CodeKind kind = CodeKind::kUnknown;
    CodeTable table = CodeTable::kA;
    int number = -1;
};

constexpr DecodedCode DecodeCode(std::string_view code)
{
    DecodedCode out;
    if (code == std::string_view(kFallbackCode, 2)) {
        out.kind = CodeKind::kFallback;
        return out;
    }
    for (int n = 0; n < kCodeCount; ++n) {
        if (code == std::string_view(kCodeRows[n].a, 2) ||
            code == std::string_view(kCodeRows[n].b, 2)) {
            out.kind = CodeKind::kEntry;
            out.table = code == std::string_view(kCodeRows[n].a, 2) ? CodeTable::kA : CodeTable::kB;
            out.number = n;
            return out;
        }
    }
    return out;
}

struct DecodedDays {
    CodeKind kind = CodeKind::kUnknown;
    int days = -1;
};

constexpr DecodedDays DecodeDays(char code)
{
    DecodedDays out;
    if (code == kDayFallback) {
        out.kind = CodeKind::kFallback;
        return out;
    }
    for (int d = 0; d < kDayCount; ++d) {
        if (kDayCodes[d] == code) {
            out.kind = CodeKind::kEntry;
            out.days = d;
            return out;
        }
    }
    return out;
}

constexpr bool IsFillerLetter(char c) { return c >= kFillerFirst && c <= kFillerLast; }

}  // namespace report
