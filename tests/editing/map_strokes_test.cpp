// Strokes and pointer feedback on the editor's window (headless): the mouse
// moving with the left button held goes on editing every tile it enters
// after the click, by the click's rules, and the whole stroke is one undo
// step; every move keeps the status bar and the cursor in step with the tile
// under the pointer.
#include <gtest/gtest.h>

#include <algorithm>

#include <utility>
#include <vector>

#include "map_editing_fixture.hpp"
#include "campaign_files/map_repairs.hpp"
#include "document/edit_repairs.hpp"
#include "campaign_files/unit_mirror_status.hpp"
#include "platform/system.hpp"
#include "whole_redraw_probe.hpp"

using namespace model;
using namespace editing_test;

namespace {

using Path = std::vector<std::pair<std::int32_t, std::int32_t>>;
using Positions = std::set<std::pair<std::int32_t, std::int32_t>>;

class MapStrokesTest : public MapEditingTest {
protected:
    void move(platform::Point p) { window->user_mouse_move(0, p); }
    void move(std::int32_t x, std::int32_t y) { move(tile_point(*window, x, y)); }
    // Two unnamed corps of minor 9 on its land at (6, 2) and (6, 4), each
    // with its own initial-unit entry, the only entries of its list.
    auto& two_corps_of_minor_9() {
        auto land = model::ref_cast<TILE>(surface(window->tile_sprite_data_list(), 1));
        land->set_country_id(9);
        land->set_control_id(9);
        campaign().tile_map()->put_at(land, 6, 2);
        auto& list = *country(campaign(), 9).initial_units_list();
        list.wipe_out();
        for (const auto& [x, y] : Path{{6, 2}, {6, 4}}) {
            auto corps = prepared_unit(*window, 1, 9, "");
            campaign().unit_map()->put_at(corps, x, y);
            list.extend(DATA_MAP_ENTRY::make(corps, x, y));
        }
        return list;
    }
    // A point over the window but off the map area (on the palette).
    platform::Point off_map() {
        const platform::Rect palette = window->sprite_array_box_rectangle();
        return {palette.left + 10, palette.top + 10};
    }
    // A point over the tile other than `tile_point`'s.
    platform::Point another_point_over(std::int32_t x, std::int32_t y) {
        const platform::Point p = tile_point(*window, x, y);
        for (std::int32_t d = 2; d < 40; ++d) {
            const auto at = window->drawing()->map_mouse_position(p.x + d, p.y + d);
            if (at && at->x() == x && at->y() == y) return {p.x + d, p.y + d};
        }
        ADD_FAILURE() << "no second point over tile " << x << ", " << y;
        return p;
    }
    void press(std::int32_t x, std::int32_t y) {
        session->set_key_down(platform::virtual_key::left_button, true);
        window->user_left_button_down(platform::mouse_keys::left_button, tile_point(*window, x, y));
    }
    void release(std::int32_t x, std::int32_t y) {
        session->set_key_down(platform::virtual_key::left_button, false);
        window->user_left_button_up(0, tile_point(*window, x, y));
    }
    // The pointer comes over the first tile, the button goes down there, the
    // pointer goes on through the others with the button held and the button
    // comes up over the last.
    void stroke(const Path& path) {
        move(off_map());
        move(path.front().first, path.front().second);
        press(path.front().first, path.front().second);
        for (std::size_t i = 1; i < path.size(); ++i) move(path[i].first, path[i].second);
        release(path.back().first, path.back().second);
    }
    // The positions whose object in the named map differs from `before`.
    Positions changed_positions(const CAMPAIGN& before, const std::string& name) {
        Positions changed;
        const auto& was = static_cast<const MAP<Ref<GAME_OBJECT>>&>(*map_named(before, name));
        const auto& now = static_cast<const MAP<Ref<GAME_OBJECT>>&>(*map_named(campaign(), name));
        for (std::int32_t x = 0; x < now.width(); ++x)
            for (std::int32_t y = 0; y < now.height(); ++y)
                if (!deep_equal(was.item_at(x, y), now.item_at(x, y))) changed.insert({x, y});
        return changed;
    }
    Positions selection() {
        Positions chosen;
        for (const auto& p : *window->selection_list()) chosen.insert({p->x(), p->y()});
        return chosen;
    }
    // The cursor shown: a system cursor by its name, a drawn one by its own.
    std::string cursor() {
        if (!window->cursor()) return "none";
        const platform::Cursor& c = *window->cursor();
        if (!c.is_system()) return c.name();
        if (c.system_id() == platform::system_cursor::no) return "no";
        if (c.system_id() == platform::system_cursor::wait) return "wait";
        return "arrow";
    }
    void mode(int command) {
        if (!window->main_menu().is_checked(command)) window->on_menu_command(command);
    }
    // A row's mode and layer, from draw mode on the tile layer, with no
    // selection and the row's object held.
    void edit_in(int mode_command, int layer_command, const Held& held) {
        layer(cmd::edit_tile_layer);
        mode(cmd::draw);
        layer(layer_command);
        mode(mode_command);
        window->selection_list()->wipe_out();
        hold(held(*window));
    }
    // The stroke is closed, one Undo gives the campaign as before it and
    // Redo as the release left it.
    void expect_one_stroke(const Ref<CAMPAIGN>& before) {
        EXPECT_FALSE(window->commands().history().redo_point_pending()) << "the release closes the stroke";
        const Ref<CAMPAIGN> after = deep_copy(window->campaign());
        window->on_menu_command(cmd::undo);
        EXPECT_TRUE(deep_equal(window->campaign(), before)) << "Undo";
        window->on_menu_command(cmd::redo);
        EXPECT_TRUE(deep_equal(window->campaign(), after)) << "Redo";
    }
    // The pointer's tile is the first thing the status bar's position part
    // tells.
    void expect_position_text(std::int32_t x, std::int32_t y) {
        const std::string position = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        EXPECT_EQ(window->status_bar().part_text(1).substr(0, position.size()), position);
    }
};

Held unit(std::int32_t kind, std::int32_t country_id) {
    return [kind, country_id](EditorWindow& w) { return Ref<GAME_OBJECT>(prepared_unit(w, kind, country_id, "")); };
}

TEST_F(MapStrokesTest, AClickAndItsUndoAreDrawnFromTheDocumentsNotices) {
    using C = shell::COMPOSITE_EDITOR_WINDOW;
    std::vector<document::Change> heard;
    document::Document& doc = window->commands().document();
    // What the window must draw: a notice of what a command drew itself
    // (`shown`) asks nothing of it.
    const auto id = doc.add_listener([&](const document::Change& c) {
        if (!c.shown) heard.push_back(c);
    });
    layer(cmd::edit_tile_layer);
    hold(from(&C::tile_sprite_data_list, 2)(*window));
    window->drawing()->draw_map_to_screen();
    auto& surface = window->drawing()->map_surface()->pixels();
    const auto before = surface.pixels();
    const auto screen_before = display.buffer()->pixels();
    const auto whole_redraw = [&] {
        window->drawing()->draw_map_layers_on_map_surface();
        return surface.pixels();
    };

    click(2, 2);  // water over land
    ASSERT_EQ(heard.size(), 1u) << "the click's step; its release adds nothing more to draw";
    EXPECT_FALSE(heard[0].whole_map) << "the journal names what the click and its repairs changed";
    EXPECT_TRUE(heard[0].bounds.has_value()) << "and the box of those tiles, which the window draws again";
    EXPECT_TRUE(heard[0].has_layer(document::EditLayer::tile));
    EXPECT_EQ(heard[0].tiles, (std::vector<document::Change::Tile>{{2, 2}}));
    const auto clicked = surface.pixels();
    EXPECT_NE(clicked, before);
    EXPECT_NE(display.buffer()->pixels(), screen_before) << "the screen shows the painted tile";
    EXPECT_EQ(whole_redraw(), clicked);

    window->on_menu_command(cmd::undo);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].cause, document::Change::Cause::undo);
    EXPECT_EQ(surface.pixels(), before);
    window->on_menu_command(cmd::redo);
    EXPECT_EQ(surface.pixels(), clicked);
    doc.remove_listener(id);
}

}  // namespace

TEST_F(MapStrokesTest, StrokesFollowEachStepsRules) {
    using C = shell::COMPOSITE_EDITOR_WINDOW;
    const std::vector<std::int32_t> tile_events{0, 1, 6, 7, 9, 13, 16, 17};
    const std::vector<std::int32_t> resource_events{0, 1, 2, 4, 6, 7, 9};
    const std::vector<std::int32_t> removal_tile_events{0, 1, 4, 6, 7, 9, 10, 13, 15, 16, 17, 18, 19};
    const std::vector<std::int32_t> removal_resource_events{0, 1, 2, 3, 4, 6, 7, 9};
    struct Row {
        const char* name;
        int mode, layer;
        Held held;
        Path path;
        const char* map;     // the map whose positions are checked
        Positions changed;   // ... and those that changed (none: nothing)
        Positions selected;  // the selection after the stroke
        std::vector<std::int32_t> ai, event;
    };
    const Held none = [](EditorWindow&) { return Ref<GAME_OBJECT>(); };
    const std::vector<Row> rows{
        {"water tiles over land, sea, a minor's land and the border ring", cmd::draw, cmd::edit_tile_layer,
         from(&C::tile_sprite_data_list, 2), {{3, 3}, {5, 5}, {6, 4}, {0, 4}}, "tile_map",
         {{3, 3}, {6, 4}, {0, 4}}, {}, all_ai, tile_events},
        {"the same tile again changes nothing and resets no stamp", cmd::draw, cmd::edit_tile_layer,
         from(&C::tile_sprite_data_list, 2), {{5, 5}, {6, 6}, {7, 7}}, "tile_map", {}, {}, {}, {}},
        {"road over own land, sea and land and water", cmd::draw, cmd::edit_road_layer,
         from(&C::road_sprite_data_list, 1), {{2, 2}, {5, 5}, {5, 1}, {4, 2}}, "road_map",
         {{2, 2}, {5, 1}, {4, 2}}, {}, {}, {}},
        {"rail over sea and neutral land", cmd::draw, cmd::edit_rail_layer, from(&C::rail_sprite_data_list, 1),
         {{3, 3}, {5, 5}, {2, 6}}, "rail_map", {{3, 3}, {2, 6}}, {}, {}, {}},
        {"land river over land and water, sea and a minor's land", cmd::draw, cmd::edit_river_layer,
         from(&C::river_sprite_data_list, 1), {{2, 2}, {4, 2}, {5, 5}, {6, 4}}, "river_map",
         {{2, 2}, {6, 4}}, {}, {}, {}},
        {"impassable terrain over a unit, a resource and sea", cmd::draw, cmd::edit_terrain_layer,
         impassable_terrain(), {{2, 2}, {3, 5}, {7, 3}, {5, 5}}, "terrain_map", {{2, 2}}, {}, {}, {6}},
        {"oil over the border ring, sea and a city", cmd::draw, cmd::edit_resource_layer, resource(1),
         {{0, 4}, {5, 5}, {2, 2}, {7, 3}}, "resource_map", {{0, 4}, {2, 2}, {7, 3}}, {}, all_ai, resource_events},
        {"a village is refused on the border ring", cmd::draw, cmd::edit_resource_layer, resource(3),
         {{2, 2}, {0, 4}, {5, 1}}, "resource_map", {{2, 2}, {5, 1}}, {}, all_ai, resource_events},
        {"a capital is placed by the click alone", cmd::draw, cmd::edit_resource_layer, resource(5),
         {{2, 2}, {3, 3}, {5, 1}}, "resource_map", {{2, 2}}, {}, all_ai, resource_events},
        {"symbols over sea and neutral land, not on land and water", cmd::draw, cmd::edit_symbol_layer,
         from(&C::symbol_sprite_data_list, 1), {{5, 5}, {4, 2}, {2, 6}}, "symbol_map", {{5, 5}, {2, 6}}, {}, {}, {}},
        {"units are placed by the click alone", cmd::draw, cmd::edit_unit_layer, unit(1, 4),
         {{2, 2}, {3, 3}, {5, 1}}, "unit_map", {{2, 2}}, {}, {}, {}},
        {"removing land tiles; the sea stays", cmd::remove_items, cmd::edit_tile_layer, none,
         {{3, 3}, {5, 5}, {6, 4}}, "tile_map", {{3, 3}, {6, 4}}, {}, all_ai, removal_tile_events},
        {"removing a unit on the way", cmd::remove_items, cmd::edit_unit_layer, none, {{2, 2}, {3, 5}, {5, 5}},
         "unit_map", {{3, 5}}, {}, {}, {}},
        {"removing a city on the way", cmd::remove_items, cmd::edit_resource_layer, none, {{5, 5}, {7, 3}, {2, 2}},
         "resource_map", {{7, 3}}, {}, all_ai, removal_resource_events},
        {"selecting one owner's land over a minor's land and sea", cmd::select_items, cmd::edit_tile_layer, none,
         {{2, 2}, {6, 4}, {5, 5}, {3, 3}}, "tile_map", {}, {{2, 2}, {3, 3}}, {}, {}},
        {"selecting any tile on the weather layer", cmd::select_items, cmd::edit_weather_layer, none,
         {{2, 2}, {5, 5}, {6, 4}}, "tile_map", {}, {{2, 2}, {5, 5}, {6, 4}}, {}, {}},
        {"selecting the resources on the way", cmd::select_items, cmd::edit_resource_layer, none,
         {{2, 2}, {7, 3}, {5, 5}}, "resource_map", {}, {{7, 3}}, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        edit_in(r.mode, r.layer, r.held);
        stamps_to(1);
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        stroke(r.path);
        EXPECT_EQ(changed_positions(*before, r.map), r.changed);
        EXPECT_EQ(selection(), r.selected);
        EXPECT_EQ(zero_stamps(campaign().ai_script_stamp_array()), r.ai);
        EXPECT_EQ(zero_stamps(campaign().event_script_stamp_array()), r.event);
        if (r.changed.empty()) {
            EXPECT_TRUE(deep_equal(window->campaign(), before));
            continue;
        }
        expect_one_stroke(before);
        // The next row starts from the small map again.
        window->on_menu_command(cmd::undo);
    }
}

TEST_F(MapStrokesTest, OneStrokeIsOneUndoStepAndMovingWithoutTheButtonEditsNothing) {
    using C = shell::COMPOSITE_EDITOR_WINDOW;
    layer(cmd::edit_road_layer);
    hold(from(&C::road_sprite_data_list, 1)(*window));
    const Ref<CAMPAIGN> before = deep_copy(window->campaign());

    // Without the button the pointer edits nothing, and records nothing.
    for (const auto& [x, y] : Path{{2, 2}, {3, 3}, {5, 1}}) move(x, y);
    EXPECT_TRUE(deep_equal(window->campaign(), before));
    EXPECT_EQ(window->commands().history().undo_count(), 0u);

    // Moving inside one tile, and coming back to a painted one, paints
    // nothing a second time; the button released outside the window closes
    // the stroke at the next move over it.
    move(2, 2);
    press(2, 2);
    move(3, 3);
    move(another_point_over(3, 3));
    move(5, 1);
    session->set_key_down(platform::virtual_key::left_button, false);
    EXPECT_TRUE(window->commands().history().redo_point_pending());
    move(off_map());
    EXPECT_FALSE(window->commands().history().redo_point_pending()) << "the move found the button released";
    EXPECT_EQ(changed_positions(*before, "road_map"), (Positions{{2, 2}, {3, 3}, {5, 1}}));
    const Ref<CAMPAIGN> after = deep_copy(window->campaign());
    move(4, 2);
    EXPECT_TRUE(deep_equal(window->campaign(), after)) << "the stroke has ended";

    window->on_menu_command(cmd::undo);
    EXPECT_TRUE(deep_equal(window->campaign(), before)) << "one Undo takes the whole stroke back";
    window->on_menu_command(cmd::redo);
    EXPECT_TRUE(deep_equal(window->campaign(), after)) << "Redo gives it as the release left it";
}

// Ctrl+Z in the middle of a stroke, the button held: the stroke ends there
// as one undo step, which Redo brings back whole; the pointer going on with
// the button held paints nothing more.
TEST_F(MapStrokesTest, UndoInTheMiddleOfAStrokeEndsItAndRedoBringsItBack) {
    using C = shell::COMPOSITE_EDITOR_WINDOW;
    layer(cmd::edit_road_layer);
    hold(from(&C::road_sprite_data_list, 1)(*window));
    const Ref<CAMPAIGN> before = deep_copy(window->campaign());
    move(2, 2);
    press(2, 2);
    move(3, 3);
    const Ref<CAMPAIGN> painted = deep_copy(window->campaign());
    window->user_char(26);  // Ctrl+Z
    EXPECT_TRUE(deep_equal(window->campaign(), before)) << "Undo takes the stroke back";
    move(5, 1);
    release(5, 1);
    EXPECT_TRUE(deep_equal(window->campaign(), before)) << "the stroke ended at the Undo";
    window->user_char(25);  // Ctrl+Y
    EXPECT_TRUE(deep_equal(window->campaign(), painted)) << "Redo gives the stroke as it was at the Undo";
    EXPECT_EQ(window->commands().history().undo_count(), 1u);
}

TEST_F(MapStrokesTest, CapitalQuestionEachTimeTheStrokeEntersTheCapital) {
    give_capitals(*window);
    document::run_repairs(campaign_files::EditKind::map_reshaped, window->commands().game(), false);
    layer(cmd::edit_resource_layer);
    mode(cmd::remove_items);
    stamps_to(1);
    const Ref<CAMPAIGN> before = deep_copy(window->campaign());
    const std::size_t boxes = session->boxes().size();

    // No, then Yes when the stroke comes back to it, each given from the
    // keyboard with the button held (answered with the mouse, the button
    // goes up on the box and the stroke ends: see the next test).
    move(2, 2);
    press(2, 2);
    session->answer_box_button_held(answer::no);
    move(7, 3);
    EXPECT_NE(at("resource_map", 7, 3), nullptr) << "No keeps the capital";
    EXPECT_TRUE(zero_stamps(campaign().event_script_stamp_array()).empty()) << "and resets no stamp";
    move(off_map());
    session->answer_box_button_held(answer::yes);
    move(7, 3);
    EXPECT_EQ(at("resource_map", 7, 3), nullptr) << "Yes removes it";
    const COUNTRY& owner = country(campaign(), 4);
    EXPECT_TRUE(owner.capitals_list()->is_empty());
    EXPECT_TRUE(owner.industrial_centers_list()->is_empty());
    EXPECT_TRUE(owner.supply_centers_list()->is_empty());
    release(7, 3);
    EXPECT_EQ(session->boxes().size(), boxes + 2) << "asked at each entry";
    EXPECT_EQ(session->boxes().back().style, 0x34u);
    EXPECT_TRUE(session->scripts_used_up());
    expect_one_stroke(before);
}

// Answered with the mouse, the capital question takes the button-up: the
// stroke ends there, one undo step, and the pointer going on over the map
// removes nothing more.
TEST_F(MapStrokesTest, ACapitalQuestionAnsweredWithTheMouseEndsTheStroke) {
    give_capitals(*window);
    document::run_repairs(campaign_files::EditKind::map_reshaped, window->commands().game(), false);
    auto city = ref_cast<RESOURCE>(resource_of(window->resource_sprite_data_list(), 4));
    campaign().resource_map()->put_at(city, 2, 2);
    layer(cmd::edit_resource_layer);
    mode(cmd::remove_items);
    const Ref<CAMPAIGN> before = deep_copy(window->campaign());
    auto& history = window->commands().history();
    const std::size_t steps = history.undo_count();

    move(4, 2);
    press(4, 2);
    session->answer_box(answer::yes);
    move(7, 3);
    EXPECT_EQ(at("resource_map", 7, 3), nullptr) << "Yes removes the capital";
    EXPECT_FALSE(platform::is_key_down(platform::virtual_key::left_button)) << "the button went up on the box";
    move(6, 4);
    move(2, 2);
    EXPECT_NE(at("resource_map", 6, 4), nullptr) << "the stroke ended at the box";
    EXPECT_NE(at("resource_map", 2, 2), nullptr);
    release(2, 2);
    EXPECT_EQ(history.undo_count(), steps + 1);
    window->on_menu_command(cmd::undo);
    EXPECT_TRUE(deep_equal(window->campaign(), before)) << "one Undo takes the stroke back";
    window->on_menu_command(cmd::redo);
    EXPECT_EQ(at("resource_map", 7, 3), nullptr) << "Redo removes the capital again";
    EXPECT_NE(at("resource_map", 6, 4), nullptr);
}

TEST_F(MapStrokesTest, MapTextsGoOnlyWhileThePointerStaysOnTheirTile) {
    for (const auto& [x, y] : Path{{6, 4}, {2, 2}}) campaign().text_map()->put_at(make_ref<MAP_TEXT>(), x, y);
    layer(cmd::edit_text_layer);
    mode(cmd::remove_items);
    move(5, 5);
    press(5, 5);
    move(6, 4);
    EXPECT_NE(campaign().text_map()->item_at(6, 4).get(), nullptr) << "entering the tile removes nothing";
    move(another_point_over(6, 4));
    EXPECT_EQ(campaign().text_map()->item_at(6, 4).get(), nullptr) << "the next move on the same tile does";
    move(2, 2);
    release(2, 2);
    EXPECT_NE(campaign().text_map()->item_at(2, 2).get(), nullptr);
}

TEST_F(MapStrokesTest, RemovingAUnitDropsItsOwnInitialUnitEntryOnly) {
    auto& list = two_corps_of_minor_9();
    layer(cmd::edit_unit_layer);
    mode(cmd::remove_items);
    stroke({{5, 5}, {6, 4}});
    EXPECT_EQ(at("unit_map", 6, 4), nullptr);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.first()->x(), 6);
    EXPECT_EQ(list.first()->y(), 2) << "the other corps keeps its entry";
}

// A removal whose repairs turn a unit elsewhere and drop an initial-unit
// entry: the window hears the tiles of both units and the units' lists, no
// record it cannot place, and the box it draws again gives the picture of a
// whole redraw.
TEST_F(MapStrokesTest, AUnitTheRepairsTurnIsDrawnAtItsTile) {
    auto& list = two_corps_of_minor_9();
    if (!window->main_menu().is_checked(cmd::three_d_units)) window->on_menu_command(cmd::three_d_units);
    document::Document& doc = window->commands().document();
    document::run_repairs(campaign_files::EditKind::object_removed, doc.game(), true);
    layer(cmd::edit_unit_layer);
    mode(cmd::remove_items);
    window->drawing()->draw_map_layers_on_map_surface();
    auto& surface = window->drawing()->map_surface()->pixels();
    // The corps that stays looks the other way: the repairs turn it back.
    auto& stays = static_cast<UNIT&>(*campaign().unit_map()->item_at(6, 2));
    const std::int32_t facing = stays.edge_id();
    stays.set_edge_id(facing ^ (campaign_files::facing_east | campaign_files::facing_west));
    std::vector<document::Change> heard;
    const auto id = doc.add_listener([&](const document::Change& c) {
        if (!c.shown) heard.push_back(c);
    });
    stroke({{5, 5}, {6, 4}});
    doc.remove_listener(id);
    EXPECT_EQ(at("unit_map", 6, 4), nullptr);
    EXPECT_EQ(list.count(), 1) << "the removed corps' entry went";
    EXPECT_EQ(stays.edge_id(), facing) << "the repairs turned the corps back";
    ASSERT_FALSE(heard.empty());
    const document::Change& step = heard.back();
    EXPECT_EQ(step.lists & document::Change::other_records, 0) << "every record the step touched was placed";
    EXPECT_NE(step.lists & document::Change::units, 0) << "the list that lost its entry";
    ASSERT_TRUE(step.bounds.has_value());
    EXPECT_TRUE(step.has_layer(document::EditLayer::unit));
    const std::vector<document::Change::Tile>& tiles = step.tiles;
    EXPECT_NE(std::find(tiles.begin(), tiles.end(), document::Change::Tile{6, 4}), tiles.end());
    EXPECT_NE(std::find(tiles.begin(), tiles.end(), document::Change::Tile{6, 2}), tiles.end())
        << "the corps turned is drawn where it stands";
    const auto drawn = surface.pixels();
    window->drawing()->draw_map_layers_on_map_surface();
    EXPECT_EQ(surface.pixels(), drawn) << "what the notice drew is the whole redraw's picture";
}

// A fully mobilised minor's unit that still has its own entry: a stroke
// drops the entry (any minor), a click keeps it (a mobilised minor keeps no
// initial units).
TEST_F(MapStrokesTest, AStrokeDropsAMobilisedMinorsEntryAndAClickKeepsIt) {
    auto& list = two_corps_of_minor_9();
    COUNTRY& minor = country(campaign(), 9);
    minor.set_alignment(2);
    minor.set_mobilization(100);
    layer(cmd::edit_unit_layer);
    mode(cmd::remove_items);
    stroke({{5, 5}, {6, 4}});
    EXPECT_EQ(at("unit_map", 6, 4), nullptr);
    ASSERT_EQ(list.count(), 1) << "the stroke dropped the removed unit's entry";
    EXPECT_EQ(list.first()->y(), 2);
    // The click keeps the entry (and the repairs that follow put the unit
    // its entry still names back on the map).
    move(off_map());
    move(6, 2);
    press(6, 2);
    release(6, 2);
    ASSERT_EQ(list.count(), 1) << "the click kept the entry";
    EXPECT_EQ(list.first()->y(), 2);
}

TEST_F(MapStrokesTest, ThePaletteKeysActOnTheTileThePointerRestsOn) {
    // Country 4's land (2, 2) holds the palette's first land tile; "+" gives
    // it the next entry.
    move(2, 2);
    const std::int32_t was = at("tile_map", 2, 2)->index();
    window->user_char('+');
    EXPECT_EQ(at("tile_map", 2, 2)->index(), was + 1);
}

TEST_F(MapStrokesTest, TheCursorAndStatusBarFollowThePointer) {
    using C = shell::COMPOSITE_EDITOR_WINDOW;
    give_capitals(*window);
    struct Row {
        const char* name;
        int mode, layer;
        Held held;
        std::function<void(EditorWindow&)> setup;  // null: none
        std::int32_t x, y;
        const char* cursor;
    };
    const auto select_first = [](std::int32_t x, std::int32_t y) {
        return [x, y](EditorWindow& w) { w.selection_list()->extend(MAP_POSITION::make(x, y)); };
    };
    const auto moving_from = [](std::int32_t x, std::int32_t y) {
        return [x, y](EditorWindow& w) {
            w.selection_list()->extend(MAP_POSITION::make(x, y));
            w.wait_to_move(true);
        };
    };
    const auto unit_at = [](std::int32_t kind, std::int32_t owner, std::int32_t x, std::int32_t y) {
        return [=](EditorWindow& w) {
            w.campaign()->unit_map()->put_at(prepared_unit(w, kind, owner, ""), x, y);
            w.selection_list()->extend(MAP_POSITION::make(x, y));
            w.wait_to_move(true);
        };
    };
    const Held none = [](EditorWindow&) { return Ref<GAME_OBJECT>(); };
    const std::vector<Row> rows{
        {"any tile is drawn anywhere", cmd::draw, cmd::edit_tile_layer, from(&C::tile_sprite_data_list, 2), {}, 5, 5, "draw"},
        {"a land river on land and water", cmd::draw, cmd::edit_river_layer, from(&C::river_sprite_data_list, 1), {}, 4, 2, "no"},
        {"a land river on land", cmd::draw, cmd::edit_river_layer, from(&C::river_sprite_data_list, 1), {}, 2, 2, "draw"},
        {"impassable terrain on a unit", cmd::draw, cmd::edit_terrain_layer, impassable_terrain(), {}, 3, 5, "no"},
        {"a road at sea", cmd::draw, cmd::edit_road_layer, from(&C::road_sprite_data_list, 1), {}, 5, 5, "no"},
        {"a capital shows what a click would test first", cmd::draw, cmd::edit_resource_layer, resource(5), {}, 2, 2, "draw"},
        {"a village on the border ring", cmd::draw, cmd::edit_resource_layer, resource(3), {}, 0, 4, "no"},
        {"oil on the border ring", cmd::draw, cmd::edit_resource_layer, resource(1), {}, 0, 4, "draw"},
        {"a symbol on land and water", cmd::draw, cmd::edit_symbol_layer, from(&C::symbol_sprite_data_list, 1), {}, 4, 2, "no"},
        {"texts anywhere", cmd::draw, cmd::edit_text_layer, none, {}, 5, 5, "draw"},
        {"a corps on its own land", cmd::draw, cmd::edit_unit_layer, unit(1, 4), {}, 2, 2, "draw"},
        {"a corps on a unit", cmd::draw, cmd::edit_unit_layer, unit(1, 4), {}, 3, 5, "no"},
        {"a corps on the border ring", cmd::draw, cmd::edit_unit_layer, unit(1, 4), {}, 0, 4, "no"},
        {"a corps of an annexed country", cmd::draw, cmd::edit_unit_layer, unit(1, 12), {}, 8, 6, "no"},
        {"a destroyer at sea", cmd::draw, cmd::edit_unit_layer, unit(16, 4), {}, 5, 5, "draw"},
        {"no unit prepared", cmd::draw, cmd::edit_unit_layer, none, {}, 2, 2, "no"},
        {"selecting the sea", cmd::select_items, cmd::edit_tile_layer, none, {}, 5, 5, "no"},
        {"selecting the first land tile", cmd::select_items, cmd::edit_tile_layer, none, {}, 2, 2, "select"},
        {"selecting another owner's land", cmd::select_items, cmd::edit_tile_layer, none, select_first(2, 2), 6, 4, "no"},
        {"selecting a resource", cmd::select_items, cmd::edit_resource_layer, none, {}, 7, 3, "select"},
        {"selecting where no resource is", cmd::select_items, cmd::edit_resource_layer, none, {}, 2, 2, "no"},
        {"removing the sea", cmd::remove_items, cmd::edit_tile_layer, none, {}, 5, 5, "no"},
        {"removing land", cmd::remove_items, cmd::edit_tile_layer, none, {}, 3, 3, "remove"},
        {"removing a unit", cmd::remove_items, cmd::edit_unit_layer, none, {}, 3, 5, "remove"},
        {"removing where no unit is", cmd::remove_items, cmd::edit_unit_layer, none, {}, 2, 2, "no"},
        {"the weather layer leaves the cursor", cmd::select_items, cmd::edit_weather_layer, none, {}, 5, 5, "arrow"},
        {"moving a major's corps onto the sea", cmd::draw, cmd::edit_unit_layer, none, moving_from(3, 5), 5, 5, "arrow"},
        {"moving a minor's corps onto the sea", cmd::draw, cmd::edit_unit_layer, none, unit_at(1, 9, 6, 4), 5, 5, "no"},
        {"moving rockets onto the sea", cmd::draw, cmd::edit_unit_layer, none, unit_at(9, 4, 2, 2), 5, 5, "no"},
        {"moving an air fleet onto the sea", cmd::draw, cmd::edit_unit_layer, none, unit_at(11, 4, 2, 2), 5, 5, "no"},
        {"moving a capital inside its country", cmd::draw, cmd::edit_resource_layer, none, moving_from(7, 3), 2, 2, "arrow"},
        {"moving a capital to another country", cmd::draw, cmd::edit_resource_layer, none, moving_from(7, 3), 2, 6, "no"},
        {"moving onto an occupied tile", cmd::draw, cmd::edit_resource_layer, none, moving_from(7, 3), 6, 4, "no"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        window->wait_to_move(false);
        edit_in(r.mode, r.layer, r.held);
        if (r.setup) r.setup(*window);
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        move(off_map());
        EXPECT_EQ(cursor(), "arrow") << "off the map";
        move(r.x, r.y);
        EXPECT_EQ(cursor(), r.cursor);
        expect_position_text(r.x, r.y);
        EXPECT_TRUE(deep_equal(window->campaign(), before)) << "the pointer changes nothing";
        if (r.setup) {
            campaign().unit_map()->put_at({}, 2, 2);
            if (r.y == 4 && r.x == 6 && r.layer == cmd::edit_unit_layer) campaign().unit_map()->put_at({}, 6, 4);
        }
    }
    window->wait_to_move(false);
    EXPECT_EQ(window->last_map_x_before_scroll(), 6 - window->map_offset_x());
    EXPECT_EQ(window->last_map_y_before_scroll(), 4 - window->map_offset_y());

    // Leaving the map and entering (0, 0) again: the tile counts as the one
    // left, so neither the cursor nor the palette's text changes.
    layer(cmd::edit_tile_layer);
    mode(cmd::draw);
    move(off_map());
    const std::string info = window->status_bar().part_text(1);
    move(0, 0);
    EXPECT_EQ(cursor(), "arrow");
    EXPECT_EQ(window->status_bar().part_text(1), info);
    move(1, 1);
    EXPECT_EQ(cursor(), "draw");
    expect_position_text(1, 1);
}

TEST_F(MapStrokesTest, TheExportOfSelectedPositionsNeedsATileSelection) {
    const auto enabled = [&] { return window->file_menu().is_enabled(texts::command::export_map_positions); };
    mode(cmd::select_items);
    move(2, 2);
    EXPECT_FALSE(enabled()) << "empty selection";
    stroke({{2, 2}, {3, 3}});
    move(3, 3);
    EXPECT_TRUE(enabled());
    layer(cmd::edit_weather_layer);
    window->selection_list()->extend(MAP_POSITION::make(5, 5));
    move(5, 5);
    EXPECT_FALSE(enabled()) << "not the tile layer";
}

TEST_F(MapStrokesTest, AStrokesTileStepsLeaveTheMapSurfaceAsAWholeRedrawWould) {
    // Water painted over land, a unit, a city and a minor's land: the
    // repairs take the unit and the city off the painted tiles, and the
    // borders of the neighbours follow.
    using C = shell::COMPOSITE_EDITOR_WINDOW;
    give_capitals(*window);
    document::run_repairs(campaign_files::EditKind::map_reshaped, window->commands().game(), false);
    window->drawing()->draw_map_layers_on_map_surface();
    layer(cmd::edit_tile_layer);
    hold(from(&C::tile_sprite_data_list, 2)(*window));
    stroke({{2, 2}, {3, 5}, {7, 3}, {6, 4}, {5, 5}});
    EXPECT_EQ(at("unit_map", 3, 5), nullptr);
    EXPECT_EQ(at("resource_map", 7, 3), nullptr);
    auto& surface = window->drawing()->map_surface()->pixels();
    const auto stepped = surface.pixels();
    window->drawing()->draw_map_layers_on_map_surface();
    std::size_t differ = 0;
    for (std::size_t i = 0; i < stepped.size(); ++i) differ += stepped[i] != surface.pixels()[i];
    EXPECT_EQ(differ, 0u);
}

// What a stroke and a palette key draw, on the map, the mini map and the
// screen, is what a whole redraw draws. The mini tiles of a tile overlap
// those of the later tiles beside and below it, and a tile's redraw reaches
// its neighbours: painted alone, or copied to the screen by its own box,
// the pictures differ by a few pixels around it.
TEST_F(MapStrokesTest, StrokesAndPaletteKeysDrawWhatAWholeRedrawDraws) {
    using C = shell::COMPOSITE_EDITOR_WINDOW;
    const auto owned = [&](std::int32_t type, std::int32_t owner) {
        auto t = ref_cast<TILE>(surface(window->tile_sprite_data_list(), type));
        t->set_country_id(owner);
        t->set_control_id(owner);
        return t;
    };
    // Land of three owners, row on row, so that a tile of another owner
    // painted among them shows where it overlaps them.
    const auto patchwork = [&] {
        for (std::int32_t y = 1; y <= 6; ++y)
            for (std::int32_t x = 1; x <= 7; ++x) campaign().tile_map()->put_at(owned(1, 4 + (x + 2 * y) % 3), x, y);
    };
    // The palette's third tile, of another owner, among the patchwork.
    const auto third_at = [&](std::int32_t x, std::int32_t y) {
        patchwork();
        auto third = deep_copy(window->tile_sprite_data_list()->i_th(3));
        static_cast<TILE&>(*third).set_country_id(6);
        static_cast<TILE&>(*third).set_control_id(6);
        campaign().tile_map()->put_at(third, x, y);
    };
    const auto sea = [&](std::int32_t x, std::int32_t y) { return at("tile_map", x, y)->type_id() == 2; };
    const auto key = [&](std::int32_t x, std::int32_t y, int k) {
        layer(cmd::edit_tile_layer);
        mode(cmd::draw);
        set_cursor_tile(x, y);
        window->user_char(k);
    };
    const auto owner_at = [&](std::int32_t x, std::int32_t y) { return static_cast<const TILE*>(at("tile_map", x, y))->control_id(); };
    struct Row {
        const char* name;
        std::function<void()> set_up, act;
        std::function<bool()> took_effect;
    };
    const std::vector<Row> rows{
        {"a stroke on the tile layer across three owners' land",
         [&] { patchwork(); },
         [&] {
             edit_in(cmd::draw, cmd::edit_tile_layer, [&](EditorWindow&) { return Ref<GAME_OBJECT>(owned(1, 9)); });
             stroke({{2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}, {5, 4}, {5, 5}});
         },
         [&] { return owner_at(3, 3) == 9 && owner_at(5, 5) == 9; }},
        {"a stroke of sea across land",
         [&] { patchwork(); },
         [&] {
             edit_in(cmd::draw, cmd::edit_tile_layer, from(&C::tile_sprite_data_list, 2));
             stroke({{6, 2}, {6, 3}, {5, 3}, {4, 5}});
         },
         [&] { return sea(6, 3) && sea(4, 5); }},
        {"+ over land", [&] { third_at(3, 3); }, [&] { key(3, 3, '+'); }, [&] { return at("tile_map", 3, 3)->index() == 4; }},
        {"- over land", [&] { third_at(4, 4); }, [&] { key(4, 4, '-'); }, [&] { return at("tile_map", 4, 4)->index() == 2; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.set_up();
        // From pictures drawn whole.
        differences_from_whole_redraw(*window);
        r.act();
        EXPECT_TRUE(r.took_effect()) << "the edit changed the map";
        EXPECT_EQ(describe(differences_from_whole_redraw(*window)), "");
    }
}
