/*
 * Gathers written bytes in one fixed block, passes it to Emit whenever it fills, and leaves a
 * shorter rest for Flush.
 */
#include "base/BufferedOut.h"

#include <algorithm>
#include <cstring>

namespace tv {

BufferedOut::BufferedOut(size_t capacity) : buffer_(capacity > 0 ? capacity : 1) {}

void BufferedOut::Write(const char* data, size_t size)
{
    while (size > 0) {
        const size_t n = std::min(size, buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, data, n);
        used_ += n;
        data += n;
        size -= n;
        if (used_ == buffer_.size()) {
            // Emptied before Emit, so a block whose Emit raises is not sent again.
            used_ = 0;
            Emit(buffer_.data(), buffer_.size());
        }
    }
}

void BufferedOut::Flush()
{
    const size_t n = used_;
    used_ = 0;
    if (n > 0)
        Emit(buffer_.data(), n);
}

}  // namespace tv
