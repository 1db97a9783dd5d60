/*
 * Keeps the program's bitmaps in one map keyed by number, created on first use. A second
 * registration under the same number replaces the first, and picture controls copy their bitmap
 * from this map.
 */
#include "platform/static_controls.hpp"

#include <map>

namespace platform {

namespace {
std::map<int, RgbImage>& bitmaps() {
    static std::map<int, RgbImage> m;
    return m;
}
}  // namespace

void register_program_bitmap(int number, RgbImage image) {
    bitmaps()[number] = std::move(image);
}

const RgbImage* program_bitmap(int number) {
    auto it = bitmaps().find(number);
    return it == bitmaps().end() ? nullptr : &it->second;
}

Picture::Picture(Window& owner, ControlTemplate line, Rect pixels) : Control(owner, std::move(line), pixels) {
    Picture::reset();
}

void Picture::set_image(RgbImage image) {
    image_ = std::move(image);
    changed(ControlChange::image);
}

void Picture::reset() {
    Control::reset();
    const RgbImage* b = program_bitmap(control_template().bitmap);
    // A number with no registered bitmap leaves the picture empty.
    image_ = b ? *b : RgbImage{};
}

}  // namespace platform
