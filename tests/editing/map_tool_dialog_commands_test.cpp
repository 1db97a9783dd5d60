// The commands that show the map tool dialogs, on the program's window: the
// go-to dialog centres the view, the owner dialog's OK is one undo step, and
// a rename leaves no history behind it.
#include <gtest/gtest.h>

#include "dialogs/map_tools/select_map_position_dialog.hpp"
#include "editing/editor_window_fixture.hpp"
#include "editing/map_window.hpp"
#include "editing/window_drawing.hpp"
#include "editing/wide_campaign.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "platform/codes.hpp"
#include "shell/main_window_fixture.hpp"
#include "whole_redraw_probe.hpp"

using namespace model;
namespace cmd = texts::command;
namespace answer = platform::answer;

namespace {

class MapToolDialogCommands : public ::testing::Test {
protected:
    MapToolDialogCommands() {
        session->set_screen({1280, 1024}, 32);
        display.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
        program.folder.write("editor.ini", good_editor_ini);
        window = std::make_unique<Window>(program.path(), display);
        window->make();
        // New ends in the map size dialog, left as it was.
        session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        window->on_menu_command(cmd::new_campaign);
        editing_test::widen(*window, 80, 40);
    }
    TILE& tile(std::int32_t x, std::int32_t y) {
        return static_cast<TILE&>(*window->campaign()->tile_map()->item_at(x, y));
    }
    void select(std::int32_t x, std::int32_t y) { window->selection_list()->extend(MAP_POSITION::make(x, y)); }
    void script(std::function<void(platform::Dialog&)> steps) { session->script_dialog(std::move(steps)); }

    using Window = editing_test::EditorWindow;
    platform::HeadlessSession session;
    platform::Display display{1280, 1024, 32};
    ProgramFolder program;
    std::unique_ptr<Window> window;
};

TEST_F(MapToolDialogCommands, GoToCentresTheViewOnTheChosenTileAndCancelLeavesIt) {
    script([](platform::Dialog& d) {
        d.control<platform::EditBox>(3603).user_edit("60");
        d.control<platform::EditBox>(3604).user_edit("30");
        d.control<platform::PushButton>(1).user_click();
    });
    window->on_menu_command(cmd::select_map_position);
    const auto expected = window->drawing()->scaled_map_offsets(*MAP_POSITION::make(60, 30));
    EXPECT_EQ(window->map_offset_x(), expected->x());
    EXPECT_EQ(window->map_offset_y(), expected->y());
    EXPECT_GT(window->map_offset_x(), 0) << "the map is wider than the view";

    script([](platform::Dialog& d) {
        d.control<platform::EditBox>(3603).user_edit("2");
        d.user_press_escape();
    });
    window->on_menu_command(cmd::select_map_position);
    EXPECT_EQ(window->map_offset_x(), expected->x());
    EXPECT_TRUE(session->scripts_used_up());
}

// The floating mini map shows where the view is, whichever path moved it:
// here the go-to dialog's centring, which moves the view from the map
// drawing itself; the scroll tick and the mini map's own clicks are
// covered with their windows.
TEST_F(MapToolDialogCommands, TheMiniMapsBoxFollowsTheViewTheGoToDialogCentred) {
    window->show();
    window->mini_map().show();
    editing::MAP_WINDOW* mini = window->mini_map().map_window();
    ASSERT_TRUE(mini && mini->visible());
    mini->deliver_paint();
    const auto white_at = [&](const platform::Point& p) {
        return (mini->client_picture()->row(p.y)[p.x] & 0xFFFFFF) == 0xFFFFFF;
    };
    const platform::Point old_corner = mini->scroll_box(0, 0).top_left();
    ASSERT_TRUE(white_at(old_corner));
    ASSERT_FALSE(mini->needs_paint());

    script([](platform::Dialog& d) {
        d.control<platform::EditBox>(3603).user_edit("60");
        d.control<platform::EditBox>(3604).user_edit("30");
        d.control<platform::PushButton>(1).user_click();
    });
    window->on_menu_command(cmd::select_map_position);
    ASSERT_GT(window->map_offset_x(), 0);
    EXPECT_TRUE(mini->needs_paint()) << "the mini map was told the view moved";
    mini->deliver_paint();
    const platform::Rect box = mini->scroll_box(window->map_offset_x(), window->map_offset_y());
    EXPECT_TRUE(white_at(box.top_left())) << "the box at the new view";
    EXPECT_FALSE(white_at(old_corner)) << "no box left where the view was";

    // A centring that leaves the view where it is changes no picture.
    script([](platform::Dialog& d) {
        d.control<platform::EditBox>(3603).user_edit("60");
        d.control<platform::EditBox>(3604).user_edit("30");
        d.control<platform::PushButton>(1).user_click();
    });
    window->on_menu_command(cmd::select_map_position);
    EXPECT_FALSE(mini->needs_paint());
}

TEST_F(MapToolDialogCommands, TheOwnerDialogsOkIsOneUndoStepAndTheSelectionIsEmptiedAfter) {
    select(3, 3);
    select(4, 3);
    script([](platform::Dialog& d) {
        d.control<platform::ListBox>(3803).user_click(1);  // China, its own parent
        d.control<platform::PushButton>(1).user_click();
    });
    window->on_menu_command(cmd::set_tile_owner_controller);
    EXPECT_EQ(tile(3, 3).country_id(), 2);
    EXPECT_EQ(tile(4, 3).control_id(), 2);
    EXPECT_TRUE(window->selection_list()->is_empty());
    ASSERT_TRUE(window->commands().history().can_undo());
    window->on_menu_command(cmd::undo);
    EXPECT_EQ(tile(3, 3).country_id(), 0);
    EXPECT_EQ(tile(4, 3).country_id(), 0);
    window->on_menu_command(cmd::redo);
    EXPECT_EQ(tile(4, 3).country_id(), 2);

    // Cancel: no step recorded.
    const std::size_t steps = window->commands().history().undo_count();
    select(5, 5);
    script([](platform::Dialog& d) { d.control<platform::PushButton>(2).user_click(); });
    window->on_menu_command(cmd::set_tile_owner_controller);
    EXPECT_EQ(window->commands().history().undo_count(), steps);
    EXPECT_TRUE(session->scripts_used_up());
}

// What follows the owner dialog's assignment (the event-script stamps it
// resets, the convoy lists, the repairs after the dialog) belongs to the
// same undo step: Redo gives back the campaign as the command left it.
TEST_F(MapToolDialogCommands, TheOwnerDialogsRedoGivesBackEverythingTheCommandWrote) {
    for (std::int32_t i = 0; i <= 19; ++i) window->campaign()->event_script_stamp_array()->put(5, i);
    const Ref<CAMPAIGN> before = deep_copy(window->campaign());
    select(3, 3);
    select(4, 3);
    script([](platform::Dialog& d) {
        d.control<platform::ListBox>(3803).user_click(1);
        d.control<platform::PushButton>(1).user_click();
    });
    window->on_menu_command(cmd::set_tile_owner_controller);
    ASSERT_EQ(window->campaign()->event_script_stamp_array()->item(6), 0) << "the assignment reset the stamps";
    const std::size_t steps = window->commands().history().undo_count();
    const Ref<CAMPAIGN> after = deep_copy(window->campaign());

    window->on_menu_command(cmd::undo);
    EXPECT_TRUE(deep_equal(window->campaign(), before)) << "Undo";
    window->on_menu_command(cmd::redo);
    EXPECT_TRUE(deep_equal(window->campaign(), after)) << "Redo";
    EXPECT_EQ(window->commands().history().undo_count(), steps);
    EXPECT_TRUE(session->scripts_used_up());
}

// Owners and controllers of a box of tiles are drawn on the map and the
// screen as a redraw of the whole view draws them, from fewer cells.
TEST_F(MapToolDialogCommands, TheOwnersOfABoxAreDrawnInTheirPartAsAWholeRedrawDrawsThem) {
    // Tiles whose owners show in national colours and borders.
    for (std::int32_t y = 2; y <= 6; ++y)
        for (std::int32_t x = 2; x <= 7; ++x) {
            tile(x, y).set_index(1 + x % 3);
            tile(x, y).set_edge_id(0xFFFFF);
        }
    for (std::int32_t y = 3; y <= 5; ++y)
        for (std::int32_t x = 3; x <= 6; ++x) select(x, y);
    // From a view drawn whole, the selection marks with it.
    editing::WindowDrawing& view = *window->drawing();
    view.draw_map_layers_on_map_surface();
    view.draw_map_to_screen();
    const platform::PixelStore before = display.buffer()->pixels();
    std::vector<render::Placement> part;
    view.set_blit_log(&part);
    window->map_tool_dialogs().set_owner_controller(2, 2);
    ASSERT_EQ(tile(6, 5).country_id(), 2);
    const platform::PixelStore map = view.map_surface()->pixels().pixels();
    const platform::PixelStore screen = display.buffer()->pixels();
    EXPECT_FALSE(screen == before) << "the new owners show";

    std::vector<render::Placement> whole;
    view.set_blit_log(&whole);
    view.draw_map_layers_on_map_surface();
    view.draw_map_to_screen();
    view.set_blit_log(nullptr);
    EXPECT_TRUE(map == view.map_surface()->pixels().pixels()) << "the map surface";
    EXPECT_TRUE(screen == display.buffer()->pixels()) << "the screen";
    EXPECT_GT(part.size(), 0u);
    EXPECT_LT(part.size() * 2, whole.size());
}

// A campaign whose file holds one tile record at two cells keeps it shared
// when opened: a new owner given at one cell shows at the other as well, as
// a whole redraw draws it, and so does its Undo.
TEST_F(MapToolDialogCommands, ATileRecordAtTwoCellsIsDrawnAtBothWhenItsOwnerChanges) {
    for (std::int32_t y = 1; y <= 6; ++y)
        for (std::int32_t x = 1; x <= 7; ++x) {
            tile(x, y).set_index(1 + x % 3);
            tile(x, y).set_edge_id(0xFFFFF);
        }
    const auto& tiles = window->campaign()->tile_map();
    tiles->put_at(tiles->item_at(2, 2), 5, 4);
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/Shared.cgn";
    session->answer_save_file(file);
    window->on_menu_command(cmd::save);
    session->answer_open_file(file);
    window->on_menu_command(cmd::open);
    ASSERT_EQ(window->campaign()->tile_map()->item_at(2, 2).get(), window->campaign()->tile_map()->item_at(5, 4).get())
        << "the opened campaign shares the record";
    ASSERT_EQ(tile(5, 4).country_id(), 0);
    editing_test::differences_from_whole_redraw(*window);  // from pictures drawn whole

    // The assignment as the dialog's OK makes it, drawn by the listener
    // (the command draws the whole view after the dialog besides).
    select(2, 2);
    window->map_tool_dialogs().set_owner_controller(2, 2);
    ASSERT_EQ(tile(5, 4).country_id(), 2);
    EXPECT_EQ(editing_test::describe(editing_test::differences_from_whole_redraw(*window)), "");
    window->commands().document().commit_pending_edit();

    window->on_menu_command(cmd::undo);
    ASSERT_EQ(tile(5, 4).country_id(), 0);
    EXPECT_EQ(editing_test::describe(editing_test::differences_from_whole_redraw(*window)), "");
    window->on_menu_command(cmd::redo);
    ASSERT_EQ(tile(5, 4).country_id(), 2);
    EXPECT_EQ(editing_test::describe(editing_test::differences_from_whole_redraw(*window)), "");
}

TEST_F(MapToolDialogCommands, RenameEmptiesTheHistoryBeforeTheDialogAndTheSelectionAfter) {
    window->commands().document().begin_edit();
    tile(0, 0).set_country_id(3);
    window->commands().document().commit_edit();
    ASSERT_TRUE(window->commands().history().can_undo());
    window->on_menu_command(cmd::edit_resource_layer);
    auto town = make_ref<RESOURCE>();
    town->set_id(4);
    town->set_name("Old");
    window->campaign()->resource_map()->put_at(town, 2, 2);
    select(2, 2);
    script([](platform::Dialog& d) {
        EXPECT_EQ(d.control<platform::EditBox>(2101).text(), "Old");
        d.control<platform::EditBox>(2101).user_edit("New");
        d.control<platform::PushButton>(1).user_click();
    });
    window->on_menu_command(cmd::rename);
    EXPECT_EQ(town->name(), "New");
    EXPECT_FALSE(window->commands().history().can_undo());
    EXPECT_EQ(window->commands().history().undo_count(), 0u);
    EXPECT_TRUE(window->selection_list()->is_empty());
    EXPECT_TRUE(session->scripts_used_up());
}

// Each rule table command empties the history before its dialog, whatever
// the dialog does; after the movement costs, the terrain on the map takes
// the table's cost.
TEST_F(MapToolDialogCommands, RuleTableCommandsEmptyTheHistoryAndTheMapFollowsTheMovementCosts) {
    auto forest = make_ref<TERRAIN>();
    forest->set_id(1);
    forest->set_movement_cost(99);
    window->campaign()->terrain_map()->put_at(forest, 5, 5);
    for (int command : {cmd::edit_terrain_data, cmd::edit_resource_data, cmd::edit_movement_cost_data,
                        cmd::edit_combat_data, cmd::edit_naval_damage_data, cmd::edit_reinforce_reformation_data}) {
        window->commands().document().begin_edit();
        tile(0, 0).set_country_id(3);
        window->commands().document().commit_edit();
        ASSERT_TRUE(window->commands().history().can_undo()) << command;
        script([](platform::Dialog& d) { d.user_press_escape(); });
        window->on_menu_command(command);
        EXPECT_TRUE(session->scripts_used_up()) << command << " showed its dialog";
        EXPECT_FALSE(window->commands().history().can_undo()) << command;
        EXPECT_EQ(tile(0, 0).country_id(), 3) << command;
    }
    EXPECT_EQ(forest->movement_cost(), window->campaign()->movement_cost_list()->i_th(1));
}

}  // namespace
