// The shell's dialogs on the Qt backend, off screen: the real widgets show
// what the dialogs set, and a click on a real button reaches the dialog.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>

#include "fake_main_window.hpp"
#include "platform/qt/qt_backend.hpp"
#include "shell/about_dialog.hpp"
#include "shell/apply_dialog.hpp"
#include "shell/video_mode_dialog.hpp"

using namespace shell;

namespace {

// Finds a widget by its control id in a captured window state and answers null when no widget has
// that id, so the direct uses such as widget(state, 4703)->text rely on the id being there.
const platform::qt::WidgetState* widget(const platform::qt::WindowState& state, int id) {
    auto it = std::find_if(state.widgets.begin(), state.widgets.end(), [id](const auto& w) { return w.id == id; });
    return it == state.widgets.end() ? nullptr : &*it;
}

// SetUpTestSuite sets the offscreen platform only when QT_QPA_PLATFORM is not already set
// (setenv's last argument is 0). argc, name and argv are declared before application, so they are
// initialized before it is built from them.
class QtDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
    int argc = 1;
    char name[16] = "shell_tests";
    char* argv[2] = {name, nullptr};
    platform::qt::Application application{argc, argv};
};

TEST_F(QtDialogs, TheApplyDialogShowsItsListsAndTakesRealClicks) {
    FakeMainWindow main;
    main.texts["#APPLY_DATA_TEXT_2="] = "Select Country";
    APPLY_DIALOG dialog(&main);
    bool looked = false;
    // post runs the lambda only once the dialog's loop is going, so the checks see the dialog
    // while it is shown. The final click on control 1 ends that loop, and looked shows afterwards
    // that the lambda ran at all.
    platform::qt::post([&] {
        looked = true;
        platform::qt::WindowState state = platform::qt::window_state(dialog);
        EXPECT_TRUE(state.shown);
        EXPECT_EQ(state.title, "Apply Data");
        EXPECT_EQ(state.client_size, dialog.dialog_template().client_size());
        const auto* countries = widget(state, 4701);
        ASSERT_NE(countries, nullptr);
        EXPECT_EQ(countries->kind, "QListWidget");
        EXPECT_EQ(countries->items, (std::vector<std::string>{"UK", "China", "USA", "USSR", "Germany", "Japan"}));
        EXPECT_TRUE(countries->selected.empty());
        EXPECT_EQ(countries->geometry, dialog.apply_list1.rect());
        const auto* targets = widget(state, 4705);
        ASSERT_NE(targets, nullptr);
        // The -1 and 1 given to activate_dialog below show here as no row selected in the first
        // list and row 1 ("Corps") in the second.
        EXPECT_EQ(targets->selected, (std::vector<int>{1}));
        // The group box takes its text from the "#APPLY_DATA_TEXT_2=" entry set on the fake main
        // window.
        EXPECT_EQ(widget(state, 4703)->text, "Select Country");
        EXPECT_EQ(widget(state, 4703)->kind, "QGroupBox");
        EXPECT_EQ(widget(state, 1)->text, "OK");
        EXPECT_TRUE(widget(state, 1)->focused) << "the first focus is on the default button";

        // A click on 4702 selects every row of list 4701. The state is captured again because a
        // WindowState does not follow later changes.
        platform::qt::click_control(dialog, 4702);
        state = platform::qt::window_state(dialog);
        EXPECT_EQ(widget(state, 4701)->selected, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        platform::qt::click_control(dialog, 1);
    });
    dialog.activate_dialog(&main, {"UK", "China", "USA", "USSR", "Germany", "Japan"}, {"HQ", "Corps"}, -1, 1,
                           "Apply Data");
    // activate_dialog returns only after the click on 1, which gives the ok answer and the
    // selections read below. By then the window is hidden again.
    EXPECT_TRUE(looked);
    EXPECT_EQ(dialog.result_id(), platform::answer::ok);
    EXPECT_EQ(dialog.selection_1_array(), std::optional(std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(dialog.selection_2_array(), std::optional(std::vector<std::int32_t>{1}));
    EXPECT_FALSE(platform::qt::window_state(dialog).shown);
}

TEST_F(QtDialogs, TheAboutDialogShowsItsBannerAndTheVideoDialogItsModes) {
    FakeMainWindow main;
    ABOUT_DIALOG about(&main);
    platform::qt::post([&] {
        platform::qt::WindowState state = platform::qt::window_state(about);
        EXPECT_EQ(widget(state, 1001)->text, "Harkmoor Campaign Editor v1.01");
        platform::RgbImage shot = platform::qt::grab_client_area(about);
        platform::Rect picture = about.control<platform::Picture>(-1).rect();
        // The banner's brass frame lies at the picture's corner.
        EXPECT_EQ(shot.pixel(picture.left, picture.top), platform::rgb(176, 148, 80));
        platform::qt::click_control(about, 1);
    });
    EXPECT_EQ(about.activate(), platform::answer::ok);

    // The mode list and the preselected row checked below are those offered for this 1152x864
    // screen.
    main.screen_width = 1152;
    main.screen_height = 864;
    VIDEO_MODE_DIALOG video(&main);
    platform::qt::post([&] {
        platform::qt::WindowState state = platform::qt::window_state(video);
        EXPECT_EQ(widget(state, 1104)->items, (std::vector<std::string>{"1024x768x16", "1024x768x32", "1280x1024x32"}));
        EXPECT_EQ(widget(state, 1104)->selected, (std::vector<int>{1}));
        EXPECT_TRUE(widget(state, 1105)->enabled);
        EXPECT_EQ(widget(state, 1105)->kind, "QCheckBox");
        // One real click changes both the dialog's check box object and the Qt widget. After OK,
        // editor_ini holds "#FULL_SCREEN= 1", so the checked state is written out when the dialog
        // closes.
        platform::qt::click_control(video, 1105);
        EXPECT_TRUE(video.video_mode_check1.checked());
        state = platform::qt::window_state(video);
        EXPECT_TRUE(widget(state, 1105)->checked);
        platform::qt::click_control(video, 1);
    });
    EXPECT_EQ(video.activate(), platform::answer::ok);
    EXPECT_NE(main.editor_ini().find("#FULL_SCREEN= 1"), std::string::npos);
}

}  // namespace
