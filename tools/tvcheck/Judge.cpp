/*
 * Turns the facts kept of a file's lines into findings and a verdict. Run takes one of two
 * courses: with f_.frame set the file is checked as a report, otherwise as a bare list of items.
 * The checks only read the facts and share the result, to which they add. Their order matters:
 * CheckCount compares itemLines with the count field, so both must be set before it, and the
 * verdict comes last because it rests on the number of findings, those present before the call
 * included.
 */
#include "tvcheck/Judge.h"

#include "report/Codes.h"
#include "tvcheck/SequenceLine.h"

namespace tvcheck {

namespace {

class Judgement {
public:
    Judgement(const LineFacts& facts, unsigned long long total, Result& result)
        : f_(facts), total_(total), result_(result)
    {
    }

    void Run()
    {
        result_.lines = f_.lines;
        result_.version = f_.version;
        if (f_.frame)
            CheckReport();
        else
            CheckItemsOnly();
    }

private:
    // Callers fill in the returned finding at once, before they add another.
    Finding& Add(FindingKind kind, long long line, Detail detail = Detail::kNone)
    {
        return result_.Add(kind, line, detail);
    }

    // In a report, a first line that is no item stands where the header
    // belongs: a changed header, not an added line.
    bool FirstChanged() const { return f_.frame && f_.first == Class::kOther; }

    // Consecutive lines with the same fault make one finding.
    void CheckLineEnds()
    {
        // The facts number lines from 0, findings from 1: a run over 4 to 6 is reported as 5 to 7.
        for (const EndingRun& run : f_.endings.Kept())
            Add(FindingKind::kLineEnd, run.lines.first + 1, run.detail).last = run.lines.last + 1;
        result_.AddNotShown(FindingKind::kLineEnd, f_.endings.NotKept());
    }

    void CheckNotItems()
    {
        for (const Span& span : f_.others.Kept()) {
            long long first = span.first + 1;
            const long long last = span.last + 1;
            if (first == 1 && FirstChanged()) {
                if (last == 1)
                    continue;
                first = 2;
            }
            Add(FindingKind::kNotAnItem, first).last = last;
        }
        result_.AddNotShown(FindingKind::kNotAnItem, f_.others.NotKept());
    }

    void CheckItemsOnly()
    {
        CheckLineEnds();
        CheckNotItems();
        // A scan stopped on an error may stop between the copies of a
        // hosts line.
        f_.items.Report(result_, true);
        result_.itemLines = f_.lines;
        if (result_.FindingCount() == 0) {
            result_.verdict = Verdict::kScanEndedWithError;
            return;
        }
        // Inserted only after the count was tested, since it would itself make the count nonzero.
        result_.findings.insert(result_.findings.begin(), Finding{FindingKind::kItemsOnly, 0});
        result_.verdict = Verdict::kNotConsistent;
    }

    void CheckReport()
    {
        CheckHeader();
        CheckSequence();

        if (!f_.endSeen)
            Add(FindingKind::kEndMissing, 0);
        else if (f_.endChanged)
            Add(FindingKind::kEndMalformed, f_.end + 1,
                f_.endCut ? Detail::kCutShort : Detail::kNone);
        // The comparison keeps the unsigned subtraction from wrapping. With 500 bytes in all and
        // endNext at 480, `have` is 20 bytes.
        if (f_.endSeen && f_.endNext < total_)
            Add(FindingKind::kAfterEnd, f_.end + 2).have =
                static_cast<long long>(total_ - f_.endNext);

        // The changed first line is among f_.itemLines; left in, it would also show up as an added
        // item in CheckCount.
        result_.itemLines = f_.itemLines - (FirstChanged() ? 1 : 0);
        CheckNotItems();
        f_.items.Report(result_, false);
        CheckLineEnds();
        CheckCount();

        result_.verdict =
            result_.FindingCount() == 0 ? Verdict::kConsistent : Verdict::kNotConsistent;
    }

    void CheckHeader()
    {
        const Class first = FirstChanged() ? Class::kHeaderChanged : f_.first;
        for (const long long h : f_.headers.Kept())
            Add(FindingKind::kHeaderOutOfPlace, h + 1,
                first == Class::kHeader ? Detail::kHeaderRepeated : Detail::kNone);
        result_.AddNotShown(FindingKind::kHeaderOutOfPlace, f_.headers.NotKept());
        // A header further down has already been reported as out of place, so it is not called
        // malformed or missing too.
        if (first == Class::kHeader || !f_.headers.Empty())
            return;
        if (first == Class::kHeaderChanged)
            Add(FindingKind::kHeaderMalformed, 1);
        else
            Add(FindingKind::kHeaderMissing, 0,
                first == Class::kItem ? Detail::kFirstIsItem : Detail::kNone);
    }

    void CheckSequence()
    {
        const std::vector<long long>& found = f_.sequences.Kept();
        if (found.empty()) {
            Add(FindingKind::kSequenceMissing, 0);
            return;
        }
        // Where the sequence line belongs: just before the end line, or
        // last. The facts are read from the one there, else the first.
        long long at = found.front();
        const LineText* line = &f_.firstSequence;
        // Stays -1 when the end line is the file's first: no line can stand before it, so `at`
        // never matches and the sequence line is out of place.
        long long expected = -1;
        if (!f_.endSeen) {
            expected = f_.lines - 1;
            if (f_.lastIsSequence) {
                at = expected;
                line = &f_.lastSequence;
            }
        } else if (f_.end > 0) {
            expected = f_.end - 1;
            if (f_.beforeEndIsSequence) {
                at = expected;
                line = &f_.beforeEnd;
            }
        }
        // With sequence lines at 3, 9 and 12 and the end line at 13, the finding stands at 9 and
        // otherLine names 12, the one that is read.
        if (found.size() > 1) {
            Finding& f = Add(FindingKind::kSequenceRepeated, found[1] + 1);
            for (size_t i = 0; i < found.size() && i < kShown; ++i)
                f.lines.push_back(found[i] + 1);
            f.have = f_.sequences.Count();
            f.otherLine = at + 1;
        }
        if (at != expected)
            Add(FindingKind::kSequenceOutOfPlace, at + 1).otherLine = f_.endSeen ? f_.end + 1 : 0;
        result_.sequenceLine = true;
        ReadSequenceLine(*line, at + 1, result_);
    }

    void CheckCount()
    {
        const Field& c = result_.count;
        const long long have = result_.itemLines;
        // Said 12: 10 item lines give kItemsRemoved, 14 kItemsAdded. A fallback field gives only a
        // lower bound, so a surplus is not reported.
        if (c.kind == FieldKind::kEntry && have != c.value) {
            Finding& f =
                Add(have < c.value ? FindingKind::kItemsRemoved : FindingKind::kItemsAdded, 0);
            f.have = have;
            f.said = c.value;
        } else if (c.kind == FieldKind::kFallback && have < report::kCodeCount) {
            Add(FindingKind::kItemsRemoved, 0, Detail::kFallbackCount).have = have;
        }
    }

    const LineFacts& f_;
    unsigned long long total_;
    Result& result_;
};

}  // namespace

void Judge(const LineFacts& facts, unsigned long long total, Result& result)
{
    Judgement(facts, total, result).Run();
}

}  // namespace tvcheck
