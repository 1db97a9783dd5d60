/*
 * Maps each command id the window receives to the route that handles it, and maps the window's
 * keys and characters to command ids. command_route matches four ids before any range test. It
 * then rejects ids outside the menu's range or in the gap between Export and Exit, matches single
 * ids, and last checks the ranges of unit orders, campaign dialogs and style choices.
 * key_down_command, char_command and palette_step_of give 0 for input that carries no command, and
 * route_name gives each route a fixed name.
 */
#include "editing/command_table.hpp"

#include "platform/codes.hpp"
#include "texts/command_ids.hpp"

namespace editing {

CommandRoute command_route(int id) {
    namespace c = texts::command;
    // These four are matched before the range tests, so they get their routes wherever their ids
    // lie.
    switch (id) {
        case c::refresh_bitmaps: return CommandRoute::refresh_bitmaps;
        case c::change_video_mode: return CommandRoute::change_video_mode;
        case c::help_topics: return CommandRoute::help_topics;
        case c::video_acceleration: return CommandRoute::video_acceleration;
        default: break;
    }
    // The menu's ids run from New to the last export; the ids between Export
    // and Exit carry no command.
    if (id < c::new_campaign || id > c::export_dates) return CommandRoute::nothing;
    if (id > c::export_data && id < c::exit) return CommandRoute::nothing;
    // Tested only after both refusals, so only an id inside the menu range and outside the gap can
    // reach the layer route.
    if (id >= c::edit_tile_layer && id <= c::edit_weather_layer) return CommandRoute::edit_layer;
    switch (id) {
        case c::new_campaign: return CommandRoute::new_campaign;
        case c::open: return CommandRoute::open;
        case c::save: return CommandRoute::save;
        case c::save_as: return CommandRoute::save_as;
        case c::exit: return CommandRoute::exit;
        case c::undo: return CommandRoute::undo;
        case c::redo: return CommandRoute::redo;
        // The four view toggles share one route, and the handler tells them apart by id.
        case c::grid:
        case c::all_layers:
        case c::national_colors:
        case c::borders: return CommandRoute::view_switch;
        case c::lock_scroll: return CommandRoute::lock_scroll;
        case c::unlock_scroll: return CommandRoute::unlock_scroll;
        case c::draw: return CommandRoute::draw_mode;
        case c::select_items: return CommandRoute::select_mode;
        case c::remove_items: return CommandRoute::remove_mode;
        // The about dialog is the one dialog command whose action is only
        // to show its dialog.
        case c::about: return CommandRoute::dialog;
        // These four ids share the map tool dialog route.
        case c::set_tile_owner_controller:
        case c::rename:
        case c::properties:
        case c::select_map_position: return CommandRoute::map_tool_dialog;
        // These eight ids share the map command route.
        case c::edit_map_size:
        case c::shift_contents:
        case c::set_weather_zone:
        case c::cancel:
        case c::move:
        case c::delete_item:
        case c::transport:
        case c::amphibious_transport: return CommandRoute::map_command;
        case c::import_data: return CommandRoute::import_data;
        case c::export_data: return CommandRoute::export_data;
        case c::mini_map: return CommandRoute::mini_map;
        case c::three_d_units:
        case c::military_units: return CommandRoute::unit_style;
        case c::import_map_indexes: return CommandRoute::import_map_indexes;
        case c::export_map_positions: return CommandRoute::export_map_positions;
        case c::export_dates: return CommandRoute::export_dates;
        default: break;
    }
    // The ranges come after the single ids, so an id matched above keeps its own route even if it
    // falls within one of these ranges.
    if (id >= c::cmd_hunt && id <= c::cmd_mix) return CommandRoute::unit_order;
    if (id >= c::edit_campaign_data && id <= c::edit_event_scripts) return CommandRoute::campaign_dialog;
    if (id >= c::red_border_style_1 && id <= c::naval_counter_none) return CommandRoute::style_choice;
    // Every id of the ranges above has its command.
    return CommandRoute::nothing;
}

int key_down_command(int virtual_key, bool initialized) {
    namespace c = texts::command;
    namespace k = platform::virtual_key;
    // F1 is answered before the initialized test, so help works before a campaign is open; F3 to
    // F8 give 0 until then.
    if (virtual_key == k::f1) return c::help_topics;
    if (!initialized) return 0;
    switch (virtual_key) {
        case k::f3: return c::refresh_bitmaps;
        case k::f4: return c::change_video_mode;
        case k::f5: return c::import_map_indexes;
        case k::f6: return c::export_map_positions;
        case k::f7: return c::export_dates;
        case k::f8: return c::video_acceleration;
        default: return 0;
    }
}

int char_command(int character) {
    // Ctrl and a letter give the letter's place in the alphabet.
    constexpr int ctrl_y = 'Y' - 'A' + 1;
    constexpr int ctrl_z = 'Z' - 'A' + 1;
    switch (character) {
        case ctrl_z: return texts::command::undo;
        case ctrl_y: return texts::command::redo;
        default: return 0;
    }
}

// '+' steps forward by one and '-' back by one; any other character, '=' included, gives 0, which
// means no step.
int palette_step_of(int character) {
    switch (character) {
        case '+': return 1;
        case '-': return -1;
        default: return 0;
    }
}

std::string_view route_name(CommandRoute route) {
    switch (route) {
        case CommandRoute::nothing: return "nothing";
        case CommandRoute::new_campaign: return "new_campaign";
        case CommandRoute::open: return "open";
        case CommandRoute::save: return "save";
        case CommandRoute::save_as: return "save_as";
        case CommandRoute::exit: return "exit";
        case CommandRoute::undo: return "undo";
        case CommandRoute::redo: return "redo";
        case CommandRoute::view_switch: return "view_switch";
        case CommandRoute::lock_scroll: return "lock_scroll";
        case CommandRoute::unlock_scroll: return "unlock_scroll";
        case CommandRoute::draw_mode: return "draw_mode";
        case CommandRoute::select_mode: return "select_mode";
        case CommandRoute::remove_mode: return "remove_mode";
        case CommandRoute::edit_layer: return "edit_layer";
        case CommandRoute::dialog: return "dialog";
        case CommandRoute::map_tool_dialog: return "map_tool_dialog";
        case CommandRoute::campaign_dialog: return "campaign_dialog";
        case CommandRoute::refresh_bitmaps: return "refresh_bitmaps";
        case CommandRoute::change_video_mode: return "change_video_mode";
        case CommandRoute::help_topics: return "help_topics";
        case CommandRoute::video_acceleration: return "video_acceleration";
        case CommandRoute::mini_map: return "mini_map";
        case CommandRoute::style_choice: return "style_choice";
        case CommandRoute::unit_style: return "unit_style";
        case CommandRoute::import_data: return "import_data";
        case CommandRoute::export_data: return "export_data";
        case CommandRoute::import_map_indexes: return "import_map_indexes";
        case CommandRoute::export_map_positions: return "export_map_positions";
        case CommandRoute::export_dates: return "export_dates";
        case CommandRoute::map_command: return "map_command";
        case CommandRoute::unit_order: return "unit_order";
    }
    // Every enumerator has its name, so "?" is reached only for a value outside the enumeration,
    // such as one made by a cast.
    return "?";
}

}  // namespace editing
