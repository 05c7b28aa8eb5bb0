// Everything checked in one run, gathered for the auditor's page: a row for
// each list, the finds across the fleet and the findings across it, each
// list's details. Bounded, whatever the inbox holds: past the limits below,
// lists, finds and names are only counted, and the page says how many were
// left out. Portable.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "tvcheck/Finds.h"
#include "tvcheck/Result.h"

namespace tvcheck {

// The rows of the lists' table; the details of them that fit in this many
// bytes of shown items, the rows' order kept (a list's own at most
// kDetailBytesPerList); the distinct finds in the fleet's table, and of
// each the lists named under it; the lists named under each kind of
// finding.
inline constexpr size_t kRows = 10000;
inline constexpr size_t kDetailBytes = 6000000;
inline constexpr size_t kDetailBytesPerList = 65536;
inline constexpr size_t kFleetFinds = 5000;
inline constexpr size_t kNamesPerFind = 20;
inline constexpr size_t kNamesPerKind = 100;

// How a list stands, worst first: the order of the rows and of the counts.
enum class Standing { kNotConsistent, kNotAList, kNotChecked, kConsistent };
inline constexpr size_t kStandings = 4;
std::string_view StandingText(Standing standing);  // "NOT consistent", ...

// What the last audit's list of the same name tells (--since).
struct SinceFacts {
    bool asked = false;              // --since was given
    bool paired = false;             // a list of that name was there
    std::string was;                 // its verdict, where it differs; or why it could not be read
    std::vector<bool> isNew;         // of each find: not on the earlier list
    std::vector<Find> gone;          // on the earlier list, not on this one
    std::vector<std::string> moved;  // "item lines 3 -> 5", ...
    long long newFinds = 0;
};

// One list as checked.
struct ListEntry {
    std::string name;  // as the page shows it (ShownName)
    Standing standing = Standing::kNotChecked;
    std::string verdict;   // the text report's words (VerdictText, or why not checked)
    std::string readable;  // the text report's block, for the details
    Result result;         // not checked: the default
    ListAccount account;
    SinceFacts since;
};

// A distinct find across the fleet.
struct FleetFind {
    Find find;
    long long lists = 0;
    long long newOn = 0;  // lists it is new on (--since)
    std::vector<std::string> names;
};

// A kind of finding, or of list not checked, across the fleet.
struct FleetKind {
    long long lists = 0;
    std::vector<std::string> names;
};

// The kinds of finding, then "not a saved list" and "not checked".
inline constexpr size_t kFleetKinds = kFindingKinds + 2;
std::string KindText(size_t kind);

// Per row, what the table sorts by: numbers, "more than 20" past 20, and
// last what no number is.
long long FieldKey(const Field& field, bool days);

class Fleet {
public:
    Fleet() = default;
    Fleet(const Fleet&) = delete;
    Fleet& operator=(const Fleet&) = delete;
    void Add(ListEntry entry);

    const std::array<long long, kStandings>& Counts() const { return counts_; }
    long long Lists() const { return lists_; }
    // The rows kept, worst first, then by name.
    std::vector<const ListEntry*> Rows() const;
    long long RowsLeftOut() const { return lists_ - static_cast<long long>(rows_.size()); }
    // Whether a row's details are on the page, and how many lists' are not.
    bool Detailed(const ListEntry& entry) const;
    long long DetailsLeftOut() const;

    // The finds, grouped by rule (rules by lists, most first), most common
    // first; how many item lines of finds were left out of the table.
    std::vector<std::vector<const FleetFind*>> FindsByRule() const;
    long long FindLinesLeftOut() const { return findLinesLeftOut_; }
    // Finds that were on the last audit's lists and are not now (--since).
    std::vector<const FleetFind*> Gone() const;
    // The kinds of finding, in their order, then the lists that are no
    // saved list and those not checked (KindText).
    const std::array<FleetKind, kFleetKinds>& Kinds() const { return kinds_; }
    bool Since() const { return since_; }
    long long Paired() const { return paired_; }

private:
    struct Ranked {
        const ListEntry* entry;
        long long seq;
    };
    struct Order {
        bool operator()(const Ranked& a, const Ranked& b) const;
    };

    void Count(const ListEntry& entry);
    void Kind(size_t kind, const std::string& name);
    void Keep(std::unique_ptr<ListEntry> entry);
    void Undetail(Ranked row);  // a copy: the row may be the set's own
    static size_t DetailSize(const ListEntry& entry);

    std::array<long long, kStandings> counts_{};
    long long lists_ = 0;
    long long seq_ = 0;
    std::set<Ranked, Order> rows_;
    std::unordered_map<const ListEntry*, std::unique_ptr<ListEntry>> owned_;
    std::set<Ranked, Order> detailed_;  // the rows whose details are kept
    size_t detailBytes_ = 0;
    bool detailsCut_ = false;
    // Rows from here on get no details: a copy of the row's place, which
    // may itself be gone.
    ListEntry cutEntry_;
    Ranked cut_{&cutEntry_, 0};
    std::unordered_map<std::string, FleetFind> finds_;
    long long findLinesLeftOut_ = 0;
    std::unordered_map<std::string, FleetFind> gone_;
    std::array<FleetKind, kFleetKinds> kinds_{};
    bool since_ = false;
    long long paired_ = 0;
};

}  // namespace tvcheck
