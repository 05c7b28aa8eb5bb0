// The window's commands, run one at a time in the order they were given. A
// command given while another runs (during a scan, or while a box of one
// waits for its answer) waits its turn: none runs inside another. One
// request runs one scan: a Search runs nothing when a Search runs or waits,
// when it was given before the last scan ended (taken from the queue only
// after the scan: the rest of a burst of clicks, the second click of a
// double-click), or when it came through the queue within the system's
// double-click time of the Search that started the last scan (the second
// click of a double-click that a quick scan had ended before). Portable.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace app {

// Open: show the selected find in its folder. Copy: the selected line to
// the clipboard.
enum class Command { Search, Save, Exit, Close, Copy, Open };

// When and how a command was given. at: milliseconds on the system's count,
// which wraps (GetTickCount). queued: it was taken from the window's queue
// (a click, a key, a posted message: at is when it was given), not sent by
// another program, which waits for the answer (at is when it came).
struct Given {
    uint32_t at = 0;
    bool queued = false;
};

class CommandQueue {
public:
    // Runs one command to its end, its boxes answered. Returns false when
    // the program is ending: the commands still waiting then never run.
    using Runner = std::function<bool(Command)>;
    using Clock = std::function<uint32_t()>;

    // now: the count Given::at is on; doubleClickMs: the system's
    // double-click time as it is set now.
    CommandQueue(Runner run, Clock now, Clock doubleClickMs);

    // The user gave a command. When none is running it runs now, and then
    // every command given meanwhile, in order; else it waits its turn. A
    // Search that is no new request is dropped: false then.
    bool Give(Command command, const Given& given);

private:
    struct Waiting {
        Command command;
        Given given;
    };

    bool SearchIsNew(const Given& given) const;
    bool SearchAhead() const;

    Runner run_;
    Clock now_;
    Clock doubleClickMs_;
    std::deque<Waiting> waiting_;
    bool running_ = false;
    Command current_ = Command::Search;  // while running_
    bool searched_ = false;              // a scan has run: the two below are set
    uint32_t searchGiven_ = 0;           // when the Search of the last scan was given
    uint32_t searchEnded_ = 0;           // when that scan ended
};

}  // namespace app
