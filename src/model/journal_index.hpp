// An open-addressing index from keys (object addresses or cell numbers) to
// 32-bit values, for the journal's per-change look-ups: recording a change
// touches one of these for every setter call, so adding a key must not cost
// an allocation, and growing rehashes two plain arrays, not linked nodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace model::journal_detail {

template <class Key>
class FlatIndex {
public:
    static constexpr std::uint32_t none = UINT32_MAX;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The value of key, or null; valid until the next key is added.
    std::uint32_t* find(Key key) {
        if (size_ == 0) return nullptr;
        for (std::size_t i = slot_of(key);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.value == none) return nullptr;
            if (s.key == key) return &s.value;
        }
    }
    const std::uint32_t* find(Key key) const { return const_cast<FlatIndex*>(this)->find(key); }
    bool contains(Key key) const { return find(key) != nullptr; }

    // The value of key; a new key gets `value` (which must not be `none`),
    // and the answer says it was added. Valid until the next key is added.
    std::pair<std::uint32_t*, bool> try_emplace(Key key, std::uint32_t value) {
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        for (std::size_t i = slot_of(key);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.value == none) {
                s = {key, value};
                ++size_;
                return {&s.value, true};
            }
            if (s.key == key) return {&s.value, false};
        }
    }

    // Takes key out; the keys after it in its run move up, so a search never
    // needs a marker of a removed key.
    void erase(Key key) {
        if (size_ == 0) return;
        std::size_t i = slot_of(key);
        for (;; i = (i + 1) & mask_) {
            if (slots_[i].value == none) return;
            if (slots_[i].key == key) break;
        }
        for (std::size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
            if (slots_[j].value == none) break;
            const std::size_t home = slot_of(slots_[j].key);
            // j's key may fill the gap at i when its home does not lie in
            // the cyclic range (i, j].
            if (((j - home) & mask_) >= ((j - i) & mask_)) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i].value = none;
        --size_;
    }

    void clear() {
        slots_.clear();
        mask_ = 0;
        size_ = 0;
    }

    // Room for n keys without growing, made in one step.
    void reserve(std::size_t n) {
        if (n * 4 <= slots_.size() * 3) return;
        std::size_t capacity = slots_.empty() ? 16 : slots_.size();
        while (n * 4 > capacity * 3) capacity *= 2;
        rehash(capacity);
    }

private:
    struct Slot {
        Key key{};
        std::uint32_t value = none;
    };

    static std::uint64_t bits_of(Key key) {
        if constexpr (std::is_pointer_v<Key>)
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        else
            return static_cast<std::uint64_t>(key);
    }
    // Objects made together lie together (a layer's tiles one after
    // another), and an edit touches them in about that order: an address's
    // 1 KiB block is spread over the table, and the objects within a block
    // keep their order in a run of slots after the block's home. A walk
    // over neighbouring objects then reads neighbouring slots instead of
    // missing the cache once per object. Cells (numbers, in runs already)
    // are spread one by one.
    static constexpr unsigned block_shift = 10;
    static constexpr unsigned grain_shift = 4;  // no two objects share 16 bytes
    std::size_t slot_of(Key key) const {
        const std::uint64_t bits = bits_of(key);
        if constexpr (std::is_pointer_v<Key>) {
            const std::uint64_t home = ((bits >> block_shift) * 0x9E3779B97F4A7C15ull) >> shift_;
            const std::uint64_t within = (bits >> grain_shift) & ((1u << (block_shift - grain_shift)) - 1);
            return static_cast<std::size_t>(home + within) & mask_;
        } else {
            // Fibonacci hashing spreads runs of numbers over the table.
            return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
        }
    }

    void grow() { rehash(slots_.empty() ? 16 : slots_.size() * 2); }

    void rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        shift_ = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1) --shift_;
        size_ = 0;
        for (const Slot& s : old)
            if (s.value != none) try_emplace(s.key, s.value);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
    std::size_t size_ = 0;
};

}  // namespace model::journal_detail

namespace model {

// The same index serves work kept in step with the journal (where objects
// lie on a map, looked up for the objects a run finds touched).
template <class Key>
using FlatIndex = journal_detail::FlatIndex<Key>;

}  // namespace model
