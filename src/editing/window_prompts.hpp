// The window's prompts: its message boxes, choosers, texts, status line,
// error report and cursors.
#pragma once

#include "editing/editor_main_window.hpp"

namespace editing {

// Forwards each prompt to the window it holds. The wait and default cursors are called through the
// qualified STRATEGY_GAME_WINDOW versions, which bypasses any override EditorMainWindow has for
// them.
class EditorMainWindow::WindowPrompts : public Prompts {
public:
    // Only a reference is kept, so the window must outlive these prompts.
    explicit WindowPrompts(EditorMainWindow& w) : w_(w) {}

    int message_box(const std::string& text, const std::string& caption, std::uint32_t style) override;
    std::string localized_text(std::string_view key) const override { return w_.localized_text(key); }
    std::optional<std::string> open_file_name(const FileRequest& r) override;
    std::optional<std::string> save_file_name(const FileRequest& r) override;
    void log_error(const std::string& name, const std::string& text) override { w_.log_error(name, text); }
    // Progress and status texts always go to part 0 of the bar.
    void set_status_text(const std::string& text) override { w_.status_bar().set_part_text(0, text); }
    void delay(std::int32_t milliseconds) override;
    void change_cursot_to_wait() override { w_.STRATEGY_GAME_WINDOW::change_cursot_to_wait(); }
    void change_cursor_to_default() override { w_.STRATEGY_GAME_WINDOW::change_cursor_to_default(); }
    void change_cursor_to_no() override { w_.change_cursor_to_no(); }
    void change_cursor_to_draw() override { w_.change_cursor_to_draw(); }
    void change_cursor_to_select() override { w_.change_cursor_to_select(); }
    void change_cursor_to_remove() override { w_.change_cursor_to_remove(); }

private:
    // Returns the chooser's answer unchanged unless the part after the last slash holds a
    // backslash. In that case it shows a warning box and returns none.
    std::optional<std::string> usable_name(std::optional<std::string> chosen);

    EditorMainWindow& w_;
};

}  // namespace editing
