// A viewport that shows nothing: no map, no drawing, no mini map. A fake
// window derives from it and overrides the requests its test watches.
#pragma once

#include "editing/window_roles.hpp"

namespace editing_test {

// Every override returns a fixed value and changes no state, so calls may come in any order and
// any number of times. A derived fake needs to override only the requests it records.
class NullViewport : public editing::Viewport {
public:
    // Reports itself as ready, so callers that check for initialization go on to the no-op calls
    // below instead of stopping early.
    bool initialized() const override { return true; }
    void set_map_size(std::int32_t, std::int32_t) override {}
    // A zero width and height, like the zero visible tile counts below, make any loop over the map
    // or its visible tiles run no steps.
    std::int32_t map_width() const override { return 0; }
    std::int32_t map_height() const override { return 0; }
    void reset_view() override {}
    std::int32_t map_offset_x() const override { return 0; }
    std::int32_t map_offset_y() const override { return 0; }
    std::int32_t max_visible_horizontal_tiles() override { return 0; }
    std::int32_t max_visible_vertical_tiles() override { return 0; }
    // Empty braces here and in the Ref results below give value-initialized results, so no
    // rectangle, position or object is reported.
    platform::Rect map_rect() const override { return {}; }
    platform::Rect game_rect() const override { return {}; }
    platform::Rect sprite_array_box_rectangle() const override { return {}; }
    model::Ref<model::MAP_POSITION> map_mouse_position(std::int32_t, std::int32_t) override { return {}; }
    model::Ref<model::GAME_OBJECT> sprite_selected(std::int32_t) override { return {}; }
    void center_map_on_map_position(const model::MAP_POSITION&, bool) override {}
    std::int32_t mini_map_pixel_width() const override { return 0; }
    std::int32_t mini_map_pixel_height() const override { return 0; }
    // Returns nullptr, so there is no mini map device context to draw into.
    const platform::DeviceContext* mini_map_dc() override { return nullptr; }
    model::Ref<model::MAP_POSITION> scaled_map_offsets(const model::MAP_POSITION&) override { return {}; }
    void redraw_mini_map() override {}
    void update_mini_map_window() override {}
    void refresh_surfaces() override {}
    // The cooperative level is reported unusable and no surface is reported lost, so nothing here
    // calls for restore_lost_surfaces.
    bool cooperative_level_usable() override { return false; }
    bool lost_surfaces() override { return false; }
    void restore_lost_surfaces() override {}
    void reset_map_surface_data() override {}
    // Invalidation and each drawing request from here on does nothing, so a derived fake can
    // record only the one it overrides.
    void invalidate() override {}
    void redraw_all() override {}
    void campaign_replaced() override {}
    void erase_selection_list_on_map_surface() override {}
    void draw_map_layers_on_map_surface() override {}
    void draw_map_to_screen() override {}
    void redraw_tile(const model::MAP_POSITION&) override {}
    void draw_map_entry_to_screen(const model::MAP_POSITION&) override {}
    void draw_update_mini_map_dc(const model::MAP_POSITION&) override {}
    void draw_map_position_text_to_screen(std::int32_t, std::int32_t) override {}
    void draw_info_text_to_screen() override {}
    void draw_selection_mark(const model::MAP_POSITION&) override {}
    // The sprite pointer is ignored, so a null pointer is accepted.
    void draw_current_sprite(const model::GAME_OBJECT*) override {}
    void draw_sprite_array() override {}
    void draw_sprite_array_box_to_screen() override {}
};

}  // namespace editing_test
