// What the window keeps across edits, with every tile of the largest
// campaign (512 by 256, 131,072 cells) selected: the fit of the selection to
// a much smaller map, and a pointer move over the map, whose handler first
// makes sure no selected cell lies off the map.
//
// Goals: the fit of the whole selection under 10 ms whatever the order of
// the cells (one pass over them); a pointer move costs what it costs with
// an empty selection, well under 1 ms.
#include <benchmark/benchmark.h>

#include "editor_bench_window.hpp"

namespace {

using namespace editing_bench;
using namespace model;

// Every cell of the open map selected, row by row from the top left
// corner, or from the bottom right one.
void select_every_cell(Editor& e, bool from_the_end = false) {
    auto& selection = *e.window->selection_list();
    selection.wipe_out();
    const auto& tiles = *e.window->campaign()->tile_map();
    const std::int32_t w = tiles.width(), h = tiles.height();
    for (std::int32_t n = 0; n < w * h; ++n) {
        const std::int32_t i = from_the_end ? w * h - 1 - n : n;
        selection.extend(MAP_POSITION::make(i % w, i / w));
    }
}

// The fit of every cell selected to a smaller map: (0) to 16 by 16 tiles,
// selected from the top left, so that most cells that go lie at the list's
// end; (1) the same selected from the bottom right, so that the cells that
// stay are the list's last; (2) to half the width and height, selected from
// the top left, so that each row's cells that go lie before many that stay.
void BM_SelectionFitsASmallerMap(benchmark::State& state) {
    struct Case {
        bool from_the_end;
        std::int32_t width, height;
    };
    const Case cases[] = {
        {false, 16, 16}, {true, 16, 16}, {false, bench_campaign::width / 2, bench_campaign::height / 2}};
    const Case& c = cases[state.range(0)];
    Editor& e = editor();
    std::int32_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        select_every_cell(e, c.from_the_end);
        state.ResumeTiming();
        e.window->fit_kept_state_to_map(c.width, c.height);
        kept = e.window->selection_list()->count();
    }
    e.window->selection_list()->wipe_out();
    if (kept != c.width * c.height) state.SkipWithError("the fit kept another number of cells");
    state.counters["selected"] = static_cast<double>(bench_campaign::width) * bench_campaign::height;
    state.counters["kept"] = kept;
}
BENCHMARK(BM_SelectionFitsASmallerMap)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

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
