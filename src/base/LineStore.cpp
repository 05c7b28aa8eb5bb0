#include "base/LineStore.h"

#include <algorithm>
#include <cstring>

namespace tv {

namespace {

// Lines share blocks of this size; a longer line has a block of its own.
const size_t kBlockSize = 64 * 1024;

}  // namespace

void LineStore::Clear()
{
    lines_ = std::vector<std::string_view>();
    blocks_ = std::vector<std::unique_ptr<char[]>>();
    used_ = size_ = 0;
}

// The room is made before anything is stored, so a failure stores nothing.
// A vector grows its room by half or by doubling: the 2 is ours, so that a
// long list costs the same per line however long it gets.
void LineStore::RoomForOneMore()
{
    if (lines_.size() == lines_.capacity())
        lines_.reserve(std::max<size_t>(1024, lines_.size() * 2));
    if (blocks_.size() == blocks_.capacity())
        blocks_.reserve(std::max<size_t>(16, blocks_.size() * 2));
}

const char* LineStore::Keep(std::string_view line)
{
    if (line.empty())
        return "";
    if (line.size() > size_ - used_) {
        // A long line's block is its own; the last shared block stays in use
        // when it still has room.
        const bool own = line.size() > kBlockSize / 4;
        const size_t size = own ? line.size() : kBlockSize;
        std::unique_ptr<char[]> block(new char[size]);
        std::memcpy(block.get(), line.data(), line.size());
        const char* kept = block.get();
        if (own && !blocks_.empty()) {
            blocks_.insert(blocks_.end() - 1, std::move(block));
        } else {
            blocks_.push_back(std::move(block));
            used_ = line.size();
            size_ = size;
        }
        return kept;
    }
    char* at = blocks_.back().get() + used_;
    std::memcpy(at, line.data(), line.size());
    used_ += line.size();
    return at;
}

void LineStore::Append(std::string_view line)
{
    RoomForOneMore();
    lines_.push_back(std::string_view(Keep(line), line.size()));
}

void LineStore::InsertFront(std::string_view line)
{
    RoomForOneMore();
    const char* kept = Keep(line);
    lines_.insert(lines_.begin(), std::string_view(kept, line.size()));
}

// The bytes stay in their block until the store is cleared: a line is
// only taken back when the list shown refused it, which is rare and ends
// the scan.
void LineStore::DropLast() { lines_.pop_back(); }

void LineStore::DropFirst() { lines_.erase(lines_.begin()); }

}  // namespace tv
