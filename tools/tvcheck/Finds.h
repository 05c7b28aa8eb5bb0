// The finds of one list, for the auditor's page and sheet: each item line
// with the rule that picked it, told by the scan's own rules (src/scan).
// Bounded: what a list holds past the limits below is only counted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tvcheck/Escape.h"
#include "tvcheck/Items.h"
#include "tvcheck/KeptItems.h"

namespace tvcheck {

// Of a list, the distinct items kept and the item lines kept.
inline constexpr size_t kListItems = 5000;
inline constexpr size_t kListLines = 100000;

// An item and the rule that picked it there: the same item and rule are the
// same find on any list. Refers to where the item is kept.
struct Find {
    const KeptItem* item;
    Rule rule;
};

// A find of an item kept for the run, told by the item's address; `shown`
// too where it matters. For the tables of what is made of such a find once
// (SharedTable.h).
struct SharedFind {
    const KeptItem* item;
    Rule rule;
    ItemsShown shown;
    bool operator==(const SharedFind& o) const
    {
        return item == o.item && rule == o.rule && shown == o.shown;
    }
};

// The item as the page and the sheet show it: ShownItem of its bytes kept,
// and how many more it has.
void AppendShown(std::string& out, const Find& find, ItemsShown shown);
// What tells the find apart from every other, in `key`.
void FindKey(std::string& key, const Find& find);

// The finds of a list under its reading, as its page and sheet rows show
// them. Refers to where its items are kept: the run's KnownItems, the
// ListFinds it came from.
struct ListAccount {
    ItemsShown shown = ItemsShown::kUtf8;
    std::vector<Find> finds;  // distinct, in the order first met
    struct Line {
        long long line;  // 1-based
        size_t find;     // in finds
    };
    std::vector<Line> lines;  // the item lines, in order
    long long itemLines = 0;  // all of them, those left out too
    long long linesLeftOut = 0;
    // --since, where the last audit has a list of the name: of each find,
    // whether that list lacks it; and the finds of that list this one
    // lacks, shown as that list shows them.
    std::vector<bool> isNew;
    std::vector<Find> gone;
    ItemsShown goneShown = ItemsShown::kUtf8;
};

class ListFinds : public ItemSink {
public:
    // `known`: the run's items, where a list's items are kept while there
    // is room; none: it keeps its own.
    explicit ListFinds(KnownItems* known = nullptr) : known_(known) {}
    // What it keeps points into itself: moved, never copied.
    ListFinds(const ListFinds&) = delete;
    ListFinds& operator=(const ListFinds&) = delete;
    ListFinds(ListFinds&&) = default;
    ListFinds& operator=(ListFinds&&) = default;

    void Item(long long i, std::string_view text, unsigned long long size, long long copy) override;
    void Clear() { *this = ListFinds(known_); }
    KnownItems* Known() const { return known_; }
    // The finds under the reading of `result`, the list's own, shown as its
    // bytes tell.
    ListAccount Account(const Result& result) const;

private:
    struct Line {
        long long line;
        uint32_t item;  // in items_
        long long copy;
    };

    // The item's number in the list, a new one added, where there is room.
    size_t Place(const KeptItem* item);
    void Grow();

    KnownItems* known_;
    std::vector<std::unique_ptr<KeptItem>> own_;  // past the run's: where they stay
    std::unordered_map<std::string_view, const KeptItem*> ownIndex_;  // by identity
    std::vector<const KeptItem*> items_;  // the list's, distinct, by number
    std::vector<uint32_t> slots_;         // an open table of them: number + 1, 0 for none
    std::vector<Line> lines_;
    long long itemLines_ = 0;
    bool utf8_ = true;  // every byte from 0x80 on of its items is of a UTF-8 character
    std::string work_;
};

}  // namespace tvcheck
