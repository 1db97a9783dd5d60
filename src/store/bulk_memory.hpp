// Memory for the largest table of a store, the order of its records: up to
// a hundred megabytes filled once from start to end and dropped at the end.
// Taken in huge pages where the system gives them, which saves one page
// fault per 4 KiB; a smaller table comes from the ordinary heap. (The
// reader's tables grow step by step and lose more than they gain there.)
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

namespace store {

inline constexpr std::size_t huge_page = std::size_t(2) << 20;

template <class T>
struct BulkAllocator {
    using value_type = T;

    BulkAllocator() = default;
    template <class U>
    BulkAllocator(const BulkAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < huge_page) return static_cast<T*>(::operator new(bytes));
        const std::size_t rounded = (bytes + huge_page - 1) & ~(huge_page - 1);
        void* p = std::aligned_alloc(huge_page, rounded);
        if (p == nullptr) throw std::bad_alloc();
        (void)::madvise(p, rounded, MADV_HUGEPAGE);  // only a hint
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < huge_page)
            ::operator delete(p);
        else
            std::free(p);
    }

    template <class U>
    bool operator==(const BulkAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using BulkVector = std::vector<T, BulkAllocator<T>>;

}  // namespace store
