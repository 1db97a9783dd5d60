// The floating mini-map window as the main window's commands and ticks see
// it. The window shows the mini map's picture and is made by whoever builds
// it (`MiniMapWindowMaker`, given to the main window); the object is kept
// after the user or a command closed its window, so that the main window can
// tell a closed window from one never made.
#pragma once

#include <functional>
#include <memory>

#include "platform/window.hpp"

namespace editing {

class MiniMapWindow {
public:
    virtual ~MiniMapWindow() = default;
    // Its window: whether it exists, is visible or has the focus; closing,
    // showing and repainting it.
    virtual platform::Window& window() = 0;
    // Placed again by its own rule beside the main window, which moved or
    // changed its size.
    virtual void move_window() = 0;
    // Sized for the map's new size, then placed again.
    virtual void resize_and_move_window() = 0;
};

// Makes a mini-map window, its window made but not yet shown, with the main
// window as its parent.
using MiniMapWindowMaker = std::function<std::unique_ptr<MiniMapWindow>(platform::Window& parent)>;

}  // namespace editing
