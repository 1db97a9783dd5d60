#include "store/bulk_memory.hpp"

#include <sys/mman.h>

#include <cstdlib>

namespace store {

namespace {

struct Spare {
    void* block;
    std::size_t bytes;
};

// The spare blocks of this thread, oldest first. A handful at most: the
// tables of one store and one retrieve.
class Spares {
public:
    ~Spares() {
        trim();
        for (std::size_t i = 0; i < lent_count_; ++i) lent_[i] = {};
        lent_count_ = 0;
        thread_ending = true;
    }
    // Blocks given back after the spares of the thread are gone (by
    // destructors that run later at its end) go straight to the system.
    static inline thread_local bool thread_ending = false;

    void* take(std::size_t bytes) noexcept {
        // The smallest that fits, so that a large block stays for a large
        // table.
        std::size_t best = count_;
        for (std::size_t i = 0; i < count_; ++i)
            if (spares_[i].bytes >= bytes && (best == count_ || spares_[i].bytes < spares_[best].bytes)) best = i;
        if (best == count_) return nullptr;
        // A table half as large as the block or less takes new memory
        // rather than hold much more than it needs.
        if (spares_[best].bytes / 2 > bytes) return nullptr;
        const Spare taken = spares_[best];
        kept_ -= taken.bytes;
        remove(best);
        if (taken.bytes != bytes) {
            // Its owner gives it back by the size it asked for.
            if (lent_count_ == capacity) {
                std::free(taken.block);
                return nullptr;
            }
            lent_[lent_count_++] = taken;
        }
        return taken.block;
    }

    void give(void* block, std::size_t bytes) noexcept {
        for (std::size_t i = 0; i < lent_count_; ++i) {
            if (lent_[i].block == block) {
                bytes = lent_[i].bytes;
                lent_[i] = lent_[--lent_count_];
                break;
            }
        }
        if (bytes > bulk_spare_limit) {
            std::free(block);
            return;
        }
        while (count_ > 0 && (count_ == capacity || kept_ + bytes > bulk_spare_limit)) {
            std::free(spares_[0].block);
            kept_ -= spares_[0].bytes;
            remove(0);
        }
        spares_[count_++] = {block, bytes};
        kept_ += bytes;
    }

    void trim() noexcept {
        for (std::size_t i = 0; i < count_; ++i) std::free(spares_[i].block);
        count_ = 0;
        kept_ = 0;
    }

    std::size_t kept() const noexcept { return kept_; }

private:
    void remove(std::size_t i) noexcept {
        for (; i + 1 < count_; ++i) spares_[i] = spares_[i + 1];
        --count_;
    }

    static constexpr std::size_t capacity = 8;
    Spare spares_[capacity] = {};
    std::size_t count_ = 0;
    // Spares in use that are larger than their owner asked for.
    Spare lent_[capacity] = {};
    std::size_t lent_count_ = 0;
    std::size_t kept_ = 0;
};

Spares& spares() noexcept {
    thread_local Spares kept;
    return kept;
}

}  // namespace

void* take_bulk_block(std::size_t bytes) noexcept {
    if (!Spares::thread_ending)
        if (void* kept = spares().take(bytes)) return kept;
    return new_bulk_block(bytes);
}

void* new_bulk_block(std::size_t bytes) noexcept {
    void* p = std::aligned_alloc(huge_page, bytes);
    if (p != nullptr) (void)::madvise(p, bytes, MADV_HUGEPAGE);  // only a hint
    return p;
}

void give_bulk_block(void* p, std::size_t bytes) noexcept {
    if (p == nullptr) return;
    if (Spares::thread_ending)
        std::free(p);
    else
        spares().give(p, bytes);
}

void trim_bulk_memory() noexcept {
    if (!Spares::thread_ending) spares().trim();
}

std::size_t spare_bulk_bytes() noexcept { return Spares::thread_ending ? 0 : spares().kept(); }

}  // namespace store
