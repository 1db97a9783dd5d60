// A selection never names a cell the map does not have: the map-index
// import (F5) to a smaller map, and Undo and Redo of imports that change the
// map's size, leave the window's selection and the rest of what it keeps
// across an edit on the map; the pointer, a Select-mode click, Set Tile
// Owner/Occupier from the pop-up menu and F6 then work on the map as it is,
// and should an off-map cell slip into the selection all the same, each of
// them refuses with a warning the designer can read instead of ending the
// program.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "map_fixture.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;
namespace answer = platform::answer;
namespace key = platform::virtual_key;

namespace {

class SelectionMapSizeTest : public WindowCommandsTest {
protected:
    SelectionMapSizeTest() { prepare(); }

    void prepare() {
        focus();
        // Every box and dialog is answered, so that a fatal box would show
        // up among the boxes instead of stopping the test.
        session->answer_other_boxes([](const platform::HeadlessBackend::ShownBox&) { return answer::ok; });
        session->script_other_dialogs([](platform::Dialog& d) { d.user_press_escape(); });
        session->answer_other_popups([](const platform::Menu&) { return 0; });
    }
    void start_again() {
        restart();
        prepare();
    }

    // The first entry of the tile palette that is land (owned by the
    // neutral country, so that the tile layer's selection takes it).
    int land_index() {
        const auto& palette = *window->tile_sprite_data_list();
        for (int i = 1; i <= palette.count(); ++i)
            if (static_cast<const model::TILE&>(*palette.i_th(i)).country_id() != 0) return i;
        ADD_FAILURE() << "no land in the tile palette";
        return 1;
    }
    // F5 with a map-index file of w by h land tiles.
    void import_land(int w, int h) {
        std::string text = std::to_string(w) + "\n" + std::to_string(h) + "\n";
        const std::string land = std::to_string(land_index()) + "\n";
        for (int i = 0; i < w * h; ++i) text += land;
        program.folder.write("land.txt", text);
        session->answer_open_file(program.path() + "land.txt");
        window->user_key_down(key::f5);
        ASSERT_EQ(window->campaign()->tile_map()->width(), w);
    }
    // Tiles chosen in Select mode on the tile layer with the pointer.
    void select_with_clicks(const std::vector<std::pair<int, int>>& cells) {
        window->on_menu_command(cmd::edit_tile_layer);
        window->on_menu_command(cmd::select_items);
        for (const auto& [x, y] : cells) {
            const platform::Point p = tile_point(*window, x, y);
            window->user_mouse_move(0, p);
            window->user_left_button_down(0, p);
            window->user_left_button_up(0, p);
        }
        ASSERT_EQ(window->selection_list()->count(), static_cast<int>(cells.size())) << "every tile selected";
    }
    std::vector<std::pair<int, int>> selection() {
        std::vector<std::pair<int, int>> cells;
        for (const auto& p : window->selection_list()->items()) cells.emplace_back(p->x(), p->y());
        return cells;
    }
    // Every selected cell lies on the open campaign's map.
    void expect_selection_on_map(const std::string& where) {
        const auto& tiles = *window->campaign()->tile_map();
        for (const auto& [x, y] : selection())
            EXPECT_TRUE(tiles.valid(x, y)) << where << ": (" << x << "," << y << ") on a map of " << tiles.width()
                                           << " by " << tiles.height();
    }
    std::vector<std::string> failed_boxes(std::size_t from) {
        std::vector<std::string> failed;
        for (std::size_t i = from; i < session->boxes().size(); ++i)
            if (session->boxes()[i].text.find("FAILED") != std::string::npos) failed.push_back(session->boxes()[i].text);
        return failed;
    }

    // What a designer does next on the map, in Select mode on the tile
    // layer.
    struct FollowUp {
        const char* name;
        std::function<void()> act;
    };
    // The designer's steps that leave a selection across a change of the
    // map's size, ending on a map of 10 by 10 tiles, and the selection they
    // leave: the cells still on the map (F5 lets every cell go).
    struct SizeChange {
        const char* name;
        std::function<void()> reach;
        std::vector<std::pair<int, int>> kept;
    };

    std::vector<SizeChange> size_changes() {
        const std::vector<std::pair<int, int>> beyond = {{10, 3}, {3, 2}, {11, 5}, {7, 9}, {12, 4}};
        const std::vector<std::pair<int, int>> on_map = {{3, 2}, {7, 9}};
        return {
            {"F5 to a smaller map",
             [this, beyond] {
                 import_land(20, 12);
                 select_with_clicks(beyond);
                 import_land(10, 10);
             },
             {}},
            {"Undo of an F5 that made the map larger",
             [this, beyond] {
                 import_land(10, 10);
                 import_land(20, 12);
                 select_with_clicks(beyond);
                 window->on_menu_command(cmd::undo);
             },
             on_map},
            {"Redo of an F5 that made the map smaller",
             [this, beyond] {
                 import_land(20, 12);
                 import_land(10, 10);
                 window->on_menu_command(cmd::undo);
                 ASSERT_EQ(window->campaign()->tile_map()->width(), 20);
                 select_with_clicks(beyond);
                 window->on_menu_command(cmd::redo);
             },
             on_map},
        };
    }
    std::vector<FollowUp> follow_ups() {
        return {
            {"a pointer move over land", [this] { window->user_mouse_move(0, tile_point(*window, 3, 3)); }},
            {"a Select-mode click",
             [this] {
                 const platform::Point p = tile_point(*window, 4, 4);
                 window->user_left_button_down(0, p);
                 window->user_left_button_up(0, p);
             }},
            {"Set Tile Owner/Occupier from the right-click menu",
             [this] {
                 session->answer_popup(cmd::set_tile_owner_controller);
                 window->user_right_button_down(0, tile_point(*window, 5, 5));
             }},
            {"F6",
             [this] {
                 session->answer_save_file(program.path() + "positions.txt");
                 window->user_key_down(key::f6);
                 session->forget_unused_answers();
             }},
        };
    }
};

}  // namespace

TEST_F(SelectionMapSizeTest, LeaveTheSelectionOnTheMapAndWhatFollowsWorksOnIt) {
    for (const SizeChange& change : size_changes()) {
        for (const FollowUp& follow : follow_ups()) {
            SCOPED_TRACE(std::string(change.name) + ", then " + follow.name);
            start_again();
            try {
                change.reach();
                ASSERT_EQ(window->campaign()->tile_map()->width(), 10);
                ASSERT_EQ(window->map_width(), 10);
                expect_selection_on_map("after the size change");
                EXPECT_EQ(selection(), change.kept) << "the selected cells the map still has stay selected";
                const model::Ref<model::CAMPAIGN> before = model::deep_copy(window->campaign());
                const std::size_t boxes = session->boxes().size();
                follow.act();
                EXPECT_TRUE(model::deep_equal(window->campaign(), before)) << "the campaign as it was";
                EXPECT_EQ(session->boxes().size(), boxes) << "nothing to refuse: the selection lay on the map";
                EXPECT_TRUE(failed_boxes(0).empty()) << failed_boxes(0).front();
                expect_selection_on_map("after the follow-up");
                if (program.folder.exists("positions.txt")) {
                    const std::string written = program.folder.read("positions.txt");
                    for (const char* off : {"10,3", "11,5", "12,4"})
                        EXPECT_EQ(written.find(off), std::string::npos) << "F6 wrote an off-map position: " << written;
                }
            } catch (const ProgramEnded&) {
                ADD_FAILURE() << "the editor ended: "
                              << (session->boxes().empty() ? std::string() : session->boxes().back().text);
            }
        }
    }
}

// Should an off-map cell slip into the selection, whatever reads it says so
// in a warning, lets the off-map cells go and changes nothing.
TEST_F(SelectionMapSizeTest, AnOffMapSelectionIsRefusedWithAWarningNeverTheFatalBox) {
    for (const FollowUp& follow : follow_ups()) {
        SCOPED_TRACE(follow.name);
        start_again();
        try {
            import_land(10, 10);
            window->on_menu_command(cmd::select_items);
            window->selection_list()->extend(model::MAP_POSITION::make(2, 2));
            window->selection_list()->extend(model::MAP_POSITION::make(14, 10));
            const model::Ref<model::CAMPAIGN> before = model::deep_copy(window->campaign());
            const std::size_t boxes = session->boxes().size();
            follow.act();
            EXPECT_TRUE(model::deep_equal(window->campaign(), before)) << "the campaign as it was";
            ASSERT_EQ(session->boxes().size(), boxes + 1) << "one warning";
            const auto& box = session->boxes().back();
            EXPECT_EQ(box.text.rfind(test_text("#WARNING=") + ":  The selection held the tile 14,10, which a map of "
                                                              "10 by 10 tiles does not have.",
                                     0),
                      0u)
                << box.text;
            EXPECT_EQ(box.style & platform::box_style::icon_mask, platform::box_style::icon_exclamation);
            EXPECT_TRUE(failed_boxes(0).empty()) << failed_boxes(0).front();
            EXPECT_EQ(selection(), (std::vector<std::pair<int, int>>{{2, 2}})) << "the cell on the map stays";
            EXPECT_FALSE(program.folder.exists("positions.txt"));
        } catch (const ProgramEnded&) {
            ADD_FAILURE() << "the editor ended: "
                          << (session->boxes().empty() ? std::string() : session->boxes().back().text);
        }
    }
}

// Everything else the window keeps across an edit that names a cell follows
// the map too: the tile under the pointer, the view's first column and row
// (and the mini map's frame drawn from them), and a move that waits for its
// target, through an Undo that makes the map smaller and a Redo that makes
// it larger again.
TEST_F(SelectionMapSizeTest, WhatTheWindowKeepsFollowsAnUndoToASmallerMapAndTheRedo) {
    import_land(10, 10);
    import_land(40, 30);
    window->drawing()->center_map_on_map_position(*model::MAP_POSITION::make(35, 25), true);
    ASSERT_GT(window->map_offset_x(), 0);
    ASSERT_GT(window->map_offset_y(), 0);
    window->rest_cursor_on(36, 26);
    window->selection_list()->extend(model::MAP_POSITION::make(35, 25));
    window->wait_to_move(true);

    try {
        window->on_menu_command(cmd::undo);
        ASSERT_EQ(window->campaign()->tile_map()->width(), 10);
        EXPECT_EQ(window->map_offset_x(), 0);
        EXPECT_EQ(window->map_offset_y(), 0);
        const model::Ref<model::MAP_POSITION>& last = window->last_map_position();
        ASSERT_TRUE(last);
        EXPECT_TRUE(window->campaign()->tile_map()->valid(last->x(), last->y()));
        EXPECT_FALSE(window->moving_object()) << "the move's object lay off the smaller map";
        EXPECT_TRUE(window->selection_list()->is_empty());
        // What reads those now works on the map as it is.
        window->user_mouse_move(0, tile_point(*window, 3, 3));
        window->user_key_down(key::right);
        window->on_timer(shell::STRATEGY_GAME_WINDOW::scroll_timer);

        window->on_menu_command(cmd::redo);
        ASSERT_EQ(window->campaign()->tile_map()->width(), 40);
        window->drawing()->center_map_on_map_position(*model::MAP_POSITION::make(38, 28), true);
        const std::int32_t right = window->map_offset_x() + window->max_visible_horizontal_tiles();
        EXPECT_LE(right, 40) << "no column past the map's end";
        window->rest_cursor_on(39, 29);
        window->on_menu_command(cmd::undo);
        EXPECT_EQ(window->map_offset_x(), 0);
        // "+" steps the tile under the pointer, which is on the map again.
        window->user_char('+');
        EXPECT_TRUE(failed_boxes(0).empty()) << failed_boxes(0).front();
    } catch (const ProgramEnded&) {
        ADD_FAILURE() << "the editor ended: " << (session->boxes().empty() ? std::string() : session->boxes().back().text);
    }
}

// The import replaces every tile, owners included: a selection of the old
// tiles is let go even when the map keeps its size.
TEST_F(SelectionMapSizeTest, AMapIndexImportLetsTheSelectionGoWhateverTheSize) {
    import_land(20, 12);
    select_with_clicks({{2, 2}, {3, 3}});
    import_land(20, 12);
    EXPECT_TRUE(window->selection_list()->is_empty());
    EXPECT_TRUE(failed_boxes(0).empty()) << failed_boxes(0).front();
}
