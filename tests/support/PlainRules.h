// The name rules spelled out step by step, one string at a time, for the
// fast matcher (src/scan/NameRules.cpp) to be checked and timed against. The
// logic is its own; the words are the program's (scan::words).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "base/LeadBytes.h"
#include "scan/NameRules.h"

namespace testing_plain {

inline bool Contains(const std::string& p, const char* s) { return p.find(s) != std::string::npos; }

inline bool EndsWith(const std::string& p, const char* s)
{
    const size_t n = std::strlen(s);
    return p.size() >= n && p.compare(p.size() - n, n, s) == 0;
}

template <class List>
bool EndsWithAny(const std::string& p, const List& list)
{
    for (const char* s : list)
        if (EndsWith(p, s))
            return true;
    return false;
}

template <class List>
bool ContainsAny(const std::string& p, const List& list)
{
    for (const char* s : list)
        if (Contains(p, s))
            return true;
    return false;
}

// The rules on p, a single-byte code page's path.
inline bool Pick(const std::string& p)
{
    namespace w = scan::words;
    bool flag = false;
    if (Contains(p, w::kCrack)) {
        flag = true;
        if (EndsWithAny(p, w::kMediaEndings) || EndsWithAny(p, w::kCrackExemptEndings))
            flag = false;
        if (Contains(p, w::kPaintShopPro) && Contains(p, w::kPreset))
            flag = false;
    }
    if (Contains(p, w::kKeygen)) {
        flag = true;
        if (EndsWithAny(p, w::kMediaEndings) || EndsWithAny(p, w::kKeygenExemptEndings))
            flag = false;
    }
    if (ContainsAny(p, w::kToolMarkers))
        flag = true;
    if (Contains(p, w::kKms) && Contains(p, w::kExe))
        flag = true;
    if (ContainsAny(p, w::kFurtherMarkers))
        flag = true;
    return flag;
}

// The rule that lists p, as NameRuleName names it ("" for none): what only
// ever lists decides first, the first marker in the rules' order, then
// "kms" with ".exe", then the further markers; else keygen, else crack.
inline std::string RuleOf(const std::string& p)
{
    namespace w = scan::words;
    if (!Pick(p))
        return "";
    for (const char* s : w::kToolMarkers)
        if (Contains(p, s))
            return std::string("tool marker ") + s;
    if (Contains(p, w::kKms) && Contains(p, w::kExe))
        return std::string(w::kKms) + " with " + w::kExe;
    for (const char* s : w::kFurtherMarkers)
        if (Contains(p, s))
            return std::string("marker ") + s;
    return Contains(p, w::kKeygen) ? w::kKeygen : w::kCrack;
}

// p with every trail byte (and its lead byte) replaced by a byte no rule
// holds: the rules' strings, all ASCII, are then found in it exactly where
// they stand as whole characters of p.
inline std::string MaskDoubleBytes(std::string p, const tv::LeadBytes& leads)
{
    for (size_t i = 0; i < p.size(); ++i)
        if (leads.CharSize(p.data(), i, p.size()) == 2) {
            p[i] = p[i + 1] = '\x80';
            ++i;
        }
    return p;
}

// Every word of the rules.
inline std::vector<std::string> RuleWords()
{
    namespace w = scan::words;
    std::vector<std::string> words = {w::kCrack,  w::kKeygen, w::kPaintShopPro,
                                      w::kPreset, w::kKms,    w::kExe};
    for (const char* s : w::kMediaEndings)
        words.push_back(s);
    for (const char* s : w::kCrackExemptEndings)
        words.push_back(s);
    for (const char* s : w::kKeygenExemptEndings)
        words.push_back(s);
    for (const char* s : w::kToolMarkers)
        words.push_back(s);
    for (const char* s : w::kFurtherMarkers)
        words.push_back(s);
    return words;
}

// Pieces of paths made of the rules' own words, pieces of them, separators
// and odd bytes, so that matches overlap, nearly match and end at every
// position.
inline std::vector<std::string> Fragments()
{
    const std::vector<std::string> words = RuleWords();
    std::vector<std::string> fragments = words;
    for (const std::string& w : words) {
        fragments.push_back(w.substr(1));
        fragments.push_back(w.substr(0, w.size() - 1));
        fragments.push_back(w.substr(0, w.size() / 2));
        fragments.push_back(w.substr(w.size() / 2));
    }
    // Lead bytes of the double-byte code pages (0x83 and 0x94 in all four)
    // in front of the rules' strings, so that trail bytes forge them.
    for (const char* s :
         {"\\", "\\", ".",    " ",    "-",    "_",        "c:\\", "a",    "e",    "k",     "s",
          "w",  "7",  "\xE9", "\xFF", "\x80", "\xC3\xA9", "\x01", "\x83", "\x94", "\x94\\"})
        fragments.push_back(s);
    return fragments;
}

}  // namespace testing_plain
