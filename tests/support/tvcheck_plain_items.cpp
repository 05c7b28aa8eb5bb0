// The plain checker's judgement of items: each line where items stand
// judged by the scan's rules on its own, runs of a hosts line counted,
// and the one reading all the items share.
#include <algorithm>
#include <string>
#include <utility>

#include "scan/Walk.h"
#include "support/tvcheck_plain_parts.h"
#include "tvcheck/Items.h"

namespace tvcheck_plain {

namespace {

using namespace tvcheck;

// One sender, one code page: the readings every item written under
// some reading shares; with none, for each reading the first of them
// it does not write.
void JudgeReading(const std::vector<std::pair<long long, ReadingSet>>& written, bool leadBytes,
                  Result& result)
{
    ReadingSet shared = kEveryReading;
    for (const auto& item : written)
        shared &= item.second;
    const Reading readings[] = {Reading::kNone, Reading::k932, Reading::k81ToFe};
    if (shared != 0) {
        result.reading = leadBytes ? Reading::kUndecided : Reading::kNone;
        for (const Reading r : readings)
            if (shared == Only(r))
                result.reading = r;
        return;
    }
    result.reading = Reading::kMixed;
    std::vector<std::pair<long long, ReadingSet>> misses;
    for (const Reading r : readings)
        misses.push_back(*std::find_if(written.begin(), written.end(),
                                       [r](const auto& item) { return !(item.second & Only(r)); }));
    std::sort(misses.begin(), misses.end());
    misses.erase(std::unique(misses.begin(), misses.end()), misses.end());
    Finding& f = result.Add(FindingKind::kCodePagesMixed, misses.front().first);
    for (const auto& [line, set] : misses) {
        f.lines.push_back(line);
        f.readings.push_back(set);
    }
}

}  // namespace

void CheckItems(const std::vector<ItemLine>& lines, bool cutShort, Result& result)
{
    const size_t limit = lines.size();
    ItemRules rules(false);  // each reading judged on its own
    std::vector<Finding> found[kFindingKinds];
    auto of = [&found](FindingKind kind) -> std::vector<Finding>& {
        return found[static_cast<size_t>(kind)];
    };
    // Lines in a row with the same fault make one finding.
    auto fault = [&](size_t i, FindingKind kind, Detail detail, long long other) {
        std::vector<Finding>& v = of(kind);
        const auto line = static_cast<long long>(i) + 1;
        if (!v.empty() && v.back().last == line - 1 && v.back().detail == detail) {
            v.back().last = line;
            return;
        }
        v.emplace_back(kind, line, detail);
        v.back().last = line;
        v.back().otherLine = other;
    };
    long long firstHosts = -1;
    std::vector<std::pair<long long, ReadingSet>> written;  // line, the readings that write it
    bool leadBytes = false;
    for (size_t i = 0; i < limit;) {
        const std::string_view text = lines[i].text;
        if (!lines[i].item) {
            ++i;
            continue;
        }
        if (StartsWith(text, scan::kPathStart)) {
            const ItemJudgement j = rules.Judge(text, text.size());
            if (!j.Ok()) {
                fault(i, j.kind, j.detail, 0);
            } else {
                written.push_back({static_cast<long long>(i) + 1, j.readings});
                leadBytes = leadBytes || j.leadBytes;
                if (firstHosts >= 0)
                    fault(i, FindingKind::kPathAfterHosts, Detail::kNone, firstHosts + 1);
            }
            ++i;
            continue;
        }
        if (firstHosts < 0)
            firstHosts = static_cast<long long>(i);
        if (text.size() > kHostsBytes)
            throw HostsLineTooLong(static_cast<long long>(i) + 1);
        size_t end = i + 1;
        while (end < limit && lines[end].item && lines[end].text == text)
            ++end;
        const ItemJudgement j = rules.Judge(text, text.size());
        // Cut short, a run may stop between the copies of any reading.
        const ReadingSet fits = !j.Ok() || (cutShort && end == limit)
                                    ? j.readings
                                    : RunFits(j, static_cast<long long>(end - i));
        if (!j.Ok()) {
            for (size_t k = i; k < end; ++k)
                fault(k, j.kind, j.detail, 0);
        } else if (fits != 0) {
            written.push_back({static_cast<long long>(i) + 1, fits});
            leadBytes = leadBytes || j.leadBytes;
        } else {
            Finding f(FindingKind::kHostsRepeat, static_cast<long long>(i) + 1);
            f.last = static_cast<long long>(end);
            f.have = static_cast<long long>(end - i);
            for (const long long copies : j.copies)
                if (copies > 0 && f.said == 0)
                    f.said = copies;
            of(FindingKind::kHostsRepeat).push_back(f);
        }
        i = end;
    }
    for (const std::vector<Finding>& kind : found)
        for (const Finding& f : kind)
            result.Add(f.kind, f.line, f.detail) = f;
    JudgeReading(written, leadBytes, result);
}

}  // namespace tvcheck_plain
