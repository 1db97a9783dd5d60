// The menus the main window makes at their first use, kept for the run.
// Private to the implementation of COMPOSITE_EDITOR_WINDOW.
#pragma once

#include <memory>

#include "shell/composite_editor_window.hpp"

namespace shell {

struct COMPOSITE_EDITOR_WINDOW::Menus {
    std::unique_ptr<platform::Menu> first_menu_bar, first_file_menu, main_menu, file_menu, edit_menu, map_menu,
        campaign_menu, go_to_menu, view_menu, preferences_menu, help_menu, border_style_menu, red_border_style_menu,
        black_border_style_menu, unit_style_menu, counter_style_menu, land_counter_style_menu,
        naval_counter_style_menu, tile_popup_menu, item_popup_menu, unit_popup_menu, weather_popup_menu,
        hunt_silent_menu, fighter_naval_tactical_mix_menu, auto_intercept_escort_ground_menu,
        hq_auto_assisted_manual_menu, prepare_menu;
};

}  // namespace shell
