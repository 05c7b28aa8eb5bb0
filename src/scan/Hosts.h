// Hosts-file inspection: live lines that block a vendor's activation or
// registration servers, or the certificate checks and hosting behind them.
#pragma once

#include <cstddef>
#include <string>

#include "base/LeadBytes.h"
#include "base/Lines.h"
#include "scan/Progress.h"

namespace scan {

// The one hosts file that is inspected.
extern const char kHostsPath[];

// The prefix of every listed hosts line.
extern const char kHostsPrefix[];  // "hosts "

// entry holds kHostsPrefix and then a line of the hosts file. Lower-cases the
// line, cuts it at its first "#" and shows a NUL byte as a blank (the list
// would end the line there); then appends entry once for every hosts pattern
// that matches the line. The line is read a character at a time: a trail
// byte is never lower-cased nor the start of a pattern. entry is changed in
// place, so a line is held once.
void InspectHostsEntry(std::string& entry, const tv::LeadBytes& leads, tv::Lines& list);

// The hosts rules that match entry, as InspectHostsEntry left it (lower
// case, cut at "#"): bit k for rule k + 1, in the rules' order. For the
// checker's account of a list; the scan lists entry once for each bit.
unsigned HostsRulesOf(const std::string& entry, const tv::LeadBytes& leads);
// The text rule k + 1 looks for ("activate.adobe.com"), or nullptr past the
// last rule.
const char* HostsRulePattern(size_t k);

// Splits a byte stream into lines: a line ends at LF, with or without a CR
// before it; a last line without an end is a line too; byte 26 ends the
// stream. Hands each line to InspectHostsEntry. Holds one line at a time,
// behind the prefix.
class HostsScanner {
public:
    HostsScanner(const tv::LeadBytes& leads, tv::Lines& list);
    void Feed(const char* data, size_t size);
    void Finish();
    bool Ended() const { return ended_; }

private:
    const tv::LeadBytes& leads_;
    tv::Lines& list_;
    std::string entry_;
    bool ended_ = false;
};

}  // namespace scan
