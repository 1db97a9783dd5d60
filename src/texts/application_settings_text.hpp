// The settings of the program's "editor.ini".
#pragma once

#include <array>

#include "texts/settings_text.hpp"

namespace texts {

class APPLICATION_SETTINGS_TEXT : public SETTINGS_TEXT {
public:
    // In list order.
    static constexpr std::array<std::string_view, 17> keys = {
        "#ORIGINAL_SCREEN_WIDTH=",   // screen width when the display mode was last chosen
        "#ORIGINAL_SCREEN_HEIGHT=",  // screen height when the display mode was last chosen
        "#WINDOW_WIDTH=",            // width of the editor's display mode and window
        "#WINDOW_HEIGHT=",           // height of the editor's display mode and window
        "#FULL_SCREEN=",             // 1 full screen, other values windowed
        "#BIT_DEPTH=",               // bits per pixel of the display mode; 0 until repaired
        "#VIDEO_ACCELERATION=",      // 1 on
        "#MINI_MAP=",                // 1 when the mini-map window is shown
        "#GRID=",                    // 1 shows the tile grid
        "#ALL_LAYERS=",              // 1 shows all map layers
        "#NATIONAL_COLORS=",         // 1 shows national colours
        "#BORDERS=",                 // 1 shows borders
        "#BORDER_STYLE=",            // 0 to 3
        "#3D_UNITS=",                // 1 three-dimensional units, other values counters
        "#LAND_COUNTER_STYLE=",      // 0 to 2
        "#NAVAL_COUNTER_STYLE=",     // 0 to 2
        "#INTERNATIONAL_DATE_FORMAT=",  // 1 day before month in the production queue
    };

    std::span<const std::string_view> settings_keys() const override { return keys; }
};

}  // namespace texts
