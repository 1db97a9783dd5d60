// Where on a map the objects of one or more layers stand: the cell of each,
// found without a walk when the journal names an object changed in place.
// Kept by a check between its runs; an object met at a second cell while
// the first still holds it stands at `many` cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/object.hpp"

namespace campaign_files {

class ObjectCells {
public:
    static constexpr std::uint32_t none = 0xFFFFFFFFu;
    static constexpr std::uint32_t many = 0xFFFFFFFEu;

    void clear(std::size_t expected) {
        std::size_t size = 16;
        while (size < expected * 2) size *= 2;
        slots_.assign(size, Slot{});
        count_ = 0;
    }

    // Notes `object` at `cell`. `still_at(cell)` answers whether the cell
    // noted for it before holds it still; when it does not, the object has
    // moved and the new cell replaces the old.
    template <class StillAt>
    void note(const model::Object* object, std::uint32_t cell, StillAt&& still_at) {
        if (!object) return;
        if ((count_ + 1) * 2 > slots_.size()) grow();
        Slot& slot = find(slots_, key_of(object));
        if (slot.key == 0) {
            slot = {key_of(object), cell};
            ++count_;
        } else if (slot.cell != cell && slot.cell != many) {
            slot.cell = still_at(slot.cell) ? many : cell;
        }
    }

    // The cell noted for `object`, `many`, or `none`.
    std::uint32_t cell_of(const model::Object* object) const {
        if (slots_.empty()) return none;
        const Slot& slot = find(slots_, key_of(object));
        return slot.key == 0 ? none : slot.cell;
    }

private:
    struct Slot {
        std::uintptr_t key = 0;
        std::uint32_t cell = none;
    };

    static std::uintptr_t key_of(const model::Object* object) { return reinterpret_cast<std::uintptr_t>(object); }

    template <class Slots>
    static auto find(Slots& slots, std::uintptr_t key) -> decltype(slots[0]) {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = static_cast<std::size_t>((key >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask;;
             i = (i + 1) & mask)
            if (slots[i].key == key || slots[i].key == 0) return slots[i];
    }

    void grow() {
        std::vector<Slot> bigger(slots_.empty() ? 16 : slots_.size() * 2);
        for (const Slot& s : slots_)
            if (s.key) find(bigger, s.key) = s;
        slots_ = std::move(bigger);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace campaign_files
