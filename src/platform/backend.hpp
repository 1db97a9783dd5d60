// The seam between the platform layer's model of windows and the thing that
// shows them. The model (windows, dialogs, controls, menus) holds every
// state; a backend mirrors it and turns the user's input into the model's
// `user_` operations. Two backends exist: the headless one that tests drive
// (headless_backend.hpp) and the Qt one that shows real windows (qt/).
//
// One backend is installed per process (or per test); everything runs on the
// one user-interface thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.hpp"

#include "support/local_time.hpp"

namespace platform {

class Control;
class Cursor;
class Dialog;
class Menu;
class Window;

using LocalTime = support::LocalTime;

// A file type offered by a file chooser: "Campaigns (*.cgn)" and "*.cgn";
// several patterns are separated by ";".
struct FileFilter {
    std::string description;
    std::string pattern;
};

struct FileChooser {
    Window* owner = nullptr;
    std::string title;
    std::vector<FileFilter> filters;
    std::string initial_folder;
    std::string initial_name;
    // Appended (with a dot) to a chosen name that has no extension.
    std::string default_extension;
    // Open: only an existing file may be chosen.
    bool file_must_exist = false;
    // Save: ask before a chosen file that exists is replaced.
    bool confirm_overwrite = false;
};

struct FolderChooser {
    Window* owner = nullptr;
    std::string title;
    std::string initial_folder;
    bool new_folder_button = false;
};

struct ColorChooser {
    Window* owner = nullptr;
    std::uint32_t initial = 0;  // 0x00RRGGBB
    std::array<std::uint32_t, 16> custom_colors{};
};

struct ColorChoice {
    std::uint32_t color = 0;
    std::array<std::uint32_t, 16> custom_colors{};
};

enum class WindowChange { created_controls, title, geometry, visibility, minimized, enabled, opacity, menu, background, focus, icon };
enum class ControlChange { text, state, items, item_inserted, item_removed, selection, range, geometry, image, buttons, parts };

class Backend {
public:
    virtual ~Backend() = default;

    // The system.
    virtual Size screen_size() = 0;
    virtual int screen_bits_per_pixel() = 0;
    virtual std::uint32_t tick_count() = 0;
    virtual LocalTime local_time() = 0;
    virtual std::string os_version() = 0;
    virtual void sleep(int milliseconds) = 0;
    virtual Point cursor_position() = 0;
    virtual bool key_down(int virtual_key) = 0;
    // Pixels per 4 horizontal and per 8 vertical dialog units of the font
    // the dialogs are shown in at 8 points: its average character width (of
    // the 52 letters, rounded) and its height. The templates' platform font
    // gives 6 by 13.
    virtual Size dialog_base_units() { return {6, 13}; }
    // The width of client area a window needs for the window system to show
    // its title whole in the title bar, beside the bar's icon and buttons;
    // 0 where no window system draws a title.
    virtual int title_room(const std::string& /*title*/) { return 0; }

    // Mirroring the model.
    virtual void window_created(Window&) {}
    virtual void window_destroyed(Window&) {}
    virtual void window_changed(Window&, WindowChange) {}
    // Puts the window above the others, its owned windows still above it,
    // without moving, sizing or activating it.
    virtual void raise_without_activation(Window&) {}
    // Answers false when the opacity could not be applied.
    virtual bool apply_opacity(Window&, int /*alpha*/) { return true; }
    virtual void client_invalidated(Window&, const Rect&) {}
    // Paints the window now when part of it is invalid.
    virtual void update_window(Window&) = 0;
    // Runs the paint handlers of every window with an invalid part.
    virtual void process_pending_paints() = 0;
    // Where the client area's top left corner really is on the screen, when
    // the backend knows better than the model's frame arithmetic.
    virtual std::optional<Point> actual_client_origin(const Window&) { return std::nullopt; }
    virtual void control_changed(Control&, ControlChange, int /*index*/) {}
    virtual void menu_changed(Menu&) {}
    virtual void menu_destroyed(Menu&) {}
    virtual void cursor_changed(const Cursor&) {}
    // The model moved the keyboard focus (to a control, or to the window
    // itself when `control` is null).
    virtual void focus_changed(Window&, Control*) {}

    // Timers.
    virtual void timer_set(Window&, std::int32_t id, int milliseconds) = 0;
    virtual void timer_killed(Window&, std::int32_t id) = 0;

    // Loops. `run_modal` returns when the dialog has ended.
    virtual void run_modal(Dialog&) = 0;
    virtual void end_modal(Dialog&) = 0;
    virtual int run_message_loop() = 0;
    virtual void post_quit(int code) = 0;

    // A left press reached a window (`left_press_began`). Whether the
    // button-up that belongs to it went elsewhere: to a box, pop-up menu,
    // dialog or chooser shown while the button was down, which the user
    // answers with the button let go (`left_release_taken`, asked once when
    // that button-up would reach the window: it then hears none). Real
    // windows do this by themselves; the headless backend models it.
    virtual void left_press_began() {}
    virtual bool left_release_taken() { return false; }

    // Boxes, pop-up menus and choosers. A pop-up answers the chosen command
    // id, or 0.
    virtual int message_box(Window* owner, const std::string& text, const std::string& caption, int style) = 0;
    virtual int track_popup_menu(Window& owner, Menu& menu, Point screen) = 0;
    virtual std::optional<std::string> open_file_name(const FileChooser&) = 0;
    virtual std::optional<std::string> save_file_name(const FileChooser&) = 0;
    virtual std::optional<std::string> choose_folder(const FolderChooser&) = 0;
    virtual std::optional<ColorChoice> choose_color(const ColorChooser&) = 0;
};

// The installed backend; fails when none is installed.
Backend& backend();
bool has_backend();
// Installs a backend, answering the one installed before (or null).
std::unique_ptr<Backend> install_backend(std::unique_ptr<Backend> next);

}  // namespace platform
