/*
 * Judges a list's items as they come, gathering faults by kind and the readings that the good
 * items fit. Equal hosts lines in a row make one open run, weighed only once another line ends it,
 * as its count is not final before. Report weighs the run still open at the end, on a copy of the
 * readings, so the tally itself stays unchanged.
 */
#include "tvcheck/ItemTally.h"

#include "tvcheck/Line.h"

namespace tvcheck {

void ItemTally::Item(long long i, std::string_view text, unsigned long long size)
{
    if (IsPath(text)) {
        EndRun();
        if (sink_)
            sink_->Item(i, text, size, 0);
        const ItemJudgement j = rules_.Judge(text, size);
        if (!j.Ok()) {
            Fault(i, j.kind, j.detail);
            return;
        }
        readings_.Item(i + 1, j.readings, j.leadBytes);
        if (firstHosts_ >= 0)
            Fault(i, FindingKind::kPathAfterHosts, Detail::kNone, firstHosts_ + 1);
        return;
    }
    if (firstHosts_ < 0)
        firstHosts_ = i;
    // Not judged or passed to the sink; Report throws for the first such line.
    if (size > kHostsBytes) {
        if (tooLong_ < 0)
            tooLong_ = i;
        EndRun();
        return;
    }
    // A copy needs no second judging; the sink gets the number of copies before it, 2 for the
    // third.
    if (run_.open && run_.text == text) {
        if (sink_)
            sink_->Item(i, text, size, run_.count);
        ++run_.count;
        return;
    }
    EndRun();
    if (sink_)
        sink_->Item(i, text, size, 0);
    const ItemJudgement j = rules_.Judge(text, size);
    // No run opens, so each further copy is judged again and Fault joins them.
    if (!j.Ok()) {
        Fault(i, j.kind, j.detail);
        return;
    }
    run_.open = true;
    run_.text.assign(text);
    run_.first = i;
    run_.count = 1;
    run_.judgement = j;
}

void ItemTally::Other() { EndRun(); }

void ItemTally::Report(Result& result, bool cutShort) const
{
    if (tooLong_ >= 0)
        throw HostsLineTooLong(tooLong_ + 1);
    // In the order of their kinds.
    for (size_t k = 0; k < kFindingKinds; ++k) {
        for (const Finding& f : faults_[k].Kept())
            result.Add(f.kind, f.line, f.detail) = f;
        result.AddNotShown(static_cast<FindingKind>(k), faults_[k].NotKept());
    }
    ReadingTally readings = readings_;
    Finding last(FindingKind::kHostsRepeat, 0);
    if (run_.open && Misfit(run_, cutShort, last, readings))
        result.Add(last.kind, last.line) = last;
    readings.Report(result);
}

void ItemTally::Fault(long long i, FindingKind kind, Detail detail, long long other)
{
    FirstFew<Finding>& faults = Of(kind);
    if (!faults.Empty()) {
        Finding& latest = faults.Latest();
        if (latest.last == i && latest.detail == detail) {
            latest.last = i + 1;
            return;
        }
    }
    Finding f(kind, i + 1, detail);
    f.last = i + 1;
    f.otherLine = other;
    faults.Add(f);
}

void ItemTally::EndRun()
{
    Finding f(FindingKind::kHostsRepeat, 0);
    // Another line followed, so the run is whole even if the list is cut short later.
    if (run_.open && Misfit(run_, false, f, readings_))
        Of(FindingKind::kHostsRepeat).Add(f);
    run_.open = false;
}

bool ItemTally::Misfit(const Run& run, bool cutShort, Finding& finding, ReadingTally& readings)
{
    // Cut short, the run may stop between the copies of any reading.
    const ItemJudgement& j = run.judgement;
    // With 2 copies a pick, a run of 3 fits only when cut short; otherwise have is 3 and said 2.
    const ReadingSet fits = cutShort ? j.readings : RunFits(j, run.count);
    if (fits != 0) {
        readings.Item(run.first + 1, fits, j.leadBytes);
        return false;
    }
    finding.line = run.first + 1;
    finding.last = run.first + run.count;
    finding.have = run.count;
    for (const long long copies : run.judgement.copies)
        if (copies > 0 && finding.said == 0)
            finding.said = copies;
    return true;
}

FirstFew<Finding>& ItemTally::Of(FindingKind kind) { return faults_[static_cast<size_t>(kind)]; }

}  // namespace tvcheck
