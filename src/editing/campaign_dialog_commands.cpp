/*
 * Runs the campaign menu's dialog commands from a table. Each command id finds its row, which
 * gives the registry accessor of its modal dialog, whether the map selection is erased first,
 * whether a saved file name is required and which follow-up step comes after. run shows the wait
 * cursor, keeps the campaign centre from before the dialog, has the document run the dialog, then
 * reads the game and campaign again and takes the row's follow-up step. That step may repair a
 * kind of campaign data, redraw the map or update the country controllers. The follow-up runs even
 * when the dialog was refused for lack of a file name, and the default cursor comes back only when
 * the dialog was shown.
 */
#include "editing/campaign_dialog_commands.hpp"

#include <array>

#include "campaign_files/country_occupier.hpp"
#include "campaign_files/map_repairs.hpp"
#include "dialogs/country/country_update_list.hpp"
#include "document/convoy_lists.hpp"
#include "model/deep.hpp"
#include "platform/codes.hpp"
#include "texts/command_ids.hpp"

namespace editing {

namespace {

namespace c = texts::command;
using A = AfterCampaignDialog;

// The rows for the ids that command_route sends to campaign_dialog, in the field order of
// CampaignDialogCommand. Only the country data row erases the selection first, and only the two
// script rows need a file name.
constexpr std::array<CampaignDialogCommand, 13> rows{{
    //  command                        accessor                        selection  file   after
    {c::edit_campaign_data, "campaign_data_dialog", false, false, A::recentre},
    {c::edit_country_data, "country_data_dialog", true, false, A::country_update},
    {c::edit_weather_data, "weather_zone_dialog", false, false, A::weather_map},
    {c::edit_economy_data, "economy_dialog", false, false, A::countdown_limit},
    {c::edit_terrain_data, "terrain_dialog", false, false, A::nothing},
    {c::edit_resource_data, "resource_dialog", false, false, A::nothing},
    {c::edit_movement_cost_data, "movement_cost_dialog", false, false, A::movement_costs},
    {c::edit_combat_data, "combat_dialog", false, false, A::combat_values},
    {c::edit_naval_damage_data, "naval_damage_dialog", false, false, A::nothing},
    {c::edit_reinforce_reformation_data, "reinforce_reformation_dialog", false, false, A::nothing},
    {c::edit_morale_data, "morale_dialog", false, false, A::nothing},
    {c::edit_ai_scripts, "ai_script_dialog", false, true, A::nothing},
    {c::edit_event_scripts, "event_script_dialog", false, true, A::convoys_and_screen},
}};

// Two absent positions are equal, and an absent one never equals a present one; otherwise x and y
// decide, so (3,4) matches (3,4) but not (3,5).
bool same_position(const model::Ref<model::MAP_POSITION>& a, const model::Ref<model::MAP_POSITION>& b) {
    if (!a || !b) return !a && !b;
    return a->x() == b->x() && a->y() == b->y();
}

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const CampaignDialogCommand> campaign_dialog_commands() { return rows; }

// A linear search over the table; the pointer refers into the static table, and an unknown id
// gives null, which run treats as no command.
const CampaignDialogCommand* campaign_dialog_row(int id) {
    for (const CampaignDialogCommand& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

void CampaignDialogCommands::run(int id) {
    const CampaignDialogCommand* row = campaign_dialog_row(id);
    if (!row) return;
    engine::GAME* game = commands_.game();
    // Redraws the layers onto the map surface, then copies that surface to the screen; it does
    // nothing while there is no drawing object.
    const auto to_screen = [this] {
        if (!drawing_) return;
        drawing_->draw_map_layers_on_map_surface();
        drawing_->draw_map_to_screen();
    };

    // Asks the document to repair one kind of campaign data, passing the current 3D-units setting
    // along.
    const auto repair = [&](campaign_files::EditKind kind) {
        commands_.document().repair({kind, commands_.three_d_units()});
    };

    bool shown = false;
    model::Ref<model::MAP_POSITION> old_center;
    // A row that needs a file name is refused with the campaign-name warning while the campaign
    // has none; the dialog is then not shown, but the row's follow-up below still runs.
    if (row->needs_file_name && commands_.file_name().empty()) {
        prompts_.message_box(prompts_.localized_text("#WARNING=") + ":  " +
                                 prompts_.localized_text("#CAMPAIGN_NAME_WARNING=") + "\t",
                             prompts_.localized_text("#EDITOR_TITLE="),
                             platform::box_style::ok | platform::box_style::icon_exclamation);
    } else {
        if (row->empties_selection) viewport_.erase_selection_list_on_map_surface();
        prompts_.change_cursot_to_wait();
        // The centre the campaign data dialog shows when it opens.
        if (const model::Ref<model::CAMPAIGN> c = commands_.campaign()) old_center = model::deep_copy(c->center_position());
        // The document runs the dialog around a callback that activates the modal dialog of the
        // row's accessor; the follow-up does not depend on the dialog's answer.
        commands_.document().run_dialog(row->id, [&] { return dialogs_.modal_dialog(row->accessor).activate(); });
        shown = true;
    }
    // The game and campaign are read again after the dialog instead of being reused, so the
    // follow-up works on whatever the commands hold once it closes.
    game = commands_.game();
    const model::Ref<model::CAMPAIGN> campaign = commands_.campaign();

    switch (row->after) {
        case A::nothing: break;
        case A::recentre:
            // Recentres only with a game, a drawing object and a centre that differs from the kept
            // one; a centre moved from (10,12) to (10,14) recentres, and an unchanged one does
            // not.
            if (game && !same_position(campaign->center_position(), old_center) && drawing_ &&
                campaign->center_position())
                drawing_->center_map_on_map_position(*campaign->center_position(), true);
            break;
        case A::country_update: country_update(); break;
        case A::weather_map:
            repair(campaign_files::EditKind::weather_zones);
            to_screen();
            break;
        case A::countdown_limit:
            // Caps the countdown at the turns left: a start of 30 with 20 turns remaining becomes
            // 20, while a start of 15 stays.
            if (game && campaign->countdown_start() > game->turns_remaining())
                campaign->set_countdown_start(game->turns_remaining());
            break;
        case A::movement_costs: repair(campaign_files::EditKind::movement_costs); break;
        case A::combat_values: repair(campaign_files::EditKind::combat_values); break;
        case A::convoys_and_screen:
            // For the event script row this also runs after the file-name refusal: it rebuilds the
            // convoy lists from the game, redraws the map and updates the main window.
            if (game) document::handle_convoy_event_lists(*game);
            to_screen();
            frame_.main_window().update_window();
            break;
    }
    // Only the path that showed the dialog set the wait cursor, so only that path restores the
    // default cursor.
    if (shown) prompts_.change_cursor_to_default();
}

// After the country data dialog: the convoy lists, the mirror status, the
// unit values, the controllers of the countries the dialog changed, then the
// map. The status bar says the editor is busy meanwhile.
void CampaignDialogCommands::country_update() {
    engine::GAME* game = commands_.game();
    // The updating flag stays set over every step below and is cleared only at the end.
    state_.set_updating(true);
    prompts_.change_cursot_to_wait();
    if (game) document::handle_convoy_event_lists(*game);
    document::Document& document = commands_.document();
    document.repair({campaign_files::EditKind::country_data_map, commands_.three_d_units()});
    frame_.main_window().update_window();
    prompts_.set_status_text(prompts_.localized_text("#UPDATING="));
    if (game) {
        // The value repair and the occupier update need a game; the map repair above runs without
        // one.
        document.repair({campaign_files::EditKind::country_data_values, commands_.three_d_units()});
        // The countries the dialog changed get their occupiers worked out
        // again, from the copy it kept of the countries before it.
        if (auto* updates = dynamic_cast<dialogs::CountryUpdateList*>(&dialogs_.modal_dialog("country_data_dialog"))) {
            // The list is built first, then used for the occupiers over the map's full width and
            // height, and only then is the dialog's kept copy reset, so the next dialog starts
            // from the countries as they are now.
            updates->set_update_list();
            campaign_files::update_country_occupier(*game, viewport_.map_width(), viewport_.map_height(),
                                                    updates->update_list(), false);
            updates->reset_original_country_array();
        }
    }
    // The map is drawn once all the dialog brought is in: the occupiers
    // worked out last may give tiles other controllers, whose colours the
    // map and the mini map show (hidden or not).
    if (drawing_) {
        drawing_->draw_map_layers_on_map_surface();
        drawing_->draw_map_to_screen();
        // The mini map is redrawn along with the main map, because the controllers may have
        // changed.
        drawing_->redraw_mini_map();
    }
    prompts_.set_status_text(prompts_.localized_text("#FOR_HELP="));
    prompts_.change_cursor_to_default();
    // New build limits and names reach the add-unit dialog when it is shown.
    map_.refresh_add_unit_dialog(-1);
    // The floating mini map is repainted only while it is visible.
    if (mini_map_.visible()) mini_map_.repaint();
    state_.set_updating(false);
}

}  // namespace editing
