// A drawing pass's copy of the menu's check marks that hold the map view's
// settings, the edit mode and the edit layer. The marks are the only place
// these settings live; the drawing reads them through the window's
// `menu_item_checked`.
#pragma once

#include "texts/command_ids.hpp"

namespace render {

namespace command = texts::command;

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
        v.three_d = checked(command::three_d_units);
        v.military = checked(command::military_units);
        for (int c = command::edit_tile_layer; c <= command::edit_weather_layer; ++c)
            if (checked(c)) {
                v.edit_layer = c;
                break;
            }
        return v;
    }
};

}  // namespace render
