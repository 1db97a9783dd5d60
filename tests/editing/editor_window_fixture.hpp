// The program's window on a test's program folder and display, ending by an
// exception the tests can catch instead of ending the process.
#pragma once

#include <string>

#include "editing/editor_main_window.hpp"
#include "shell/main_window_fixture.hpp"

namespace editing_test {

class EditorWindow : public editing::EditorMainWindow {
public:
    EditorWindow(std::string folder, platform::Display& display) : folder_(std::move(folder)), display_(display) {}
    std::string execution_path() const override { return folder_; }
    void end_process(int exit_code) override { throw ProgramEnded{exit_code}; }
    platform::Display& display() override { return display_; }
    // The mouse rests over the map position, as the mouse moves leave it.
    void rest_cursor_on(std::int32_t x, std::int32_t y) { last_map_position_ = model::MAP_POSITION::make(x, y); }
    // The object on the selection's first cell, chosen with the Move
    // command, waits to be dropped.
    void wait_to_move(bool waiting) { wait_for_move_target(waiting); }
    using editing::EditorMainWindow::scroll_bar;

private:
    std::string folder_;
    platform::Display& display_;
};

}  // namespace editing_test
