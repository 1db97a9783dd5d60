// The menu items whose check marks hold the map view's settings, the edit
// mode and the edit layer, and a drawing pass's copy of them. The marks are
// the only place these settings live; the drawing reads them through the
// window's `menu_item_checked`.
#pragma once

namespace render {

namespace command {
inline constexpr int select_items = 40024;
inline constexpr int edit_tile_layer = 40026;
inline constexpr int edit_river_layer = 40027;
inline constexpr int edit_terrain_layer = 40028;
inline constexpr int edit_road_layer = 40029;
inline constexpr int edit_rail_layer = 40030;
inline constexpr int edit_resource_layer = 40031;
inline constexpr int edit_symbol_layer = 40032;
inline constexpr int edit_text_layer = 40033;
inline constexpr int edit_unit_layer = 40034;
inline constexpr int edit_weather_layer = 40035;
inline constexpr int grid = 40050;
inline constexpr int all_layers = 40051;
inline constexpr int national_colors = 40052;
inline constexpr int borders = 40053;
inline constexpr int unit_style_3d = 40058;
inline constexpr int unit_style_military = 40059;
}  // namespace command

// The check marks a composition reads, taken once: nothing changes the menu
// while the map surface is being composed.
struct ViewSwitches {
    bool select_mode = false;
    bool grid = false;
    bool all_layers = false;
    bool national_colors = false;
    bool borders = false;
    bool three_d = false;
    bool military = false;
    // The checked edit layer's command (40026 to 40035), or 0 when none is.
    int edit_layer = 0;

    bool editing(int layer_command) const { return edit_layer == layer_command; }
    // Whether the edit layer is one of the commands first .. last.
    bool editing_between(int first, int last) const { return edit_layer >= first && edit_layer <= last; }

    template <class Checked>
    static ViewSwitches read(Checked&& checked) {
        ViewSwitches v;
        v.select_mode = checked(command::select_items);
        v.grid = checked(command::grid);
        v.all_layers = checked(command::all_layers);
        v.national_colors = checked(command::national_colors);
        v.borders = checked(command::borders);
        v.three_d = checked(command::unit_style_3d);
        v.military = checked(command::unit_style_military);
        for (int c = command::edit_tile_layer; c <= command::edit_weather_layer; ++c)
            if (checked(c)) {
                v.edit_layer = c;
                break;
            }
        return v;
    }
};

}  // namespace render
