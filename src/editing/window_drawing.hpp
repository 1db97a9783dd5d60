// The drawing part of the editor's main window: its surfaces, sheets and
// memory device contexts, the map view with its markers, overlays and convoy
// routes, the palette boxes, the status-bar texts and the mini map, and the
// joint that shows the screen picture in the window's client area. Every
// question of the drawing is answered from the main window's own state; the
// drawing keeps none of it. The joint lives here, with the window, so that
// the drawing below answers to its view interface and knows no window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "document/document.hpp"
#include "render/editor_view.hpp"
#include "shell/main_window.hpp"

namespace editing {

// The sheets that can be the edit layer's palette.
enum class PaletteSheet { none, tile, river, terrain, road, rail, resource, symbol, unit };

class WindowDrawing : public render::EditorView {
public:
    // The drawing of `window`, of the campaign open in `document` (none
    // while no campaign is open): the map drawing reads the campaign and its
    // rules engine from the document itself.
    WindowDrawing(shell::MAIN_WINDOW& window, const document::Document& document);
    ~WindowDrawing() override;
    WindowDrawing(const WindowDrawing&) = delete;
    WindowDrawing& operator=(const WindowDrawing&) = delete;

    // The device contexts and display surfaces of the start-up, in its
    // order. From then on what is drawn on the screen shows in the window's
    // client area: on this platform the primary surface is the client
    // area's picture, its origin at the client area's origin.
    void initialize();

    // Points the current sprite surface and cell table at the palette sheet
    // of the edit layer (none for the layers without a palette).
    void set_current_sheet(PaletteSheet sheet);

    // The mini map's picture of the open campaign: its device context made
    // again when the map's size changed, then painted whole.
    void redraw_mini_map();
    // The same after a change of the tile rows `top` to `bottom` alone: the
    // band of the picture they reach is painted again.
    void redraw_mini_map_rows(std::int32_t top, std::int32_t bottom);
    // The mini-map window the picture's updates invalidate (null for none).
    // Where the floating mini-map window is, asked at each use: the main
    // window makes it anew whenever it is shown.
    void set_map_window(std::function<platform::Window*()> source) { map_window_ = std::move(source); }

    std::int32_t map_width() const override;
    std::int32_t map_height() const override;
    std::int32_t map_offset_x() const override;
    std::int32_t map_offset_y() const override;
    std::int32_t border_style() const override;
    render::PositionList* selection_list() const override;
    std::int32_t land_counter_style() const override;
    std::int32_t naval_counter_style() const override;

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
    void log_fatal_error(const std::string& routine, const std::string& text, support::FailureKind kind) override;
    void log_error(const std::string& routine, const std::string& text) override;
    bool window_visible() const override;
    void erase_client_area() override;
    bool die_error_raised() const override;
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

    // EditorView.
    engine::GAME* game() const override;
    const texts::LOCALIZATION_TEXT& localization() const override;
    platform::StatusBar* window_status_bar() const override;
    platform::ScrollBar* palette_scroll_bar() const override;
    platform::Point cursor_client_position() const override;
    model::GAME_OBJECT* last_sprite_selected() const override;
    render::ObjectMap* current_map() const override;
    bool updating() const override;
    bool moving_object() const override;
    platform::Window* map_window() const override;

private:
    // Shows a changed part of the screen picture in the client area.
    void present(const platform::Rect& changed);

    shell::MAIN_WINDOW& window_;
    const document::Document& document_;
    std::shared_ptr<platform::PixelBuffer> screen_;
    std::unique_ptr<platform::DeviceContext> client_dc_;
    std::function<platform::Window*()> map_window_;
};

}  // namespace editing
