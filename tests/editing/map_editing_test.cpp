// Clicks and keys on the editor's window (headless) that edit the map: each
// layer's placement rules, capitals, units and their initial-units entries,
// selection, removal and the palette keys. Every accepted edit is one undo
// step: Undo gives back the campaign as it was, Redo as the edit left it.
#include <gtest/gtest.h>

#include <functional>

#include "map_editing_fixture.hpp"
#include "whole_redraw_probe.hpp"

using namespace model;
using namespace editing_test;
namespace cmd = texts::command;
namespace answer = platform::answer;

// Each row draws one held object on one tile in draw mode and checks four things: which maps the
// click changed, which script stamps its repairs reset to zero, that the map now holds an equal
// but distinct copy, and that an accepted click is one undo step while a refused one records
// nothing.
TEST_F(MapEditingTest, DrawClicksFollowEachLayersRules) {
    using C = shell::COMPOSITE_EDITOR_WINDOW;
    // Stamp indices the test expects to read zero after an accepted tile or resource placement;
    // stamps_to(1) sets every stamp first, so zero_stamps lists exactly those the click reset.
    const std::vector<std::int32_t> tile_events{0, 1, 6, 7, 9, 13, 16, 17};
    const std::vector<std::int32_t> resource_events{0, 1, 2, 4, 6, 7, 9};
    // A row's changed set names the maps the click should alter; an empty set means the click is
    // refused, and then ai and event must list no zeroed stamps either.
    struct Row {
        const char* name;
        int layer;
        Held held;
        std::int32_t x, y;
        std::set<std::string> changed;  // none: refused
        std::vector<std::int32_t> ai, event;
    };
    // The same tile can accept one object and refuse another: at (4,2) a river of palette entry 1
    // is refused but entry 3 is placed, and a village there is refused while terrain and rail are
    // placed. Impassable terrain is refused under the unit at (3,5) and the resource at (7,3), but
    // placed on empty land at (2,2).
    const std::vector<Row> rows{
        {"water tile over land", cmd::edit_tile_layer, from(&C::tile_sprite_data_list, 2), 3, 3, {"tile_map"}, all_ai, tile_events},
        {"tile on the border ring", cmd::edit_tile_layer, from(&C::tile_sprite_data_list, 1), 0, 6, {"tile_map"}, all_ai, tile_events},
        {"river on own land", cmd::edit_river_layer, from(&C::river_sprite_data_list, 1), 2, 2, {"river_map"}, {}, {}},
        {"land river on land and water", cmd::edit_river_layer, from(&C::river_sprite_data_list, 1), 4, 2, {}, {}, {}},
        {"coast river on land and water", cmd::edit_river_layer, from(&C::river_sprite_data_list, 3), 4, 2, {"river_map"}, {}, {}},
        {"river at sea", cmd::edit_river_layer, from(&C::river_sprite_data_list, 1), 5, 5, {}, {}, {}},
        {"terrain on land and water", cmd::edit_terrain_layer, from(&C::terrain_sprite_data_list, 1), 4, 2, {"terrain_map"}, {}, {6}},
        {"impassable terrain under a unit", cmd::edit_terrain_layer, impassable_terrain(), 3, 5, {}, {}, {}},
        {"impassable terrain under a resource", cmd::edit_terrain_layer, impassable_terrain(), 7, 3, {}, {}, {}},
        {"impassable terrain on empty land", cmd::edit_terrain_layer, impassable_terrain(), 2, 2, {"terrain_map"}, {}, {6}},
        {"terrain at sea", cmd::edit_terrain_layer, from(&C::terrain_sprite_data_list, 1), 5, 5, {}, {}, {}},
        {"road on own land", cmd::edit_road_layer, from(&C::road_sprite_data_list, 1), 5, 1, {"road_map"}, {}, {}},
        {"rail at sea", cmd::edit_rail_layer, from(&C::rail_sprite_data_list, 1), 5, 5, {}, {}, {}},
        {"rail on land and water", cmd::edit_rail_layer, from(&C::rail_sprite_data_list, 1), 4, 2, {"rail_map"}, {}, {}},
        {"symbol at sea", cmd::edit_symbol_layer, from(&C::symbol_sprite_data_list, 1), 5, 5, {"symbol_map"}, {}, {}},
        {"symbol on land and water", cmd::edit_symbol_layer, from(&C::symbol_sprite_data_list, 1), 4, 2, {}, {}, {}},
        {"symbol on neutral land", cmd::edit_symbol_layer, from(&C::symbol_sprite_data_list, 1), 2, 6, {"symbol_map"}, {}, {}},
        {"village on the border ring", cmd::edit_resource_layer, resource(3), 0, 4, {}, {}, {}},
        {"oil on the border ring", cmd::edit_resource_layer, resource(1), 0, 4, {"resource_map"}, all_ai, resource_events},
        {"mine at sea", cmd::edit_resource_layer, resource(2), 5, 5, {}, {}, {}},
        {"land village on land and water", cmd::edit_resource_layer, resource(3), 4, 2, {}, {}, {}},
        {"village on own land", cmd::edit_resource_layer, resource(3), 5, 1, {"resource_map"}, all_ai, resource_events},
        {"resource layer holding a tile", cmd::edit_resource_layer, from(&C::tile_sprite_data_list, 1), 3, 3, {}, {}, {}},
        {"unit layer with no unit prepared", cmd::edit_unit_layer, [](EditorWindow&) { return Ref<GAME_OBJECT>(); }, 3, 3, {}, {}, {}},
    };
    // All rows run on one campaign in this order, so each row sees what the accepted rows before
    // it left on the map.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        layer(r.layer);
        // Choosing a layer must leave draw mode checked; otherwise the click would be judged under
        // another mode's rules.
        ASSERT_TRUE(window->main_menu().is_checked(cmd::draw));
        // The Held factory is called on the live window for each row; for the unit-layer row it
        // yields a null Ref.
        const Ref<GAME_OBJECT> held = r.held(*window);
        hold(held);
        stamps_to(1);
        // A deep copy, so that the edit cannot reach the snapshot that changed_maps and the Undo
        // check compare against.
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        // Taken before the click so expect_one_undo_step can require exactly one more undo point,
        // or none for a refused row.
        const std::size_t undo_count = window->commands().history().undo_count();
        click(r.x, r.y);
        // changed_maps compares each of the nine named maps of the snapshot with the live campaign
        // by deep_equal.
        EXPECT_EQ(changed_maps(*before), r.changed);
        EXPECT_EQ(zero_stamps(campaign().ai_script_stamp_array()), r.ai);
        EXPECT_EQ(zero_stamps(campaign().event_script_stamp_array()), r.event);
        if (!r.changed.empty()) {
            // Every accepted row changes exactly one map, so the first name in the set is the map
            // that received the object.
            const GAME_OBJECT* placed = at(*r.changed.begin(), r.x, r.y);
            ASSERT_TRUE(placed);
            EXPECT_NE(placed, held.get()) << "the map holds a copy, never the held object";
            EXPECT_TRUE(deep_equal(placed, held.get()));
        }
        // A row counts as accepted exactly when some map changed.
        expect_one_undo_step(before, !r.changed.empty(), undo_count);
    }
}

// What each click tells the window to draw: the tile clicked on the layer
// edited; for a click whose repairs may reach any tile, the tiles the
// journal saw the click and its repairs change; nothing for a refused
// click; the release adds nothing the window must draw.
TEST_F(MapEditingTest, EachClickTellsTheWindowWhatToDraw) {
    using C = shell::COMPOSITE_EDITOR_WINDOW;
    // One string per change the window has not yet drawn, for example " (3,3) tile" for a tile
    // placed at (3,3) on the tile layer.
    std::vector<std::string> heard;
    // The listener captures heard by reference, so it is removed at the end of the test before
    // heard goes out of scope.
    const auto id = window->commands().document().add_listener([&](const document::Change& c) {
        // Changes already shown are skipped; only what the window still has to draw is recorded.
        if (c.shown) return;
        // The string begins with "whole map" when the change covers the whole map, then lists each
        // tile as " (x,y)", then the names of the layers among these four that the change touches;
        // other layers add no name.
        std::string s = c.whole_map ? "whole map" : "";
        for (const auto& t : c.tiles) s += " (" + std::to_string(t.x) + "," + std::to_string(t.y) + ")";
        for (const auto& [layer, name] : {std::pair{document::EditLayer::tile, " tile"}, {document::EditLayer::river, " river"},
                                          {document::EditLayer::resource, " resource"}, {document::EditLayer::unit, " unit"}})
            if (c.has_layer(layer)) s += name;
        heard.push_back(s);
    });
    struct Row {
        const char* name;
        int layer;
        int mode;
        Held held;
        std::int32_t x, y;
        std::vector<std::string> heard;
    };
    // Remove rows hold nothing; the click acts on what the map already has.
    const Held nothing = [](EditorWindow&) { return Ref<GAME_OBJECT>(); };
    // The refused river at sea expects an empty list: nothing at all is heard, not even an empty
    // change.
    const std::vector<Row> rows{
        {"water tile over land", cmd::edit_tile_layer, cmd::draw, from(&C::tile_sprite_data_list, 2), 3, 3,
         {" (3,3) tile"}},
        {"river on own land", cmd::edit_river_layer, cmd::draw, from(&C::river_sprite_data_list, 1), 2, 2, {" (2,2) river"}},
        {"village on own land", cmd::edit_resource_layer, cmd::draw, resource(3), 5, 1, {" (5,1) resource"}},
        {"river at sea, refused", cmd::edit_river_layer, cmd::draw, from(&C::river_sprite_data_list, 1), 5, 5, {}},
        {"a unit removed", cmd::edit_unit_layer, cmd::remove_items, nothing, 3, 5, {" (3,5) unit"}},
        {"a land tile removed", cmd::edit_tile_layer, cmd::remove_items, nothing, 2, 6, {" (2,6) tile"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        layer(r.layer);
        // The previous row may have left another mode checked, so the row's mode command is sent
        // only when that mode is not already checked.
        if (!window->main_menu().is_checked(r.mode)) window->on_menu_command(r.mode);
        hold(r.held(*window));
        // Cleared right before the click, so the comparison covers the press and its release only;
        // an exact match also proves the release added no change.
        heard.clear();
        click(r.x, r.y);
        EXPECT_EQ(heard, r.heard);
    }
    // Removing the listener here keeps the document from calling a lambda whose captured vector is
    // about to be destroyed.
    window->commands().document().remove_listener(id);
}

// An edit step whose tiles lie far apart, beyond the view and in two of its
// corners: the window draws the part of the view those in it reach, and the
// pictures, on the map, the mini map and the screen, are those of a whole
// redraw.
TEST_F(MapEditingTest, TilesSpreadBeyondTheViewAreDrawnWhereTheViewShowsThem) {
    // 120 by 80 tiles, so that tiles can be placed well past the view's right edge.
    window->map_commands().resize_maps(120, 80);  // wider and taller than the view
    render::MapView& view = *window->drawing();
    // Its result is discarded; only differences arising after this call are checked at the end.
    differences_from_whole_redraw(*window);  // from pictures drawn whole
    const std::int32_t columns = view.max_visible_horizontal_tiles(), rows = view.max_visible_vertical_tiles();
    // The hundred far tiles use columns columns+4 to columns+7, so the map must be wider than
    // columns+7; requiring more than columns+8 ensures every one of them lies on the map.
    ASSERT_GT(window->map_width(), columns + 8) << "the map reaches beyond the view";
    document::Document& doc = window->commands().document();
    std::vector<document::Change> heard;
    // Only unshown changes are kept, as in the test above.
    const auto id = doc.add_listener([&](const document::Change& c) {
        if (!c.shown) heard.push_back(c);
    });
    // The tiles below are put straight onto the tile map inside this open edit; step_edit receives
    // no tile list, so the 102 spread tiles checked later can only come from these puts.
    doc.begin_edit();
    // Each placed tile is palette entry 1 with both country and control set to the given owner.
    auto land = [&](std::int32_t x, std::int32_t y, std::int32_t owner) {
        auto t = ref_cast<TILE>(surface(window->tile_sprite_data_list(), 1));
        t->set_country_id(owner);
        t->set_control_id(owner);
        campaign().tile_map()->put_at(t, x, y);
    };
    // Two tiles in the view's corners, and a hundred beyond its right edge
    // and down to the map's foot: their box holds the whole view, and more
    // rows than the mini map draws again row by row.
    land(1, 1, 4);
    // The second corner, two tiles in from the view's bottom-right edge, so the two corner tiles
    // together span nearly the whole view.
    land(columns - 2, rows - 2, 4);
    // n % 4 picks one of four columns and n / 4 a row every third line: n = 0 gives (columns+4,
    // 0), n = 5 gives (columns+5, 3), and n = 99 gives (columns+7, 72), still inside the 80-row
    // map.
    for (std::int32_t n = 0; n < 100; ++n) land(columns + 4 + n % 4, (n / 4) * 3, 5);
    doc.step_edit({}, document::place_no_record);
    // Committing is what delivers the change to the listener, so it must come before the listener
    // is removed.
    doc.commit_pending_edit();
    doc.remove_listener(id);
    ASSERT_FALSE(heard.empty());
    // 102 tiles are the two corner tiles plus the hundred beyond the view, too many to be listed
    // one by one.
    EXPECT_TRUE(heard.front().whole_map) << "more tiles than a change lists one by one";
    ASSERT_TRUE(heard.front().bounds.has_value());
    EXPECT_FALSE(heard.front().spread_overflowed);
    EXPECT_EQ(heard.front().spread.size(), 102u);
    // describe returns an empty string when the picture drawn after the change matches a whole
    // redraw.
    EXPECT_EQ(describe(differences_from_whole_redraw(*window)), "");
}

// A land tile removed under a road and a river, which its repairs take off
// with it: what the window draws of the change, on the map, the mini map
// and the screen, is the picture of a whole redraw.
TEST_F(MapEditingTest, ARemovedTileAndWhatItsRepairsTookAreDrawnAsAWholeRedrawDraws) {
    using C = shell::COMPOSITE_EDITOR_WINDOW;
    // Road and river are put straight onto the maps under the land tile at (2,6), with no undo
    // step, so that removing the tile has something for its repairs to take.
    campaign().road_map()->put_at(deep_copy(from(&C::road_sprite_data_list, 1)(*window)), 2, 6);
    campaign().river_map()->put_at(deep_copy(from(&C::river_sprite_data_list, 1)(*window)), 2, 6);
    // The direct puts above were never drawn, so the pictures are brought to a whole redraw before
    // the click.
    differences_from_whole_redraw(*window);  // from pictures drawn whole
    layer(cmd::edit_tile_layer);
    window->on_menu_command(cmd::remove_items);
    // Removal leaves another tile in the place rather than an empty one, so the changed index is
    // what shows the removal happened.
    const std::int32_t was = at("tile_map", 2, 6)->index();
    click(2, 6);
    ASSERT_NE(at("tile_map", 2, 6)->index(), was) << "the tile was removed";
    EXPECT_EQ(at("road_map", 2, 6), nullptr) << "its repairs took the road";
    EXPECT_EQ(at("river_map", 2, 6), nullptr) << "and the river";
    EXPECT_EQ(describe(differences_from_whole_redraw(*window)), "");
}

// Every change of the selection draws the tiles that gained or lost a mark
// as a whole redraw lays them: the mark under the grid and the borders, and
// gone from the screen when the selection goes, whatever empties it.
TEST_F(MapEditingTest, SelectionMarksAreDrawnAsAWholeRedrawDrawsThem) {
    struct Row {
        const char* name;
        std::function<void()> act;
    };
    // The popup answer is queued before the press so the menu the right click opens is answered at
    // once; only the button-down is sent.
    const auto right_click = [&](std::int32_t x, std::int32_t y) {
        session->answer_popup(0);
        window->user_right_button_down(0, tile_point(*window, x, y));
    };
    // The rows act in order on one selection: the fourth click takes off the mark the first one
    // set, and the cancelled Map Size dialog empties what remains.
    const std::vector<Row> rows{
        {"a Select-mode click marks a land tile", [&] { click(2, 2); }},
        {"a second land tile joins the selection", [&] { click(5, 1); }},
        {"the view centred on a tile keeps the marks under the grid",
         [&] { window->drawing()->center_map_on_map_position(*MAP_POSITION::make(4, 3), true); }},
        {"a click takes a mark off", [&] { click(2, 2); }},
        {"Map Size cancelled empties the selection", [&] {
             session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
             window->on_menu_command(cmd::edit_map_size);
         }},
        {"a right click marks the tile its menu acts on", [&] { right_click(5, 1); }},
    };
    // The grid is switched on only if it is off, so the marks are checked against a picture that
    // has the grid drawn over them.
    if (!window->main_menu().is_checked(cmd::grid)) window->on_menu_command(cmd::grid);
    layer(cmd::edit_tile_layer);
    // Select mode on the tile layer, where a left click toggles a tile's mark.
    window->on_menu_command(cmd::select_items);
    differences_from_whole_redraw(*window);  // from pictures drawn whole
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.act();
        // Each act is compared at once, so a mark left behind by one step is not hidden by a later
        // full redraw.
        EXPECT_EQ(describe(differences_from_whole_redraw(*window)), "");
    }
}

// The river's name, the city's name and level, and the fortification's overrun flag pass to the
// object that replaces them, each checked on what ends up on the map.
TEST_F(MapEditingTest, NamesLevelsAndOverrunCarryOverToTheHeldObject) {
    // A river drawn over a named river takes its name, and keeps it for the
    // next river on empty land.
    layer(cmd::edit_river_layer);
    // The named river is put straight onto the map at (2,2), with no undo step.
    auto named = ref_cast<TERRAIN>(surface(window->river_sprite_data_list(), 1));
    named->set_name("Amur");
    campaign().river_map()->put_at(named, 2, 2);
    // The held river is a fresh copy without the name; only the click on (2,2) can give it one.
    hold(surface(window->river_sprite_data_list(), 1));
    click(2, 2);
    // The second click lands on empty land, so the name found at (3,3) must have come from the
    // held object.
    click(3, 3);
    EXPECT_EQ(static_cast<const TERRAIN*>(at("river_map", 3, 3))->name(), "Amur");

    // A capital over a city keeps the city's name and level.
    layer(cmd::edit_resource_layer);
    // Resource 5 is placed over the city the small map has at (7,3); the expected name and level
    // are that city's.
    hold(resource_of(window->resource_sprite_data_list(), 5));
    click(7, 3);
    const auto* capital = static_cast<const RESOURCE*>(at("resource_map", 7, 3));
    ASSERT_TRUE(capital);
    EXPECT_EQ(capital->id(), 5);
    EXPECT_EQ(capital->name(), "Harbin");
    EXPECT_EQ(capital->level(), 3);

    // A fortress over a fortification keeps destroy_on_overrun; a village
    // over a fortress keeps name and level only.
    auto fortification = ref_cast<FORTIFICATION>(resource_of(window->resource_sprite_data_list(), 6));
    // Set on the object before it is put on the map, so the flag and name checked below must have
    // passed to the fortress.
    fortification->set_destroy_on_overrun(true);
    fortification->set_name("Line");
    campaign().resource_map()->put_at(fortification, 2, 2);
    hold(resource_of(window->resource_sprite_data_list(), 7));
    click(2, 2);
    // dynamic_cast, not static_cast, so a placed object of the wrong kind fails the assertion
    // instead of being read as a fortification.
    const auto* fortress = dynamic_cast<const FORTIFICATION*>(at("resource_map", 2, 2));
    ASSERT_TRUE(fortress);
    EXPECT_TRUE(fortress->destroy_on_overrun());
    EXPECT_EQ(fortress->name(), "Line");
    hold(resource_of(window->resource_sprite_data_list(), 3));
    click(2, 2);
    const auto* village = static_cast<const RESOURCE*>(at("resource_map", 2, 2));
    EXPECT_EQ(village->id(), 3);
    EXPECT_EQ(village->name(), "Line");
    // The village is not a FORTIFICATION, so it has no overrun flag to keep even though it took
    // the name.
    EXPECT_EQ(dynamic_cast<const FORTIFICATION*>(village), nullptr);
}

// A question box shown during a press takes the press's button-up: on the
// screen the designer lets the button go to answer it, and the map hears
// no release. The click's edit is closed all the same, by what comes next
// (a key, a command, a press, a move of the pointer), as the release would
// have closed it: Redo brings a capital's removal back after its Undo, each
// removal is an undo step of its own, and the pointer moved on after the
// answer edits nothing.
TEST_F(MapEditingTest, AClickWhoseButtonUpAQuestionBoxTookIsOneUndoStepOfItsOwn) {
    give_capitals(*window);
    // A plain city at (2,2) that a wrongly open stroke would remove when the pointer passes over
    // it.
    auto city = ref_cast<RESOURCE>(resource_of(window->resource_sprite_data_list(), 4));
    campaign().resource_map()->put_at(city, 2, 2);
    layer(cmd::edit_resource_layer);
    window->on_menu_command(cmd::remove_items);
    auto& history = window->commands().history();
    const std::size_t steps = history.undo_count();
    // True when the resource at (x,y) exists and has id 5.
    const auto capital = [&](std::int32_t x, std::int32_t y) {
        const auto* r = dynamic_cast<const RESOURCE*>(at("resource_map", x, y));
        return r && r->id() == 5;
    };
    // The press the box answers: the button goes up on the box, and no
    // button-up comes to the window.
    const auto press_answered = [&](std::int32_t x, std::int32_t y, int answer) {
        // The answer is queued before the press; the left button is reported down only for the
        // press and up again before any button-up could reach the window, which is how the box
        // takes the release.
        const std::size_t boxes = session->boxes().size();
        session->answer_box(answer);
        session->set_key_down(platform::virtual_key::left_button, true);
        window->user_left_button_down(0, tile_point(*window, x, y));
        session->set_key_down(platform::virtual_key::left_button, false);
        ASSERT_EQ(session->boxes().size(), boxes + 1) << "the capital question";
    };
    const auto key = [&](int character) {
        window->user_char(character);
        // Without this tick Undo and Redo are not enabled, and the keys below would do nothing.
        window->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);  // the tick that enables Undo and Redo
    };
    constexpr int ctrl_z = 26, ctrl_y = 25;

    // Answered No, the press leaves no stroke behind it: the pointer moved
    // over the city afterwards removes nothing.
    press_answered(6, 4, answer::no);
    // No button is held, so if the answered press had left a stroke open this move could remove
    // the city at (2,2).
    window->user_mouse_move(0, tile_point(*window, 2, 2));
    EXPECT_TRUE(capital(6, 4));
    EXPECT_TRUE(at("resource_map", 2, 2)) << "no button held: the move removes nothing";
    // The refused removal added no undo point.
    EXPECT_EQ(history.undo_count(), steps);

    press_answered(7, 3, answer::yes);
    ASSERT_FALSE(capital(7, 3));
    // Undo by key, so the history is checked through the same path the designer uses.
    key(ctrl_z);
    EXPECT_TRUE(capital(7, 3)) << "Undo brings the capital back";
    EXPECT_TRUE(history.can_redo());
    EXPECT_TRUE(window->main_menu().is_enabled(cmd::redo));
    key(ctrl_y);
    EXPECT_FALSE(capital(7, 3)) << "Redo takes it away again";
    // Undo and Redo leave one step recorded for the removal.
    EXPECT_EQ(history.undo_count(), steps + 1);

    // Undo again so both capitals stand before the two back-to-back removals; the next press
    // discards the pending Redo.
    key(ctrl_z);
    ASSERT_TRUE(capital(7, 3));
    // Two removals, the pointer not moved over the map between them.
    press_answered(7, 3, answer::yes);
    press_answered(6, 4, answer::yes);
    EXPECT_FALSE(capital(7, 3));
    EXPECT_FALSE(capital(6, 4));
    key(ctrl_z);
    EXPECT_TRUE(capital(6, 4)) << "one Undo, the last removal";
    EXPECT_FALSE(capital(7, 3)) << "the first stays removed";
    key(ctrl_z);
    EXPECT_TRUE(capital(7, 3));
    key(ctrl_y);
    key(ctrl_y);
    EXPECT_FALSE(capital(7, 3));
    EXPECT_FALSE(capital(6, 4));
    // Two separate steps, and the last Redo leaves nothing to redo.
    EXPECT_EQ(history.undo_count(), steps + 2);
    EXPECT_FALSE(history.can_redo());
    // The city at (2,2) survived every step above.
    EXPECT_TRUE(at("resource_map", 2, 2));
}

TEST_F(MapEditingTest, CapitalsFollowTheCapitalRulesWithTheirWarnings) {
    layer(cmd::edit_resource_layer);
    // Capitals list of the given country.
    const auto capitals = [&](std::int32_t id) { return country(campaign(), id).capitals_list(); };
    // The expected box text: the warning heading, a colon and two spaces, the rule's text, then a
    // tab.
    const auto warning = [&](const char* key) {
        return test_text("#WARNING=") + ":  " + test_text(key) + "\t";
    };
    struct Row {
        const char* name;
        std::int32_t x, y;
        const char* warning;  // null: placed
    };
    // Row order matters: (3,3) is placed twice with no warning and still one entry, and only then
    // is (2,2) refused because country 4 already has a capital.
    const std::vector<Row> rows{
        {"on neutral land", 2, 6, "#CAPITALS_NEUTRAL_COUNTRIES_WARNING="},
        {"on land of an annexed country", 8, 6, "#CAPITALS_ANNEXED_COUNTRIES_WARNING="},
        {"the first of country 4", 3, 3, nullptr},
        {"again on the same tile", 3, 3, nullptr},
        {"a second of country 4", 2, 2, "#CAPITALS_EXISTS_WARNING="},
        {"the first of minor 9", 6, 4, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hold(resource_of(window->resource_sprite_data_list(), 5));
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        const std::size_t boxes = session->boxes().size();
        const std::size_t undo_count = window->commands().history().undo_count();
        // The OK answer is queued before the click, so the warning box is answered when it
        // appears.
        if (r.warning) session->answer_box(answer::ok);
        click(r.x, r.y);
        if (r.warning) {
            ASSERT_EQ(session->boxes().size(), boxes + 1);
            EXPECT_EQ(session->boxes().back().text, warning(r.warning));
            EXPECT_EQ(session->boxes().back().caption, test_text("#EDITOR_TITLE="));
            EXPECT_EQ(session->boxes().back().style, 0x30);
        } else {
            EXPECT_EQ(session->boxes().size(), boxes);
            // The owner is read from the tile under the click, so each placed row checks the lists
            // of the country that holds that land.
            const std::int32_t owner = static_cast<const TILE*>(at("tile_map", r.x, r.y))->country_id();
            const COUNTRY& o = country(campaign(), owner);
            // Placing a capital puts one entry at the click into the capitals, industrial centres
            // and supply centres lists alike.
            for (const auto* list : {&o.capitals_list(), &o.industrial_centers_list(), &o.supply_centers_list()}) {
                ASSERT_EQ((*list)->count(), 1) << "one entry, also after the second placement";
                EXPECT_EQ((*list)->first()->x(), r.x);
                EXPECT_EQ((*list)->first()->y(), r.y);
            }
        }
        // Only rows without a warning are accepted edits.
        expect_one_undo_step(before, r.warning == nullptr, undo_count);
    }
    EXPECT_EQ(capitals(7)->count(), 0);
    // Each queued box answer was consumed; an answer left over would mean a warning the test
    // expected never appeared.
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(MapEditingTest, UnitsStandWhereTheyMayAndKeepTheirInitialUnitsEntries) {
    layer(cmd::edit_unit_layer);
    country(campaign(), 9).set_mobilization(50);
    struct Row {
        const char* name;
        std::int32_t type, country;  // unit type, owner
        std::int32_t x, y;
        bool placed;
        bool recorded;
    };
    // Only the minor's units (country 9) add initial-units entries; units of major 4 are placed
    // without one.
    const std::vector<Row> rows{
        {"corps of a major on its land", 1, 4, 3, 3, true, false},
        {"air fleet of a minor on its land", 11, 9, 6, 4, true, true},
        {"destroyer of a major at sea", 16, 4, 5, 5, true, false},
        {"destroyer of a minor at sea", 16, 9, 7, 7, true, true},
        {"corps at sea", 1, 4, 3, 7, false, false},
        {"destroyer on land", 16, 4, 2, 2, false, false},
        {"corps on the border ring", 1, 4, 0, 4, false, false},
        {"corps on a tile with a unit", 1, 4, 3, 5, false, false},
        {"corps of an annexed country", 1, 12, 8, 6, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each unit is named after its row, so no two prepared units are equal by value.
        const Ref<UNIT> unit = prepared_unit(*window, r.type, r.country, std::string("Unit ") + r.name);
        ASSERT_TRUE(unit);
        hold(unit);
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        const std::size_t undo_count = window->commands().history().undo_count();
        const auto& initial = country(campaign(), r.country).initial_units_list();
        // The count before the click; a recorded row must add exactly one entry.
        const std::int32_t entries = initial->count();
        click(r.x, r.y);
        // Unlike palette objects, the prepared unit itself goes onto the map, not a copy.
        EXPECT_EQ(at("unit_map", r.x, r.y) == unit.get(), r.placed) << "the prepared unit itself stands on the map";
        EXPECT_EQ(initial->count(), entries + (r.recorded ? 1 : 0));
        if (r.recorded) { EXPECT_EQ(initial->last()->object().get(), unit.get()) << "the entry holds that same unit"; }
        // After a placement the held object is no longer that unit, so a second click cannot place
        // it twice.
        if (r.placed) { EXPECT_NE(window->last_sprite_selected().get(), unit.get()) << "no unit serves a second click"; }
        expect_one_undo_step(before, r.placed, undo_count);
    }
    // With nothing held a further click places nothing.
    hold({});
    const std::size_t undo_count = window->commands().history().undo_count();
    click(2, 2);
    EXPECT_EQ(window->commands().history().undo_count(), undo_count);
}

TEST_F(MapEditingTest, RemovingOneOfTwoEqualUnitsKeepsTheOthersEntry) {
    // Two unnamed corps of a minor, as the dialog would prepare them.
    country(campaign(), 9).set_mobilization(50);
    // A copy of the minor's land at (6,4) is put at (6,2), so the second corps also stands on the
    // minor's land.
    auto land = ref_cast<TILE>(deep_copy(window->campaign()->tile_map()->item_at(6, 4)));
    campaign().tile_map()->put_at(land, 6, 2);
    layer(cmd::edit_unit_layer);
    // Both corps are unnamed and of the same type and owner, so their entries are equal by value;
    // the removal must pick the entry by the unit it refers to.
    const Ref<UNIT> first = prepared_unit(*window, 1, 9, "");
    const Ref<UNIT> second = prepared_unit(*window, 1, 9, "");
    hold(first);
    click(6, 4);
    hold(second);
    click(6, 2);
    const auto& initial = country(campaign(), 9).initial_units_list();
    ASSERT_EQ(initial->count(), 2);

    window->on_menu_command(cmd::remove_items);
    const Ref<CAMPAIGN> before = deep_copy(window->campaign());
    const std::size_t undo_count = window->commands().history().undo_count();
    click(6, 4);
    EXPECT_FALSE(at("unit_map", 6, 4));
    ASSERT_EQ(initial->count(), 1);
    // The entry that remains refers to the unit still on the map at (6,2).
    EXPECT_EQ(initial->first()->object().get(), second.get()) << "the unit still on the map keeps its entry";
    expect_one_undo_step(before, true, undo_count);
}

TEST_F(MapEditingTest, RemoveModeRemovesWhatTheLayerHolds) {
    // Setup by clicks: a river at (2,2), then country 4's capital at (3,3), then a text put
    // straight onto the text map at (6,4).
    layer(cmd::edit_river_layer);
    hold(surface(window->river_sprite_data_list(), 1));
    click(2, 2);
    layer(cmd::edit_resource_layer);
    hold(resource_of(window->resource_sprite_data_list(), 5));
    click(3, 3);  // the capital of country 4
    auto& text_map = *campaign().text_map();
    text_map.put_at(make_ref<MAP_TEXT>(), 6, 4);
    window->on_menu_command(cmd::remove_items);

    const std::vector<std::int32_t> tile_events{0, 1, 4, 6, 7, 9, 10, 13, 15, 16, 17, 18, 19};
    const std::vector<std::int32_t> resource_events{0, 1, 2, 3, 4, 6, 7, 9};
    struct Row {
        const char* name;
        int layer;
        std::int32_t x, y;
        int answer;  // 0: no question
        std::set<std::string> changed;
        std::vector<std::int32_t> ai, event;
    };
    // Order matters: the capital is first kept by answering No, a city at (7,3) is removed without
    // a question, and then the capital at (3,3) is removed by answering Yes.
    const std::vector<Row> rows{
        {"a sea tile", cmd::edit_tile_layer, 5, 5, 0, {}, {}, {}},
        {"an empty river place", cmd::edit_river_layer, 3, 3, 0, {}, {}, {}},
        {"a river", cmd::edit_river_layer, 2, 2, 0, {"river_map"}, {}, {}},
        {"a capital, answered No", cmd::edit_resource_layer, 3, 3, answer::no, {}, {}, {}},
        {"a city", cmd::edit_resource_layer, 7, 3, 0, {"resource_map"}, all_ai, resource_events},
        {"a capital, answered Yes", cmd::edit_resource_layer, 3, 3, answer::yes, {"resource_map"}, all_ai, resource_events},
        {"a unit", cmd::edit_unit_layer, 3, 5, 0, {"unit_map"}, {}, {}},
        {"text where there is none", cmd::edit_text_layer, 2, 2, 0, {}, {}, {}},
        {"a text", cmd::edit_text_layer, 6, 4, 0, {"text_map"}, {}, {}},
        {"a land tile", cmd::edit_tile_layer, 2, 6, 0, {"tile_map"}, all_ai, tile_events},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        layer(r.layer);
        // Choosing a layer may leave another mode checked, so remove mode is chosen again when
        // needed.
        if (!window->main_menu().is_checked(cmd::remove_items)) window->on_menu_command(cmd::remove_items);
        stamps_to(1);
        // An extra industrial centre at (2,2) for country 4 before each row, so the Yes row shows
        // that removing the capital empties the whole list and not only the capital's own entry.
        country(campaign(), 4).industrial_centers_list()->extend(MAP_POSITION::make(2, 2));
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        const std::size_t undo_count = window->commands().history().undo_count();
        const std::size_t boxes = session->boxes().size();
        // Only rows with a question queue an answer; a queued answer nobody used would fail
        // scripts_used_up at the end.
        if (r.answer) session->answer_box(r.answer);
        click(r.x, r.y);
        EXPECT_EQ(session->boxes().size(), boxes + (r.answer ? 1 : 0));
        if (r.answer) { EXPECT_EQ(session->boxes().back().style, 0x34); }
        std::set<std::string> changed = changed_maps(*before);
        EXPECT_EQ(changed, r.changed);
        EXPECT_EQ(zero_stamps(campaign().ai_script_stamp_array()), r.ai);
        EXPECT_EQ(zero_stamps(campaign().event_script_stamp_array()), r.event);
        EXPECT_TRUE(window->main_menu().is_checked(cmd::remove_items)) << "remove mode stays";
        if (!r.changed.empty()) {
            // After an accepted removal the status bar shows the hint for leaving remove mode.
            EXPECT_EQ(window->status_bar().part_text(0), test_text("#RIGHT_CLICK_TO_CANCEL_REMOVE="));
        }
        if (r.answer == answer::yes) {
            const COUNTRY& o = country(campaign(), 4);
            EXPECT_TRUE(o.capitals_list()->is_empty());
            EXPECT_TRUE(o.industrial_centers_list()->is_empty()) << "the owner's three lists are emptied";
            EXPECT_TRUE(o.supply_centers_list()->is_empty());
        }
        if (r.layer == cmd::edit_tile_layer && !r.changed.empty()) {
            // A removed land tile is replaced by the last entry of the tile palette, not left
            // empty.
            EXPECT_EQ(at("tile_map", r.x, r.y)->index(), window->tile_sprite_data_list()->last()->index())
                << "the palette's last tile takes the place";
        }
        expect_one_undo_step(before, !r.changed.empty(), undo_count);
    }
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(MapEditingTest, SelectModeTogglesTilesByTheLayersRules) {
    // The status bar hints: unselect after a click that grew the selection, select after one that
    // shrank it.
    const std::string unselect = test_text("#LEFT_CLICK_TO_UNSELECT=") + ", " + test_text("#RIGHT_CLICK_FOR_SELECTION_OPTIONS=");
    const std::string select = test_text("#LEFT_CLICK_TO_SELECT=") + ", " + test_text("#RIGHT_CLICK_FOR_SELECTION_OPTIONS=");
    struct Click {
        std::int32_t x, y;
        std::vector<std::pair<std::int32_t, std::int32_t>> selection;  // after the click
    };
    struct Row {
        const char* name;
        int layer;
        std::vector<Click> clicks;
    };
    // On the tile layer all selected tiles must share the owner of the first selected one; once
    // (2,2) is unselected, (3,3) sets the owner, and once the selection is empty (6,4) is
    // accepted.
    const std::vector<Row> rows{
        {"tiles of one owner", cmd::edit_tile_layer,
         {{5, 5, {}},                       // sea
          {2, 2, {{2, 2}}},
          {6, 4, {{2, 2}}},                 // another owner
          {3, 3, {{2, 2}, {3, 3}}},
          {2, 2, {{3, 3}}},                 // the first unselected: (3, 3) is the reference
          {6, 4, {{3, 3}}},
          {3, 3, {}},
          {6, 4, {{6, 4}}}}},
        {"any weather position", cmd::edit_weather_layer, {{5, 5, {{5, 5}}}, {2, 2, {{5, 5}, {2, 2}}}, {5, 5, {{2, 2}}}}},
        {"only objects of the layer", cmd::edit_unit_layer, {{2, 2, {}}, {3, 5, {{3, 5}}}, {3, 5, {}}}},
        {"resources on the resource layer", cmd::edit_resource_layer, {{7, 3, {{7, 3}}}, {3, 3, {{7, 3}}}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        layer(r.layer);
        if (!window->main_menu().is_checked(cmd::select_items)) window->on_menu_command(cmd::select_items);
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        const std::size_t undo_count = window->commands().history().undo_count();
        for (const Click& c : r.clicks) {
            SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
            // The selection size before the click decides which hint the status bar should show
            // after it.
            const std::size_t size = window->selection_list()->count();
            click(c.x, c.y);
            std::vector<std::pair<std::int32_t, std::int32_t>> now;
            for (const auto& p : *window->selection_list()) now.emplace_back(p->x(), p->y());
            EXPECT_EQ(now, c.selection);
            if (now.size() > size) { EXPECT_EQ(window->status_bar().part_text(0), unselect); }
            if (now.size() < size) { EXPECT_EQ(window->status_bar().part_text(0), select); }
        }
        // Selecting and unselecting neither change the campaign nor add an undo point.
        EXPECT_EQ(window->commands().history().undo_count(), undo_count) << "selecting records no undo point";
        EXPECT_TRUE(deep_equal(window->campaign(), before));
    }
    // A double click toggles twice.
    layer(cmd::edit_tile_layer);
    window->on_menu_command(cmd::select_items);
    const platform::Point p = tile_point(*window, 2, 2);
    // The first press and release mark (2,2); the double click and its release take the mark off
    // again, leaving nothing selected.
    window->user_left_button_down(0, p);
    window->user_left_button_up(0, p);
    window->user_left_button_double_click(0, p);
    window->user_left_button_up(0, p);
    EXPECT_EQ(window->selection_list()->count(), 0);
}

TEST_F(MapEditingTest, PalettePicksHoldACopyAndReturnToDrawMode) {
    layer(cmd::edit_river_layer);
    window->on_menu_command(cmd::remove_items);
    // The press lies 64 pixels below the point used for the unit layer further down; the
    // expectations show it picks entry 2 of the river palette.
    const platform::Rect box = window->sprite_array_box_rectangle();
    window->user_left_button_down(0, {box.left + 20, box.top + 64 + 20});
    window->user_left_button_up(0, {box.left + 20, box.top + 64 + 20});
    // A palette pick made in remove mode switches back to draw mode.
    EXPECT_TRUE(window->main_menu().is_checked(cmd::draw));
    ASSERT_TRUE(window->last_sprite_selected());
    // The held object is a distinct copy that is deep-equal to the palette entry.
    EXPECT_NE(window->last_sprite_selected().get(), window->river_sprite_data_list()->i_th(2).get());
    EXPECT_TRUE(deep_equal(window->last_sprite_selected(), window->river_sprite_data_list()->i_th(2)));
    // On the unit layer the palette box picks nothing.
    layer(cmd::edit_unit_layer);
    // Whatever the unit layer holds, a press inside the palette box must leave it unchanged.
    const Ref<GAME_OBJECT> prepared = window->last_sprite_selected();
    window->user_left_button_down(0, {box.left + 20, box.top + 20});
    EXPECT_EQ(window->last_sprite_selected().get(), prepared.get());
}

TEST_F(MapEditingTest, PlusAndMinusStepThroughThePaletteUnderTheClickRules) {
    // Chooses the layer, copies palette entry index and puts it straight onto that layer's map;
    // tiles are given to country 4 so they count as own land.
    const auto put = [&](int command, std::int32_t x, std::int32_t y, std::int32_t index) {
        layer(command);
        const auto& palette = window->current_sprite_data_list();
        auto object = deep_copy(palette->i_th(index));
        if (auto* t = dynamic_cast<TILE*>(object.get())) {
            t->set_country_id(4);
            t->set_control_id(4);
        }
        window->current_map()->put_at(object, x, y);
    };
    struct Row {
        const char* name;
        std::function<void()> set_up;
        int layer;
        std::int32_t x, y;
        int key;
        int index_after;  // 0: nothing changes
        const char* warning;
    };
    // The index of the last tile, used for the row where + has no entry left to step to.
    const std::int32_t tiles = window->tile_sprite_data_list()->count();
    // + and - step the object under the cursor through its palette: tile 3 becomes 4 or 2; at
    // either end nothing changes; city 5 becomes capital 6 by +, unless its land is neutral, and
    // capital 6 returns to 5 by -.
    const std::vector<Row> rows{
        {"+ over own land", [&] { put(cmd::edit_tile_layer, 2, 2, 3); }, cmd::edit_tile_layer, 2, 2, '+', 4, nullptr},
        {"- over own land", [&] { put(cmd::edit_tile_layer, 2, 2, 3); }, cmd::edit_tile_layer, 2, 2, '-', 2, nullptr},
        {"+ over the last tile", [&] { put(cmd::edit_tile_layer, 2, 2, tiles); }, cmd::edit_tile_layer, 2, 2, '+', 0, nullptr},
        {"- over the first tile", [&] { put(cmd::edit_tile_layer, 2, 2, 1); }, cmd::edit_tile_layer, 2, 2, '-', 0, nullptr},
        {"+ over the sea", [] {}, cmd::edit_tile_layer, 5, 5, '+', 0, nullptr},
        {"+ over a city makes a capital", [] {}, cmd::edit_resource_layer, 7, 3, '+', 6, nullptr},
        {"+ over a city of neutral land", [&] { put(cmd::edit_resource_layer, 2, 6, 5); }, cmd::edit_resource_layer, 2, 6, '+', 0,
         "#CAPITALS_NEUTRAL_COUNTRIES_WARNING="},
        {"- over a capital", [&] { put(cmd::edit_resource_layer, 5, 1, 6); }, cmd::edit_resource_layer, 5, 1, '-', 5, nullptr},
        {"+ on the text layer", [] {}, cmd::edit_text_layer, 7, 3, '+', 0, nullptr},
        {"+ over a unit", [] {}, cmd::edit_unit_layer, 3, 5, '+', 0, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.set_up();
        layer(r.layer);
        // The keys act on the tile under the rested cursor, not on the last click.
        set_cursor_tile(r.x, r.y);
        stamps_to(1);
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        const std::size_t undo_count = window->commands().history().undo_count();
        // The neutral-land row shows a warning box; its OK is queued before the key.
        if (r.warning) session->answer_box(answer::ok);
        window->user_char(r.key);
        if (r.warning) { EXPECT_EQ(session->boxes().back().text, test_text("#WARNING=") + ":  " + test_text(r.warning) + "\t"); }
        if (r.index_after) {
            ASSERT_TRUE(window->current_map()->item_at(r.x, r.y));
            EXPECT_EQ(window->current_map()->item_at(r.x, r.y)->index(), r.index_after);
            // An accepted step also runs the stamp repairs, resetting some AI stamps and event
            // stamp 7 exactly once.
            EXPECT_FALSE(zero_stamps(campaign().ai_script_stamp_array()).empty());
            const auto events = zero_stamps(campaign().event_script_stamp_array());
            EXPECT_EQ(std::count(events.begin(), events.end(), 7), 1) << "territory";
        }
        // A row is accepted exactly when it expects a new palette index.
        expect_one_undo_step(before, r.index_after != 0, undo_count);
    }
    // In select mode the keys do nothing.
    put(cmd::edit_tile_layer, 2, 2, 3);
    // Select mode, with own land under the cursor, must leave + without effect.
    window->on_menu_command(cmd::select_items);
    set_cursor_tile(2, 2);
    const Ref<CAMPAIGN> before = deep_copy(window->campaign());
    window->user_char('+');
    EXPECT_TRUE(deep_equal(window->campaign(), before));
}
