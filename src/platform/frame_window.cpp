/*
 * Creates a top-level window and adds its tool bar, status bar and scroll bars. Each control is
 * refused unless the window exists, and each is followed by a created_controls notice to the
 * backend when one is set.
 */
#include "platform/frame_window.hpp"

#include <algorithm>
#include <stdexcept>

namespace platform {

void FrameWindow::create(std::string title, const Rect& outer, Window* owner) {
    // Style and extended style come from the virtual hooks, so a subclass's overrides apply at
    // creation.
    create_window(owner, default_style(), default_ex_style(), std::move(title), {});
    Rect r = outer;
    move_window(r);
}

namespace {
void require(const Window& w) {
    // Throws logic_error rather than adding a control to a window that does not exist.
    if (!w.exists()) throw std::logic_error("controls are made on a window that exists");
}
}  // namespace

ToolBar& FrameWindow::create_tool_bar(int id) {
    require(*this);
    ToolBar& bar = add_control<ToolBar>(id);
    // The backend is told after the control is added, so the new control is already in place when
    // it hears of it.
    if (has_backend()) backend().window_changed(*this, WindowChange::created_controls);
    return bar;
}

StatusBar& FrameWindow::create_status_bar(int id) {
    require(*this);
    StatusBar& bar = add_control<StatusBar>(id);
    if (has_backend()) backend().window_changed(*this, WindowChange::created_controls);
    return bar;
}

ScrollBar& FrameWindow::create_scroll_bar(int id, const Rect& pixels, std::uint32_t style) {
    require(*this);
    ControlTemplate t;
    t.id = id;
    t.kind = ControlKind::scroll_bar;
    t.style = style;
    // Only the scroll bar takes a style and a template; the tool and status bars take just an id.
    ScrollBar& bar = add_control<ScrollBar>(std::move(t), pixels);
    if (has_backend()) backend().window_changed(*this, WindowChange::created_controls);
    return bar;
}

}  // namespace platform
