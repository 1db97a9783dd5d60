// The drawing part of the editor's main window: its surfaces, sheets and
// memory device contexts, the map view, and the joint that shows the screen
// picture in the window's client area. Every question of the drawing is
// answered from the main window's own state; the drawing keeps none of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "render/map_view.hpp"
#include "shell/main_window.hpp"

namespace render {

class MainWindowDrawing : public MapView {
public:
    // The drawing of `window`; `campaign` answers the open campaign (null
    // while none is open).
    MainWindowDrawing(shell::MAIN_WINDOW& window, std::function<model::CAMPAIGN*()> campaign);
    ~MainWindowDrawing() override;
    MainWindowDrawing(const MainWindowDrawing&) = delete;
    MainWindowDrawing& operator=(const MainWindowDrawing&) = delete;

    // The device contexts and display surfaces of the start-up, in its
    // order. From then on what is drawn on the screen shows in the window's
    // client area: on this platform the primary surface is the client
    // area's picture, its origin at the client area's origin.
    void initialize();

    std::int32_t map_width() const override;
    std::int32_t map_height() const override;
    std::int32_t map_offset_x() const override;
    std::int32_t map_offset_y() const override;
    std::int32_t border_style() const override;
    PositionList* selection_list() const override;

protected:
    // WindowSurfaces.
    bool video_acceleration() const override;
    std::int32_t main_window_width() const override;
    std::int32_t main_window_height() const override;
    platform::Rect game_rect() const override;
    bool initialized() const override;
    std::uintptr_t window_handle() const override;
    std::string execution_path() const override;
    std::string bitmap_path(const std::string& file_name) const override;
    bool menu_item_checked(int command_id) const override;
    platform::DeviceContext& client_dc() override;
    void log_fatal_error(const std::string& routine, std::exception_ptr failure) override;
    void log_error(const std::string& routine, const std::string& text) override;
    bool window_visible() const override;
    bool die_error_raised() const override;
    void draw_current_sprite(const model::SPRITE* sprite) override;
    void draw_sprite_array(std::int32_t first_row) override;
    std::int32_t palette_scroll_position() const override;
    std::optional<std::int32_t> last_sprite_selected_index() const override;
    void draw_map_position_text_to_screen(std::int32_t x, std::int32_t y) override;
    platform::Point last_map_position() const override;

    // MapView.
    void set_map_offsets(std::int32_t x, std::int32_t y) override;
    platform::Rect map_rect() const override;
    model::CAMPAIGN* campaign() const override;
    platform::Point client_origin_on_screen() const override;
    platform::Rect current_sprite_box_rectangle() const override;
    platform::Rect sprite_array_box_rectangle() const override;
    const model::GAME_LIST<model::Ref<model::GAME_OBJECT>>* current_sprite_data_list() const override;
    bool main_window_has_focus() const override;
    void log_directx_failure(const std::string& routine, platform::HRESULT code) override;

private:
    // Shows a changed part of the screen picture in the client area.
    void present(const platform::Rect& changed);

    shell::MAIN_WINDOW& window_;
    std::function<model::CAMPAIGN*()> campaign_;
    std::shared_ptr<platform::PixelBuffer> screen_;
    std::unique_ptr<platform::DeviceContext> client_dc_;
};

}  // namespace render
