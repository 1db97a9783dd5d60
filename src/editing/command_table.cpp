#include "editing/command_table.hpp"

namespace editing {

CommandRoute command_route(int id) {
    if (id > 50001) {
        switch (id) {
            case 50002: return CommandRoute::change_video_mode;
            case 50003: return CommandRoute::help_topics;
            case 50004: return CommandRoute::video_acceleration;
            default: return CommandRoute::nothing;
        }
    }
    if (id == 50001) return CommandRoute::refresh_bitmaps;
    if (id < 40001 || id > 40093) return CommandRoute::nothing;
    if (id >= 40007 && id <= 40017) return CommandRoute::nothing;
    if (id >= 40026 && id <= 40035) return CommandRoute::edit_layer;
    switch (id) {
        case 40001: return CommandRoute::new_campaign;
        case 40002: return CommandRoute::open;
        case 40003: return CommandRoute::save;
        case 40004: return CommandRoute::save_as;
        case 40018: return CommandRoute::exit;
        case 40019: return CommandRoute::undo;
        case 40020: return CommandRoute::redo;
        case 40021: return CommandRoute::lock_scroll;
        case 40022: return CommandRoute::unlock_scroll;
        case 40023: return CommandRoute::draw_mode;
        case 40024: return CommandRoute::select_mode;
        case 40025: return CommandRoute::remove_mode;
        // The about dialog is the one dialog command whose action is only
        // to show its dialog.
        case 40075: return CommandRoute::dialog;
        default: return CommandRoute::not_built;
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
        case CommandRoute::lock_scroll: return "lock_scroll";
        case CommandRoute::unlock_scroll: return "unlock_scroll";
        case CommandRoute::draw_mode: return "draw_mode";
        case CommandRoute::select_mode: return "select_mode";
        case CommandRoute::remove_mode: return "remove_mode";
        case CommandRoute::edit_layer: return "edit_layer";
        case CommandRoute::dialog: return "dialog";
        case CommandRoute::refresh_bitmaps: return "refresh_bitmaps";
        case CommandRoute::change_video_mode: return "change_video_mode";
        case CommandRoute::help_topics: return "help_topics";
        case CommandRoute::video_acceleration: return "video_acceleration";
        case CommandRoute::not_built: return "not_built";
    }
    return "?";
}

}  // namespace editing
