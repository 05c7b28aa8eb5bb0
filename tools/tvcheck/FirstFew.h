// The first few of a series that may grow without end (runs of faulty
// lines, sequence lines, ...), how many there are in all, and the latest,
// which may still grow. A file of millions of faults takes no more memory
// than a file of a few.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "tvcheck/Result.h"

namespace tvcheck {

template <class T>
class FirstFew {
public:
    // One more than is shown: the verdict may pass over the first.
    static constexpr size_t kKept = kShown + 1;

    void Add(const T& item)
    {
        if (kept_.size() < kKept)
            kept_.push_back(item);
        else
            latest_ = item;
        ++count_;
    }
    bool Empty() const { return count_ == 0; }
    long long Count() const { return count_; }
    const std::vector<T>& Kept() const { return kept_; }
    // Those added past the ones kept.
    long long NotKept() const { return count_ - static_cast<long long>(kept_.size()); }
    // The one added last; only when not Empty().
    T& Latest() { return NotKept() > 0 ? *latest_ : kept_.back(); }
    const T& Latest() const { return NotKept() > 0 ? *latest_ : kept_.back(); }

private:
    std::vector<T> kept_;
    std::optional<T> latest_;
    long long count_ = 0;
};

}  // namespace tvcheck
