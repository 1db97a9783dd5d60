// The view's first column is one rule, whatever moved the view: it is even,
// the map's last column can be brought into view, and the view shows no
// column past the map's end but the one an odd width leaves after an even
// first column; every path that takes the view to the map's right end (the
// arrow key, the screen's edge, centring, Go To, a click on the mini map, a
// change of the map's size, the window laid out again) leaves it at the
// same column, and a change of the map's height alone leaves it where it
// was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/map_window.hpp"
#include "platform/codes.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;
namespace key = platform::virtual_key;
using shell::STRATEGY_GAME_WINDOW;

namespace {

constexpr std::int32_t map_height = 40;

class ViewFirstColumnTest : public WindowCommandsTest {
protected:
    ViewFirstColumnTest() { focus(); }

    void map_of(std::int32_t width, std::int32_t height = map_height) {
        ASSERT_TRUE(window->map_commands().resize_maps(width, height));
        ASSERT_EQ(window->map_width(), width);
    }
    std::int32_t column() const { return window->map_offset_x(); }
    void centre_on(std::int32_t x, std::int32_t y) {
        window->drawing()->center_map_on_map_position(*model::MAP_POSITION::make(x, y), true);
    }
    // Scroll ticks with the pointer resting at a place and a key held until
    // the view stops (a bound) or too many ticks went by.
    void scroll_to_the_end(platform::Point pointer, int held) {
        session->set_cursor_position(pointer);
        if (held) session->set_key_down(held, true);
        for (int ticks = 0; ticks < 400; ++ticks) {
            const std::int32_t before = column();
            window->on_timer(STRATEGY_GAME_WINDOW::scroll_timer);
            if (column() == before) break;
        }
        if (held) session->set_key_down(held, false);
        session->set_cursor_position({600, 500});
    }
    // One scroll tick with a key held.
    void tick_with(int held) {
        session->set_cursor_position({600, 500});
        session->set_key_down(held, true);
        window->on_timer(STRATEGY_GAME_WINDOW::scroll_timer);
        session->set_key_down(held, false);
    }
    void go_to(std::int32_t x, std::int32_t y) {
        session->script_dialog([x, y](platform::Dialog& d) {
            d.control<platform::EditBox>(3603).user_edit(std::to_string(x));
            d.control<platform::EditBox>(3604).user_edit(std::to_string(y));
            d.control<platform::PushButton>(1).user_click();
        });
        window->on_menu_command(cmd::select_map_position);
    }
    // A click on the mini map's last pixel column but two, half way down.
    void click_the_mini_maps_right_end() {
        window->mini_map().show();
        editing::MAP_WINDOW* mini = window->mini_map().map_window();
        ASSERT_TRUE(mini && mini->visible());
        const platform::Size c = mini->client_size();
        mini->user_left_button_down(0, {c.width - 3, c.height / 2});
    }
};

// A path that takes the view of a map of the width from its left end to its
// right end.
struct Path {
    const char* name;
    std::function<void(std::int32_t width)> reach;
};

}  // namespace

TEST_F(ViewFirstColumnTest, EveryPathToTheMapsRightEndStopsAtTheSameEvenColumnShowingTheLastColumn) {
    const std::vector<Path> paths = {
        {"the right arrow held", [this](std::int32_t) { scroll_to_the_end({600, 500}, key::right); }},
        {"the pointer at the screen's right edge",
         [this](std::int32_t) { scroll_to_the_end({1279, 500}, 0); }},
        {"centred on the last column", [this](std::int32_t w) { centre_on(w - 1, 20); }},
        {"centred on the last column but one", [this](std::int32_t w) { centre_on(w - 2, 20); }},
        {"Go To the last column", [this](std::int32_t w) { go_to(w - 1, 20); }},
        {"a click at the mini map's right end",
         [this](std::int32_t) { click_the_mini_maps_right_end(); }},
        {"a smaller map after the right arrow on a wider one",
         [this](std::int32_t w) {
             map_of(w + 41);
             scroll_to_the_end({600, 500}, key::right);
             map_of(w);
         }},
        {"a smaller map after centring on a wider one's last column",
         [this](std::int32_t w) {
             map_of(w + 41);
             centre_on(w + 40, 20);
             map_of(w);
         }},
        {"the window laid out again at the map's end",
         [this](std::int32_t) {
             scroll_to_the_end({600, 500}, key::right);
             window->change_cooperative_level();
         }},
    };
    struct Row {
        std::int32_t width, visible, first_column;
    };
    // The window of good_editor_ini (1024 by 768) shows 14 columns of a
    // wider map.
    const Row rows[] = {
        {35, 14, 22},   // 35 − 14 = 21 is odd: 20 would leave column 34 out of every view
        {36, 14, 22},
        {101, 14, 88},  // 87 is odd
        {120, 14, 106},
        {16, 14, 2},
        {15, 14, 2},    // 1 is odd
        {14, 14, 0},    // the whole map in view
        {10, 10, 0},
    };
    for (const Row& r : rows) {
        for (const Path& path : paths) {
            SCOPED_TRACE(std::to_string(r.width) + " columns, " + path.name);
            map_of(r.width);
            centre_on(0, 0);
            ASSERT_EQ(column(), 0);
            path.reach(r.width);
            ASSERT_EQ(window->map_width(), r.width);
            ASSERT_EQ(window->max_visible_horizontal_tiles(), r.visible);
            EXPECT_EQ(column(), r.first_column);
            EXPECT_EQ(column() % 2, 0) << "even";
            EXPECT_GE(column() + r.visible, r.width) << "the map's last column in view";
            EXPECT_LE(column() + r.visible, r.width + r.width % 2) << "no column past the map's end but an odd width's";
        }
    }
}

// Inside the map the paths keep to the same rule: a centring on an odd
// column's half way goes one column right, a step of the arrow is two
// columns, and the left end is column 0.
TEST_F(ViewFirstColumnTest, InsideTheMapEachPathKeepsTheColumnEven) {
    struct Row {
        const char* name;
        std::function<void()> act;
        std::int32_t first_column;
    };
    const Row rows[] = {
        {"centred on column 17 (17 − 7 = 10)", [this] { centre_on(17, 20); }, 10},
        {"centred on column 18 (11 is odd)", [this] { centre_on(18, 20); }, 12},
        {"Go To column 18", [this] { go_to(18, 20); }, 12},
        {"centred on column 3", [this] { centre_on(3, 20); }, 0},
        {"one step of the right arrow", [this] { tick_with(key::right); }, 2},
        {"the left arrow from the right end",
         [this] {
             scroll_to_the_end({600, 500}, key::right);
             tick_with(key::left);
         },
         20},
        {"the pointer at the screen's left edge from the right end",
         [this] {
             scroll_to_the_end({600, 500}, key::right);
             scroll_to_the_end({0, 500}, 0);
         },
         0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        map_of(35);
        centre_on(0, 0);
        r.act();
        EXPECT_EQ(column(), r.first_column);
    }
}

// What the view shows stays while the map's size leaves it room: a change
// of the height alone, or a width that still holds the view, moves no
// column; the rows follow their own bound.
TEST_F(ViewFirstColumnTest, AChangeOfTheMapsSizeThatLeavesTheViewRoomKeepsTheColumn) {
    map_of(35);
    scroll_to_the_end({600, 500}, key::right);
    ASSERT_EQ(column(), 22);
    map_of(35, map_height + 5);
    EXPECT_EQ(column(), 22) << "the height alone changed";
    map_of(35, 20);
    EXPECT_EQ(column(), 22) << "the height alone changed";
    map_of(37, 20);
    EXPECT_EQ(column(), 22) << "a wider map";
    map_of(36, 20);
    EXPECT_EQ(column(), 22) << "a map one column narrower that still holds the view";

    // Rows: the view's last row stays on the map.
    centre_on(29, 19);
    const std::int32_t rows = window->max_visible_vertical_tiles();
    EXPECT_EQ(window->map_offset_y(), 20 - rows);
    map_of(37, 18);
    EXPECT_EQ(window->map_offset_y(), 18 - window->max_visible_vertical_tiles());
    EXPECT_EQ(column(), 22);
}
