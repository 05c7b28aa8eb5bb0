// What the checker finds out about a list: facts only. Their wording is
// made in Wording.cpp and FindingKinds.cpp, and nowhere else.
#pragma once

#include <array>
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

// The program, a 32-bit one, keeps its list in memory byte for byte, each
// line beside more than the two bytes of its CR LF, and has at most 4 GiB
// of memory: no list it saves is larger than this.
inline constexpr unsigned long long kLargestList = 4ULL << 30;

enum class NotAListReason {
    kNone,  // the file is a list
    kUtf16,
    kBinary,  // a NUL byte before any line the program writes
    kNul,     // a NUL byte after such lines, before the end line
    kNoListLine,
    kTooLarge,  // larger than kLargestList
};

// The readings of lead bytes a list may have been written with, since the
// sender's code page is not known; each item is judged under each, and the
// list under the one that writes all its items.
enum class Reading {
    kNone,       // without lead bytes: the single-byte code pages and UTF-8
    k932,        // code page 932's lead bytes (base/CodePageLeads.h)
    k81ToFe,     // lead bytes 0x81 to 0xFE: code pages 936, 949 and 950
    kUndecided,  // (of a list) more than one of them writes every item, and
                 // they read its bytes apart: the items do not tell which
    kMixed,      // (of a list) no one of them writes every item: the finding
                 // kCodePagesMixed names lines that disagree
};
inline constexpr size_t kReadings = 3;  // kNone, k932 and k81ToFe, in that order

// Readings as a set: bit 1 << r for the reading r.
using ReadingSet = unsigned;
inline constexpr ReadingSet kEveryReading = (1U << kReadings) - 1;
inline constexpr ReadingSet Only(Reading r) { return 1U << static_cast<unsigned>(r); }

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

// Each kind has its row in FindingKinds.cpp: its name, its heading and its
// words.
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
    kNulByte,  // after the end line; the file is read no further
    kItemsOnly,
    // Items the scan could not have written.
    kPathNotAsWalked,
    kPathNotPicked,
    kPathAfterHosts,
    kHostsNotAsRead,
    kHostsNotPicked,
    kHostsRepeat,
    // Items that no one code page writes together.
    kCodePagesMixed,
};
inline constexpr size_t kFindingKinds = static_cast<size_t>(FindingKind::kCodePagesMixed) + 1;

// Of each kind, the first few findings are kept and the rest only counted,
// so that memory stays small whatever a file holds.
inline constexpr size_t kShown = 10;

// Which case of its kind a finding is, for the kinds with more than one.
enum class Detail {
    kNone,
    // kLineEnd: how the lines end.
    kLf,
    kCrAtEnd,    // a CR, the file's last byte: cut off between CR and LF
    kNoLineEnd,  // the file ends inside the line
    kLoneCr,
    kStrayCr,   // CRs before the CR LF (CR CR LF)
    kStrayTab,  // tabs, maybe CRs too, before the CR LF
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
    // kPathNotAsWalked, kHostsNotAsRead: what the scan would have done
    // otherwise.
    kControlByte,  // no Windows name holds one; the walk writes its form
    kCapital,      // lower-cased
    kDriveOnly,    // "c:\" is no file
    kTooLong,      // longer than a Windows path
    kSlash,        // no Windows name holds "/"
    kUnholdable,   // "<", ">", "\"", "*", ":" or "|" outside a form: no name holds one
    kEmptyName,    // "\\": a folder of no name
    kDotName,      // a folder "." or "..", which the walk never enters
    kTrimmedEnd,   // ends in a blank or a control byte's form, which the walk trims
    kComment,      // a hosts line is cut at "#"
    kNul,          // listed as a blank
    kCtrlZ,        // ends the hosts file
};

// A fault: its kind, where it is, and the numbers and codes it is about.
// Each field past `detail` is set only for the kinds named beside it.
struct Finding {
    Finding(FindingKind k, long long at, Detail d = Detail::kNone) : kind(k), line(at), detail(d) {}

    FindingKind kind;
    long long line;  // 1-based; 0 when no one line is meant
    Detail detail;
    // kLineEnd, kNotAnItem and the item kinds: the last line of the run.
    long long last = 0;
    // What the file holds, and what it should: the item lines and the count
    // code's number (kItemsRemoved, kItemsAdded; only `have` with
    // kFallbackCount), the sequence line's characters and its length
    // (kLength); the bytes after the end line (kAfterEnd: `have`); the
    // sequence lines in all (kSequenceRepeated: `have`); the copies in a row
    // and the copies the scan lists of it at a time (kHostsRepeat).
    long long have = 0;
    long long said = 0;
    // kSequenceOutOfPlace: the end line (0: none, the line belongs last);
    // kSequenceRepeated: the line the facts are read from; kPathAfterHosts:
    // the first hosts line.
    long long otherLine = 0;
    long long character = 0;  // kFiller: where in the line, 1-based
    // The bytes found in the sequence line: the code (kUnknownCode), the
    // separator, the filler; kSameTable: the count code.
    std::string code;
    std::string runCode;                     // kSameTable
    std::optional<report::CodeTable> table;  // kSameTable: the one both codes are from
    // kSequenceRepeated: the first kShown sequence lines; kCodePagesMixed:
    // the lines that disagree, for each reading the first item it does not
    // write, in order.
    std::vector<long long> lines;
    std::vector<ReadingSet> readings;  // kCodePagesMixed: the readings that write each of `lines`
};

struct Result {
    Verdict verdict = Verdict::kNotAList;
    std::string version;  // the program's version the header line names; "" for none
    Field count;          // items listed
    Field run;            // scans run
    Field days;           // days since last use
    // Which table served which field, as far as the codes tell.
    std::optional<report::CodeTable> countTable;
    std::optional<report::CodeTable> runTable;
    bool sequenceLine = false;      // one was found, whole or not
    long long itemLines = 0;        // lines in the item positions, up to the end line
    long long lines = 0;            // all lines, the last one counted even without a line end
    std::vector<Finding> findings;  // the first kShown of each kind, in the order found
    std::array<long long, kFindingKinds> notShown{};        // of each kind, those past them
    NotAListReason notAListReason = NotAListReason::kNone;  // kNotAList only
    // The reading of lead bytes that writes every item the scan can have
    // written under some reading (an item under none has a finding of its
    // own), and so the kind of code page the list was saved in: what to
    // decode the items by. kNone also for items without a byte from 0x81 to
    // 0xFE, which every reading reads alike, and for a list of no items;
    // kUndecided where the bytes do not tell between readings, kMixed where
    // no one reading writes them all (with a kCodePagesMixed finding).
    Reading reading = Reading::kNone;
    // The readings under which the scan writes every such item (none, for
    // kMixed): of kUndecided, the ones the bytes do not tell between.
    ReadingSet readings = kEveryReading;

    // Adds a finding, or only counts it when kShown of its kind are in;
    // either way the finding returned is the one to fill in.
    Finding& Add(FindingKind kind, long long line, Detail detail = Detail::kNone)
    {
        size_t same = 0;
        for (const Finding& f : findings)
            same += f.kind == kind ? 1 : 0;
        if (same < kShown) {
            findings.emplace_back(kind, line, detail);
            return findings.back();
        }
        ++notShown[static_cast<size_t>(kind)];
        spare = Finding(kind, line, detail);
        return spare;
    }
    // Findings past the first kShown of their kind, counted only.
    void AddNotShown(FindingKind kind, long long count)
    {
        notShown[static_cast<size_t>(kind)] += count;
    }
    long long FindingCount() const
    {
        long long n = static_cast<long long>(findings.size());
        for (const long long more : notShown)
            n += more;
        return n;
    }
    bool Has(FindingKind kind) const
    {
        for (const Finding& f : findings)
            if (f.kind == kind)
                return true;
        return false;
    }

private:
    Finding spare{FindingKind::kItemsOnly, 0};
};

}  // namespace tvcheck
