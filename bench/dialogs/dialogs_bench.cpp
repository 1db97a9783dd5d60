// The map tool dialogs on the largest campaign, 512 by 256 tiles with every
// layer filled (bench/model/largest_campaign.hpp), on the headless backend.
//
// Goals: opening each of the select map position, rename and set owner and
// occupier dialogs under 16 ms; OK of the owner dialog with 1,000 selected
// tiles (undo point, assignment, repairs, the stamp decision, redo point)
// under 16 ms; opening each of the six rule table dialogs under 16 ms, and
// one spinner step with its store and mark under 1 ms, measured with the history full (each new undo point lets the
// oldest edit go, as in a long session). The stamp decision asks the change journal what the
// assignment touched; nothing copies the tile map.
//
// The shift map dialog: made and opened with its preview (the mini map of
// the largest map stretched) under 16 ms; one up-down step with the rules
// and the preview's redraw under 16 ms; and, once, a whole shift through the
// dialog (the layers and position lists of the largest campaign; the script
// files' part is the map shift benchmark's).
//
// The per-country unit tables: opening the combat target dialog under 16 ms;
// Apply Data of every target of the combat target dialog to every country
// under 16 ms; renaming a name through the unit build dialog's name list
// (which looks for a unit of that name on the map) under 10 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "../model/largest_campaign.hpp"
#include "fresh_start.hpp"
#include "bench_main_window.hpp"
#include "campaign_files/tile_variants.hpp"
#include "document/weather_zones.hpp"
#include "campaign_files/map_layer_shift.hpp"
#include "campaign_files/map_repairs.hpp"
#include "campaign_files/position_list_shift.hpp"
#include "dialogs/country/country_data_dialog.hpp"
#include "dialogs/provide_dialogs.hpp"
#include "dialogs/map_tools/shift_map_dialog.hpp"
#include "document/owner_controller.hpp"
#include "document/undo_history.hpp"
#include "engine/game.hpp"
#include "model/records/damage_struct.hpp"
#include "model/deep.hpp"
#include "model/journal.hpp"
#include "model/records/reinforce_reformation_struct.hpp"
#include "model/records/resource_struct.hpp"
#include "model/records/terrain_struct.hpp"
#include "model/records/weather.hpp"
#include "platform/codes.hpp"
#include "platform/frame_window.hpp"
#include "platform/headless_backend.hpp"
#include "shell/apply_dialog.hpp"
#include "shell/main_window_services.hpp"
#include "texts/command_ids.hpp"

using namespace model;
using bench_campaign::campaign;
namespace cmd = texts::command;

namespace {

using dialogs_bench::BenchWindow;

// The editor's roles over the largest campaign, its engine and an undo
// history; OK of the owner dialog assigns as the editor's window does.
class Editor : public dialogs::OpenCampaign,
               public dialogs::MapSelection,
               public dialogs::MenuChecks,
               public dialogs::MapEdits,
               public dialogs::RuleDefaults,
               public dialogs::MapReshaping {
public:
    Editor() {
        // The journal outlives the history that keeps states in it.
        bench_campaign::journal();
        fill_rule_tables();
        game_.make(bench_campaign::campaign(), engine::OPTIONS::make(), "/nonexistent\\");
        dialogs::provide_dialogs(registry, context);
    }
    CAMPAIGN* campaign() const override { return bench_campaign::campaign().get(); }
    engine::GAME* game() const override { return &game_; }
    PositionList* selection_list() const override { return selection.get(); }
    std::int32_t map_width() const override { return bench_campaign::width; }
    std::int32_t map_height() const override { return bench_campaign::height; }
    std::int32_t map_offset_x() const override { return bench::bench_size(100); }
    std::int32_t map_offset_y() const override { return bench::bench_size(50); }
    std::int32_t max_visible_horizontal_tiles() override { return 12; }
    std::int32_t max_visible_vertical_tiles() override { return 14; }
    bool is_checked(int command) override { return command == layer; }
    void set_owner_controller(std::int32_t owner, std::int32_t controller) override {
        history.set_undo_point(bench_campaign::campaign());
        const std::int32_t w = bench_campaign::width, h = bench_campaign::height;
        document::set_owner_controller(*campaign(), *selection, owner, controller);
        campaign_files::run_repairs(campaign_files::EditKind::owner_controller, game_, {w, h, false});
        if (history.redo_point_pending()) history.set_redo_point(bench_campaign::campaign());
    }
    void set_weather_map_data(std::int32_t zone) override {
        history.set_undo_point(bench_campaign::campaign());
        document::write_weather_zone(*campaign(), *selection, zone);
        history.set_redo_point(bench_campaign::campaign());
    }

    campaign_files::DefaultTables default_tables() override { return defaults; }

    bool resize_maps(std::int32_t, std::int32_t) override { return false; }
    bool campaign_file_writable() override { return true; }
    bool ai_scripts_verified() override { return true; }
    bool event_scripts_verified() override { return true; }
    void shift_map(const campaign_files::MapShift& shift) override {
        campaign_files::shift_map_data(*campaign(), bench_campaign::width, bench_campaign::height,
                                       campaign()->tile_map()->item_at(0, 0), shift);
        campaign_files::shift_position_lists(*campaign(), shift);
    }
    bool store_campaign() override { return true; }
    MiniMap mini_map() override { return {mini_map_dc.get(), mini_map_bitmap->width(), mini_map_bitmap->height()}; }
    void restore_lost_surfaces() override {}
    void reset_map_surface_data() override {}
    bool lost_surfaces() override { return false; }
    bool cooperative_level_usable() override { return true; }
    bool die_error_raised() const override { return false; }
    // The mini map's size for the largest map.
    platform::HBITMAP mini_map_bitmap = std::make_shared<platform::Bitmap>(3 * 512 + 1, 512, platform::PixelFormat::xrgb8888);
    std::unique_ptr<platform::DeviceContext> mini_map_dc = [this] {
        auto dc = platform::DeviceContext::create_compatible_dc(nullptr);
        dc->select_bitmap(mini_map_bitmap);
        return dc;
    }();

    // The campaign's rule tables at their full length, each a little off the
    // default tables, so that marks come and go.
    void fill_rule_tables() {
        auto combat = LINKED_LIST<float>::make();
        defaults.combat_list = GAME_LIST<float>::make();
        auto moves = LINKED_LIST<std::int32_t>::make();
        defaults.movement_cost_list = GAME_LIST<std::int32_t>::make();
        for (int i = 1; i <= 22; ++i) {
            if (i <= 18) combat->extend(i <= 11 ? 0.5f : 3.0f), defaults.combat_list->extend(i % 2 ? 0.5f : 0.25f);
            moves->extend(i <= 19 ? 2 : 50), defaults.movement_cost_list->extend(i % 2 ? 2 : 1);
        }
        campaign()->set_combat_list(combat);
        campaign()->set_movement_cost_list(moves);
        auto terrain = LINKED_LIST<Ref<TERRAIN_STRUCT>>::make();
        defaults.terrain_defence_list = GAME_LIST<Ref<TERRAIN_STRUCT>>::make();
        auto resources = LINKED_LIST<Ref<RESOURCE_STRUCT>>::make();
        defaults.resource_list = GAME_LIST<Ref<RESOURCE_STRUCT>>::make();
        auto damage = LINKED_LIST<Ref<DAMAGE_STRUCT>>::make();
        defaults.damage_list = GAME_LIST<Ref<DAMAGE_STRUCT>>::make();
        auto reinforce = LINKED_LIST<Ref<REINFORCE_REFORMATION_STRUCT>>::make();
        defaults.reinforce_reformation_list = GAME_LIST<Ref<REINFORCE_REFORMATION_STRUCT>>::make();
        for (int r = 0; r < 22; ++r) {
            for (auto* list : {terrain.get(), static_cast<LINKED_LIST<Ref<TERRAIN_STRUCT>>*>(defaults.terrain_defence_list.get())}) {
                auto e = make_ref<TERRAIN_STRUCT>();
                e->set_tdb(r % 3);
                list->extend(e);
            }
            for (auto* list : {resources.get(), static_cast<LINKED_LIST<Ref<RESOURCE_STRUCT>>*>(defaults.resource_list.get())}) {
                auto e = make_ref<RESOURCE_STRUCT>();
                e->set_value(r % 5);
                list->extend(e);
            }
            for (auto* list : {damage.get(), static_cast<LINKED_LIST<Ref<DAMAGE_STRUCT>>*>(defaults.damage_list.get())}) {
                auto e = make_ref<DAMAGE_STRUCT>();
                e->set_max_strength_loss(5);
                list->extend(e);
            }
            for (auto* list : {reinforce.get(), static_cast<LINKED_LIST<Ref<REINFORCE_REFORMATION_STRUCT>>*>(
                                                    defaults.reinforce_reformation_list.get())}) {
                auto e = make_ref<REINFORCE_REFORMATION_STRUCT>();
                e->set_reformable(r % 2 == 0);
                list->extend(e);
            }
        }
        campaign()->set_terrain_defence_list(terrain);
        campaign()->set_resource_list(resources);
        campaign()->set_damage_list(damage);
        campaign()->set_reinforce_reformation_list(reinforce);
        // The per-country defaults: copies of each country's own tables.
        defaults.unit_build_list = GAME_LIST<Ref<UNIT_BUILD_STRUCT>>::make();
        defaults.combat_target_list = GAME_LIST<Ref<ARRAY<Ref<COMBAT_TARGET_STRUCT>>>>::make();
        for (std::int32_t id = 1; id <= 65; ++id) {
            const COUNTRY& c = *campaign()->country_array()->item(id);
            defaults.unit_build_list->extend(deep_copy(c.unit_build_info()));
            defaults.combat_target_list->extend(deep_copy(c.combat_target_info()));
        }
    }

    platform::HeadlessSession session;
    campaign_files::DefaultTables defaults;
    // Handed out by the context's const `game()`, as the window hands out its own.
    mutable engine::GAME game_;
    document::UndoHistory history{bench_campaign::journal()};
    Ref<PositionList> selection = PositionList::make();
    int layer = cmd::edit_unit_layer;
    BenchWindow main;
    dialogs::DialogContext context{*this, *this, *this, *this, this, nullptr, nullptr, this};
    shell::DialogRegistry registry{main};
};

Editor& editor() {
    static Editor e;
    return e;
}

// Each benchmark starts from the campaign as this file's editor set it up,
// with an empty history and no selection.
void start_afresh(const benchmark::State&) {
    editor().history.clear();
    editor().selection->wipe_out();
    dialogs_bench::start_from_the_built_campaign("map tools", [] { editor(); });
}

// Opens the dialog of the command and closes it with Escape.
void open_and_escape(benchmark::State& state, int command) {
    Editor& e = editor();
    e.selection->wipe_out();
    e.selection->extend(MAP_POSITION::make(bench::bench_size(200), bench::bench_size(100)));
    const auto* entry = shell::registered_dialog_for_command(command);
    auto& dialog = e.registry.modal_dialog(entry->accessor);
    for (auto _ : state) {
        e.session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        benchmark::DoNotOptimize(dialog.activate());
    }
}

void BM_OpenSelectMapPosition(benchmark::State& state) { open_and_escape(state, cmd::select_map_position); }
BENCHMARK(BM_OpenSelectMapPosition)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

void BM_OpenRename(benchmark::State& state) { open_and_escape(state, cmd::rename); }
BENCHMARK(BM_OpenRename)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

void BM_OpenSetOwnerController(benchmark::State& state) { open_and_escape(state, cmd::set_tile_owner_controller); }
BENCHMARK(BM_OpenSetOwnerController)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

void BM_OpenCombat(benchmark::State& state) { open_and_escape(state, cmd::edit_combat_data); }
BENCHMARK(BM_OpenCombat)->Unit(benchmark::kMillisecond)->Setup(start_afresh);
void BM_OpenResource(benchmark::State& state) { open_and_escape(state, cmd::edit_resource_data); }
BENCHMARK(BM_OpenResource)->Unit(benchmark::kMillisecond)->Setup(start_afresh);
void BM_OpenMovementCost(benchmark::State& state) { open_and_escape(state, cmd::edit_movement_cost_data); }
BENCHMARK(BM_OpenMovementCost)->Unit(benchmark::kMillisecond)->Setup(start_afresh);
void BM_OpenNavalDamage(benchmark::State& state) { open_and_escape(state, cmd::edit_naval_damage_data); }
BENCHMARK(BM_OpenNavalDamage)->Unit(benchmark::kMillisecond)->Setup(start_afresh);
void BM_OpenTerrain(benchmark::State& state) { open_and_escape(state, cmd::edit_terrain_data); }
BENCHMARK(BM_OpenTerrain)->Unit(benchmark::kMillisecond)->Setup(start_afresh);
void BM_OpenReinforceReformation(benchmark::State& state) {
    open_and_escape(state, cmd::edit_reinforce_reformation_data);
}
BENCHMARK(BM_OpenReinforceReformation)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// One step of combat value 1 (up, then down, in turn), with its store into
// the campaign and its mark, inside the open dialog.
void BM_CombatStep(benchmark::State& state) {
    Editor& e = editor();
    auto& dialog = e.registry.modal_dialog("combat_dialog");
    e.session->script_dialog([&state](platform::Dialog& d) {
        auto& bar = d.control<platform::ScrollBar>(1440);
        int code = platform::scroll_code::line_up;
        for (auto _ : state) {
            bar.user_request(code, bar.position());
            code = code == platform::scroll_code::line_up ? platform::scroll_code::line_down : platform::scroll_code::line_up;
        }
        d.user_press_escape();
    });
    dialog.activate();
}
BENCHMARK(BM_CombatStep)->Unit(benchmark::kMicrosecond)->Setup(start_afresh);

// OK with 1,000 selected tiles, the owner alternating between two minors
// that are not mobilised (the neutral country occupies them), so that every
// OK changes the tiles and resets the stamps.
void BM_OwnerOkOnThousandTiles(benchmark::State& state) {
    Editor& e = editor();
    e.selection->wipe_out();
    for (std::int32_t n = 0; n < bench::bench_area(1000); ++n)
        e.selection->extend(MAP_POSITION::make((n * 37) % bench_campaign::width, (n * 11) % bench_campaign::height));
    auto& dialog = e.registry.modal_dialog("set_owner_controller_dialog");
    int row = 6;
    auto ok = [&] {
        row = row == 6 ? 7 : 6;
        e.session->script_dialog([row](platform::Dialog& d) {
            d.control<platform::ListBox>(3803).user_click(row);
            d.control<platform::PushButton>(1).user_click();
        });
        return dialog.activate();
    };
    // The journal follows the campaign, and the history is full, as it is
    // after fifty edits: each OK then also lets the oldest edit go.
    for (std::size_t n = 0; n <= document::UndoHistory::limit; ++n) ok();
    for (auto _ : state) {
        if (ok() != 1) state.SkipWithError("the owner dialog refused OK");
    }
}
BENCHMARK(BM_OwnerOkOnThousandTiles)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// The dialog made anew, opened with its preview, and closed.
void BM_OpenShiftMap(benchmark::State& state) {
    Editor& e = editor();
    for (auto _ : state) {
        dialogs::SHIFT_MAP_DIALOG dialog(&e.main, e.context);
        e.session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        benchmark::DoNotOptimize(dialog.activate());
    }
}
BENCHMARK(BM_OpenShiftMap)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// One step of the first column (up, then down, in turn): the rules of the
// band and the preview drawn again.
void BM_ShiftMapStep(benchmark::State& state) {
    Editor& e = editor();
    dialogs::SHIFT_MAP_DIALOG dialog(&e.main, e.context);
    e.session->script_dialog([&](platform::Dialog&) {
        int delta = 1;
        for (auto _ : state) {
            dialog.shift_map_spin2.user_step(delta);
            delta = -delta;
        }
        dialog.user_press_escape();
    });
    dialog.activate();
}
BENCHMARK(BM_ShiftMapStep)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// Columns 100 to 400 moved by 3 through the dialog's x-Shift and Yes.
void BM_ShiftMapThroughTheDialog(benchmark::State& state) {
    Editor& e = editor();
    for (auto _ : state) {
        dialogs::SHIFT_MAP_DIALOG dialog(&e.main, e.context);
        e.session->script_dialog([&](platform::Dialog&) {
            for (int i = 0; i < bench::bench_size(100); ++i) dialog.shift_map_spin2.user_step(1);
            for (int i = 0; i < bench::bench_size(111); ++i) dialog.shift_map_spin3.user_step(-1);
            for (int i = 0; i < 3; ++i) dialog.shift_map_spin1.user_step(1);
            e.session->answer_box(platform::answer::yes);
            dialog.shift_map_x_button.user_click();
        });
        if (dialog.activate() != platform::answer::ok) state.SkipWithError("no shift");
    }
}
BENCHMARK(BM_ShiftMapThroughTheDialog)->Unit(benchmark::kMillisecond)->Iterations(1)->Setup(start_afresh);

}  // namespace

namespace {

// The properties dialog of a corps whose country reached level 3 in its
// three technologies: set-up with its level slots and details (goal under
// 16 ms), and one level step with its effects and details text (goal under
// 1 ms).
void place_properties_corps() {
    Editor& e = editor();
    e.layer = cmd::edit_unit_layer;
    e.selection->wipe_out();
    e.selection->extend(MAP_POSITION::make(bench::bench_size(200), bench::bench_size(100)));
    auto corps = LAND_UNIT::make(1, 1, 1, 1, 0, 1);
    corps->set_name("Bench");
    campaign()->unit_map()->put_at(corps, bench::bench_size(200), bench::bench_size(100));
    for (std::int32_t t : {0, 9, 10}) campaign()->country_array()->item(1)->research()->level_array()->put(3, t);
}

void BM_OpenProperties(benchmark::State& state) {
    place_properties_corps();
    open_and_escape(state, cmd::properties);
    // The measure holds only for the unit's whole set-up.
    auto& dialog = editor().registry.dialog("properties_dialog");
    if (dialog.control<platform::Control>(2001).text() != "Bench" || dialog.control<platform::Control>(2077).text().empty())
        state.SkipWithError("the properties dialog did not show the corps");
}
BENCHMARK(BM_OpenProperties)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

void BM_PropertiesLevelStep(benchmark::State& state) {
    place_properties_corps();
    Editor& e = editor();
    auto& dialog = e.registry.modal_dialog("properties_dialog");
    e.session->script_dialog([&state](platform::Dialog& d) {
        auto& bar = d.control<platform::ScrollBar>(2081);
        int code = platform::scroll_code::line_up;
        for (auto _ : state) {
            bar.user_request(code, bar.position());
            code = bar.position() == bar.maximum() ? platform::scroll_code::line_down
                   : bar.position() == bar.minimum() ? platform::scroll_code::line_up : code;
        }
        if (!bar.visible() || bar.maximum() != 3) state.SkipWithError("level slot 1 was not shown");
        d.user_press_escape();
    });
    dialog.activate();
}
BENCHMARK(BM_PropertiesLevelStep)->Unit(benchmark::kMicrosecond)->Setup(start_afresh);

}  // namespace

void BM_OpenCampaignData(benchmark::State& state) { open_and_escape(state, cmd::edit_campaign_data); }
BENCHMARK(BM_OpenCampaignData)->Unit(benchmark::kMillisecond)->Setup(start_afresh);
void BM_OpenEconomy(benchmark::State& state) { open_and_escape(state, cmd::edit_economy_data); }
BENCHMARK(BM_OpenEconomy)->Unit(benchmark::kMillisecond)->Setup(start_afresh);
void BM_OpenMorale(benchmark::State& state) { open_and_escape(state, cmd::edit_morale_data); }
BENCHMARK(BM_OpenMorale)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// One keystroke in the start year box, the last digit changing in turn
// (1940, a leap year, and 1941), with the day rule and the stores it runs.
void BM_CampaignDataYearKeystroke(benchmark::State& state) {
    Editor& e = editor();
    auto& dialog = e.registry.modal_dialog("campaign_data_dialog");
    e.session->script_dialog([&state](platform::Dialog& d) {
        auto& year = d.control<platform::EditBox>(1614);
        bool leap = false;
        for (auto _ : state) {
            year.user_edit(leap ? "1940" : "1941");
            leap = !leap;
        }
        d.user_press_escape();
    });
    dialog.activate();
}
BENCHMARK(BM_CampaignDataYearKeystroke)->Unit(benchmark::kMicrosecond)->Setup(start_afresh);

// OK of the select weather zone dialog with 10,000 selected tiles, the zone
// alternating between none and zone 1, with the history's undo and redo
// points around it.
void BM_SelectWeatherZoneOkOnTenThousandTiles(benchmark::State& state) {
    Editor& e = editor();
    if (e.campaign()->weather_zone_list()->count() < 1) e.campaign()->weather_zone_list()->extend(model::WEATHER::make());
    e.selection->wipe_out();
    for (std::int32_t n = 0; n < bench::bench_area(10000); ++n)
        e.selection->extend(MAP_POSITION::make((n * 37) % bench_campaign::width, (n * 11) % bench_campaign::height));
    auto& dialog = e.registry.modal_dialog("select_weather_zone_dialog");
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        e.session->script_dialog([row](platform::Dialog& d) {
            d.control<platform::ListBox>(3147).user_click(row);
            d.control<platform::PushButton>(1).user_click();
        });
        if (dialog.activate() != 1) state.SkipWithError("the select weather zone dialog refused OK");
    }
}
BENCHMARK(BM_SelectWeatherZoneOkOnTenThousandTiles)->Unit(benchmark::kMillisecond)->Setup(start_afresh);
// The country data dialog opened and closed with Escape, its snapshot of
// every country taken at each opening.
void BM_OpenCountryData(benchmark::State& state) {
    Editor& e = editor();
    auto& dialog = static_cast<dialogs::COUNTRY_DATA_DIALOG&>(e.registry.modal_dialog("country_data_dialog"));
    for (auto _ : state) {
        dialog.reset_original_country_array();
        e.session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        benchmark::DoNotOptimize(dialog.activate());
    }
}
BENCHMARK(BM_OpenCountryData)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// Showing one country, a major and a minor in turn, with the scan of the
// map for its candidate towns.
void BM_ShowCountry(benchmark::State& state) {
    Editor& e = editor();
    auto& dialog = e.registry.modal_dialog("country_data_dialog");
    e.session->script_dialog([&state](platform::Dialog& d) {
        auto& list = d.control<platform::ListBox>(dialogs::COUNTRY_DATA_DIALOG::country_list);
        int row = 0;
        for (auto _ : state) {
            list.user_click(row);
            row = row == 0 ? 20 : 0;
        }
        d.user_press_escape();
    });
    dialog.activate();
}
BENCHMARK(BM_ShowCountry)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// The list of countries the map must follow, after a showing.
void BM_SetUpdateList(benchmark::State& state) {
    Editor& e = editor();
    auto& dialog = static_cast<dialogs::COUNTRY_DATA_DIALOG&>(e.registry.modal_dialog("country_data_dialog"));
    dialog.reset_original_country_array();
    e.session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
    dialog.activate();
    for (auto _ : state) {
        dialog.set_update_list();
        benchmark::DoNotOptimize(dialog.update_list().size());
    }
}
BENCHMARK(BM_SetUpdateList)->Unit(benchmark::kMicrosecond)->Setup(start_afresh);

void BM_OpenCombatTarget(benchmark::State& state) {
    Editor& e = editor();
    auto& dialog = e.registry.modal_dialog("combat_target_dialog");
    for (auto _ : state) {
        e.session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        benchmark::DoNotOptimize(dialog.activate());
    }
}
BENCHMARK(BM_OpenCombatTarget)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// Apply Data with every country and every target chosen, inside the open
// dialog: the apply dialog's showing and 64 x 30 record copies.
void BM_ApplyEveryCombatTarget(benchmark::State& state) {
    Editor& e = editor();
    auto& dialog = e.registry.modal_dialog("combat_target_dialog");
    e.session->script_dialog([&e, &state](platform::Dialog& d) {
        auto& apply_button = d.control<platform::PushButton>(2293);
        for (auto _ : state) {
            e.session->script_dialog(dialogs_bench::choose_every_entry);
            apply_button.user_click();
        }
        d.user_press_escape();
    });
    dialog.activate();
}
BENCHMARK(BM_ApplyEveryCombatTarget)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// Add/Edit of a Corps name, its new name alternating, inside the open unit
// build dialog; no unit bears the name, so the whole unit map is searched.
void BM_RenameThroughNameList(benchmark::State& state) {
    Editor& e = editor();
    auto& dialog = e.registry.modal_dialog("unit_build_dialog");
    e.session->script_dialog([&state](platform::Dialog& d) {
        d.control<platform::ListBox>(1527).user_click(0);
        d.control<platform::ListBox>(1528).user_click(1);
        auto& names = d.control<platform::ListBox>(1529);
        auto& edit = d.control<platform::EditBox>(1550);
        auto& add = d.control<platform::PushButton>(1573);
        bool odd = false;
        for (auto _ : state) {
            names.user_click(0);
            edit.user_edit(odd ? "Name 0" : "Name 0b");
            add.user_click();
            odd = !odd;
        }
        d.user_press_escape();
    });
    dialog.activate();
}
BENCHMARK(BM_RenameThroughNameList)->Unit(benchmark::kMillisecond)->Setup(start_afresh);
