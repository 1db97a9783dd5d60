// The model's whole-graph operations and its change journal on the largest
// campaign (largest_campaign.hpp).
//
// Deep copy and deep comparison serve imports and default tables; the undo
// history, Save enabling and the edits' "did this layer change" questions ask
// the change journal instead, at the cost of what an edit touched. Tracking a
// campaign built in memory flags each object once; a campaign read from a file
// is born journaled.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "largest_campaign.hpp"
#include "model/deep.hpp"
#include "model/journal.hpp"
#include "model/object_arena.hpp"

using namespace model;
using bench_campaign::campaign;

namespace {

std::size_t objects_of(const Ref<CAMPAIGN>& c) {
    std::size_t n = 0;
    for_each_reachable(c.get(), [&](const Object&) { ++n; });
    return n;
}

void BM_DeepComparisonOfEqualCampaigns(benchmark::State& state) {
    const auto& open = campaign();
    static const Ref<CAMPAIGN> saved = deep_copy(open);
    for (auto _ : state) benchmark::DoNotOptimize(deep_equal(open, saved));
    state.counters["objects"] = static_cast<double>(objects_of(open));
}
BENCHMARK(BM_DeepComparisonOfEqualCampaigns)->Unit(benchmark::kMillisecond);

void BM_DeepCopy(benchmark::State& state) {
    const auto& open = campaign();
    // The memory that one snapshot holds, measured outside the timed copies:
    // the containers' items from the general heap, the objects from the
    // arena's chunks.
    auto held = [] {
        return mallinfo2().uordblks + object_arena().statistics().chunks_in_use * ObjectArena::chunk_bytes;
    };
    const std::size_t before = held();
    Ref<CAMPAIGN> snapshot = deep_copy(open);
    const std::size_t bytes = held() - before;
    snapshot.reset();
    for (auto _ : state) {
        Ref<CAMPAIGN> copy = deep_copy(open);
        benchmark::DoNotOptimize(copy.get());
        state.PauseTiming();
        copy.reset();  // freeing a snapshot is not part of taking it
        state.ResumeTiming();
    }
    state.counters["snapshot_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DeepCopy)->Unit(benchmark::kMillisecond);

TILE& tile_at(std::int32_t x, std::int32_t y) { return static_cast<TILE&>(*campaign()->tile_map()->item_at(x, y)); }

// Tracking a campaign built in memory: the walk that makes its objects
// journaled.
void BM_TrackCampaign(benchmark::State& state) {
    ChangeJournal& journal = bench_campaign::journal();
    for (auto _ : state) {
        journal.track(campaign());
        state.PauseTiming();
        journal.track(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TrackCampaign)->Unit(benchmark::kMillisecond);

// One setter of a journaled object while a mark is open and a state kept:
// the change is recorded twice (the mark's first value and the history).
void BM_RecordedSetter(benchmark::State& state) {
    bench_campaign::journal().track(campaign());
    JournalMark mark = JournalMark::open(bench_campaign::journal());
    JournalState kept = JournalState::keep(bench_campaign::journal());
    std::int32_t v = 0;
    for (auto _ : state) {
        ++v;
        tile_at(v % bench_campaign::width, 3).set_control_id(v % 60);
    }
    state.SetLabel("one tile field");
}
BENCHMARK(BM_RecordedSetter)->Iterations(bench::bench_iterations(50000));

// The "did this layer change" questions of a click's stamp rules after a
// one-tile placement (an equal copy of the tile) and a repair of a
// neighbour's controller.
void BM_LayerQuestionsAfterOneTileEdit(benchmark::State& state) {
    bench_campaign::journal().track(campaign());
    const auto& c = campaign();
    std::int32_t v = 0;
    bool changed = false;
    for (auto _ : state) {
        state.PauseTiming();
        JournalMark before = JournalMark::open(bench_campaign::journal());
        c->tile_map()->put_at(deep_copy(c->tile_map()->item_at(bench::bench_size(100), bench::bench_size(50))),
                                bench::bench_size(100), bench::bench_size(50));
        tile_at(bench::bench_size(100) + 1, bench::bench_size(50)).set_control_id(++v % 60 + 1);
        state.ResumeTiming();
        changed = before.changed(*c->tile_map());
        changed = before.changed(*c->terrain_map()) || changed;
        changed = before.changed(*c->resource_map()) || changed;
        benchmark::DoNotOptimize(changed);
    }
    state.SetLabel("tile, terrain and resource maps");
}
BENCHMARK(BM_LayerQuestionsAfterOneTileEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

// The journal's share of giving 10,000 tiles (rows of 500) an owner and a
// controller: the saved state's mark, open throughout, and a mark of the
// edit's own capture each tile's two fields; the undo point before the
// edit lets the one before it go, with its changes.
void BM_OwnerAndControllerOfTenThousandTilesRecorded(benchmark::State& state) {
    ChangeJournal& journal = bench_campaign::journal();
    journal.track(campaign());
    const std::int32_t columns = bench_campaign::width - 12, count = bench::bench_area(10000);
    JournalMark saved = JournalMark::open(journal);
    JournalState undo_point;
    std::int32_t owner = 3;
    for (auto _ : state) {
        owner = owner == 3 ? 5 : 3;
        undo_point = JournalState::keep(journal);
        JournalMark edit = JournalMark::open(journal);
        for (std::int32_t n = 0; n < count; ++n) {
            TILE& t = tile_at(1 + n % columns, 1 + n / columns);
            t.set_country_id(owner);
            t.set_control_id(owner);
        }
        benchmark::DoNotOptimize(edit.changed(*campaign()->tile_map()));
    }
    state.SetLabel("two marks and a kept state");
}
BENCHMARK(BM_OwnerAndControllerOfTenThousandTilesRecorded)->Unit(benchmark::kMillisecond);
