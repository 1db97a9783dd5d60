// The commands of the view and preferences menus, one row each: what the
// command switches, the editor.ini key it writes at once (so the next start
// applies the choice again), the items of its group, and what is drawn
// again. The view switches have tool-bar buttons that follow their check
// marks; the preferences have none.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "document/document.hpp"
#include "editing/floating_mini_map.hpp"
#include "editing/window_drawing.hpp"
#include "editing/window_roles.hpp"

namespace editing {

enum class ViewCommandKind {
    // On and off: the key's line goes between 0 and 1.
    on_off,
    // The mini-map window shown or closed.
    mini_map,
    // One item of a group; the key takes the item's place in the group.
    choice,
    // 3D or military unit pictures; the key is 1 for 3D.
    unit_style,
};

enum class ViewRedraw {
    // The map surface composed again and shown.
    map,
    // All layers and the mini map, then the map shown.
    all_layers,
    // The mini-map window made or closed.
    mini_map_window,
    // The unit sheet loaded again, the mirror status, then the map.
    unit_sheet,
};

struct ViewCommand {
    int id;
    ViewCommandKind kind;
    std::string_view key;
    // The first and last item of its group (the command itself alone for
    // the switches).
    int group_first, group_last;
    bool tool_bar_button;
    ViewRedraw redraw;
};

std::span<const ViewCommand> view_commands();
// The row of a command, or null.
const ViewCommand* view_command_row(int id);

// The view and preference commands: the check marks, the tool-bar buttons,
// editor.ini and the map follow.
class ViewCommands {
public:
    ViewCommands(document::Document& document, Prompts& prompts, Viewport& viewport, WindowBars& bars,
                 shell::MainWindowServices& services, WindowState& state, FloatingMiniMap& mini_map,
                 const std::unique_ptr<WindowDrawing>& drawing)
        : document_(document), prompts_(prompts), viewport_(viewport), bars_(bars), services_(services),
          state_(state), mini_map_(mini_map), drawing_(drawing) {}

    // The command of the id; another id does nothing.
    void run(int id);
    // For a campaign made, opened or imported: the mini-map window shown
    // when editor.ini asks for it and the view has it off, else made again
    // for the campaign.
    void mini_map_for_new_campaign();

private:
    void toggle_mini_map();

    document::Document& document_;
    Prompts& prompts_;
    Viewport& viewport_;
    WindowBars& bars_;
    shell::MainWindowServices& services_;
    WindowState& state_;
    FloatingMiniMap& mini_map_;
    const std::unique_ptr<WindowDrawing>& drawing_;
};

}  // namespace editing
