#include "scan/Hosts.h"

#include <cstring>
#include <iterator>

#include "scan/Text.h"

namespace scan {

const char kHostsPath[] = "C:\\Windows\\System32\\Drivers\\etc\\hosts";
const char kHostsPrefix[] = "hosts ";

namespace {

// A line is listed once for every rule it matches: it contains the pattern
// and neither exception label.
struct HostsRule {
    const char* pattern;
    const char* except[2];
};

const HostsRule kHostsRules[] = {
    // Adobe's web domain, but not its download (get.) and help (helpx.) sites,
    // which ad and nag blockers list too.
    {"adobe.com", {"get.", "helpx."}},
    // Adobe's activation servers (practivate.adobe.com too).
    {"activate.adobe.com", {}},
    // Adobe's product registration service.
    {"adobeereg.com", {}},
    // The certificate authority whose OCSP and CRL checks activation relies on.
    {"digicert.com", {}},
    // The CDN in front of Adobe's activation and licensing hosts.
    {"akamai.com", {}},
    {"akamai.net", {}},
    // Adobe's own address ranges, which crack hosts files route away.
    {"192.150.14.", {}},
    {"192.150.18.", {}},
    {"192.150.22.", {}},
};

const size_t kPrefixSize = sizeof kHostsPrefix - 1;

// Whether the line behind the prefix contains part.
bool Contains(const std::string& entry, const char* part, const tv::LeadBytes& leads)
{
    return part && FindChars(entry, part, kPrefixSize, leads) != std::string::npos;
}

}  // namespace

void InspectHostsEntry(std::string& entry, const tv::LeadBytes& leads, tv::Lines& list)
{
    size_t end = entry.size();
    for (size_t i = kPrefixSize; i < end; ++i) {
        char& c = entry[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '\0')
            c = ' ';
        else if (c == '#')  // never a trail byte
            end = i;
        else if (leads.IsLead(static_cast<unsigned char>(c)))
            i += leads.CharSize(entry.data(), i, end) - 1;
    }
    entry.resize(end);
    for (unsigned rules = HostsRulesOf(entry, leads); rules != 0; rules &= rules - 1)
        list.Append(entry);
}

unsigned HostsRulesOf(const std::string& entry, const tv::LeadBytes& leads)
{
    unsigned rules = 0;
    for (size_t k = 0; k < std::size(kHostsRules); ++k) {
        const HostsRule& rule = kHostsRules[k];
        if (Contains(entry, rule.pattern, leads) && !Contains(entry, rule.except[0], leads) &&
            !Contains(entry, rule.except[1], leads))
            rules |= 1U << k;
    }
    return rules;
}

const char* HostsRulePattern(size_t k)
{
    return k < std::size(kHostsRules) ? kHostsRules[k].pattern : nullptr;
}

HostsScanner::HostsScanner(const tv::LeadBytes& leads, tv::Lines& list)
    : leads_(leads), list_(list), entry_(kHostsPrefix)
{
}

void HostsScanner::Feed(const char* data, size_t size)
{
    const char* const end = data + size;
    while (data < end && !ended_) {
        const char* stop = data;
        while (stop < end && *stop != '\n' && *stop != 26)
            ++stop;
        entry_.append(data, stop);
        if (stop == end)
            return;
        if (*stop == 26) {
            ended_ = true;
            return;
        }
        if (entry_.size() > kPrefixSize && entry_.back() == '\r')
            entry_.pop_back();
        InspectHostsEntry(entry_, leads_, list_);
        entry_.resize(kPrefixSize);
        data = stop + 1;
    }
}

void HostsScanner::Finish()
{
    if (entry_.size() > kPrefixSize)
        InspectHostsEntry(entry_, leads_, list_);
    entry_.resize(kPrefixSize);
}

}  // namespace scan
