// Weather zones as the program runs them, on the Qt backend off screen:
// Edit Weather Data opens the real dialog, where the designer types a name,
// chooses the frozen climate with the keyboard, clicks Add/Edit and OK; then
// on the weather layer two land tiles are clicked, "Set Weather Zone" is
// chosen from the pop-up menu, the new zone is picked in the list and OK
// pressed. The tiles hold the zone's number and the map shows its border;
// Ctrl+Z takes the zone off both tiles at once and Ctrl+Y gives it back.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "dialogs/map_tools/select_weather_zone_dialog.hpp"
#include "dialogs/weather/weather_zone_dialog.hpp"
#include "editing/map_fixture.hpp"
#include "editing/qt_window_fixture.hpp"
#include "model/records/map_object.hpp"
#include "model/records/weather.hpp"
#include "platform/combo_box.hpp"
#include "platform/list_box.hpp"
#include "platform/qt/qt_backend.hpp"
#include "render/window_surfaces.hpp"

namespace cmd = texts::command;
using editing_test::answer_when_shown;
using editing_test::when;
using dialogs::WEATHER_ZONE_DIALOG;

namespace {

using QtWeather = editing_test::QtWindowTest;

bool shown(platform::Window& w) { return w.exists() && platform::qt::window_state(w).shown; }

// The colours the frozen run of the weather border sheet draws with.
std::set<std::uint32_t> frozen_border_colours(render::WindowSurfaces& s) {
    std::set<std::uint32_t> colours;
    const auto& pixels = s.weather_border_surface()->pixels();
    for (std::int32_t k = 1; k <= 20; ++k) {
        const model::SPRITE* cell = render::WindowSurfaces::cell(s.weather_border_sprite_array(), k);
        if (!cell) continue;
        const std::uint32_t key = pixels.pixel(cell->source_x(), cell->source_y()) & 0xFFFFFF;
        for (std::int32_t y = 0; y < cell->height(); ++y)
            for (std::int32_t x = 0; x < cell->width(); ++x) {
                const std::uint32_t p = pixels.pixel(cell->source_x() + x, cell->source_y() + y) & 0xFFFFFF;
                if (p != key) colours.insert(p);
            }
    }
    return colours;
}

// Pixels of the map area in one of the colours.
int map_pixels_in(const platform::RgbImage& shot, platform::Rect area, const std::set<std::uint32_t>& colours) {
    int n = 0;
    for (int y = area.top; y < area.bottom && y < shot.height(); ++y)
        for (int x = area.left; x < area.right && x < shot.width(); ++x)
            if (colours.count(shot.pixel(x, y) & 0xFFFFFF)) ++n;
    return n;
}

}  // namespace

TEST_F(QtWeather, ANewFrozenZoneGivenToTwoSelectedTilesShowsItsBorder) {
    if (depth != 32) GTEST_SKIP() << "the border is found by its 32-bit colours";
    bool done = false;
    std::int32_t zones = 0;
    std::string zone_name;
    std::int32_t climate = -1;
    std::int32_t tiles[2] = {-1, -1}, undone[2] = {-1, -1}, redone[2] = {-1, -1};
    int border_before = -1, border_after = -1;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            // A block of one country's land, on which zone borders can show.
            model::CAMPAIGN& c = *window->campaign();
            for (std::int32_t y = 0; y < 8; ++y)
                for (std::int32_t x = 0; x < 10; ++x) {
                    auto t = model::ref_cast<model::TILE>(editing_test::surface(window->tile_sprite_data_list(), 1));
                    t->set_country_id(4);
                    t->set_control_id(4);
                    c.tile_map()->put_at(t, x, y);
                }
            window->drawing()->draw_map_layers_on_map_surface();

            // Edit Weather Data: a name typed, Frozen chosen, Add/Edit, OK.
            auto& dialog = dynamic_cast<WEATHER_ZONE_DIALOG&>(window->dialog_registry().dialog("weather_zone_dialog"));
            when([&dialog] { return shown(dialog); },
                 [&] {
                     const platform::qt::WidgetState* name = editing_test::widget_state(dialog, WEATHER_ZONE_DIALOG::name_id);
                     ASSERT_TRUE(name);
                     platform::qt::click_at(dialog, {name->geometry.left + 4, name->geometry.top + 4});
                     platform::qt::type_text(dialog, "Tundra");
                     dialog.control<platform::ComboBox>(WEATHER_ZONE_DIALOG::climate_combo).set_focus();
                     platform::qt::press_key(dialog, platform::virtual_key::down);
                     platform::qt::process_events();
                     EXPECT_EQ(dialog.current_weather()->zone(), 1) << "the frozen climate chosen";
                     platform::qt::click_control(dialog, WEATHER_ZONE_DIALOG::add_id);
                     platform::qt::click_control(dialog, 1);
                 });
            window->on_menu_command(cmd::edit_weather_data);
            zones = c.weather_zone_list()->count();
            if (zones == 1) {
                zone_name = c.weather_zone_list()->i_th(1)->name();
                climate = c.weather_zone_list()->i_th(1)->zone();
            }

            // The weather layer, in select mode: click two tiles.
            window->on_menu_command(cmd::edit_weather_layer);
            window->selection_list()->wipe_out();
            platform::qt::click_at(*window, editing_test::tile_point(*window, 4, 3));
            platform::qt::click_at(*window, editing_test::tile_point(*window, 4, 4));
            EXPECT_EQ(window->selection_list()->count(), 2);
            const std::set<std::uint32_t> colours = frozen_border_colours(*window->drawing());
            ASSERT_FALSE(colours.empty());
            border_before = map_pixels_in(platform::qt::grab_client_area(*window), window->map_rect(), colours);

            // Its pop-up menu's Set Weather Zone; the zone's row picked with
            // the mouse, then OK.
            auto& picker = window->dialog_registry().dialog("select_weather_zone_dialog");
            when([&picker] { return shown(picker); },
                 [&] {
                     auto& list = picker.control<platform::ListBox>(dialogs::SELECT_WEATHER_ZONE_DIALOG::list_id);
                     const platform::qt::WidgetState* rows =
                         editing_test::widget_state(picker, dialogs::SELECT_WEATHER_ZONE_DIALOG::list_id);
                     ASSERT_TRUE(rows);
                     const platform::Rect area = rows->geometry;
                     for (int y = area.top + 2; y < area.bottom && list.selection() != 1; y += 2)
                         platform::qt::click_at(picker, {area.left + area.width() / 2, y});
                     EXPECT_EQ(list.selection(), 1);
                     platform::qt::click_control(picker, 1);
                 });
            answer_when_shown([] { return platform::qt::choose_popup_entry(cmd::set_weather_zone); });
            platform::qt::right_click_at(*window, editing_test::tile_point(*window, 4, 3));
            tiles[0] = c.weather_map()->item_at(4, 3);
            tiles[1] = c.weather_map()->item_at(4, 4);
            platform::qt::process_events();
            border_after = map_pixels_in(platform::qt::grab_client_area(*window), window->map_rect(), colours);
            // One Undo gives both tiles their old zone back; Redo the new one.
            platform::qt::press_key(*window, 'Z', true);
            undone[0] = c.weather_map()->item_at(4, 3);
            undone[1] = c.weather_map()->item_at(4, 4);
            platform::qt::press_key(*window, 'Y', true);
            redone[0] = c.weather_map()->item_at(4, 3);
            redone[1] = c.weather_map()->item_at(4, 4);
            done = true;
            // Closing asks to save the changed campaign first: no.
            editing_test::close_answering(*window, platform::answer::no);
        });
    });
    app.make();
    ASSERT_TRUE(done);
    EXPECT_EQ(zones, 1);
    EXPECT_EQ(zone_name, "Tundra");
    EXPECT_EQ(climate, 1);
    EXPECT_EQ(tiles[0], 1);
    EXPECT_EQ(tiles[1], 1);
    EXPECT_EQ(undone[0], 0);
    EXPECT_EQ(undone[1], 0);
    EXPECT_EQ(redone[0], 1);
    EXPECT_EQ(redone[1], 1);
    EXPECT_EQ(border_before, 0);
    EXPECT_GT(border_after, 0) << "the frozen zone's border around the two tiles";
}
