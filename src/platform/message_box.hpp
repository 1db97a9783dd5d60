// Message boxes: a text, a caption and a style (`box_style`: the buttons and
// the icon). The box is modal for its owner; timers and painting go on while
// it is shown. Answers the button pressed (`answer`). Closing a box that has
// a Cancel button, or only an OK button, answers that button; a Yes/No box
// cannot be closed otherwise.
#pragma once

#include <string>

#include "platform/codes.hpp"

namespace platform {

class Window;

int message_box(Window* owner, const std::string& text, const std::string& caption, int style);

}  // namespace platform
