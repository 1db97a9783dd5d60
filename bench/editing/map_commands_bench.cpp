// The map's commands on the editor's window (headless, 1920 by 1080) with
// the largest campaign open: the item pop-up built for a selected carrier
// with its two order sub-menus, the owner and controller of 10,000 selected
// tiles with their repairs, its Undo and Redo, and the Delete of 1,000
// selected units.
//
// Goals: the pop-up under 5 ms; each of the two edits under 16 ms; Undo and
// Redo of the owners under 8 ms.
#include <benchmark/benchmark.h>

#include "editor_bench_window.hpp"
#include "document/edit_repairs.hpp"
#include "document/owner_controller.hpp"
#include "model/records/unit.hpp"

namespace {

using namespace editing_bench;
namespace cmd = texts::command;
using namespace model;

void select_mode(int layer) {
    Editor& e = editor();
    if (!e.window->main_menu().is_checked(cmd::select_items)) e.window->on_menu_command(cmd::select_items);
    if (!e.window->main_menu().is_checked(layer)) e.window->on_menu_command(layer);
}

void BM_ItemPopUpWithUnitOrders(benchmark::State& state) {
    Editor& e = editor();
    select_mode(cmd::edit_unit_layer);
    const std::int32_t ox = e.window->drawing()->map_offset_x(), oy = e.window->drawing()->map_offset_y();
    // A carrier on a water tile of the view (odd columns hold water).
    const std::int32_t cx = 7, cy = 4;
    e.window->campaign()->unit_map()->put_at(CARRIER::make(2, 17, 4, 4, 0, 17), ox + cx, oy + cy);
    e.window->selection_list()->wipe_out();
    e.window->selection_list()->extend(MAP_POSITION::make(ox + cx, oy + cy));
    const platform::Point p = e.tile_point(cx, cy);
    for (auto _ : state) {
        e.session->answer_popup(0);
        e.window->user_right_button_down(0, p);
    }
    int sub_menus = 0;
    for (const auto& entry : e.window->item_popup_menu().entries())
        sub_menus += entry.kind == platform::Menu::EntryKind::submenu;
    if (sub_menus != 2) state.SkipWithError("the carrier's sub-menus are missing");
    e.window->selection_list()->wipe_out();
}
BENCHMARK(BM_ItemPopUpWithUnitOrders)->Unit(benchmark::kMillisecond);

// The columns the selections below fill row by row: 500 of 512.
std::int32_t columns() { return bench_campaign::width - 12; }

// 10,000 tiles selected row by row from `first_row`, given an owner and
// controller through the window's command, with its repairs and drawing.
void set_owner_controller_of_rows(benchmark::State& state, std::int32_t first_row) {
    Editor& e = editor();
    select_mode(cmd::edit_tile_layer);
    auto& selection = *e.window->selection_list();
    selection.wipe_out();
    for (std::int32_t n = 0; n < bench::bench_area(10000); ++n)
        selection.extend(MAP_POSITION::make(1 + n % columns(), first_row + n / columns()));
    bool flip = false;
    for (auto _ : state) {
        const std::int32_t owner = (flip = !flip) ? 3 : 5;
        e.window->map_tool_dialogs().set_owner_controller(owner, owner);
    }
    const auto& tile = static_cast<const TILE&>(
        *e.window->campaign()->tile_map()->item_at(bench::bench_size(250), first_row + bench::bench_size(9)));
    if (tile.country_id() != (flip ? 3 : 5)) state.SkipWithError("the tiles did not change");
    selection.wipe_out();
}

// The map's first rows, far from the view in the map's middle: the view has
// nothing to draw again, the mini map its rows.
void BM_SetOwnerController10000Tiles(benchmark::State& state) { set_owner_controller_of_rows(state, 1); }
BENCHMARK(BM_SetOwnerController10000Tiles)->Unit(benchmark::kMillisecond);

// The rows from the view's first on, past its last: the whole view is drawn
// again.
void BM_SetOwnerController10000TilesOverTheView(benchmark::State& state) {
    set_owner_controller_of_rows(state, editor().window->drawing()->map_offset_y());
}
BENCHMARK(BM_SetOwnerController10000TilesOverTheView)->Unit(benchmark::kMillisecond);

// The assignment with its repairs alone, without the redraw of the map and
// the mini map that the window's command adds.
void BM_SetOwnerController10000TilesWithoutDrawing(benchmark::State& state) {
    Editor& e = editor();
    auto selection = LINKED_LIST<Ref<MAP_POSITION>>::make();
    for (std::int32_t n = 0; n < bench::bench_area(10000); ++n)
        selection->extend(MAP_POSITION::make(1 + n % columns(), 1 + n / columns()));
    bool flip = false;
    for (auto _ : state) {
        const std::int32_t owner = (flip = !flip) ? 3 : 5;
        document::set_owner_controller(*e.window->campaign(), *selection, owner, owner);
        document::run_repairs(campaign_files::EditKind::owner_controller, e.window->commands().game(),
                              e.window->main_menu().is_checked(cmd::three_d_units));
    }
}
BENCHMARK(BM_SetOwnerController10000TilesWithoutDrawing)->Unit(benchmark::kMillisecond);

// Undo or Redo of the owner and controller given to 10,000 tiles of the
// map's first rows, through the window's command (Ctrl+Z, Ctrl+Y): the
// journal puts back 20,000 fields, and the view and the mini map are drawn
// again. The edit (and, for Redo, its Undo) lies outside the timing.
void undo_or_redo_owner_controller(benchmark::State& state, bool undo) {
    Editor& e = editor();
    select_mode(cmd::edit_tile_layer);
    auto& selection = *e.window->selection_list();
    selection.wipe_out();
    for (std::int32_t n = 0; n < bench::bench_area(10000); ++n)
        selection.extend(MAP_POSITION::make(1 + n % columns(), 1 + n / columns()));
    const auto owner_of_a_selected_tile = [&] {
        return static_cast<const TILE&>(*e.window->campaign()->tile_map()->item_at(bench::bench_size(250), 1))
            .country_id();
    };
    bool flip = false, right = true;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int32_t before = owner_of_a_selected_tile();
        const std::int32_t owner = (flip = !flip) ? 3 : 5;
        // As the dialog's command ends: the redo point after OK.
        e.window->map_tool_dialogs().set_owner_controller(owner, owner);
        e.window->commands().document().commit_pending_edit();
        if (!undo) e.window->on_menu_command(cmd::undo);
        state.ResumeTiming();
        e.window->on_menu_command(undo ? cmd::undo : cmd::redo);
        state.PauseTiming();
        right = right && owner_of_a_selected_tile() == (undo ? before : owner);
        state.ResumeTiming();
    }
    if (!right) state.SkipWithError(undo ? "Undo did not put the owners back" : "Redo did not give the owners again");
    selection.wipe_out();
}
void BM_UndoOfSetOwnerController10000Tiles(benchmark::State& state) { undo_or_redo_owner_controller(state, true); }
BENCHMARK(BM_UndoOfSetOwnerController10000Tiles)->Unit(benchmark::kMillisecond);
void BM_RedoOfSetOwnerController10000Tiles(benchmark::State& state) { undo_or_redo_owner_controller(state, false); }
BENCHMARK(BM_RedoOfSetOwnerController10000Tiles)->Unit(benchmark::kMillisecond);

void BM_Delete1000Units(benchmark::State& state) {
    Editor& e = editor();
    select_mode(cmd::edit_unit_layer);
    // A thousand corps on the map's first rows, put back before each Delete.
    std::vector<std::pair<Ref<MAP_POSITION>, Ref<GAME_OBJECT>>> kept;
    for (std::int32_t n = 0; n < bench::bench_area(1000); ++n)
        kept.emplace_back(MAP_POSITION::make(2 + n % columns(), 2 + n / columns()),
                          LAND_UNIT::make(1, 1, 1 + n % 6, 1 + n % 6, 0, 2));
    // The campaign's own units there go first, through Delete itself: an
    // inactive minor's unit keeps an initial-unit entry, which brings it
    // back after a Delete of whatever was put over it without that Delete.
    auto& selection = *e.window->selection_list();
    selection.wipe_out();
    for (const auto& [at, unit] : kept) selection.extend(MAP_POSITION::make(at->x(), at->y()));
    e.window->on_menu_command(cmd::delete_item);
    for (auto _ : state) {
        state.PauseTiming();
        auto& map = *e.window->campaign()->unit_map();
        selection.wipe_out();
        for (const auto& [at, unit] : kept) {
            map.put_at(unit, at->x(), at->y());
            selection.extend(MAP_POSITION::make(at->x(), at->y()));
        }
        state.ResumeTiming();
        e.window->on_menu_command(cmd::delete_item);
    }
    for (const auto& [at, unit] : kept)
        if (e.window->campaign()->unit_map()->item_at(at->x(), at->y())) {
            state.SkipWithError("a unit was not deleted");
            break;
        }
}
BENCHMARK(BM_Delete1000Units)->Unit(benchmark::kMillisecond);

}  // namespace
