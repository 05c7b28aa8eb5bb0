#include "app/Commands.h"

#include <utility>

namespace app {

CommandQueue::CommandQueue(Runner run) : run_(std::move(run)) {}

void CommandQueue::Give(Command command)
{
    waiting_.push_back(command);
    if (running_)
        return;
    struct Turn {
        bool& running;
        explicit Turn(bool& r) : running(r) { running = true; }
        ~Turn() { running = false; }
    } turn(running_);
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
