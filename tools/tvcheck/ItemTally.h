// A list's items together, each judged by ItemRules (Items.h).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tvcheck/FirstFew.h"
#include "tvcheck/Items.h"
#include "tvcheck/Readings.h"
#include "tvcheck/Result.h"

namespace tvcheck {

// The items of a list in order, as they come, and what is wrong with them:
// each line at most one finding, lines in a row with the same one fault
// made one. Paths come first, then hosts lines; a hosts line the rules pick
// n times stands a multiple of n times in a row. The items the scan can
// have written, each under some reading, must share one (ReadingTally).
class ItemTally {
public:
    // Line `i` (from 0) is an item; `text` as for ItemRules::Judge.
    void Item(long long i, std::string_view text, unsigned long long size);
    // A line that is no item.
    void Other();
    // Every item line from now on goes to `sink` too (none: nullptr).
    void Watch(ItemSink* sink) { sink_ = sink; }
    // The findings and the list's reading, into `result`. `cutShort`: the
    // list may end between the copies of its last hosts line (a scan
    // stopped on an error may leave it so). Throws CannotCheck for a hosts
    // line longer than kHostsBytes.
    void Report(Result& result, bool cutShort) const;

private:
    struct Run {
        bool open = false;
        std::string text;
        long long first = 0;
        long long count = 0;
        ItemJudgement judgement;
    };

    void Fault(long long i, FindingKind kind, Detail detail, long long other = 0);
    void EndRun();
    // Whether the run fits under no reading, `finding` then filled in; else
    // it is taken for the list's reading, into `readings`.
    static bool Misfit(const Run& run, bool cutShort, Finding& finding, ReadingTally& readings);
    FirstFew<Finding>& Of(FindingKind kind);

    ItemRules rules_;
    ReadingTally readings_;
    // Of each kind (the items' kinds alone come here), the first few faults.
    std::array<FirstFew<Finding>, kFindingKinds> faults_;
    long long firstHosts_ = -1;
    long long tooLong_ = -1;  // the first hosts line too long to check
    Run run_;
    ItemSink* sink_ = nullptr;
};

}  // namespace tvcheck
