// The window's ticks with the pointer, the keys and the screen set by the
// test: the view scrolls at each edge of the screen and with the arrow
// keys, not while scrolling is locked or the focus is elsewhere; lost
// surfaces come back on the editor's tick; and the display switch keeps the
// centre of the view.
#include <gtest/gtest.h>

#include "platform/direct_draw.hpp"
#include "whole_redraw_probe.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;
namespace key = platform::virtual_key;
using shell::STRATEGY_GAME_WINDOW;

namespace {

class WindowTicksTest : public WindowCommandsTest {
protected:
    WindowTicksTest() {
        large_map();
        focus();
        window->set_map_offsets(10, 10);
        session->set_cursor_position({600, 500});
    }
    // One scroll tick with the pointer at a place and a key held (0 for none).
    platform::Point tick(platform::Point pointer, int held = 0) {
        session->set_cursor_position(pointer);
        if (held) session->set_key_down(held, true);
        window->on_timer(STRATEGY_GAME_WINDOW::scroll_timer);
        if (held) session->set_key_down(held, false);
        return {window->map_offset_x(), window->map_offset_y()};
    }
};

}  // namespace

TEST_F(WindowTicksTest, TheViewScrollsAtEachEdgeOfTheScreenAndWithTheArrowKeys) {
    struct Case {
        const char* name;
        platform::Point pointer;
        int held;
        platform::Point offsets;
    };
    const Case cases[] = {
        {"left edge", {0, 500}, 0, {8, 10}},
        {"right edge", {1279, 500}, 0, {12, 10}},
        {"top edge", {600, 0}, 0, {10, 9}},
        {"bottom edge", {600, 1023}, 0, {10, 11}},
        {"left key", {600, 500}, key::left, {8, 10}},
        {"right key", {600, 500}, key::right, {12, 10}},
        {"up key", {600, 500}, key::up, {10, 9}},
        {"down key", {600, 500}, key::down, {10, 11}},
        {"resting inside", {600, 500}, 0, {10, 10}},
        {"top-left corner: only the left is tried", {0, 0}, 0, {8, 10}},
    };
    for (const Case& c : cases) {
        window->set_map_offsets(10, 10);
        const platform::Point moved = tick(c.pointer, c.held);
        EXPECT_EQ(moved.x, c.offsets.x) << c.name;
        EXPECT_EQ(moved.y, c.offsets.y) << c.name;
    }

    // A bound ends the step: at column 0 the corner does not move up.
    window->set_map_offsets(0, 10);
    EXPECT_EQ(tick({0, 0}).y, 10);
    // The right edge stops once the rest of the map fits the view.
    const std::int32_t last = window->map_width() - window->max_visible_horizontal_tiles();
    window->set_map_offsets(last, 10);
    EXPECT_EQ(tick({1279, 500}).x, last);
    window->set_map_offsets(last - 2, 10);
    EXPECT_EQ(tick({1279, 500}).x, last) << "the last step of 2 columns";
}

TEST_F(WindowTicksTest, NothingScrollsWhileScrollingIsLockedOrTheFocusIsElsewhere) {
    window->on_menu_command(cmd::lock_scroll);
    EXPECT_EQ(tick({0, 500}).x, 10);
    EXPECT_EQ(tick({600, 500}, key::right).x, 10);
    window->on_menu_command(cmd::unlock_scroll);
    EXPECT_EQ(tick({0, 500}).x, 8);

    // Another window has the focus and neither the mini map nor the text
    // dialog is shown.
    platform::FrameWindow other;
    other.create("other", platform::Rect::from_size(0, 0, 100, 100));
    other.show();
    other.set_focus();
    window->set_map_offsets(10, 10);
    EXPECT_EQ(tick({0, 500}).x, 10);
    EXPECT_EQ(tick({600, 500}, key::left).x, 10);

    // The editor's tick does nothing to the view.
    window->set_focus();
    session->set_cursor_position({0, 500});
    window->on_timer(STRATEGY_GAME_WINDOW::editor_timer);
    EXPECT_EQ(window->map_offset_x(), 10);
}

TEST_F(WindowTicksTest, TheMiniMapWindowWithTheFocusScrollsTheViewUnlessTheButtonIsHeld) {
    give_mini_map_maker();
    window->on_menu_command(cmd::mini_map);
    ASSERT_TRUE(mini_map());
    mini_map()->frame.set_focus();

    EXPECT_EQ(tick({0, 500}).x, 8) << "the edge";
    EXPECT_EQ(tick({600, 500}, key::right).x, 10) << "the keys";
    session->set_key_down(key::left_button, true);
    EXPECT_EQ(tick({0, 500}).x, 10) << "not while the left button is held";
    session->set_key_down(key::left_button, false);

    // Shown without the focus, with neither the add-unit nor the text
    // dialog shown: nothing scrolls.
    platform::FrameWindow other;
    other.create("other", platform::Rect::from_size(0, 0, 100, 100));
    other.show();
    other.set_focus();
    EXPECT_EQ(tick({0, 500}).x, 10);
}

TEST_F(WindowTicksTest, LostSurfacesComeBackOnTheEditorsTickOnlyWithTheFocus) {
    platform::FrameWindow other;
    other.create("other", platform::Rect::from_size(0, 0, 100, 100));
    other.show();
    other.set_focus();
    window->dd()->lose_surfaces();
    ASSERT_TRUE(window->drawing()->lost_surfaces());
    window->on_timer(STRATEGY_GAME_WINDOW::editor_timer);
    EXPECT_TRUE(window->drawing()->lost_surfaces()) << "a dialog or another window has the focus";
    EXPECT_EQ(tick({0, 500}).x, 10) << "no scrolling while surfaces are lost";

    // Back to the editor: the focus handler restores them at once.
    window->set_focus();
    EXPECT_FALSE(window->drawing()->lost_surfaces());
    EXPECT_TRUE(window->has_timer(STRATEGY_GAME_WINDOW::editor_timer));

    // Lost while the editor keeps the focus: the next editor's tick.
    window->dd()->lose_surfaces();
    window->on_timer(STRATEGY_GAME_WINDOW::scroll_timer);
    EXPECT_TRUE(window->drawing()->lost_surfaces()) << "the scroll tick does not restore";
    window->on_timer(STRATEGY_GAME_WINDOW::editor_timer);
    EXPECT_FALSE(window->drawing()->lost_surfaces());
}

TEST_F(WindowTicksTest, UndoAndRedoAreEnabledAsTheHistoryAllows) {
    EXPECT_FALSE(enabled(cmd::undo));
    EXPECT_FALSE(enabled(cmd::redo));
    edit();
    EXPECT_TRUE(enabled(cmd::undo));
    EXPECT_TRUE(enabled(cmd::save));
    EXPECT_FALSE(enabled(cmd::redo)) << "the redo list holds as many edits as are in effect";
    window->on_menu_command(cmd::undo);
    EXPECT_FALSE(enabled(cmd::undo)) << "no edit in effect";
    EXPECT_TRUE(enabled(cmd::redo));
    EXPECT_EQ(window->tool_bar().is_button_enabled(cmd::redo), true);
}

// While another window (a modeless dialog, say) holds the focus, the ticks
// leave Undo, Redo and Save as they were, even after the history moved; the
// first tick with the focus brings them up to date.
TEST_F(WindowTicksTest, TicksWithoutTheFocusLeaveUndoRedoAndSaveAsTheyWere) {
    edit();
    ASSERT_TRUE(enabled(cmd::undo));
    ASSERT_FALSE(enabled(cmd::redo));
    const bool save = enabled(cmd::save);
    const auto states = [&] {
        std::vector<bool> s;
        for (int id : {cmd::undo, cmd::redo, cmd::save}) {
            s.push_back(window->main_menu().is_enabled(id));
            EXPECT_EQ(window->tool_bar().is_button_enabled(id), s.back()) << id;
        }
        return s;
    };
    platform::FrameWindow other;
    other.create("other", platform::Rect::from_size(0, 0, 100, 100));
    other.show();
    other.set_focus();
    window->on_menu_command(cmd::undo);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, save})) << "the command itself leaves them";
    window->on_timer(STRATEGY_GAME_WINDOW::editor_timer);
    window->on_timer(STRATEGY_GAME_WINDOW::scroll_timer);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, save})) << "ticks without the focus leave them";
    window->set_focus();
    window->on_timer(STRATEGY_GAME_WINDOW::editor_timer);
    EXPECT_FALSE(window->main_menu().is_enabled(cmd::undo)) << "undo point 0, though the undo list holds the edit";
    EXPECT_TRUE(window->main_menu().is_enabled(cmd::redo));
}

TEST_F(WindowTicksTest, TheDisplaySwitchKeepsTheCentreOfTheView) {
    const auto centre = [&] {
        return platform::Point{window->map_offset_x() + window->max_visible_horizontal_tiles() / 2,
                               window->map_offset_y() + window->max_visible_vertical_tiles() / 2};
    };
    window->set_map_offsets(40, 30);
    const platform::Point before = centre();
    const std::int32_t columns = window->max_visible_horizontal_tiles();

    // Full screen at the window's size.
    set_ini("#FULL_SCREEN= 0", "#FULL_SCREEN= 1");
    window->change_cooperative_level();
    EXPECT_TRUE(window->dd()->full_screen());
    EXPECT_EQ(display.mode(), (platform::DisplayMode{1024, 768, 32}));
    EXPECT_FALSE(window->drawing()->lost_surfaces());
    EXPECT_NEAR(centre().x, before.x, 2);
    EXPECT_NEAR(centre().y, before.y, 1);

    // Back to a window, of another size: the desktop mode again.
    set_ini("#FULL_SCREEN= 1", "#FULL_SCREEN= 0");
    set_ini("#WINDOW_WIDTH= 1024", "#WINDOW_WIDTH= 1280");
    set_ini("#WINDOW_HEIGHT= 768", "#WINDOW_HEIGHT= 1024");
    window->change_cooperative_level();
    EXPECT_FALSE(window->dd()->full_screen());
    EXPECT_EQ(display.mode(), (platform::DisplayMode{1280, 1024, 32}));
    EXPECT_GT(window->max_visible_horizontal_tiles(), columns);
    EXPECT_NEAR(centre().x, before.x, 2);
    EXPECT_NEAR(centre().y, before.y, 1);
}

TEST_F(WindowTicksTest, AModeTheDisplayRefusesIsReportedAndTheEditorKeepsItsMode) {
    set_ini("#FULL_SCREEN= 0", "#FULL_SCREEN= 1");
    set_ini("#WINDOW_WIDTH= 1024", "#WINDOW_WIDTH= 800");
    set_ini("#WINDOW_HEIGHT= 768", "#WINDOW_HEIGHT= 600");
    session->answer_box(platform::answer::ok);
    window->change_cooperative_level();
    EXPECT_TRUE(window->exists());
    EXPECT_EQ(display.mode(), (platform::DisplayMode{1280, 1024, 32}));
    EXPECT_EQ(window->main_window_width(), 1024);
    EXPECT_FALSE(window->drawing()->lost_surfaces());
    EXPECT_NE(program.folder.read("ERROR/errorlog.txt").find("change_cooperative_level"), std::string::npos);
    EXPECT_TRUE(session->scripts_used_up());
}

// A tick that scrolls in select mode shows the marks as a whole redraw lays
// them, under the grid, not drawn over it once more.
TEST_F(WindowTicksTest, AScrollInSelectModeDrawsTheMarksAsAWholeRedrawDoes) {
    if (!window->main_menu().is_checked(cmd::grid)) window->on_menu_command(cmd::grid);
    window->on_menu_command(cmd::select_items);
    for (const auto& [x, y] : {std::pair{12, 12}, {13, 14}, {16, 12}})
        window->selection_list()->extend(model::MAP_POSITION::make(x, y));
    differences_from_whole_redraw(*window);  // from pictures drawn whole
    EXPECT_EQ(tick({0, 500}).x, 8);
    EXPECT_EQ(describe(differences_from_whole_redraw(*window)), "");
    EXPECT_EQ(tick({600, 0}).y, 9);
    EXPECT_EQ(describe(differences_from_whole_redraw(*window)), "");
}

// An editor at rest costs nothing: with a campaign open, the mini map shown
// and select mode on (the two things a tick may draw), ticks that change
// nothing neither recompose the map, nor draw on the screen, nor change a
// menu state, nor ask any window for a paint.
TEST_F(WindowTicksTest, TicksThatChangeNothingPaintNothing) {
    give_mini_map_maker();
    window->on_menu_command(cmd::mini_map);
    ASSERT_TRUE(mini_map());
    mini_map()->frame.show();
    window->on_menu_command(cmd::select_items);
    window->set_focus();
    session->set_cursor_position({600, 500});
    session->advance(200);
    session->paint_all();

    platform::PixelBuffer& map = window->drawing()->map_surface()->pixels();
    const std::uint64_t map_version = map.version();
    const std::uint64_t screen_version = display.buffer()->version();
    const int paints = session->paints();
    const unsigned menu_revision = window->main_menu().revision();
    for (int i = 0; i < 100; ++i) {
        window->on_timer(STRATEGY_GAME_WINDOW::scroll_timer);
        window->on_timer(STRATEGY_GAME_WINDOW::editor_timer);
    }
    session->paint_all();
    EXPECT_EQ(map.version(), map_version) << "no recomposition";
    EXPECT_EQ(display.buffer()->version(), screen_version) << "nothing drawn on the screen";
    EXPECT_EQ(session->paints(), paints) << "no paint";
    EXPECT_FALSE(window->needs_paint());
    EXPECT_FALSE(mini_map()->frame.needs_paint());
    EXPECT_EQ(window->main_menu().revision(), menu_revision) << "no menu state set again";

    // A tick that moves the view draws it, and the mini map follows.
    EXPECT_EQ(tick({0, 500}).x, 8);
    EXPECT_NE(map.version(), map_version);
    EXPECT_TRUE(mini_map()->frame.needs_paint());
}
