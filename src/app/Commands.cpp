#include "app/Commands.h"

#include <utility>

#include "base/ScopeExit.h"

namespace app {

CommandQueue::CommandQueue(Runner run) : run_(std::move(run)) {}

bool CommandQueue::SearchAhead() const
{
    if (running_ && current_ == Command::Search)
        return true;
    for (const Command waiting : waiting_)
        if (waiting == Command::Search)
            return true;
    return false;
}

bool CommandQueue::Give(Command command)
{
    if (command == Command::Search && SearchAhead())
        return false;
    waiting_.push_back(command);
    if (running_)
        return true;
    running_ = true;
    const tv::ScopeExit turnEnds([this] { running_ = false; });
    while (!waiting_.empty()) {
        current_ = waiting_.front();
        waiting_.pop_front();
        if (!run_(current_)) {
            waiting_.clear();
            break;
        }
    }
    return true;
}

}  // namespace app
