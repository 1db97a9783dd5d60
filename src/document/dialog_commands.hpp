// What the commands that show a dialog do with the undo history around it,
// in one table: which of them empty the history before the dialog (what
// their dialogs write can then never be undone silently, as a step the user
// did not make), and which run their dialog inside an edit transaction that
// Cancel gives up, so that Cancel puts back every value the dialog wrote
// while it was open.
//
// A command missing from the table keeps the history: its dialog writes
// through edits of its own (the owner and controller of the selected tiles,
// say), each one undo step.
#pragma once

#include <functional>
#include <span>

#include "document/undo_history.hpp"
#include "model/records/campaign.hpp"

namespace document {

struct DialogCommand {
    int command = 0;
    // Undo and redo are emptied before the dialog, and what the dialog
    // wrote leaves no undo step after it.
    bool empties_history = false;
    // The dialog runs inside a transaction: Cancel aborts it, which puts
    // the campaign back as it was when the dialog opened.
    bool cancel_puts_back = false;
};

std::span<const DialogCommand> dialog_commands();
// The row of the command; a row that does nothing for a command missing
// from the table.
DialogCommand dialog_command(int command);

// Shows a command's dialog (`show` answers the dialog's result) on the
// history and open campaign given, as the command's row says; answers the
// dialog's result. The document's `run_dialog` uses it; a test without a
// whole document can too.
int run_dialog(UndoHistory& history, const model::Ref<model::CAMPAIGN>& campaign, int command,
               const std::function<int()>& show);

}  // namespace document
