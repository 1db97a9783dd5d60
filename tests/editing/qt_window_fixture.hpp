// The editor's window as the program runs it, on the Qt backend off screen,
// on a test's program folder: the application makes it from its event loop,
// and the test answers the boxes and choosers once they are on screen.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "editing/editor_main_window.hpp"
#include "platform/codes.hpp"
#include "platform/qt/qt_backend.hpp"
#include "platform/system.hpp"
#include "shell/application.hpp"
#include "shell/main_window_fixture.hpp"

namespace editing_test {

class QtEditorWindow : public editing::EditorMainWindow {
public:
    QtEditorWindow(std::string folder, platform::Display& display)
        : folder_(std::move(folder)), display_(display) {}
    std::string execution_path() const override { return folder_; }
    platform::Display& display() override { return display_; }
    // What the platform says of the left button while the window handles
    // its press and its release.
    void on_left_button_down(int keys, int x, int y) override {
        held_at_press = platform::is_key_down(platform::virtual_key::left_button);
        editing::EditorMainWindow::on_left_button_down(keys, x, y);
    }
    void on_left_button_up(int keys, int x, int y) override {
        held_at_release = platform::is_key_down(platform::virtual_key::left_button);
        editing::EditorMainWindow::on_left_button_up(keys, x, y);
    }
    bool held_at_press = false;
    bool held_at_release = true;

    // Runs `act` from the event loop after the next tick of the editor's
    // timer that finds the window focused: the tick that brings Undo, Redo
    // and Save up to date with the commands before it.
    void after_focused_tick(std::function<void()> act) { after_focused_tick_ = std::move(act); }
    void on_timer(std::int32_t id) override {
        editing::EditorMainWindow::on_timer(id);
        if (id == editor_timer && after_focused_tick_ && has_focus())
            platform::qt::post(std::exchange(after_focused_tick_, nullptr));
    }

private:
    std::function<void()> after_focused_tick_;
    std::string folder_;
    platform::Display& display_;
};

// Answers what the next modal box or chooser asks, once it is on screen.
inline void answer_when_shown(std::function<bool()> answer, int tries = 10000) {
    platform::qt::post([answer = std::move(answer), tries] {
        if (answer()) return;
        if (tries > 0) {
            answer_when_shown(answer, tries - 1);
        } else {
            ADD_FAILURE() << "nothing to answer came on screen";
        }
    });
}

// The user gives a command that asks for a file (Open, Save, Import...) and
// picks `file` in its chooser once the chooser is on screen.
inline void command_with_file(editing::EditorMainWindow& window, int command, std::string file) {
    answer_when_shown([file = std::move(file)] { return platform::qt::answer_file_chooser(file); });
    window.on_menu_command(command);
}

// New ends in the map size dialog: once it is on screen, the user leaves it
// with Escape, the map keeping its size.
inline void leave_map_size_unchanged(editing::EditorMainWindow& window) {
    answer_when_shown([&window] {
        platform::ModalDialog& d = window.map_size_dialog();
        if (!d.exists() || !platform::qt::window_state(d).shown) return false;
        platform::qt::press_key(d, platform::virtual_key::escape);
        return true;
    });
}

// The user closes the editor from the event loop and gives `answer` to the
// question that comes. A tick of the editor's timer comes first, as one
// always does between a user's last command and the click on the close box:
// the ticks keep Save up to date, and closing asks to save only while Save is
// enabled.
inline void close_answering(editing::EditorMainWindow& window, int answer) {
    platform::qt::post([&window, answer] {
        window.on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
        answer_when_shown([answer] { return platform::qt::answer_message_box(answer); });
        window.user_close();
    });
}

// The user closes the editor and answers No when asked whether to save.
inline void close_without_saving(editing::EditorMainWindow& window) {
    close_answering(window, platform::answer::no);
}

// Runs `act` from the event loop once `ready` holds.
inline void when(std::function<bool()> ready, std::function<void()> act) {
    answer_when_shown([ready = std::move(ready), act = std::move(act)] {
        if (!ready()) return false;
        act();
        return true;
    });
}

// The Qt state of a window's control, by id (valid until the next call).
inline const platform::qt::WidgetState* widget_state(const platform::Window& w, int id) {
    static platform::qt::WindowState state;
    state = platform::qt::window_state(w);
    for (const auto& s : state.widgets)
        if (s.id == id) return &s;
    return nullptr;
}

// A test that runs the Qt backend off screen, with one application of its
// own.
class QtApplicationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
    int argc = 1;
    char name[16] = "editing_tests";
    char* argv[2] = {name, nullptr};
    platform::qt::Application application{argc, argv};
};

class QtWindowTest : public QtApplicationTest {
protected:
    QtWindowTest() {
        // editor.ini as written on this screen, so that no mode question comes.
        program.replace("editor.ini", "#ORIGINAL_SCREEN_WIDTH= 1920",
                        "#ORIGINAL_SCREEN_WIDTH= " + std::to_string(screen.width));
        program.replace("editor.ini", "#ORIGINAL_SCREEN_HEIGHT= 1080",
                        "#ORIGINAL_SCREEN_HEIGHT= " + std::to_string(screen.height));
        program.replace("editor.ini", "#BIT_DEPTH= 32", "#BIT_DEPTH= " + std::to_string(depth));
        // New and Open show no mini-map window unless a test asks for one.
        program.replace("editor.ini", "#MINI_MAP= 1", "#MINI_MAP= 0");
        display.set_modes({{screen.width, screen.height, depth}, {1024, 768, depth}});
    }

    ProgramFolder program;
    const platform::Size screen = platform::screen_size();
    const int depth = platform::screen_bits_per_pixel();
    platform::Display display{screen.width, screen.height, depth};
    QtEditorWindow* window = nullptr;
    shell::APPLICATION app{[this] {
        auto w = std::make_unique<QtEditorWindow>(program.path(), display);
        window = w.get();
        return w;
    }};
};

}  // namespace editing_test
