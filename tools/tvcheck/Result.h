// What the checker finds out about a list: facts only. Their wording is
// made in Wording.cpp, and nowhere else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "report/Codes.h"

namespace tvcheck {

enum class Verdict {
    kConsistent,          // a finished report whose sequence line fits its lines
    kNotConsistent,       // see the findings
    kScanEndedWithError,  // items only, each line intact: what a failed scan leaves
    kEmpty,               // 0 bytes: saved before any scan, or a scan failed first
    kNotAList,            // not one line the program writes
};

enum class NotAListReason {
    kNone,  // the file is a list
    kUtf16,
    kBinary,  // a NUL byte
    kNoListLine,
};

enum class FieldKind {
    kEntry,     // a table entry: value is set (and table, for count and run)
    kFallback,  // the fallback: outside the table
    kUnknown,   // in no table
    kAbsent,    // no sequence line, or it stops before this field
};

struct Field {
    FieldKind kind = FieldKind::kAbsent;
    std::string code;  // as found; empty when absent
    int value = -1;
    std::optional<report::CodeTable> table;
};

enum class FindingKind {
    kItemsRemoved,
    kItemsAdded,
    kHeaderMissing,
    kHeaderMalformed,
    kHeaderOutOfPlace,
    kSequenceMissing,
    kSequenceMalformed,
    kSequenceOutOfPlace,
    kSequenceRepeated,
    kEndMissing,
    kEndMalformed,
    kUnknownCode,
    kSameTable,
    kLineEnd,
    kAfterEnd,
    kNotAnItem,
    kByteOrderMark,
    kItemsOnly,
};

// Which case of its kind a finding is, for the kinds with more than one.
enum class Detail {
    kNone,
    // kLineEnd: how the lines end.
    kLf,
    kCrAtEnd,    // a CR, the file's last byte: cut off between CR and LF
    kNoLineEnd,  // the file ends inside the line
    kLoneCr,
    // kSequenceMalformed: what is wrong with the line.
    kTag,
    kLength,
    kSeparator,
    kFiller,
    // kUnknownCode: which code.
    kCountCode,
    kRunCode,
    kDayCode,
    kHeaderRepeated,  // kHeaderOutOfPlace: line 1 is the header as well
    kFirstIsItem,     // kHeaderMissing: line 1 is already an item
    kCutShort,        // kEndMalformed: cut short rather than changed
    kFallbackCount,   // kItemsRemoved: the count code says only "more than 20"
};

// A fault: its kind, where it is, and the numbers and codes it is about.
// Each field past `detail` is set only for the kinds named beside it.
struct Finding {
    Finding(FindingKind k, long long at, Detail d = Detail::kNone) : kind(k), line(at), detail(d) {}

    FindingKind kind;
    long long line;  // 1-based; 0 when no one line is meant
    Detail detail;
    long long last = 0;  // kLineEnd, kNotAnItem: the last line of the run
    // What the file holds, and what it should: the item lines and the count
    // code's number (kItemsRemoved, kItemsAdded; only `have` with
    // kFallbackCount), the sequence line's characters and its length
    // (kLength); the bytes after the end line (kAfterEnd: `have`).
    long long have = 0;
    long long said = 0;
    // kSequenceOutOfPlace: the end line (0: none, the line belongs last);
    // kSequenceRepeated: the line the facts are read from.
    long long otherLine = 0;
    long long character = 0;  // kFiller: where in the line, 1-based
    // The bytes found in the sequence line: the code (kUnknownCode), the
    // separator, the filler; kSameTable: the count code.
    std::string code;
    std::string runCode;                     // kSameTable
    std::optional<report::CodeTable> table;  // kSameTable: the one both codes are from
    std::vector<long long> lines;            // kSequenceRepeated: every sequence line
};

struct Result {
    Verdict verdict = Verdict::kNotAList;
    Field count;  // items listed
    Field run;    // scans run
    Field days;   // days since last use
    // Which table served which field, as far as the codes tell.
    std::optional<report::CodeTable> countTable;
    std::optional<report::CodeTable> runTable;
    bool sequenceLine = false;  // one was found, whole or not
    long long itemLines = 0;    // lines in the item positions, up to the end line
    long long lines = 0;        // all lines, the last one counted even without a line end
    std::vector<Finding> findings;
    NotAListReason notAListReason = NotAListReason::kNone;  // kNotAList only

    bool Has(FindingKind kind) const
    {
        for (const Finding& f : findings)
            if (f.kind == kind)
                return true;
        return false;
    }
};

}  // namespace tvcheck
