#include "model/object_arena.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

#include "model/object.hpp"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace model {

// The head of a chunk, in its first bytes; the slots follow it. A chunk of
// no size (a spare) has slot 0, a batch chunk slot `batch_slot`.
struct ObjectArena::Chunk {
    FreeSlot* free;      // slots given back, newest first
    char* bump;          // the first slot never handed out
    Chunk* room_prev;    // in its size's list of chunks with free slots
    Chunk* room_next;
    Chunk* all_prev;     // every mapped chunk
    Chunk* all_next;
    ObjectArena* owner;  // the arena that mapped it
    std::uint32_t live;  // objects in it
    std::uint16_t slot;
    bool listed;         // in the list of chunks with room
    bool populated;
};

namespace {

constexpr std::size_t head_bytes = 64;
constexpr std::uint16_t batch_slot = 0xFFFF;
// Reservations of fewer chunks than this are left to the chunks' own mapping.
constexpr std::size_t reserve_threshold = 8;
static_assert(sizeof(void*) * 7 + 8 <= head_bytes);

char* end_of(void* chunk) { return static_cast<char*>(chunk) + ObjectArena::chunk_bytes; }

}  // namespace

// Mostly the object fits in the batch's chunk: this path stays small enough
// to be inlined into every allocation, and the rest goes out of line.
inline void* ObjectArena::allocate_in_batch(std::size_t bytes) {
    const std::size_t size = (bytes + granule - 1) & ~(granule - 1);
    if (Chunk* c = batch_) [[likely]] {
        // Objects whose size is a multiple of 16 may need that alignment.
        // The bump always lies on a granule (8 bytes), so a multiple of 16
        // is where it lies or 8 bytes on: those 8 are added or not without
        // a branch or a mask worked out from the alignment.
        static_assert(granule == 8 && head_bytes % 16 == 0);
        auto at = reinterpret_cast<std::uintptr_t>(c->bump);
        at += at & granule & -std::uintptr_t(bytes % 16 == 0);
        if (at + size <= reinterpret_cast<std::uintptr_t>(end_of(c))) [[likely]] {
            c->bump = reinterpret_cast<char*>(at + size);
            ++c->live;
            return reinterpret_cast<void*>(at);
        }
    }
    return allocate_in_new_batch_chunk(size);
}

void* ObjectArena::allocate(std::size_t bytes) {
    if (bytes > largest_slot) return ::operator new(bytes);
    if (batch_depth_ != 0) return allocate_in_batch(bytes);
    const std::size_t index = (bytes + granule - 1) / granule;
    const std::size_t slot = index * granule;
    SizeClass& s = classes_[index];
    if (Chunk* c = s.current) {
        if (FreeSlot* f = c->free) {
            // The next free slot is fetched ahead: each slot names the next,
            // so taking them one after another would wait on each in turn.
            c->free = f->next;
            __builtin_prefetch(c->free, 1);
            ++c->live;
            return f;
        }
        if (c->bump + slot <= end_of(c)) {
            void* p = c->bump;
            c->bump += slot;
            ++c->live;
            return p;
        }
    }
    return allocate_slow(s, slot);
}

void* ObjectArena::allocate_slow(SizeClass& s, std::size_t slot) {
    // The current chunk is full: a chunk of this size with free slots takes
    // its place, or else a spare one.
    Chunk* c = s.with_room;
    if (c) {
        unlink_room(s, c);
    } else {
        c = take_spare_chunk();
        c->free = nullptr;
        c->bump = reinterpret_cast<char*>(c) + head_bytes;
        c->live = 0;
        c->slot = static_cast<std::uint16_t>(slot);
        ++in_use_;
    }
    s.current = c;
    ++c->live;
    if (FreeSlot* f = c->free) {
        c->free = f->next;
        return f;
    }
    void* p = c->bump;
    c->bump += slot;
    return p;
}

void* ObjectArena::allocate_in_new_batch_chunk(std::size_t size) {
    if (Chunk* c = batch_) {
        // Full: it goes when its objects do.
        batch_ = nullptr;
        if (c->live == 0) {
            --in_use_;
            give_back(c);
        }
    }
    Chunk* c = take_spare_chunk();
    ++batch_taken_;
    c->free = nullptr;
    c->bump = reinterpret_cast<char*>(c) + head_bytes + size;
    c->live = 1;
    c->slot = batch_slot;
    ++in_use_;
    batch_ = c;
    return reinterpret_cast<char*>(c) + head_bytes;
}

void ObjectArena::end_batch() noexcept {
    if (--batch_depth_ != 0) return;
    if (batch_taken_ > spare_limit_) spare_limit_ = batch_taken_;
    batch_taken_ = 0;
}

void ObjectArena::deallocate_in_batch(Chunk* c) noexcept {
    if (--c->live != 0) return;
    if (c == batch_) {
        // Emptied, it starts again from its beginning.
        c->bump = reinterpret_cast<char*>(c) + head_bytes;
        return;
    }
    --in_use_;
    give_back(c);
}

void ObjectArena::deallocate(void* p, std::size_t bytes) noexcept {
    if (bytes > largest_slot) {
        ::operator delete(p);
        return;
    }
    auto* c = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(p) & ~(chunk_bytes - 1));
    if (c->slot == batch_slot) {
        deallocate_in_batch(c);
        return;
    }
    auto* f = static_cast<FreeSlot*>(p);
    f->next = c->free;
    c->free = f;
    --c->live;
    SizeClass& s = classes_[c->slot / granule];
    if (c == s.current) {
        // Emptied, it hands out its slots in address order again.
        if (c->live == 0) {
            c->free = nullptr;
            c->bump = reinterpret_cast<char*>(c) + head_bytes;
        }
        return;
    }
    if (c->live == 0) {
        if (c->listed) unlink_room(s, c);
        --in_use_;
        give_back(c);
    } else if (!c->listed) {
        c->listed = true;
        c->room_prev = nullptr;
        c->room_next = s.with_room;
        if (s.with_room) s.with_room->room_prev = c;
        s.with_room = c;
    }
}

void ObjectArena::release(void* p, std::size_t bytes) noexcept {
    if (bytes > largest_slot) {
        ::operator delete(p);
        return;
    }
    auto* c = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(p) & ~(chunk_bytes - 1));
    c->owner->deallocate(p, bytes);
}

void ObjectArena::unlink_room(SizeClass& s, Chunk* c) noexcept {
    if (c->room_prev)
        c->room_prev->room_next = c->room_next;
    else
        s.with_room = c->room_next;
    if (c->room_next) c->room_next->room_prev = c->room_prev;
    c->listed = false;
}

ObjectArena::Chunk* ObjectArena::take_spare_chunk() {
    if (!spare_) map_chunks(1, false);
    Chunk* c = spare_;
    spare_ = c->room_next;
    --spare_count_;
    c->room_next = nullptr;
    c->room_prev = nullptr;
    c->listed = false;
    return c;
}

void ObjectArena::give_back(Chunk* c) noexcept {
    if (spare_count_ >= spare_limit_) {
        unmap_chunk(c);
        return;
    }
    c->slot = 0;
    c->room_next = spare_;
    spare_ = c;
    ++spare_count_;
}

void ObjectArena::map_chunks(std::size_t count, bool populate) {
    // One mapping a chunk larger than asked for, cut to chunk boundaries.
    const std::size_t bytes = count * chunk_bytes;
    void* raw = ::mmap(nullptr, bytes + chunk_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + chunk_bytes - 1) & ~(chunk_bytes - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::uintptr_t tail = start + bytes + chunk_bytes - (aligned + bytes);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    auto* base = reinterpret_cast<char*>(aligned);
    (void)::madvise(base, bytes, MADV_HUGEPAGE);  // only a hint
    if (populate && ::madvise(base, bytes, MADV_POPULATE_WRITE) != 0) {
        // A system without the request: the pages are touched instead.
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        for (std::size_t at = 0; at < bytes; at += page) base[at] = 0;
    }
    // Pushed in reverse, so that they are taken in address order.
    for (std::size_t i = count; i-- > 0;) {
        auto* c = reinterpret_cast<Chunk*>(base + i * chunk_bytes);
        *c = Chunk{};
        c->owner = this;
        c->populated = populate;
        c->all_next = all_;
        if (all_) all_->all_prev = c;
        all_ = c;
        c->room_next = spare_;
        spare_ = c;
    }
    spare_count_ += count;
    mapped_ += count;
    if (populate) populated_ += count;
}

void ObjectArena::unmap_chunk(Chunk* c) noexcept {
    if (c->all_prev)
        c->all_prev->all_next = c->all_next;
    else
        all_ = c->all_next;
    if (c->all_next) c->all_next->all_prev = c->all_prev;
    --mapped_;
    if (c->populated) --populated_;
    ::munmap(c, chunk_bytes);
}

void ObjectArena::reserve(std::size_t bytes) {
    // A chunk of each size may be partly used already; the reservation
    // counts from empty chunks only.
    const std::size_t usable = chunk_bytes - head_bytes;
    const std::size_t wanted = (bytes + usable - 1) / usable;
    // A few chunks are mapped as they are needed at no great cost.
    if (wanted < reserve_threshold) return;
    if (wanted > spare_limit_) spare_limit_ = wanted;
    if (wanted > spare_count_) map_chunks(wanted - spare_count_, true);
}

void ObjectArena::trim() noexcept {
    while (spare_) {
        Chunk* c = spare_;
        spare_ = c->room_next;
        --spare_count_;
        unmap_chunk(c);
    }
}

void ObjectArena::unmap_all() noexcept {
    while (all_) unmap_chunk(all_);
    *this = ObjectArena();
}

ObjectArena::Statistics ObjectArena::statistics() const noexcept {
    Statistics s;
    for (const Chunk* c = all_; c; c = c->all_next)
        if (c->slot != 0) s.live_objects += c->live;
    s.batch_chunks = 0;
    for (const Chunk* c = all_; c; c = c->all_next)
        if (c->slot == batch_slot) ++s.batch_chunks;
    s.chunks_in_use = in_use_;
    s.spare_chunks = spare_count_;
    s.mapped_chunks = mapped_;
    s.populated_chunks = populated_;
    return s;
}

// ---- The process's arena --------------------------------------------------------

namespace {
// Constant-initialised, so that objects made by static initialisers find it,
// and never destroyed, so that objects released at exit find it too.
constinit ObjectArena process_arena;

// Null: the process's arena.
constinit thread_local ObjectArena* thread_arena = nullptr;
}  // namespace

ObjectArena& object_arena() noexcept { return process_arena; }

ObjectArena& current_object_arena() noexcept { return thread_arena ? *thread_arena : process_arena; }

UseObjectArena::UseObjectArena(ObjectArena& arena) noexcept : previous_(thread_arena) { thread_arena = &arena; }

UseObjectArena::~UseObjectArena() { thread_arena = previous_; }

void reserve_object_memory(std::size_t bytes) {
    if (objects_in_arena) current_object_arena().reserve(bytes);
}

// The batch ends in the arena it began in, whatever the thread's arena is by
// then.
ObjectBatch::ObjectBatch(std::size_t expected_bytes) : arena_(objects_in_arena ? &current_object_arena() : nullptr) {
    if (!arena_) return;
    if (expected_bytes != 0) arena_->reserve(expected_bytes);
    arena_->begin_batch();
}

ObjectBatch::~ObjectBatch() {
    if (arena_) arena_->end_batch();
}

void* Object::operator new(std::size_t bytes) {
    if constexpr (objects_in_arena) return current_object_arena().allocate(bytes);
    return ::operator new(bytes);
}

void Object::operator delete(void* p, std::size_t bytes) noexcept {
    if constexpr (objects_in_arena)
        ObjectArena::release(p, bytes);
    else
        ::operator delete(p);
}

}  // namespace model
