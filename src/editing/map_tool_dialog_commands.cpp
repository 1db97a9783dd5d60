#include "editing/map_tool_dialog_commands.hpp"

#include "campaign_files/map_repairs.hpp"
#include "dialogs/map_tools/select_map_position_dialog.hpp"
#include "document/convoy_lists.hpp"
#include "document/weather_zones.hpp"
#include "platform/codes.hpp"
#include "texts/command_ids.hpp"

namespace editing {

void MapToolDialogCommands::set_owner_controller(std::int32_t owner, std::int32_t controller) {
    if (!document_.campaign()) return;
    const PositionList* selection = map_.selection_list();
    if (selection && !selection->is_empty()) {
        // The map and the mini map are drawn again, by the listener, once
        // the repairs are done.
        document::set_owner_controller(document_, *selection, owner, controller,
                                       map_.checked(texts::command::three_d_units));
    } else {
        // Nothing changed; the view is drawn again all the same, as the
        // command always has.
        viewport_.draw_map_layers_on_map_surface();
        viewport_.redraw_mini_map();
        viewport_.draw_map_to_screen();
        document_.commit_pending_edit();
    }
}

void MapToolDialogCommands::set_weather_map_data(std::int32_t zone) {
    PositionList* selection = map_.selection_list();
    if (!selection) return;
    document::set_weather_map_data(document_, *selection, zone);
}

void MapToolDialogCommands::run(int id) {
    namespace c = texts::command;
    switch (id) {
        case c::select_map_position: {
            prompts_.change_cursot_to_wait();
            auto& dialog =
                dynamic_cast<dialogs::SELECT_MAP_POSITION_DIALOG&>(dialogs_.modal_dialog("select_map_position_dialog"));
            if (dialog.activate() == platform::answer::ok) {
                const model::MAP_POSITION& p = *dialog.center_position();
                viewport_.center_map_on_map_position(p, true);
                // The chosen tile's mark is laid as the selection's marks
                // are (the last row of an odd column has no whole tile to
                // mark).
                viewport_.draw_selection_mark(p);
                viewport_.draw_map_to_screen();
            }
            prompts_.change_cursor_to_default();
            break;
        }
        case c::set_tile_owner_controller:
            prompts_.change_cursot_to_wait();
            // OK has assigned the tiles; whatever the answer, the screen
            // and the convoy lists follow the campaign. The assignment's
            // redo point comes after all the dialog and this command write
            // in its wake, so that Redo gives them back with it.
            dialogs_.modal_dialog("set_owner_controller_dialog").activate();
            if (engine::GAME* game = document_.game()) document::handle_convoy_event_lists(*game);
            viewport_.draw_map_layers_on_map_surface();
            viewport_.draw_map_to_screen();
            document_.repair({campaign_files::EditKind::owner_controller_dialog, map_.checked(c::three_d_units)});
            document_.commit_pending_edit();
            viewport_.erase_selection_list_on_map_surface();
            viewport_.draw_map_to_screen();
            prompts_.change_cursor_to_default();
            break;
        case c::rename:
        case c::properties:
            prompts_.change_cursot_to_wait();
            document_.run_dialog(id, [&] {
                return dialogs_.modal_dialog(id == c::rename ? "rename_dialog" : "properties_dialog").activate();
            });
            viewport_.erase_selection_list_on_map_surface();
            viewport_.draw_map_to_screen();
            prompts_.change_cursor_to_default();
            break;
        default: break;
    }
}

}  // namespace editing
