// Reading a saved list: decodes its sequence line with the report's own code
// tables and says whether the file is still what the program wrote. Portable;
// works on the file's bytes only, read once from start to end in pieces, so a
// file of any size takes little memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

struct Finding {
    FindingKind kind;
    long long line;  // 1-based; 0 when no one line is meant
    std::string text;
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
    long long itemLines = 0;  // lines in the item positions, up to the end line
    long long lines = 0;      // all lines, the last one counted even without a line end
    std::vector<Finding> findings;
    std::string notAListReason;  // kNotAList only

    bool Has(FindingKind kind) const;
};

// Where Check reads the bytes of a list from.
class Source {
public:
    virtual ~Source() = default;
    // Up to `capacity` bytes into `buffer`; 0 at the end. Throws on a read
    // error.
    virtual size_t Read(char* buffer, size_t capacity) = 0;
    // Back to the first byte, for a second reading.
    virtual void Restart() = 0;
};

// Memory stays small whatever the file: what is kept of a line is its first
// bytes, its length and its blanks at either end; of the file, the facts
// the verdict needs. Only the findings grow, with what there is to print.
// Line-end faults before the first line the program writes are findings only
// if such a line comes; more than `earlyRuns` runs of them are let go, and a
// file where such a line does come is read a second time (tests lower it).
inline constexpr size_t kEarlyRuns = 4096;
Result Check(Source& source, size_t earlyRuns = kEarlyRuns);
// The same, on bytes in memory.
Result Check(std::string_view bytes);

// bytes as printable ASCII: a byte outside it, or a backslash, as \xHH.
std::string Escaped(std::string_view bytes);

std::string_view FindingName(FindingKind kind);  // stable identifiers, for --json
std::string_view VerdictName(Verdict verdict);   // likewise

// The value of a field as a reader says it: "3", "more than 20", ...
std::string CountText(const Result& result, const Field& field);
std::string DaysText(const Result& result, const Field& field);

// The block for one file; every line ends in '\n'.
std::string Readable(std::string_view name, const Result& result);
// One JSON object and '\n'. Bytes of the name from 128 up become \u0080 to
// \u00ff; everything else the file holds appears only as escaped codes.
std::string Json(std::string_view name, const Result& result);

}  // namespace tvcheck
