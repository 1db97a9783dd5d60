// A window of the editor: a top-level frame window or a dialog. The object
// lives as long as its owner keeps it; the window itself exists between
// creation and destruction (`exists`, `item`), and may be created again.
//
// The window holds its state (title, place, visibility, timers, menu bar,
// child controls, the picture of its client area) and receives its events
// through the virtual handlers below, always synchronously on the
// user-interface thread. The `user_` operations are what the user does; the
// backends and the tests call them, and they reach the handlers exactly as
// the user's input would.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/rgb_image.hpp"

namespace platform {

class Control;
class Menu;
class ScrollBar;

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // Existence.
    bool exists() const { return item_ != 0; }
    // A number that names the window while it exists, 0 otherwise.
    std::uintptr_t item() const { return item_; }
    Window* owner() const { return owner_; }
    std::uint32_t style() const { return style_; }
    std::uint32_t ex_style() const { return ex_style_; }
    bool is_tool_window() const;
    bool is_layered() const;

    const std::string& title() const { return title_; }
    void set_title(std::string title);

    // Geometry: the whole window in screen pixels, the client area in its own.
    Rect window_rect() const;
    Size client_size() const { return client_size_; }
    Rect client_rect() const { return {0, 0, client_size_.width, client_size_.height}; }
    // Thickness of the frame on each side (caption and menu bar in `top`).
    Rect frame_thickness() const;
    void move_window(const Rect& outer);
    void set_position(Point outer_top_left);
    void set_client_size(Size size);
    Point client_origin() const;
    Point client_to_screen(Point p) const;
    Point screen_to_client(Point p) const;

    bool visible() const { return visible_; }
    void show(bool shown = true);
    // Shown as a window that never takes the keyboard (one the program puts
    // up beside the window the user works in): the active window keeps the
    // activation and the keyboard when it shows, and when the user clicks
    // it the click reaches it while the keys still go to the window they
    // went to. While the backend hears of it, `shown_without_activation`;
    // a later `show` makes it a window like others.
    void show_without_activation();
    bool shown_without_activation() const { return showing_inactive_; }
    // Shown minimised: the window stays visible, as an icon of the window
    // system, until the user restores it.
    bool minimized() const { return minimized_; }
    void show_minimized();
    bool enabled() const { return enabled_; }
    void enable(bool enabled);
    // Puts the window at the top of the Z order (its owned windows stay
    // above it); its place, size, activation and focus stay as they were.
    void raise_without_activation();

    // Opacity of a layered window, 0 (invisible) to 255 (opaque). Answers
    // false when it could not be applied; the window keeps its former one.
    int opacity() const { return opacity_; }
    bool set_opacity(int alpha);

    // Keyboard focus. The window itself has the focus when it is the active
    // window and none of its controls has it.
    bool has_focus() const;
    void set_focus();
    bool is_active() const { return active_window() == this; }
    Control* focused_control() const { return focused_control_; }
    static Window* active_window();
    // Makes a window (or none) the active one; a window that becomes active
    // runs `on_set_focus`.
    static void activate_window(Window* window) { activate(window); }

    // Timers: each tick reaches `on_timer` with the id, also while a modal
    // dialog or a message box runs. Setting an id again restarts it.
    void set_timer(std::int32_t id, int milliseconds);
    void kill_timer(std::int32_t id);
    bool has_timer(std::int32_t id) const { return timers_.count(id) != 0; }
    int timer_period(std::int32_t id) const;

    // Painting. An invalid part of the client area makes `on_paint` run (at
    // the backend's next paint, or at once through `update_window`).
    void invalidate(bool erase = true);
    void invalidate(const Rect& part, bool erase = true);
    bool needs_paint() const { return !invalid_.empty(); }
    Rect invalid_rect() const { return invalid_; }
    void update_window();
    // The picture shown in the client area, the size of the client area. It
    // is made at the first use; until then the background shows.
    RgbImage& client_image();
    bool has_client_image() const { return has_client_image_; }
    // Copies pixels into the client picture and invalidates what they cover.
    void present_image(const PixelView& pixels, Point at);
    std::uint32_t background() const { return background_; }
    void set_background(std::uint32_t rgb);
    // The picture the window system shows for the window (none when empty).
    const RgbImage& icon() const { return icon_; }
    void set_icon(RgbImage picture);

    // The menu bar, or null. The caller keeps the menu alive while it is set.
    Menu* menu() const { return menu_; }
    void set_menu(Menu* menu);
    // Shows `menu` as a pop-up at a screen point, its top left corner there.
    // The chosen entry's id reaches `on_menu_command` after the pop-up has
    // closed; answers that id, or 0 when nothing was chosen.
    int track_popup_menu(Menu& menu, Point screen);

    // Child controls, in creation order.
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* find_control(int id) const;
    template <class T>
    T& control(int id) const;

    void destroy();

    // Handlers. The defaults do nothing, except `on_close`, which destroys the
    // window when `closeable` agrees.
    virtual void on_paint() {}
    virtual void on_timer(std::int32_t /*id*/) {}
    virtual void on_menu_command(int /*id*/) {}
    // A command a child control sends (a tool-bar button's id); by default
    // the command of the menu entry with that id.
    virtual void on_control_id_command(int id) { on_menu_command(id); }
    virtual void notify(Control& /*control*/, int /*code*/) {}
    virtual void on_vertical_scroll_control(int /*code*/, int /*position*/, ScrollBar& /*bar*/) {}
    virtual void on_mouse_move(int /*keys*/, int /*x*/, int /*y*/) {}
    // The pointer came over the window at the part named by the hit code
    // (`hit_code`): the window may make its own cursor current. True when it
    // did.
    virtual bool on_set_cursor(int /*hit_code*/) { return false; }
    virtual void on_left_button_down(int /*keys*/, int /*x*/, int /*y*/) {}
    virtual void on_left_button_up(int /*keys*/, int /*x*/, int /*y*/) {}
    // The second press of a double click, which comes in place of its
    // button-down event.
    virtual void on_left_button_double_click(int /*keys*/, int /*x*/, int /*y*/) {}
    virtual void on_right_button_down(int /*keys*/, int /*x*/, int /*y*/) {}
    // The second press of a right double click, in place of its button-down
    // event.
    virtual void on_right_button_double_click(int /*keys*/, int /*x*/, int /*y*/) {}
    // The mouse wheel turned over the client area by whole notches, positive
    // away from the user, with the pointer at (x, y).
    virtual void on_mouse_wheel(int /*notches_away*/, int /*x*/, int /*y*/) {}
    virtual void on_key_down(int /*virtual_key*/) {}
    virtual void on_char(int /*character*/) {}
    virtual void on_set_focus() {}
    virtual void on_show() {}
    // The window moved; the screen position of the client area's corner.
    virtual void on_move(int /*x*/, int /*y*/) {}
    virtual bool closeable() { return true; }
    virtual void on_close();
    virtual void on_destroy() {}

    // What the user does. Input to a window that does not exist, is hidden
    // or disabled does nothing.
    void user_close();
    void user_key_down(int virtual_key);
    void user_char(int character);
    void user_mouse_move(int keys, Point client);
    void user_set_cursor(int hit_code);
    void user_left_button_down(int keys, Point client);
    void user_left_button_up(int keys, Point client);
    void user_left_button_double_click(int keys, Point client);
    void user_right_button_down(int keys, Point client);
    void user_right_button_double_click(int keys, Point client);
    void user_mouse_wheel(int notches_away, Point client);
    void user_menu_command(int id);
    void user_moved(Point outer_top_left);
    // The user sized the window (only a window with a sizing frame).
    void user_resized(Size client);
    void user_activated();
    // The user restored a minimised window.
    void user_restored();

    // A control reports to its window. Dialogs route OK and Cancel here.
    virtual void control_command(Control& control, int code);
    // A timer tick, as backends deliver it.
    void deliver_timer(std::int32_t id);
    // Runs `on_paint` for the invalid part and validates it.
    void deliver_paint();

    // The application's main window: destroying it ends the message loop.
    static void set_main_window(Window* window);
    static Window* main_window();

protected:
    // Creates the window (hidden, not yet shown) with its client size.
    void create_window(Window* owner, std::uint32_t style, std::uint32_t ex_style, std::string title, Size client);
    // Creates the window's controls as the backend should show them.
    template <class T, class... Args>
    T& add_control(Args&&... args) {
        auto c = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *c;
        controls_.push_back(std::move(c));
        return ref;
    }
    // Hook for heirs, run by `destroy` before the window is gone.
    virtual void before_destroy() {}
    // Hook for heirs, run when `set_title` gave the window another title.
    virtual void title_changed() {}
    static void activate(Window* window);
    // Puts the focus on a control without any notification.
    void place_focus(Control* control);

private:
    friend class Control;
    void tell(int what);

    std::uintptr_t item_ = 0;
    Window* owner_ = nullptr;
    std::uint32_t style_ = 0;
    std::uint32_t ex_style_ = 0;
    std::string title_;
    Point position_;
    Size client_size_;
    bool visible_ = false;
    bool showing_inactive_ = false;
    bool minimized_ = false;
    bool enabled_ = true;
    int opacity_ = 255;
    std::map<std::int32_t, int> timers_;
    Rect invalid_;
    bool has_client_image_ = false;
    RgbImage client_image_;
    std::uint32_t background_ = 0xF0F0F0;
    RgbImage icon_;
    Menu* menu_ = nullptr;
    Control* focused_control_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    bool destroying_ = false;
};

}  // namespace platform

#include "platform/control.hpp"

namespace platform {

template <class T>
T& Window::control(int id) const {
    static_assert(std::is_base_of_v<Control, T>);
    Control* c = find_control(id);
    if (!c) throw std::out_of_range("no control with id " + std::to_string(id));
    T* typed = dynamic_cast<T*>(c);
    if (!typed) throw std::logic_error("control " + std::to_string(id) + " is of another kind");
    return *typed;
}

}  // namespace platform
