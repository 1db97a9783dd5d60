// The main window on the Qt backend, off screen: the application starts it
// on a program folder, shows it with its first menu bar, tool bar and status
// bar, and the loop ends when it is closed.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>

#include "main_window_fixture.hpp"
#include "platform/qt/qt_backend.hpp"
#include "platform/system.hpp"
#include "shell/application.hpp"

using namespace shell;

namespace {

class QtMainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
    int argc = 1;
    char name[16] = "shell_tests";
    char* argv[2] = {name, nullptr};
    platform::qt::Application application{argc, argv};
};

// Closing needs no answer here: the question is the headless tests' business.
class ClosingWindow : public TestMainWindow {
public:
    using TestMainWindow::TestMainWindow;
    bool closeable() override { return true; }
};

TEST_F(QtMainWindow, OpensWithItsFrameAndEndsTheLoopWhenClosed) {
    ProgramFolder program;
    // editor.ini as written on this screen, so that no mode question comes.
    const platform::Size screen = platform::screen_size();
    const int depth = platform::screen_bits_per_pixel();
    program.replace("editor.ini", "#ORIGINAL_SCREEN_WIDTH= 1920", "#ORIGINAL_SCREEN_WIDTH= " + std::to_string(screen.width));
    program.replace("editor.ini", "#ORIGINAL_SCREEN_HEIGHT= 1080",
                    "#ORIGINAL_SCREEN_HEIGHT= " + std::to_string(screen.height));
    program.replace("editor.ini", "#BIT_DEPTH= 32", "#BIT_DEPTH= " + std::to_string(depth));
    platform::Display display(screen.width, screen.height, depth);
    display.set_modes({{screen.width, screen.height, depth}, {1024, 768, depth}});

    ClosingWindow* window = nullptr;
    APPLICATION app([&] {
        auto w = std::make_unique<ClosingWindow>(program.path(), display);
        window = w.get();
        return w;
    });
    bool looked = false;
    platform::qt::post([&] {
        looked = true;
        ASSERT_TRUE(window->runable());
        const platform::qt::WindowState state = platform::qt::window_state(*window);
        EXPECT_TRUE(state.shown);
        EXPECT_EQ(state.title, test_text("#EDITOR_TITLE=") + " v1.01");
        EXPECT_EQ(state.menu_titles, (std::vector<std::string>{test_text("#FILE="), test_text("#HELP=")}));
        EXPECT_EQ(state.client_size, window->client_size());
        EXPECT_TRUE(state.has_icon);
        std::vector<int> ids;
        for (const auto& w : state.widgets) ids.push_back(w.id);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<int>{1, 2, 4})) << "tool bar, scroll bar and status bar";
        // The grey of the window before any campaign, below the tool bar.
        const platform::RgbImage shot = platform::qt::grab_client_area(*window);
        EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), platform::rgb(128, 128, 128));
        window->user_close();
    });
    app.make();
    EXPECT_TRUE(looked);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->exists()) << "closed";
    EXPECT_TRUE(app.is_main_window_runable()) << "the program then ends with exit code 0";
}

}  // namespace
