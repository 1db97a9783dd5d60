/*
 * Keeps a fixed table of dialog commands, each with two flags, and wraps the showing of a dialog
 * in the history handling that those flags call for. dialog_command finds a row by linear search.
 * run_dialog empties the history first where the row says so. For rows that put values back on
 * Cancel, it also places an undo point before show, and afterwards withdraws it, clears the
 * history or sets a redo point, depending on the answer.
 */
#include "document/dialog_commands.hpp"

#include <array>

#include "platform/codes.hpp"
#include "texts/command_ids.hpp"

namespace document {

namespace {

namespace c = texts::command;

// Every row empties the history; only properties also runs in a transaction.
constexpr std::array<DialogCommand, 17> rows{{
    //  command                              empties  puts back
    {c::edit_campaign_data, true, false},
    {c::edit_country_data, true, false},
    {c::edit_weather_data, true, false},
    {c::edit_economy_data, true, false},
    {c::edit_terrain_data, true, false},
    {c::edit_resource_data, true, false},
    {c::edit_movement_cost_data, true, false},
    {c::edit_combat_data, true, false},
    {c::edit_naval_damage_data, true, false},
    {c::edit_reinforce_reformation_data, true, false},
    {c::edit_morale_data, true, false},
    {c::edit_ai_scripts, true, false},
    {c::edit_event_scripts, true, false},
    {c::edit_map_size, true, false},
    {c::shift_contents, true, false},
    {c::rename, true, false},
    {c::properties, true, true},
}};

}  // namespace

std::span<const DialogCommand> dialog_commands() { return rows; }

DialogCommand dialog_command(int command) {
    for (const DialogCommand& row : rows)
        if (row.command == command) return row;
    // An unknown command gets an all-false row, so the history is left untouched.
    return {command, false, false};
}

int run_dialog(UndoHistory& history, const model::Ref<model::CAMPAIGN>& campaign, int command,
               const std::function<int()>& show) {
    const DialogCommand row = dialog_command(command);
    if (row.empties_history) history.clear();
    // Without an open campaign, no undo point is set and Cancel puts nothing back.
    const bool transaction = row.cancel_puts_back && campaign;
    if (transaction) history.set_undo_point(campaign);
    const int answer = show();
    if (transaction) {
        if (answer == platform::answer::cancel) history.withdraw_undo_point();
        // What the dialog kept stays, as no step: the history was emptied
        // before it.
        else if (row.empties_history) history.clear();
        else if (history.redo_point_pending()) history.set_redo_point(campaign);
    }
    return answer;
}

}  // namespace document
