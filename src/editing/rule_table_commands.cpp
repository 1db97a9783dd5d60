// The commands that show a rule table dialog. Each empties the undo history
// first: the dialog changes the campaign outside it, and an undo would
// otherwise bring back a campaign without those changes. After the combat
// dialog no unit keeps more experience than the new maximum; after the
// movement cost dialog the terrain on the map takes the new costs.
#include "campaign_files/rule_table_integrity.hpp"
#include "editing/editor_main_window.hpp"
#include "shell/dialog_registry.hpp"
#include "texts/command_ids.hpp"

namespace editing {

void EditorMainWindow::rule_table_dialog_command(int id) {
    namespace c = texts::command;
    const shell::RegisteredDialog* entry = shell::registered_dialog_for_command(id);
    if (!entry) return;
    commands_->history().clear();
    STRATEGY_GAME_WINDOW::change_cursot_to_wait();
    dialog_registry().modal_dialog(entry->accessor).activate();
    STRATEGY_GAME_WINDOW::change_cursor_to_default();
    engine::GAME* game = commands_->game();
    if (!game) return;
    if (id == c::edit_combat_data) campaign_files::verify_integrity_of_combat_values(*game);
    if (id == c::edit_movement_cost_data) campaign_files::verify_integrity_of_movement_cost_values(*game);
}

}  // namespace editing
