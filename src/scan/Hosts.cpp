#include "scan/Hosts.h"

#include <cstring>

#include "scan/NameRules.h"

namespace scan {

const char kHostsPath[] = "C:\\Windows\\System32\\Drivers\\etc\\hosts";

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

bool Contains(const std::string& text, const char* part)
{
    return part && text.find(part) != std::string::npos;
}

}  // namespace

void InspectHostsLine(std::string line, tv::Lines& list)
{
    LowerCase(line);
    const size_t comment = line.find('#');
    if (comment != std::string::npos)
        line.erase(comment);
    for (const HostsRule& rule : kHostsRules)
        if (Contains(line, rule.pattern) && !Contains(line, rule.except[0]) &&
            !Contains(line, rule.except[1]))
            list.Append("hosts " + line);
}

void HostsScanner::Feed(const char* data, size_t size)
{
    const char* const end = data + size;
    while (data < end && !ended_) {
        const char* stop = data;
        while (stop < end && *stop != '\n' && *stop != 26)
            ++stop;
        line_.append(data, stop);
        if (stop == end)
            return;
        if (*stop == 26) {
            ended_ = true;
            return;
        }
        if (!line_.empty() && line_.back() == '\r')
            line_.pop_back();
        InspectHostsLine(line_, list_);
        line_.clear();
        data = stop + 1;
    }
}

void HostsScanner::Finish()
{
    if (!line_.empty())
        InspectHostsLine(line_, list_);
    line_.clear();
}

}  // namespace scan
