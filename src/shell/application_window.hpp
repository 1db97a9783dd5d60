// What the application needs of its main window: the creation operation that
// runs the whole start-up sequence, and whether every check of it passed.
#pragma once

#include "platform/frame_window.hpp"

namespace shell {

class ApplicationWindow : public platform::FrameWindow {
public:
    // Creates the window and runs the start-up sequence.
    virtual void make() = 0;
    // True only when every start-up check passed.
    virtual bool runable() const = 0;
};

}  // namespace shell
