#include "tvcheck/Finds.h"

#include "tvcheck/SharedTable.h"

namespace tvcheck {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

}  // namespace

void AppendShown(std::string& out, const Find& find, ItemsShown shown)
{
    const KeptItem& item = *find.item;
    AppendShownItem(out, item.Kept(), shown);
    if (item.size > item.kept) {
        out += " ... (";
        out += std::to_string(item.size - item.kept);
        out += " bytes more)";
    }
}

void FindKey(std::string& key, const Find& find)
{
    key.assign(1, static_cast<char>(find.rule & 0xFF));
    key += static_cast<char>(find.rule >> 8);
    key += find.item->identity;
}

void ListFinds::Item(long long i, std::string_view text, unsigned long long size, long long copy)
{
    ++itemLines_;
    if (lines_.size() >= kListLines)
        return;
    // An item is known by its bytes; a long one by its first bytes and the
    // digest of them all. Kept once in the run, where there is room.
    const std::string_view identity = IdentityOf(text, size, work_);
    const KeptItem* item = known_ ? known_->Find(identity) : nullptr;
    if (!item) {
        const auto own = ownIndex_.find(identity);
        item = own == ownIndex_.end() ? nullptr : own->second;
    }
    size_t place = kNone;
    if (item) {
        place = Place(item);
    } else if (items_.size() < kListItems) {
        KeptItem made = MakeItem(identity, text, size);
        if (known_ && !known_->Full()) {
            item = known_->Add(std::move(made));
        } else {
            item = own_.emplace_back(std::make_unique<KeptItem>(std::move(made))).get();
            ownIndex_.emplace(item->identity, item);
        }
        place = Place(item);
    }
    if (place == kNone)
        return;  // past the list's distinct items
    lines_.push_back({i + 1, static_cast<uint32_t>(place), copy});
}

size_t ListFinds::Place(const KeptItem* item)
{
    if (slots_.empty()) {
        // Room for a list of a few dozen items, as most are.
        slots_.assign(128, 0);
        items_.reserve(64);
        lines_.reserve(64);
    }
    const size_t mask = slots_.size() - 1;
    for (size_t at = AddressHash(item) & mask;; at = (at + 1) & mask) {
        const uint32_t slot = slots_[at];
        if (slot == 0)
            break;
        if (items_[slot - 1] == item)
            return slot - 1;
    }
    if (items_.size() >= kListItems)
        return kNone;
    items_.push_back(item);
    utf8_ = utf8_ && item->utf8;
    if (2 * items_.size() > slots_.size()) {
        Grow();
    } else {
        for (size_t at = AddressHash(item) & mask;; at = (at + 1) & mask) {
            if (slots_[at] == 0) {
                slots_[at] = static_cast<uint32_t>(items_.size());
                break;
            }
        }
    }
    return items_.size() - 1;
}

// Twice the slots, every item placed again.
void ListFinds::Grow()
{
    slots_.assign(2 * slots_.size(), 0);
    const size_t mask = slots_.size() - 1;
    for (size_t n = 0; n < items_.size(); ++n) {
        size_t at = AddressHash(items_[n]) & mask;
        while (slots_[at] != 0)
            at = (at + 1) & mask;
        slots_[at] = static_cast<uint32_t>(n + 1);
    }
}

ListAccount ListFinds::Account(const Result& result) const
{
    // The rules of the list's reading; where its bytes tell none, those
    // without lead bytes, as its items show byte by byte.
    ListAccount account;
    size_t rules = 0;
    switch (result.reading) {
    case Reading::kNone:
        account.shown = utf8_ ? ItemsShown::kUtf8 : ItemsShown::kSingleByte;
        break;
    case Reading::k932:
        rules = 1;
        account.shown = ItemsShown::k932;
        break;
    case Reading::k81ToFe:
        rules = 2;
        account.shown = ItemsShown::k81ToFe;
        break;
    case Reading::kUndecided:
    case Reading::kMixed:
        account.shown = utf8_ && (result.readings & Only(Reading::kNone)) != 0
                            ? ItemsShown::kUtf8
                            : ItemsShown::kByteByByte;
        break;
    }
    account.itemLines = itemLines_;
    account.linesLeftOut = itemLines_ - static_cast<long long>(lines_.size());
    // A find is an item with the rule of its line: a path's is the item's,
    // a hosts line's copies have rules of their own.
    std::vector<size_t> pathFind(items_.size(), kNone);
    std::unordered_map<uint64_t, size_t> hostsFind;
    account.lines.reserve(lines_.size());
    account.finds.reserve(items_.size());  // a hosts line's copies may add some
    for (const Line& line : lines_) {
        const KeptItem& t = *items_[line.item];
        size_t find;
        if (!t.hosts) {
            if (pathFind[line.item] == kNone) {
                pathFind[line.item] = account.finds.size();
                account.finds.push_back({&t, t.path[rules]});
            }
            find = pathFind[line.item];
        } else {
            const Rule rule = HostsRule(t.hostsRules[rules], line.copy);
            const auto [at, fresh] =
                hostsFind.emplace(uint64_t{line.item} << 16 | rule, account.finds.size());
            if (fresh)
                account.finds.push_back({&t, rule});
            find = at->second;
        }
        account.lines.push_back({line.line, find});
    }
    return account;
}

}  // namespace tvcheck
