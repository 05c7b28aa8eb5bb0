// The window's commands, run one at a time in the order they were given. A
// command given while another runs (during a scan, or while a box of one
// waits for its answer) waits its turn: none runs inside another. Portable.
#pragma once

#include <deque>
#include <functional>

namespace app {

enum class Command { Search, Save, Exit, Close, Copy };

class CommandQueue {
public:
    // Runs one command to its end, its boxes answered. Returns false when
    // the program is ending: the commands still waiting then never run.
    using Runner = std::function<bool(Command)>;

    explicit CommandQueue(Runner run);

    // The user gave a command. When none is running it runs now, and then
    // every command given meanwhile, in order; else it waits its turn.
    void Give(Command command);

private:
    Runner run_;
    std::deque<Command> waiting_;
    bool running_ = false;
};

}  // namespace app
