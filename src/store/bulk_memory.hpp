// Memory for the largest tables of a store and a retrieve (the order of the
// records written; the objects, identities and items read): up to a hundred
// megabytes each, filled once and dropped at the end. Taken in huge pages
// where the system gives them, which saves one page fault per 4 KiB; a
// smaller table comes from the ordinary heap.
//
// Files are read one after another (a campaign opened again, the parts of
// a folder), and each time the tables are about as large as the last time.
// Memory handed back to the system comes back as fresh pages that the
// system clears and maps one by one, which costs a good part of filling the
// tables. So the blocks of the last tables are kept, per thread and up to
// `bulk_spare_limit` bytes, for the next; `trim_bulk_memory` gives them
// back. The order of a store's walk, which grows record by record, does not
// use them: kept, its outgrown blocks made the export of many parts slower.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace store {

inline constexpr std::size_t huge_page = std::size_t(2) << 20;
// Bytes of spare blocks a thread keeps at most: the tables of an open of the
// largest campaign.
inline constexpr std::size_t bulk_spare_limit = std::size_t(320) << 20;

// A block of at least `bytes` (a multiple of huge_page): a spare one of this
// thread when one fits, else new memory; null when there is none.
void* take_bulk_block(std::size_t bytes) noexcept;
// The block becomes a spare of this thread, or goes back to the system when
// the spares would exceed their limit.
void give_bulk_block(void* p, std::size_t bytes) noexcept;
// A block of at least `bytes` of new memory; null when there is none.
void* new_bulk_block(std::size_t bytes) noexcept;
// Gives this thread's spare blocks back to the system.
void trim_bulk_memory() noexcept;
// Bytes this thread keeps in spare blocks.
std::size_t spare_bulk_bytes() noexcept;

// `Keep`: a table takes a spare block when one fits and leaves its block as
// a spare; otherwise its memory is new and goes back to the system at once.
template <class T, bool Keep = true>
struct BulkAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = BulkAllocator<U, Keep>;
    };

    BulkAllocator() = default;
    template <class U>
    BulkAllocator(const BulkAllocator<U, Keep>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < huge_page) return static_cast<T*>(::operator new(bytes));
        void* p = Keep ? take_bulk_block(rounded(bytes)) : new_bulk_block(rounded(bytes));
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < huge_page)
            ::operator delete(p);
        else if (Keep)
            give_bulk_block(p, rounded(n * sizeof(T)));
        else
            std::free(p);
    }
    static std::size_t rounded(std::size_t bytes) { return (bytes + huge_page - 1) & ~(huge_page - 1); }

    template <class U>
    bool operator==(const BulkAllocator<U, Keep>&) const noexcept {
        return true;
    }
};

template <class T>
using BulkVector = std::vector<T, BulkAllocator<T>>;

// Vectors of plain values that are written at once after they grow (the
// items a reader decodes, the bytes a writer gathers) need not have their new
// room cleared first: with this allocator `resize (n)` leaves new elements of
// a trivial type as the memory holds them. `resize (n, value)` still fills.
template <class T, class Base = std::allocator<T>>
struct UnclearedAllocator : Base {
    static_assert(std::is_trivially_default_constructible_v<T>);
    using Base::Base;
    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U, typename std::allocator_traits<Base>::template rebind_alloc<U>>&
                           other) noexcept
        : Base(other) {}
    template <class U>
    struct rebind {
        using other = UnclearedAllocator<U, typename std::allocator_traits<Base>::template rebind_alloc<U>>;
    };

    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        std::allocator_traits<Base>::construct(static_cast<Base&>(*this), p, std::forward<Args>(args)...);
    }
};

template <class T>
using UnclearedVector = std::vector<T, UnclearedAllocator<T>>;
template <class T>
using UnclearedBulkVector = std::vector<T, UnclearedAllocator<T, BulkAllocator<T>>>;

}  // namespace store
