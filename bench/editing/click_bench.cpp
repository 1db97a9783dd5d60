// Click edits on the editor's window (headless, 1920 by 1080) with the
// largest campaign open (bench/model/largest_campaign.hpp): from the button's
// press to the pixels on the screen surface, with the undo and redo points,
// the repairs, the stamp rules and the Save enabling of the release.
//
// Goals: any click edit under 16 ms (one frame at 60 Hz); a refused click
// under 1 ms; a unit-placing click with the add unit dialog open under 8 ms
// for every kind of owner, and the dialog opened under 5 ms.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "campaign_files/follow_path.hpp"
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

// ---- Clicks after other edits ------------------------------------------------
//
// A click right after an edit that changes tiles, owners, controllers,
// regions or many units (or its Undo, or its Redo): the click's repairs
// are the first since that edit to follow the journal for the unit map's
// facings. Each row does the edit outside the timing, then times the click.
// Before each edit, outside the timing, the click's work is taken back as a
// designer would (the placed unit deleted, the removed unit brought back by
// Undo; a tile or road click alternates two entries) and the edit's site is
// put back where the edit needs it (the tile drawn back, then a Delete of
// nothing, whose repairs settle the facings), so that each iteration meets
// the same campaign and the click follows the edit alone. The counters say how many of the
// timed clicks' journal followers followed the edit rather than walking the
// whole map; a row whose edit is meant to be followed stops with an error
// where one walked whole.

namespace {

enum class PriorEdit {
    owner_one_tile,      // Set Owner/Controller on the tile below the clicked one
    owner_10000_tiles,   // ... on 10,000 tiles of the map's first rows
    sea_splitting_land,  // a sea tile drawn into a land column, two rows from the clicked tile
    land_joining_land,   // a land tile drawn into the water column beside, joining two land columns
    delete_1000_units,   // Delete of 1,000 selected units of the map's first rows
};
enum class Then { nothing, undo, redo };
enum class ClickKind { places_unit, places_tile, places_road, removes_unit };

// A click of the kind at one tile, with the mode it needs.
class AfterClick {
public:
    explicit AfterClick(ClickKind kind) : kind_(kind) {}

    // The mode and the tile; false with the reason when the view offers none.
    bool set_up(std::string& why) {
        Editor& e = editor();
        switch (kind_) {
            case ClickKind::places_unit: {
                if (e.window->main_menu().is_checked(cmd::remove_items)) e.window->on_menu_command(cmd::remove_items);
                placing_ = unit_layer(Owner::major);
                if (!placing_.dialog) return (why = "no add unit dialog"), false;
                at_ = {placing_.point, placing_.x, placing_.y};
                delete_unit_at(placing_);
                return true;
            }
            case ClickKind::places_tile:
            case ClickKind::places_road: {
                const bool tile = kind_ == ClickKind::places_tile;
                if (e.window->main_menu().is_checked(cmd::remove_items)) e.window->on_menu_command(cmd::remove_items);
                const std::optional<ViewTile> at = view_tile(land_x, land_y);
                if (!at) return (why = "no land tile in the view"), false;
                at_ = *at;
                auto [a, b] = e.two_of(tile ? e.window->tile_sprite_data_list() : e.window->road_sprite_data_list(), 1);
                if (!a || !b) return (why = "no two entries"), false;
                const auto& map = tile ? e.window->campaign()->tile_map() : e.window->campaign()->road_map();
                entries_[0] = a;
                entries_[1] = b;
                entry_ = deep_equal(map->item_at(at_.x, at_.y), a) ? b : a;
                layer_ = tile ? cmd::edit_tile_layer : cmd::edit_road_layer;
                break;
            }
            case ClickKind::removes_unit: {
                layer_ = cmd::edit_unit_layer;
                mode();
                const std::optional<platform::Point> p = removable_tile(cmd::edit_unit_layer);
                if (!p) return (why = "no unit in the view"), false;
                const auto at = e.window->drawing()->map_mouse_position(p->x, p->y);
                at_ = {*p, at->x(), at->y()};
                break;
            }
        }
        mode();
        return true;
    }
    // Back in the click's mode after an edit on another layer.
    void mode() {
        Editor& e = editor();
        switch (kind_) {
            case ClickKind::places_unit:
                draw_mode(cmd::edit_unit_layer);
                placing_.dialog->add_unit_list1.user_click(dialogs::IdList::owner_countries().row_of(
                    static_cast<const TILE&>(*e.window->campaign()->tile_map()->item_at(at_.x, at_.y)).country_id()));
                placing_.dialog->add_unit_combo1.user_select(1);
                break;
            case ClickKind::places_tile:
            case ClickKind::places_road:
                draw_mode(layer_);
                e.window->set_last_sprite_selected(entry_);
                break;
            case ClickKind::removes_unit:
                if (!e.window->main_menu().is_checked(layer_)) e.window->on_menu_command(layer_);
                if (!e.window->main_menu().is_checked(cmd::remove_items)) e.window->on_menu_command(cmd::remove_items);
                break;
        }
    }
    const ViewTile& at() const { return at_; }
    // What the tile holds on the click's layer.
    const GAME_OBJECT* held() const {
        const CAMPAIGN& c = *editor().window->campaign();
        const auto& map = kind_ == ClickKind::places_tile   ? c.tile_map()
                          : kind_ == ClickKind::places_road ? c.road_map()
                                                            : c.unit_map();
        return map->item_at(at_.x, at_.y).get();
    }
    // The timed click; whether it did what it is for.
    bool click() {
        Editor& e = editor();
        const GAME_OBJECT* was = held();
        const Ref<GAME_OBJECT> prepared = e.window->last_sprite_selected();
        e.click(at_.point);
        const GAME_OBJECT* now = held();
        switch (kind_) {
            case ClickKind::places_unit: return prepared && now == prepared.get();
            case ClickKind::places_tile:
            case ClickKind::places_road: return now && now != was && deep_equal(Ref<GAME_OBJECT>(const_cast<GAME_OBJECT*>(now)), entry_);
            case ClickKind::removes_unit: return was && !now;
        }
        return false;
    }
    // The last click's work taken back (or, for a tile or a road, the other
    // entry taken up), outside the timing.
    void reset(bool clicked) {
        Editor& e = editor();
        switch (kind_) {
            case ClickKind::places_unit: delete_unit_at(placing_); break;
            case ClickKind::places_tile:
            case ClickKind::places_road:
                entry_ = entry_ == entries_[0] ? entries_[1] : entries_[0];
                e.window->set_last_sprite_selected(entry_);
                break;
            case ClickKind::removes_unit:
                if (clicked) e.window->on_menu_command(cmd::undo);
                break;
        }
    }
    void finish() {
        Editor& e = editor();
        if (kind_ == ClickKind::removes_unit) e.window->on_menu_command(cmd::remove_items);
    }

private:
    ClickKind kind_;
    Placing placing_;
    ViewTile at_;
    Ref<GAME_OBJECT> entry_, entries_[2];
    int layer_ = 0;
};

// The edit before the click, done and undone by the editor's own commands.
class Prior {
public:
    Prior(PriorEdit edit, AfterClick& click) : edit_(edit), click_(click) {}

    bool set_up(std::string& why) {
        Editor& e = editor();
        const CAMPAIGN& c = *e.window->campaign();
        const ViewTile& at = click_.at();
        switch (edit_) {
            case PriorEdit::owner_one_tile: {
                const auto& below = static_cast<const TILE&>(*c.tile_map()->item_at(at.x, at.y + 1));
                owner_ = below.country_id() == 3 ? 3 : 5;  // the edit flips it first
                tiles_.push_back({at.x, at.y + 1});
                break;
            }
            case PriorEdit::owner_10000_tiles: {
                const std::int32_t columns = c.tile_map()->width() - 12;
                for (std::int32_t n = 0; n < bench::bench_area(10000); ++n)
                    tiles_.push_back({1 + n % columns, 1 + n / columns});
                owner_ = static_cast<const TILE&>(*c.tile_map()->item_at(tiles_[0].first, tiles_[0].second)).country_id() == 3 ? 3 : 5;
                break;
            }
            case PriorEdit::sea_splitting_land:
            case PriorEdit::land_joining_land: {
                const bool sea = edit_ == PriorEdit::sea_splitting_land;
                // The view's tile two above the clicked one (clear of the
                // map's foot in the smoke run's small map; below it near
                // the view's top), in its column (land: even) or the next
                // (water: odd).
                const std::int32_t vx = at.x - e.window->drawing()->map_offset_x() + (sea ? 0 : 1);
                const std::int32_t row = at.y - e.window->drawing()->map_offset_y();
                const std::int32_t vy = row >= 3 ? row - 2 : row + 2;
                const std::optional<ViewTile> site = view_tile(vx, vy);
                if (!site) return (why = "no tile two rows from the clicked one in the view"), false;
                site_ = *site;
                const auto& now = static_cast<const TILE&>(*c.tile_map()->item_at(site_.x, site_.y));
                if (now.type_id() != (sea ? 1 : 2)) return (why = "the tile there is not what the edit replaces"), false;
                tile_ = e.two_of(e.window->tile_sprite_data_list(), sea ? 2 : 1).first;
                if (!tile_) return (why = "no tile to draw"), false;
                original_ = deep_copy(c.tile_map()->item_at(site_.x, site_.y));
                break;
            }
            case PriorEdit::delete_1000_units: {
                const std::int32_t columns = c.tile_map()->width() - 12;
                for (std::int32_t n = 0; n < bench::bench_area(1000); ++n)
                    units_.emplace_back(std::pair{2 + n % columns, 2 + n / columns},
                                        LAND_UNIT::make(1, 1, 1 + n % 6, 1 + n % 6, 0, 2));
                // The campaign's own units there go first (see BM_Delete1000Units).
                delete_units();
                break;
            }
        }
        return true;
    }

    // The site put back where the edit needs it, outside the timing: the
    // tile drawn back, then a Delete of nothing, whose repairs settle the
    // facings; the owners of the tiles are flipped by the edit itself.
    void reset() {
        Editor& e = editor();
        if (edit_ != PriorEdit::sea_splitting_land && edit_ != PriorEdit::land_joining_land) return;
        CAMPAIGN& c = *e.window->campaign();
        if (!deep_equal(c.tile_map()->item_at(site_.x, site_.y), tile_)) return;
        draw_tile(original_);
        e.window->selection_list()->wipe_out();
        e.window->on_menu_command(cmd::delete_item);
        click_.mode();
    }

    // The edit; whether it changed the campaign.
    bool apply() {
        Editor& e = editor();
        CAMPAIGN& c = *e.window->campaign();
        auto& selection = *e.window->selection_list();
        switch (edit_) {
            case PriorEdit::owner_one_tile:
            case PriorEdit::owner_10000_tiles: {
                owner_ = owner_ == 3 ? 5 : 3;
                selection.wipe_out();
                for (const auto& [x, y] : tiles_) selection.extend(MAP_POSITION::make(x, y));
                e.window->map_tool_dialogs().set_owner_controller(owner_, owner_);
                selection.wipe_out();
                const auto& [x, y] = tiles_.back();
                return static_cast<const TILE&>(*c.tile_map()->item_at(x, y)).country_id() == owner_;
            }
            case PriorEdit::sea_splitting_land:
            case PriorEdit::land_joining_land: {
                draw_tile(tile_);
                const bool placed = deep_equal(c.tile_map()->item_at(site_.x, site_.y), tile_);
                click_.mode();
                return placed;
            }
            case PriorEdit::delete_1000_units: {
                // The units back as an edit of their own, so that Undo and
                // Redo of the Delete meet them as they were.
                auto& map = *c.unit_map();
                auto& document = e.window->commands().document();
                document.begin_edit();
                for (const auto& [at, unit] : units_) map.put_at(unit, at.first, at.second);
                document.commit_edit();
                delete_units();
                return !map.item_at(units_.back().first.first, units_.back().first.second);
            }
        }
        return false;
    }

private:
    void draw_tile(const Ref<GAME_OBJECT>& tile) {
        Editor& e = editor();
        if (e.window->main_menu().is_checked(cmd::remove_items)) e.window->on_menu_command(cmd::remove_items);
        draw_mode(cmd::edit_tile_layer);
        e.window->set_last_sprite_selected(deep_copy(tile));
        e.click(site_.point);
    }
    // The units selected and deleted on the unit layer (Delete takes the
    // selected entries of the layer being edited), then back in the click's
    // mode.
    void delete_units() {
        Editor& e = editor();
        if (!e.window->main_menu().is_checked(cmd::edit_unit_layer)) e.window->on_menu_command(cmd::edit_unit_layer);
        auto& selection = *e.window->selection_list();
        selection.wipe_out();
        for (const auto& [at, unit] : units_) selection.extend(MAP_POSITION::make(at.first, at.second));
        e.window->on_menu_command(cmd::delete_item);
        selection.wipe_out();
        click_.mode();
    }

    PriorEdit edit_;
    AfterClick& click_;
    std::int32_t owner_ = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> tiles_;
    ViewTile site_;
    Ref<GAME_OBJECT> tile_, original_;
    std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, Ref<GAME_OBJECT>>> units_;
};

// Every follower that ran in the timed click followed the journal (true),
// or one walked whole; the counts by follower go into the row's counters.
void count_paths(benchmark::State& state, std::map<std::string, std::pair<int, int>>& counts) {
    engine::GAME& game = *editor().window->commands().game();
    for (const campaign_files::Follower f : campaign_files::followers) {
        const campaign_files::FollowRecord r = campaign_files::last_follow(game, f);
        if (!r.ran) continue;
        auto& [followed, whole] = counts[std::string(campaign_files::follower_name(f))];
        if (r.path == campaign_files::FollowPath::followed) ++followed;
        else ++whole;
    }
    (void)state;
}

void click_after(benchmark::State& state, ClickKind kind, PriorEdit edit, Then then) {
    Editor& e = editor();
    AfterClick click(kind);
    Prior prior(edit, click);
    std::string why;
    if (!click.set_up(why) || !prior.set_up(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    // The set-up's own record edits (a country's side, its build limits)
    // settled outside the timing: every follower runs once.
    document::run_repairs(campaign_files::EditKind::object_removed, e.window->commands().game(),
                          e.window->main_menu().is_checked(cmd::three_d_units));
    std::map<std::string, std::pair<int, int>> counts;
    std::string whole_reason;
    bool ok = true, clicked = true, last = false;
    for (auto _ : state) {
        state.PauseTiming();
        click.reset(last);
        prior.reset();
        ok = prior.apply() && ok;
        if (then != Then::nothing) e.window->on_menu_command(cmd::undo);
        if (then == Then::redo) e.window->on_menu_command(cmd::redo);
        campaign_files::forget_follow_records(*e.window->commands().game());
        state.ResumeTiming();
        last = click.click();
        clicked = last && clicked;
        state.PauseTiming();
        count_paths(state, counts);
        for (const campaign_files::Follower f : campaign_files::followers)
            if (const auto r = campaign_files::last_follow(*e.window->commands().game(), f);
                r.ran && r.path != campaign_files::FollowPath::followed && whole_reason.empty())
                whole_reason = std::string(campaign_files::follower_name(f)) + " walked whole: " +
                               std::string(campaign_files::follow_path_name(r.path));
        state.ResumeTiming();
    }
    click.reset(last);
    prior.reset();
    click.finish();
    int walked_whole = 0;
    for (const auto& [name, c] : counts) {
        state.counters[name + "_followed"] = c.first;
        state.counters[name + "_whole"] = c.second;
        walked_whole += c.second;
    }
    if (!ok) state.SkipWithError("the edit before the click changed nothing");
    else if (!clicked) state.SkipWithError("the click did not do what it is for");
    else if (walked_whole > 0) state.SkipWithError(whole_reason.c_str());
}

const struct RegisterClicksAfterEdits {
    RegisterClicksAfterEdits() {
        const std::pair<ClickKind, const char*> clicks[] = {{ClickKind::places_unit, "PlacesUnit"},
                                                            {ClickKind::places_tile, "PlacesTile"},
                                                            {ClickKind::places_road, "PlacesRoad"},
                                                            {ClickKind::removes_unit, "RemovesUnit"}};
        const std::pair<PriorEdit, const char*> edits[] = {
            {PriorEdit::owner_one_tile, "SetOwnerControllerOnOneTile"},
            {PriorEdit::owner_10000_tiles, "SetOwnerControllerOn10000Tiles"},
            {PriorEdit::sea_splitting_land, "SeaTileSplittingALandColumn"},
            {PriorEdit::land_joining_land, "LandTileJoiningTwoLandColumns"},
            {PriorEdit::delete_1000_units, "Delete1000Units"}};
        const std::pair<Then, const char*> thens[] = {{Then::nothing, ""}, {Then::undo, "UndoOf"}, {Then::redo, "RedoOf"}};
        for (const auto& [kind, click_name] : clicks)
            for (const auto& [edit, edit_name] : edits)
                for (const auto& [then, then_name] : thens)
                    benchmark::RegisterBenchmark(
                        (std::string("BM_Click") + click_name + "After" + then_name + edit_name).c_str(),
                        [kind, edit, then](benchmark::State& s) { click_after(s, kind, edit, then); })
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(bench::bench_iterations(10));
    }
} register_clicks_after_edits;

}  // namespace
