#include "tvcheck/Fleet.h"

#include <algorithm>
#include <map>

#include "tvcheck/Wording.h"

namespace tvcheck {

namespace {

constexpr long long kNoNumber = 1000000;

// Within the rows' limit, a row's details cost the bytes of its items.
size_t ItemBytes(const ListAccount& account)
{
    size_t n = 0;
    for (const ListAccount::Line& line : account.lines)
        n += account.finds[line.find].shown.size() + 1;
    return n;
}

void Name(std::vector<std::string>& names, size_t limit, const std::string& name)
{
    if (names.size() < limit)
        names.push_back(name);
}

// Finds most common first, then by rule and item.
bool MoreCommon(const FleetFind* a, const FleetFind* b)
{
    if (a->lists != b->lists)
        return a->lists > b->lists;
    if (a->find.rule != b->find.rule)
        return a->find.rule < b->find.rule;
    if (a->find.shown != b->find.shown)
        return a->find.shown < b->find.shown;
    return a->find.id < b->find.id;
}

}  // namespace

std::string_view StandingText(Standing standing)
{
    switch (standing) {
    case Standing::kNotConsistent:
        return "NOT consistent";
    case Standing::kNotAList:
        return "not a saved list";
    case Standing::kNotChecked:
        return "not checked";
    case Standing::kConsistent:
        break;
    }
    return "consistent";
}

std::string KindText(size_t kind)
{
    if (kind < kFindingKinds)
        return std::string(FindingKindText(static_cast<FindingKind>(kind)));
    return std::string(
        StandingText(kind == kFindingKinds ? Standing::kNotAList : Standing::kNotChecked));
}

long long FieldKey(const Field& field, bool days)
{
    switch (field.kind) {
    case FieldKind::kEntry:
        return field.value;
    case FieldKind::kFallback:
        return days ? 3 * kNoNumber : report::kCodeCount;
    case FieldKind::kUnknown:
        return kNoNumber;
    case FieldKind::kAbsent:
        break;
    }
    return 2 * kNoNumber;
}

bool Fleet::Order::operator()(const Ranked& a, const Ranked& b) const
{
    if (a.entry->standing != b.entry->standing)
        return a.entry->standing < b.entry->standing;
    if (a.entry->name != b.entry->name)
        return a.entry->name < b.entry->name;
    return a.seq < b.seq;
}

void Fleet::Add(ListEntry entry)
{
    ++lists_;
    ++counts_[static_cast<size_t>(entry.standing)];
    since_ = since_ || entry.since.asked;
    paired_ += entry.since.paired ? 1 : 0;
    Count(entry);
    Keep(std::make_unique<ListEntry>(std::move(entry)));
}

void Fleet::Count(const ListEntry& entry)
{
    const ListAccount& account = entry.account;
    for (size_t i = 0; i < account.finds.size(); ++i) {
        const Find& f = account.finds[i];
        auto at = finds_.find(f.id);
        if (at == finds_.end()) {
            if (finds_.size() >= kFleetFinds) {
                for (const ListAccount::Line& line : account.lines)
                    findLinesLeftOut_ += line.find == i ? 1 : 0;
                continue;
            }
            at = finds_.emplace(f.id, FleetFind{f, 0, 0, {}}).first;
        }
        ++at->second.lists;
        if (i < entry.since.isNew.size() && entry.since.isNew[i])
            ++at->second.newOn;
        Name(at->second.names, kNamesPerFind, entry.name);
    }
    findLinesLeftOut_ += account.linesLeftOut;
    for (const Find& f : entry.since.gone) {
        auto at = gone_.find(f.id);
        if (at == gone_.end()) {
            if (gone_.size() >= kFleetFinds)
                continue;
            at = gone_.emplace(f.id, FleetFind{f, 0, 0, {}}).first;
        }
        ++at->second.lists;
        Name(at->second.names, kNamesPerFind, entry.name);
    }
    if (entry.standing == Standing::kNotAList) {
        Kind(kFindingKinds, entry.name + ": " + entry.verdict);
        return;
    }
    if (entry.standing == Standing::kNotChecked) {
        Kind(kFindingKinds + 1, entry.name + ": " + entry.verdict);
        return;
    }
    std::array<bool, kFindingKinds> has{};
    for (const Finding& f : entry.result.findings)
        has[static_cast<size_t>(f.kind)] = true;
    for (size_t k = 0; k < kFindingKinds; ++k)
        if (has[k] || entry.result.notShown[k] > 0)
            Kind(k, entry.name);
}

void Fleet::Kind(size_t kind, const std::string& name)
{
    ++kinds_[kind].lists;
    Name(kinds_[kind].names, kNamesPerKind, name);
}

size_t Fleet::DetailSize(const ListEntry& entry)
{
    return entry.readable.size() + ItemBytes(entry.account);
}

void Fleet::Keep(std::unique_ptr<ListEntry> owned)
{
    const Ranked row{owned.get(), seq_++};
    rows_.insert(row);
    owned_.emplace(owned.get(), std::move(owned));
    // The details that fit, in the rows' order: once a row's had to go, no
    // row after it has any.
    if (detailsCut_ && !Order()(row, cut_)) {
        Undetail(row);
    } else {
        detailed_.insert(row);
        detailBytes_ += DetailSize(*row.entry);
        while (detailBytes_ > kDetailBytes)
            Undetail(*detailed_.rbegin());
    }
    if (rows_.size() > kRows) {
        const Ranked last = *rows_.rbegin();
        rows_.erase(std::prev(rows_.end()));
        if (detailed_.count(last) > 0)
            Undetail(last);
        owned_.erase(last.entry);
    }
}

// The row's details go, and those of every row after it.
void Fleet::Undetail(Ranked row)
{
    if (detailed_.erase(row) > 0) {
        detailBytes_ -= DetailSize(*row.entry);
        if (!detailsCut_ || Order()(row, cut_)) {
            cutEntry_.standing = row.entry->standing;
            cutEntry_.name = row.entry->name;
            cut_.seq = row.seq;
        }
        detailsCut_ = true;
    }
    ListEntry& entry = *owned_.at(row.entry);
    entry.account = ListAccount();
    entry.readable.clear();
    entry.readable.shrink_to_fit();
    entry.since.isNew.clear();
    entry.since.gone.clear();
}

std::vector<const ListEntry*> Fleet::Rows() const
{
    std::vector<const ListEntry*> rows;
    for (const Ranked& r : rows_)
        rows.push_back(r.entry);
    return rows;
}

bool Fleet::Detailed(const ListEntry& entry) const
{
    for (auto it = detailed_.lower_bound({&entry, 0}); it != detailed_.end(); ++it) {
        if (it->entry == &entry)
            return true;
        if (it->entry->standing != entry.standing || it->entry->name != entry.name)
            break;
    }
    return false;
}

long long Fleet::DetailsLeftOut() const
{
    return static_cast<long long>(rows_.size() - detailed_.size());
}

std::vector<std::vector<const FleetFind*>> Fleet::FindsByRule() const
{
    std::map<std::string, std::vector<const FleetFind*>> byRule;
    for (const auto& [id, f] : finds_)
        byRule[f.find.rule].push_back(&f);
    std::vector<std::vector<const FleetFind*>> groups;
    for (auto& [rule, finds] : byRule) {
        std::sort(finds.begin(), finds.end(), MoreCommon);
        groups.push_back(std::move(finds));
    }
    // The rule on the most lists first; no rule last.
    auto lists = [](const std::vector<const FleetFind*>& g) {
        long long n = 0;
        for (const FleetFind* f : g)
            n += f->lists;
        return g.front()->find.rule.empty() ? -1 : n;
    };
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const auto& a, const auto& b) { return lists(a) > lists(b); });
    return groups;
}

std::vector<const FleetFind*> Fleet::Gone() const
{
    std::vector<const FleetFind*> gone;
    for (const auto& [id, f] : gone_)
        gone.push_back(&f);
    std::sort(gone.begin(), gone.end(), MoreCommon);
    return gone;
}

}  // namespace tvcheck
