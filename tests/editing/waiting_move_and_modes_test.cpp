// What the window holds between commands follows every edit: a Move that
// waits for its target moves the object it chose or none, whatever Undo,
// Redo or another command put on its cell; the add-unit dialog's unit is
// held whenever the dialog shows; Select pressed again on the weather layer
// keeps select mode; Go To's mark is laid as the selection's marks are.
#include <gtest/gtest.h>

#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "map_editing_fixture.hpp"
#include "whole_redraw_probe.hpp"

using namespace model;
using namespace editing_test;
namespace cmd = texts::command;

namespace {

class WaitingMoveTest : public MapEditingTest {
protected:
    WaitingMoveTest() {
        session->answer_other_boxes([](const platform::HeadlessBackend::ShownBox&) { return platform::answer::ok; });
        session->answer_other_popups([](const platform::Menu&) { return 0; });
        // The pictures of the map the fixture laid, drawn whole.
        differences_from_whole_redraw(*window);
    }
    void mode(int command) {
        if (!window->main_menu().is_checked(command)) window->on_menu_command(command);
    }
    // Draw mode on the unit layer, the unit placed with a click.
    void place(const Ref<UNIT>& unit, std::int32_t x, std::int32_t y) {
        mode(cmd::edit_unit_layer);
        mode(cmd::draw);
        hold(unit);
        click(x, y);
        ASSERT_EQ(at("unit_map", x, y), unit.get());
    }
    // Select mode, the unit at (x, y) selected and Move chosen.
    void choose_move(std::int32_t x, std::int32_t y) {
        mode(cmd::select_items);
        window->selection_list()->wipe_out();
        click(x, y);
        ASSERT_EQ(window->selection_list()->count(), 1);
        window->on_menu_command(cmd::move);
        ASSERT_TRUE(window->moving_object());
        ASSERT_FALSE(window->map_menu().is_enabled(cmd::edit_map_size)) << "the Move greys the Map menu";
    }
    bool menus_back() { return window->map_menu().is_enabled(cmd::edit_map_size); }
};

// The designer's steps: A placed at (2,2) and moved to (5,1), B placed at
// (2,2) and chosen to move; then Undo (or Redo). The move ends as a right
// click ends it, and no click afterwards moves A or B.
TEST_F(WaitingMoveTest, UndoAndRedoEndAWaitingMoveAndNothingElseMoves) {
    const Ref<UNIT> a = prepared_unit(*window, 1, 4, "A");
    const Ref<UNIT> b = prepared_unit(*window, 1, 4, "B");
    const Ref<UNIT> c = prepared_unit(*window, 1, 4, "C");
    place(a, 2, 2);
    choose_move(2, 2);
    click(5, 1);
    ASSERT_EQ(at("unit_map", 5, 1), a.get());
    place(b, 2, 2);
    const auto expect_move_ended = [&] {
        EXPECT_FALSE(window->moving_object()) << "the waiting move ended";
        EXPECT_TRUE(menus_back());
        EXPECT_TRUE(window->selection_list()->is_empty());
        EXPECT_EQ(describe(differences_from_whole_redraw(*window)), "");
    };

    // Undo, twice: A stands at (2,2) again and stays there.
    choose_move(2, 2);
    std::size_t boxes = session->boxes().size();
    window->on_menu_command(cmd::undo);
    ASSERT_EQ(at("unit_map", 2, 2), nullptr);
    expect_move_ended();
    window->on_menu_command(cmd::undo);
    ASSERT_EQ(at("unit_map", 2, 2), a.get());
    click(3, 3);
    EXPECT_EQ(at("unit_map", 2, 2), a.get()) << "A was not moved";
    EXPECT_EQ(at("unit_map", 3, 3), nullptr);
    EXPECT_EQ(session->boxes().size(), boxes) << "nothing to say";

    // Redo of another edit while B waits.
    window->on_menu_command(cmd::redo);
    window->on_menu_command(cmd::redo);
    ASSERT_EQ(at("unit_map", 2, 2), b.get());
    place(c, 4, 2);
    window->on_menu_command(cmd::undo);
    choose_move(2, 2);
    boxes = session->boxes().size();
    window->on_menu_command(cmd::redo);
    ASSERT_EQ(at("unit_map", 4, 2), c.get());
    expect_move_ended();
    click(3, 3);
    EXPECT_EQ(at("unit_map", 2, 2), b.get()) << "B was not moved";
    EXPECT_EQ(at("unit_map", 3, 3), nullptr);
    EXPECT_EQ(session->boxes().size(), boxes) << "nothing to say";
}

// Whatever else puts another object on the cell of a waiting move (or
// takes its object away), the click on the target moves nothing: the move
// ends as a right click ends it.
TEST_F(WaitingMoveTest, AMoveTakesTheObjectItChoseOrNone) {
    const Ref<UNIT> b = prepared_unit(*window, 1, 4, "B");
    const Ref<UNIT> c = prepared_unit(*window, 1, 4, "C");
    for (const bool emptied : {false, true}) {
        SCOPED_TRACE(emptied ? "the cell emptied" : "another unit on the cell");
        place(b, 2, 2);
        choose_move(2, 2);
        campaign().unit_map()->put_at(emptied ? Ref<UNIT>() : c, 2, 2);
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        const std::size_t boxes = session->boxes().size();
        click(3, 3);
        EXPECT_TRUE(deep_equal(window->campaign(), before)) << "nothing moved";
        EXPECT_FALSE(window->moving_object());
        EXPECT_TRUE(menus_back());
        EXPECT_EQ(session->boxes().size(), boxes);
        campaign().unit_map()->put_at({}, 2, 2);
    }
    // The object chosen still moves.
    place(b, 2, 2);
    choose_move(2, 2);
    click(3, 3);
    EXPECT_EQ(at("unit_map", 3, 3), b.get());
}

// ---- The add-unit dialog and the weather layer's select mode --------------------------

TEST_F(WaitingMoveTest, TheAddUnitDialogsUnitIsHeldWhenItsLayerIsChosenAgain) {
    mode(cmd::edit_unit_layer);
    auto& d = dynamic_cast<dialogs::ADD_UNIT_DIALOG&>(window->add_unit_dialog());
    ASSERT_TRUE(d.visible());
    for (int row = 0; row < d.add_unit_list1.count() && d.current_country() != 4; ++row) d.add_unit_list1.user_click(row);
    ASSERT_EQ(d.current_country(), 4);
    d.add_unit_combo1.user_select(1);
    ASSERT_GT(d.add_unit_list2.count(), 1);
    d.add_unit_list2.user_click(1);
    const auto held = [&] { return dynamic_cast<const UNIT*>(window->last_sprite_selected().get()); };
    ASSERT_TRUE(held());
    const std::string name = held()->name();
    for (const char* how : {"menu", "tool bar"}) {
        SCOPED_TRACE(how);
        if (std::string(how) == "menu") window->on_menu_command(cmd::edit_unit_layer);
        else window->on_control_id_command(cmd::edit_unit_layer);
        ASSERT_TRUE(d.visible());
        ASSERT_TRUE(held()) << "the dialog's unit is held";
        EXPECT_EQ(held()->name(), name);
        EXPECT_EQ(held()->country_id(), 4);
        EXPECT_EQ(d.add_unit_list2.selection(), 1) << "the dialog keeps its choice";
    }
    // Draw pressed again, too.
    window->on_menu_command(cmd::draw);
    ASSERT_TRUE(held());
    click(2, 2);
    ASSERT_TRUE(at("unit_map", 2, 2));
    EXPECT_EQ(static_cast<const UNIT*>(at("unit_map", 2, 2))->name(), name);
}

TEST_F(WaitingMoveTest, SelectPressedAgainOnTheWeatherLayerKeepsSelectModeAndEmptiesTheSelection) {
    mode(cmd::edit_weather_layer);
    ASSERT_TRUE(window->main_menu().is_checked(cmd::select_items));
    click(2, 2);
    click(3, 3);
    ASSERT_EQ(window->selection_list()->count(), 2);
    window->on_menu_command(cmd::select_items);
    EXPECT_TRUE(window->main_menu().is_checked(cmd::select_items));
    EXPECT_FALSE(window->main_menu().is_checked(cmd::draw));
    EXPECT_TRUE(window->tool_bar().is_button_checked(cmd::select_items));
    EXPECT_TRUE(window->selection_list()->is_empty());
    EXPECT_EQ(describe(differences_from_whole_redraw(*window)), "");
    // Its clicks still select.
    click(2, 2);
    EXPECT_EQ(window->selection_list()->count(), 1);
}

// ---- Go To's mark ------------------------------------------------------------------------

// The tile Go To centres on is marked as a selected tile is, under the grid,
// once on a tile that is already selected: the map surface is what a
// composition with that tile selected gives.
TEST_F(WaitingMoveTest, GoTosMarkIsLaidAsTheSelectionsMarksOnceAndUnderTheGrid) {
    window->map_commands().resize_maps(64, 32);
    const auto go_to = [&](int x, int y) {
        session->script_dialog([x, y](platform::Dialog& d) {
            d.control<platform::EditBox>(3603).user_edit(std::to_string(x));
            d.control<platform::EditBox>(3604).user_edit(std::to_string(y));
            d.control<platform::PushButton>(1).user_click();
        });
        window->on_menu_command(cmd::select_map_position);
    };
    const auto surface = [&] {
        const platform::PixelBuffer& p = window->drawing()->map_surface()->pixels();
        return std::vector<std::uint32_t>(p.row(0), p.row(0) + static_cast<std::size_t>(p.width()) * p.height());
    };
    mode(cmd::edit_tile_layer);
    mode(cmd::select_items);
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "a selected tile" : "a tile not selected");
        window->selection_list()->wipe_out();
        window->selection_list()->extend(MAP_POSITION::make(40, 20));
        if (selected) window->selection_list()->extend(MAP_POSITION::make(30, 16));
        go_to(30, 16);
        const std::vector<std::uint32_t> marked = surface();
        if (!selected) window->selection_list()->extend(MAP_POSITION::make(30, 16));
        window->drawing()->draw_map_layers_on_map_surface();
        EXPECT_TRUE(marked == surface()) << "the mark as a selected tile's";
    }
}

}  // namespace
