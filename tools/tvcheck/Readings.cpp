#include "tvcheck/Readings.h"

#include <algorithm>

#include "base/CodePageLeads.h"

namespace tvcheck {

namespace {

constexpr size_t k932At = static_cast<size_t>(Reading::k932);
constexpr size_t kWideAt = static_cast<size_t>(Reading::k81ToFe);

const tv::LeadBytes kLeadsOf[kReadings] = {tv::LeadBytes(), tv::Leads932(), tv::Leads81ToFe()};

// The rules' words, the separator, the capitals, "#" and the control bytes
// are all ASCII, and the rules take a character of two bytes for no part
// of a word (scan/NameRules.cpp, scan/Text.h): a reading whose two-byte
// characters all end in a byte from 0x80 up leaves every ASCII byte a
// character of its own, as the reading without lead bytes does, and the
// rules read the text alike under both.
bool AsciiAlone(std::string_view text, size_t reading)
{
    const tv::LeadBytes& leads = LeadsOf(reading);
    for (size_t i = 0; i < text.size(); ++i) {
        if (leads.CharSize(text.data(), i, text.size()) == 2) {
            if (static_cast<unsigned char>(text[i + 1]) < 0x80)
                return false;
            ++i;
        }
    }
    return true;
}

// Whether 81 to FE splits the text into the same characters as code page
// 932's lead bytes do. Only a lead byte of 81 to FE alone can start a
// character of another size.
bool SplitAlike(std::string_view text)
{
    const tv::LeadBytes& leads = LeadsOf(k932At);
    const tv::LeadBytes& wide = LeadsOf(kWideAt);
    for (size_t i = 0; i < text.size(); i += leads.CharSize(text.data(), i, text.size())) {
        if (!leads.IsLead(static_cast<unsigned char>(text[i])) &&
            wide.CharSize(text.data(), i, text.size()) == 2)
            return false;
    }
    return true;
}

}  // namespace

const tv::LeadBytes& LeadsOf(size_t reading) { return kLeadsOf[reading]; }

LeadFacts LeadFactsOf(std::string_view text)
{
    LeadFacts facts;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        const bool wide = tv::InLeadRanges(tv::kLeads81ToFe, b);
        facts.lead = facts.lead || wide || tv::InLeadRanges(tv::kLeads932, b);
        facts.wideOnly = facts.wideOnly || (wide && !tv::InLeadRanges(tv::kLeads932, b));
    }
    return facts;
}

size_t ReadAsUnder(std::string_view text, size_t reading, const LeadFacts& facts)
{
    if (reading == 0 || !facts.lead || AsciiAlone(text, reading))
        return 0;
    if (reading == kWideAt && (!facts.wideOnly || SplitAlike(text)))
        return k932At;
    return reading;
}

void ReadingTally::Item(long long line, ReadingSet readings, bool leadBytes)
{
    leadBytes_ = leadBytes_ || leadBytes;
    if (readings == kEveryReading)  // most items: nothing to note
        return;
    shared_ &= readings;
    for (size_t r = 0; r < kReadings; ++r) {
        if ((readings & (1U << r)) == 0 && first_[r].line == 0)
            first_[r] = {line, readings};
    }
}

void ReadingTally::Report(Result& result) const
{
    result.readings = shared_;
    if (shared_ != 0) {
        // One reading, or several that read every item alike.
        Reading one = Reading::kUndecided;
        for (size_t r = 0; r < kReadings; ++r)
            if (shared_ == 1U << r)
                one = static_cast<Reading>(r);
        result.reading = one == Reading::kUndecided && !leadBytes_ ? Reading::kNone : one;
        return;
    }
    result.reading = Reading::kMixed;
    std::array<Miss, kReadings> misses = first_;
    std::sort(misses.begin(), misses.end(),
              [](const Miss& a, const Miss& b) { return a.line < b.line; });
    Finding& f = result.Add(FindingKind::kCodePagesMixed, misses.front().line);
    for (const Miss& m : misses) {
        if (!f.lines.empty() && f.lines.back() == m.line)
            continue;
        f.lines.push_back(m.line);
        f.readings.push_back(m.readings);
    }
}

}  // namespace tvcheck
