// The commands that show a map tool dialog, and what each does around it:
// the go-to command centres the view on the chosen tile and marks it; the
// owner command lets the dialog assign the tiles, then brings the convoy
// lists and the screen up to date; the rename and properties commands run
// their dialogs as the document's table of dialog commands says (the
// history emptied first, since what their dialogs change cannot be undone).
#include "campaign_files/map_repairs.hpp"
#include "dialogs/map_tools/select_map_position_dialog.hpp"
#include "document/convoy_lists.hpp"
#include "editing/editor_main_window.hpp"
#include "platform/codes.hpp"
#include "texts/command_ids.hpp"

namespace editing {

void EditorMainWindow::set_owner_controller(std::int32_t owner, std::int32_t controller) {
    const model::Ref<model::CAMPAIGN> campaign = this->campaign();
    if (!campaign) return;
    const auto& selection = selection_list();
    const bool any = selection && !selection->is_empty();
    if (any) commands_->document().begin_edit();
    if (any) document::set_owner_controller(*campaign, *selection, owner, controller, owner_controller_repairs());
    if (drawing_) {
        drawing_->draw_map_layers_on_map_surface();
        drawing_->redraw_mini_map();
        drawing_->draw_map_to_screen();
    }
    commands_->document().commit_pending_edit();
}

document::OwnerControllerRepairs EditorMainWindow::owner_controller_repairs() {
    const std::int32_t w = map_width(), h = map_height();
    return {[this, w, h] { campaign_files::verify_integrity_of_unit_map(*commands_->game(), w, h); },
            [this, w, h] { campaign_files::verify_integrity_of_capitals_list(*campaign(), w, h); },
            [this, w, h] { campaign_files::verify_integrity_of_industrial_centers_list(*campaign(), w, h); },
            [this, w, h] { campaign_files::verify_integrity_of_supply_centers_list(*campaign(), w, h); }};
}

void EditorMainWindow::map_tool_dialog_command(int id) {
    namespace c = texts::command;
    auto to_screen = [this] {
        if (drawing_) drawing_->draw_map_to_screen();
    };
    auto empty_selection = [this] {
        if (drawing_) drawing_->erase_selection_list_on_map_surface();
        else if (selection_list()) selection_list()->wipe_out();
    };
    switch (id) {
        case c::select_map_position: {
            STRATEGY_GAME_WINDOW::change_cursot_to_wait();
            auto& dialog = dynamic_cast<dialogs::SELECT_MAP_POSITION_DIALOG&>(select_map_position_dialog());
            if (dialog.activate() == platform::answer::ok && drawing_) {
                const model::MAP_POSITION& p = *dialog.center_position();
                drawing_->center_map_on_map_position(p, true);
                // The last row of an odd column has no whole tile to mark.
                if (!(p.x() % 2 == 1 && p.y() == map_height() - 1))
                    drawing_->draw_sprite_on_map_surface(drawing_->yellow_tile_outline_surface,
                                                         drawing_->yellow_tile_outline_sprite.get(), p.x(), p.y());
                to_screen();
            }
            STRATEGY_GAME_WINDOW::change_cursor_to_default();
            break;
        }
        case c::set_tile_owner_controller:
            STRATEGY_GAME_WINDOW::change_cursot_to_wait();
            // OK has assigned the tiles; whatever the answer, the screen
            // and the convoy lists follow the campaign.
            set_owner_controller_dialog().activate();
            if (engine::GAME* game = commands_->game()) document::handle_convoy_event_lists(*game);
            if (drawing_) drawing_->draw_map_layers_on_map_surface();
            to_screen();
            if (engine::GAME* game = commands_->game())
                campaign_files::run_repairs(campaign_files::EditKind::owner_controller_dialog, *game,
                                            {map_width(), map_height(), commands_->three_d_units()});
            empty_selection();
            to_screen();
            STRATEGY_GAME_WINDOW::change_cursor_to_default();
            break;
        case c::rename:
        case c::properties:
            STRATEGY_GAME_WINDOW::change_cursot_to_wait();
            commands_->document().run_dialog(id, [&] { return (id == c::rename ? rename_dialog() : properties_dialog()).activate(); });
            empty_selection();
            to_screen();
            STRATEGY_GAME_WINDOW::change_cursor_to_default();
            break;
        default: break;
    }
}

}  // namespace editing
