// Alt alone gives the keyboard to the menu bar, and the menu bar shows it:
// the title that the arrow keys and Enter act on is drawn as chosen.
#include <gtest/gtest.h>

#include "editing/qt_window_fixture.hpp"
#include "platform/frame_window.hpp"
#include "platform/menu.hpp"
#include "platform/qt/qt_backend.hpp"

namespace {

class QtMenuBar : public editing_test::QtApplicationTest {};

TEST_F(QtMenuBar, AfterAltAloneTheTitleThatHasTheKeyboardIsDrawnAsChosen) {
    platform::Menu file, edit, bar;
    file.append_item(1, "New");
    edit.append_item(2, "Undo");
    bar.append_submenu("File", file);
    bar.append_submenu("Edit", edit);
    platform::FrameWindow window;
    window.create("menus", platform::Rect::from_size(0, 0, 400, 300));
    window.set_menu(&bar);
    window.show();
    window.set_focus();
    platform::qt::process_events();

    const platform::RgbImage before = platform::qt::grab_menu_bar(window);
    ASSERT_GT(before.width(), 0) << "the window shows its menu bar";
    ASSERT_FALSE(platform::qt::menu_bar_has_keyboard(window));
    platform::qt::press_alt_alone(window);
    platform::qt::process_events();
    ASSERT_TRUE(platform::qt::menu_bar_has_keyboard(window)) << "Alt alone gives the menu bar the keyboard";
    const platform::RgbImage after = platform::qt::grab_menu_bar(window);
    ASSERT_EQ(after.width(), before.width());
    ASSERT_EQ(after.height(), before.height());
    EXPECT_NE(after.pixels(), before.pixels()) << "the bar looks as it did: nothing shows where the keyboard went";

    // Esc gives the keyboard back, and the bar looks as before.
    platform::qt::press_key(window, platform::virtual_key::escape);
    platform::qt::process_events();
    EXPECT_FALSE(platform::qt::menu_bar_has_keyboard(window));
    window.set_menu(nullptr);
    window.destroy();
}

}  // namespace
