// The window's two ticks and its focus handler. The editor's tick (timer 5)
// brings back surfaces the display lost; the scroll tick (timer 1) moves the
// view while the pointer rests on an edge of the screen or an arrow key is
// held; every tick with the focus keeps Undo, Redo and Save enabled as they
// can act, and every tick notices a mini-map window the user closed. The
// pointer, the keys and the screen are the platform's, so tests set them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "editing/floating_mini_map.hpp"
#include "editing/map_editing.hpp"
#include "editing/window_drawing.hpp"
#include "editing/window_roles.hpp"
#include "shell/dialog_registry.hpp"

namespace editing {

class WindowTicks {
public:
    // `update_command_states` brings Undo, Redo and Save up to date.
    WindowTicks(Viewport& viewport, WindowBars& bars, MapEditHost& map, shell::DialogRegistry& dialogs,
                WindowFrame& frame, WindowState& state, FloatingMiniMap& mini_map,
                const std::unique_ptr<WindowDrawing>& drawing, Prompts& prompts,
                std::function<void()> update_command_states)
        : viewport_(viewport), bars_(bars), map_(map), dialogs_(dialogs), frame_(frame), state_(state),
          mini_map_(mini_map), drawing_(drawing), prompts_(prompts),
          update_command_states_(std::move(update_command_states)) {}

    // One tick of the timer (the editor's or the scroll timer).
    void on_timer(std::int32_t id);
    // The window took the focus: lost surfaces come back, and the editor's
    // tick starts again.
    void on_set_focus();

private:
    void recover_lost_surfaces();
    void animate_scroll(bool keys_enabled);
    // Answers whether the view moved.
    bool scroll_step(bool keys_enabled);
    bool modeless_dialog_shown(std::string_view accessor);
    bool initialized() { return viewport_.initialized(); }

    Viewport& viewport_;
    WindowBars& bars_;
    MapEditHost& map_;
    shell::DialogRegistry& dialogs_;
    WindowFrame& frame_;
    WindowState& state_;
    FloatingMiniMap& mini_map_;
    const std::unique_ptr<WindowDrawing>& drawing_;
    Prompts& prompts_;
    std::function<void()> update_command_states_;
};

}  // namespace editing
