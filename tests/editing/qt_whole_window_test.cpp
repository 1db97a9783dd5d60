// The whole window a designer sees on the Qt backend off screen, after the
// steps that once left it unlike a fresh window: what only the widgets draw
// (the menu bar, the tool bar's buttons, the status bar, the palette's scroll
// bar) and where Qt places the main window and the mini-map window. After
// each step a fresh window of the same program folder opens the campaign as
// it stands and is given the rest of the driven window's state, as the
// headless comparison gives it; both windows' widgets are then grabbed whole
// and must be alike, and so must the states the headless comparison checks.
//
// The status bar is compared once the pointer has come over the same tile
// in both windows; the tool-bar buttons of Undo, Redo, Save and F6 are not
// (their states follow the history and the pointer). Where the keyboard is
// is the platform's active window: the off-screen platform has no window
// manager to hand Qt's own activation back after a modal chooser, so Qt's
// activation says nothing there.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "dialogs/map_tools/map_size_dialog.hpp"
#include "document/edit_repairs.hpp"
#include "editing/editor_main_window.hpp"
#include "editing/map_fixture.hpp"
#include "editing/qt_window_fixture.hpp"
#include "editing/whole_window_probe.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "platform/codes.hpp"
#include "platform/list_box.hpp"
#include "platform/combo_box.hpp"
#include "platform/qt/qt_backend.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/tool_bar.hpp"
#include "reach_table.hpp"
#include "shell/video_mode_dialog.hpp"
#include "texts/command_ids.hpp"

using namespace model;
namespace cmd = texts::command;
namespace key = platform::virtual_key;
using editing_test::answer_when_shown;
using editing_test::command_with_file;
using editing_test::when;

namespace {

bool on_screen(const platform::Window* w) { return w && w->exists() && platform::qt::window_state(*w).shown; }

void answer_box(int answer) {
    answer_when_shown([answer] { return platform::qt::answer_message_box(answer); });
}

// What the widgets of a window and its mini-map window show.
struct Grabbed {
    platform::RgbImage main;
    platform::Rect main_place;
    editing_test::ShownMiniMap mini;
};

// The tool-bar buttons whose states follow the history, the unsaved changes
// or the pointer's last move, which a fresh window is not given (the
// headless comparison leaves out the same commands' states): each drawn
// as a grey box in the picture of the whole window, in both windows alike.
void cover_history_buttons(editing::EditorMainWindow& w, platform::RgbImage& whole) {
    // The client area lies at the foot of the whole widget, under the menu bar.
    const platform::Size client = platform::qt::window_state(w).client_size;
    const int top = whole.height() - client.height;
    const platform::ToolBar& bar = w.tool_bar();
    for (int i = 0; i < bar.button_count(); ++i) {
        if (!editing_test::history_command(bar.button(i).command)) continue;
        const platform::Rect r = bar.button_rect(i);
        for (int y = bar.rect().top + r.top; y < bar.rect().top + r.bottom; ++y)
            for (int x = bar.rect().left + r.left; x < bar.rect().left + r.right; ++x)
                if (x >= 0 && x < whole.width() && top + y >= 0 && top + y < whole.height())
                    whole.set_pixel(x, top + y, platform::rgb(128, 128, 128));
    }
}

Grabbed grabbed(editing::EditorMainWindow& w) {
    platform::qt::process_events();
    Grabbed g;
    g.main = platform::qt::grab_whole_window(w);
    cover_history_buttons(w, g.main);
    g.main_place = platform::qt::shown_geometry(w);
    if (editing::MiniMapWindow* mini = w.mini_map().window(); mini && on_screen(&mini->window())) {
        g.mini.shown = true;
        const platform::Rect r = platform::qt::shown_geometry(mini->window());
        g.mini.place = platform::Rect::from_size(r.left - g.main_place.left, r.top - g.main_place.top, r.width(), r.height());
        g.mini.picture = platform::qt::grab_whole_window(mini->window());
    }
    return g;
}

std::vector<editing_test::WindowDifference> compare(const Grabbed& driven, const Grabbed& fresh) {
    using editing_test::box_of_difference;
    using editing_test::differing_pixels;
    std::vector<editing_test::WindowDifference> out;
    if (const std::size_t n = differing_pixels(driven.main, fresh.main))
        out.push_back({"main window's widgets", n, box_of_difference(driven.main, fresh.main)});
    if (driven.main_place != fresh.main_place)
        out.push_back({"main window's place", 0,
                       editing_test::rect_text(driven.main_place) + " where a fresh window has " +
                           editing_test::rect_text(fresh.main_place)});
    editing_test::compare_mini_maps(driven.mini, fresh.mini, "mini-map window's widgets", out);
    return out;
}

class QtWholeWindow : public editing_test::QtWindowTest {
protected:
    QtWholeWindow() {
        for (const char* kind : kinds) reach.declare(kind);
        // A mode larger than the screen, which shows full screen only.
        std::vector<platform::DisplayMode> modes = display.modes();
        modes.push_back({1280, 1024, depth});
        display.set_modes(modes);
    }

    static constexpr const char* kinds[] = {"video_mode",     "open_corrected", "narrow_map_size",
                                            "move_over_undo", "layer_again",    "mini_map_click"};

    // The pointer over a tile of the view in the driven window, as the hand
    // leaves it: the status bar then tells of that tile in both windows.
    void point_at_a_tile() {
        const std::int32_t x = window->map_offset_x() + 1, y = window->map_offset_y() + 1;
        // From off the map, so that the tile's texts are written anew.
        platform::qt::move_to(*window, {1, window->map_rect().top + 8});
        if (const auto p = editing_test::point_over_tile(*window, x, y)) platform::qt::move_to(*window, *p);
    }

    // The window compared with a fresh one after a step of `kind`, counted
    // as compared when the step took effect and the windows were alike.
    void after_step(const std::string& kind, bool took_effect, const std::string& step) {
        steps.push_back(kind + ": " + step + (took_effect ? "" : " (no effect)"));
        std::vector<editing_test::WindowDifference> found;
        if (const auto focus = editing_test::misplaced_focus(*window)) found.push_back(*focus);
        point_at_a_tile();
        const Grabbed driven = grabbed(*window);
        const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/Fresh.cgn";
        if (const std::string error = editing_test::write_for_fresh_window(*window, file); !error.empty()) {
            ADD_FAILURE() << error;
            return;
        }
        platform::Window* const active = platform::Window::active_window();
        platform::Display fresh_display(display.desktop_mode().width, display.desktop_mode().height,
                                        display.desktop_mode().bits_per_pixel);
        fresh_display.set_modes(display.modes());
        auto fresh = std::make_unique<editing_test::QtEditorWindow>(program.path(), fresh_display);
        fresh->make();
        fresh->show();
        fresh->set_focus();
        command_with_file(*fresh, cmd::open, file);
        bool compared = false;
        if (!fresh->campaign()) {
            ADD_FAILURE() << "a fresh window did not open the campaign after " << step;
        } else if (!deep_equal(fresh->campaign(), window->campaign())) {
            ADD_FAILURE() << "Open corrects the campaign as it stands after " << step;
        } else {
            editing_test::give_as_driven(*window, *fresh);
            const Grabbed other = grabbed(*fresh);
            for (auto& d : compare(driven, other)) found.push_back(std::move(d));
            for (auto& d : editing_test::shown_differences(*window, *fresh)) found.push_back(std::move(d));
            compared = true;
            if (!found.empty()) {
                const std::string name = "qt-" + std::to_string(steps.size());
                editing_test::dump_picture(driven.main, name + "-driven");
                editing_test::dump_picture(other.main, name + "-fresh");
                editing_test::dump_picture(driven.mini.picture, name + "-driven-mini");
                editing_test::dump_picture(other.mini.picture, name + "-fresh-mini");
            }
        }
        fresh->destroy();
        fresh.reset();
        if (active && platform::Window::active_window() != active) platform::Window::activate_window(active);
        platform::qt::process_events();
        EXPECT_TRUE(found.empty()) << editing_test::describe(found) << " (step " << steps.size() << ", " << kind
                                   << ": " << step << ")";
        reach.add(kind, took_effect && compared && found.empty());
    }

    // Map Size through its dialog: the arrows stepped to the size, OK, and
    // Yes to the question a smaller map asks.
    void map_size(std::int32_t width, std::int32_t height) {
        when([&] { return on_screen(&window->map_size_dialog()); },
             [&, width, height] {
                 auto& d = dynamic_cast<dialogs::MAP_SIZE_DIALOG&>(window->map_size_dialog());
                 for (auto [bar, target] : {std::pair{&d.map_size_scrollbar1, width}, {&d.map_size_scrollbar2, height}}) {
                     for (int i = 0; i < 1000 && bar->position() < target; ++i) bar->user_line_up();
                     for (int i = 0; i < 1000 && bar->position() > target; ++i) bar->user_line_down();
                 }
                 if (width < window->map_width() || height < window->map_height()) answer_box(platform::answer::yes);
                 platform::qt::click_control(d, 1);
             });
        window->on_menu_command(cmd::edit_map_size);
    }

    // F4, the video mode dialog given the mode's row and the full-screen box.
    void video_mode(const std::string& mode, bool full_screen) {
        when([&] { return on_screen(&window->video_mode_dialog()); },
             [&, mode, full_screen] {
                 auto& v = window->video_mode_dialog();
                 const auto& modes = v.video_mode_list();
                 const int row = int(std::find(modes.begin(), modes.end(), mode) - modes.begin());
                 if (row < int(modes.size()) && v.video_mode_selection_list.selection() != row)
                     v.video_mode_selection_list.user_click(row);
                 if (v.video_mode_check1.checked() != full_screen) platform::qt::click_control(v, 1105);
                 platform::qt::click_control(v, 1);
             });
        platform::qt::press_key(*window, key::f4);
    }

    void click_tile(std::int32_t x, std::int32_t y) {
        const auto p = editing_test::point_over_tile(*window, x, y);
        ASSERT_TRUE(p) << x << ", " << y;
        platform::qt::click_at(*window, *p);
    }

    void tool(int command) { ASSERT_TRUE(platform::qt::click_tool_bar_button(*window, command)) << command; }

    // The add-unit dialog's countries tried until it holds a unit of a
    // country with free land inside the map's border; that land, or none.
    std::optional<std::pair<std::int32_t, std::int32_t>> hold_a_unit_with_land() {
        auto* d = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&window->add_unit_dialog());
        if (!d || !d->visible()) return std::nullopt;
        for (int row = 0; row < d->add_unit_list1.count(); ++row) {
            d->add_unit_list1.user_click(row);
            if (d->add_unit_list2.count() > 0 && d->add_unit_list2.selection() < 0) d->add_unit_list2.user_click(0);
            const auto* held = dynamic_cast<const UNIT*>(window->last_sprite_selected().get());
            if (!held) continue;
            const auto& tiles = *window->campaign()->tile_map();
            for (std::int32_t y = 1; y + 1 < tiles.height(); ++y)
                for (std::int32_t x = 1; x + 1 < tiles.width(); ++x)
                    if (const auto* t = dynamic_cast<const TILE*>(tiles.item_at(x, y).get());
                        t && t->type_id() != 2 && t->country_id() == held->country_id() &&
                        !window->campaign()->unit_map()->item_at(x, y))
                        return std::pair{x, y};
        }
        return std::nullopt;
    }

    harkmoor_test::ReachTable reach{"Qt whole window"};
    std::vector<std::string> steps;
};

}  // namespace

TEST_F(QtWholeWindow, EveryStepShowsWhatAFreshWindowShows) {
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/Driven.cgn";
    bool done = false;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            // A small map of the fixtures, saved: its tile controllers are
            // ones Open corrects.
            editing_test::lay_small_map(*window);
            editing_test::give_capitals(*window);
            document::run_repairs(campaign_files::EditKind::map_reshaped, window->commands().game(),
                                  window->main_menu().is_checked(cmd::three_d_units));
            command_with_file(*window, cmd::save, file);
            command_with_file(*window, cmd::open, file);
            window->update_command_states();
            after_step("open_corrected", window->commands().unsaved_changes(), "Open of a file Open corrects");

            // Narrow maps with the mini map shown.
            window->on_menu_command(cmd::mini_map);
            map_size(30, 20);
            map_size(10, 12);
            after_step("narrow_map_size", window->map_width() == 10 && window->map_height() == 12, "Map Size 10 x 12");

            // A narrower map from F5's map-index import, and Undo of it:
            // the size the Undo brings back is the mini map's too.
            {
                std::string indexes = "12\n10\n";
                for (int i = 0; i < 12 * 10; ++i) indexes += std::to_string(i % 2 + 1) + "\n";
                program.folder.write("narrow.txt", indexes);
                answer_when_shown([&] { return platform::qt::answer_file_chooser(program.path() + "narrow.txt"); });
                platform::qt::press_key(*window, key::f5);
                after_step("narrow_map_size", window->map_width() == 12 && window->map_height() == 10,
                           "F5 of a 12 x 10 map");
                platform::qt::press_key(*window, 'Z', true);
                after_step("narrow_map_size", window->map_width() == 10 && window->map_height() == 12,
                           "Ctrl+Z of the F5, 10 x 12 again");
            }

            // A unit placed, the unit layer chosen again with its dialog
            // showing a unit, and a click on the unit's land.
            tool(cmd::edit_unit_layer);
            tool(cmd::draw);
            const auto land = hold_a_unit_with_land();
            ASSERT_TRUE(land);
            tool(cmd::edit_unit_layer);
            click_tile(land->first, land->second);
            after_step("layer_again", window->campaign()->unit_map()->item_at(land->first, land->second) != nullptr,
                       "the unit layer chosen again, a click on its land");

            // A Move of that unit left waiting over F7 and Undo.
            tool(cmd::select_items);
            click_tile(land->first, land->second);
            answer_when_shown([] { return platform::qt::choose_popup_entry(cmd::move); });
            {
                const auto p = editing_test::point_over_tile(*window, land->first, land->second);
                ASSERT_TRUE(p);
                platform::qt::right_click_at(*window, *p);
            }
            ASSERT_TRUE(window->moving_object());
            answer_when_shown([&] { return platform::qt::answer_file_chooser(program.path() + "dates-moving.txt"); });
            platform::qt::press_key(*window, key::f7);
            platform::qt::press_key(*window, 'Z', true);
            after_step("move_over_undo",
                       !window->campaign()->unit_map()->item_at(land->first, land->second) && !window->moving_object(),
                       "Move waiting, F7, Ctrl+Z");

            // A click on the mini map, then F7 where the keyboard is.
            editing::MiniMapWindow* mini = window->mini_map().window();
            ASSERT_TRUE(mini && on_screen(&mini->window()));
            const platform::Size size = mini->window().client_size();
            // The click makes the mini map the active window, as the window
            // system does.
            mini->window().set_focus();
            platform::qt::click_at(mini->window(), {size.width * 3 / 4, size.height * 3 / 4});
            const std::string dates = program.path() + "dates.txt";
            answer_when_shown([&] { return platform::qt::answer_file_chooser(dates); });
            platform::Window* at = platform::Window::active_window();
            platform::qt::press_key(at ? *at : *window, key::f7);
            after_step("mini_map_click", std::filesystem::exists(dates), "a click on the mini map, then F7");

            // F4 to a mode larger than the screen, which shows full screen,
            // and back to the first mode (full screen still: it is larger
            // than the off-screen platform's screen, so the window stays
            // full screen; the last steps, then), on a layer with a palette.
            tool(cmd::edit_tile_layer);
            const auto settings = [&] {
                return std::tuple{window->main_window_width(), window->main_window_height(), window->full_screen()};
            };
            const auto first = settings();
            const std::string first_mode = std::to_string(std::get<0>(first)) + "x" +
                                           std::to_string(std::get<1>(first)) + "x" + std::to_string(depth);
            for (const auto& [mode, full] : {std::pair{std::string("1280x1024x") + std::to_string(depth), true},
                                             std::pair{first_mode, true}}) {
                const auto before = settings();
                video_mode(mode, full);
                after_step("video_mode", settings() != before, "F4 to " + mode + (full ? " full screen" : " in a window"));
            }

            done = true;
            editing_test::close_without_saving(*window);
        });
    });
    app.make();
    EXPECT_TRUE(done);
    std::string list;
    for (const std::string& s : steps) list += "\n  " + s;
    for (const char* kind : kinds) EXPECT_GE(reach[kind].took_effect, 1) << kind << "\n" << reach.table() << list;
    std::cout << reach.table();
}
