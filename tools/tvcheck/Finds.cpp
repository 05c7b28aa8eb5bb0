#include "tvcheck/Finds.h"

#include "scan/Hosts.h"
#include "scan/Text.h"
#include "tvcheck/Escape.h"
#include "tvcheck/Line.h"
#include "tvcheck/Readings.h"
#include "tvcheck/Sha256.h"

namespace tvcheck {

std::string HostsRuleName(unsigned rules, long long copy)
{
    int count = 0;
    for (unsigned r = rules; r != 0; r &= r - 1)
        ++count;
    if (count == 0)
        return "";
    long long n = copy % count;
    for (size_t k = 0;; ++k) {
        if ((rules >> k & 1U) != 0 && n-- == 0)
            return "hosts rule " + std::to_string(k + 1);
    }
}

void ListFinds::Item(long long i, std::string_view text, unsigned long long size, long long copy)
{
    ++itemLines_;
    if (lines_.size() >= kListLines)
        return;
    // An item is known by its bytes; a long one by its first bytes and the
    // digest of them all.
    const bool whole = text.size() <= kItemShownBytes;
    work_.assign(text.substr(0, kItemShownBytes));
    std::string digest;
    if (!whole) {
        digest = Sha256(text);
        work_ += '\0';
        work_ += digest;
    }
    auto found = index_.find(work_);
    if (found == index_.end()) {
        if (texts_.size() >= kListItems)
            return;
        Text t;
        t.kept.assign(text.substr(0, kItemShownBytes));
        t.size = size;
        t.digest = digest;
        t.hosts = StartsWith(text, HostsPrefix());
        // The rules under each reading; a reading like the first gives what
        // it gives. A path is judged as the walk judged it, its forms read
        // back as their characters.
        std::string bytes;
        if (t.hosts)
            bytes.assign(text.substr(HostsPrefix().size()));
        else
            scan::ReadForms(text, bytes);
        const size_t readings = LeadFactsOf(bytes).lead ? kReadings : 1;
        for (size_t r = 0; r < kReadings; ++r) {
            const tv::LeadBytes& leads = LeadsOf(r < readings ? r : 0);
            if (t.hosts)
                t.hostsRules[r] = scan::HostsRulesOf(std::string(text), leads);
            else
                t.path[r] = scan::NameRuleOf(bytes, leads);
        }
        found = index_.emplace(work_, texts_.size()).first;
        texts_.push_back(std::move(t));
    }
    lines_.push_back({i + 1, found->second, copy});
}

ListAccount ListFinds::Account(size_t reading) const
{
    ListAccount account;
    account.reading = reading;
    account.itemLines = itemLines_;
    account.linesLeftOut = itemLines_ - static_cast<long long>(lines_.size());
    std::unordered_map<std::string, size_t> seen;
    const bool told = reading < kReadings;
    const size_t rules = told ? reading : 0;
    for (const Line& line : lines_) {
        const Text& t = texts_[line.text];
        const std::string rule = t.hosts ? HostsRuleName(t.hostsRules[rules], line.copy)
                                         : scan::NameRuleName(t.path[rules]);
        std::string id = rule;
        id += '\0';
        id += t.kept;
        if (!t.digest.empty())
            id += '\0' + t.digest;
        auto at = seen.find(id);
        if (at == seen.end()) {
            Find f;
            f.shown = ShownItem(t.kept, told ? &LeadsOf(reading) : nullptr);
            if (t.size > t.kept.size())
                f.shown += " ... (" + std::to_string(t.size - t.kept.size()) + " bytes more)";
            f.rule = rule;
            f.id = id;
            at = seen.emplace(std::move(id), account.finds.size()).first;
            account.finds.push_back(std::move(f));
        }
        account.lines.push_back({line.line, at->second});
    }
    return account;
}

}  // namespace tvcheck
