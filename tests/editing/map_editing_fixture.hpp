// The editor's window (headless) with the small map laid on a new campaign,
// and what the map editing tests ask of it: clicks, layers, held objects,
// stamps and the maps an edit changed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "editing/command_table.hpp"
#include "document/draw_branches.hpp"
#include "document/edit_repairs.hpp"
#include "editor_window_fixture.hpp"
#include "map_fixture.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/records/map_text.hpp"
#include "platform/codes.hpp"
#include "shell/main_window_fixture.hpp"

namespace editing_test {

using namespace model;
namespace cmd = texts::command;
namespace answer = platform::answer;


inline const std::vector<std::int32_t> all_ai{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The maps a row may change, by name.
inline const std::vector<std::string> map_names{"tile_map", "river_map", "terrain_map", "road_map", "rail_map",
                                         "resource_map", "symbol_map", "unit_map", "text_map"};

inline Ref<Object> map_named(const CAMPAIGN& c, const std::string& name) {
    if (name == "tile_map") return c.tile_map();
    if (name == "river_map") return c.river_map();
    if (name == "terrain_map") return c.terrain_map();
    if (name == "road_map") return c.road_map();
    if (name == "rail_map") return c.rail_map();
    if (name == "resource_map") return c.resource_map();
    if (name == "symbol_map") return c.symbol_map();
    if (name == "unit_map") return c.unit_map();
    return c.text_map();
}

class MapEditingTest : public ::testing::Test {
protected:
    MapEditingTest() {
        session->set_screen({1280, 1024}, 32);
        display.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
        program.folder.write("editor.ini", good_editor_ini);
        window = std::make_unique<EditorWindow>(program.path(), display);
        window->make();
        // New ends in the map size dialog, left as it was.
        session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        window->on_menu_command(cmd::new_campaign);
        window->show();
        lay_small_map(*window);
        // The map as the repairs leave it, so that an edit's repairs change
        // only what the edit concerns.
        document::run_repairs(campaign_files::EditKind::map_reshaped, window->commands().game(),
                             window->main_menu().is_checked(cmd::three_d_units));
        window->drawing()->draw_map_layers_on_map_surface();
    }

    CAMPAIGN& campaign() { return *window->campaign(); }
    void click(std::int32_t x, std::int32_t y) {
        const platform::Point p = tile_point(*window, x, y);
        window->user_left_button_down(0, p);
        window->user_left_button_up(0, p);
    }
    void stamps_to(std::int32_t value) {
        for (std::int32_t k = 0; k <= 10; ++k) campaign().ai_script_stamp_array()->put(value, k);
        for (std::int32_t k = 0; k <= 19; ++k) campaign().event_script_stamp_array()->put(value, k);
    }
    std::vector<std::int32_t> zero_stamps(const Ref<ARRAY<std::int32_t>>& a) {
        std::vector<std::int32_t> zero;
        for (std::int32_t k = a->lower(); k <= a->upper(); ++k)
            if (a->item(k) == 0) zero.push_back(k);
        return zero;
    }
    std::set<std::string> changed_maps(const CAMPAIGN& before) {
        std::set<std::string> changed;
        for (const std::string& name : map_names)
            if (!deep_equal(map_named(before, name), map_named(campaign(), name))) changed.insert(name);
        return changed;
    }
    // Chooses the layer (in draw mode the unit and text layers open their
    // dialogs).
    void layer(int command) {
        window->on_menu_command(command);
    }
    // The keys act where the mouse rests.
    void set_cursor_tile(std::int32_t x, std::int32_t y) { window->rest_cursor_on(x, y); }
    void hold(const Ref<GAME_OBJECT>& object) { window->set_last_sprite_selected(object); }
    const GAME_OBJECT* at(const std::string& map, std::int32_t x, std::int32_t y) {
        return static_cast<const MAP<Ref<GAME_OBJECT>>&>(*map_named(campaign(), map)).item_at(x, y).get();
    }

    // The edit made by `act` is one undo step: Undo gives the campaign as
    // before, Redo as after; a refused edit records nothing.
    void expect_one_undo_step(const Ref<CAMPAIGN>& before, bool accepted, std::size_t undo_count) {
        if (!accepted) {
            EXPECT_EQ(window->commands().history().undo_count(), undo_count) << "a refused edit records no undo point";
            EXPECT_TRUE(deep_equal(window->campaign(), before)) << "a refused edit changes nothing";
            return;
        }
        EXPECT_EQ(window->commands().history().undo_count(), undo_count + 1);
        const Ref<CAMPAIGN> after = deep_copy(window->campaign());
        window->on_menu_command(cmd::undo);
        EXPECT_TRUE(deep_equal(window->campaign(), before)) << "Undo";
        window->on_menu_command(cmd::redo);
        EXPECT_TRUE(deep_equal(window->campaign(), after)) << "Redo";
    }

    platform::HeadlessSession session;
    platform::Display display{1280, 1024, 32};
    ProgramFolder program;
    std::unique_ptr<EditorWindow> window;
};

using Held = std::function<Ref<GAME_OBJECT>(EditorWindow&)>;

inline Held from(const Ref<shell::SpriteDataList>& (shell::COMPOSITE_EDITOR_WINDOW::*palette)() const, std::int32_t type) {
    return [palette, type](EditorWindow& w) { return surface((w.*palette)(), type); };
}
inline Held resource(std::int32_t id) {
    return [id](EditorWindow& w) { return resource_of(w.resource_sprite_data_list(), id); };
}
inline Held impassable_terrain() {
    return [](EditorWindow& w) {
        auto t = model::ref_cast<MAP_OBJECT>(surface(w.terrain_sprite_data_list(), 1));
        t->set_movement_cost(-1);
        return Ref<GAME_OBJECT>(t);
    };
}

}  // namespace editing_test
