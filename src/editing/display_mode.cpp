// The display switch, the window's own layout work: it takes the video
// settings of editor.ini, drops every surface, sets the display's level and
// mode again, makes the surfaces anew, lays the window out for its size and
// keeps the same map position at the centre of the view. A mode the display
// refuses is reported and the editor stays in the mode it had.
#include "editing/editor_main_window.hpp"
#include "editing/window_viewport.hpp"
#include "platform/codes.hpp"
#include "texts/command_ids.hpp"

namespace editing {

namespace {
namespace c = texts::command;

// The window's video settings, to go back to when the display refuses a mode.
struct VideoSettings {
    std::int32_t width, height;
    bool full_screen;
    std::int32_t bit_depth;
    bool video_acceleration;
};
}  // namespace

void EditorMainWindow::change_cooperative_level() {
    guarded("change_cooperative_level", [&] {
        const model::Ref<model::MAP_POSITION> centre = model::MAP_POSITION::make(
            map_offset_x_ + max_visible_horizontal_tiles() / 2, map_offset_y_ + max_visible_vertical_tiles() / 2);
        const VideoSettings before{main_window_width_, main_window_height_, full_screen_, bit_depth_,
                                   video_acceleration_};
        const auto take = [this](const VideoSettings& s) {
            main_window_width_ = s.width;
            main_window_height_ = s.height;
            full_screen_ = s.full_screen;
            bit_depth_ = s.bit_depth;
            video_acceleration_ = s.video_acceleration;
            set_game_rect();
            set_map_rect();
        };
        settings().load_settings_text(execution_path() + "editor.ini");
        take({setting_integer("#WINDOW_WIDTH="), setting_integer("#WINDOW_HEIGHT="),
              setting_integer("#FULL_SCREEN=") == 1, setting_integer("#BIT_DEPTH="),
              setting_integer("#VIDEO_ACCELERATION=") == 1});

        dd_->set_cooperative_level(item(), platform::DDSCL_NORMAL);
        if (drawing_) drawing_->release_surfaces();
        try {
            set_cooperative_level_and_display_mode();
        } catch (const platform::DirectDrawFailure&) {
            const std::string refused = std::to_string(full_screen_ ? main_window_width_ : original_screen_width_) +
                                        "x" +
                                        std::to_string(full_screen_ ? main_window_height_ : original_screen_height_) +
                                        "x" + std::to_string(bit_depth_);
            take(before);
            set_cooperative_level_and_display_mode();
            log_error("change_cooperative_level",
                      "the display does not offer the mode " + refused + "; the editor keeps its mode");
        }
        if (drawing_) {
            drawing_->initialize_primary_surface();
            drawing_->initialize_buffer_surface();
            drawing_->initialize_map_surface();
            if (initialized()) viewport_->refresh_surfaces();
        }

        const platform::DisplayMode mode = dd_->display().mode();
        move_window(platform::Rect::from_size(mode.width / 2 - main_window_width_ / 2,
                                              mode.height / 2 - main_window_height_ / 2, main_window_width_,
                                              main_window_height_));
        if (initialized()) {
            mini_map_.move_window();
            if (!main_menu().is_checked(c::edit_text_layer) && !main_menu().is_checked(c::edit_unit_layer) &&
                !main_menu().is_checked(c::edit_weather_layer))
                set_scroll_bar();
            else
                place_scroll_bar();
        }
        set_status_bar();
        tool_bar().fit_to_window();
        if (initialized()) {
            last_map_position_ = model::MAP_POSITION::make(0, 0);
            if (drawing_) drawing_->center_map_on_map_position(*centre, true);
            mini_map_.reset_map_surface_data();
        }
        // The display's new mode left the screen black: the whole client
        // area (palette, frame and grey areas with the map) is painted again.
        invalidate(true);
    });
}

}  // namespace editing
