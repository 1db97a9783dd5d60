// How a command id is routed. Every menu entry, pop-up entry, tool-bar
// button and command key arrives as one id; ids 40001 to 40093 and 50001 to
// 50004 carry commands (40007 to 40017 carry none), every other id does
// nothing.
//
// The keys of the main window: the characters of Ctrl+Z and Ctrl+Y, and the
// function keys F1 and F3 to F8, each stand for the command whose menu
// label shows it; "+" and "-" are the map's own keys. No other key is a command; in particular Ctrl+N, Ctrl+O
// and Ctrl+S are not.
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
    // Grid, all layers, national colours and borders, on and off.
    view_switch,
    lock_scroll,
    unlock_scroll,
    draw_mode,
    select_mode,
    remove_mode,
    edit_layer,
    // A dialog of the window's registry, shown modally.
    dialog,
    // A map tool dialog, with what its command does around it (the undo
    // history, the selection, the view).
    map_tool_dialog,
    // A dialog of the campaign menu: the undo history is emptied first,
    // since its changes are made outside it; what follows the dialog is the
    // command's own (campaign_dialog_commands.hpp).
    campaign_dialog,
    refresh_bitmaps,
    change_video_mode,
    help_topics,
    video_acceleration,
    // The mini-map window shown or closed.
    mini_map,
    // One style of a group of preferences: border style, land or naval
    // counters; or the unit pictures, 3D or military.
    style_choice,
    unit_style,
    // Campaign parts from and to a folder of data files.
    import_data,
    export_data,
    // The tile layer from a text file of tile indexes; the selected
    // positions and the turn dates to text files.
    import_map_indexes,
    export_map_positions,
    export_dates,
    // The map commands: map size, shift, weather zone, the pop-ups' cancel,
    // move, delete and the two transports.
    map_command,
    // The standing orders of the unit at the selected position.
    unit_order,
};

CommandRoute command_route(int id);

// The command of a key the window receives (F1 at any time, F3 to F8 only
// while a campaign is open), or 0.
int key_down_command(int virtual_key, bool initialized);
// The command of a character the window receives (Ctrl+Z undo, Ctrl+Y
// redo), or 0.
int char_command(int character);
// The character of Esc, which minimises the window.
inline constexpr int escape_character = 27;
// "+" and "-" in draw mode step the object under the cursor through the
// palette: the step of a character, +1, -1 or 0 for any other.
int palette_step_of(int character);
// The route's name, for messages in tests.
std::string_view route_name(CommandRoute route);

}  // namespace editing
