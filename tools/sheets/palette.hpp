// The colours the sheets share: countries, sides, climates.
#pragma once

#include "sheets/canvas.hpp"

namespace sheets {

// The colour of a country id (1 to 65): six strong colours for the major
// countries, grey for the neutral country 7, distinct colours for the rest.
COLORREF national_colour(int country_id);
// The colours 1 to 8 of counters and boxes: the majors, then Allied minors
// and Axis minors.
COLORREF side_colour(int colour_number);

// Climates: 0 temperate, 1 frozen, 2 desert.
COLORREF ground_colour(int climate);
COLORREF sea_colour(int climate);
COLORREF deep_sea_colour(int climate);
COLORREF beach_colour(int climate);
COLORREF shallow_colour(int climate);
COLORREF lake_colour(int climate);

inline constexpr COLORREF black = colorref(0, 0, 0);
inline constexpr COLORREF white = colorref(255, 255, 255);
inline constexpr COLORREF outline = colorref(24, 24, 24);

}  // namespace sheets
