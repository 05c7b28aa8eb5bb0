// Lines of 8-bit text kept byte for byte as they were given, in few
// allocations: a million short lines cost little more than their bytes, and
// no line is ever moved once stored. Portable.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tv {

class LineStore {
public:
    void Clear();
    // Each leaves the store as it was when it throws (std::bad_alloc).
    void Append(std::string_view line);
    void InsertFront(std::string_view line);
    // Takes back the last Append.
    void DropLast();
    // Takes back the last InsertFront.
    void DropFirst();

    size_t Count() const { return lines_.size(); }
    // Valid until the store is cleared.
    std::string_view Get(size_t index) const { return lines_[index]; }

private:
    const char* Keep(std::string_view line);
    void RoomForOneMore();

    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0;  // of the last block
    size_t size_ = 0;  // of the last block
    std::vector<std::string_view> lines_;
};

}  // namespace tv
