// The program's own bitmaps that its windows and dialogs show by number,
// drawn here rather than read from files.
#pragma once

#include "platform/rgb_image.hpp"

namespace shell {

// Bitmap 105: the banner of the about dialog, 166 by 33 pixels.
platform::RgbImage about_banner_bitmap();

// Registers every program bitmap with the platform layer (once is enough;
// again does no harm).
void register_program_bitmaps();

}  // namespace shell
