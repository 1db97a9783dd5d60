// The view's first column and row. Every path that moves the view (the
// arrow keys and the screen's edges, centring on a tile, Go To, a click on
// the mini map, a change of the map's size or of the window's) takes them
// from here, so the view a path leaves does not depend on the path.
#pragma once

#include <algorithm>
#include <cstdint>

namespace render {

// The greatest first column of a view of `visible` columns over a map
// `map_width` columns wide. The first column is even, since a view's tiles
// pair each even column with the odd one after it, and the map's last
// column can be brought into view. A map of odd width wider than the view
// (which then shows an even number of columns) thus ends the view with one
// empty column after its last: the one an even first column cannot avoid
// without leaving the last column out of every view.
constexpr std::int32_t last_first_column(std::int32_t map_width, std::int32_t visible) {
    const std::int32_t last = std::max<std::int32_t>(0, map_width - visible);
    return last + last % 2;
}

// The first column nearest to `wanted` that the rule allows: within 0 and
// the greatest, and an odd column taken one to the right (the greatest is
// even, so that never passes it).
constexpr std::int32_t view_first_column(std::int32_t wanted, std::int32_t map_width, std::int32_t visible) {
    const std::int32_t x = std::clamp<std::int32_t>(wanted, 0, last_first_column(map_width, visible));
    return x + x % 2;
}

// The first row nearest to `wanted` that shows no row past the map's end.
constexpr std::int32_t view_first_row(std::int32_t wanted, std::int32_t map_height, std::int32_t visible) {
    return std::clamp<std::int32_t>(wanted, 0, std::max<std::int32_t>(0, map_height - visible));
}

}  // namespace render
