// The table from the identities of a file being read to what the retrieve
// made of their records. It stands apart from the reader because it is a
// data structure of its own, with its own concern (memory that stays
// proportional to the records read however the file numbers them); every
// reference the reader resolves is looked up here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "store/bulk_memory.hpp"

namespace store::retrieval {

// Identity to what the file made of it.
enum class What : std::uint8_t { object = 1, special, cell, absent };

// Identities of the file to what the retrieve made of them. Writers number
// objects densely from 1, so identities up to a limit that grows with the
// number of records read go into a plain array; others (or a hostile file's
// scattered numbers) into a hash table. Memory stays proportional to the
// records actually read. The array's values are left as the memory holds
// them until written: a bit per identity says which are there, so growing
// the array for millions of records clears a sixty-fourth of it.
class IdentityTable {
public:
    // False when the identity is there already.
    bool insert(std::uint32_t key, What what, std::uint32_t index) {
        const std::uint64_t value = (std::uint64_t(what) << 32) | index;
        // Mostly the array holds the key's place already (it never grows
        // past the limit, which only rises).
        if (key < dense_size_) [[likely]] {
            std::uint64_t& word = present_[key / 64];
            const std::uint64_t bit = std::uint64_t(1) << (key % 64);
            if ((word & bit) != 0 || (hashed_ > 0 && hashed_find(key) != nullptr)) return false;
            dense_[key] = value;
            word |= bit;
            ++used_;
            return true;
        }
        return insert_elsewhere(key, value);
    }
    bool find(std::uint32_t key, What& what, std::uint32_t& index) const {
        const std::uint64_t* v = find(key);
        if (v == nullptr) return false;
        what = static_cast<What>(*v >> 32);
        index = static_cast<std::uint32_t>(*v);
        return true;
    }

    // Asks for the memory of a key's entry ahead of a lookup: the keys of a
    // large container's items lie all over the table. Only a hint.
    void prefetch(std::uint32_t key) const {
        if (key < dense_size_) {
            __builtin_prefetch(&present_[key / 64]);
            __builtin_prefetch(&dense_[key]);
        }
    }

    // Room for identities up to n in the array part.
    void reserve(std::size_t n) {
        reserved_ = std::max(reserved_, n);
        if (n > dense_.size()) grow(n);
    }

private:
    // A key beyond the array as it stands: the array grows to it while the
    // limit allows, the hash table takes it otherwise.
    [[gnu::noinline]] bool insert_elsewhere(std::uint32_t key, std::uint64_t value) {
        if (key < dense_limit()) {
            if (key >= dense_.size())
                grow(std::min<std::size_t>(dense_limit(), std::max<std::size_t>(key + 1, dense_.size() * 2)));
            if (in_dense(key) || (hashed_ > 0 && hashed_find(key) != nullptr)) return false;
            dense_[key] = value;
            present_[key / 64] |= std::uint64_t(1) << (key % 64);
            ++used_;
            return true;
        }
        if (find(key) != nullptr) return false;
        if ((hashed_ + 1) * 2 > keys_.size()) rehash(std::max<std::size_t>(64, keys_.size() * 2));
        std::size_t i = slot(key);
        while (keys_[i] != 0) i = (i + 1) & mask_;
        keys_[i] = key;
        values_[i] = value;
        ++hashed_;
        ++used_;
        return true;
    }
    std::size_t dense_limit() const { return std::max((std::size_t(1) << 20) + 8 * used_, reserved_); }
    bool in_dense(std::uint32_t key) const { return (present_[key / 64] >> (key % 64)) & 1; }
    void grow(std::size_t n) {
        dense_.resize(n);
        present_.resize((n + 63) / 64, 0);
        dense_size_ = n;
    }
    const std::uint64_t* find(std::uint32_t key) const {
        if (key < dense_size_ && in_dense(key)) return &dense_[key];
        return hashed_ > 0 ? hashed_find(key) : nullptr;
    }
    const std::uint64_t* hashed_find(std::uint32_t key) const {
        for (std::size_t i = slot(key); keys_[i] != 0; i = (i + 1) & mask_)
            if (keys_[i] == key) return &values_[i];
        return nullptr;
    }
    std::size_t slot(std::uint32_t key) const {
        return static_cast<std::size_t>((std::uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
    }
    void rehash(std::size_t capacity) {
        std::vector<std::uint32_t> keys(capacity, 0);
        std::vector<std::uint64_t> values(capacity, 0);
        keys.swap(keys_);
        values.swap(values_);
        mask_ = capacity - 1;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == 0) continue;
            std::size_t j = slot(keys[i]);
            while (keys_[j] != 0) j = (j + 1) & mask_;
            keys_[j] = keys[i];
            values_[j] = values[i];
        }
    }

    UnclearedBulkVector<std::uint64_t> dense_;
    std::size_t dense_size_ = 0;  // dense_.size(), kept where a lookup reads it at once
    std::vector<std::uint64_t> present_;  // a bit per identity of dense_
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint64_t> values_;
    std::size_t used_ = 0;
    std::size_t reserved_ = 0;
    std::size_t hashed_ = 0;
    std::size_t mask_ = 0;
};

}  // namespace store::retrieval
