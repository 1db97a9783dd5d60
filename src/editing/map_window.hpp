// The floating mini-map: a small frame window beside the main window that
// shows the whole map, one 4 by 2 pixel mini tile per tile, with a white box
// around the part the main view shows. A click, or a drag with the left
// button held, centres the main view on the tile under the mouse. Over the
// map area it fades while the mouse is elsewhere.
//
// The picture is the main window's mini-map bitmap, kept up to date by the
// map drawing, which invalidates this window when the picture changes. The
// main window creates, shows and destroys it; a window the user closed
// stays closed and says so (`closed_by_user`), so that the mini-map view can
// be switched off with it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "editing/mini_map_window.hpp"
#include "editing/window_roles.hpp"
#include "model/records/map_position.hpp"
#include "platform/cursor.hpp"
#include "platform/gdi.hpp"
#include "shell/main_window_services.hpp"
#include "shell/talv_fadable_window.hpp"

namespace editing {

// What the mini-map reads of the main window and asks of it beyond the
// prompts and the viewport.
class MiniMapHost : public WindowFrame {
public:
    // The main window's keys.
    virtual void on_char(int character) = 0;
};

class MAP_WINDOW : public shell::TALV_FADABLE_WINDOW, public MiniMapWindow {
public:
    MAP_WINDOW(MiniMapHost& host, Prompts& prompts, Viewport& viewport)
        : host_(host), prompts_(prompts), viewport_(viewport) {}
    ~MAP_WINDOW() override;

    // Creates the window, hidden, owned by the main window, sized to the
    // picture and placed at the top right corner of the map area.
    void make();
    // The client area takes the picture's size; then `move_window`.
    void resize_and_move_window() override;
    using platform::Window::move_window;
    // To the top right corner of the main window's map area.
    void move_window() override;
    platform::Window& window() override { return *this; }

    // The tile under a client point, scaled to the client's size.
    model::Ref<model::MAP_POSITION> scaled_map_mouse_position(std::int32_t x, std::int32_t y);
    void draw_mini_map_to_screen();
    void draw_scroll_box_to_screen(std::int32_t column_offset, std::int32_t row_offset);
    // The box of the view at the offsets, in client pixels (right and bottom
    // inside the box).
    platform::Rect scroll_box(std::int32_t column_offset, std::int32_t row_offset);
    void change_cursor_to_wait();
    void change_cursor_to_default();

    bool painted() const { return painted_; }
    // The user closed the window (its close box), and it was not made again
    // since.
    bool closed_by_user() const { return closed_by_user_; }
    void forget_close() { closed_by_user_ = false; }
    // The client area's picture as drawn last.
    const platform::PixelBuffer* client_picture() const { return picture_.get(); }

    std::uint32_t default_style() override;
    void on_paint() override;
    void on_left_button_down(int keys, int x, int y) override;
    void on_mouse_move(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_char(int character) override;
    void on_set_focus() override;
    void on_timer(std::int32_t timer_id) override;
    void on_close() override;
    void on_destroy() override;

private:
    template <class Body>
    void guarded(std::string_view operation, Body&& body);
    // The drawing context of the client area, as large as it is now.
    platform::DeviceContext& client_dc();
    void show_picture();
    void centre_on(std::int32_t x, std::int32_t y);
    // Lost surfaces brought back when the display allows; `raise` (the
    // main window, or none) comes up under this window.
    void recover_surfaces(platform::Window* raise);

    MiniMapHost& host_;
    Prompts& prompts_;
    Viewport& viewport_;
    std::shared_ptr<platform::PixelBuffer> picture_;
    std::unique_ptr<platform::DeviceContext> client_dc_;
    std::optional<platform::Cursor> cursor_;
    bool painted_ = false;
    bool closed_by_user_ = false;
    bool in_paint_ = false;
};

}  // namespace editing
