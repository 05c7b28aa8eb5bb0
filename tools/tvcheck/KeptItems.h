// The items of the lists as the auditor's page and sheet keep them: the
// bytes to show, and what the scan's rules say of them under each reading
// of lead bytes (a list's own is known only once it has been read whole).
// A run keeps each item it meets once (KnownItems): a fleet's lists share
// most of their finds, and each is told by the rules once. Portable.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tvcheck/FindRules.h"
#include "tvcheck/Result.h"

namespace tvcheck {

// Of an item's bytes, this many are kept to show it; a longer item is told
// apart from others by the digest of all its bytes.
inline constexpr size_t kItemShownBytes = 1000;
// The items a run keeps once; past them, each list keeps its own.
inline constexpr size_t kKnownItems = 10000;

struct KeptItem {
    // What tells it apart (IdentityOf): its bytes, or of a long one its first
    // kItemShownBytes bytes, a NUL, the digest of them all and its size.
    std::string identity;
    size_t kept = 0;  // of identity, the bytes to show
    unsigned long long size = 0;
    bool hosts = false;
    bool shared = false;  // kept for the run (KnownItems): its address is its own till the end
    bool utf8 = true;     // every byte from 0x80 on is of a UTF-8 character
    std::array<Rule, kReadings> path{};            // of a path, under each reading
    std::array<unsigned, kReadings> hostsRules{};  // of a hosts line (HostsRulesOf)

    std::string_view Kept() const { return std::string_view(identity).substr(0, kept); }
};

// The identity of an item's bytes, `text` (of `size` bytes in all) itself
// or made in `work`.
std::string_view IdentityOf(std::string_view text, unsigned long long size, std::string& work);
// The item of these bytes, told by the rules.
KeptItem MakeItem(std::string_view identity, std::string_view text, unsigned long long size);

// The items met in a run, each kept once, where they stay for the run.
class KnownItems {
public:
    KnownItems() = default;
    KnownItems(const KnownItems&) = delete;
    KnownItems& operator=(const KnownItems&) = delete;

    const KeptItem* Find(std::string_view identity) const;
    bool Full() const { return items_.size() >= kKnownItems; }
    // Keeps a new item, where it is not Full.
    const KeptItem* Add(KeptItem item);

private:
    std::deque<KeptItem> items_;
    std::unordered_map<std::string_view, const KeptItem*> index_;  // by identity
};

}  // namespace tvcheck
