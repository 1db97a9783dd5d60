// Mouse moves on the editor's window (headless, 1920 by 1080) with the
// largest campaign open: one stroke step, from the move to the pixels on the
// screen surface with the repairs, the stamp rules, the pointer's status
// text and cursor, the release check and the export's enabling; and a move
// with no button held, which only tells the status bar and the cursor.
//
// Goals: a tile-painting step under 16 ms, so that a drag keeps up with the
// pointer at 60 Hz; a road-painting step under 2 ms; a move that edits
// nothing under 1 ms.
#include <benchmark/benchmark.h>

#include "editor_bench_window.hpp"

namespace {

using namespace editing_bench;
namespace cmd = texts::command;
using namespace model;

// Two land tiles of the view (even columns hold land), so that each move
// enters a new tile.
constexpr std::int32_t first_x = 6, second_x = 8, land_y = 4;

void choose(int command) {
    Editor& e = editor();
    if (!e.window->main_menu().is_checked(command)) e.window->on_menu_command(command);
}

// A stroke going back and forth between the two tiles, each step painting
// the other of two palette entries there.
void stroke_steps(benchmark::State& state, int layer, const Ref<shell::SpriteDataList>& palette) {
    Editor& e = editor();
    choose(layer);
    choose(cmd::draw);
    auto [a, b] = e.two_of(palette, 1);
    if (!a || !b) {
        state.SkipWithError("no two entries");
        return;
    }
    const platform::Point first = e.tile_point(first_x, land_y), second = e.tile_point(second_x, land_y);
    e.window->set_last_sprite_selected(a);
    e.window->user_mouse_move(0, first);
    e.session->set_key_down(platform::virtual_key::left_button, true);
    e.window->user_left_button_down(platform::mouse_keys::left_button, first);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        e.window->set_last_sprite_selected(flip ? b : a);
        e.window->user_mouse_move(platform::mouse_keys::left_button, flip ? second : first);
    }
    e.session->set_key_down(platform::virtual_key::left_button, false);
    e.window->user_left_button_up(0, flip ? second : first);
    const auto at = e.window->drawing()->map_mouse_position(second.x, second.y);
    const auto& placed = e.window->current_map()->item_at(at->x(), at->y());
    if (!placed || !deep_equal(placed, b)) state.SkipWithError("the stroke painted nothing");
}

void BM_StrokeStepPaintsTile(benchmark::State& state) {
    stroke_steps(state, cmd::edit_tile_layer, editor().window->tile_sprite_data_list());
}
BENCHMARK(BM_StrokeStepPaintsTile)->Unit(benchmark::kMillisecond);

void BM_StrokeStepPaintsRoad(benchmark::State& state) {
    stroke_steps(state, cmd::edit_road_layer, editor().window->road_sprite_data_list());
}
BENCHMARK(BM_StrokeStepPaintsRoad)->Unit(benchmark::kMillisecond);

// The pointer going from tile to tile with no button held: the status text
// and the cursor of each tile entered.
void BM_PointerMoveWithoutEdit(benchmark::State& state) {
    Editor& e = editor();
    choose(cmd::edit_road_layer);
    choose(cmd::draw);
    const platform::Point first = e.tile_point(first_x, land_y), second = e.tile_point(second_x, land_y);
    const Ref<CAMPAIGN> before = deep_copy(e.window->campaign());
    bool flip = false;
    for (auto _ : state) e.window->user_mouse_move(0, (flip = !flip) ? second : first);
    if (!deep_equal(e.window->campaign(), before)) state.SkipWithError("a move without the button edited");
}
BENCHMARK(BM_PointerMoveWithoutEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
