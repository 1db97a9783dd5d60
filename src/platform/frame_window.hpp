// A top-level frame window made by code: the editor's main window and the
// floating mini-map. Its style and extended style come from `default_style`
// and `default_ex_style` at creation. Its child controls (tool bar, status
// bar, scroll bars) are made after the window, at pixel positions.
#pragma once

#include <string>

#include "platform/codes.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/status_bar.hpp"
#include "platform/tool_bar.hpp"
#include "platform/window.hpp"

namespace platform {

class FrameWindow : public Window {
public:
    // Creates the window, hidden, with the given outer rectangle.
    void create(std::string title, const Rect& outer, Window* owner = nullptr);

    virtual std::uint32_t default_style() { return window_style::overlapped_window; }
    virtual std::uint32_t default_ex_style() { return 0; }

    ToolBar& create_tool_bar(int id);
    StatusBar& create_status_bar(int id);
    ScrollBar& create_scroll_bar(int id, const Rect& pixels, std::uint32_t style = 0);
};

}  // namespace platform
