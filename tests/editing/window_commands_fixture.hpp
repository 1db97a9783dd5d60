// The program's window on the headless backend with a new campaign open,
// for the commands of the view, preferences and campaign menus, the imports
// and exports and the window's ticks. A stand-in mini-map window and stand-in
// dialogs let a test see what the commands do around them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editing/editor_main_window.hpp"
#include "editor_window_fixture.hpp"
#include "platform/codes.hpp"
#include "platform/dialog.hpp"
#include "platform/frame_window.hpp"
#include "shell/main_window_fixture.hpp"
#include "texts/command_ids.hpp"

namespace editing_test {

// A mini-map window that is only a frame window: it counts its moves.
class FakeMiniMap : public editing::MiniMapWindow {
public:
    explicit FakeMiniMap(platform::Window& parent) {
        frame.create("mini map", platform::Rect::from_size(0, 0, 200, 100), &parent);
    }
    platform::Window& window() override { return frame; }
    void move_window() override { ++moves; }
    void resize_and_move_window() override { ++resizes; }

    platform::FrameWindow frame;
    int moves = 0;
    int resizes = 0;
};

// A modal dialog that runs a step when it is shown and ends as if Escape
// was pressed.
class StepDialog : public platform::ModalDialog {
public:
    StepDialog(platform::Window* parent, std::function<void()> step)
        : platform::ModalDialog(parent, dialog_template()), step_(std::move(step)) {}
    void setup_dialog() override {
        if (step_) step_();
        terminate(platform::answer::cancel);
    }

private:
    static platform::DialogTemplate dialog_template() {
        platform::DialogTemplate t;
        t.resource_id = 999;
        t.caption = "step";
        t.width = 100;
        t.height = 40;
        return t;
    }
    std::function<void()> step_;
};

class WindowCommandsTest : public ::testing::Test {
protected:
    WindowCommandsTest() {
        session->set_screen({1280, 1024}, 32);
        display.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
        program.folder.write("editor.ini", good_editor_ini);
        start();
    }

    // The window made and a new campaign open (the map size dialog's
    // stand-in answered).
    void start() {
        window = std::make_unique<EditorWindow>(program.path(), display);
        window->make();
        // New ends in the map size dialog, left as it was.
        session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        window->on_menu_command(texts::command::new_campaign);
    }
    // The program run again on the same folder.
    void restart() {
        window->destroy();
        window.reset();
        start();
    }
    // A larger map, so that the view can move.
    void large_map() { window->map_commands().resize_maps(120, 80); }
    // Replaces the first line holding `from` in editor.ini.
    void set_ini(const std::string& from, const std::string& to) { program.replace("editor.ini", from, to); }
    std::string ini() { return program.folder.read("editor.ini"); }
    bool ini_holds(const std::string& line) { return ini().find(line + "\r\n") != std::string::npos; }
    // A map edit the history can undo.
    void edit() {
        window->commands().document().begin_edit();
        window->campaign()->tile_map()->item_at(1, 1)->set_index(2);
        window->commands().document().commit_edit();
        window->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
    }
    // The state after a tick of the editor's timer with the window focused:
    // the ticks keep Undo, Redo and Save up to date only then.
    bool enabled(int id) {
        if (!window->has_focus()) focus();
        window->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
        return window->main_menu().is_enabled(id);
    }
    // The window shown with the keyboard focus.
    void focus() {
        window->show();
        window->set_focus();
    }
    // Gives the registry a dialog of the test's in place of the editor's.
    void provide(std::string_view accessor, std::function<void()> step) {
        window->dialog_registry().provide(accessor, [step](platform::Window* parent) {
            return std::make_unique<StepDialog>(parent, step);
        });
    }
    void give_mini_map_maker() {
        window->mini_map().set_maker([this](platform::Window& parent) {
            auto w = std::make_unique<FakeMiniMap>(parent);
            ++mini_maps_made;
            return w;
        });
    }
    FakeMiniMap* mini_map() { return static_cast<FakeMiniMap*>(window->mini_map().window()); }

    platform::HeadlessSession session;
    platform::Display display{1280, 1024, 32};
    ProgramFolder program;
    std::unique_ptr<EditorWindow> window;
    int mini_maps_made = 0;
};

}  // namespace editing_test
