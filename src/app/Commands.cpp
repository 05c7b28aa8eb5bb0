/*
 * Give queues a command and, unless a Give further up the stack is already emptying the queue,
 * runs commands until none wait. One given from inside run_ just joins the queue for that outer
 * loop. The times noted around each Search decide whether a later one is new.
 */
#include "app/Commands.h"

#include <utility>

#include "base/ScopeExit.h"

namespace app {

CommandQueue::CommandQueue(Runner run, Clock now, Clock doubleClickMs)
    : run_(std::move(run)), now_(std::move(now)), doubleClickMs_(std::move(doubleClickMs))
{
}

bool CommandQueue::SearchAhead() const
{
    if (running_ && current_ == Command::Search)
        return true;
    for (const Waiting& waiting : waiting_)
        if (waiting.command == Command::Search)
            return true;
    return false;
}

// Differences of the wrapping count are right across its wrap.
bool CommandQueue::SearchIsNew(const Given& given) const
{
    if (SearchAhead())
        return false;
    if (!searched_)
        return true;
    // Signed, so a Search given at 0xFFFFFFFB against a scan ended at 5 yields -10 and is dropped,
    // though the count wrapped between.
    if (static_cast<int32_t>(given.at - searchEnded_) < 0)
        return false;
    return !given.queued || given.at - searchGiven_ >= doubleClickMs_();
}

bool CommandQueue::Give(Command command, const Given& given)
{
    if (command == Command::Search && !SearchIsNew(given))
        return false;
    waiting_.push_back(Waiting{command, given});
    if (running_)
        return true;
    running_ = true;
    const tv::ScopeExit turnEnds([this] { running_ = false; });
    while (!waiting_.empty()) {
        // Copied before the pop, since the reference from front() dies with it.
        const Waiting next = waiting_.front();
        waiting_.pop_front();
        current_ = next.command;
        const bool search = next.command == Command::Search;
        if (search) {
            searched_ = true;
            searchGiven_ = next.given.at;
        }
        const bool open = run_(next.command);
        if (search)
            searchEnded_ = now_();
        if (!open) {
            // Left in place, these would run at the next Give.
            waiting_.clear();
            break;
        }
    }
    return true;
}

}  // namespace app
