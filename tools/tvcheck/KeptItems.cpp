#include "tvcheck/KeptItems.h"

#include "scan/Hosts.h"
#include "scan/Text.h"
#include "tvcheck/Line.h"
#include "tvcheck/Names.h"
#include "tvcheck/Readings.h"
#include "tvcheck/Sha256.h"

namespace tvcheck {

namespace {

// Whether every byte from 0x80 on is of a UTF-8 character.
bool Utf8Only(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const size_t size = Utf8CharacterAt(text, at).size;
        if (size == 0)
            return false;
        at += size;
    }
    return true;
}

}  // namespace

std::string_view IdentityOf(std::string_view text, unsigned long long size, std::string& work)
{
    if (text.size() <= kItemShownBytes)
        return text;
    work.assign(text.substr(0, kItemShownBytes));
    work += '\0';
    work += Sha256(text);
    for (int i = 0; i < 8; ++i)
        work += static_cast<char>(size >> (8 * i) & 0xFF);
    return work;
}

KeptItem MakeItem(std::string_view identity, std::string_view text, unsigned long long size)
{
    KeptItem t;
    t.identity.assign(identity);
    t.kept = std::min(text.size(), kItemShownBytes);
    t.size = size;
    t.hosts = StartsWith(text, HostsPrefix());
    t.utf8 = Utf8Only(text);
    // The rules under each reading; where the rules read the bytes alike
    // under an earlier one, that one tells. A path is judged as the walk
    // judged it, its forms read back as their characters.
    std::string path;
    if (!t.hosts)
        scan::ReadForms(text, path);
    const std::string_view bytes = t.hosts ? text.substr(HostsPrefix().size()) : path;
    const LeadFacts facts = LeadFactsOf(bytes);
    const std::string entry(t.hosts ? text : std::string_view());
    for (size_t r = 0; r < kReadings; ++r) {
        const size_t as = r > 0 ? ReadAsUnder(bytes, r, facts) : r;
        if (as != r) {
            t.path[r] = t.path[as];
            t.hostsRules[r] = t.hostsRules[as];
        } else if (t.hosts) {
            t.hostsRules[r] = scan::HostsRulesOf(entry, LeadsOf(r));
        } else {
            t.path[r] = RuleOf(scan::NameRuleOf(bytes, LeadsOf(r)));
        }
    }
    return t;
}

const KeptItem* KnownItems::Find(std::string_view identity) const
{
    const auto at = index_.find(identity);
    return at == index_.end() ? nullptr : at->second;
}

const KeptItem* KnownItems::Add(KeptItem item)
{
    KeptItem& kept = items_.emplace_back(std::move(item));
    kept.shared = true;
    index_.emplace(kept.identity, &kept);
    return &kept;
}

}  // namespace tvcheck
