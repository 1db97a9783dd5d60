// Moving, boarding, unit orders and deleting as the program runs them, on
// the Qt backend off screen, with real mouse events: the right click opens
// the real pop-up menu and the test chooses its entry there (sub-menus
// opened as the keyboard opens them), and Ctrl+Z and Ctrl+Y are real keys.
#include <gtest/gtest.h>

#include <functional>

#include "document/edit_repairs.hpp"
#include "editing/map_fixture.hpp"
#include "editing/qt_window_fixture.hpp"
#include "model/deep.hpp"
#include "model/records/unit.hpp"
#include "platform/qt/qt_backend.hpp"

using namespace model;
using editing_test::answer_when_shown;
namespace cmd = texts::command;

namespace {

using QtMapCommands = editing_test::QtWindowTest;

// Chooses the entry of the pop-up menu the next right click opens.
void choose_when_shown(int command) {
    answer_when_shown([command] { return platform::qt::choose_popup_entry(command); });
}

}  // namespace

TEST_F(QtMapCommands, MoveBoardOrderRemoveAndDeleteThroughThePopUpMenus) {
    bool done = false;
    const auto point = [&](std::int32_t x, std::int32_t y) { return editing_test::tile_point(*window, x, y); };
    const auto unit_at = [&](std::int32_t x, std::int32_t y) { return window->campaign()->unit_map()->item_at(x, y); };
    platform::qt::post([&] {
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            editing_test::lay_small_map(*window);
            document::run_repairs(campaign_files::EditKind::map_reshaped, window->commands().game(),
                                 window->main_menu().is_checked(cmd::three_d_units));
            window->drawing()->draw_map_layers_on_map_surface();
            // Select mode first, so that the unit layer opens no add-unit
            // dialog.
            window->on_menu_command(cmd::select_items);
            window->on_menu_command(cmd::edit_unit_layer);
            const Ref<GAME_OBJECT> corps = unit_at(3, 5);
            ASSERT_TRUE(corps);

            // 1-2. Click the corps, choose Move in its pop-up; the cursor
            // follows the move-target test; click its target.
            platform::qt::click_at(*window, point(3, 5));
            ASSERT_EQ(window->selection_list()->count(), 1);
            choose_when_shown(cmd::move);
            platform::qt::right_click_at(*window, point(3, 5));
            ASSERT_TRUE(window->moving_object());
            platform::qt::move_to(*window, point(6, 4));
            EXPECT_EQ(platform::qt::shown_cursor(*window), platform::qt::ShownCursor::no) << "another owner's land";
            platform::qt::move_to(*window, point(3, 3));
            EXPECT_EQ(platform::qt::shown_cursor(*window), platform::qt::ShownCursor::arrow) << "own land";
            platform::qt::click_at(*window, point(3, 3));
            EXPECT_EQ(unit_at(3, 3).get(), corps.get());
            EXPECT_FALSE(unit_at(3, 5));
            EXPECT_FALSE(window->moving_object());

            // 3. Ctrl+Z, then Ctrl+Y.
            platform::qt::press_key(*window, 'Z', true);
            EXPECT_TRUE(unit_at(3, 5));
            EXPECT_FALSE(unit_at(3, 3));
            platform::qt::press_key(*window, 'Y', true);
            EXPECT_TRUE(unit_at(3, 3));

            // 4. Move onto the sea and choose Transport in the unit pop-up.
            window->selection_list()->wipe_out();
            platform::qt::click_at(*window, point(3, 3));
            choose_when_shown(cmd::move);
            platform::qt::right_click_at(*window, point(3, 3));
            choose_when_shown(cmd::transport);
            platform::qt::click_at(*window, point(5, 5));
            const auto transport = ref_cast<TRANSPORT>(unit_at(5, 5));
            ASSERT_TRUE(transport);
            EXPECT_TRUE(transport->unit());
            EXPECT_FALSE(unit_at(3, 3));
            platform::qt::press_key(*window, 'Z', true);
            EXPECT_FALSE(unit_at(5, 5));
            EXPECT_TRUE(unit_at(3, 3));
            platform::qt::press_key(*window, 'Y', true);
            EXPECT_TRUE(ref_cast<TRANSPORT>(unit_at(5, 5)));

            // 5. A submarine's order from its sub-menu; the check mark moves.
            auto sub = ref_cast<SUB>(editing_test::prepared_unit(*window, 18, 4, "U-1"));
            ASSERT_TRUE(sub);
            window->campaign()->unit_map()->put_at(sub, 7, 7);
            window->selection_list()->wipe_out();
            platform::qt::click_at(*window, point(7, 7));
            std::vector<std::string> shown;
            answer_when_shown([&] {
                shown = platform::qt::open_popup_entries();
                return platform::qt::choose_popup_entry(cmd::cmd_silent);
            });
            platform::qt::right_click_at(*window, point(7, 7));
            EXPECT_EQ(sub->mode(), 1);
            EXPECT_FALSE(shown.empty());
            EXPECT_TRUE(window->selection_list()->is_empty());
            platform::qt::click_at(*window, point(7, 7));
            choose_when_shown(0);
            platform::qt::right_click_at(*window, point(7, 7));
            EXPECT_TRUE(window->hunt_silent_menu().is_checked(cmd::cmd_silent));
            EXPECT_FALSE(window->hunt_silent_menu().is_checked(cmd::cmd_hunt));

            // 6. A right click in remove mode ends remove mode (on the tile
            // layer, whose draw mode opens no dialog).
            window->on_menu_command(cmd::edit_tile_layer);
            window->on_menu_command(cmd::remove_items);
            ASSERT_TRUE(window->main_menu().is_checked(cmd::remove_items));
            platform::qt::right_click_at(*window, point(5, 5));
            EXPECT_FALSE(window->main_menu().is_checked(cmd::remove_items));

            // 7. Delete the transport through the item pop-up.
            window->on_menu_command(cmd::select_items);
            window->on_menu_command(cmd::edit_unit_layer);
            window->selection_list()->wipe_out();
            choose_when_shown(cmd::delete_item);
            platform::qt::right_click_at(*window, point(5, 5));
            EXPECT_FALSE(unit_at(5, 5));
            done = true;
            close_without_saving(*window);
        });
    });
    app.make();
    EXPECT_TRUE(done);
}
