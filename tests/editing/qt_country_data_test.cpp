// The country data dialog as the program runs it, on the Qt backend off
// screen: a new campaign is open, the dialog comes up from the window's
// registry, the fifth country is chosen in the real list with the keyboard,
// "Mirrored" is ticked with a real click, and the preview on screen turns to
// the mirrored counter. Then the whole command: a major that occupies a
// minor changes side in the real combo box and the real question box, and
// the map follows; and a cost typed in the unit cost dialog opened from it.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/per_country/cost_dialog.hpp"
#include "dialogs/country/country_data_dialog.hpp"
#include "editing/map_fixture.hpp"
#include "editing/qt_window_fixture.hpp"
#include "editing/window_drawing.hpp"
#include "model/e.hpp"
#include "model/records/unit_build_struct.hpp"
#include "platform/codes.hpp"

namespace cmd = texts::command;

namespace {

using editing_test::answer_when_shown;
using D = dialogs::COUNTRY_DATA_DIALOG;

void when(std::function<bool()> ready, std::function<void()> act) {
    answer_when_shown([ready = std::move(ready), act = std::move(act)] {
        if (!ready()) return false;
        act();
        return true;
    });
}

// The program from its event loop: `steps` run on a new campaign, then the
// window closes without saving.
class QtCountryData : public editing_test::QtWindowTest {
protected:
    void on_new_campaign(std::function<void(model::CAMPAIGN&)> steps) {
        bool done = false;
        platform::qt::post([&] {
            ASSERT_TRUE(window->runable());
            editing_test::leave_map_size_unchanged(*window);
            window->on_menu_command(cmd::new_campaign);
            platform::qt::post([&] {
                steps(*window->campaign());
                done = true;
                editing_test::close_answering(*window, platform::answer::no);
            });
        });
        app.make();
        ASSERT_TRUE(done);
    }
};

// A capital for every mobilised country, so that showing one warns of
// nothing.
void give_mobilised_capitals(model::CAMPAIGN& c) {
    for (std::int32_t id = 1; id <= 65; ++id) {
        model::COUNTRY& k = *c.country_array()->item(id);
        if (k.mobilization() == 100) k.capitals_list()->extend(model::MAP_POSITION::make(0, 0));
    }
}

// How many pixels of the preview on screen show the counter cell's opaque
// pixels, and how many opaque pixels the cell has.
std::pair<int, int> counter_match(const platform::RgbImage& shown, platform::Point at,
                                  platform::DirectDrawSurface& sheet, const model::SPRITE& cell) {
    const std::uint32_t key = sheet.pixels().pixel(cell.source_x(), cell.source_y()) & 0xFFFFFF;
    int opaque = 0, matching = 0;
    for (int y = 0; y < 71; ++y)
        for (int x = 0; x < 77; ++x) {
            const std::uint32_t p = sheet.pixels().pixel(cell.source_x() + x, cell.source_y() + y) & 0xFFFFFF;
            if (p == key) continue;
            ++opaque;
            if ((shown.pixel(at.x + x, at.y + y) & 0xFFFFFF) == p) ++matching;
        }
    return {matching, opaque};
}

}  // namespace

TEST_F(QtCountryData, TheFifthCountryMirroredShowsTheMirroredCounter) {
    if (depth != 32) GTEST_SKIP() << "the sheets are compared as 32-bit pixels";
    bool done = false;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            auto& dialog = dynamic_cast<D&>(window->country_data_dialog());
            when([&dialog] { return dialog.exists() && platform::qt::window_state(dialog).shown; },
                 [&] {
                     // The first row has the focus; four steps down reach the fifth.
                     for (int i = 0; i < 4; ++i) platform::qt::press_key(dialog, platform::virtual_key::down);
                     platform::qt::process_events();
                     EXPECT_EQ(dialog.current_country(), 5);
                     auto* s = window->drawing();
                     ASSERT_TRUE(s && s->unit_mirrored_surface() && s->unit_surface());
                     const model::SPRITE* plain = render::WindowSurfaces::cell(s->unit_sprite_array(), 45 * 5 - 44);
                     const model::SPRITE* mirrored = render::WindowSurfaces::cell(s->unit_sprite_array(), 45 * 5);
                     ASSERT_TRUE(plain && mirrored);
                     const platform::Point at = dialog.preview_origin();
                     auto before = counter_match(platform::qt::grab_client_area(dialog), at, *s->unit_surface(), *plain);
                     EXPECT_GT(before.second, 0);
                     EXPECT_EQ(before.first, before.second) << "the counter faces the usual way";
                     platform::qt::click_control(dialog, D::mirrored_check);
                     platform::qt::process_events();
                     EXPECT_TRUE(window->campaign()->country_array()->item(5)->mirrored_units());
                     auto after =
                         counter_match(platform::qt::grab_client_area(dialog), at, *s->unit_mirrored_surface(), *mirrored);
                     EXPECT_GT(after.second, 0);
                     EXPECT_EQ(after.first, after.second) << "the preview shows the mirrored counter";
                     platform::qt::click_control(dialog, 1);
                 });
            // A new campaign's mobilised country 1 has no capital yet: the
            // first showing warns, and the designer answers OK.
            answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::ok); });
            window->country_data_dialog().activate();
            done = true;
            close_without_saving(*window);
        });
    });
    app.make();
    ASSERT_TRUE(done);
}

namespace {

// A real click in the middle of a control, which takes the focus as the
// user's click gives it.
void click_middle(const platform::Window& w, int id) {
    const auto* state = editing_test::widget_state(w, id);
    ASSERT_TRUE(state) << "no widget " << id;
    const platform::Rect r = state->geometry;
    platform::qt::click_at(w, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// The pixels of the main window's client area around a point.
std::vector<std::uint32_t> patch(const platform::RgbImage& image, platform::Point at) {
    std::vector<std::uint32_t> v;
    for (int y = at.y - 8; y <= at.y + 8; ++y)
        for (int x = at.x - 8; x <= at.x + 8; ++x) v.push_back(image.pixel(x, y) & 0xFFFFFF);
    return v;
}

}  // namespace

// Germany (5) occupies the minor 9, which owns the tile (6, 4) on the small
// map. Set neutral in the real combo box, with Yes in the real question box
// and OK, Germany gives 9 up: 9 has no occupier, the tile's controller is no
// longer Germany, and the map drawn next shows it in another colour.
TEST_F(QtCountryData, AMajorThatChangesSideGivesUpWhatItOccupiedAndTheMapFollows) {
    on_new_campaign([&](model::CAMPAIGN& c) {
        editing_test::lay_small_map(*window);
        give_mobilised_capitals(c);
        for (std::int32_t id = 1; id <= 65; ++id) {
            model::COUNTRY& k = editing_test::country(c, id);
            k.belligerence_list()->wipe_out();
            // Nobody has Germany as a parent: one question only.
            if (id == 5) continue;
            if (k.allied_parent_id() == 5) k.set_allied_parent_id(2);
            if (k.axis_parent_id() == 5) k.set_axis_parent_id(3);
            if (k.parent_id() == 5) k.set_parent_id(id <= 6 ? id : 7);
        }
        model::COUNTRY& minor = editing_test::country(c, 9);
        minor.set_alignment(2);
        minor.set_surrendered(true);
        minor.set_occupier_id(5);
        auto& occupied = static_cast<model::TILE&>(*c.tile_map()->item_at(6, 4));
        occupied.set_control_id(5);
        window->drawing()->draw_map_layers_on_map_surface();
        window->drawing()->draw_map_to_screen();
        platform::qt::process_events();
        const platform::Point at = editing_test::tile_point(*window, 6, 4);
        const std::vector<std::uint32_t> before = patch(platform::qt::grab_client_area(*window), at);

        auto& dialog = dynamic_cast<D&>(window->country_data_dialog());
        when([&dialog] { return dialog.exists() && platform::qt::window_state(dialog).shown; },
             [&] {
                 for (int i = 0; i < 4; ++i) platform::qt::press_key(dialog, platform::virtual_key::down);
                 platform::qt::process_events();
                 ASSERT_EQ(dialog.current_country(), 5);
                 // Yes to the question about the occupied minor, while the
                 // dialog stands (never to a later box).
                 answer_when_shown([&dialog] {
                     return platform::qt::window_state(dialog).shown &&
                            platform::qt::answer_message_box(platform::answer::yes);
                 });
                 // Axis is item 1: one up to neutral, in the real list.
                 click_middle(dialog, D::alignment_combo);
                 platform::qt::process_events();
                 platform::qt::press_key(dialog, platform::virtual_key::up);
                 platform::qt::press_key(dialog, platform::virtual_key::return_key);
                 platform::qt::process_events();
                 EXPECT_EQ(window->campaign()->country_array()->item(5)->alignment(), 0);
                 if (dialog.visible()) platform::qt::click_control(dialog, 1);
             });
        window->on_menu_command(cmd::edit_country_data);
        EXPECT_EQ(minor.occupier_id(), 0);
        EXPECT_FALSE(minor.surrendered());
        EXPECT_EQ(occupied.control_id(), 7) << "a minor neither occupied nor mobilised is controlled by nobody";
        window->drawing()->draw_map_layers_on_map_surface();
        window->drawing()->draw_map_to_screen();
        platform::qt::process_events();
        EXPECT_NE(patch(platform::qt::grab_client_area(*window), at), before);
    });
}

// From the country data dialog to its unit cost dialog: 125 typed into the
// first cost box is stored at once, its label is marked, and the two OKs
// keep it.
TEST_F(QtCountryData, ACostTypedInTheUnitCostDialogIsStoredAndMarked) {
    on_new_campaign([&](model::CAMPAIGN& c) {
        give_mobilised_capitals(c);
        std::string label;
        auto& dialog = dynamic_cast<D&>(window->country_data_dialog());
        auto& costs = dialog.country_table_dialog(D::cost_button);
        when([&dialog] { return dialog.exists() && platform::qt::window_state(dialog).shown; }, [&] {
            when([&costs] { return costs.exists() && platform::qt::window_state(costs).shown; }, [&] {
                click_middle(costs, dialogs::COST_DIALOG::edit_id(0));
                platform::qt::press_key(costs, 'A', true);
                platform::qt::type_text(costs, "125");
                platform::qt::process_events();
                const auto* shown = editing_test::widget_state(costs, dialogs::COST_DIALOG::label_id(0));
                label = shown ? shown->text : std::string();
                platform::qt::click_control(costs, 1);
            });
            platform::qt::click_control(dialog, D::cost_button);
            if (dialog.visible()) platform::qt::click_control(dialog, 1);
        });
        window->on_menu_command(cmd::edit_country_data);
        const auto& info = editing_test::country(c, 1).unit_build_info();
        ASSERT_TRUE(info);
        EXPECT_EQ(model::E::decoded_integer(info->cost_array()->item(0)), 125);
        EXPECT_FALSE(label.empty());
        EXPECT_EQ(label.back(), '*') << label;
    });
}
