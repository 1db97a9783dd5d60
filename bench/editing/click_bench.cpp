// Click edits on the editor's window (headless, 1920 by 1080) with the
// largest campaign open (bench/model/largest_campaign.hpp): from the button's
// press to the pixels on the screen surface, with the undo and redo points,
// the repairs, the stamp rules and the Save enabling of the release.
//
// Goals: any click edit under 16 ms (one frame at 60 Hz); a refused click
// under 1 ms; a unit-placing click with the add unit dialog open under 8 ms
// for every kind of owner, and the dialog opened under 5 ms.
#include <benchmark/benchmark.h>

#include <optional>

#include "dialogs/map_tools/add_unit_dialog.hpp"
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

// The view's tile (x, y), counted from its corner: where a click on it lands
// and the map cell under it; none beyond the view (the smoke run's small map).
struct ViewTile {
    platform::Point point;
    std::int32_t x = 0, y = 0;
};
std::optional<ViewTile> view_tile(std::int32_t x, std::int32_t y) {
    Editor& e = editor();
    ViewTile t;
    try {
        t.point = e.tile_point(x, y);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    const auto at = e.window->drawing()->map_mouse_position(t.point.x, t.point.y);
    t.x = at->x();
    t.y = at->y();
    return t;
}

// Removal: the ten repairs, the mirror status and the stamps, then the map
// drawn again. Between the clicks the object comes back as the designer
// would bring it back, through Undo (the change journal), outside the
// timing: the checks that follow the journal see what they see in use.
//
// The tile of the view, from its corner, that holds an object of the layer
// a click may remove (no capital, which asks first; an owned tile on the tile
// layer).
std::optional<platform::Point> removable_tile(int layer_command, bool capital = false) {
    Editor& e = editor();
    const CAMPAIGN& c = *e.window->campaign();
    const auto* map = e.window->current_map().get();
    for (std::int32_t y = 1; y < 8; ++y)
        for (std::int32_t x = 2; x < 14; ++x) {
            const std::optional<ViewTile> at = view_tile(x, y);
            if (!at) continue;
            const auto& object = map->item_at(at->x, at->y);
            const auto& tile = static_cast<const TILE&>(*c.tile_map()->item_at(at->x, at->y));
            if (!object || tile.country_id() == 0) continue;
            const auto* r = dynamic_cast<const RESOURCE*>(object.get());
            if ((r && r->id() == 5) != capital) continue;
            if (layer_command == cmd::edit_tile_layer && tile.type_id() != 1) continue;
            return at->point;
        }
    return std::nullopt;
}

void removes(benchmark::State& state, int layer_command, bool capital = false) {
    Editor& e = editor();
    if (layer_command == cmd::edit_resource_layer) {
        // The repairs on Open left no resource of the largest campaign's
        // fill: one is placed with the editor's draw click, on a tile of its
        // own for a capital (whose owner is no neutral and has none yet).
        draw_mode(layer_command);
        for (const auto& entry : *e.window->resource_sprite_data_list())
            if (const auto* r = dynamic_cast<const RESOURCE*>(entry.get());
                r && r->type_id() == 1 && (r->id() == 5) == capital) {
                e.window->set_last_sprite_selected(deep_copy(entry));
                break;
            }
        e.click(e.tile_point(capital ? land_x + 4 : land_x + 2, land_y));
    }
    if (!e.window->main_menu().is_checked(layer_command)) e.window->on_menu_command(layer_command);
    if (!e.window->main_menu().is_checked(cmd::remove_items)) e.window->on_menu_command(cmd::remove_items);
    const std::optional<platform::Point> p = removable_tile(layer_command, capital);
    if (!p) {
        state.SkipWithError("nothing to remove in the view");
        return;
    }
    const auto at = e.window->drawing()->map_mouse_position(p->x, p->y);
    const auto held = [&] { return e.window->current_map()->item_at(at->x(), at->y()).get(); };
    const GAME_OBJECT* was = held();
    bool removed = true;
    for (auto _ : state) {
        // A capital goes once the designer says Yes.
        if (capital) e.session->answer_box(platform::answer::yes);
        e.click(*p);
        state.PauseTiming();
        removed = removed && held() != was;
        e.window->on_menu_command(cmd::undo);
        removed = removed && held() == was;
        state.ResumeTiming();
    }
    if (!removed) state.SkipWithError("the click removed nothing, or Undo did not bring it back");
    e.window->on_menu_command(cmd::remove_items);
}

void BM_ClickRemovesRiver(benchmark::State& state) { removes(state, cmd::edit_river_layer); }
BENCHMARK(BM_ClickRemovesRiver)->Unit(benchmark::kMillisecond);
void BM_ClickRemovesTerrain(benchmark::State& state) { removes(state, cmd::edit_terrain_layer); }
BENCHMARK(BM_ClickRemovesTerrain)->Unit(benchmark::kMillisecond);
void BM_ClickRemovesRoad(benchmark::State& state) { removes(state, cmd::edit_road_layer); }
BENCHMARK(BM_ClickRemovesRoad)->Unit(benchmark::kMillisecond);
void BM_ClickRemovesRail(benchmark::State& state) { removes(state, cmd::edit_rail_layer); }
BENCHMARK(BM_ClickRemovesRail)->Unit(benchmark::kMillisecond);
void BM_ClickRemovesSymbol(benchmark::State& state) { removes(state, cmd::edit_symbol_layer); }
BENCHMARK(BM_ClickRemovesSymbol)->Unit(benchmark::kMillisecond);
void BM_ClickRemovesResource(benchmark::State& state) { removes(state, cmd::edit_resource_layer); }
BENCHMARK(BM_ClickRemovesResource)->Unit(benchmark::kMillisecond);
// A capital, with the question answered Yes: its owner's capitals and
// centres go with it, which turns that country's counters anywhere.
void BM_ClickRemovesCapital(benchmark::State& state) { removes(state, cmd::edit_resource_layer, true); }
BENCHMARK(BM_ClickRemovesCapital)->Unit(benchmark::kMillisecond);
// The tile becomes the palette's last tile: the tile map changed under
// every layer.
void BM_ClickRemovesTile(benchmark::State& state) { removes(state, cmd::edit_tile_layer); }
BENCHMARK(BM_ClickRemovesTile)->Unit(benchmark::kMillisecond);
void BM_ClickRemovesUnit(benchmark::State& state) { removes(state, cmd::edit_unit_layer); }
BENCHMARK(BM_ClickRemovesUnit)->Unit(benchmark::kMillisecond);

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

// ---- Units, with the add unit dialog open ------------------------------------

// The kinds of owner a placed unit may have: a major, which keeps no
// initial units; a neutral minor, whose units the neutral country controls
// and whose initial units go back on the map; a minor not fully mobilised,
// whose placed unit stands only once the repairs have put it back under the
// neutral country's control.
enum class Owner { major, neutral, inactive_minor };

struct Placing {
    dialogs::ADD_UNIT_DIALOG* dialog = nullptr;
    platform::Point point;
    std::int32_t x = 0, y = 0;
};

// A land tile of the view whose owner is of the kind, with the owner set up
// as the kind says and room for many units of every type. The tiles lie in
// the view's even columns from the tenth on and its rows from the seventh
// on, clear of the other click benchmarks' tiles; each kind takes its own
// country.
Placing unit_tile(Owner kind) {
    Editor& e = editor();
    CAMPAIGN& c = *e.window->campaign();
    const bool major = kind == Owner::major;
    const std::int32_t skip = kind == Owner::inactive_minor ? 1 : 0;
    Placing p;
    std::int32_t owner = 0;
    for (std::int32_t n = 0, found = 0; owner == 0 && n < 80; ++n) {
        const std::optional<ViewTile> at = view_tile(10 + 2 * (n % 8), 6 + n / 8);
        if (!at) continue;
        const auto& tile = static_cast<const TILE&>(*c.tile_map()->item_at(at->x, at->y));
        const std::int32_t id = tile.country_id();
        if (tile.type_id() != 1 || (major ? id < 1 || id > 6 : id < 8 || id > 65)) continue;
        if (found++ < skip) continue;
        owner = id;
        p.point = at->point;
        p.x = at->x;
        p.y = at->y;
    }
    if (owner == 0) throw std::runtime_error("no land tile of the kind in the view");
    COUNTRY& k = *c.country_array()->item(owner);
    auto& tile = static_cast<TILE&>(*c.tile_map()->item_at(p.x, p.y));
    switch (kind) {
        case Owner::major:
            k.set_alignment(1);
            k.set_parent_id(owner);
            k.set_mobilization(100);
            tile.set_control_id(owner);
            break;
        case Owner::neutral:
            k.set_alignment(0);
            k.set_parent_id(7);
            k.set_mobilization(100);
            tile.set_control_id(7);
            break;
        case Owner::inactive_minor:
            k.set_alignment(2);
            k.set_parent_id(owner);
            k.set_mobilization(40);
            tile.set_control_id(owner);
            break;
    }
    for (std::int32_t t = 0; t <= 19; ++t) {
        k.unit_build_info()->limit_array()->put(E::encoded_integer(1000000), t);
        k.unit_build_info()->cost_array()->put(E::encoded_integer(100), t);
    }
    return p;
}

// The unit layer in draw mode with the add unit dialog open, the tile's
// owner chosen in it and its corps offered.
Placing unit_layer(Owner kind) {
    Editor& e = editor();
    Placing p = unit_tile(kind);
    draw_mode(cmd::edit_unit_layer);
    p.dialog = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&e.window->add_unit_dialog());
    if (!p.dialog || !p.dialog->exists()) {
        p.dialog = nullptr;
        return p;
    }
    p.dialog->add_unit_list1.user_click(dialogs::IdList::owner_countries().row_of(
        static_cast<const TILE&>(*e.window->campaign()->tile_map()->item_at(p.x, p.y)).country_id()));
    p.dialog->add_unit_combo1.user_select(1);
    return p;
}

// Deletes whatever unit stands at the tile as the designer would: selected,
// then the Delete command, with its own repairs.
void delete_unit_at(const Placing& p) {
    Editor& e = editor();
    if (!e.window->campaign()->unit_map()->item_at(p.x, p.y)) return;
    auto& selection = *e.window->selection_list();
    selection.wipe_out();
    selection.extend(MAP_POSITION::make(p.x, p.y));
    e.window->on_menu_command(cmd::delete_item);
    selection.wipe_out();
}

void BM_AddUnitDialogOpens(benchmark::State& state) {
    const Placing p = unit_layer(Owner::major);
    if (!p.dialog) {
        state.SkipWithError("no add unit dialog");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        p.dialog->terminate(platform::answer::ok);
        state.ResumeTiming();
        p.dialog->activate();
    }
    if (!editor().window->last_sprite_selected()) state.SkipWithError("no unit prepared");
}
BENCHMARK(BM_AddUnitDialogOpens)->Unit(benchmark::kMillisecond);

// A click that places the prepared unit, with the dialog's refresh (counts,
// free names, the next unit prepared), the repairs and the drawing. Between
// the clicks the placed unit goes through the editor's own Delete, outside
// the timing, so that every click starts from what a designer's Delete
// leaves (the initial-unit entry gone with the unit).
void BM_ClickPlacesUnitAndRefreshesTheDialog(benchmark::State& state) {
    Editor& e = editor();
    const auto kind = static_cast<Owner>(state.range(0));
    const Placing p = unit_layer(kind);
    if (!p.dialog) {
        state.SkipWithError("no add unit dialog");
        return;
    }
    const auto place = [&] {
        const Ref<GAME_OBJECT> held = e.window->last_sprite_selected();
        e.click(p.point);
        const auto* placed = dynamic_cast<const UNIT*>(e.window->campaign()->unit_map()->item_at(p.x, p.y).get());
        return held && placed == held.get() && e.window->last_sprite_selected() &&
               e.window->last_sprite_selected().get() != held.get() &&
               (kind == Owner::major || placed->control_id() == 7);
    };
    // The first click after the set-up's record edits: not timed.
    delete_unit_at(p);
    bool placed = place();
    for (auto _ : state) {
        state.PauseTiming();
        delete_unit_at(p);
        state.ResumeTiming();
        placed = place() && placed;
    }
    if (!placed) state.SkipWithError("no unit was placed as its owner keeps it, or none prepared after");
    delete_unit_at(p);
}
BENCHMARK(BM_ClickPlacesUnitAndRefreshesTheDialog)
    ->ArgName("owner")
    ->Arg(static_cast<int>(Owner::major))
    ->Arg(static_cast<int>(Owner::neutral))
    ->Arg(static_cast<int>(Owner::inactive_minor))
    ->Unit(benchmark::kMillisecond);

// The dialog's share of the click: the type list recounted, the free names
// listed and the next unit prepared.
void BM_AddUnitDialogRefresh(benchmark::State& state) {
    const Placing p = unit_layer(Owner::major);
    if (!p.dialog) {
        state.SkipWithError("no add unit dialog");
        return;
    }
    for (auto _ : state) p.dialog->refresh(1);
    if (!editor().window->last_sprite_selected()) state.SkipWithError("no unit prepared");
}
BENCHMARK(BM_AddUnitDialogRefresh)->Unit(benchmark::kMillisecond);

// The item pop-up's Delete of one selected unit on the unit layer, with its
// repairs and the unit pictures that follow every Delete; the unit comes back
// through Undo outside the timing.
void BM_DeleteUnit(benchmark::State& state) {
    Editor& e = editor();
    if (e.window->main_menu().is_checked(cmd::remove_items)) e.window->on_menu_command(cmd::remove_items);
    draw_mode(cmd::edit_unit_layer);
    const std::optional<platform::Point> p = removable_tile(cmd::edit_unit_layer);
    if (!p) {
        state.SkipWithError("no unit in the view");
        return;
    }
    const auto at = e.window->drawing()->map_mouse_position(p->x, p->y);
    const auto held = [&] { return e.window->campaign()->unit_map()->item_at(at->x(), at->y()).get(); };
    const GAME_OBJECT* was = held();
    auto& selection = *e.window->selection_list();
    bool deleted = true;
    for (auto _ : state) {
        state.PauseTiming();
        selection.wipe_out();
        selection.extend(MAP_POSITION::make(at->x(), at->y()));
        state.ResumeTiming();
        e.window->on_menu_command(cmd::delete_item);
        state.PauseTiming();
        deleted = deleted && !held();
        e.window->on_menu_command(cmd::undo);
        deleted = deleted && held() == was;
        state.ResumeTiming();
    }
    selection.wipe_out();
    if (!deleted) state.SkipWithError("Delete left the unit, or Undo did not bring it back");
}
BENCHMARK(BM_DeleteUnit)->Unit(benchmark::kMillisecond);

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
