// The Qt 6 Widgets backend: real windows for the platform layer's model.
// Every model window gets a top-level widget with its menu bar, a client
// area that paints the window's client picture, and one widget per control;
// the user's input on them reaches the model's `user_` operations, so the
// editor sees the same events as in the tests.
//
// This header includes no Qt header: the program's entry point and the tests
// reach Qt only through it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "platform/dialog_template.hpp"
#include "platform/rgb_image.hpp"

namespace platform {
class Window;
}

namespace platform::qt {

// The Qt application with the backend installed, for as long as it lives.
class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// What the real widgets of a window show, read from the widgets themselves.
struct WidgetState {
    int id = 0;
    std::string kind;  // the widget's class, as "QListWidget"
    std::string text;
    Rect geometry;     // in the client area
    bool enabled = false;
    bool visible = false;
    bool checked = false;
    bool focused = false;
    std::vector<std::string> items;
    std::vector<int> selected;
    int value = 0;
};

struct WindowState {
    bool shown = false;
    std::string title;
    Size client_size;
    std::vector<std::string> menu_titles;
    bool has_icon = false;
    // Whether the window system may give the window the keyboard, on a
    // click or when it shows.
    bool takes_keyboard = false;
    std::vector<WidgetState> widgets;
};

WindowState window_state(const Window& window);
// The picture of the window's client area as the widgets draw it.
RgbImage grab_client_area(const Window& window);
// The picture of the window's whole widget as it draws itself: its menu bar
// over its client area with every control on it (tool bar, status bar,
// scroll bars); empty while the window has no widget.
RgbImage grab_whole_window(const Window& window);
// Where the window's whole widget lies on the screen and its size, as Qt
// placed it (its frame, which the window system draws, aside); empty while
// the window has no widget.
Rect shown_geometry(const Window& window);
// The picture of the window's menu bar as it draws it (empty without one),
// and whether the menu bar has the keyboard (after Alt alone).
RgbImage grab_menu_bar(const Window& window);
bool menu_bar_has_keyboard(const Window& window);
// Presses and releases Alt alone, as the window system gives it to the
// window.
void press_alt_alone(const Window& window);
// Clicks the control's widget as the user would (a button press and release).
void click_control(const Window& window, int control_id);
// Presses and releases the left mouse button at a point of the client area,
// on whatever widget lies there.
void click_at(const Window& window, Point client, bool double_click = false);
// Presses the left mouse button at a point of the client area, on whatever
// widget lies there, and sends no button-up: the user lets the button go on
// a box the press showed, where no window it blocks hears it.
void press_at(const Window& window, Point client);
// Presses and releases the right mouse button at a point of the client area
// (twice, the second press a double click, when `double_click`). A pop-up
// menu the press opens blocks until `choose_popup_entry` answers it.
void right_click_at(const Window& window, Point client, bool double_click = false);
// Chooses the entry of the command in the pop-up menu that is open on
// screen, opening the sub-menu that holds it as the keyboard would; the
// command 0 closes the pop-up without a choice. False when no pop-up is open
// or no enabled entry of it has the command.
bool choose_popup_entry(int command);
// The labels of the pop-up menu open on screen ("-" for a separator), with
// "[x] " before a checked entry and "(off) " before a disabled one; empty
// when none is open.
std::vector<std::string> open_popup_entries();
// Presses the left mouse button at the first point of the client area, moves
// the pointer through the others with the button held, and releases it at the
// last, all on the widget under the first point.
void drag_through(const Window& window, const std::vector<Point>& client_points);
// Moves the pointer over a point of the client area with no button held.
void move_to(const Window& window, Point client);
// Moves the screen's pointer itself over a point of the client area and
// lets the window system deliver the move to whatever lies there, as a user's
// hand would; the platform's cursor position then answers that point.
void move_pointer_to(const Window& window, Point client);
// The room a control of the kind needs to show its caption in full, as the
// backend's widget of that kind draws it in the font used: a static text
// wrapped at `width` pixels (its height grows with its lines; a word wider
// than `width` makes the answer wider), other kinds on one line with their
// check mark or frame; an edit box: the width that shows the text whole,
// unscrolled; a status bar: the width of the part that shows the text whole.
Size caption_room(ControlKind kind, const std::string& caption, int width);
// The height in pixels a closed combo box shows at most: a template's
// height is that of the box with its list dropped.
inline constexpr int closed_combo_height = 22;
// Turns the mouse wheel over a point of the client area by whole notches,
// away from the user when positive.
void turn_wheel(const Window& window, Point client, int notches_away);
// The pointer shape the window's client area shows.
enum class ShownCursor { arrow, wait, no, drawn };
ShownCursor shown_cursor(const Window& window);
// Clicks the tool-bar button of the command where it lies on the window's
// tool bar; false when no button has the command.
bool click_tool_bar_button(const Window& window, int command);
// Types keys into the widget that has the window's focus: text, or one key
// of `virtual_key` (a letter key by its capital), with Ctrl held when
// `control` is set. A pressed key goes to the window as the window system's
// keys do, and Qt hands it to whatever has the focus there.
void type_text(const Window& window, const std::string& text);
void press_key(const Window& window, int virtual_key, bool control = false);
// Runs `task` from the event loop, after what is pending now.
void post(std::function<void()> task);
// Answers the message box that is open on screen by pressing the button of
// the answer (1 OK, 2 Cancel, 6 Yes, 7 No); false when none is open or it
// has no such button.
bool answer_message_box(int answer);
// Where on the screen the message box that is open lies, when one is.
std::optional<Rect> message_box_rect();
// The text of the message box that is open on screen, when one is.
std::optional<std::string> message_box_text();
// Whether the window is shown minimised on screen.
bool shown_minimized(const Window& window);
// Ends the file chooser that is open on screen with the path chosen; false
// when none is open.
bool answer_file_chooser(const std::string& path);
void process_events();

}  // namespace platform::qt
