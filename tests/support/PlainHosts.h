// The hosts rules spelled out a byte at a time, for the scan's reading
// (src/scan/Hosts.cpp) to be checked against. The logic is its own; the
// rules are the program's (scan::kHostsRules).
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "scan/Hosts.h"

namespace testing_plain {

// A hosts-file line as the scan reads it: every "A" to "Z" lower-cased, a
// NUL as a blank, cut at the first "#".
inline std::string HostsCut(const std::string& line)
{
    std::string cut;
    for (char c : line) {
        if (c == '#')
            break;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        cut += c == '\0' ? ' ' : c;
    }
    return cut;
}

// Whether the rule picks a cut line: its pattern anywhere in it, and
// neither exception label.
inline bool HostsRulePicks(const scan::HostsRule& rule, const std::string& cut)
{
    bool match = cut.find(rule.pattern) != std::string::npos;
    for (const char* label : rule.except)
        match = match && (label == nullptr || cut.find(label) == std::string::npos);
    return match;
}

// What the scan lists of a line in a single-byte code page: the cut line
// behind "hosts ", once for each rule that picks it.
inline std::vector<std::string> HostsListed(const std::string& line)
{
    const std::string cut = HostsCut(line);
    std::vector<std::string> listed;
    for (const scan::HostsRule& rule : scan::kHostsRules)
        if (HostsRulePicks(rule, cut))
            listed.push_back(scan::kHostsPrefix + cut);
    return listed;
}

// Pieces of hosts lines made of the rules' own patterns and labels, in
// capitals too, and the parts of each pattern between its dots, so that
// lines nearly match, match twice and match behind a label.
inline std::vector<std::string> HostsPieces()
{
    std::vector<std::string> pieces;
    auto add = [&pieces](const std::string& piece) {
        std::string upper = piece;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& p : {piece, upper})
            if (std::find(pieces.begin(), pieces.end(), p) == pieces.end())
                pieces.push_back(p);
    };
    for (const scan::HostsRule& rule : scan::kHostsRules) {
        const std::string pattern = rule.pattern;
        add(pattern);
        size_t from = 0;
        for (size_t dot = pattern.find('.'); dot != std::string::npos;
             dot = pattern.find('.', dot + 1)) {
            add(pattern.substr(from, dot + 1 - from));  // "activate."
            add(pattern.substr(0, dot + 1));            // "192.150."
            from = dot + 1;
        }
        if (from < pattern.size())
            add(pattern.substr(from));  // "com"
        for (const char* label : rule.except)
            if (label)
                add(label);
    }
    return pieces;
}

}  // namespace testing_plain
