// What the window keeps across edits, with every tile of the largest
// campaign (512 by 256, 131,072 cells) selected: the fit of the selection to
// a much smaller map, and a pointer move over the map, whose handler first
// makes sure no selected cell lies off the map.
//
// Goals: the fit of the whole selection under 10 ms (one pass over the
// cells); a pointer move costs what it costs with an empty selection, well
// under 1 ms.
#include <benchmark/benchmark.h>

#include "editor_bench_window.hpp"

namespace {

using namespace editing_bench;
using namespace model;

// Every cell of the open map selected, row by row.
void select_every_cell(Editor& e) {
    auto& selection = *e.window->selection_list();
    selection.wipe_out();
    const auto& tiles = *e.window->campaign()->tile_map();
    for (std::int32_t y = 0; y < tiles.height(); ++y)
        for (std::int32_t x = 0; x < tiles.width(); ++x) selection.extend(MAP_POSITION::make(x, y));
}

// The fit to a 16 by 16 map keeps 256 of the 131,072 cells.
void BM_SelectionFitsASmallerMap(benchmark::State& state) {
    Editor& e = editor();
    std::int32_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        select_every_cell(e);
        state.ResumeTiming();
        e.window->fit_kept_state_to_map(16, 16);
        kept = e.window->selection_list()->count();
    }
    e.window->selection_list()->wipe_out();
    if (kept != 16 * 16) state.SkipWithError("the fit kept another number of cells");
    state.counters["selected"] = static_cast<double>(bench_campaign::width) * bench_campaign::height;
}
BENCHMARK(BM_SelectionFitsASmallerMap)->Unit(benchmark::kMillisecond);

// A pointer move between two tiles in Select mode on the tile layer, with
// nothing selected (0) or every cell selected (1).
void BM_PointerMovesOverASelection(benchmark::State& state) {
    Editor& e = editor();
    if (!e.window->main_menu().is_checked(cmd::edit_tile_layer)) e.window->on_menu_command(cmd::edit_tile_layer);
    if (!e.window->main_menu().is_checked(cmd::select_items)) e.window->on_menu_command(cmd::select_items);
    if (state.range(0)) select_every_cell(e);
    else e.window->selection_list()->wipe_out();
    const platform::Point a = e.tile_point(4, 4), b = e.tile_point(6, 4);
    const std::size_t boxes = e.session->boxes().size();
    bool flip = false;
    for (auto _ : state) e.window->user_mouse_move(0, (flip = !flip) ? a : b);
    if (e.session->boxes().size() != boxes) state.SkipWithError("a box was shown");
    if (state.range(0) && e.window->selection_list()->count() != bench_campaign::width * bench_campaign::height)
        state.SkipWithError("the selection changed");
    e.window->selection_list()->wipe_out();
}
BENCHMARK(BM_PointerMovesOverASelection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
