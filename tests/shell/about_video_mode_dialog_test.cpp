// The about and video mode dialogs, driven as the designer would.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "fake_main_window.hpp"
#include "platform/headless_backend.hpp"
#include "shell/about_dialog.hpp"
#include "shell/video_mode_dialog.hpp"
#include "support/files.hpp"

using namespace shell;
using platform::Dialog;

namespace {

// Each test gets a headless session, its backend for scripting modal dialogs, and a fake main
// window. The fake holds editor.ini, the screen size, the offered display modes, the texts the
// dialogs show and the errors reported.
class ShellDialogTest : public ::testing::Test {
protected:
    platform::HeadlessSession session;
    // This binds to session, so session must be declared above it: members are initialised in
    // declaration order.
    platform::HeadlessBackend& headless = session.backend();
    FakeMainWindow main;

    // The value of a key's line in editor.ini, as written.
    std::string line_of(const std::string& key) const {
        std::string text = main.editor_ini();
        // Lines in editor.ini end in "\r". The result runs from the key up to that character, for
        // example "#WINDOW_WIDTH= 1280". When no "\r" follows, find gives npos and substr takes
        // the rest of the text.
        std::size_t at = text.find(key);
        if (at == std::string::npos) return "(none)";
        std::size_t end = text.find('\r', at);
        return text.substr(at, end - at);
    }
};

TEST_F(ShellDialogTest, AboutShowsTheTitleVersionAndProductLines) {
    main.texts["#COPYRIGHT="] = "Copyright line";
    ABOUT_DIALOG about(&main);
    EXPECT_EQ(about.parent_window, &main);
    // The script runs once the dialog is up. activate returns after the script closes the dialog,
    // answering how it was closed.
    headless.script_dialog([](Dialog& d) {
        auto& a = static_cast<ABOUT_DIALOG&>(d);
        EXPECT_EQ(a.title(), "ABOUT");
        EXPECT_EQ(a.about_static1.text(), "Harkmoor Campaign Editor v1.01");
        EXPECT_EQ(a.about_static2.text(), "");
        EXPECT_EQ(a.about_static3.text(), "Copyright line");
        EXPECT_EQ(a.about_static4.text(), "PUBLISHER");
        EXPECT_EQ(a.about_static5.text(), "RIGHTS");
        EXPECT_EQ(a.id_ok.text(), "OK");
        const auto& banner = a.control<platform::Picture>(-1).image();
        // The banner is checked only by its size, 166 by 33.
        EXPECT_EQ(banner.size(), (platform::Size{166, 33}));
        a.id_ok.user_click();
    });
    EXPECT_EQ(about.activate(), platform::answer::ok);
    // The close box answers cancel.
    headless.script_dialog([](Dialog& d) { d.user_close(); });
    EXPECT_EQ(about.activate(), platform::answer::cancel);
}

// Modes smaller than 1024x768 in either direction are dropped: 800x600 and, for its height,
// 1152x700. The 8-bit mode is dropped too. The 16-bit mode comes before the 32-bit one of the same
// size. The stored 1024x768x32 is therefore index 1.
TEST_F(ShellDialogTest, VideoModesOfferedAreLargeEnoughAndSixteenBitsFirst) {
    main.modes = {{800, 600, 32}, {1024, 768, 32}, {1280, 1024, 32}, {1024, 768, 16}, {1024, 768, 8}, {1152, 700, 32}};
    VIDEO_MODE_DIALOG video(&main);
    headless.script_dialog([](Dialog& d) {
        auto& v = static_cast<VIDEO_MODE_DIALOG&>(d);
        EXPECT_EQ(v.video_mode_list(), (std::vector<std::string>{"1024x768x16", "1024x768x32", "1280x1024x32"}));
        ASSERT_EQ(v.video_mode_selection_list.count(), 3);
        EXPECT_EQ(v.video_mode_selection_list.selection(), 1) << "the stored 1024x768x32";
        EXPECT_FALSE(v.video_mode_check1.checked());
        EXPECT_TRUE(v.video_mode_check1.enabled()) << "1024x768 fits the 1280x1024 screen";
        EXPECT_EQ(v.video_mode_check1.text(), "VIDEO_MODE_TEXT_1");
        v.id_ok.user_click();
    });
    EXPECT_EQ(video.activate(), platform::answer::ok);
    // OK writes nothing when the stored mode is one of those offered.
    EXPECT_EQ(main.editor_ini(), standard_editor_ini) << "a valid setting is left alone";
}

// Each click in the list writes the width, height and depth lines at once, and the settings are
// read again. A mode larger than the 1152x864 screen forces full screen and disables the box.
// Going back to a mode that fits enables the box again but keeps it ticked. A click on the box
// writes 0.
TEST_F(ShellDialogTest, ChoicesAreWrittenAtOnceAndAModeLargerThanTheScreenIsFullScreen) {
    main.screen_width = 1152;
    main.screen_height = 864;
    VIDEO_MODE_DIALOG video(&main);
    headless.script_dialog([&](Dialog& d) {
        auto& v = static_cast<VIDEO_MODE_DIALOG&>(d);
        v.video_mode_selection_list.user_click(2);  // 1280x1024x32, larger than the screen
        EXPECT_EQ(line_of("#WINDOW_WIDTH="), "#WINDOW_WIDTH= 1280");
        EXPECT_EQ(line_of("#WINDOW_HEIGHT="), "#WINDOW_HEIGHT= 1024");
        EXPECT_EQ(line_of("#BIT_DEPTH="), "#BIT_DEPTH= 32");
        EXPECT_EQ(line_of("#FULL_SCREEN="), "#FULL_SCREEN= 1");
        EXPECT_TRUE(v.video_mode_check1.checked());
        EXPECT_FALSE(v.video_mode_check1.enabled());
        EXPECT_EQ(main.settings().setting_integer("#WINDOW_WIDTH="), 1280) << "the settings are read again";
        v.video_mode_selection_list.user_click(0);  // 1024x768x16 fits: the box comes back, still ticked
        EXPECT_TRUE(v.video_mode_check1.enabled());
        EXPECT_TRUE(v.video_mode_check1.checked());
        EXPECT_EQ(line_of("#BIT_DEPTH="), "#BIT_DEPTH= 16");
        v.video_mode_check1.user_click();
        EXPECT_EQ(line_of("#FULL_SCREEN="), "#FULL_SCREEN= 0");
        v.user_press_escape();
    });
    // Escape answers cancel but does not undo what the clicks wrote.
    EXPECT_EQ(video.activate(), platform::answer::cancel);
    EXPECT_EQ(line_of("#WINDOW_WIDTH="), "#WINDOW_WIDTH= 1024") << "Escape keeps what was written";
    EXPECT_EQ(line_of("#FULL_SCREEN="), "#FULL_SCREEN= 0");
}

// While every write of editor.ini fails, the file keeps its old text. Each write is reported as an
// error that names the system's message and says the value holds until the editor is closed. The
// settings in memory keep the choice, even after a reload from the unchanged file.
TEST_F(ShellDialogTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheChosenModeHoldsForThisRun) {
    const std::string before = main.editor_ini();
    VIDEO_MODE_DIALOG video(&main);
    headless.script_dialog([&](Dialog& d) {
        auto& v = static_cast<VIDEO_MODE_DIALOG&>(d);
        // Writes to editor.ini now fail with ENOSPC, whose system message is "No space left on
        // device".
        support::InjectedWriteFault full("editor.ini", ENOSPC);
        v.video_mode_selection_list.user_click(2);  // 1280x1024x32
        v.video_mode_check1.user_click();
        v.user_press_escape();
    });
    EXPECT_EQ(video.activate(), platform::answer::cancel);
    EXPECT_EQ(main.editor_ini(), before);
    // Width and height (the depth line already reads 32), then full screen;
    // none of them ends the program.
    ASSERT_GE(main.errors.size(), 3u);
    EXPECT_NE(main.errors.back().find("\"#FULL_SCREEN= 1\" holds until the editor is closed"), std::string::npos)
        << main.errors.back();
    EXPECT_NE(main.errors[0].find("No space left on device"), std::string::npos) << main.errors[0];
    EXPECT_NE(main.errors[0].find("\"#WINDOW_WIDTH= 1280\" holds until the editor is closed"), std::string::npos)
        << main.errors[0];
    EXPECT_EQ(main.settings().setting_integer("#WINDOW_WIDTH="), 1280);
    EXPECT_EQ(main.settings().setting_integer("#BIT_DEPTH="), 32);
    // The file still holds the old mode, yet the reload keeps 1024 and 1, so held values win over
    // what the file reads.
    main.settings().load_settings_text(main.execution_path() + "editor.ini");
    EXPECT_EQ(main.settings().setting_integer("#WINDOW_HEIGHT="), 1024) << "held through a reload";
    EXPECT_EQ(main.settings().setting_integer("#FULL_SCREEN="), 1);
}

// A stored size larger than the screen becomes the screen's size when that is an offered mode, and
// otherwise the first offered mode. A depth of 0 becomes the screen's depth, while any other depth
// is kept. Each case expects the full-screen line to read 1 afterwards.
TEST_F(ShellDialogTest, AStoredModeTheScreenCannotShowIsRepaired) {
    struct Case {
        const char* name;
        std::string ini_width, ini_height, ini_depth;
        int screen_width, screen_height;
        std::string width, height, depth, full;
    };
    const Case cases[] = {
        {"to the screen's size, depth 0 to the screen's", "#WINDOW_WIDTH= 1600", "#WINDOW_HEIGHT= 1200",
         "#BIT_DEPTH= 0", 1280, 1024, "#WINDOW_WIDTH= 1280", "#WINDOW_HEIGHT= 1024", "#BIT_DEPTH= 32",
         "#FULL_SCREEN= 1"},
        {"then to the first mode", "#WINDOW_WIDTH= 1600", "#WINDOW_HEIGHT= 1200", "#BIT_DEPTH= 0", 1920, 1080,
         "#WINDOW_WIDTH= 1024", "#WINDOW_HEIGHT= 768", "#BIT_DEPTH= 32", "#FULL_SCREEN= 1"},
        {"a depth other than 0 stays", "#WINDOW_WIDTH= 1024", "#WINDOW_HEIGHT= 768", "#BIT_DEPTH= 24", 1280, 1024,
         "#WINDOW_WIDTH= 1024", "#WINDOW_HEIGHT= 768", "#BIT_DEPTH= 24", "#FULL_SCREEN= 1"},
    };
    for (const Case& c : cases) {
        std::string ini = standard_editor_ini;
        // Swaps a stock line for the case's line. find must succeed, so the stock ini must hold
        // each line exactly as written.
        auto set = [&](const std::string& key_line, const std::string& stock) {
            ini.replace(ini.find(stock), stock.size(), key_line);
        };
        set(c.ini_width, "#WINDOW_WIDTH= 1024");
        set(c.ini_height, "#WINDOW_HEIGHT= 768");
        set(c.ini_depth, "#BIT_DEPTH= 32");
        // main is shared across the loop, so each case writes a fresh ini and sets the screen and
        // the modes again.
        main.write_editor_ini(ini);
        main.screen_width = c.screen_width;
        main.screen_height = c.screen_height;
        main.modes = {{1024, 768, 32}, {1280, 1024, 32}};
        VIDEO_MODE_DIALOG video(&main);
        // Only Enter is pressed, so the repair happens without any choice by the designer.
        headless.script_dialog([](Dialog& d) { d.user_press_enter(); });
        video.activate();
        EXPECT_EQ(line_of("#WINDOW_WIDTH="), c.width) << c.name;
        EXPECT_EQ(line_of("#WINDOW_HEIGHT="), c.height) << c.name;
        EXPECT_EQ(line_of("#BIT_DEPTH="), c.depth) << c.name;
        EXPECT_EQ(line_of("#FULL_SCREEN="), c.full) << c.name;
    }
}

// With no mode large enough, the list is empty and the box is disabled. A focus notification on
// the empty list and Enter must still work and answer ok.
TEST_F(ShellDialogTest, NoModeOfferedLeavesTheDialogUsable) {
    main.modes = {{800, 600, 32}};
    VIDEO_MODE_DIALOG video(&main);
    headless.script_dialog([](Dialog& d) {
        auto& v = static_cast<VIDEO_MODE_DIALOG&>(d);
        EXPECT_EQ(v.video_mode_selection_list.count(), 0);
        EXPECT_FALSE(v.video_mode_check1.enabled());
        v.notify(v.video_mode_selection_list, platform::notification::list_set_focus);
        v.user_press_enter();
    });
    EXPECT_EQ(video.activate(), platform::answer::ok);
}

// A mode's text is width x height x depth, and mode_of reads it back.
TEST_F(ShellDialogTest, ModeStrings) {
    EXPECT_EQ(VIDEO_MODE_DIALOG::mode_of("1280x1024x32"), (platform::DisplayMode{1280, 1024, 32}));
    EXPECT_EQ(VIDEO_MODE_DIALOG::text_of({1024, 768, 16}), "1024x768x16");
}

}  // namespace
