// Click edits on the editor's window (headless, 1920 by 1080) with the
// largest campaign open (bench/model/largest_campaign.hpp): from the button's
// press to the pixels on the screen surface, with the undo and redo points,
// the repairs, the stamp rules and the Save enabling of the release.
//
// Goals: any click edit under 16 ms (one frame at 60 Hz); a refused click
// under 1 ms.
#include <benchmark/benchmark.h>

#include "editor_bench_window.hpp"

namespace {

using namespace editing_bench;
namespace cmd = texts::command;
using namespace model;

// A land tile of the largest campaign, counted from the view's corner (whose
// column is even): even columns hold land, odd ones water.
constexpr std::int32_t land_x = 6, land_y = 4;
constexpr std::int32_t sea_x = 7, sea_y = 4;

void draw_mode(int layer) {
    Editor& e = editor();
    if (!e.window->main_menu().is_checked(layer)) e.window->on_menu_command(layer);
    if (!e.window->main_menu().is_checked(cmd::draw)) e.window->on_menu_command(cmd::draw);
}

// Alternates two entries so that every click changes the tile.
void alternate(benchmark::State& state, int layer, const Ref<shell::SpriteDataList>& palette, std::int32_t type,
               std::int32_t x, std::int32_t y) {
    Editor& e = editor();
    draw_mode(layer);
    auto [a, b] = e.two_of(palette, type);
    if (!a || !b) {
        state.SkipWithError("no two entries");
        return;
    }
    const platform::Point p = e.tile_point(x, y);
    bool flip = false;
    for (auto _ : state) {
        e.window->set_last_sprite_selected((flip = !flip) ? a : b);
        e.click(p);
    }
    const auto at = e.window->drawing()->map_mouse_position(p.x, p.y);
    const auto& placed = e.window->current_map()->item_at(at->x(), at->y());
    if (!placed || !deep_equal(placed, flip ? a : b)) state.SkipWithError("nothing was placed");
}

void BM_ClickPlacesTerrain(benchmark::State& state) {
    alternate(state, cmd::edit_terrain_layer, editor().window->terrain_sprite_data_list(), 1, land_x, land_y);
}
BENCHMARK(BM_ClickPlacesTerrain)->Unit(benchmark::kMillisecond);

void BM_ClickPlacesRoad(benchmark::State& state) {
    alternate(state, cmd::edit_road_layer, editor().window->road_sprite_data_list(), 1, land_x, land_y);
}
BENCHMARK(BM_ClickPlacesRoad)->Unit(benchmark::kMillisecond);

// The resource branch: the centre repairs and every stamp of the resource
// map's rows.
void BM_ClickPlacesResource(benchmark::State& state) {
    alternate(state, cmd::edit_resource_layer, editor().window->resource_sprite_data_list(), 1, land_x, land_y);
}
BENCHMARK(BM_ClickPlacesResource)->Unit(benchmark::kMillisecond);

// The tile branch: the ten repairs over the whole map and the whole map
// drawn again.
void BM_ClickPlacesTile(benchmark::State& state) {
    alternate(state, cmd::edit_tile_layer, editor().window->tile_sprite_data_list(), 1, land_x, land_y);
}
BENCHMARK(BM_ClickPlacesTile)->Unit(benchmark::kMillisecond);

// Removal: the ten repairs and the mirror status; the river is put back
// between the clicks, outside the timing.
void BM_ClickRemovesRiver(benchmark::State& state) {
    Editor& e = editor();
    if (!e.window->main_menu().is_checked(cmd::edit_river_layer)) e.window->on_menu_command(cmd::edit_river_layer);
    if (!e.window->main_menu().is_checked(cmd::remove_items)) e.window->on_menu_command(cmd::remove_items);
    auto [river, unused] = e.two_of(e.window->river_sprite_data_list(), 1);
    const platform::Point p = e.tile_point(land_x, land_y);
    for (auto _ : state) {
        state.PauseTiming();
        e.window->campaign()->river_map()->put_at(deep_copy(river), e.window->drawing()->map_offset_x() + land_x,
                                                  e.window->drawing()->map_offset_y() + land_y);
        state.ResumeTiming();
        e.click(p);
    }
    e.window->on_menu_command(cmd::remove_items);
}
BENCHMARK(BM_ClickRemovesRiver)->Unit(benchmark::kMillisecond);

// A river on the sea: refused.
void BM_RefusedClick(benchmark::State& state) {
    Editor& e = editor();
    draw_mode(cmd::edit_river_layer);
    auto [river, unused] = e.two_of(e.window->river_sprite_data_list(), 1);
    e.window->set_last_sprite_selected(river);
    const platform::Point p = e.tile_point(sea_x, sea_y);
    const auto at = e.window->drawing()->map_mouse_position(p.x, p.y);
    const GAME_OBJECT* was = e.window->campaign()->river_map()->item_at(at->x(), at->y()).get();
    for (auto _ : state) e.click(p);
    if (e.window->campaign()->river_map()->item_at(at->x(), at->y()).get() != was) state.SkipWithError("a river was placed");
}
BENCHMARK(BM_RefusedClick)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// For comparison with the clicks that run them: the repairs of a tile
// placement and of a removal alone, on the open campaign.
void BM_RepairsAlone(benchmark::State& state) {
    Editor& e = editor();
    const bool mirror = state.range(0) != 0;
    for (auto _ : state)
        document::run_repairs(mirror ? campaign_files::EditKind::object_removed : campaign_files::EditKind::tile_drawn,
                              e.window->commands().game(),
                             e.window->main_menu().is_checked(cmd::three_d_units));
}
BENCHMARK(BM_RepairsAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
