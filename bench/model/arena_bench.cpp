// The memory of the model's objects side by side: as many small records as a
// convoy leg on the largest map makes (88,000: a position and an edge per
// take-up), made, read once in the order they were made (as the walk back
// along a leg and a store read them) and freed again; from the general heap,
// from the arena's chunks of one size, and as a batch.
#include <benchmark/benchmark.h>

#include <new>
#include <vector>

#include "model/records/map_position.hpp"
#include "model/object_arena.hpp"

using namespace model;

namespace {

constexpr int records = 88000;

enum class Memory { heap, slots, batch };

// A position in the general heap's memory: the class's own allocation
// functions are otherwise those of the arena.
struct HeapPosition : MAP_POSITION {
    static void* operator new(std::size_t bytes) { return ::operator new(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { ::operator delete(p, bytes); }
};

template <class Position>
void make_and_read(std::vector<Ref<MAP_POSITION>>& made, std::int64_t& sum) {
    for (int i = 0; i < records; ++i) {
        Ref<MAP_POSITION> p(new Position());
        p->set_x(i % 512);
        made.push_back(std::move(p));
    }
    for (const auto& p : made) sum += p->x();
}

void BM_SmallRecordsMadeReadAndFreed(benchmark::State& state) {
    const auto memory = static_cast<Memory>(state.range(0));
    std::vector<Ref<MAP_POSITION>> made;
    made.reserve(records);
    std::int64_t sum = 0;
    for (auto _ : state) {
        if (memory == Memory::heap) {
            make_and_read<HeapPosition>(made, sum);
        } else if (memory == Memory::slots) {
            make_and_read<MAP_POSITION>(made, sum);
        } else {
            const ObjectBatch batch;
            make_and_read<MAP_POSITION>(made, sum);
        }
        made.clear();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_SmallRecordsMadeReadAndFreed)
    ->ArgName("heap0_slots1_batch2")
    ->Arg(static_cast<int>(Memory::heap))
    ->Arg(static_cast<int>(Memory::slots))
    ->Arg(static_cast<int>(Memory::batch))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
