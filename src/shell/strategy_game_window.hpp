// The base of the editor's main window: a top-level frame window with the
// services every other part of the main window relies on. It knows the
// program's folder, owns the one message box object of the main window, asks
// the companion library about files, writes the error log (the failure
// loggers end the program through it) and keeps the display objects and the
// window's place on the screen.
//
// The chain of classes STRATEGY_GAME_WINDOW > COMPOSITE_EDITOR_WINDOW >
// MAIN_WINDOW is one object: the operations of each are the main window's.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "model/records/map_position.hpp"
#include "platform/cursor.hpp"
#include "platform/direct_draw.hpp"
#include "shell/application_window.hpp"
#include "shell/error_log.hpp"
#include "support/failure.hpp"
#include "shell/main_window_services.hpp"
#include "shell/message_box.hpp"

namespace shell {

class STRATEGY_GAME_WINDOW : public ApplicationWindow, public ErrorLogHost, public MainWindowServices {
public:
    // Timers of the main window: the edge-scrolling tick, started here, and
    // the editor's tick, started by the start-up sequence.
    static constexpr std::int32_t scroll_timer = 1;
    static constexpr int scroll_timer_period = 100;
    static constexpr std::int32_t editor_timer = 5;
    static constexpr int editor_timer_period = 55;

    STRATEGY_GAME_WINDOW();
    ~STRATEGY_GAME_WINDOW() override;

    // Creates the frame window, hidden, with the given title, and starts the
    // scroll timer. Guarded as "strategy_game_window_make".
    void strategy_game_window_make(const std::string& name);

    // The program's folder: the working folder at the first call, ending in a
    // separator, kept for the rest of the run. Guarded as "execution_path".
    std::string execution_path() const override;

    // The one message box object of the main window.
    MessageBox& message_box() { return message_box_; }

    // The companion library's answer for a file (a full path): whether the
    // file may be used.
    bool n(const std::string& file);

    // The failure loggers; the fatal ones end the program.
    [[noreturn]] void log_fatal_error(const std::string& name, const std::string& text,
                                      support::FailureKind kind = support::FailureKind::run_time) override;
    void log_error(const std::string& name, const std::string& text) override;
    void log_directx_failure(const std::string& name, std::uint32_t code);
    [[noreturn]] void log_directsound_failure(const std::string& name, std::uint32_t code);
    bool die_error_raised() const { return error_log_.die_error_raised(); }

    // The wait and arrow cursors of the window base; the cursor chosen last
    // is held in `cursor`. Guarded under their names (the wait operation's
    // name is spelt as its failure lines name it).
    void change_cursot_to_wait();
    void change_cursor_to_default();
    const std::optional<platform::Cursor>& cursor() const { return cursor_; }
    // The system's question for the cursor over the window (WM_SETCURSOR
    // with its hit code): over the client area (1) the window's cursor is
    // made current again and the answer is true (no default processing);
    // elsewhere the system's own cursors stay (false). Guarded as
    // "on_set_cursor".
    bool on_set_cursor(int hit_code) override;

    // The base part of the destruction: stops the scroll timer. Guarded as
    // "on_destroy".
    void on_destroy() override;

    // State kept by the base.
    const std::shared_ptr<platform::DirectDraw>& dd() const { return dd_; }
    const platform::Rect& map_rect() const { return map_rect_; }
    const platform::Rect& game_rect() const { return game_rect_; }
    const model::Ref<model::MAP_POSITION>& last_map_position() const { return last_map_position_; }
    bool full_screen() override { return full_screen_; }
    bool shown_window() const { return shown_window_; }
    std::int32_t width_padding() const { return width_padding_; }
    std::int32_t height_padding() const { return height_padding_; }
    std::int32_t return_code() const { return return_code_; }
    bool last_call_successful() const { return last_call_successful_; }
    std::int32_t map_offset_x() const { return map_offset_x_; }
    std::int32_t map_offset_y() const { return map_offset_y_; }
    // The view's new offsets: the column and row shown first. Every move of
    // the view comes through here, and is told to `view_moved`.
    void set_map_offsets(std::int32_t x, std::int32_t y) {
        if (x == map_offset_x_ && y == map_offset_y_) return;
        map_offset_x_ = x;
        map_offset_y_ = y;
        view_moved();
    }
    std::int32_t last_map_x_before_scroll() const { return last_map_x_before_scroll_; }
    std::int32_t last_map_y_before_scroll() const { return last_map_y_before_scroll_; }
    std::int32_t original_screen_width() override { return original_screen_width_; }
    std::int32_t original_screen_height() override { return original_screen_height_; }
    std::int32_t main_window_width() const override { return main_window_width_; }
    std::int32_t main_window_height() const override { return main_window_height_; }
    std::int32_t bit_depth() const { return bit_depth_; }

    // What the error log takes from the running program.
    LocalTime local_time() override;
    std::string os_version_text() override;
    std::int32_t screen_bits_per_pixel() override;
    std::optional<std::string> directdraw_result_name(std::uint32_t code) override;
    int message_box(const std::string& text, const std::string& caption, std::uint32_t style) override;
    void destroy_main_window() override;
    // Ends the process at once with the code (tests replace it).
    void end_process(int exit_code) override;

    // The display modes the screen offers and its colour depth.
    std::vector<platform::DisplayMode> display_modes() override;

protected:
    // The screen the display objects work on; tests give their own.
    virtual platform::Display& display();
    // The background colour of the window and its icon (the window class).
    virtual std::uint32_t background_brush() = 0;
    virtual const platform::RgbImage& class_icon() = 0;

    // Runs `body`; a failure inside it goes to the fatal logger under `name`.
    template <class Body>
    void guarded(const char* name, Body&& body) {
        shell::guarded(*this, name, std::forward<Body>(body));
    }

    // The view's offsets changed: whatever else shows where the view is
    // (the mini map's box) follows.
    virtual void view_moved() {}

    // Makes `next` the window's cursor, releasing the one held.
    void hold_cursor(const platform::Cursor& next);

    std::optional<platform::Cursor> cursor_;
    std::shared_ptr<platform::DirectDraw> dd_;
    platform::Rect map_rect_;
    platform::Rect game_rect_;
    model::Ref<model::MAP_POSITION> last_map_position_;
    bool full_screen_ = false;
    bool shown_window_ = false;
    std::int32_t width_padding_ = 0;
    std::int32_t height_padding_ = 0;
    std::int32_t return_code_ = 0;
    bool last_call_successful_ = false;
    std::int32_t map_offset_x_ = 0;
    std::int32_t map_offset_y_ = 0;
    std::int32_t last_map_x_before_scroll_ = 0;
    std::int32_t last_map_y_before_scroll_ = 0;
    std::int32_t original_screen_width_ = 0;
    std::int32_t original_screen_height_ = 0;
    std::int32_t main_window_width_ = 0;
    std::int32_t main_window_height_ = 0;
    std::int32_t bit_depth_ = 0;

private:
    mutable std::optional<std::string> execution_path_;
    MessageBox message_box_;
    ErrorLog error_log_;
};

}  // namespace shell
