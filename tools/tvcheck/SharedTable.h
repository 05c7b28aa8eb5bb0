// What is made once of each find of an item the run keeps once
// (KeptItem::shared), by the find: an open table, so that taking it again
// is one probe. For the fleet's finds, the sheet's fields, the page's item
// text. Portable.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tvcheck/Finds.h"

namespace tvcheck {

// An address spread over the bits: for open tables of them.
inline size_t AddressHash(const void* p)
{
    const auto a = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    return static_cast<size_t>((a >> 3) * 0x9E3779B97F4A7C15ULL >> 32);
}

template <class T>
class SharedTable {
public:
    // The value of `find`, default-made the first time, when `fresh` is
    // set.
    T& At(const SharedFind& find, bool& fresh)
    {
        if (2 * (size_ + 1) > slots_.size())
            Grow();
        Slot& slot = Probe(slots_, find);
        fresh = !slot.used;
        if (fresh) {
            slot.used = true;
            slot.find = find;
            ++size_;
        }
        return slot.value;
    }
    size_t Size() const { return size_; }

private:
    struct Slot {
        bool used = false;
        SharedFind find{};
        T value{};
    };

    static size_t Hash(const SharedFind& f)
    {
        return AddressHash(f.item) ^
               (static_cast<size_t>(f.rule) << 3 | static_cast<size_t>(f.shown));
    }

    static Slot& Probe(std::vector<Slot>& slots, const SharedFind& find)
    {
        const size_t mask = slots.size() - 1;
        for (size_t at = Hash(find) & mask;; at = (at + 1) & mask) {
            Slot& slot = slots[at];
            if (!slot.used || slot.find == find)
                return slot;
        }
    }

    void Grow()
    {
        std::vector<Slot> grown(slots_.empty() ? 64 : 2 * slots_.size());
        for (Slot& slot : slots_)
            if (slot.used)
                Probe(grown, slot.find) = std::move(slot);
        slots_ = std::move(grown);
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace tvcheck
