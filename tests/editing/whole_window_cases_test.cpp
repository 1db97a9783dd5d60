// The whole window after a command is what a fresh window would show: the
// client area beyond a map that became narrower, the palette and the grey
// areas after a change of video mode, the mini-map window's size and place
// after Undo and Redo of a size change, the keyboard after Open and Map
// Size, a Move that waits across Undo and Redo, the add-unit dialog's unit
// across a layer chosen again, Select pressed again on the weather layer; the
// fresh window of the whole-window comparison holds what a palette click gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/map_tools/map_size_dialog.hpp"
#include "map_size_steps.hpp"
#include "map_fixture.hpp"
#include "platform/system.hpp"
#include "model/records/map_object.hpp"
#include "whole_redraw_probe.hpp"
#include "whole_window_probe.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;
namespace answer = platform::answer;
namespace key = platform::virtual_key;

namespace {

class WholeWindowCasesTest : public WindowCommandsTest {
protected:
    WholeWindowCasesTest() { prepare(); }

    void prepare() {
        focus();
        session->answer_other_boxes([](const platform::HeadlessBackend::ShownBox&) { return answer::ok; });
        session->script_other_dialogs([](platform::Dialog& d) { d.user_press_escape(); });
        session->answer_other_popups([](const platform::Menu&) { return 0; });
    }
    // A window wide enough that a narrower map takes a narrower part of it
    // (at 1024 pixels every map of 14 columns or more fills the same part).
    void wide_window() {
        set_ini("#WINDOW_WIDTH= 1024", "#WINDOW_WIDTH= 1280");
        window->change_cooperative_level();
        platform::process_pending_paints();
    }
    // Steps that end on a map narrower than the one before, in a wide
    // window: the client area and then F3 leave it as a fresh window.
    void expect_fresh_after(const std::function<void()>& steps) {
        try {
            wide_window();
            steps();
            const platform::Rect game = window->game_rect();
            EXPECT_EQ(client_unlike_a_fresh_one(), 0u) << "the map's part of the window is " << game.width() << " wide";
            window->user_key_down(key::f3);
            EXPECT_EQ(client_unlike_a_fresh_one(), 0u) << "after F3";
        } catch (const ProgramEnded&) {
            ADD_FAILURE() << "the editor ended: " << (session->boxes().empty() ? std::string() : session->boxes().back().text);
        }
    }

    // The Map Size dialog taken to the size and accepted.
    void map_size(std::int32_t width, std::int32_t height) { accept_map_size(session, *window, width, height); }
    // F5 with a map-index file of w by h tiles of the palette's second
    // entry.
    void import_map(int w, int h) {
        std::string text = std::to_string(w) + "\n" + std::to_string(h) + "\n";
        for (int i = 0; i < w * h; ++i) text += "2\n";
        program.folder.write("indexes.txt", text);
        session->answer_open_file(program.path() + "indexes.txt");
        window->user_key_down(key::f5);
        ASSERT_EQ(window->campaign()->tile_map()->width(), w);
    }
    // The open campaign saved under `name` (its scripts' check passes on a
    // new campaign).
    void save_as(const std::string& name) {
        session->answer_save_file(program.path() + "Campaigns/" + name);
        window->on_menu_command(cmd::save_as);
        ASSERT_EQ(window->commands().document().file_name(), program.path() + "Campaigns/" + name);
    }
    void open(const std::string& name) {
        session->answer_open_file(program.path() + "Campaigns/" + name);
        window->on_menu_command(cmd::open);
        ASSERT_EQ(window->commands().document().file_name(), program.path() + "Campaigns/" + name);
    }

    // The pixels of the client area unlike a fresh window's: the pending
    // paints shown, then the picture erased to the window's background and
    // painted whole, as a window just shown is. The fresh picture stays.
    std::size_t client_unlike_a_fresh_one() {
        platform::process_pending_paints();
        const platform::RgbImage shown = window->client_image();
        window->client_image().fill(window->background());
        window->invalidate(true);
        window->update_window();
        const platform::RgbImage& fresh = window->client_image();
        if (fresh.size() != shown.size()) return static_cast<std::size_t>(fresh.width()) * fresh.height();
        std::size_t n = 0;
        for (std::int32_t y = 0; y < fresh.height(); ++y)
            for (std::int32_t x = 0; x < fresh.width(); ++x) n += fresh.pixel(x, y) != shown.pixel(x, y);
        return n;
    }
};

std::size_t differing_pixels(const platform::RgbImage& a, const platform::RgbImage& b) {
    if (a.size() != b.size()) return static_cast<std::size_t>(a.width()) * a.height() + 1;
    std::size_t n = 0;
    for (std::int32_t y = 0; y < a.height(); ++y)
        for (std::int32_t x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// ---- The client area beyond a narrower map ----------------------------------------

TEST_F(WholeWindowCasesTest, WhatLayBeyondANarrowerMapIsPaintedOverAfterMapSize) {
    expect_fresh_after([this] {
        map_size(30, 20);
        ASSERT_EQ(client_unlike_a_fresh_one(), 0u);
        map_size(15, 12);
    });
}

TEST_F(WholeWindowCasesTest, WhatLayBeyondANarrowerMapIsPaintedOverAfterAMapIndexImport) {
    expect_fresh_after([this] {
        import_map(30, 20);
        ASSERT_EQ(client_unlike_a_fresh_one(), 0u);
        import_map(15, 12);
    });
}

TEST_F(WholeWindowCasesTest, WhatLayBeyondANarrowerMapIsPaintedOverAfterUndo) {
    expect_fresh_after([this] {
        import_map(15, 12);
        import_map(30, 20);
        ASSERT_EQ(client_unlike_a_fresh_one(), 0u);
        window->on_menu_command(cmd::undo);
        ASSERT_EQ(window->map_width(), 15);
    });
}

TEST_F(WholeWindowCasesTest, WhatLayBeyondANarrowerMapIsPaintedOverAfterOpen) {
    expect_fresh_after([this] {
        map_size(15, 12);
        save_as("narrow.cgn");
        map_size(30, 20);
        save_as("wide.cgn");
        ASSERT_EQ(client_unlike_a_fresh_one(), 0u);
        open("narrow.cgn");
        ASSERT_EQ(window->map_width(), 15);
    });
}

// ---- A change of video mode ---------------------------------------------------------

TEST_F(WholeWindowCasesTest, AChangeOfVideoModeDrawsThePaletteAndTheGreyAreasAgain) {
    platform::process_pending_paints();
    ASSERT_EQ(client_unlike_a_fresh_one(), 0u);
    // To full screen and back, as the video mode dialog's OK leaves editor.ini.
    set_ini("#FULL_SCREEN= 0", "#FULL_SCREEN= 1");
    window->change_cooperative_level();
    EXPECT_EQ(client_unlike_a_fresh_one(), 0u) << "full screen";
    set_ini("#FULL_SCREEN= 1", "#FULL_SCREEN= 0");
    window->change_cooperative_level();
    EXPECT_EQ(client_unlike_a_fresh_one(), 0u) << "back in a window";
}

// The palette's scroll bar goes with the window's new layout whatever the
// layer: on the layers without a palette it keeps what the last palette
// left, but not the place of the old layout, over the map.
TEST_F(WholeWindowCasesTest, AChangeOfVideoModePlacesThePalettesScrollBarOnEveryLayer) {
    for (const int layer : {cmd::edit_text_layer, cmd::edit_unit_layer, cmd::edit_weather_layer, cmd::edit_river_layer}) {
        SCOPED_TRACE(layer);
        window->on_menu_command(layer);
        ASSERT_TRUE(window->main_menu().is_checked(layer));
        wide_window();
        const platform::Rect after_f4 = window->scroll_bar().rect();
        // A palette's layer places the bar for the layout it finds.
        window->on_menu_command(cmd::edit_tile_layer);
        EXPECT_EQ(after_f4, window->scroll_bar().rect());
        set_ini("#WINDOW_WIDTH= 1280", "#WINDOW_WIDTH= 1024");
        window->change_cooperative_level();
    }
}

// ---- The empty column past an odd-width map ------------------------------------------

// The view of an odd-width map ends with one empty column. Nothing is drawn
// there, so it shows what a new map surface shows (as after a change of
// video mode), not the tiles an earlier view left there.
TEST_F(WholeWindowCasesTest, TheEmptyColumnPastAnOddWidthMapShowsNoEarlierView) {
    const auto unlike_a_new_surface = [&] {
        platform::process_pending_paints();
        const platform::RgbImage shown = window->client_image();
        window->drawing()->initialize_map_surface();
        window->user_key_down(key::f3);
        platform::process_pending_paints();
        return differing_pixels(shown, window->client_image());
    };
    wide_window();
    map_size(27, 28);
    const std::int32_t columns = window->drawing()->max_visible_horizontal_tiles();
    ASSERT_EQ(columns % 2, 0) << "an odd-width map's view ends with an empty column only when it shows an even number";
    // The map drawn from its first column, then the view centred on its last.
    window->drawing()->center_map_on_map_position(*model::MAP_POSITION::make(0, 0), true);
    platform::process_pending_paints();
    window->drawing()->center_map_on_map_position(*model::MAP_POSITION::make(26, 5), true);
    ASSERT_EQ(window->map_offset_x() + columns, 28) << "the view reaches one column past the map";
    EXPECT_EQ(unlike_a_new_surface(), 0u);
}

// ---- The mini-map window ----------------------------------------------------------------

class MiniMapWindowTest : public WholeWindowCasesTest {
protected:
    MiniMapWindowTest() {
        if (!window->main_menu().is_checked(cmd::mini_map)) window->on_menu_command(cmd::mini_map);
    }
    // The mini-map window shows the map's picture at its size, inside the
    // map's part of the main window, against its right edge.
    void expect_mini_map_fits(const std::string& when) {
        SCOPED_TRACE(when);
        editing::MiniMapWindow* mini = window->mini_map().window();
        ASSERT_TRUE(mini && mini->window().visible());
        const platform::Size size = mini->window().client_size();
        EXPECT_EQ(size.width, window->drawing()->mini_map_pixel_width());
        EXPECT_EQ(size.height, window->drawing()->mini_map_pixel_height());
        const platform::Rect game = window->game_rect();
        const platform::Point left_top = window->client_to_screen({game.left, game.top});
        const platform::Point right_bottom = window->client_to_screen({game.right, game.bottom});
        const platform::Rect own = mini->window().window_rect();
        EXPECT_GE(own.left, left_top.x);
        EXPECT_EQ(own.right, right_bottom.x) << "against the right edge of the map's part";
        EXPECT_GE(own.top, left_top.y);
        EXPECT_LE(own.bottom, right_bottom.y);
    }
};

TEST_F(MiniMapWindowTest, TheMiniMapWindowTakesItsMapsSizeAfterUndoAndRedo) {
    import_map(30, 20);
    expect_mini_map_fits("F5 of a 30 by 20 map");
    import_map(15, 12);
    expect_mini_map_fits("F5 of a 15 by 12 map");
    window->on_menu_command(cmd::undo);
    ASSERT_EQ(window->map_width(), 30);
    expect_mini_map_fits("Undo to 30 by 20");
    window->on_menu_command(cmd::redo);
    ASSERT_EQ(window->map_width(), 15);
    expect_mini_map_fits("Redo to 15 by 12");
    window->on_menu_command(cmd::undo);
    window->on_menu_command(cmd::undo);
    expect_mini_map_fits("Undo to the new campaign's map");
}

TEST_F(MiniMapWindowTest, TheMiniMapWindowStaysInsideTheMapsPartOfANarrowMap) {
    for (const auto& [w, h] : {std::pair{10, 10}, {11, 10}, {20, 14}, {15, 12}, {10, 12}}) {
        map_size(w, h);
        expect_mini_map_fits("Map Size " + std::to_string(w) + " by " + std::to_string(h));
    }
}

// Showing the mini-map window (made anew after Open and a new map size)
// leaves the keyboard with the main window: the mini map never takes the
// activation (its own focus handler never runs), and F5 and the keys reach
// the main window.
TEST_F(MiniMapWindowTest, ShowingTheMiniMapLeavesTheKeyboardWithTheMainWindow) {
    // A stand-in mini map that counts the times it became the active window.
    struct Counted : platform::FrameWindow {
        int* activations = nullptr;
        void on_set_focus() override { ++*activations; }
    };
    struct CountingMiniMap : editing::MiniMapWindow {
        CountingMiniMap(platform::Window& parent, int& activations) {
            frame.activations = &activations;
            frame.create("mini map", platform::Rect::from_size(0, 0, 60, 40), &parent);
        }
        platform::Window& window() override { return frame; }
        void move_window() override {}
        void resize_and_move_window() override {}
        Counted frame;
    };
    int activations = 0;
    window->mini_map().set_maker([&](platform::Window& parent) { return std::make_unique<CountingMiniMap>(parent, activations); });
    const auto expect_keyboard_stays = [&](const char* after) {
        SCOPED_TRACE(after);
        editing::MiniMapWindow* mini = window->mini_map().window();
        ASSERT_TRUE(mini && mini->window().visible());
        EXPECT_TRUE(window->has_focus());
        EXPECT_EQ(activations, 0) << "the mini map took the activation";
    };
    window->on_menu_command(cmd::mini_map);
    window->on_menu_command(cmd::mini_map);
    expect_keyboard_stays("the view command");
    map_size(20, 14);
    expect_keyboard_stays("Map Size's OK");
    save_as("keys.cgn");
    open("keys.cgn");
    expect_keyboard_stays("Open");
    import_map(15, 12);
    expect_keyboard_stays("F5");
}

// ---- The held object ------------------------------------------------------------------------

// The fresh window of the whole-window comparison gets its held object as a
// designer gets one (a click on its palette), never a copy of the driven
// window's: a held object that no click gives is seen, one a click gives is not.
TEST_F(WholeWindowCasesTest, AFreshWindowHoldsWhatAPaletteClickGivesSoAWrongHeldObjectIsSeen) {
    struct Row {
        const char* what;
        int layer;
        // The entry the driven window is given to hold, as its palette holds it.
        std::function<model::Ref<model::GAME_OBJECT>()> entry;
        bool seen;  // a held object no designer can get there
    };
    const auto last = [](const auto& palette) { return palette->i_th(palette->count()); };
    const Row rows[] = {
        {"the river palette's second entry", cmd::edit_river_layer, [&] { return window->river_sprite_data_list()->i_th(2); }, false},
        {"the terrain palette's last entry (the palette scrolled to it)", cmd::edit_terrain_layer,
         [&] { return last(window->terrain_sprite_data_list()); }, false},
        {"the tile palette's second entry on the river layer", cmd::edit_river_layer,
         [&] { return window->tile_sprite_data_list()->i_th(2); }, true},
        {"the river palette's second entry on the terrain layer", cmd::edit_terrain_layer,
         [&] { return window->river_sprite_data_list()->i_th(2); }, true},
        {"a tile entry on the weather layer", cmd::edit_weather_layer, [&] { return window->tile_sprite_data_list()->i_th(2); }, true},
    };
    // Saved, so that its folder of scripts goes with it to the fresh window.
    save_as("held.cgn");
    WholeWindowProbe probe(session.backend(), program.path(), program.path() + "Campaigns/Fresh.cgn", display);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        window->on_menu_command(row.layer);
        ASSERT_TRUE(window->main_menu().is_checked(row.layer));
        const model::Ref<model::GAME_OBJECT> entry = row.entry();
        ASSERT_TRUE(entry);
        window->set_last_sprite_selected(model::deep_copy(entry));
        window->drawing()->draw_current_sprite(window->last_sprite_selected().get());
        const std::vector<WindowDifference> found = probe.differences(*window);
        ASSERT_EQ(probe.skipped(), "");
        const bool held_differs = std::any_of(found.begin(), found.end(), [](const WindowDifference& d) { return d.region == "held object"; });
        EXPECT_EQ(held_differs, row.seen) << describe(found);
        if (!row.seen) {
            EXPECT_EQ(describe(found), "");
        }
    }
}

// ---- Open ---------------------------------------------------------------------------------

// A campaign whose tile controllers Open corrects is drawn once corrected:
// the map, the mini map and the screen are what a whole redraw gives.
TEST_F(WholeWindowCasesTest, OpenDrawsTheCampaignItCorrected) {
    const auto& palette = *window->tile_sprite_data_list();
    int land = 0;
    for (int i = 1; i <= palette.count() && land == 0; ++i)
        if (static_cast<const model::TILE&>(*palette.i_th(i)).country_id() == 7) land = i;
    ASSERT_GT(land, 0);
    std::string text = "12\n10\n";
    for (int i = 0; i < 12 * 10; ++i) text += std::to_string(land) + "\n";
    program.folder.write("land.txt", text);
    session->answer_open_file(program.path() + "land.txt");
    window->user_key_down(key::f5);
    // Occupied by a country at peace with its owner: Open gives the tiles
    // back to their owner.
    for (const auto& [x, y] : {std::pair{6, 4}, {8, 6}})
        static_cast<model::TILE&>(*window->campaign()->tile_map()->item_at(x, y)).set_control_id(9);
    save_as("occupied.cgn");
    open("occupied.cgn");
    ASSERT_EQ(static_cast<const model::TILE&>(*window->campaign()->tile_map()->item_at(6, 4)).control_id(), 7)
        << "Open corrects the controller";
    EXPECT_TRUE(window->commands().unsaved_changes());
    EXPECT_EQ(describe(differences_from_whole_redraw(*window)), "");
}

}  // namespace
