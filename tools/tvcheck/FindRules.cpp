/*
 * Gives each rule a number and turns the number back into a name. The numbers run in one sequence
 * through the fixed name rules, the two word lists and the hosts rules. MakeRuleNames fills its
 * table in that order, and RuleOf and HostsRule count by it, so a change to the order must be made
 * in all of them.
 */
#include "tvcheck/FindRules.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "scan/Hosts.h"

namespace tvcheck {

namespace {

namespace w = scan::words;

// The rules in their numbers' order: none, keygen, crack, "kms" with
// ".exe", the tool markers, the further markers, the hosts rules.
constexpr Rule kFirstToolMarker = 4;
// With three tool markers, they would be 4 to 6 and the further markers would start at 7; a word
// added to a list shifts every number behind it.
constexpr Rule kFirstMarker = kFirstToolMarker + std::size(w::kToolMarkers);
constexpr Rule kFirstHostsRule = kFirstMarker + std::size(w::kFurtherMarkers);

std::vector<std::string> MakeRuleNames()
{
    using scan::NameRule;
    std::vector<std::string> names = {"", scan::NameRuleName({NameRule::kKeygen, nullptr}),
                                      scan::NameRuleName({NameRule::kCrack, nullptr}),
                                      scan::NameRuleName({NameRule::kKmsExe, nullptr})};
    for (const char* word : w::kToolMarkers)
        names.push_back(scan::NameRuleName({NameRule::kToolMarker, word}));
    for (const char* word : w::kFurtherMarkers)
        names.push_back(scan::NameRuleName({NameRule::kMarker, word}));
    for (size_t k = 0; k < std::size(scan::kHostsRules); ++k)
        names.push_back("hosts rule " + std::to_string(k + 1));
    return names;
}

const std::vector<std::string>& RuleNames()
{
    // Built at the first call and then kept unchanged, so the views RuleName returns stay valid.
    static const std::vector<std::string> names = MakeRuleNames();
    return names;
}

template <size_t N>
Rule WordRule(Rule first, const char* const (&list)[N], const char* word)
{
    // Compared by text, not by pointer; a word found nowhere in the list gives kNoRule.
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(list[i], word) == 0)
            return static_cast<Rule>(first + i);
    return kNoRule;
}

}  // namespace

std::string_view RuleName(Rule rule)
{
    const std::vector<std::string>& names = RuleNames();
    return rule < names.size() ? std::string_view(names[rule]) : std::string_view();
}

Rule RuleOf(const scan::NameRuleFound& found)
{
    switch (found.rule) {
    case scan::NameRule::kNone:
        break;
    case scan::NameRule::kKeygen:
        return 1;
    case scan::NameRule::kCrack:
        return 2;
    case scan::NameRule::kKmsExe:
        return 3;
    case scan::NameRule::kToolMarker:
        return WordRule(kFirstToolMarker, w::kToolMarkers, found.word);
    case scan::NameRule::kMarker:
        return WordRule(kFirstMarker, w::kFurtherMarkers, found.word);
    }
    return kNoRule;
}

Rule HostsRule(unsigned rules, long long copy)
{
    int count = 0;
    // Each step clears the lowest set bit: 1010 becomes 1000, then 0, so the count is 2.
    for (unsigned r = rules; r != 0; r &= r - 1)
        ++count;
    // Must come before the division by `count` below.
    if (count == 0)
        return kNoRule;
    // Copies take the set bits in turn: for bits 1 and 3, copy 0 gets k = 1, copy 1 gets k = 3,
    // and copy 2 gets k = 1 again. `copy` must not be negative, since the loop ends only when n
    // counts down to 0.
    long long n = copy % count;
    for (Rule k = 0;; ++k) {
        if ((rules >> k & 1U) != 0 && n-- == 0)
            return static_cast<Rule>(kFirstHostsRule + k);
    }
}

}  // namespace tvcheck
