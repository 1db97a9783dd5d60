// The country data dialog as the program runs it, on the Qt backend off
// screen: a new campaign is open, the dialog comes up from the window's
// registry, the fifth country is chosen in the real list with the keyboard,
// "Mirrored" is ticked with a real click, and the preview on screen turns to
// the mirrored counter.
#include <gtest/gtest.h>

#include <functional>

#include "dialogs/country_data_dialog.hpp"
#include "editing/qt_window_fixture.hpp"
#include "editing/window_drawing.hpp"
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

using QtCountryData = editing_test::QtWindowTest;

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
                     ASSERT_TRUE(s && s->unit_mirrored_surface && s->unit_surface);
                     const model::SPRITE* plain = render::WindowSurfaces::cell(s->unit_sprite_array, 45 * 5 - 44);
                     const model::SPRITE* mirrored = render::WindowSurfaces::cell(s->unit_sprite_array, 45 * 5);
                     ASSERT_TRUE(plain && mirrored);
                     const platform::Point at = dialog.preview_origin();
                     auto before = counter_match(platform::qt::grab_client_area(dialog), at, *s->unit_surface, *plain);
                     EXPECT_GT(before.second, 0);
                     EXPECT_EQ(before.first, before.second) << "the counter faces the usual way";
                     platform::qt::click_control(dialog, D::mirrored_check);
                     platform::qt::process_events();
                     EXPECT_TRUE(window->campaign()->country_array()->item(5)->mirrored_units());
                     auto after =
                         counter_match(platform::qt::grab_client_area(dialog), at, *s->unit_mirrored_surface, *mirrored);
                     EXPECT_GT(after.second, 0);
                     EXPECT_EQ(after.first, after.second) << "the preview shows the mirrored counter";
                     platform::qt::click_control(dialog, 1);
                 });
            // A new campaign's mobilised country 1 has no capital yet: the
            // first showing warns, and the designer answers OK.
            answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::ok); });
            window->country_data_dialog().activate();
            done = true;
            platform::qt::post([&] {
                answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::no); });
                window->user_close();
            });
        });
    });
    app.make();
    ASSERT_TRUE(done);
}
