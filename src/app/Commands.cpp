#include "app/Commands.h"

#include <utility>

#include "base/ScopeExit.h"

namespace app {

CommandQueue::CommandQueue(Runner run) : run_(std::move(run)) {}

void CommandQueue::Give(Command command)
{
    waiting_.push_back(command);
    if (running_)
        return;
    running_ = true;
    const tv::ScopeExit turnEnds([this] { running_ = false; });
    while (!waiting_.empty()) {
        const Command next = waiting_.front();
        waiting_.pop_front();
        if (!run_(next)) {
            waiting_.clear();
            return;
        }
    }
}

}  // namespace app
