// The frame of the main window: tool bar, status bar, palette scroll bar,
// cursors, window class and the rectangles of the map and the palette.
#include <gtest/gtest.h>

#include "main_window_fixture.hpp"
#include "texts/command_ids.hpp"
#include "model/records/map_object.hpp"
#include "shell/main_window_pictures.hpp"

using namespace shell;
namespace cmd = texts::command;
using Kind = platform::ToolBar::ButtonKind;

namespace {

struct Button {
    Kind kind;
    int command;
    // The defaulted equality lets whole vectors of buttons be compared in one expectation.
    bool operator==(const Button&) const = default;
};

std::vector<Button> buttons_of(const platform::ToolBar& bar) {
    std::vector<Button> out;
    // Only the kind and the command of each button are kept, so images and states do not affect
    // the comparison.
    for (int i = 0; i < bar.button_count(); ++i) out.push_back({bar.button(i).kind, bar.button(i).command});
    return out;
}

// A separator carries no command, so it is compared with command 0.
const Button separator{Kind::separator, 0};

TEST_F(MainWindowTest, TheStartUpToolBarHoldsNewAndOpenWithTheirTips) {
    TestMainWindow& w = started();
    platform::ToolBar& bar = w.tool_bar();
    EXPECT_EQ(bar.id(), 1);
    EXPECT_EQ(bar.rect().width(), w.client_size().width);
    // The leading separator moves the first button 8 pixels right, which is why the first tip
    // starts at 8.
    EXPECT_EQ(buttons_of(bar), (std::vector<Button>{separator, {Kind::push, 40001}, {Kind::push, 40002}}));
    ASSERT_EQ(bar.tips().size(), 2u);
    // Each tip spans one button of 23 pixels: 8 to 31 for the first, 31 to 54 for the second.
    EXPECT_EQ(bar.tips()[0].area, (platform::Rect{8, 0, 31, bar.rect().height()}));
    EXPECT_EQ(bar.tips()[0].text, test_text("#NEW="));
    EXPECT_EQ(bar.tips()[1].area, (platform::Rect{31, 0, 54, bar.rect().height()}));
    EXPECT_EQ(bar.tips()[1].text, test_text("#OPEN="));
    // The images are the standard new-file and open-file images.
    EXPECT_EQ(bar.images()[std::size_t(bar.button(1).image)], standard_tool_bar_images()[6]);
    EXPECT_EQ(bar.images()[std::size_t(bar.button(2).image)], standard_tool_bar_images()[7]);

    // A click runs the same command as the File menu's entry.
    w.show();
    // The click is recorded in `commands`, but the window's own open handling does not run.
    w.pass_commands_on = false;
    bar.user_click(cmd::open);
    EXPECT_EQ(w.commands, (std::vector<int>{cmd::open}));
}

TEST_F(MainWindowTest, TheFullToolBarHoldsThirtyOneEntriesInThreeGroups) {
    TestMainWindow& w = started();
    w.set_tool_bar();
    platform::ToolBar& bar = w.tool_bar();
    const std::vector<Button> expected = {
        separator,
        {Kind::push, 40001},
        {Kind::push, 40002},
        {Kind::push, 40003},
        separator,
        {Kind::push, 40019},
        {Kind::push, 40020},
        separator,
        {Kind::check_group, 40022},
        {Kind::check_group, 40021},
        separator,
        {Kind::check_group, 40023},
        {Kind::check_group, 40024},
        {Kind::check_group, 40025},
        separator,
        {Kind::check_group, 40026},
        {Kind::check_group, 40027},
        {Kind::check_group, 40028},
        {Kind::check_group, 40029},
        {Kind::check_group, 40030},
        {Kind::check_group, 40031},
        {Kind::check_group, 40032},
        {Kind::check_group, 40033},
        {Kind::check_group, 40034},
        {Kind::check_group, 40035},
        separator,
        {Kind::check, 40049},
        {Kind::check, 40050},
        {Kind::check, 40053},
        {Kind::check, 40051},
        {Kind::check, 40052},
    };
    EXPECT_EQ(buttons_of(bar), expected);
    // Right after `set_tool_bar` no button is disabled or checked.
    for (int i = 0; i < bar.button_count(); ++i) {
        if (bar.button(i).kind == Kind::separator) continue;
        EXPECT_TRUE(bar.button(i).enabled) << i;
        EXPECT_FALSE(bar.button(i).checked) << i;
    }

    // Images: Save, Undo and Redo and Remove items from the standard set, the
    // others from the program's own sheet.
    const auto standard = standard_tool_bar_images();
    const auto own = tool_bar_images();
    // A command with no button gives an empty image, so the comparison fails instead of reading
    // outside the list.
    auto image_of = [&](int command) {
        for (int i = 0; i < bar.button_count(); ++i)
            if (bar.button(i).command == command) return bar.images()[std::size_t(bar.button(i).image)];
        return platform::RgbImage();
    };
    EXPECT_EQ(image_of(cmd::save), standard[8]);
    EXPECT_EQ(image_of(cmd::undo), standard[3]);
    EXPECT_EQ(image_of(cmd::redo), standard[4]);
    EXPECT_EQ(image_of(cmd::remove_items), standard[5]);
    EXPECT_EQ(image_of(cmd::unlock_scroll), own[0]);
    EXPECT_EQ(image_of(cmd::lock_scroll), own[1]);
    EXPECT_EQ(image_of(cmd::select_items), own[3]);
    EXPECT_EQ(image_of(cmd::edit_weather_layer), own[13]);
    EXPECT_EQ(image_of(cmd::borders), own[16]);
    EXPECT_EQ(image_of(cmd::national_colors), own[18]);
}

TEST_F(MainWindowTest, TheTwentyFiveTipsFollowTheButtonWidths) {
    TestMainWindow& w = started();
    w.set_tool_bar();
    platform::ToolBar& bar = w.tool_bar();
    // Setting the full bar replaces the two start-up tips; it does not add to them.
    ASSERT_EQ(bar.tips().size(), 25u) << "the start-up's two gave way";
    const std::vector<std::pair<int, std::string>> lefts = {
        {8, "#NEW="},
        {31, "#OPEN="},
        {54, "#SAVE="},
        {85, "#UNDO="},
        {108, "#REDO="},
        {139, "#UNLOCK_SCROLL="},
        {162, "#LOCK_SCROLL="},
        {193, "#DRAW="},
        {216, "#SELECT_ITEMS="},
        {239, "#REMOVE_ITEMS="},
        {270, "#EDIT_TILE_LAYER="},
        {293, "#EDIT_RIVER_LAYER="},
        {316, "#EDIT_TERRAIN_LAYER="},
        {339, "#EDIT_ROAD_LAYER="},
        {362, "#EDIT_RAIL_LAYER="},
        {385, "#EDIT_RESOURCE_LAYER="},
        {408, "#EDIT_SYMBOL_LAYER="},
        {431, "#EDIT_TEXT_LAYER="},
        {454, "#EDIT_UNIT_LAYER="},
        {477, "#EDIT_WEATHER_LAYER="},
        {508, "#VIEW_MINI_MAP="},
        {531, "#TOGGLE_GRID="},
        {554, "#TOGGLE_BORDERS="},
        {577, "#VIEW_ALL_LAYERS="},
        {600, "#VIEW_NATIONAL_COLORS="},
    };
    // Each button is 23 wide, and each separator adds a gap of 8. After SAVE at 54 to 77, the gap
    // runs to 85, where UNDO starts.
    for (std::size_t i = 0; i < lefts.size(); ++i) {
        EXPECT_EQ(bar.tips()[i].area, (platform::Rect{lefts[i].first, 0, lefts[i].first + 23, bar.rect().height()}))
            << i;
        EXPECT_EQ(bar.tips()[i].text, test_text(lefts[i].second));
    }
    // The gap of a separator shows no tip; the tips agree with the buttons.
    EXPECT_EQ(bar.tip_at({80, 5}), "");
    EXPECT_EQ(bar.tip_at({100, 5}), test_text("#UNDO="));
    for (int i = 0; i < bar.button_count(); ++i) {
        if (bar.button(i).kind == Kind::separator) continue;
        const platform::Rect r = bar.button_rect(i);
        // A point just inside each edge of a button finds the same tip, so the tips line up with
        // the button rectangles.
        EXPECT_EQ(bar.tip_at({r.left + 1, 5}), bar.tip_at({r.right - 1, 5})) << i;
    }
}

TEST_F(MainWindowTest, TheToolBarGroupsReleaseEachOther) {
    TestMainWindow& w = started();
    w.set_tool_bar();
    w.show();
    w.pass_commands_on = false;
    platform::ToolBar& bar = w.tool_bar();
    // Buttons checked by the program are not sent as commands; only the clicks below appear in
    // `commands`.
    for (int id : {cmd::unlock_scroll, cmd::draw, cmd::edit_tile_layer}) bar.check_button(id, true);
    bar.user_click(cmd::lock_scroll);
    EXPECT_TRUE(bar.is_button_checked(cmd::lock_scroll));
    EXPECT_FALSE(bar.is_button_checked(cmd::unlock_scroll));
    bar.user_click(cmd::select_items);
    // A click on `select_items` releases `draw` in its group and leaves `remove_items` unchecked.
    EXPECT_FALSE(bar.is_button_checked(cmd::draw));
    EXPECT_FALSE(bar.is_button_checked(cmd::remove_items));
    bar.user_click(cmd::edit_river_layer);
    EXPECT_FALSE(bar.is_button_checked(cmd::edit_tile_layer));
    EXPECT_TRUE(bar.is_button_checked(cmd::select_items)) << "groups end at separators";
    // `grid` and `borders` are plain check buttons, so both stay checked.
    bar.user_click(cmd::grid);
    bar.user_click(cmd::borders);
    EXPECT_TRUE(bar.is_button_checked(cmd::grid));
    EXPECT_TRUE(bar.is_button_checked(cmd::borders));
    EXPECT_EQ(w.commands, (std::vector<int>{cmd::lock_scroll, cmd::select_items, cmd::edit_river_layer, cmd::grid,
                                            cmd::borders}));
}

TEST_F(MainWindowTest, TheStatusBarPartsFollowTheWindowWidth) {
    TestMainWindow& w = started();
    EXPECT_EQ(w.status_bar().id(), 4);
    // Each row's first edge is half the width less 30: 512 − 30 = 482, 576 − 30 = 546 and 640 − 30
    // = 610. Every row ends with −1.
    const std::vector<std::pair<int, std::vector<int>>> table = {
        {1024, {482, 629, 826, -1}},
        {1152, {546, 714, 932, -1}},
        {1280, {610, 800, 1040, -1}},
    };
    for (const auto& [width, parts] : table) {
        w.set_window_size(width, 768);
        // The parts are laid out again from the size set just above. `set_window_size` alone
        // changes only the stored numbers.
        w.set_status_bar();
        EXPECT_FALSE(w.status_bar().simple());
        EXPECT_EQ(w.status_bar().parts(), parts) << width;
        EXPECT_EQ(w.status_bar().part_text(0), test_text("#FOR_HELP="));
    }
    EXPECT_EQ(w.status_bar().rect().bottom, w.client_size().height) << "along the bottom";
}

TEST_F(MainWindowTest, TheGameRectangleShowsWholeTilesAndAnEvenColumnCount) {
    TestMainWindow& w = started();
    // R = width - 2 * 4 - 20 - 141 = 700: ten columns of 64.
    w.set_window_size(869, 768);
    struct Row {
        std::int32_t map_width;
        std::int32_t width;
    };
    // With ten columns of room, a map 10 wide gets all 640 pixels and so does width 0. Widths 40
    // and 11 both get 576.
    for (const Row row : {Row{40, 576}, Row{10, 640}, Row{0, 640}, Row{11, 576}}) {
        w.set_map_size(row.map_width, 32);
        w.set_game_rect();
        EXPECT_EQ(w.game_rect().width(), row.width) << row.map_width;
        // The left edge and the top edge stay fixed whatever the map width.
        EXPECT_EQ(w.game_rect().left, 9);
        EXPECT_EQ(w.game_rect().top, w.tool_bar().rect().height() + 5);
    }
    // R2 = 768 - 8 - 19 - 19 - 22 - 28 - 9 = 663: ten rows of 64.
    EXPECT_EQ(w.game_rect().height(), 640);
    // A window too small for one tile: an empty rectangle, never a negative one.
    w.set_window_size(100, 100);
    w.set_game_rect();
    EXPECT_EQ(w.game_rect().width(), 0);
    EXPECT_EQ(w.game_rect().height(), 0);
}

TEST_F(MainWindowTest, TheMapRectangleIsTheMapWhenTheMapIsSmaller) {
    TestMainWindow& w = started();
    const int top = w.tool_bar().rect().height() + 5;
    // The game rectangle is set directly, 576 pixels square, so the map rectangle is derived from
    // a known size.
    w.set_game_rect_to({9, top, 9 + 576, top + 576});
    w.set_map_size(32, 32);
    // A 32 by 32 map is larger than the area and fills it. A 5 by 4 map gives 256 by 192 from the
    // same top-left corner.
    w.set_map_rect();
    EXPECT_EQ(w.map_rect(), w.game_rect());
    w.set_map_size(5, 4);
    w.set_map_rect();
    EXPECT_EQ(w.map_rect(), (platform::Rect{9, top, 9 + 256, top + 192}));
}

TEST_F(MainWindowTest, TheScrollBarTakesThePaletteAndStandsBesideItsBox) {
    TestMainWindow& w = started();
    auto palette = SpriteDataList::make();
    // The palette gets 30 entries so that the scroll range can be checked against its length.
    for (int i = 0; i < 30; ++i) palette->extend(model::make_ref<model::TILE>());
    w.set_current_sprite_data_list(palette);
    w.set_scroll_bar();
    platform::ScrollBar& bar = w.scroll_bar();
    // The range runs from 1 to the number of entries, with one entry per page, starting at the
    // first.
    EXPECT_EQ(bar.minimum(), 1);
    EXPECT_EQ(bar.maximum(), 30);
    EXPECT_EQ(bar.position(), 1);
    EXPECT_EQ(bar.page(), 1);
    EXPECT_TRUE(bar.visible());
    EXPECT_TRUE(bar.vertical());
    // The bar is 20 wide at the client's right edge. It starts 132 below the tool bar and is 125
    // shorter than the game rectangle.
    EXPECT_EQ(bar.rect(), platform::Rect::from_size(w.client_size().width - 20, w.tool_bar().rect().height() + 132,
                                                    20, w.game_rect().height() - 125));
    // The palette box ends where the scroll bar begins.
    EXPECT_EQ(w.sprite_array_box_rectangle().right, bar.rect().left);
}

TEST_F(MainWindowTest, ThePaletteBoxesLieAtTheRightEdge) {
    TestMainWindow& w = started();
    w.set_client_size({1024, 700});
    const platform::Rect game = w.game_rect();
    // With a 1024-wide client, both boxes end at 1004, where the 20-wide scroll bar begins, and
    // start 130 to its left.
    EXPECT_EQ(w.current_sprite_box_rectangle(), (platform::Rect{874, game.top - 1, 1004, game.top - 1 + 92}));
    // The array box starts 128 below the game rectangle's top and runs 2 pixels past its bottom.
    EXPECT_EQ(w.sprite_array_box_rectangle(), (platform::Rect{874, game.top + 128, 1004, game.bottom + 2}));
}

TEST_F(MainWindowTest, TheCursorOperationsHoldOneCursorEach) {
    TestMainWindow& w = started();
    // Each change swaps the held cursor, so after select and then draw only the draw cursor is
    // held.
    w.change_cursor_to_select();
    w.change_cursor_to_draw();
    ASSERT_TRUE(w.cursor());
    EXPECT_EQ(w.cursor()->name(), "draw");
    EXPECT_EQ(w.cursor()->hot_spot(), (platform::Point{1, 1}));
    // The held cursor is also the one in use.
    EXPECT_EQ(platform::current_cursor(), *w.cursor());
    EXPECT_EQ(w.cursor()->picture().size(), (platform::Size{32, 32}));
    w.change_cursor_to_remove();
    // The remove cursor's hot spot is the top-left corner, unlike draw's at (1, 1).
    EXPECT_EQ(w.cursor()->hot_spot(), (platform::Point{0, 0}));
    w.change_cursor_to_no();
    // The no, wait and default operations set system cursors.
    EXPECT_EQ(platform::current_cursor().system_id(), platform::system_cursor::no);
    w.change_cursot_to_wait();
    EXPECT_EQ(platform::current_cursor().system_id(), platform::system_cursor::wait);
    w.change_cursor_to_default();
    EXPECT_EQ(platform::current_cursor().system_id(), platform::system_cursor::arrow);
}

TEST_F(MainWindowTest, OverTheClientAreaTheWindowsCursorComesBack) {
    TestMainWindow& w = started();
    w.change_cursot_to_wait();
    platform::set_cursor(platform::Cursor::system(platform::system_cursor::no));
    // Over the frame the system's cursor stays.
    EXPECT_FALSE(w.on_set_cursor(2));
    EXPECT_EQ(platform::current_cursor().system_id(), platform::system_cursor::no);
    // When it is given 1 it returns true and restores the wait cursor chosen above.
    EXPECT_TRUE(w.on_set_cursor(1));
    EXPECT_EQ(platform::current_cursor().system_id(), platform::system_cursor::wait);
}

TEST_F(MainWindowTest, TheBackgroundIsGreyUntilTheFirstCampaign) {
    TestMainWindow& w = started();
    // The background is plain grey until a campaign has been initialized.
    EXPECT_EQ(w.background(), platform::rgb(128, 128, 128));
    w.set_initialized(true);
    EXPECT_EQ(w.background(), COMPOSITE_EDITOR_WINDOW::button_face);
    // The class icon is one object for every call, 32 by 32 pixels.
    EXPECT_EQ(&w.class_icon(), &w.class_icon());
    EXPECT_EQ(w.class_icon().size(), (platform::Size{32, 32}));
}

}  // namespace
