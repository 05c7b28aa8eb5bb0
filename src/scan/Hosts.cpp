/*
 * Turns a stream of hosts-file bytes into listed lines. HostsScanner gathers each line behind the
 * prefix in one reused buffer, InspectHostsEntry normalises it in place, and the bit mask from
 * HostsRulesOf decides how often it is appended. Blocks must be fed in order, with Finish called
 * after the last one.
 */
#include "scan/Hosts.h"

#include <cstring>
#include <iterator>

#include "scan/Text.h"

namespace scan {

const char kHostsPath[] = "C:\\Windows\\System32\\Drivers\\etc\\hosts";
const char kHostsPrefix[] = "hosts ";

namespace {

// Every rule is a bit of HostsRulesOf's answer.
static_assert(std::size(kHostsRules) <= 32);

const size_t kPrefixSize = sizeof kHostsPrefix - 1;

// Whether the line behind the prefix contains part.
bool Contains(const std::string& entry, const char* part, const tv::LeadBytes& leads)
{
    // An unused exception slot is null and counts as not contained.
    return part && FindChars(entry, part, kPrefixSize, leads) != std::string::npos;
}

}  // namespace

void InspectHostsEntry(std::string& entry, const tv::LeadBytes& leads, tv::Lines& list)
{
    // This is both the loop bound and the new length: a "#" at i sets it to i, which stops the
    // loop and cuts the line there.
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
    // Each round clears the lowest set bit, so "activate.adobe.com", which matches rules 0 and 1
    // (mask 3), is appended twice.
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
        // The line may go on in the next block, so its start stays in entry_.
        if (stop == end)
            return;
        if (*stop == 26) {
            ended_ = true;
            return;
        }
        // Testing the gathered line, not the block, also catches a CR that ended the previous
        // block.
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
