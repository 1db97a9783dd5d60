// Controls that show and never notify: static texts, group boxes (a frame
// with a heading) and pictures (one of the program's bitmaps).
#pragma once

#include "platform/control.hpp"
#include "platform/rgb_image.hpp"

namespace platform {

class StaticText : public Control {
public:
    using Control::Control;
};

class GroupBox : public Control {
public:
    using Control::Control;
};

class Picture : public Control {
public:
    Picture(Window& owner, ControlTemplate line, Rect pixels);
    const RgbImage& image() const { return image_; }
    void set_image(RgbImage image);
    void reset() override;

private:
    RgbImage image_;
};

// The program's bitmaps by number, which picture controls show. The program
// registers them before any dialog that shows one is created.
void register_program_bitmap(int number, RgbImage image);
const RgbImage* program_bitmap(int number);

}  // namespace platform
