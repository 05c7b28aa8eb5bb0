// The rules that pick a list's items, numbered for the auditor's page and
// sheet: the scan's own name rules (scan::NameRuleOf) and hosts rules
// (scan::HostsRulesOf), named as the scan's code names them. Portable.
#pragma once

#include <string_view>

#include "scan/NameRules.h"

namespace tvcheck {

// kNoRule, then the name rules, then the hosts rules.
using Rule = unsigned short;
inline constexpr Rule kNoRule = 0;

// "keygen", "tool marker kmspico", "hosts rule 2"; "" for kNoRule.
std::string_view RuleName(Rule rule);
// The number of the name rule found.
Rule RuleOf(const scan::NameRuleFound& found);
// The rule of copy `copy` of a hosts line that the hosts rules `rules`
// (HostsRulesOf) pick: the scan lists it once per rule, in their order.
Rule HostsRule(unsigned rules, long long copy);

}  // namespace tvcheck
