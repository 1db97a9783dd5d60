#include "model/object_arena.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "model/containers/linked_list.hpp"
#include "model/deep.hpp"
#include "model/records/map_edge.hpp"
#include "model/records/map_position.hpp"

using namespace model;

namespace {

std::uintptr_t chunk_of(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) & ~(ObjectArena::chunk_bytes - 1);
}
std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// An arena of the test's own, unmapped at the end.
struct Arena : ObjectArena {
    ~Arena() { unmap_all(); }
};

TEST(ObjectArena, SlotsOfOneSizeShareAChunkInAddressOrderAndFreedSlotsComeBackFirst) {
    Arena arena;
    // Sizes round up to whole granules: 20 and 24 bytes share slots.
    void* a = arena.allocate(24);
    void* b = arena.allocate(20);
    void* c = arena.allocate(24);
    EXPECT_EQ(chunk_of(a), chunk_of(b));
    EXPECT_EQ(address(b), address(a) + 24);
    EXPECT_EQ(address(c), address(b) + 24);
    EXPECT_EQ(address(a) % ObjectArena::granule, 0u);

    arena.deallocate(b, 20);
    arena.deallocate(a, 24);
    EXPECT_EQ(arena.allocate(24), a);  // the newest given back first
    EXPECT_EQ(arena.allocate(24), b);
    EXPECT_EQ(address(arena.allocate(24)), address(c) + 24);

    const auto s = arena.statistics();
    EXPECT_EQ(s.live_objects, 4u);
    EXPECT_EQ(s.chunks_in_use, 1u);
}

TEST(ObjectArena, SizesKeepToTheirOwnChunksAndAnEmptiedChunkServesAnotherSize) {
    Arena arena;
    void* small = arena.allocate(16);
    void* large = arena.allocate(200);
    EXPECT_NE(chunk_of(small), chunk_of(large));
    EXPECT_EQ(arena.statistics().chunks_in_use, 2u);

    // Fill the 16-byte chunk and go on into a second one; the first,
    // emptied while the second is in use, becomes a spare.
    const std::size_t per_chunk = (ObjectArena::chunk_bytes - 64) / 16;
    std::vector<void*> slots{small};
    for (std::size_t i = 1; i < per_chunk + 1; ++i) slots.push_back(arena.allocate(16));
    EXPECT_NE(chunk_of(slots.back()), chunk_of(small));
    EXPECT_EQ(chunk_of(slots[per_chunk - 1]), chunk_of(small));
    EXPECT_EQ(arena.statistics().chunks_in_use, 3u);
    for (std::size_t i = 0; i < per_chunk; ++i) arena.deallocate(slots[i], 16);
    auto s = arena.statistics();
    EXPECT_EQ(s.chunks_in_use, 2u);
    EXPECT_EQ(s.spare_chunks, 1u);
    EXPECT_EQ(s.live_objects, 2u);

    // The spare serves the next size that needs a chunk, from its start.
    void* other = arena.allocate(48);
    EXPECT_EQ(chunk_of(other), chunk_of(small));
    EXPECT_EQ(address(other), address(small));
    EXPECT_EQ(arena.statistics().spare_chunks, 0u);
}

TEST(ObjectArena, AChunkOfSlotsEmptiedWhileInUseStartsAgainFromItsBeginning) {
    Arena arena;
    std::vector<void*> slots;
    for (int i = 0; i < 100; ++i) slots.push_back(arena.allocate(40));
    for (void* p : slots) arena.deallocate(p, 40);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(arena.allocate(40), slots[static_cast<std::size_t>(i)]);
}

TEST(ObjectArena, ObjectsLargerThanASlotComeFromTheHeap) {
    Arena arena;
    void* big = arena.allocate(ObjectArena::largest_slot + 1);
    std::memset(big, 0xA5, ObjectArena::largest_slot + 1);
    const auto s = arena.statistics();
    EXPECT_EQ(s.mapped_chunks, 0u);
    EXPECT_EQ(s.live_objects, 0u);
    arena.deallocate(big, ObjectArena::largest_slot + 1);
}

TEST(ObjectArena, ABatchLaysObjectsOfAnySizeSideBySideAndItsChunkGoesWithTheLast) {
    Arena arena;
    void* before = arena.allocate(24);
    arena.begin_batch();
    void* p1 = arena.allocate(24);
    void* e1 = arena.allocate(40);
    void* p2 = arena.allocate(20);
    void* w = arena.allocate(32);  // a multiple of 16 keeps that alignment
    arena.end_batch();
    void* after = arena.allocate(24);

    EXPECT_NE(chunk_of(p1), chunk_of(before));
    EXPECT_EQ(address(e1), address(p1) + 24);
    EXPECT_EQ(address(p2), address(e1) + 40);
    EXPECT_EQ(address(w) % 16, 0u);
    EXPECT_GE(address(w), address(p2) + 24);
    EXPECT_EQ(address(after), address(before) + 24);  // outside a batch: its size's chunk
    auto s = arena.statistics();
    EXPECT_EQ(s.batch_chunks, 1u);
    EXPECT_EQ(s.live_objects, 6u);

    // A freed object of a batch leaves its place unused while others live;
    // the chunk, emptied, starts again from its beginning.
    arena.deallocate(e1, 40);
    arena.begin_batch();
    EXPECT_GT(address(arena.allocate(40)), address(w));
    arena.end_batch();
    EXPECT_EQ(arena.statistics().live_objects, 6u);
}

// Each object of a batch lies where the plain rule puts it: right after the
// one before, rounded to the granule, and on 16 bytes when its size is a
// multiple of 16. Sizes alternate between the two alignments, with the
// bump landing both on and off 16 before each of them.
TEST(ObjectArena, BatchObjectsLieWhereThePlainAlignmentRulePutsThem) {
    Arena arena;
    arena.begin_batch();
    const std::size_t sizes[] = {24, 32, 8, 48, 40, 16, 20, 9, 16, 17, 64, 8, 512, 33, 496, 1, 96, 8, 8, 32};
    std::uintptr_t next = 0;
    for (const std::size_t bytes : sizes) {
        const std::uintptr_t at = address(arena.allocate(bytes));
        if (next != 0) {
            const std::uintptr_t align = bytes % 16 == 0 ? 16 : ObjectArena::granule;
            EXPECT_EQ(at, (next + align - 1) & ~(align - 1)) << "size " << bytes;
        }
        next = at + ((bytes + ObjectArena::granule - 1) & ~(ObjectArena::granule - 1));
    }
    arena.end_batch();
    EXPECT_EQ(arena.statistics().batch_chunks, 1u);
}

TEST(ObjectArena, AFullBatchChunkIsGivenBackWhenItsLastObjectGoes) {
    Arena arena;
    arena.begin_batch();
    const std::size_t per_chunk = (ObjectArena::chunk_bytes - 64) / 64;
    std::vector<void*> first;
    for (std::size_t i = 0; i < per_chunk; ++i) first.push_back(arena.allocate(64));
    void* next = arena.allocate(64);
    arena.end_batch();
    EXPECT_NE(chunk_of(next), chunk_of(first.front()));
    EXPECT_EQ(arena.statistics().batch_chunks, 2u);

    for (std::size_t i = 0; i + 1 < first.size(); ++i) arena.deallocate(first[i], 64);
    EXPECT_EQ(arena.statistics().batch_chunks, 2u);
    arena.deallocate(first.back(), 64);
    auto s = arena.statistics();
    EXPECT_EQ(s.batch_chunks, 1u);
    EXPECT_EQ(s.spare_chunks, 1u);
    EXPECT_EQ(s.live_objects, 1u);
    arena.deallocate(next, 64);
}

TEST(ObjectArena, AReservationMapsAndFillsItsChunksAtOnceAndKeepsThemAsSpares) {
    Arena arena;
    // A few chunks are not worth a reservation.
    arena.reserve(ObjectArena::chunk_bytes);
    EXPECT_EQ(arena.statistics().mapped_chunks, 0u);

    arena.reserve(12 * (ObjectArena::chunk_bytes - 64));
    auto s = arena.statistics();
    EXPECT_EQ(s.mapped_chunks, 12u);
    EXPECT_EQ(s.populated_chunks, 12u);
    EXPECT_EQ(s.spare_chunks, 12u);
    // Reserving what is there maps nothing more.
    arena.reserve(10 * ObjectArena::chunk_bytes);
    EXPECT_EQ(arena.statistics().mapped_chunks, 12u);

    // Objects filling the reserved chunks need no further mapping, and
    // the chunks stay, as spares, when the objects are gone.
    std::vector<void*> objects;
    arena.begin_batch();
    const std::size_t per_chunk = (ObjectArena::chunk_bytes - 64) / 128;
    for (std::size_t i = 0; i < 12 * per_chunk; ++i) objects.push_back(arena.allocate(128));
    arena.end_batch();
    EXPECT_EQ(arena.statistics().mapped_chunks, 12u);
    for (void* p : objects) arena.deallocate(p, 128);
    s = arena.statistics();
    EXPECT_EQ(s.live_objects, 0u);
    EXPECT_EQ(s.mapped_chunks, 12u);
    EXPECT_EQ(s.chunks_in_use, 1u);  // the batch's current chunk
    arena.trim();
    s = arena.statistics();
    EXPECT_EQ(s.spare_chunks, 0u);
    EXPECT_EQ(s.mapped_chunks, 1u);
}

TEST(ObjectArena, SparesBeyondTheLimitGoBackToTheSystem) {
    Arena arena;
    // Without a reservation, 32 spare chunks are kept: 40 chunks of slots,
    // emptied, leave 32 spares and the chunk that is its size's current one.
    const std::size_t per_chunk = (ObjectArena::chunk_bytes - 64) / ObjectArena::largest_slot;
    std::vector<void*> objects;
    for (std::size_t i = 0; i < 40 * per_chunk; ++i) objects.push_back(arena.allocate(ObjectArena::largest_slot));
    EXPECT_EQ(arena.statistics().mapped_chunks, 40u);
    for (void* p : objects) arena.deallocate(p, ObjectArena::largest_slot);
    const auto s = arena.statistics();
    EXPECT_EQ(s.live_objects, 0u);
    EXPECT_EQ(s.spare_chunks, 32u);
    EXPECT_EQ(s.mapped_chunks, 33u);
}

TEST(ObjectArena, ABatchKeepsAsManySparesAsItTookForTheNextBatchOfItsSize) {
    Arena arena;
    const std::size_t per_chunk = (ObjectArena::chunk_bytes - 64) / 256;
    std::vector<void*> objects;
    for (int round = 0; round < 2; ++round) {
        arena.begin_batch();
        for (std::size_t i = 0; i < 40 * per_chunk; ++i) objects.push_back(arena.allocate(256));
        arena.end_batch();
        EXPECT_EQ(arena.statistics().mapped_chunks, 40u) << "the second batch maps nothing new";
        for (void* p : objects) arena.deallocate(p, 256);
        objects.clear();
        const auto s = arena.statistics();
        EXPECT_EQ(s.spare_chunks, 39u);  // and the batch's current chunk, emptied
        EXPECT_EQ(s.mapped_chunks, 40u);
    }
}

TEST(ObjectArena, AReleaseGoesBackToTheArenaThatMadeTheObject) {
    Arena a, b;
    void* in_a = a.allocate(24);
    void* in_b = b.allocate(24);
    a.begin_batch();
    void* batched = a.allocate(40);
    a.end_batch();
    void* big = b.allocate(ObjectArena::largest_slot + 1);
    EXPECT_EQ(a.statistics().live_objects, 2u);
    EXPECT_EQ(b.statistics().live_objects, 1u);

    ObjectArena::release(in_b, 24);
    ObjectArena::release(batched, 40);
    ObjectArena::release(big, ObjectArena::largest_slot + 1);
    EXPECT_EQ(a.statistics().live_objects, 1u);
    EXPECT_EQ(b.statistics().live_objects, 0u);
    EXPECT_EQ(b.allocate(24), in_b) << "the slot given back is b's to hand out again";
    ObjectArena::release(in_a, 24);
    EXPECT_EQ(a.statistics().live_objects, 0u);
}

TEST(ObjectArena, AThreadMakesItsObjectsInTheArenaItNamesUntilTheScopeEnds) {
    EXPECT_EQ(&current_object_arena(), &object_arena());
    Arena own, inner;
    {
        const UseObjectArena use(own);
        EXPECT_EQ(&current_object_arena(), &own);
        {
            const UseObjectArena nested(inner);
            EXPECT_EQ(&current_object_arena(), &inner);
        }
        EXPECT_EQ(&current_object_arena(), &own);
        std::thread([&] { EXPECT_EQ(&current_object_arena(), &object_arena()) << "another thread's choice"; }).join();
    }
    EXPECT_EQ(&current_object_arena(), &object_arena());
}

// Threads that read apart from the campaign make, link, walk and free graphs
// at once, each in its own arena; the sanitizers see that no two touch the
// same memory.
TEST(ObjectArena, ThreadsWithArenasOfTheirOwnMakeAndFreeGraphsSideBySide) {
    constexpr int threads = 4;
    std::array<Arena, threads> arenas;
    std::array<std::size_t, threads> live_during{};
    {
        std::vector<std::jthread> running;
        for (int k = 0; k < threads; ++k)
            running.emplace_back([&, k] {
                const UseObjectArena use(arenas[static_cast<std::size_t>(k)]);
                for (int round = 0; round < 3; ++round) {
                    const ObjectBatch batch;
                    auto list = LINKED_LIST<Ref<MAP_POSITION>>::make();
                    for (int i = 0; i < 2000; ++i) list->extend(MAP_POSITION::make(i, k));
                    if (round == 0) live_during[static_cast<std::size_t>(k)] = current_object_arena().statistics().live_objects;
                    ASSERT_EQ(list->count(), 2000);
                    ASSERT_EQ(list->i_th(2000)->y(), k);
                    // Graph walks run on every thread at once.
                    const auto copy = deep_copy(list);
                    ASSERT_TRUE(deep_equal(copy, list));
                }
            });
    }
    for (int k = 0; k < threads; ++k) {
        const auto s = arenas[static_cast<std::size_t>(k)].statistics();
        EXPECT_EQ(s.live_objects, 0u) << k;
        if (objects_in_arena) {
            EXPECT_EQ(live_during[static_cast<std::size_t>(k)], 2001u) << k;
        }
    }
}

TEST(ObjectArena, ModelObjectsMadeTogetherInABatchLieTogetherAndGoBackToTheArena) {
    if (!objects_in_arena) GTEST_SKIP() << "objects come from the general heap in this build";
    const std::size_t live_before = object_arena().statistics().live_objects;
    {
        std::vector<Ref<MAP_EDGE>> edges;
        {
            const ObjectBatch batch;
            auto start = MAP_POSITION::make(0, 0);
            for (int i = 1; i <= 100; ++i) edges.push_back(MAP_EDGE::make(start, MAP_POSITION::make(i, 0), 1.0f));
        }
        for (std::size_t i = 1; i < edges.size(); ++i)
            EXPECT_EQ(address(edges[i]->node2().get()), address(edges[i - 1].get()) + sizeof(MAP_EDGE));
        EXPECT_EQ(object_arena().statistics().live_objects, live_before + 201);
    }
    EXPECT_EQ(object_arena().statistics().live_objects, live_before);
}

}  // namespace
