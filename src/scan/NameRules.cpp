#include "scan/NameRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace scan {

namespace {

// What a fixed string tells when it is found. The rules only ever ask
// whether a string occurs somewhere in the path, or (kMedia and the two
// exempt endings) whether the path ends with it.
enum : uint16_t {
    kCrack = 1 << 0,
    kKeygen = 1 << 1,
    kPaintShop = 1 << 2,
    kPreset = 1 << 3,
    kMarker = 1 << 4,
    kKms = 1 << 5,
    kExe = 1 << 6,
    kMedia = 1 << 7,
    kCrackExempt = 1 << 8,
    kKeygenExempt = 1 << 9,
};

// The markers, the tool markers and then the further ones, are numbered
// in the rules' order: the first of them a path holds names its rule
// (NameRuleOf).
constexpr uint16_t kNoMarker = 0xFFFF;
constexpr size_t kToolMarkerCount = std::size(words::kToolMarkers);

struct Word {
    const char* text;
    uint16_t bits;
    uint16_t marker = kNoMarker;  // a marker's number
};

// Every word of the rules with what it tells when found.
std::vector<Word> RuleWords()
{
    namespace w = words;
    std::vector<Word> all = {
        {w::kCrack, kCrack},   {w::kKeygen, kKeygen}, {w::kPaintShopPro, kPaintShop},
        {w::kPreset, kPreset}, {w::kKms, kKms},       {w::kExe, kExe},
    };
    for (const char* text : w::kMediaEndings)
        all.push_back({text, kMedia});
    for (const char* text : w::kCrackExemptEndings)
        all.push_back({text, kCrackExempt});
    for (const char* text : w::kKeygenExemptEndings)
        all.push_back({text, kKeygenExempt});
    uint16_t marker = 0;
    for (const char* text : w::kToolMarkers)
        all.push_back({text, kMarker, marker++});
    for (const char* text : w::kFurtherMarkers)
        all.push_back({text, kMarker, marker++});
    return all;
}

// An Aho-Corasick automaton over the rules' words, completed into a table so that each
// byte of the path costs one lookup. Bytes that occur in no word share one
// column. Each row is [bits of every word ending here, next row per column],
// and transitions hold row offsets, so the scan needs no multiplication.
// Beside the table, at each row's offset, the first marker ending there.
class Matcher {
public:
    Matcher()
    {
        const std::vector<Word> all = RuleWords();
        for (const Word& w : all)
            for (const char* c = w.text; *c; ++c) {
                uint8_t& k = column_[static_cast<unsigned char>(*c)];
                if (k == 0)
                    k = static_cast<uint8_t>(++columns_);
            }
        ++columns_;  // column 0: bytes of no word

        // The trie; state 0 is the root, -1 marks a missing edge.
        std::vector<std::vector<int>> go(1, std::vector<int>(columns_, -1));
        std::vector<uint16_t> bits(1, 0), markers(1, kNoMarker);
        for (const Word& w : all) {
            int s = 0;
            for (const char* c = w.text; *c; ++c) {
                const uint8_t k = column_[static_cast<unsigned char>(*c)];
                if (go[s][k] < 0) {
                    go[s][k] = static_cast<int>(go.size());
                    go.emplace_back(columns_, -1);
                    bits.push_back(0);
                    markers.push_back(kNoMarker);
                }
                s = go[s][k];
            }
            bits[s] |= w.bits;
            markers[s] = std::min(markers[s], w.marker);
        }

        // Breadth first: failure links, inherited bits, completed edges.
        std::vector<int> fail(go.size(), 0), queue;
        for (int& t : go[0]) {
            if (t < 0)
                t = 0;
            else
                queue.push_back(t);
        }
        for (size_t i = 0; i < queue.size(); ++i) {
            const int s = queue[i];
            bits[s] |= bits[fail[s]];
            markers[s] = std::min(markers[s], markers[fail[s]]);
            for (size_t k = 0; k < columns_; ++k) {
                int& t = go[s][k];
                if (t < 0) {
                    t = go[fail[s]][k];
                } else {
                    fail[t] = go[fail[s]][k];
                    queue.push_back(t);
                }
            }
        }

        const size_t stride = columns_ + 1;
        if (go.size() * stride > 0xFFFF)
            std::abort();  // the words no longer fit 16-bit offsets
        table_.resize(go.size() * stride);
        markers_.resize(table_.size());
        for (size_t s = 0; s < go.size(); ++s) {
            table_[s * stride] = bits[s];
            markers_[s * stride] = markers[s];
            for (size_t k = 0; k < columns_; ++k)
                table_[s * stride + 1 + k] = static_cast<uint16_t>(go[s][k] * stride);
        }
    }

    // seen: bits of every word the text contains; ends: bits of the words
    // it ends with.
    void Scan(std::string_view text, const tv::LeadBytes& leads, unsigned& seen,
              unsigned& ends) const
    {
        const uint16_t* table = table_.data();
        unsigned found = 0;
        const unsigned last = Walk(text, leads, [&](unsigned row) { found |= table[row]; });
        seen = found;
        ends = table[last];
    }

    // The number of the first marker the text holds; kNoMarker for none.
    uint16_t FirstMarker(std::string_view text, const tv::LeadBytes& leads) const
    {
        const uint16_t* markers = markers_.data();
        uint16_t first = kNoMarker;
        Walk(text, leads, [&](unsigned row) { first = std::min(first, markers[row]); });
        return first;
    }

private:
    // Takes the text a byte at a time, calling at(row) with the row each
    // byte leads to; returns the last row.
    template <class At>
    unsigned Walk(std::string_view text, const tv::LeadBytes& leads, At at) const
    {
        const uint16_t* table = table_.data();
        unsigned row = 0;
        if (!leads.Any()) {
            for (const char c : text) {
                row = table[row + 1 + column_[static_cast<unsigned char>(c)]];
                at(row);
            }
            return row;
        }
        // The words are ASCII and no lead byte is: a two-byte character
        // ends every match in progress (back to the root) and starts none.
        const char* s = text.data();
        const size_t size = text.size();
        for (size_t i = 0; i < size; ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (leads.IsLead(c) && leads.CharSize(s, i, size) == 2) {
                row = 0;
                ++i;
                continue;
            }
            row = table[row + 1 + column_[c]];
            at(row);
        }
        return row;
    }

    uint8_t column_[256] = {};
    size_t columns_ = 0;
    std::vector<uint16_t> table_;
    std::vector<uint16_t> markers_;
};

const Matcher& TheMatcher()
{
    static const Matcher matcher;
    return matcher;
}

// What decides, from the words found: the rules' order. The rules that
// only ever list come first: "keygen" below decides alone when present, so
// a rule that only lists goes here, above it, or it never fires for a path
// that also holds "keygen". An exemption goes with the rule it exempts from.
enum class Decision { kNone, kMarker, kKmsExe, kKeygen, kCrack };

inline Decision Decide(unsigned seen, unsigned ends)
{
    if (seen & kMarker)
        return Decision::kMarker;
    if ((seen & kKms) && (seen & kExe))
        return Decision::kKmsExe;
    // "keygen" decides alone when present: it lists again what the crack
    // rule's exemptions cleared, and clears what the crack rule listed.
    if (seen & kKeygen)
        return ends & (kMedia | kKeygenExempt) ? Decision::kNone : Decision::kKeygen;
    if ((seen & kCrack) && !(ends & (kMedia | kCrackExempt)) &&
        !((seen & kPaintShop) && (seen & kPreset)))
        return Decision::kCrack;
    return Decision::kNone;
}

}  // namespace

bool NameRulesPick(const std::string& p, const tv::LeadBytes& leads)
{
    unsigned seen, ends;
    TheMatcher().Scan(p, leads, seen, ends);
    return Decide(seen, ends) != Decision::kNone;
}

NameRuleFound NameRuleOf(std::string_view p, const tv::LeadBytes& leads)
{
    const Matcher& matcher = TheMatcher();
    unsigned seen, ends;
    matcher.Scan(p, leads, seen, ends);
    switch (Decide(seen, ends)) {
    case Decision::kNone:
        break;
    case Decision::kMarker:
    case Decision::kKmsExe: {
        // Markers and "kms" with ".exe" all list alike: the first of them in
        // the rules' order tells.
        const uint16_t first = seen & kMarker ? matcher.FirstMarker(p, leads) : kNoMarker;
        if (first < kToolMarkerCount)
            return {NameRule::kToolMarker, words::kToolMarkers[first]};
        if ((seen & kKms) && (seen & kExe))
            return {NameRule::kKmsExe, nullptr};
        return {NameRule::kMarker, words::kFurtherMarkers[first - kToolMarkerCount]};
    }
    case Decision::kKeygen:
        return {NameRule::kKeygen, nullptr};
    case Decision::kCrack:
        return {NameRule::kCrack, nullptr};
    }
    return {};
}

std::string NameRuleName(const NameRuleFound& found)
{
    const std::string word = found.word ? found.word : "";
    switch (found.rule) {
    case NameRule::kNone:
        break;
    case NameRule::kToolMarker:
        return "tool marker " + word;
    case NameRule::kKmsExe:
        return std::string(words::kKms) + " with " + words::kExe;
    case NameRule::kMarker:
        return "marker " + word;
    case NameRule::kKeygen:
        return words::kKeygen;
    case NameRule::kCrack:
        return words::kCrack;
    }
    return "";
}

}  // namespace scan
