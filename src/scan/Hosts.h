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

// A hosts line is listed once for every rule it matches: it contains the
// pattern and neither exception label.
struct HostsRule {
    const char* pattern;
    const char* except[2];
};

// The hosts rules, in their order, compared byte for byte in lower case.
// The scan is matched by them, and the tests' plain version of the rules
// and the pieces they make lines of are too: a pattern added here is
// matched and tested with no other change, and the line table of
// tests/unit/hosts_test.cpp asks for a row that it picks.
inline constexpr HostsRule kHostsRules[] = {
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

// entry holds kHostsPrefix and then a line of the hosts file. Lower-cases the
// line, cuts it at its first "#" and shows a NUL byte as a blank (the list
// would end the line there); then appends entry once for every hosts pattern
// that matches the line. The line is read a character at a time: a trail
// byte is never lower-cased nor the start of a pattern. entry is changed in
// place, so a line is held once.
void InspectHostsEntry(std::string& entry, const tv::LeadBytes& leads, tv::Lines& list);

// The hosts rules that match entry, as InspectHostsEntry left it (lower
// case, cut at "#"): bit k for kHostsRules[k], rule k + 1. For the
// checker's account of a list; the scan lists entry once for each bit.
unsigned HostsRulesOf(const std::string& entry, const tv::LeadBytes& leads);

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
