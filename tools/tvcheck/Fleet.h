// Everything checked in one run, gathered for the auditor's page: a row for
// each list, the finds across the fleet and the findings across it, each
// list's details. The page makes a list's row and details as the list comes
// in (PageList.h), only where they are to be kept, and the fleet keeps them
// as made. Bounded, whatever the inbox holds: past the limits below, lists,
// finds and names are only counted, and the page says how many were left
// out. Portable.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "tvcheck/Finds.h"
#include "tvcheck/Result.h"
#include "tvcheck/SharedTable.h"

namespace tvcheck {

// The rows of the lists' table; the details of them that fit in this many
// bytes of the page, the rows' order kept (a list's own items at most
// kDetailBytesPerList); the distinct finds in the fleet's table, and of
// each the lists named under it, in as many of them as fit in kFleetBytes
// of the page (and as many for the finds gone); the lists named under each
// kind of finding.
inline constexpr size_t kRows = 10000;
inline constexpr size_t kDetailBytes = 4000000;
inline constexpr size_t kDetailBytesPerList = 32768;
inline constexpr size_t kFleetFinds = 5000;
inline constexpr size_t kFleetBytes = 2000000;
inline constexpr size_t kNamesPerFind = 20;
inline constexpr size_t kNamesPerKind = 100;

// How a list stands, worst first: the order of the rows and of the counts.
enum class Standing { kNotConsistent, kNotAList, kNotChecked, kConsistent };
inline constexpr size_t kStandings = 4;
std::string_view StandingText(Standing standing);  // "NOT consistent", ...
Standing StandingOf(const Result& result);

// What the last audit's list of the same name tells (--since); the finds
// new and gone are in the list's account (ListAccount).
struct SinceFacts {
    bool asked = false;              // --since was given
    bool paired = false;             // a list of that name was there
    std::string was;                 // its verdict, where it differs; or why it could not be read
    std::vector<std::string> moved;  // "item lines 3 -> 5", ...
    long long newFinds = 0;
    long long goneFinds = 0;
};

// One list, as the page keeps it.
struct ListEntry {
    std::string name;  // as the page shows it (ShownName)
    Standing standing = Standing::kNotChecked;
    std::string verdict;  // the text report's words (VerdictText, or why not checked)
    SinceFacts since;
    std::string row;      // its row of the lists' table, where the page keeps it
    std::string details;  // its details, where the page keeps them
};

// A distinct find across the fleet.
struct FleetFind {
    std::string shown;  // as the first list it is on shows it
    Rule rule = kNoRule;
    long long lists = 0;
    long long newOn = 0;  // lists it is new on (--since)
    std::vector<std::string> names;
    const std::string* key = nullptr;  // the fleet's own (FindKey): the last order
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

// A list's counts as its row and its sheet rows say them, in the columns'
// order (findings, item count, item lines, run count, days since use,
// version), each with what the row sorts by: made once, for both.
struct ListCounts {
    static constexpr size_t kColumns = 6;
    std::array<std::string, kColumns> text;  // "" for a list not checked
    std::array<long long, kColumns - 1> key{};
};
ListCounts CountsOf(const ListEntry& entry, const Result& result);

class Fleet {
public:
    Fleet() = default;
    Fleet(const Fleet&) = delete;
    Fleet& operator=(const Fleet&) = delete;

    // Whether the page keeps the row of a list that comes next, and its
    // details: asked before Add, so that they are made only then.
    bool KeepsRow(const ListEntry& entry) const;
    bool KeepsDetails(const ListEntry& entry) const;
    // A list, with its row and details where asked for; `result` and
    // `account` are what it was checked to (for a list not checked, none).
    void Add(ListEntry entry, const Result& result, const ListAccount& account);

    const std::array<long long, kStandings>& Counts() const { return counts_; }
    // Of the NOT consistent, those of a scan that ended with an error and
    // the empty lists.
    long long ErrorEnded() const { return errorEnded_; }
    long long Empty() const { return empty_; }
    long long Lists() const { return lists_; }
    // The rows kept, worst first, then by name.
    std::vector<const ListEntry*> Rows() const;
    long long RowsLeftOut() const { return lists_ - static_cast<long long>(rows_.size()); }
    // Whether a row's details are on the page, and how many rows' are not.
    static bool Detailed(const ListEntry& entry) { return !entry.details.empty(); }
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
    using Finds = std::unordered_map<std::string, FleetFind>;
    // The finds of items kept for the run, by their address: the fleet's
    // find of each, or none past the table's limit.
    using Shared = SharedTable<FleetFind*>;

    void Count(const ListEntry& entry, const Result& result, const ListAccount& account);
    FleetFind* Take(Finds& finds, Shared& shared, const Find& find, ItemsShown shown);
    void Kind(size_t kind, const std::string& name);
    void Keep(std::unique_ptr<ListEntry> entry);
    void Undetail(Ranked row);  // a copy: the row may be the set's own

    std::array<long long, kStandings> counts_{};
    long long errorEnded_ = 0;
    long long empty_ = 0;
    long long lists_ = 0;
    long long seq_ = 0;
    std::map<Ranked, std::unique_ptr<ListEntry>, Order> rows_;  // each row's owner
    std::set<Ranked, Order> detailed_;                          // the rows whose details are kept
    size_t detailBytes_ = 0;
    bool detailsCut_ = false;
    // Rows from here on get no details: a copy of the row's place, which
    // may itself be gone.
    ListEntry cutEntry_;
    Ranked cut_{&cutEntry_, 0};
    Finds finds_;
    Shared sharedFinds_;
    long long findLinesLeftOut_ = 0;
    Finds gone_;
    Shared sharedGone_;
    std::string key_;  // FindKey's, again and again
    std::array<FleetKind, kFleetKinds> kinds_{};
    bool since_ = false;
    long long paired_ = 0;
};

}  // namespace tvcheck
