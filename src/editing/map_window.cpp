/*
 * Keeps a private pixel buffer the size of the client area, stretches the viewport's mini-map
 * picture into it, draws the white view box over it, then shows it: copied into the client image
 * during a paint, presented otherwise. A click or a drag with the left button held maps the client
 * point to a tile in proportion to the client's size and centres the main view there. Each handler
 * runs inside `guarded`, under its operation name. Gaining the focus starts a periodic surface
 * check. A separate fade timer steps the layered alpha, which is applied only once a first paint
 * has happened.
 */
#include "editing/map_window.hpp"

#include <cmath>

#include "dialogs/framework/surface_recovery.hpp"
#include "platform/codes.hpp"
#include "platform/system.hpp"
#include "shell/dialog_conventions.hpp"
#include "shell/fade_steps.hpp"

namespace editing {

using namespace platform;

namespace {

// `on_timer` tells this timer from `shell::fade_timer_id` only by its id, so the two ids must
// differ.
constexpr std::int32_t surface_check_timer = 1;
constexpr int surface_check_period = 75;
// Not localised: the main window's own help line.
constexpr const char* help_line = "For Help, press F1";

// `std::lround` rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
std::int32_t rounded(double v) { return static_cast<std::int32_t>(std::lround(v)); }

}  // namespace

MAP_WINDOW::~MAP_WINDOW() = default;

template <class Body>
void MAP_WINDOW::guarded(std::string_view operation, Body&& body) {
    // Passes the window's name and the operation's name, with the body, to `shell::run_guarded`.
    shell::run_guarded(host_.services(), "map_window", operation, std::forward<Body>(body));
}

std::uint32_t MAP_WINDOW::default_style() {
    return window_style::popup | window_style::overlapped_window;
}

void MAP_WINDOW::make() {
    guarded("make", [&] {
        closed_by_user_ = false;
        painted_ = false;
        // The 100 by 100 size only serves creation; `resize_and_move_window` then gives the client
        // area the picture's size, and `client_dc` sizes the buffer to that client area.
        create("Mini-Map", Rect::from_size(0, 0, 100, 100), &host_.main_window());
        set_title(prompts_.localized_text("#MINI_MAP="));
        resize_and_move_window();
        client_dc();
    });
}

void MAP_WINDOW::resize_and_move_window() {
    guarded("resize_and_move_window", [&] {
        // The client area is the picture's size; the frame adds its own.
        set_client_size({viewport_.mini_map_pixel_width(), viewport_.mini_map_pixel_height()});
        invalidate(true);
        move_window();
    });
}

void MAP_WINDOW::move_window() {
    guarded("move_window", [&] {
        // Against the right edge of the map's part of the client area, at
        // its top: placed from where the main window's client area is, not
        // from a frame of another thickness than its own.
        const Rect game = viewport_.game_rect();
        const Point corner = host_.main_window().client_to_screen({game.right, game.top});
        // Subtracting the whole window's width, frame included, puts the window's right edge on
        // the map area's right edge.
        set_position({corner.x - window_rect().width(), corner.y});
        invalidate(true);
    });
}

model::Ref<model::MAP_POSITION> MAP_WINDOW::scaled_map_mouse_position(std::int32_t x, std::int32_t y) {
    const Size c = client_size();
    // Proportional scaling: with a client 200 wide and a map 100 wide, x = 150 gives column 75.
    // The 64-bit product cannot overflow, and an empty client gives 0 instead of dividing by zero.
    const std::int64_t column = c.width > 0 ? std::int64_t(x) * viewport_.map_width() / c.width : 0;
    const std::int64_t row = c.height > 0 ? std::int64_t(y) * viewport_.map_height() / c.height : 0;
    return model::MAP_POSITION::make(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
}

DeviceContext& MAP_WINDOW::client_dc() {
    const Size c = client_size();
    // The buffer and the context drawn on it are made again whenever the client size changes. The
    // buffer is at least 1 by 1, even for an empty client area.
    if (!picture_ || picture_->width() != c.width || picture_->height() != c.height) {
        picture_ = std::make_shared<PixelBuffer>(std::max(c.width, 1), std::max(c.height, 1), PixelFormat::xrgb8888);
        client_dc_ = DeviceContext::on_buffer(picture_);
    }
    return *client_dc_;
}

void MAP_WINDOW::show_picture() {
    if (!picture_ || !exists()) return;
    // While painting, the picture is shown once the paint ends; asking for
    // another paint then would never stop.
    if (in_paint_) client_image().copy_from(picture_->view(), {0, 0});
    else present_image(picture_->view(), {0, 0});
}

void MAP_WINDOW::draw_mini_map_to_screen() {
    guarded("draw_mini_map_to_screen", [&] {
        const DeviceContext* source = viewport_.mini_map_dc();
        if (!source) return;
        const Size c = client_size();
        // The whole mini-map picture is stretched onto the whole client area, so the client area
        // may have any size.
        client_dc().stretch_blt(0, 0, c.width, c.height, *source, 0, 0, viewport_.mini_map_pixel_width(),
                                viewport_.mini_map_pixel_height(), SRCCOPY);
        show_picture();
    });
}

Rect MAP_WINDOW::scroll_box(std::int32_t x, std::int32_t y) {
    const std::int32_t v = viewport_.max_visible_horizontal_tiles();
    const std::int32_t u = viewport_.max_visible_vertical_tiles();
    // In the picture's pixels: mini tiles 4 wide, neighbouring columns
    // overlapping by 2.
    const std::int32_t left = x == 0 ? 0 : rounded(4.0 * x - (4.0 * x - 4) * 0.5);
    const std::int32_t top = 2 * y;
    const std::int32_t right = left + rounded(4.0 * v - (4.0 * v - 4) * 0.5 - 3);
    const std::int32_t bottom = top + 2 * u - 1;
    const Size c = client_size();
    const double pw = viewport_.mini_map_pixel_width(), ph = viewport_.mini_map_pixel_height();
    // The box is computed in the picture's pixels and then scaled to the client. Without a picture
    // size there is nothing to scale by, so the box is empty.
    if (pw <= 0 || ph <= 0) return {};
    return {rounded(double(c.width) * left / pw), rounded(double(c.height) * top / ph),
            rounded(double(c.width) * right / pw), rounded(double(c.height) * bottom / ph)};
}

void MAP_WINDOW::draw_scroll_box_to_screen(std::int32_t column_offset, std::int32_t row_offset) {
    guarded("draw_scroll_box_to_screen", [&] {
        const Rect b = scroll_box(column_offset, row_offset);
        DeviceContext& dc = client_dc();
        // The previous pen goes back into the context once the four sides are drawn.
        const PenHandle previous = dc.select_pen(create_pen(PS_SOLID, 1, colorref(255, 255, 255)));
        dc.move_to(b.left, b.top);
        dc.line_to(b.right, b.top);
        dc.move_to(b.left, b.top);
        dc.line_to(b.left, b.bottom);
        dc.move_to(b.left, b.bottom);
        // A line drawn to a point stops before that point, so the bottom side goes one pixel
        // further to fill the bottom right corner.
        dc.line_to(b.right + 1, b.bottom);
        dc.move_to(b.right, b.top);
        dc.line_to(b.right, b.bottom);
        dc.select_pen(previous);
        show_picture();
    });
}

void MAP_WINDOW::change_cursor_to_wait() {
    cursor_ = Cursor::system(system_cursor::wait);
    set_cursor(*cursor_);
}

void MAP_WINDOW::change_cursor_to_default() {
    cursor_ = Cursor::system(system_cursor::arrow);
    set_cursor(*cursor_);
}

void MAP_WINDOW::on_paint() {
    guarded("on_paint", [&] {
        // Nothing is drawn while the window is hidden, after a fatal error, or while the surfaces
        // are lost.
        if (!visible() || host_.die_error_raised() || viewport_.lost_surfaces()) return;
        in_paint_ = true;
        draw_mini_map_to_screen();
        draw_scroll_box_to_screen(viewport_.map_offset_x(), viewport_.map_offset_y());
        in_paint_ = false;
        // The alpha is set from the second paint on; the first paint only marks the window as
        // painted.
        if (painted_) set_layered_alpha(alpha_);
        painted_ = true;
    });
}

void MAP_WINDOW::centre_on(std::int32_t x, std::int32_t y) {
    const model::Ref<model::MAP_POSITION> p = scaled_map_mouse_position(x, y);
    // The offsets come from the clicked tile, not from the viewport's current offsets, so the box
    // is drawn where the view is going both before and after the view is centred.
    const model::Ref<model::MAP_POSITION> o = viewport_.scaled_map_offsets(*p);
    draw_mini_map_to_screen();
    draw_scroll_box_to_screen(o->x(), o->y());
    viewport_.center_map_on_map_position(*p, true);
    draw_scroll_box_to_screen(o->x(), o->y());
}

void MAP_WINDOW::on_left_button_down(int, int x, int y) {
    guarded("on_left_button_down", [&] {
        if (point_in_rectangle(client_rect(), x, y)) centre_on(x, y);
    });
}

void MAP_WINDOW::on_mouse_move(int, int x, int y) {
    guarded("on_mouse_move", [&] {
        // The button's state as the system has it now, not as the message
        // reports it.
        if (point_in_rectangle(client_rect(), x, y) && is_key_down(virtual_key::left_button)) {
            centre_on(x, y);
            set_layered_alpha(alpha_);
        }
        if (viewport_.initialized()) prompts_.set_status_text(help_line);
    });
}

void MAP_WINDOW::on_left_button_up(int, int, int) {
    guarded("on_left_button_up", [&] {
        // Only when this window has the focus is it handed back to the main window, so that the
        // keys keep going there. The alpha is set again afterwards.
        if (!has_focus()) return;
        host_.main_window().set_focus();
        set_layered_alpha(alpha_);
    });
}

void MAP_WINDOW::on_char(int character) {
    guarded("on_char", [&] {
        if (!has_focus()) return;
        // The keys of the main window work while the mini-map was clicked
        // last.
        host_.main_window().set_focus();
        host_.on_char(character);
    });
}

void MAP_WINDOW::recover_surfaces(platform::Window* raise) {
    dialogs::recover_lost_surfaces(viewport_, {.window = *this,
                                               .wait_cursor = [&] { change_cursor_to_wait(); },
                                               .default_cursor = [&] { change_cursor_to_default(); },
                                               .raise = raise});
}

void MAP_WINDOW::on_set_focus() {
    guarded("on_set_focus", [&] {
        if (host_.die_error_raised()) return;
        // Stopping the timer before setting it again starts a full period afresh on each focus
        // gain.
        kill_timer(surface_check_timer);
        // The main window, drawn again, comes up under this window without
        // taking the focus from it.
        recover_surfaces(&host_.main_window());
        set_timer(surface_check_timer, surface_check_period);
    });
}

void MAP_WINDOW::on_timer(std::int32_t timer_id) {
    guarded("on_timer", [&] {
        if (!exists() || !visible() || host_.die_error_raised()) return;
        if (timer_id == shell::fade_timer_id) {
            const bool over_map = shell::window_over_map(*this, host_.main_window(), viewport_.map_rect());
            // Each tick computes a new alpha from whether the window lies over the map area and
            // whether the cursor is over it. The window takes that alpha only when the step says
            // to apply it.
            const shell::FadeStep step = shell::tool_window_fade_step(alpha_, over_map, shell::cursor_over_window(*this));
            alpha_ = step.alpha;
            if (step.apply) set_layered_alpha(alpha_);
        } else if (timer_id == surface_check_timer) {
            recover_surfaces(nullptr);
        }
    });
}

void MAP_WINDOW::on_close() {
    // This is set before the frame's own close handling; `make` and `forget_close` clear it.
    closed_by_user_ = true;
    platform::FrameWindow::on_close();
}

void MAP_WINDOW::on_destroy() {
    guarded("on_destroy", [&] {
        // The context was built on the buffer, so it is released first.
        client_dc_.reset();
        picture_.reset();
    });
}

}  // namespace editing
