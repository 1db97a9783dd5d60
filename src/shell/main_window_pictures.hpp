// The pictures of the main window's frame that the program draws itself: the
// tool-bar images (its own sheet of 19 and the standard set), the three
// editing cursors and the window icon.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cursor.hpp"
#include "platform/rgb_image.hpp"

namespace shell {

// The background of the tool-bar images, which the tool bar leaves out.
inline constexpr std::uint32_t tool_bar_image_background = platform::rgb(192, 192, 192);

// Bitmap 101: 304 by 16 pixels, 19 images of 16 by 16 side by side: open and
// closed padlock, pencil, tile outline, six filled tiles (green, blue, dark
// red, olive, teal, grey), four red arrows, palette with an A, unit counter,
// lightning bolt, small map, grid, border line, stack of layers, four
// coloured squares.
platform::RgbImage tool_bar_bitmap();
// The same cut into its 19 images, in sheet order.
std::vector<platform::RgbImage> tool_bar_images();

// The standard small images by slot: 0 to 2 unused, 3 undo, 4 redo, 5 delete,
// 6 new file, 7 open file, 8 save file.
std::vector<platform::RgbImage> standard_tool_bar_images();

// The editing cursors: 32 by 32, an arrow with a sign beside it.
platform::Cursor draw_cursor();    // pencil, hot spot (1, 1)
platform::Cursor remove_cursor();  // cross, hot spot (0, 0)
platform::Cursor select_cursor();  // tile outline, hot spot (0, 0)

// The window icon, 32 by 32.
platform::RgbImage window_icon();

}  // namespace shell
