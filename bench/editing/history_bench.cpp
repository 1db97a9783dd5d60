// The editor's undo history and its tick on the largest campaign, 512 by 256
// tiles with every layer filled (bench/model/largest_campaign.hpp).
//
// Goals: an undo point and a redo point around a one-tile edit under 0.5 ms;
// Undo or Redo of it under 0.5 ms; 50 one-tile edits held in under 1 MiB; the
// tick's Save enabling after an edit under 1 ms (without an edit since the
// last answer it does no work at all).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "../model/largest_campaign.hpp"
#include "document/saved_state.hpp"
#include "document/undo_history.hpp"
#include "model/deep.hpp"

using namespace model;
using bench_campaign::campaign;

namespace {

// A one-tile edit as a click makes it: a fresh copy of a tile placed, and a
// field of it set.
void one_tile_edit(std::int32_t n) {
    const std::int32_t x = n % bench_campaign::width, y = (n / bench_campaign::width) % bench_campaign::height;
    auto placed = deep_copy(campaign()->tile_map()->item_at(x, y));
    static_cast<TILE&>(*placed).set_country_id(1 + n % 60);
    campaign()->tile_map()->put_at(placed, x, y);
}

void BM_TickWithoutEdit(benchmark::State& state) {
    document::SavedState saved(bench_campaign::journal());
    saved.mark_saved(campaign());
    saved.unsaved_changes(campaign());
    for (auto _ : state) benchmark::DoNotOptimize(saved.unsaved_changes(campaign()));
}
BENCHMARK(BM_TickWithoutEdit);

void BM_TickAfterOneTileEdit(benchmark::State& state) {
    document::SavedState saved(bench_campaign::journal());
    saved.mark_saved(campaign());
    std::int32_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        one_tile_edit(++n);
        state.ResumeTiming();
        benchmark::DoNotOptimize(saved.unsaved_changes(campaign()));
    }
}
BENCHMARK(BM_TickAfterOneTileEdit)->Unit(benchmark::kMicrosecond);

// The tick after an edit and its undo: every place is back, the answer is
// "nothing to save".
void BM_TickAfterEditAndUndo(benchmark::State& state) {
    document::SavedState saved(bench_campaign::journal());
    saved.mark_saved(campaign());
    document::UndoHistory history(bench_campaign::journal());
    std::int32_t n = 0;
    bool differs = true;
    for (auto _ : state) {
        state.PauseTiming();
        history.set_undo_point(campaign());
        one_tile_edit(++n);
        history.set_redo_point(campaign());
        history.undo_edit();
        state.ResumeTiming();
        differs = saved.unsaved_changes(campaign());
        benchmark::DoNotOptimize(differs);
    }
    if (differs) state.SkipWithError("an edit and its undo left a change");
}
BENCHMARK(BM_TickAfterEditAndUndo)->Unit(benchmark::kMicrosecond);

void BM_UndoAndRedoPointAroundOneTileEdit(benchmark::State& state) {
    document::SavedState saved(bench_campaign::journal());
    saved.mark_saved(campaign());
    document::UndoHistory history(bench_campaign::journal());
    std::int32_t n = 0;
    for (auto _ : state) {
        history.set_undo_point(campaign());
        state.PauseTiming();
        one_tile_edit(++n);
        state.ResumeTiming();
        history.set_redo_point(campaign());
    }
    state.SetLabel("the two points, not the edit");
}
BENCHMARK(BM_UndoAndRedoPointAroundOneTileEdit)->Unit(benchmark::kMicrosecond);

// Undo or Redo of a one-tile edit, the other step outside the timing.
void BM_UndoOrRedoOfOneTileEdit(benchmark::State& state, bool undo) {
    document::SavedState saved(bench_campaign::journal());
    saved.mark_saved(campaign());
    document::UndoHistory history(bench_campaign::journal());
    history.set_undo_point(campaign());
    one_tile_edit(7);
    history.set_redo_point(campaign());
    if (!undo) history.undo_edit();
    for (auto _ : state) {
        benchmark::DoNotOptimize((undo ? history.undo_edit() : history.redo_edit()).get());
        state.PauseTiming();
        undo ? history.redo_edit() : history.undo_edit();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_UndoOrRedoOfOneTileEdit, undo, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UndoOrRedoOfOneTileEdit, redo, false)->Unit(benchmark::kMicrosecond);

// The memory 50 one-tile edits hold: the journal's changes and the tiles the
// edits replaced, which the history keeps for undo.
void BM_FiftyOneTileEdits(benchmark::State& state) {
    document::SavedState saved(bench_campaign::journal());
    saved.mark_saved(campaign());
    std::size_t bytes = 0, journal_bytes = 0;
    std::int32_t n = 0;
    for (auto _ : state) {
        document::UndoHistory history(bench_campaign::journal());
        const std::size_t before = mallinfo2().uordblks;
        for (int step = 0; step < 50; ++step) {
            history.set_undo_point(campaign());
            one_tile_edit(++n);
            history.set_redo_point(campaign());
        }
        bytes = mallinfo2().uordblks - before;
        journal_bytes = history.held_bytes();
    }
    state.counters["history_KiB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["journal_KiB"] = static_cast<double>(journal_bytes) / 1024.0;
}
BENCHMARK(BM_FiftyOneTileEdits)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(3));

// Fifty one-tile edits, each with its undo and redo point, after an edit
// that replaced whole layers (an import, a map shift) in a full history: the
// history keeps those layers until the fiftieth edit lets them go, and what
// it holds is a running sum, so the later edits cost what they change. Goal:
// each point under 0.05 ms whatever the history holds. `slowest_point_us`
// is the slowest single undo or redo point of the 50 edits. What the history
// drops is let go after each edit, as the window does once the frame showing
// the edit is out: that work is part of no point and is timed apart
// (`release_ms`, all of it over the 50 edits; `slowest_release_us`).
void BM_FiftyOneTileEditsAfterALargeEdit(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    std::int32_t n = 0;
    std::size_t journal_bytes = 0;
    const auto micros = [](clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    double slowest_point = 0, slowest_release = 0, release = 0;
    auto edit = [&](document::UndoHistory& history) {
        const clock::time_point before_undo_point = clock::now();
        history.set_undo_point(campaign());
        const clock::time_point after_undo_point = clock::now();
        one_tile_edit(++n);
        const clock::time_point before_redo_point = clock::now();
        history.set_redo_point(campaign());
        const clock::time_point after_redo_point = clock::now();
        return std::max(micros(after_undo_point - before_undo_point), micros(after_redo_point - before_redo_point));
    };
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto history = std::make_unique<document::UndoHistory>(bench_campaign::journal());
            for (std::size_t step = 1; step < document::UndoHistory::limit; ++step) {
                edit(*history);
                history->release_retired();
            }
            history->set_undo_point(campaign());
            campaign()->set_tile_map(deep_copy(campaign()->tile_map()));
            campaign()->set_river_map(deep_copy(campaign()->river_map()));
            campaign()->set_terrain_map(deep_copy(campaign()->terrain_map()));
            history->set_redo_point(campaign());
            history->release_retired();
            journal_bytes = history->held_bytes();
            double slowest_point_here = 0, slowest_release_here = 0, release_here = 0;
            state.ResumeTiming();
            for (int step = 0; step < 50; ++step) {
                slowest_point_here = std::max(slowest_point_here, edit(*history));
                state.PauseTiming();
                const clock::time_point before_release = clock::now();
                history->release_retired();
                const double spent = micros(clock::now() - before_release);
                slowest_release_here = std::max(slowest_release_here, spent);
                release_here += spent;
                state.ResumeTiming();
            }
            state.PauseTiming();
            slowest_point += slowest_point_here;
            slowest_release += slowest_release_here;
            release += release_here;
            history.reset();
        }
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["journal_MiB"] = static_cast<double>(journal_bytes) / (1024.0 * 1024.0);
    // Each iteration's slowest point (and release), averaged over the
    // iterations.
    state.counters["slowest_point_us"] = slowest_point / iterations;
    state.counters["slowest_release_us"] = slowest_release / iterations;
    state.counters["release_ms"] = release / iterations / 1000.0;
    // Seconds per edit, its two points included.
    state.counters["per_edit"] = benchmark::Counter(
        50.0, benchmark::Counter::Flags(benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert));
    state.SetLabel("after the large edit; 50 edits with their points");
}
BENCHMARK(BM_FiftyOneTileEditsAfterALargeEdit)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(3));

// Open and Save take no copy: marking the saved state is all they do here.
void BM_MarkSaved(benchmark::State& state) {
    document::SavedState saved(bench_campaign::journal());
    for (auto _ : state) saved.mark_saved(campaign());
}
BENCHMARK(BM_MarkSaved)->Unit(benchmark::kMicrosecond);

}  // namespace
