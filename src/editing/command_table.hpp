// How a command id is routed. Every menu entry, pop-up entry, tool-bar
// button and command key arrives as one id; ids 40001 to 40093 and 50001 to
// 50004 carry commands (40007 to 40017 carry none), every other id does
// nothing. Commands whose dialogs or actions are not built yet go to one
// notice that tells the user so.
#pragma once

#include <string_view>

namespace editing {

enum class CommandRoute {
    nothing,
    new_campaign,
    open,
    save,
    save_as,
    exit,
    undo,
    redo,
    lock_scroll,
    unlock_scroll,
    draw_mode,
    select_mode,
    remove_mode,
    edit_layer,
    // A dialog of the window's registry, shown modally.
    dialog,
    refresh_bitmaps,
    change_video_mode,
    help_topics,
    video_acceleration,
    not_built,
};

CommandRoute command_route(int id);
// The route's name, for messages in tests.
std::string_view route_name(CommandRoute route);

}  // namespace editing
