// Cutting a fuzz input into pieces of many sizes, drawn from a seed the
// input itself gives, so that every crash replays the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

class Draw {
public:
    explicit Draw(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    // A piece size: mostly small, now and then up to a few hundred bytes.
    size_t PieceSize()
    {
        const std::uint32_t r = Next();
        return (r & 3) == 0 ? 1 + (r >> 8) % 300 : 1 + (r >> 8) % 8;
    }

private:
    std::uint32_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    std::uint32_t state_;
};

// Stops the run with a message; libFuzzer keeps the input that did it.
[[noreturn]] inline void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace fuzz
