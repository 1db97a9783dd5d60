#include "editing/command_table.hpp"

namespace editing {

COMMAND_ROUTE command_route(int id) {
    if (id > 50001) {
        switch (id) {
            case 50002: return COMMAND_ROUTE::change_video_mode;
            case 50003: return COMMAND_ROUTE::help_topics;
            case 50004: return COMMAND_ROUTE::video_acceleration;
            default: return COMMAND_ROUTE::nothing;
        }
    }
    if (id == 50001) return COMMAND_ROUTE::refresh_bitmaps;
    if (id < 40001 || id > 40093) return COMMAND_ROUTE::nothing;
    if (id >= 40007 && id <= 40017) return COMMAND_ROUTE::nothing;
    if (id >= 40026 && id <= 40035) return COMMAND_ROUTE::edit_layer;
    switch (id) {
        case 40001: return COMMAND_ROUTE::new_campaign;
        case 40002: return COMMAND_ROUTE::open;
        case 40003: return COMMAND_ROUTE::save;
        case 40004: return COMMAND_ROUTE::save_as;
        case 40018: return COMMAND_ROUTE::exit;
        case 40019: return COMMAND_ROUTE::undo;
        case 40020: return COMMAND_ROUTE::redo;
        case 40021: return COMMAND_ROUTE::lock_scroll;
        case 40022: return COMMAND_ROUTE::unlock_scroll;
        case 40023: return COMMAND_ROUTE::draw_mode;
        case 40024: return COMMAND_ROUTE::select_mode;
        case 40025: return COMMAND_ROUTE::remove_mode;
        // The about dialog is the one dialog command whose action is only
        // to show its dialog.
        case 40075: return COMMAND_ROUTE::dialog;
        default: return COMMAND_ROUTE::not_built;
    }
}

std::string_view route_name(COMMAND_ROUTE route) {
    switch (route) {
        case COMMAND_ROUTE::nothing: return "nothing";
        case COMMAND_ROUTE::new_campaign: return "new_campaign";
        case COMMAND_ROUTE::open: return "open";
        case COMMAND_ROUTE::save: return "save";
        case COMMAND_ROUTE::save_as: return "save_as";
        case COMMAND_ROUTE::exit: return "exit";
        case COMMAND_ROUTE::undo: return "undo";
        case COMMAND_ROUTE::redo: return "redo";
        case COMMAND_ROUTE::lock_scroll: return "lock_scroll";
        case COMMAND_ROUTE::unlock_scroll: return "unlock_scroll";
        case COMMAND_ROUTE::draw_mode: return "draw_mode";
        case COMMAND_ROUTE::select_mode: return "select_mode";
        case COMMAND_ROUTE::remove_mode: return "remove_mode";
        case COMMAND_ROUTE::edit_layer: return "edit_layer";
        case COMMAND_ROUTE::dialog: return "dialog";
        case COMMAND_ROUTE::refresh_bitmaps: return "refresh_bitmaps";
        case COMMAND_ROUTE::change_video_mode: return "change_video_mode";
        case COMMAND_ROUTE::help_topics: return "help_topics";
        case COMMAND_ROUTE::video_acceleration: return "video_acceleration";
        case COMMAND_ROUTE::not_built: return "not_built";
    }
    return "?";
}

}  // namespace editing
