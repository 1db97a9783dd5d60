/*
 * Implements the main window's base services: creating the frame, the cached program folder, the
 * cursor kept for the client area, and thin forwards to the platform layer and the error log. The
 * error log is built with this window as its host, so its needs (time, system text, message box,
 * destroying the window, ending the process) call back into this object. Most entry points run
 * inside guarded, which turns a thrown failure into a fatal log entry under the routine's name.
 */
#include "shell/strategy_game_window.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/direct_x_error_messages.hpp"
#include "platform/system.hpp"
#include "platform/companion_library.hpp"

namespace shell {

// The error log gets this window as its host; it is the last member, so it is built after
// message_box_ and execution_path_.
STRATEGY_GAME_WINDOW::STRATEGY_GAME_WINDOW() : error_log_(*this) {}

STRATEGY_GAME_WINDOW::~STRATEGY_GAME_WINDOW() = default;

void STRATEGY_GAME_WINDOW::strategy_game_window_make(const std::string& name) {
    guarded("strategy_game_window_make", [&] {
        // The start-up sequence moves and sizes the window once it knows the
        // configured size.
        create(name, platform::Rect::from_size(0, 0, 640, 480));
        set_background(background_brush());
        set_icon(class_icon());
        last_map_position_ = model::MAP_POSITION::make(0, 0);
        set_timer(scroll_timer, scroll_timer_period);
    });
}

std::string STRATEGY_GAME_WINDOW::execution_path() const {
    // The folder is read only once; later calls return the cached copy even if the working folder
    // has changed since.
    if (!execution_path_) {
        // Reading the folder once changes nothing a caller sees; a failure
        // goes to the window's own fatal logger.
        shell::guarded(const_cast<STRATEGY_GAME_WINDOW&>(*this), "execution_path", [&] {
            std::string folder = std::filesystem::current_path().string();
            // A folder "work" becomes "work/" and an empty one becomes "/", so callers can append
            // a file name such as editor.ini directly.
            if (folder.empty() || folder.back() != '/') folder += '/';
            execution_path_ = folder;
        });
    }
    return *execution_path_;
}

bool STRATEGY_GAME_WINDOW::n(const std::string& file) {
    return platform::n(file);
}

void STRATEGY_GAME_WINDOW::log_fatal_error(const std::string& name, const std::string& text, support::FailureKind kind) {
    error_log_.log_fatal_error(name, text, kind);
}

void STRATEGY_GAME_WINDOW::log_error(const std::string& name, const std::string& text) {
    error_log_.log_error(name, text);
}

void STRATEGY_GAME_WINDOW::log_directx_failure(const std::string& name, std::uint32_t code) {
    error_log_.log_directx_failure(name, code);
}

void STRATEGY_GAME_WINDOW::log_directsound_failure(const std::string& name, std::uint32_t code) {
    error_log_.log_directsound_failure(name, code);
}

void STRATEGY_GAME_WINDOW::hold_cursor(const platform::Cursor& next) {
    // One cursor object is held at a time: the new one replaces the old.
    cursor_.reset();
    cursor_ = next;
    platform::set_cursor(next);
}

void STRATEGY_GAME_WINDOW::change_cursot_to_wait() {
    guarded("change_cursot_to_wait", [&] { hold_cursor(platform::Cursor::system(platform::system_cursor::wait)); });
}

void STRATEGY_GAME_WINDOW::change_cursor_to_default() {
    guarded("change_cursor_to_default",
            [&] { hold_cursor(platform::Cursor::system(platform::system_cursor::arrow)); });
}

bool STRATEGY_GAME_WINDOW::on_set_cursor(int hit_code) {
    bool handled = false;
    guarded("on_set_cursor", [&] {
        // Outside the client area, or before any cursor has been chosen, handled stays false and
        // the system keeps its own cursor.
        if (hit_code != platform::hit_code::client || !cursor_) return;
        platform::set_cursor(*cursor_);
        handled = true;
    });
    return handled;
}

void STRATEGY_GAME_WINDOW::on_destroy() {
    guarded("on_destroy", [&] { kill_timer(scroll_timer); });
}

LocalTime STRATEGY_GAME_WINDOW::local_time() {
    const platform::LocalTime t = platform::local_time();
    return {t.year, t.month, t.day, t.hour, t.minute, t.second};
}

std::string STRATEGY_GAME_WINDOW::os_version_text() {
    return platform::os_version_text();
}

std::int32_t STRATEGY_GAME_WINDOW::screen_bits_per_pixel() {
    return platform::screen_bits_per_pixel();
}

std::optional<std::string> STRATEGY_GAME_WINDOW::directdraw_result_name(std::uint32_t code) {
    const platform::ErrorMessageTable& names = platform::DIRECT_DRAW_ERROR_MESSAGES::error_message_table();
    // The code is looked up as the platform's HRESULT; a code that is not in the table gets no
    // name rather than a placeholder.
    const auto key = static_cast<platform::HRESULT>(code);
    if (!names.has(key)) return std::nullopt;
    return names.item(key);
}

int STRATEGY_GAME_WINDOW::message_box(const std::string& text, const std::string& caption, std::uint32_t style) {
    return message_box_.show(this, text, caption, style);
}

void STRATEGY_GAME_WINDOW::destroy_main_window() {
    destroy();
}

void STRATEGY_GAME_WINDOW::end_process(int exit_code) {
    // At once: nothing of the failed run is to be cleaned up or drawn again.
    std::fflush(nullptr);
    std::_Exit(exit_code);
}

std::vector<platform::DisplayMode> STRATEGY_GAME_WINDOW::display_modes() {
    // When dd_ is set, its enumeration is used; otherwise the display's own list is used.
    return dd_ ? dd_->enumerate_display_modes() : display().modes();
}

platform::Display& STRATEGY_GAME_WINDOW::display() {
    return platform::Display::screen();
}

}  // namespace shell
