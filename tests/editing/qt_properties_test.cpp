// The properties dialog as the program shows it, on the Qt backend off
// screen: a unit stands on the selected tile of a new campaign with the unit
// layer as edit layer, the window's properties dialog comes up, a real click
// on level slot 1's upper arrow raises the level, Details opens the values,
// OK closes it, and the unit's level and cost are the ones the dialog showed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/map_tools/properties_dialog.hpp"
#include "editing/qt_window_fixture.hpp"
#include "model/records/country.hpp"
#include "model/e.hpp"
#include "model/records/research.hpp"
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

// The value a cell shows last: the bracketed one when there is one.
int shown_number(const std::string& text) {
    const auto open = text.find('[');
    if (open == std::string::npos) return std::stoi(text);
    return std::stoi(text.substr(open + 1));
}

using QtProperties = editing_test::QtWindowTest;

}  // namespace

TEST_F(QtProperties, ALevelArrowDetailsAndOkLeaveTheShownLevelAndCostOnTheUnit) {
    bool done = false;
    model::Ref<model::LAND_UNIT> corps;
    std::string shown_level, shown_cost;
    int widths[2] = {0, 0};
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            const auto campaign = window->campaign();
            ASSERT_TRUE(campaign);
            auto& uk = *campaign->country_array()->item(1);
            uk.research()->level_array()->put(2, 0);  // infantry weapons
            uk.research()->upgrade_list()->i_th(1)->put(20, 1);
            uk.research()->set_relative_cost(100);
            corps = model::LAND_UNIT::make(1, 1, 1, 1, 0, 1);
            corps->set_level_1(1);
            corps->set_cost(model::E::decoded_integer(uk.unit_build_info()->cost_array()->item(1)));
            campaign->unit_map()->put_at(corps, 2, 2);
            // The unit layer as the edit layer, as its command leaves the
            // check marks (the command itself would also show the add-unit
            // dialog, which is not this test's).
            for (int layer = cmd::edit_tile_layer; layer <= cmd::edit_weather_layer; ++layer)
                window->main_menu().check(layer, layer == cmd::edit_unit_layer);
            window->selection_list()->wipe_out();
            window->selection_list()->extend(model::MAP_POSITION::make(2, 2));

            auto& dialog = dynamic_cast<dialogs::PROPERTIES_DIALOG&>(window->properties_dialog());
            when([&dialog] { return dialog.exists() && platform::qt::window_state(dialog).shown; },
                 [&] {
                     ASSERT_TRUE(dialog.properties_scrollbar4.visible());
                     const platform::Rect bar = geometry_of(dialog, 2081);
                     // The upper arrow: the top quarter of the spinner.
                     platform::qt::click_at(dialog, {bar.left + bar.width() / 2, bar.top + bar.height() / 4});
                     shown_level = dialog.properties_edit5.text();
                     widths[0] = dialog.window_rect().width();
                     platform::qt::click_control(dialog, 2085);
                     widths[1] = dialog.window_rect().width();
                     shown_cost = dialog.properties_static(62).text();
                     platform::qt::click_control(dialog, 1);
                 });
            EXPECT_EQ(dialog.activate(), platform::answer::ok);
            done = true;
            // Closing asks to save the changed campaign first: no.
            editing_test::close_answering(*window, platform::answer::no);
        });
    });
    app.make();
    ASSERT_TRUE(done);
    EXPECT_EQ(shown_level, "2");
    EXPECT_EQ(corps->level_1(), 2);
    EXPECT_GT(widths[1], widths[0]);
    ASSERT_FALSE(shown_cost.empty());
    EXPECT_EQ(corps->cost(), shown_number(shown_cost));
    EXPECT_NE(shown_cost.find('['), std::string::npos) << "the upgrade raised the cost";
}
