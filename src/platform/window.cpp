/*
 * Keeps a window's state and reports changes to a backend: each change is stored first and then
 * told through `tell` or a specific backend call, which happens only while the window exists and a
 * backend is present. Two file-level statics hold the active and the main window, and each
 * creation takes a fresh nonzero item from a shared counter, so existence means a nonzero `item_`.
 * Geometry is held as the outer top-left plus the client size, the frame being derived from the
 * style flags and the system metrics. User input passes `takes_input`, which wants an existing,
 * visible, enabled window, before any handler runs.
 */
#include "platform/window.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/backend.hpp"
#include "platform/codes.hpp"
#include "platform/menu.hpp"
#include "platform/system.hpp"

namespace platform {

namespace {
Window*& active() {
    static Window* w = nullptr;
    return w;
}
Window*& the_main_window() {
    static Window* w = nullptr;
    return w;
}
std::uintptr_t next_item() {
    static std::uintptr_t n = 0;
    // Pre-increment, so the first item is 1 and a created window never gets 0, the value meaning
    // gone.
    return ++n;
}
}  // namespace

Window::~Window() {
    // Heirs are gone by now: no handler runs, the window just disappears.
    if (exists()) {
        // The same backend teardown as `destroy`, without its handlers or the change of
        // activation.
        for (auto& [id, period] : timers_) {
            (void)period;
            if (has_backend()) backend().timer_killed(*this, id);
        }
        timers_.clear();
        if (has_backend()) backend().window_destroyed(*this);
        item_ = 0;
    }
    // Cleared even for a window that never existed, so the statics stop pointing at this object.
    if (active() == this) active() = nullptr;
    if (the_main_window() == this) the_main_window() = nullptr;
}

bool Window::is_tool_window() const {
    return (ex_style_ & window_ex_style::tool_window) != 0;
}

bool Window::is_layered() const {
    return (ex_style_ & window_ex_style::layered) != 0;
}

void Window::tell(int what) {
    if (exists() && has_backend()) backend().window_changed(*this, WindowChange(what));
}

void Window::set_title(std::string title) {
    title_ = std::move(title);
    tell(int(WindowChange::title));
    // Runs even when the window does not exist; only the backend report depends on existence.
    title_changed();
}

Rect Window::frame_thickness() const {
    const SystemMetrics& m = system_metrics();
    bool popup = (style_ & window_style::popup) != 0;
    // A non-popup window has a caption; a popup only when every bit of `caption` is set.
    bool has_caption = !popup || (style_ & window_style::caption) == window_style::caption;
    bool sizing = (style_ & window_style::sizing_frame) != 0;
    int fx = sizing ? m.frame_x : m.fixed_frame_x;
    int fy = sizing ? m.frame_y : m.fixed_frame_y;
    int top = fy;
    if (has_caption) top += is_tool_window() ? m.small_caption : m.caption;
    if (menu_) top += m.menu;
    // A sizing window with caption and menu bar, with frame 4, caption 23 and menu 20, gives top 4
    // + 23 + 20 = 47 and 4 on the other sides.
    return {fx, top, fx, fy};
}

Rect Window::window_rect() const {
    Rect f = frame_thickness();
    return Rect::from_size(position_.x, position_.y, client_size_.width + f.left + f.right,
                           client_size_.height + f.top + f.bottom);
}

void Window::move_window(const Rect& outer) {
    Rect f = frame_thickness();
    // Clamped at zero, so an outer rectangle smaller than the frame gives an empty client area,
    // not a negative one.
    Size client{std::max(outer.width() - f.left - f.right, 0), std::max(outer.height() - f.top - f.bottom, 0)};
    bool moved = outer.top_left() != position_;
    bool sized = client != client_size_;
    position_ = outer.top_left();
    client_size_ = client;
    // Resized only once the picture exists; before that `client_image` sizes it at first use.
    if (sized && has_client_image_) client_image_.resize(client.width, client.height, background_);
    if (moved || sized) tell(int(WindowChange::geometry));
    // `on_move` gets the client corner's screen position, and only for a move, not for a resize
    // alone.
    if (exists() && moved) {
        Point c = client_origin();
        on_move(c.x, c.y);
    }
}

void Window::set_position(Point outer_top_left) {
    Rect r = window_rect();
    // Keeps the outer size and shifts the rectangle so its top-left lands on the point.
    move_window(r.offset(outer_top_left.x - r.left, outer_top_left.y - r.top));
}

void Window::set_client_size(Size size) {
    Rect f = frame_thickness();
    // Keeps the outer top-left and adds the frame, so the client area comes out exactly `size`.
    move_window(Rect::from_size(position_.x, position_.y, size.width + f.left + f.right, size.height + f.top + f.bottom));
}

Point Window::client_origin() const {
    if (exists() && has_backend()) {
        // The backend's measured origin wins when it has one; otherwise the origin is computed
        // from the frame.
        if (auto actual = backend().actual_client_origin(*this)) return *actual;
    }
    Rect f = frame_thickness();
    return {position_.x + f.left, position_.y + f.top};
}

Point Window::client_to_screen(Point p) const {
    Point o = client_origin();
    return {p.x + o.x, p.y + o.y};
}

Point Window::screen_to_client(Point p) const {
    Point o = client_origin();
    return {p.x - o.x, p.y - o.y};
}

void Window::raise_without_activation() {
    if (exists() && has_backend()) backend().raise_without_activation(*this);
}

void Window::show(bool shown) {
    // Asking for the current state does nothing, so handlers and the backend hear of each change
    // once.
    if (!exists() || visible_ == shown) return;
    visible_ = shown;
    tell(int(WindowChange::visibility));
    if (shown) {
        on_show();
        invalidate();
        // A shown window becomes active; hiding the active one passes activation to its owner,
        // which `activate` turns into none when the owner is null or gone.
        activate(this);
    } else if (active() == this) {
        activate(owner_);
    }
}

void Window::show_without_activation() {
    if (!exists() || visible_) return;
    visible_ = true;
    showing_inactive_ = true;
    tell(int(WindowChange::visibility));
    showing_inactive_ = false;
    on_show();
    invalidate();
}

void Window::show_minimized() {
    if (!exists()) return;
    // Shows first, so a hidden window becomes visible and active before it is minimised.
    show(true);
    if (minimized_) return;
    minimized_ = true;
    tell(int(WindowChange::minimized));
}

void Window::user_restored() {
    minimized_ = false;
}

void Window::enable(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    tell(int(WindowChange::enabled));
}

bool Window::set_opacity(int alpha) {
    if (!exists() || alpha < 0 || alpha > 255) return false;
    // Without a backend the value is just stored; with one, a refusal keeps the former opacity.
    if (has_backend() && !backend().apply_opacity(*this, alpha)) return false;
    opacity_ = alpha;
    return true;
}

Window* Window::active_window() {
    return active();
}

bool Window::has_focus() const {
    return active() == this && focused_control_ == nullptr;
}

void Window::activate(Window* window) {
    // A window that does not exist cannot be active, so asking for it clears the active window.
    if (window && !window->exists()) window = nullptr;
    if (active() == window) return;
    active() = window;
    if (window) window->on_set_focus();
}

void Window::set_focus() {
    if (!exists()) return;
    Control* before = focused_control_;
    // The control loses the focus before it is sent its kill-focus code; then `on_set_focus` runs
    // through activation, or, for a window already active, only when a control had the focus.
    focused_control_ = nullptr;
    if (has_backend()) backend().focus_changed(*this, nullptr);
    if (before && before->exists()) before->send(before->kill_focus_code());
    if (active() != this) {
        activate(this);
    } else if (before) {
        on_set_focus();
    }
}

void Window::place_focus(Control* control) {
    focused_control_ = control;
    if (has_backend()) backend().focus_changed(*this, control);
}

void Window::set_timer(std::int32_t id, int milliseconds) {
    if (!exists()) return;
    // Periods under 1 ms become 1, so 0 or a negative value still gives a running timer.
    if (milliseconds < 1) milliseconds = 1;
    timers_[id] = milliseconds;
    if (has_backend()) backend().timer_set(*this, id, milliseconds);
}

void Window::kill_timer(std::int32_t id) {
    // `erase` answers 1 only for a known id, so killing an unknown timer tells the backend
    // nothing.
    if (timers_.erase(id) && has_backend()) backend().timer_killed(*this, id);
}

int Window::timer_period(std::int32_t id) const {
    auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second;
}

void Window::invalidate(bool erase) {
    invalidate(client_rect(), erase);
}

void Window::invalidate(const Rect& part, bool /*erase*/) {
    if (!exists()) return;
    // Clipped to the client area, so a part wholly outside it adds nothing; what remains is joined
    // to the pending area with `unite`.
    Rect r = part.intersect(client_rect());
    if (r.empty()) return;
    invalid_ = invalid_.unite(r);
    if (has_backend()) backend().client_invalidated(*this, r);
}

void Window::update_window() {
    if (exists() && needs_paint() && has_backend()) backend().update_window(*this);
}

void Window::deliver_paint() {
    if (!exists() || !visible_) return;
    // Cleared before `on_paint`, so invalidations made inside the handler stay pending for the
    // next paint.
    invalid_ = {};
    on_paint();
}

RgbImage& Window::client_image() {
    if (!has_client_image_) {
        has_client_image_ = true;
        // First use makes the picture the client size, filled with the background; later uses
        // follow size changes.
        client_image_.resize(client_size_.width, client_size_.height, background_);
        client_image_.fill(background_);
    } else if (client_image_.size() != client_size_) {
        client_image_.resize(client_size_.width, client_size_.height, background_);
    }
    return client_image_;
}

void Window::present_image(const PixelView& pixels, Point at) {
    // Only the part `copy_from` reports as written goes to the backend, and `invalid_` is left
    // alone.
    Rect written = client_image().copy_from(pixels, at);
    if (!written.empty()) {
        // The picture is already there: it is shown, no handler needs to run.
        if (exists() && has_backend()) backend().client_invalidated(*this, written);
    }
}

void Window::set_background(std::uint32_t rgb) {
    if (background_ == rgb) return;
    background_ = rgb;
    tell(int(WindowChange::background));
}

void Window::set_icon(RgbImage picture) {
    if (icon_ == picture) return;
    icon_ = std::move(picture);
    tell(int(WindowChange::icon));
}

void Window::set_menu(Menu* menu) {
    if (menu_ == menu) return;
    // The menu bar takes its line from the client area.
    Rect outer = window_rect();
    menu_ = menu;
    move_window(outer);
    tell(int(WindowChange::menu));
}

int Window::track_popup_menu(Menu& menu, Point screen) {
    if (!exists()) return 0;
    int chosen = backend().track_popup_menu(*this, menu, screen);
    // Checked again because the window may be gone once the pop-up has closed.
    if (chosen != 0 && exists()) on_menu_command(chosen);
    return chosen;
}

Control* Window::find_control(int id) const {
    for (const auto& c : controls_)
        if (c->id() == id) return c.get();
    return nullptr;
}

void Window::create_window(Window* owner, std::uint32_t style, std::uint32_t ex_style, std::string title, Size client) {
    // Creating an existing window throws; after `destroy` it can be created again with fresh
    // state.
    if (exists()) throw std::logic_error("the window \"" + title_ + "\" exists already");
    owner_ = owner;
    style_ = style;
    ex_style_ = ex_style;
    title_ = std::move(title);
    client_size_ = client;
    visible_ = false;
    enabled_ = true;
    opacity_ = 255;
    invalid_ = {};
    focused_control_ = nullptr;
    destroying_ = false;
    if (has_client_image_) client_image_.resize(client.width, client.height, background_);
    // Existence begins here, after all state is reset; the backend then hears of the window.
    item_ = next_item();
    if (has_backend()) backend().window_created(*this);
}

void Window::destroy() {
    // `destroying_` stops a nested call, as from `on_destroy` calling `destroy` again.
    if (!exists() || destroying_) return;
    destroying_ = true;
    before_destroy();
    // Activation passes to the owner before `on_destroy`, and only when the owner still exists.
    if (active() == this) activate(owner_ && owner_->exists() ? owner_ : nullptr);
    on_destroy();
    for (auto& [id, period] : timers_) {
        (void)period;
        if (has_backend()) backend().timer_killed(*this, id);
    }
    timers_.clear();
    if (has_backend()) backend().window_destroyed(*this);
    // An item of 0 marks the window gone; the reset state lets a later `create_window` start
    // clean.
    item_ = 0;
    visible_ = false;
    minimized_ = false;
    focused_control_ = nullptr;
    invalid_ = {};
    destroying_ = false;
    // Destroying the main window posts quit code 0, which ends the message loop.
    if (the_main_window() == this && has_backend()) backend().post_quit(0);
}

void Window::on_close() {
    if (closeable()) destroy();
}

void Window::control_command(Control& control, int code) {
    notify(control, code);
}

void Window::deliver_timer(std::int32_t id) {
    // Ticks of killed timers or of a destroyed window are dropped.
    if (exists() && timers_.count(id)) on_timer(id);
}

namespace {
bool takes_input(const Window& w) {
    return w.exists() && w.visible() && w.enabled();
}
}  // namespace

void Window::user_close() {
    if (takes_input(*this)) on_close();
}

void Window::user_key_down(int virtual_key) {
    if (takes_input(*this)) on_key_down(virtual_key);
}

void Window::user_char(int character) {
    if (takes_input(*this)) on_char(character);
}

void Window::user_mouse_move(int keys, Point client) {
    if (takes_input(*this)) on_mouse_move(keys, client.x, client.y);
}

void Window::user_set_cursor(int hit_code) {
    if (takes_input(*this)) on_set_cursor(hit_code);
}

void Window::user_left_button_down(int keys, Point client) {
    if (!takes_input(*this)) return;
    // Left presses tell the backend that a press began, so it can later say whether the release
    // was taken.
    backend().left_press_began();
    on_left_button_down(keys, client.x, client.y);
}

void Window::user_left_button_up(int keys, Point client) {
    // A box shown during the press took the release: no button-up comes.
    if (backend().left_release_taken()) return;
    if (takes_input(*this)) on_left_button_up(keys, client.x, client.y);
}

void Window::user_left_button_double_click(int keys, Point client) {
    if (!takes_input(*this)) return;
    backend().left_press_began();
    on_left_button_double_click(keys, client.x, client.y);
}

void Window::user_right_button_down(int keys, Point client) {
    if (takes_input(*this)) on_right_button_down(keys, client.x, client.y);
}

void Window::user_right_button_double_click(int keys, Point client) {
    if (takes_input(*this)) on_right_button_double_click(keys, client.x, client.y);
}

void Window::user_mouse_wheel(int notches_away, Point client) {
    // A zero turn is dropped before the handler runs.
    if (notches_away != 0 && takes_input(*this)) on_mouse_wheel(notches_away, client.x, client.y);
}

void Window::user_menu_command(int id) {
    if (!takes_input(*this)) return;
    // A disabled entry the menu holds is ignored; ids the menu does not hold pass on to the
    // handler.
    if (menu_ && menu_->has_command(id) && !menu_->is_enabled(id)) return;
    on_menu_command(id);
}

void Window::user_moved(Point outer_top_left) {
    if (exists()) set_position(outer_top_left);
}

void Window::user_resized(Size client) {
    // Only a window with a sizing frame takes the user's resize; an unchanged size does nothing,
    // and a new one repaints the whole client area.
    if (!exists() || (style_ & window_style::sizing_frame) == 0) return;
    if (client == client_size_) return;
    set_client_size(client);
    invalidate();
}

void Window::user_activated() {
    if (takes_input(*this)) activate(this);
}

void Window::set_main_window(Window* window) {
    the_main_window() = window;
}

Window* Window::main_window() {
    return the_main_window();
}

}  // namespace platform
