// The window's commands, run one at a time in the order they were given. A
// command given while another runs (during a scan, or while a box of one
// waits for its answer) waits its turn: none runs inside another; only a
// Search given while one runs or waits is dropped, so that a double-click
// runs one scan. Portable.
#pragma once

#include <deque>
#include <functional>

namespace app {

// Open: show the selected find in its folder. Copy: the selected line to
// the clipboard.
enum class Command { Search, Save, Exit, Close, Copy, Open };

class CommandQueue {
public:
    // Runs one command to its end, its boxes answered. Returns false when
    // the program is ending: the commands still waiting then never run.
    using Runner = std::function<bool(Command)>;

    explicit CommandQueue(Runner run);

    // The user gave a command. When none is running it runs now, and then
    // every command given meanwhile, in order; else it waits its turn. A
    // Search while a Search runs or waits is dropped: false then.
    bool Give(Command command);

private:
    bool SearchAhead() const;

    Runner run_;
    std::deque<Command> waiting_;
    bool running_ = false;
    Command current_ = Command::Search;  // while running_
};

}  // namespace app
