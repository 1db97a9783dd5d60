// The window's commands and ticks on the largest campaign (512 by 256, every
// layer filled), headless at 1920 by 1080: one scroll step with its redraw,
// the map-index import of a whole 512 by 256 tile layer with its repairs, the
// display switch and the redraw of all layers with the mini map.
//
// Goals: a scroll step under 5 ms; the import under 150 ms; the display
// switch under 1.5 s; the redraw of all layers and the mini map under 10 ms.
#include <benchmark/benchmark.h>

#include <fstream>

#include "editor_bench_window.hpp"

namespace {

using namespace editing_bench;

void focused() {
    Editor& e = editor();
    if (!e.window->main_menu().is_checked(cmd::unlock_scroll)) e.window->on_menu_command(cmd::unlock_scroll);
    e.window->set_focus();
}

// The pointer rests on the right edge, then on the left: every tick moves
// the view by two columns and recomposes it.
void BM_ScrollStepWithRedraw(benchmark::State& state) {
    Editor& e = editor();
    focused();
    const std::int32_t start = bench::bench_size(100);
    e.window->set_map_offsets(start, start);
    bool right = false;
    for (auto _ : state) {
        e.session->set_cursor_position({(right = !right) ? 1919 : 0, 500});
        e.window->on_timer(shell::STRATEGY_GAME_WINDOW::scroll_timer);
    }
    if (e.window->map_offset_x() != start && e.window->map_offset_x() != start + 2)
        state.SkipWithError("the view did not move");
}
BENCHMARK(BM_ScrollStepWithRedraw)->Unit(benchmark::kMillisecond);

void BM_ResetMapSurfaceData(benchmark::State& state) {
    Editor& e = editor();
    for (auto _ : state) e.window->mini_map().reset_map_surface_data();
}
BENCHMARK(BM_ResetMapSurfaceData)->Unit(benchmark::kMillisecond);

void BM_ChangeCooperativeLevel(benchmark::State& state) {
    Editor& e = editor();
    for (auto _ : state) e.window->change_cooperative_level();
}
BENCHMARK(BM_ChangeCooperativeLevel)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(5));

// The whole import through the command, from the chosen file to the redo
// point; undone between the runs, outside the timing, so that each run
// replaces the largest campaign's own tiles.
void BM_MapIndexImportOfTheLargestMap(benchmark::State& state) {
    Editor& e = editor();
    if (!e.window->main_menu().is_checked(cmd::edit_tile_layer)) e.window->on_menu_command(cmd::edit_tile_layer);
    const std::string file = (e.folder / "indexes.txt").string();
    {
        std::ofstream out(file, std::ios::binary);
        out << bench_campaign::width << '\n' << bench_campaign::height << '\n';
        const std::int32_t kinds = e.window->tile_sprite_data_list()->count();
        for (std::int32_t i = 0; i < bench_campaign::width * bench_campaign::height; ++i) out << (i / 7) % kinds + 1 << '\n';
    }
    for (auto _ : state) {
        e.session->answer_open_file(file);
        e.window->on_menu_command(cmd::import_map_indexes);
        state.PauseTiming();
        e.window->on_menu_command(cmd::undo);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MapIndexImportOfTheLargestMap)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(5));

}  // namespace
