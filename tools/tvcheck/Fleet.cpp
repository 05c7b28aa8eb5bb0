/*
 * Gathers the lists of an audit into totals, a bounded set of rows, and tables of finds and
 * finding kinds. Add counts every list first and only then decides whether its row is kept, so the
 * totals do not depend on the limits. The rows stay sorted by standing, name and order of arrival;
 * when there are too many, the last one goes, and details are cut from the end in the same order.
 * Rows, FindsByRule and Gone hand out pointers into the fleet's own tables, so the fleet must
 * outlive what they return.
 */
#include "tvcheck/Fleet.h"

#include <algorithm>
#include <map>

#include "tvcheck/Wording.h"

namespace tvcheck {

namespace {

// Sort keys from here up stand for fields without a number, so they come after the real values as
// long as those stay below a million.
constexpr long long kNoNumber = 1000000;

// Past the limit the name is dropped without a sign; the lists count beside the names goes on and
// tells how many there were.
void Name(std::vector<std::string>& names, size_t limit, const std::string& name)
{
    if (names.size() < limit)
        names.push_back(name);
}

// What a set or map is ordered by.
template <class T>
const T& Key(const T& value)
{
    return value;
}
// For a pair just made, whose key is not const. Without this overload the general one would be
// chosen and return the whole pair; the next overload fits the pairs a map holds.
template <class K, class V>
const K& Key(const std::pair<K, V>& value)
{
    return value.first;
}
template <class K, class V>
const K& Key(const std::pair<const K, V>& value)
{
    return value.first;
}

// Lists mostly come in the rows' order, one folder's sorted by name: each
// goes last, at once.
template <class Set, class Value>
void InsertInOrder(Set& set, Value&& value)
{
    // A value past the last key goes in with the end as hint, in constant time; one that comes out
    // of order takes the usual search.
    if (set.empty() || set.key_comp()(Key(*set.rbegin()), Key(value)))
        set.emplace_hint(set.end(), std::forward<Value>(value));
    else
        set.emplace(std::forward<Value>(value));
}

// Finds most common first, then by rule and item.
bool MoreCommon(const FleetFind* a, const FleetFind* b)
{
    if (a->lists != b->lists)
        return a->lists > b->lists;
    if (a->rule != b->rule)
        return RuleName(a->rule) < RuleName(b->rule);
    if (a->shown != b->shown)
        return a->shown < b->shown;
    // Keys differ within one table, so no two of its finds tie and the order does not depend on
    // how the table is walked.
    return *a->key < *b->key;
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

// Verdicts other than the two named, kEmpty and kScanEndedWithError among them, stand as not
// consistent. No verdict gives kNotChecked.
Standing StandingOf(const Result& r)
{
    switch (r.verdict) {
    case Verdict::kConsistent:
        return Standing::kConsistent;
    case Verdict::kNotAList:
        return Standing::kNotAList;
    default:
        return Standing::kNotConsistent;
    }
}

// Numbers from kFindingKinds on are the two standings without findings: kFindingKinds for no list,
// the next for not checked. Count uses the same numbers.
std::string KindText(size_t kind)
{
    if (kind < kFindingKinds)
        return std::string(FindingKindText(static_cast<FindingKind>(kind)));
    return std::string(
        StandingText(kind == kFindingKinds ? Standing::kNotAList : Standing::kNotChecked));
}

// A fallback count means kCodeCount or more and so sorts right after the highest exact count. A
// fallback for days sorts last of all, at 3000000, after unknown (1000000) and absent (2000000).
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

// A list that was not checked, or is no list, keeps its texts empty. Its item lines get the key
// -1, which sets it apart from a checked list with 0 items.
ListCounts CountsOf(const ListEntry& e, const Result& r)
{
    ListCounts c;
    const bool checked = e.standing != Standing::kNotChecked && e.standing != Standing::kNotAList;
    if (checked)
        c.text = {std::to_string(r.FindingCount()),
                  CountText(r, r.count),
                  std::to_string(r.itemLines),
                  CountText(r, r.run),
                  DaysText(r, r.days),
                  VersionText(r)};
    c.key = {checked ? r.FindingCount() : 0, FieldKey(r.count, false), checked ? r.itemLines : -1,
             FieldKey(r.run, false), FieldKey(r.days, true)};
    return c;
}

// The arrival number settles ties, so two lists with the same standing and name both keep a row.
bool Fleet::Order::operator()(const Ranked& a, const Ranked& b) const
{
    if (a.entry->standing != b.entry->standing)
        return a.entry->standing < b.entry->standing;
    if (a.entry->name != b.entry->name)
        return a.entry->name < b.entry->name;
    return a.seq < b.seq;
}

// Tests the entry with seq_, the number it would get if added next, so the answer holds until the
// next Add.
bool Fleet::KeepsRow(const ListEntry& entry) const
{
    return rows_.size() < kRows || Order()({&entry, seq_}, rows_.rbegin()->first);
}

// Once details have been cut, a row at or after the cut gets none, even if its own would fit.
bool Fleet::KeepsDetails(const ListEntry& entry) const
{
    return KeepsRow(entry) && (!detailsCut_ || Order()({&entry, seq_}, cut_));
}

void Fleet::Add(ListEntry entry, const Result& result, const ListAccount& account)
{
    ++lists_;
    ++counts_[static_cast<size_t>(entry.standing)];
    const bool checked =
        entry.standing != Standing::kNotChecked && entry.standing != Standing::kNotAList;
    errorEnded_ += checked && result.verdict == Verdict::kScanEndedWithError ? 1 : 0;
    empty_ += checked && result.verdict == Verdict::kEmpty ? 1 : 0;
    since_ = since_ || entry.since.asked;
    paired_ += entry.since.paired ? 1 : 0;
    // Must come before Keep, which takes the entry over by a move.
    Count(entry, result, account);
    // Either way seq_ goes up by one: Keep does it for a row that is kept.
    if (KeepsRow(entry))
        Keep(std::make_unique<ListEntry>(std::move(entry)));
    else
        ++seq_;
}

// The fleet's find of a list's find, made the first time; none past the
// limit.
FleetFind* Fleet::Take(Finds& finds, Shared& shared, const Find& find, ItemsShown shown)
{
    FleetFind** known = nullptr;
    // For a shared item the answer is remembered by address, which saves building the key again. A
    // null is remembered too: the table never shrinks, so a find that had no room will not get any
    // later.
    if (find.item->shared) {
        bool fresh = false;
        // kUtf8 is a fixed filler here: a find counts as the same however a list shows it, and the
        // first list's form is the one kept.
        known = &shared.At({find.item, find.rule, ItemsShown::kUtf8}, fresh);
        if (!fresh)
            return *known;
    }
    FindKey(key_, find);
    auto at = finds.find(key_);
    FleetFind* taken = nullptr;
    if (at != finds.end()) {
        taken = &at->second;
    } else if (finds.size() < kFleetFinds) {
        at = finds.emplace(key_, FleetFind()).first;
        taken = &at->second;
        AppendShown(taken->shown, find, shown);
        taken->rule = find.rule;
        // Points to the key inside the table, and the shared table keeps pointers to the entries,
        // so Finds must be a map whose entries do not move when it grows.
        taken->key = &at->first;
    }
    if (known)
        *known = taken;
    return taken;
}

void Fleet::Count(const ListEntry& entry, const Result& result, const ListAccount& account)
{
    // Filled at the first find without room, in one pass over the lines, so a list whose finds all
    // fit pays nothing. A find on 3 lines then adds 3 to the lines left out.
    std::vector<long long> linesOf;  // of each find past the table's limit
    for (size_t i = 0; i < account.finds.size(); ++i) {
        FleetFind* f = Take(finds_, sharedFinds_, account.finds[i], account.shown);
        if (!f) {
            if (linesOf.empty()) {
                linesOf.assign(account.finds.size(), 0);
                for (const ListAccount::Line& line : account.lines)
                    ++linesOf[line.find];
            }
            findLinesLeftOut_ += linesOf[i];
            continue;
        }
        ++f->lists;
        if (i < account.isNew.size() && account.isNew[i])
            ++f->newOn;
        Name(f->names, kNamesPerFind, entry.name);
    }
    findLinesLeftOut_ += account.linesLeftOut;
    for (const Find& gone : account.gone) {
        if (FleetFind* f = Take(gone_, sharedGone_, gone, account.goneShown)) {
            ++f->lists;
            Name(f->names, kNamesPerFind, entry.name);
        }
    }
    if (entry.standing == Standing::kNotAList) {
        Kind(kFindingKinds, entry.name + ": " + entry.verdict);
        return;
    }
    if (entry.standing == Standing::kNotChecked) {
        Kind(kFindingKinds + 1, entry.name + ": " + entry.verdict);
        return;
    }
    // Marks each kind once, so a list with ten findings of a kind still counts as one list. Kinds
    // whose findings were counted but not shown are included.
    std::array<bool, kFindingKinds> has{};
    for (const Finding& f : result.findings)
        has[static_cast<size_t>(f.kind)] = true;
    for (size_t k = 0; k < kFindingKinds; ++k)
        if (has[k] || result.notShown[k] > 0)
            Kind(k, entry.name);
}

void Fleet::Kind(size_t kind, const std::string& name)
{
    ++kinds_[kind].lists;
    Name(kinds_[kind].names, kNamesPerKind, name);
}

void Fleet::Keep(std::unique_ptr<ListEntry> owned)
{
    const Ranked row{owned.get(), seq_++};
    // The row's pointer stays good after the move, since the entry itself stays where it is on the
    // heap.
    InsertInOrder(rows_, std::make_pair(row, std::move(owned)));
    // The details that fit, in the rows' order: once a row's had to go, no
    // row after it has any.
    if (Detailed(*row.entry)) {
        InsertInOrder(detailed_, row);
        detailBytes_ += row.entry->details.size();
        // Ends at the latest when no row has details, as the sum is then 0.
        while (detailBytes_ > kDetailBytes)
            Undetail(*detailed_.rbegin());
    }
    if (rows_.size() > kRows) {
        // Copied, and its details taken out first: Undetail looks the row up in rows_, and the
        // erase destroys both key and entry.
        const Ranked last = rows_.rbegin()->first;
        Undetail(last);
        rows_.erase(std::prev(rows_.end()));
    }
}

// The row's details go, and those of every row after it.
void Fleet::Undetail(Ranked row)
{
    // The row comes by value because callers pass an element of detailed_, which this erase
    // destroys.
    if (detailed_.erase(row) == 0)
        return;
    detailBytes_ -= row.entry->details.size();
    // The cut only moves towards the front. Standing and name are copied, since Keep may delete
    // the row's entry right afterwards.
    if (!detailsCut_ || Order()(row, cut_)) {
        cutEntry_.standing = row.entry->standing;
        cutEntry_.name = row.entry->name;
        cut_.seq = row.seq;
    }
    detailsCut_ = true;
    std::string& details = rows_.at(row)->details;
    // Clearing alone may keep the memory, which is what the limit is there to save.
    details.clear();
    details.shrink_to_fit();
}

std::vector<const ListEntry*> Fleet::Rows() const
{
    std::vector<const ListEntry*> rows;
    rows.reserve(rows_.size());
    for (const auto& [r, entry] : rows_)
        rows.push_back(r.entry);
    return rows;
}

long long Fleet::DetailsLeftOut() const
{
    return static_cast<long long>(rows_.size() - detailed_.size());
}

std::vector<std::vector<const FleetFind*>> Fleet::FindsByRule() const
{
    std::map<std::string_view, std::vector<const FleetFind*>> byRule;
    for (const auto& [key, f] : finds_)
        byRule[RuleName(f.rule)].push_back(&f);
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
        // A find in the table is on at least one list, so -1 puts the group without a rule behind
        // all others. Groups are never empty, so front() holds.
        return g.front()->rule == kNoRule ? -1 : n;
    };
    // Stable, so rules with equal sums stay in the order of their names, as the map gave them.
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const auto& a, const auto& b) { return lists(a) > lists(b); });
    return groups;
}

std::vector<const FleetFind*> Fleet::Gone() const
{
    std::vector<const FleetFind*> gone;
    for (const auto& [key, f] : gone_)
        gone.push_back(&f);
    std::sort(gone.begin(), gone.end(), MoreCommon);
    return gone;
}

}  // namespace tvcheck
