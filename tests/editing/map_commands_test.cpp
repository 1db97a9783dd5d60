// The map's commands on the editor's window (headless): moving a selected
// object by a click on its target, boarding a transport through the unit
// pop-up and landing its load, the right-click menus with the unit orders,
// the orders themselves, and the Map menu's commands around their dialogs.
#include <gtest/gtest.h>

#include "map_editing_fixture.hpp"
#include "model/records/weather.hpp"

using namespace model;
using namespace editing_test;
namespace cmd = texts::command;
namespace answer = platform::answer;

namespace {

// Headless tests that drive the editor's window through its own command, click and right-press
// handlers, checking the campaign, the selection, menus and undo history afterwards. The fixture
// class adds helpers on top of MapEditingTest: putting the window in select mode on a layer,
// starting a Move on exactly one selected object, reading the selection as ordered coordinate
// pairs, checking which menus and tool-bar buttons are greyed, and placing units directly into the
// unit map. Most tests snapshot the campaign with deep_copy and the undo count, queue the
// session's answers for pop-ups, message boxes and dialogs before the command that shows them,
// then compare. Table-driven tests run each row under SCOPED_TRACE and put the map back at the
// row's end, so rows share one window and depend on that cleanup. session->scripts_used_up()
// confirms that every queued answer was consumed.
class MapCommandsTest : public MapEditingTest {
protected:
    // Presses the right button at the screen point of tile (x, y), so pop-ups and mode switches
    // follow from the window's own handler, as they would for a user.
    void right_click(std::int32_t x, std::int32_t y) { window->user_right_button_down(0, tile_point(*window, x, y)); }
    void select_mode(int layer_command) {
        // Each command is sent only when its entry is unchecked, so calling this on a window
        // already in that mode sends nothing.
        if (!window->main_menu().is_checked(layer_command)) layer(layer_command);
        if (!window->main_menu().is_checked(cmd::select_items)) window->on_menu_command(cmd::select_items);
    }
    // Select mode on the layer, the object at (x, y) selected and the Move
    // command given.
    void start_move(int layer_command, std::int32_t x, std::int32_t y) {
        // Any ASSERT in this helper returns only from the helper, so a failed precondition here
        // lets the calling test run on.
        select_mode(layer_command);
        // The selection is emptied first so that the single click below leaves exactly one
        // selected position; a leftover selection would break the count check.
        window->selection_list()->wipe_out();
        click(x, y);
        ASSERT_EQ(window->selection_list()->count(), 1);
        window->on_menu_command(cmd::move);
        ASSERT_TRUE(window->moving_object());
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> selection() {
        std::vector<std::pair<std::int32_t, std::int32_t>> s;
        // Positions are copied in list order, so tests comparing against a vector also check the
        // order of selection.
        for (const auto& p : *window->selection_list()) s.emplace_back(p->x(), p->y());
        return s;
    }
    // What the Move command greys: every entry of the File menu but the
    // last, of the Map and Campaign menus, and the sixteen buttons. (Save
    // follows the unsaved changes after every command besides.)
    bool menus_and_buttons_enabled(bool enabled) {
        // Returns true only when every checked entry and button has the given enabled state; one
        // mismatch turns the result false through the &= chain.
        bool all = true;
        const auto& file = window->file_menu();
        // The loop bound i + 1 < count skips the File menu's last entry; for a five-entry menu it
        // checks indices 0 to 3. Separators and Save are also skipped.
        for (int i = 0; i + 1 < file.count(); ++i)
            if (file.entry(i).kind != platform::Menu::EntryKind::separator && file.entry(i).id != cmd::save)
                all &= file.entry(i).enabled == enabled;
        for (const platform::Menu* m : {&window->map_menu(), &window->campaign_menu()})
            for (int i = 0; i < m->count(); ++i)
                if (m->entry(i).kind != platform::Menu::EntryKind::separator) all &= m->entry(i).enabled == enabled;
        // Each listed tool-bar button id is checked against the same expected state.
        for (int button : {40001, 40002, 40023, 40024, 40025, 40026, 40027, 40028, 40029, 40030, 40031, 40032,
                           40033, 40034, 40035})
            all &= window->tool_bar().is_button_enabled(button) == enabled;
        return all;
    }
    // The unit goes straight into the unit map with put_at rather than through a click on the
    // window.
    Ref<UNIT> put_unit(std::int32_t type, std::int32_t owner, std::int32_t x, std::int32_t y, const std::string& name = "") {
        Ref<UNIT> u = prepared_unit(*window, type, owner, name);
        campaign().unit_map()->put_at(u, x, y);
        return u;
    }
};

// ---- Moving ------------------------------------------------------------------------

TEST_F(MapCommandsTest, MovesGoWhereTheObjectMayStandAndAreOneUndoStepEach) {
    // A port of country 4 on its coast at (4, 2), a forest at (2, 2).
    auto port = ref_cast<RESOURCE>(prototype(window->resource_sprite_data_list(), [](const GAME_OBJECT& o) {
        // Picks the resource prototype whose id() is 0; the test places it as the port at (4, 2).
        const auto* r = dynamic_cast<const RESOURCE*>(&o);
        return r && r->id() == 0;
    }));
    ASSERT_TRUE(port);
    campaign().resource_map()->put_at(port, 4, 2);
    // Surface entry 1 of the terrain palette is the forest placed at (2, 2).
    auto forest = ref_cast<TERRAIN>(surface(window->terrain_sprite_data_list(), 1));
    campaign().terrain_map()->put_at(forest, 2, 2);
    // The event stamp indices a resource move is expected to leave at zero.
    const std::vector<std::int32_t> resource_events{0, 1, 2, 4, 6, 7, 9};
    struct Row {
        const char* name;
        int layer;
        std::function<void()> source;  // puts the object at (sx, sy)
        std::int32_t sx, sy, tx, ty;
        bool moved;
        // Stamp indices expected to read zero after the click; empty means no stamp is reset.
        std::vector<std::int32_t> ai, event;  // stamps reset
    };
    const std::vector<Row> rows{
        {"land unit to own land", cmd::edit_unit_layer, [] {}, 3, 5, 3, 3, true, {}, {}},
        {"land unit to another owner's land", cmd::edit_unit_layer, [] {}, 3, 5, 6, 4, false, {}, {}},
        {"land unit onto the border ring", cmd::edit_unit_layer, [] {}, 3, 5, 0, 4, false, {}, {}},
        {"naval unit to the sea", cmd::edit_unit_layer, [&] { put_unit(16, 4, 5, 5); }, 5, 5, 7, 7, true, {}, {}},
        {"naval unit to land", cmd::edit_unit_layer, [&] { put_unit(16, 4, 5, 5); }, 5, 5, 2, 2, false, {}, {}},
        {"naval unit into its side's port", cmd::edit_unit_layer, [&] { put_unit(16, 4, 5, 5); }, 5, 5, 4, 2, true, {}, {}},
        {"naval unit into the other side's port", cmd::edit_unit_layer, [&] { put_unit(16, 3, 5, 5); }, 5, 5, 4, 2, false, {}, {}},
        {"resource to own land", cmd::edit_resource_layer, [] {}, 7, 3, 3, 3, true, all_ai, resource_events},
        {"resource to another owner's land", cmd::edit_resource_layer, [] {}, 7, 3, 6, 4, true, all_ai, resource_events},
        {"resource to the sea", cmd::edit_resource_layer, [] {}, 7, 3, 5, 5, false, {}, {}},
        // Where a click would not draw it: the resource map's next check
        // would take it off again.
        {"resource onto the border ring", cmd::edit_resource_layer, [] {}, 7, 3, 0, 4, false, {}, {}},
        {"resource onto a tile holding one", cmd::edit_resource_layer, [] {}, 7, 3, 4, 2, false, {}, {}},
        {"terrain to land", cmd::edit_terrain_layer, [] {}, 2, 2, 3, 3, true, {}, {6}},
        {"terrain to land and water", cmd::edit_terrain_layer, [] {}, 2, 2, 4, 2, true, {}, {6}},
        {"terrain to the sea", cmd::edit_terrain_layer, [] {}, 2, 2, 5, 5, false, {}, {}},
    };
    // Each row must start from the map the fixture set up plus the port and forest, which the
    // cleanup at the loop's end restores.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Naval rows place their unit here; land-unit rows use the corps already standing at (3,
        // 5).
        r.source();
        start_move(r.layer, r.sx, r.sy);

        // All stamps are set to 1 first, so any index zero_stamps reports afterwards was reset by
        // this click alone.
        stamps_to(1);
        // Viewed through the generic map type, item_at works the same on the unit, resource and
        // terrain layers.
        const auto& map = static_cast<const MAP<Ref<GAME_OBJECT>>&>(*window->current_map());
        // A raw pointer is kept so the check below sees the same object at the target, not a copy
        // of it.
        const GAME_OBJECT* object = map.item_at(r.sx, r.sy).get();
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        const std::size_t undo_count = window->commands().history().undo_count();
        click(r.tx, r.ty);
        // Pointer identity: a refused move leaves the target holding whatever it held before,
        // which never equals this object.
        EXPECT_EQ(map.item_at(r.tx, r.ty).get() == object, r.moved) << "the object itself moves";
        // A refused target leaves moving_object() true, so the user may click again.
        EXPECT_EQ(window->moving_object(), !r.moved) << "a refused target keeps the move pending";
        // After a move everything is re-enabled; after a refusal the menus stay greyed because the
        // move is still pending.
        EXPECT_EQ(menus_and_buttons_enabled(r.moved), true);
        EXPECT_EQ(zero_stamps(campaign().ai_script_stamp_array()), r.ai);
        EXPECT_EQ(zero_stamps(campaign().event_script_stamp_array()), r.event);
        if (r.moved) {
            EXPECT_FALSE(map.item_at(r.sx, r.sy));
            EXPECT_TRUE(selection().empty());
        }
        // Cancel ends the pending move on refused rows before the undo history is compared, and
        // re-enables the menus for the next row.
        if (!r.moved) window->on_menu_command(cmd::cancel);
        // The fixture helper is told through r.moved whether a new undo step is expected relative
        // to undo_count.
        expect_one_undo_step(before, r.moved, undo_count);
        // Back to the map as the row found it.
        if (r.moved) window->on_menu_command(cmd::undo);
        // Only the naval rows start at (5, 5); their unit is taken off so the next row finds that
        // sea empty.
        if (r.layer == cmd::edit_unit_layer && r.sx == 5) campaign().unit_map()->put_at({}, 5, 5);
        window->commands().history().clear();
        // Switching to the tile layer unchecks the row's layer, so the next row's select_mode
        // sends its layer command again.
        window->on_menu_command(cmd::edit_tile_layer);
    }
}

TEST_F(MapCommandsTest, ACapitalMovesOnlyInsideItsCountryAndTakesTheFrontOfItsLists) {
    // After give_capitals, start_move below picks the capital at (7, 3) on the resource layer.
    give_capitals(*window);
    auto& k = country(campaign(), 4);
    // A second industrial centre, a city of its own at (2, 2).
    campaign().resource_map()->put_at(resource_of(window->resource_sprite_data_list(), 4), 2, 2);
    k.industrial_centers_list()->extend(MAP_POSITION::make(2, 2));
    // The supply list is emptied to cover the case where the list has no entry to replace.
    k.supply_centers_list()->wipe_out();
    start_move(cmd::edit_resource_layer, 7, 3);
    // A refused target: the move stays pending and the capital has not left.
    click(6, 4);  // land of minor 9
    EXPECT_TRUE(window->moving_object());
    // Own land of country 4 is accepted, ending the move.
    click(3, 3);
    EXPECT_FALSE(window->moving_object());
    EXPECT_EQ(k.capitals_list()->count(), 1);
    EXPECT_EQ(k.capitals_list()->first()->x(), 3);
    ASSERT_EQ(k.industrial_centers_list()->count(), 2) << "only the first entry is replaced";
    EXPECT_EQ(k.industrial_centers_list()->first()->x(), 3);
    EXPECT_EQ(k.industrial_centers_list()->last()->x(), 2);
    ASSERT_EQ(k.supply_centers_list()->count(), 1) << "an empty list takes the position";
    EXPECT_EQ(k.supply_centers_list()->first()->y(), 3);
}

TEST_F(MapCommandsTest, MovingOneOfTwoEqualUnitsOfAMinorKeepsTheOthersEntry) {
    // Country 9's mobilisation is set before its units are drawn below.
    country(campaign(), 9).set_mobilization(50);
    // The tile at (6, 4) is copied to (6, 2) and (7, 5); each target gets its own deep copy rather
    // than a shared object.
    auto land = ref_cast<TILE>(deep_copy(window->campaign()->tile_map()->item_at(6, 4)));
    campaign().tile_map()->put_at(land, 6, 2);
    campaign().tile_map()->put_at(deep_copy(land), 7, 5);
    layer(cmd::edit_unit_layer);
    const Ref<UNIT> first = prepared_unit(*window, 1, 9, "");
    const Ref<UNIT> second = prepared_unit(*window, 1, 9, "");
    // Units are drawn with hold and click rather than put_unit, so each click gives country 9 an
    // initial-units entry, as the count check confirms.
    hold(first);
    click(6, 4);
    hold(second);
    click(6, 2);
    const auto& initial = country(campaign(), 9).initial_units_list();
    ASSERT_EQ(initial->count(), 2);
    auto as_land = dynamic_cast<LAND_UNIT*>(first.get());
    ASSERT_TRUE(as_land);
    // A non-zero entrenchment makes the reset to 0 by the move visible.
    as_land->set_entrenchment(3);
    start_move(cmd::edit_unit_layer, 6, 4);
    click(7, 5);
    EXPECT_EQ(at("unit_map", 7, 5), first.get());
    EXPECT_EQ(as_land->entrenchment(), 0) << "a moved land unit loses its entrenchment";
    ASSERT_EQ(initial->count(), 2);
    // The two units are equal in value, so their entries are told apart by object identity; the
    // moved unit's entry is the one updated.
    EXPECT_EQ(initial->first()->object().get(), second.get()) << "the other unit keeps its entry";
    EXPECT_EQ(initial->last()->object().get(), first.get());
    EXPECT_EQ(initial->last()->x(), 7);
    EXPECT_EQ(initial->last()->y(), 5);
}

TEST_F(MapCommandsTest, MoveThenCancelGreysAndEnablesTheMenusAndButtons) {
    // The last File entry's state is read first, since the Move command must leave it as it was.
    const bool exit_enabled = window->file_menu().is_enabled(cmd::exit);
    select_mode(cmd::edit_unit_layer);
    click(3, 5);
    window->on_menu_command(cmd::move);
    EXPECT_TRUE(window->moving_object());
    EXPECT_TRUE(menus_and_buttons_enabled(false));
    EXPECT_EQ(window->file_menu().is_enabled(cmd::exit), exit_enabled) << "the File menu's last entry is left alone";
    EXPECT_EQ(window->status_bar().part_text(0),
              test_text("#LEFT_CLICK_DESTINATION_TILE=") + ", " + test_text("#RIGHT_CLICK_TO_CANCEL="));
    window->on_menu_command(cmd::cancel);
    EXPECT_FALSE(window->moving_object());
    EXPECT_TRUE(menus_and_buttons_enabled(true));
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(window->file_menu().is_enabled(cmd::exit), exit_enabled);
    // A right press cancels a pending move the same way.
    click(3, 5);
    window->on_menu_command(cmd::move);
    // A right press on another tile cancels the pending move, as Cancel does, and clears the
    // status text.
    right_click(2, 2);
    EXPECT_FALSE(window->moving_object());
    EXPECT_TRUE(menus_and_buttons_enabled(true));
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(window->status_bar().part_text(0), "");
}

// ---- Transports ----------------------------------------------------------------------

TEST_F(MapCommandsTest, ALandUnitDroppedOnTheWaterBoardsTheTransportChosenInThePopUp) {
    struct Row {
        const char* name;
        int command;
        // supply is the expected transport supply; target is the row of country 4's combat target
        // info the transport's values come from.
        std::int32_t supply, target;
    };
    for (const Row& r : {Row{"transport", cmd::transport, 10, 20}, Row{"amphibious transport", cmd::amphibious_transport, 9, 21}}) {
        SCOPED_TRACE(r.name);
        // History is cleared so the undo below returns exactly to the state before the boarding.
        window->commands().history().clear();
        const Ref<UNIT> corps = ref_cast<UNIT>(campaign().unit_map()->item_at(3, 5));
        ASSERT_TRUE(corps);
        start_move(cmd::edit_unit_layer, 3, 5);
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        // The pop-up answer is queued before the click because the pop-up shows during the click
        // on the water.
        session->answer_popup(r.command);
        click(5, 5);
        ASSERT_FALSE(session->popups().empty());
        EXPECT_EQ(session->popups().back().menu, &window->unit_popup_menu());
        const auto transport = ref_cast<TRANSPORT>(campaign().unit_map()->item_at(5, 5));
        ASSERT_TRUE(transport);
        EXPECT_EQ(transport->unit().get(), corps.get()) << "the transport holds the unit";
        EXPECT_FALSE(campaign().unit_map()->item_at(3, 5));
        EXPECT_EQ(transport->supply(), r.supply);
        EXPECT_EQ(transport->country_id(), 4);
        EXPECT_EQ(transport->strength(), corps->strength());
        EXPECT_EQ(transport->name(), "1st Corps " + test_text("#CORPS="));
        // o and d are the means of three values from that row; for example ca 3, na 6 and ua 9
        // give o = 18 / 3 = 6.
        const auto& values = *country(campaign(), 4).combat_target_info()->item(r.target);
        EXPECT_FLOAT_EQ(transport->combat_target_info()->o(), (values.ca() + values.na() + values.ua()) / 3.0f);
        EXPECT_FLOAT_EQ(transport->combat_target_info()->d(), (values.cd() + values.nd() + values.ud()) / 3.0f);
        EXPECT_FALSE(window->moving_object());
        EXPECT_TRUE(selection().empty());
        EXPECT_TRUE(menus_and_buttons_enabled(true));
        // One undo step, its redo point recorded at once.
        const Ref<CAMPAIGN> after = deep_copy(window->campaign());
        window->on_menu_command(cmd::undo);
        EXPECT_TRUE(deep_equal(window->campaign(), before));
        window->on_menu_command(cmd::redo);
        EXPECT_TRUE(deep_equal(window->campaign(), after));
        // Landing the load on its own land: the transport leaves the map.
        const Ref<TRANSPORT> carrier = ref_cast<TRANSPORT>(campaign().unit_map()->item_at(5, 5));
        const UNIT* load = carrier->unit().get();
        // Moving the transport onto land unloads it: the load stands on (3, 3) and (5, 5) is
        // empty.
        start_move(cmd::edit_unit_layer, 5, 5);
        click(3, 3);
        EXPECT_EQ(at("unit_map", 3, 3), load);
        EXPECT_FALSE(at("unit_map", 5, 5));
        EXPECT_FALSE(window->moving_object());
        // Back where the corps stood.
        campaign().unit_map()->put_at(campaign().unit_map()->item_at(3, 3), 3, 5);
        campaign().unit_map()->put_at({}, 3, 3);
    }
}

TEST_F(MapCommandsTest, ANeutralCountrysTransportTakesTheUnitsPlaceInItsInitialUnits) {
    // Country 4 neutral: its initial units follow the boarding; an unnamed
    // unit's transport is named after the unit's type.
    country(campaign(), 4).set_alignment(0);
    const Ref<UNIT> unnamed = put_unit(1, 4, 2, 2);
    const Ref<UNIT> twin = put_unit(1, 4, 3, 3);
    auto& initial = *country(campaign(), 4).initial_units_list();
    // The twin's entry is added first so the check below shows that the unnamed unit's entry, not
    // the first one, is removed.
    initial.extend(DATA_MAP_ENTRY::make(twin, 3, 3));
    initial.extend(DATA_MAP_ENTRY::make(unnamed, 2, 2));
    start_move(cmd::edit_unit_layer, 2, 2);
    session->answer_popup(cmd::transport);
    click(5, 5);
    const auto transport = ref_cast<TRANSPORT>(campaign().unit_map()->item_at(5, 5));
    ASSERT_TRUE(transport);
    EXPECT_EQ(transport->name(), test_text("#CORPS="));
    // Entries are matched by object pointer, so the two equal corps are told apart.
    const auto entries_of = [&](const GAME_OBJECT* object) {
        std::vector<std::pair<std::int32_t, std::int32_t>> at;
        for (const auto& e : initial)
            if (e->object().get() == object) at.emplace_back(e->x(), e->y());
        return at;
    };
    using P = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(entries_of(twin.get()), (P{{3, 3}})) << "the other corps of that name keeps its entry";
    EXPECT_EQ(entries_of(unnamed.get()), P{}) << "the boarded unit's entry goes";
    EXPECT_EQ(entries_of(transport.get()), (P{{5, 5}})) << "the transport's comes";
}

TEST_F(MapCommandsTest, ATransportForACountryWithoutPrototypesIsRefusedWithAWarning) {
    // A fully mobilised neutral minor may embark, but no prototype row
    // serves it.
    country(campaign(), 9).set_mobilization(100);
    select_mode(cmd::edit_unit_layer);
    // (3, 5) is emptied before the minor's unit is placed.
    campaign().unit_map()->put_at({}, 3, 5);
    const Ref<UNIT> minor = put_unit(1, 9, 6, 4, "Militia");
    // Move chosen on the minor's unit (a click in select mode takes no
    // minor's unit).
    window->selection_list()->wipe_out();
    // Selecting by position bypasses the click in select mode, which would not take a minor's
    // unit.
    window->selection_list()->extend(MAP_POSITION::make(6, 4));
    window->on_menu_command(cmd::move);
    ASSERT_TRUE(window->moving_object());
    const Ref<CAMPAIGN> before = deep_copy(window->campaign());
    const std::size_t undo_count = window->commands().history().undo_count();
    session->answer_popup(cmd::transport);
    // The OK answer is for the warning box that the refused boarding shows.
    session->answer_box(answer::ok);
    click(5, 5);
    EXPECT_NE(session->boxes().back().text.find(test_text("#WARNING=")), std::string::npos);
    EXPECT_TRUE(deep_equal(window->campaign(), before));
    EXPECT_EQ(window->commands().history().undo_count(), undo_count);
    // The refusal leaves the campaign and history untouched and the move pending on the same
    // selection.
    EXPECT_TRUE(window->moving_object()) << "the move waits for another target";
    EXPECT_EQ(selection(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{6, 4}}));
    // Closing the pop-up without a choice changes nothing else: the water
    // tile stays selected and the move is still pending.
    session->answer_popup(0);
    click(5, 5);
    // The closed pop-up leaves the clicked water tile added to the selection after the unit.
    EXPECT_EQ(selection(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{6, 4}, {5, 5}}));
    EXPECT_TRUE(window->moving_object());
    EXPECT_TRUE(deep_equal(window->campaign(), before));
    // A drop on another water tile then boards the unit there, the last
    // tile selected (the unit now of a country with prototypes).
    minor->set_country_id(4);
    session->answer_popup(cmd::transport);
    click(3, 2);
    EXPECT_TRUE(ref_cast<TRANSPORT>(campaign().unit_map()->item_at(3, 2))) << "the transport on the last tile";
    EXPECT_FALSE(campaign().unit_map()->item_at(5, 5));
    EXPECT_FALSE(campaign().unit_map()->item_at(6, 4));
    EXPECT_FALSE(window->moving_object());
    // Three pop-up answers and one box answer were queued; all must have been consumed.
    EXPECT_TRUE(session->scripts_used_up());
}

// ---- Pop-up menus ----------------------------------------------------------------------

TEST_F(MapCommandsTest, TheItemPopUpShowsTheSelectedUnitsOrdersWithTheCurrentOneChecked) {
    auto carrier = ref_cast<CARRIER>(put_unit(17, 4, 5, 5));
    auto sub = ref_cast<SUB>(put_unit(18, 4, 7, 7));
    auto fleet = ref_cast<AIR_FLEET>(put_unit(11, 4, 2, 2));
    auto hq = ref_cast<HQ>(put_unit(0, 4, 3, 3));
    auto para = ref_cast<PARATROOPS>(put_unit(5, 4, 5, 1));
    // Checks that each unit type number gave the expected unit class before modes are set.
    ASSERT_TRUE(carrier && sub && fleet && hq && para);
    // Modes set here are the ones the rows expect to see checked in the pop-up's submenus.
    carrier->set_mode(1);
    carrier->set_cap_mode(2);
    sub->set_mode(1);
    fleet->set_mode(7);
    hq->set_mode(5);
    para->set_prepared(true);
    using P = std::pair<std::int32_t, std::int32_t>;
    struct Row {
        const char* name;
        std::vector<P> selected;  // before the press
        P press;
        // Enabled states of Move, Delete, Rename and Properties, in that order.
        std::vector<bool> fixed;  // move, delete, rename, properties enabled
        // Each submenu is recorded by its title key, prefixed with "(off) " when its entry is
        // greyed.
        std::vector<std::string> sub_menus;  // title keys, "(off) " when greyed
        std::vector<int> checked;
    };
    const std::vector<Row> rows{
        {"submarine running silent", {}, {7, 7}, {true, true, true, true}, {"#CMD_SET_MODE="}, {cmd::cmd_silent}},
        {"carrier flying naval tactical", {}, {5, 5}, {true, true, true, true},
         {"#CMD_SET_MODE=", "(off) #CMD_SET_CAP_MODE="}, {cmd::cmd_naval_tactical, cmd::cmd_escort}},
        {"air fleet with an unknown mode", {}, {2, 2}, {true, true, true, true}, {"#CMD_SET_MODE="}, {cmd::cmd_ground}},
        {"HQ with an unknown mode", {}, {3, 3}, {true, true, true, true}, {"#CMD_SET_MODE="}, {cmd::cmd_hq_manual}},
        {"prepared paratroops", {}, {5, 1}, {true, true, true, true}, {"#CMD_SET_MODE="}, {cmd::cmd_prepare}},
        {"corps", {}, {3, 5}, {true, true, true, true}, {}, {}},
        {"empty tile", {}, {6, 4}, {false, false, false, false}, {}, {}},
        {"two selected", {{3, 5}, {7, 7}}, {7, 7}, {false, true, false, false}, {}, {}},
        {"the selected unit's orders, not the pressed one's", {{7, 7}}, {5, 5}, {true, true, true, true},
         {"#CMD_SET_MODE="}, {cmd::cmd_silent}},
    };
    select_mode(cmd::edit_unit_layer);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        window->selection_list()->wipe_out();
        for (const P& p : r.selected) window->selection_list()->extend(MAP_POSITION::make(p.first, p.second));
        // The pop-up is opened twice with answer 0 each time, so the count check below shows the
        // menu is rebuilt rather than added to.
        for (int twice = 0; twice < 2; ++twice) {
            session->answer_popup(0);
            right_click(r.press.first, r.press.second);
        }
        ASSERT_EQ(session->popups().back().menu, &window->item_popup_menu());
        const platform::Menu& menu = window->item_popup_menu();
        std::vector<bool> fixed;
        for (int id : {cmd::move, cmd::delete_item, cmd::rename, cmd::properties}) fixed.push_back(menu.is_enabled(id));
        EXPECT_EQ(fixed, r.fixed);
        std::vector<std::string> subs;
        std::vector<int> checked;
        for (const auto& e : menu.entries()) {
            if (e.kind != platform::Menu::EntryKind::submenu) continue;
            // Any submenu whose label is not the mode title is recorded as the cap-mode key.
            subs.push_back(std::string(e.enabled ? "" : "(off) ") + (e.label == test_text("#CMD_SET_MODE=") ? "#CMD_SET_MODE=" : "#CMD_SET_CAP_MODE="));
            for (const auto& item : e.submenu->entries())
                if (item.checked) checked.push_back(item.id);
        }
        EXPECT_EQ(subs, r.sub_menus);
        EXPECT_EQ(checked, r.checked);
        EXPECT_EQ(menu.entry(menu.count() - 1).id, cmd::cancel);
        // Four fixed entries, two per submenu and two more; a carrier row with two submenus gives
        // 4 + 4 + 2 = 10.
        EXPECT_EQ(menu.count(), 4 + 2 * int(subs.size()) + 2) << "pressing twice adds nothing twice";
        // With nothing selected beforehand, a press on an object selects it, and a press on an
        // empty tile selects nothing.
        if (r.selected.empty()) {
            if (r.fixed[0]) {
                EXPECT_EQ(selection(), std::vector<P>{r.press}) << "the pressed object is selected";
            } else {
                EXPECT_TRUE(selection().empty());
            }
        }
    }
}

TEST_F(MapCommandsTest, TheTileAndWeatherPopUpsOfferTheirCommandWhenSomethingIsSelected) {
    // Each tuple holds the layer command, a pointer to the window's pop-up getter and the command
    // that pop-up must offer.
    for (const auto& [layer_command, popup, item] :
         {std::tuple{cmd::edit_tile_layer, &shell::COMPOSITE_EDITOR_WINDOW::tile_popup_menu, cmd::set_tile_owner_controller},
          std::tuple{cmd::edit_weather_layer, &shell::COMPOSITE_EDITOR_WINDOW::weather_popup_menu, cmd::set_weather_zone}}) {
        SCOPED_TRACE(item);
        select_mode(layer_command);
        window->selection_list()->wipe_out();
        session->answer_popup(0);
        // A press on the sea selects nothing, so the pop-up shows with its command greyed.
        right_click(5, 5);  // the sea
        EXPECT_EQ(session->popups().back().menu, &((*window).*popup)());
        EXPECT_FALSE(((*window).*popup)().is_enabled(item));
        EXPECT_TRUE(selection().empty());
        session->answer_popup(0);
        // A press on land selects the tile and the command is enabled.
        right_click(2, 2);
        EXPECT_TRUE(((*window).*popup)().is_enabled(item));
        EXPECT_EQ(selection().size(), 1u);
    }
}

TEST_F(MapCommandsTest, RightPressesLeaveRemoveAndSelectModeAndPickUpWhatTheyPress) {
    // Remove mode on the tile layer: draw mode, and the owned tile is picked
    // with the neutral country as its owner.
    layer(cmd::edit_tile_layer);
    // Remove mode is set so the right press below can be seen leaving it for draw mode.
    window->on_menu_command(cmd::remove_items);
    right_click(2, 2);
    EXPECT_FALSE(window->main_menu().is_checked(cmd::remove_items));
    EXPECT_TRUE(window->main_menu().is_checked(cmd::draw));
    auto held = ref_cast<TILE>(window->last_sprite_selected());
    ASSERT_TRUE(held);
    // The picked tile carries country 7 as both owner and controller while keeping the pressed
    // tile's index.
    EXPECT_EQ(held->country_id(), 7);
    EXPECT_EQ(held->control_id(), 7);
    EXPECT_EQ(held->index(), static_cast<const TILE&>(*campaign().tile_map()->item_at(2, 2)).index());
    // A sea tile keeps its owner.
    right_click(5, 5);
    // A sea tile is picked with its owner 0 unchanged.
    EXPECT_EQ(ref_cast<TILE>(window->last_sprite_selected())->country_id(), 0);
    // The palette in select mode on the terrain layer: draw mode, and the
    // entry becomes the next object to draw.
    select_mode(cmd::edit_terrain_layer);
    const platform::Rect box = window->sprite_array_box_rectangle();
    // This right press falls inside the palette box rather than on a map tile.
    window->user_right_button_down(0, {box.left + 20, box.top + 64 + 20});
    EXPECT_TRUE(window->main_menu().is_checked(cmd::draw));
    ASSERT_TRUE(window->last_sprite_selected());
    // The held sprite equals palette entry 2 in value but is a separate object, so later edits do
    // not change the palette.
    EXPECT_TRUE(deep_equal(window->last_sprite_selected(), window->terrain_sprite_data_list()->i_th(2)));
    EXPECT_NE(window->last_sprite_selected().get(), window->terrain_sprite_data_list()->i_th(2).get());
    // A right double click is one more press.
    right_click(5, 5);
    window->on_menu_command(cmd::remove_items);
    // A right double click is handled as a further press: it leaves remove mode, as the single
    // press did.
    window->user_right_button_double_click(0, tile_point(*window, 2, 2));
    EXPECT_FALSE(window->main_menu().is_checked(cmd::remove_items));
    EXPECT_TRUE(session->scripts_used_up());
}

// ---- Unit orders --------------------------------------------------------------------------

TEST_F(MapCommandsTest, EachOrderSetsItsFieldOnTheSelectedUnitAsOneUndoStep) {
    struct Row {
        const char* name;
        std::int32_t type;
        int command;
        std::function<std::int32_t(const UNIT&)> field;
        // -1 marks an order that leaves the field unchanged and adds no undo step.
        std::int32_t expected;  // -1: unchanged, no step
    };
    const auto mode = [](const UNIT& u) -> std::int32_t {
        if (auto* s = dynamic_cast<const SUB*>(&u)) return s->mode();
        if (auto* c = dynamic_cast<const CARRIER*>(&u)) return c->mode();
        if (auto* h = dynamic_cast<const HQ*>(&u)) return h->mode();
        if (auto* a = dynamic_cast<const AIR_FLEET*>(&u)) return a->mode();
        // Units of other types read as -9, so a row whose unit has no mode fails visibly.
        return -9;
    };
    // Only used on carrier rows, where the static cast holds.
    const auto cap = [](const UNIT& u) { return static_cast<const CARRIER&>(u).cap_mode(); };
    const auto prepared = [](const UNIT& u) -> std::int32_t { return static_cast<const PARATROOPS&>(u).prepared(); };
    const std::vector<Row> rows{
        {"sub silent", 18, cmd::cmd_silent, mode, 1},
        {"sub hunt", 18, cmd::cmd_hunt, mode, 0},
        {"air fleet escort", 11, cmd::cmd_escort, mode, 2},
        {"air fleet auto", 11, cmd::cmd_auto, mode, 0},
        {"carrier auto sets the cover", 17, cmd::cmd_auto, cap, 0},
        {"carrier ground sets the cover", 17, cmd::cmd_ground, cap, 3},
        {"carrier mix", 17, cmd::cmd_mix, mode, 2},
        {"HQ auto", 0, cmd::cmd_auto, mode, 0},
        {"HQ manual", 0, cmd::cmd_hq_manual, mode, 2},
        {"HQ order on a sub", 18, cmd::cmd_hq_manual, mode, -1},
        {"paratroops prepared", 5, cmd::cmd_prepare, prepared, 1},
    };
    select_mode(cmd::edit_unit_layer);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row's unit replaces the previous row's unit at (7, 7).
        const Ref<UNIT> unit = put_unit(r.type, 4, 7, 7);
        // Modes start at 1 so that orders setting 0 or 2 show a change.
        if (auto* c = dynamic_cast<CARRIER*>(unit.get())) {
            c->set_mode(1);
            c->set_cap_mode(1);
        }
        if (auto* a = dynamic_cast<AIR_FLEET*>(unit.get())) a->set_mode(1);
        if (auto* h = dynamic_cast<HQ*>(unit.get())) h->set_mode(1);
        // The old value is what a -1 row expects to find afterwards.
        const std::int32_t old = r.field(*unit);
        window->selection_list()->wipe_out();
        window->selection_list()->extend(MAP_POSITION::make(7, 7));
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        const std::size_t undo_count = window->commands().history().undo_count();
        window->on_menu_command(r.command);
        EXPECT_EQ(r.field(*unit), r.expected < 0 ? old : r.expected);
        // Every order empties the selection, whether or not it changed the unit.
        EXPECT_TRUE(selection().empty());
        expect_one_undo_step(before, r.expected >= 0, undo_count);
    }
    // The switch turns back.
    const Ref<UNIT> para = put_unit(5, 4, 7, 7);
    // The selection is refilled on each pass because the order emptied it; the second press turns
    // prepared back off.
    for (bool expected : {true, false}) {
        window->selection_list()->extend(MAP_POSITION::make(7, 7));
        window->on_menu_command(cmd::cmd_prepare);
        EXPECT_EQ(static_cast<const PARATROOPS&>(*para).prepared(), expected);
    }
}

// ---- The Map menu's commands ------------------------------------------------------------

TEST_F(MapCommandsTest, MapCommandsRefuseOrShowTheirDialogsAndEmptyWhatTheySay) {
    // Each call adds one undo step by editing a tile inside begin_edit and commit_edit.
    const auto some_history = [&] {
        window->commands().document().begin_edit();
        static_cast<TILE&>(*campaign().tile_map()->item_at(5, 5)).set_index(3);
        window->commands().document().commit_edit();
    };
    // Map size: the history and the selection go, whatever the dialog says.
    some_history();
    window->selection_list()->extend(MAP_POSITION::make(2, 2));
    // The map size dialog is closed with Escape, yet the history and selection are still gone
    // afterwards.
    session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });  // the map size dialog
    window->on_menu_command(cmd::edit_map_size);
    EXPECT_FALSE(window->commands().history().can_undo());
    EXPECT_TRUE(selection().empty());

    // Shift: an unnamed campaign is refused before any script is read.
    session->answer_box(answer::ok);
    window->on_menu_command(cmd::shift_contents);
    // Warnings read as the warning key, a colon and two spaces, the message, then a tab.
    EXPECT_EQ(session->boxes().back().text,
              test_text("#WARNING=") + ":  " + test_text("#CAMPAIGN_NAME_WARNING=") + "\t");

    // Weather zone: without zones a warning, then the weather data command.
    campaign().weather_zone_list()->wipe_out();
    session->answer_box(answer::ok);
    std::string weather_data_shown;
    session->script_dialog([&](platform::Dialog& d) {  // the weather data command's dialog
        weather_data_shown = d.title();
        d.user_press_escape();
    });
    // The box count is taken first so that exactly one warning can be checked, by its index.
    const std::size_t shown = session->boxes().size();
    window->on_menu_command(cmd::set_weather_zone);
    ASSERT_EQ(session->boxes().size(), shown + 1);
    // After the warning, the weather data dialog shows, identified by its title.
    EXPECT_EQ(weather_data_shown, test_text("#WEATHER_ZONE="));
    EXPECT_EQ(session->boxes()[shown].text,
              test_text("#WARNING=") + ":  " + test_text("#WEATHER_ZONE_WARNING=") + "\t");
    // With zones, the picker shows and the selection goes after it.
    campaign().weather_zone_list()->extend(make_ref<WEATHER>());
    window->selection_list()->extend(MAP_POSITION::make(2, 2));
    session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });  // the picker
    window->on_menu_command(cmd::set_weather_zone);
    EXPECT_TRUE(selection().empty());

    // Properties empties the history before its dialog.
    some_history();
    select_mode(cmd::edit_unit_layer);
    window->selection_list()->extend(MAP_POSITION::make(3, 5));
    session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });  // the properties dialog
    // Properties is given on a selected unit; its dialog is closed with Escape, yet the history is
    // emptied.
    window->on_menu_command(cmd::properties);
    EXPECT_FALSE(window->commands().history().can_undo());
    EXPECT_TRUE(selection().empty());
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(MapCommandsTest, ShiftRefusesAProtectedCampaignAndOtherwiseShowsItsDialogAfterTheScriptChecks) {
    give_capitals(*window);
    // Saving under this path gives the campaign the name Baltic that the protected entry names
    // below.
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/Baltic.cgn";
    session->answer_save_file(file);
    window->on_menu_command(cmd::save);
    ASSERT_EQ(window->commands().file_name(), file);
    // The editor.ini written here lists Baltic.cgn as protected.
    program.folder.write("editor.ini", std::string(good_editor_ini) + "#PROTECTED= Baltic.cgn\r\n");
    session->answer_box(answer::ok);
    window->on_menu_command(cmd::shift_contents);
    // The warning quotes the campaign's name without its extension.
    EXPECT_EQ(session->boxes().back().text,
              test_text("#WARNING=") + ":  'Baltic' " + test_text("#PROTECTED=") + "\t");

    // Unprotected, with scripts that pass: the history and the selection
    // go, and the dialog shows (its stand-in, which ends as Cancel does).
    program.folder.write("editor.ini", good_editor_ini);
    // The stamp edit is done inside begin_edit and commit_edit so there is an undo step for Shift
    // to empty.
    window->commands().document().begin_edit();
    campaign().ai_script_stamp_array()->put(0, 0);
    window->commands().document().commit_edit();
    window->selection_list()->extend(MAP_POSITION::make(2, 2));
    bool shift_dialog_shown = false;
    session->script_dialog([&](platform::Dialog& d) {
        shift_dialog_shown = true;
        d.user_press_escape();
    });
    // The paint count is read first so the check below shows a repaint happened during the
    // command.
    const int paints = session->paints();
    window->on_menu_command(cmd::shift_contents);
    EXPECT_TRUE(shift_dialog_shown);
    EXPECT_FALSE(window->commands().history().can_undo());
    EXPECT_TRUE(selection().empty());
    // Whatever the dialog answered, the window has the focus and was painted
    // whole at once.
    EXPECT_TRUE(window->has_focus());
    EXPECT_TRUE(window->visible());
    EXPECT_FALSE(window->needs_paint());
    EXPECT_GT(session->paints(), paints);

    // A failing AI script: the warning, then the AI scripts' dialog, which
    // empties the history before it shows.
    program.folder.write(test_text("#CAMPAIGNS=") + "/_Baltic/Scripts/AI/garrison.txt", "{\r\n#NAME= broken\r\n");
    window->commands().document().begin_edit();
    campaign().ai_script_stamp_array()->put(1, 0);  // garrison.txt counts as changed, whatever second it was written in
    window->commands().document().commit_edit();
    session->answer_box(answer::ok);
    bool ai_dialog_shown = false;
    session->script_dialog([&](platform::Dialog& d) {  // the AI scripts' dialog
        ai_dialog_shown = &d == &window->ai_script_dialog();
        d.user_press_escape();
    });
    // Exactly one box, the shift error, must show before the AI scripts' dialog.
    const std::size_t shown = session->boxes().size();
    window->on_menu_command(cmd::shift_contents);
    ASSERT_EQ(session->boxes().size(), shown + 1);
    EXPECT_EQ(session->boxes()[shown].text, test_text("#WARNING=") + ":  " + test_text("#SHIFT_MAP_ERROR=") + "\t");
    // The dialog identity is checked by address against the window's AI script dialog.
    EXPECT_TRUE(ai_dialog_shown);
    EXPECT_FALSE(window->commands().history().can_undo());
    EXPECT_TRUE(session->scripts_used_up());
}

TEST_F(MapCommandsTest, DeleteInTheItemPopUpDeletesTheSelectedUnitAsOneUndoStep) {
    select_mode(cmd::edit_unit_layer);
    const Ref<CAMPAIGN> before = deep_copy(window->campaign());
    const std::size_t undo_count = window->commands().history().undo_count();
    // The pop-up answer Delete is queued before the right press that opens the item pop-up.
    session->answer_popup(cmd::delete_item);
    right_click(3, 5);
    EXPECT_FALSE(at("unit_map", 3, 5));
    EXPECT_TRUE(selection().empty());
    expect_one_undo_step(before, true, undo_count);
}

// Deleting a selection at once leaves the campaign as deleting its
// positions one after the other does.
TEST_F(MapCommandsTest, DeletingASelectionAtOnceEqualsDeletingItPositionByPosition) {
    give_capitals(*window);
    put_unit(16, 4, 5, 5);
    put_unit(11, 9, 6, 4);
    country(campaign(), 9).set_mobilization(50);
    // The map_reshaped repairs run once on the placed units before either way of deleting starts.
    document::run_repairs(campaign_files::EditKind::map_reshaped, window->commands().game(),
                         window->main_menu().is_checked(cmd::three_d_units));
    using P = std::pair<std::int32_t, std::int32_t>;
    struct Row {
        const char* name;
        int layer;
        std::vector<P> positions;
        // Answers to the capital questions, in the order they are asked; units ask none.
        std::vector<int> answers;  // the capital questions, in order
    };
    const std::vector<Row> rows{
        {"units", cmd::edit_unit_layer, {{3, 5}, {5, 5}, {6, 4}, {2, 2}}, {}},
        {"capitals, one kept", cmd::edit_resource_layer, {{7, 3}, {6, 4}}, {answer::yes, answer::no}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        select_mode(r.layer);
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        window->selection_list()->wipe_out();
        for (const P& p : r.positions) window->selection_list()->extend(MAP_POSITION::make(p.first, p.second));
        // All answers are queued before one Delete on the whole selection.
        for (int a : r.answers) session->answer_box(a);
        window->on_menu_command(cmd::delete_item);
        const Ref<CAMPAIGN> at_once = deep_copy(window->campaign());
        // The snapshot must differ from before, so the row really deleted something.
        EXPECT_FALSE(deep_equal(at_once, before));
        window->on_menu_command(cmd::undo);
        // Undo must return to the starting state, or the position-by-position run below would
        // start elsewhere.
        ASSERT_TRUE(deep_equal(window->campaign(), before));
        for (const P& p : r.positions) {
            // Delete empties the selection, so each pass selects only its own position.
            window->selection_list()->extend(MAP_POSITION::make(p.first, p.second));
            const auto* object = window->current_map()->item_at(p.first, p.second).get();
            const auto* resource = dynamic_cast<const RESOURCE*>(object);
            // A question is answered only for a resource with id 5; the first position gets
            // answers[0] and any other answers[1], so (7, 3) gets yes and (6, 4) gets no.
            if (resource && resource->id() == 5) session->answer_box(r.answers.at(p == r.positions.front() ? 0 : 1));
            window->on_menu_command(cmd::delete_item);
        }
        // The one-by-one run must end in exactly the campaign that the single Delete produced.
        EXPECT_TRUE(deep_equal(window->campaign(), at_once));
        EXPECT_TRUE(session->scripts_used_up());
    }
}

}  // namespace
