// The finds of one list, for the auditor's page and sheet: each item line
// with the rule that picked it, told by the scan's own rules (src/scan)
// under every reading of lead bytes, since the list's own is known only
// once it has been read whole. Bounded: what a list holds past the limits
// below is only counted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scan/NameRules.h"
#include "tvcheck/Items.h"

namespace tvcheck {

// A list whose bytes tell no one reading (Reading::kUndecided, kMixed): its
// items are told by the rules without lead bytes and shown byte by byte.
inline constexpr size_t kReadingNotTold = kReadings;

// Of an item's bytes, this many are kept to show it; a longer item is told
// apart from others by the digest of all its bytes.
inline constexpr size_t kItemShownBytes = 1000;
// Of a list, the distinct items kept and the item lines kept.
inline constexpr size_t kListItems = 5000;
inline constexpr size_t kListLines = 100000;

// A find as the page and the sheet give it.
struct Find {
    std::string shown;  // the item, as ShownItem makes it
    std::string rule;   // "keygen", "hosts rule 2"; "" when no rule picks it
    std::string id;     // the same for the same item and rule, in any list
};

// The finds of a list under its reading.
struct ListAccount {
    size_t reading = 0;
    std::vector<Find> finds;  // distinct, in the order first met
    struct Line {
        long long line;  // 1-based
        size_t find;     // in finds
    };
    std::vector<Line> lines;  // the item lines, in order
    long long itemLines = 0;  // all of them, those left out too
    long long linesLeftOut = 0;
};

class ListFinds : public ItemSink {
public:
    void Item(long long i, std::string_view text, unsigned long long size, long long copy) override;
    void Clear() { *this = ListFinds(); }
    // The finds under reading `reading`.
    ListAccount Account(size_t reading) const;

private:
    struct Text {
        std::string kept;  // the first kItemShownBytes bytes
        unsigned long long size = 0;
        std::string digest;  // of all the bytes, when more than kept
        bool hosts = false;
        std::array<scan::NameRuleFound, kReadings> path{};
        std::array<unsigned, kReadings> hostsRules{};  // HostsRulesOf
    };
    struct Line {
        long long line;
        size_t text;
        long long copy;
    };

    std::vector<Text> texts_;
    std::unordered_map<std::string, size_t>
        index_;  // Text's identity: its bytes, or kept and digest
    std::vector<Line> lines_;
    long long itemLines_ = 0;
    std::string work_;
};

// The rule of copy `copy` of a hosts line that the hosts rules `rules`
// (HostsRulesOf) pick: the scan lists it once per rule, in their order.
std::string HostsRuleName(unsigned rules, long long copy);

}  // namespace tvcheck
