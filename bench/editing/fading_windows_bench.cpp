// The fading tool windows on the editor's window with the largest campaign
// (512 by 256 tiles, a unit on every tile): opening the add unit dialog, a
// unit-placing click with the dialog's refresh (counts, free names, the next
// unit prepared) from the press to the pixels, and one repaint of the
// mini-map window.
//
// Goals: opening the dialog under 16 ms; the placing click under 16 ms; the
// mini-map repaint under 10 ms.
#include <benchmark/benchmark.h>

#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "editor_bench_window.hpp"

namespace {

using namespace editing_bench;
using namespace model;

// Land tiles of the view lie in its even columns, counted from its top left
// corner; the click benchmarks use the tile (6, 4), so these start further
// right.
constexpr std::int32_t first_land_x = 10, land_y = 4;

struct Placing {
    dialogs::ADD_UNIT_DIALOG* dialog = nullptr;
    platform::Point point;
    std::int32_t x = 0, y = 0;
};

// The unit layer in draw mode, and the country owning the tile chosen in the
// add unit dialog with room for many corps.
Placing unit_layer() {
    Editor& e = editor();
    Placing p;
    CAMPAIGN& c = *e.window->campaign();
    // A land tile of a country the dialog offers.
    std::int32_t owner = 0;
    for (std::int32_t x = first_land_x; owner == 0; x += 2) {
        p.point = e.tile_point(x, land_y);
        const auto at = e.window->drawing()->map_mouse_position(p.point.x, p.point.y);
        p.x = at->x();
        p.y = at->y();
        const auto& tile = static_cast<const TILE&>(*c.tile_map()->item_at(p.x, p.y));
        if (tile.type_id() == 1 && dialogs::IdList::owner_countries().row_of(tile.country_id()) >= 0)
            owner = tile.country_id();
    }
    // The country holds its own tile (the repairs of other benchmarks may
    // have handed it to the neutral country).
    static_cast<TILE&>(*c.tile_map()->item_at(p.x, p.y)).set_control_id(owner);
    COUNTRY& k = *c.country_array()->item(owner);
    k.set_parent_id(owner);
    k.set_mobilization(100);
    for (std::int32_t t = 0; t <= 19; ++t) {
        k.unit_build_info()->limit_array()->put(E::encoded_integer(1000000), t);
        k.unit_build_info()->cost_array()->put(E::encoded_integer(100), t);
    }
    if (!e.window->main_menu().is_checked(cmd::edit_unit_layer)) e.window->on_menu_command(cmd::edit_unit_layer);
    if (!e.window->main_menu().is_checked(cmd::draw)) e.window->on_menu_command(cmd::draw);
    p.dialog = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&e.window->add_unit_dialog());
    if (!p.dialog || !p.dialog->exists()) return p;
    p.dialog->add_unit_list1.user_click(dialogs::IdList::owner_countries().row_of(owner));
    p.dialog->add_unit_combo1.user_select(1);
    return p;
}

void BM_AddUnitDialogOpens(benchmark::State& state) {
    const Placing p = unit_layer();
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

void BM_ClickPlacesUnitAndRefreshesTheDialog(benchmark::State& state) {
    Editor& e = editor();
    const Placing p = unit_layer();
    if (!p.dialog) {
        state.SkipWithError("no add unit dialog");
        return;
    }
    bool placed = true;
    for (auto _ : state) {
        state.PauseTiming();
        e.window->campaign()->unit_map()->put_at({}, p.x, p.y);
        const Ref<GAME_OBJECT> held = e.window->last_sprite_selected();
        state.ResumeTiming();
        e.click(p.point);
        placed = placed && held && e.window->campaign()->unit_map()->item_at(p.x, p.y).get() == held.get() &&
                 e.window->last_sprite_selected() && e.window->last_sprite_selected().get() != held.get();
    }
    if (!placed) state.SkipWithError("no unit was placed, or none prepared after");
}
BENCHMARK(BM_ClickPlacesUnitAndRefreshesTheDialog)->Unit(benchmark::kMillisecond);

// The dialog's share of the click: the type list recounted, the free names
// listed and the next unit prepared.
void BM_AddUnitDialogRefresh(benchmark::State& state) {
    const Placing p = unit_layer();
    if (!p.dialog) {
        state.SkipWithError("no add unit dialog");
        return;
    }
    for (auto _ : state) p.dialog->refresh(1);
    if (!editor().window->last_sprite_selected()) state.SkipWithError("no unit prepared");
}
BENCHMARK(BM_AddUnitDialogRefresh)->Unit(benchmark::kMillisecond);

void BM_MiniMapWindowRepaints(benchmark::State& state) {
    Editor& e = editor();
    if (!e.window->mini_map().visible()) e.window->mini_map().show();
    editing::MAP_WINDOW* mini = e.window->mini_map().map_window();
    if (!mini || !mini->exists()) {
        state.SkipWithError("no mini-map window");
        return;
    }
    for (auto _ : state) {
        mini->invalidate(true);
        mini->deliver_paint();
    }
    if (!mini->painted()) state.SkipWithError("nothing painted");
}
BENCHMARK(BM_MiniMapWindowRepaints)->Unit(benchmark::kMillisecond);

}  // namespace
