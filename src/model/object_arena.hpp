// Memory for the model's objects.
//
// A large campaign is millions of small records of a few dozen sizes, made
// together when a file is opened and freed together when it is closed. The
// general heap gives each its own block with a header, scatters them as its
// free lists dictate, and hands whole regions back to the system between two
// opens, so that the next open pays a page fault per 4 KiB again.
//
// The arena keeps objects of one size together: memory comes in chunks of
// 2 MiB, aligned to their size (the chunk of an object is its address with
// the low bits cleared), each serving one slot size. A chunk hands out its
// slots in address order and then those given back, newest first; a chunk
// whose objects are all gone is kept as a spare for any size, up to a limit.
//
// Objects made together and freed together (the records of a file being
// opened, a copy of a graph, the edges of a convoy search) are made in a
// batch instead: one after another in chunks of their own, whatever their
// size, so that each lies next to the objects it was made with and a walk
// over them reads memory in order. A batch chunk only counts its objects;
// it is reused when the last of them is gone.
//
// Chunks are mapped with the hint for transparent huge pages; a reservation
// (the open of a file, sized from its record count) maps all it needs in one
// step and has the system fill the pages at once rather than fault them one
// by one. Spare chunks are kept up to the largest reservation or batch, so
// that the next open or copy of that size finds its memory in place; `trim`
// gives them back. Objects larger than the largest slot come from the
// general heap.
//
// An arena takes no lock: it serves one thread at a time. The model's objects
// come from the process's arena unless a thread names an arena of its own
// (UseObjectArena), as the threads that read files apart from the open
// campaign do. A chunk knows its arena, so an object goes back to the arena
// that made it; it must be released on the thread that arena serves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace model {

class ObjectArena {
public:
    static constexpr std::size_t chunk_bytes = std::size_t(2) << 20;
    // Slots are whole multiples of this and start 64 bytes into their chunk,
    // so a size that is a multiple of 16 keeps that alignment too.
    static constexpr std::size_t granule = 8;
    static constexpr std::size_t largest_slot = 512;

    constexpr ObjectArena() = default;
    // Unmaps every chunk: for arenas of a limited life (tests), once all
    // their objects are gone. The process's arena is never destroyed, since
    // objects may be released by static destructors in any order.
    void unmap_all() noexcept;

    void* allocate(std::size_t bytes);
    // `bytes` is the size the object was allocated with; `p` came from this
    // arena.
    void deallocate(void* p, std::size_t bytes) noexcept;
    // Gives `p` back to whichever arena made it.
    static void release(void* p, std::size_t bytes) noexcept;

    // Makes sure that objects of `bytes` in all can be made without mapping
    // more memory: the chunks missing are mapped in one step and filled by
    // the system at once (a few chunks are not worth it and are left to be
    // mapped as needed). Spare chunks are then kept up to this size.
    void reserve(std::size_t bytes);

    // Objects made between these two calls (they nest) are made in batch
    // chunks. See ObjectBatch. Spare chunks are then kept up to what the
    // batch took, for the next batch of its size.
    void begin_batch() noexcept { ++batch_depth_; }
    void end_batch() noexcept;

    // Gives the spare chunks back to the system.
    void trim() noexcept;

    struct Statistics {
        std::size_t live_objects = 0;    // objects in chunks (not the large ones)
        std::size_t chunks_in_use = 0;   // chunks serving a slot size or a batch
        std::size_t batch_chunks = 0;    // of them, those of batches
        std::size_t spare_chunks = 0;    // kept for the next objects
        std::size_t mapped_chunks = 0;   // in use and spare
        std::size_t populated_chunks = 0;  // mapped by a reservation, filled at once
    };
    Statistics statistics() const noexcept;

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct Chunk;
    struct SizeClass {
        Chunk* current = nullptr;  // where slots are taken from
        Chunk* with_room = nullptr;  // other chunks holding free slots
    };
    static constexpr std::size_t classes = largest_slot / granule + 1;

    void* allocate_slow(SizeClass& s, std::size_t slot);
    void* allocate_in_batch(std::size_t bytes);
    [[gnu::noinline]] void* allocate_in_new_batch_chunk(std::size_t size);
    void deallocate_in_batch(Chunk* c) noexcept;
    Chunk* take_spare_chunk();
    void map_chunks(std::size_t count, bool populate);
    void give_back(Chunk* c) noexcept;
    void unmap_chunk(Chunk* c) noexcept;
    static void unlink_room(SizeClass& s, Chunk* c) noexcept;

    std::array<SizeClass, classes> classes_{};
    Chunk* spare_ = nullptr;     // chunks of no size, a stack
    Chunk* all_ = nullptr;       // every mapped chunk, for unmap_all
    Chunk* batch_ = nullptr;     // where batches make their objects
    std::size_t batch_depth_ = 0;
    std::size_t batch_taken_ = 0;  // chunks the outermost batch took
    std::size_t spare_count_ = 0;
    std::size_t spare_limit_ = 32;  // chunks; raised by reservations and batches
    std::size_t mapped_ = 0;
    std::size_t in_use_ = 0;
    std::size_t populated_ = 0;
};

// The arena of the process, from which every model object is made; but in
// builds with the address checker, where each object keeps a block of the
// general heap of its own, so that the checker sees its bounds, its use
// after release and its leaks.
ObjectArena& object_arena() noexcept;
// The arena this thread makes model objects in: its own while a
// UseObjectArena lives on it, else the process's.
ObjectArena& current_object_arena() noexcept;
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool objects_in_arena = false;
#elif defined(__has_feature)
inline constexpr bool objects_in_arena = !__has_feature(address_sanitizer);
#else
inline constexpr bool objects_in_arena = true;
#endif

// While one lives, the model objects this thread makes come from `arena`
// (they nest). Every object made so must be gone before the arena serves
// another thread.
class UseObjectArena {
public:
    explicit UseObjectArena(ObjectArena& arena) noexcept;
    ~UseObjectArena();
    UseObjectArena(const UseObjectArena&) = delete;
    UseObjectArena& operator=(const UseObjectArena&) = delete;

private:
    ObjectArena* previous_;
};

// While one lives, the model's objects are made in batch chunks of the
// thread's current arena: for objects made together that will mostly be freed
// together. `expected_bytes` reserves room for them (see reserve).
class ObjectBatch {
public:
    explicit ObjectBatch(std::size_t expected_bytes = 0);
    ~ObjectBatch();
    ObjectBatch(const ObjectBatch&) = delete;
    ObjectBatch& operator=(const ObjectBatch&) = delete;

private:
    ObjectArena* arena_;
};

// Room for objects of `bytes` in all, about to be made (see
// ObjectArena::reserve); nothing in builds that do not use the arena.
void reserve_object_memory(std::size_t bytes);

}  // namespace model
