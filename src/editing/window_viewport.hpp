// The window's viewport: where the map lies in the client area, and the
// requests that draw it again through the window's drawing (none before the
// start-up made it).
#pragma once

#include "document/change.hpp"
#include "editing/editor_main_window.hpp"

namespace editing {

class EditorMainWindow::WindowViewport : public Viewport {
public:
    explicit WindowViewport(EditorMainWindow& w) : w_(w) {}

    bool initialized() const override { return w_.initialized(); }
    void set_map_size(std::int32_t width, std::int32_t height) override;
    std::int32_t map_width() const override { return w_.map_width(); }
    std::int32_t map_height() const override { return w_.map_height(); }
    void reset_view() override;
    std::int32_t map_offset_x() const override { return w_.map_offset_x(); }
    std::int32_t map_offset_y() const override { return w_.map_offset_y(); }
    std::int32_t max_visible_horizontal_tiles() override { return w_.max_visible_horizontal_tiles(); }
    std::int32_t max_visible_vertical_tiles() override { return w_.max_visible_vertical_tiles(); }
    platform::Rect map_rect() const override { return w_.map_rect(); }
    platform::Rect game_rect() const override { return w_.game_rect(); }
    platform::Rect sprite_array_box_rectangle() const override { return w_.sprite_array_box_rectangle(); }
    model::Ref<model::MAP_POSITION> map_mouse_position(std::int32_t x, std::int32_t y) override;
    model::Ref<model::GAME_OBJECT> sprite_selected(std::int32_t y) override;
    void center_map_on_map_position(const model::MAP_POSITION& position, bool redraw) override;

    std::int32_t mini_map_pixel_width() const override;
    std::int32_t mini_map_pixel_height() const override;
    const platform::DeviceContext* mini_map_dc() override;
    model::Ref<model::MAP_POSITION> scaled_map_offsets(const model::MAP_POSITION& position) override;
    void redraw_mini_map() override;
    void update_mini_map_window() override { w_.mini_map_.update(); }
    void mini_map_for_new_campaign() override { w_.view_commands_->mini_map_for_new_campaign(); }

    void refresh_surfaces() override;
    void surfaces_for_new_campaign() override;
    bool cooperative_level_usable() override;
    bool lost_surfaces() override;
    void restore_lost_surfaces() override;
    void reset_map_surface_data() override;

    void invalidate() override { w_.invalidate(true); }
    void redraw_all() override;
    void campaign_replaced() override;
    void erase_selection_list_on_map_surface() override;
    void draw_map_layers_on_map_surface() override;
    void draw_map_to_screen() override;
    void redraw_tile(const model::MAP_POSITION& position) override;
    void draw_map_entry_to_screen(const model::MAP_POSITION& position) override;
    void draw_update_mini_map_dc(const model::MAP_POSITION& position) override;
    void draw_map_position_text_to_screen(std::int32_t x, std::int32_t y) override;
    void draw_info_text_to_screen() override;
    void draw_selection_mark(const model::MAP_POSITION& position) override;
    void draw_current_sprite(const model::GAME_OBJECT* entry) override;
    void draw_sprite_array() override;
    void draw_sprite_array_box_to_screen() override;

    // Draws again what the document says changed: the whole view, the whole
    // map or its tiles, and the mini map where the owners of tiles changed.
    void show_change(const document::Change& change);

private:
    // The part of the map surface that the listed tiles of a change
    // (`Change::spread`) reach.
    platform::Rect spread_redraw_area(const document::Change& change) const;

    EditorMainWindow& w_;
};

}  // namespace editing
