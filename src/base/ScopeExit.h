// Runs a function when it goes out of scope, whether or not an error is
// passing: the clean-up of a handler, written where it starts. Portable.
#pragma once

#include <utility>

namespace tv {

template <class Fn>
class ScopeExit {
public:
    explicit ScopeExit(Fn fn) : fn_(std::move(fn)) {}
    ~ScopeExit() { fn_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Fn fn_;
};

}  // namespace tv
