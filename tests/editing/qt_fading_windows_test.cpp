// The fading tool windows as the program runs them, on the Qt backend off
// screen: the unit layer in draw mode brings up the add unit dialog, a
// country and a name are chosen in its real lists, a real click on the map
// places that unit; then the mini-map window is shown and a real click in it
// moves the main view.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "editing/map_fixture.hpp"
#include "editing/qt_window_fixture.hpp"
#include "editing/wide_campaign.hpp"
#include "model/records/unit.hpp"
#include "platform/codes.hpp"

namespace cmd = texts::command;

namespace {

using editing_test::answer_when_shown;

using editing_test::when;

platform::Rect geometry_of(const platform::Window& w, int id) {
    for (const auto& s : platform::qt::window_state(w).widgets)
        if (s.id == id) return s.geometry;
    ADD_FAILURE() << "no widget " << id;
    return {};
}

using QtFadingWindows = editing_test::QtWindowTest;

}  // namespace

TEST_F(QtFadingWindows, AUnitChosenInTheAddUnitDialogIsPlacedByAClickAndTheMiniMapMovesTheView) {
    bool placed = false, moved = false;
    std::string chosen_name;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            editing_test::widen(*window, 120, 60);
            editing_test::lay_small_map(*window);
            window->drawing()->draw_map_layers_on_map_surface();
            if (!platform::qt::click_tool_bar_button(*window, cmd::edit_unit_layer))
                window->on_menu_command(cmd::edit_unit_layer);
            ASSERT_TRUE(window->main_menu().is_checked(cmd::draw));
            auto& dialog = dynamic_cast<dialogs::ADD_UNIT_DIALOG&>(window->add_unit_dialog());
            when([&dialog] { return dialog.exists() && platform::qt::window_state(dialog).shown; }, [&] {
                // The first country, then three rows down: country 4.
                const platform::Rect countries = geometry_of(dialog, 2301);
                platform::qt::click_at(dialog, {countries.left + 10, countries.top + 6});
                EXPECT_EQ(dialog.current_country(), 1);
                for (int i = 0; i < 3; ++i) platform::qt::press_key(dialog, platform::virtual_key::down);
                ASSERT_EQ(dialog.current_country(), 4);
                // The type chosen first (an HQ), and its second free name.
                EXPECT_EQ(dialog.add_unit_combo1.selection(), 0);
                const platform::Rect names = geometry_of(dialog, 2302);
                platform::qt::click_at(dialog, {names.left + 10, names.top + 6});
                platform::qt::press_key(dialog, platform::virtual_key::down);
                ASSERT_GE(dialog.add_unit_list2.count(), 2);
                EXPECT_EQ(dialog.add_unit_list2.selection(), 1);
                chosen_name = dialog.name();
                EXPECT_EQ(dialog.add_unit_list2.entry_text(1), chosen_name + "(" + std::to_string(dialog.rating()) + ")");

                // A real click on the map, on country 4's land.
                const platform::Point p = editing_test::tile_point(*window, 2, 2);
                platform::qt::click_at(*window, p);
                const auto* unit = dynamic_cast<const model::UNIT*>(window->campaign()->unit_map()->item_at(2, 2).get());
                ASSERT_TRUE(unit) << "the click placed the prepared unit";
                EXPECT_EQ(unit->name(), chosen_name);
                EXPECT_EQ(unit->country_id(), 4);
                EXPECT_EQ(unit->id(), 0);
                placed = true;

                // The mini-map shown, and a click near its right edge.
                window->mini_map().show();
                editing::MAP_WINDOW* mini = window->mini_map().map_window();
                ASSERT_TRUE(mini);
                when([mini] { return mini->exists() && platform::qt::window_state(*mini).shown; }, [&, mini] {
                    const platform::Size c = mini->client_size();
                    const platform::Point at{c.width - 3, c.height / 2};
                    const auto offsets =
                        window->drawing()->scaled_map_offsets(*mini->scaled_map_mouse_position(at.x, at.y));
                    EXPECT_EQ(window->map_offset_x(), 0);
                    platform::qt::click_at(*mini, at);
                    EXPECT_GT(window->map_offset_x(), 0) << "the view moved";
                    EXPECT_EQ(window->map_offset_x(), offsets->x());
                    EXPECT_EQ(window->map_offset_y(), offsets->y());
                    moved = true;
                    // Closing asks whether to save the campaign first: no.
                    editing_test::close_answering(*window, platform::answer::no);
                });
            });
        });
    });
    app.make();
    EXPECT_TRUE(placed);
    EXPECT_TRUE(moved);
}
