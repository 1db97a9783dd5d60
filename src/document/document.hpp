// The open campaign and its edits, without a window: the rules engine object
// whose `campaign` is the open campaign, the file name, the undo history and
// the last saved state.
//
// Every edit of the open campaign runs as a transaction on the document:
// `begin_edit` records the undo point just before the campaign changes,
// `commit_edit` the redo point once the edit is complete, `abort_edit` puts
// the campaign back as it was at `begin_edit`. An edit made with the mouse
// spans events: its undo point is recorded at the button press (or at the
// first change of a stroke) and it is committed when the button goes up, by
// `commit_pending_edit`, which records a redo point only when the last undo
// point still waits for one. The window shows the wait cursor for an edit
// through the busy hook it sets; the document itself shows nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "document/saved_state.hpp"
#include "document/undo_history.hpp"
#include "engine/game.hpp"
#include "model/records/campaign.hpp"

namespace document {

// Whether an edit shows the wait cursor from its start.
enum class Wait { no, show };

class Document {
public:
    explicit Document(std::size_t undo_memory_budget = UndoHistory::default_memory_budget());
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // ---- The open campaign ---------------------------------------------------

    engine::GAME* game() const { return game_.get(); }
    // Null while no campaign is open.
    model::Ref<model::CAMPAIGN> campaign() const;
    // The campaign of `game` becomes the open campaign (null: none is open).
    // The history and the last saved state are left to the caller, which
    // empties and sets them at the points its command gives.
    void replace_game(std::unique_ptr<engine::GAME> game, model::Ref<engine::OPTIONS> options);
    // The file name of the open campaign; empty for a campaign never saved.
    const std::string& file_name() const { return file_name_; }
    void set_file_name(std::string file_name) { file_name_ = std::move(file_name); }

    UndoHistory& history() { return history_; }
    const UndoHistory& history() const { return history_; }
    SavedState& saved_state() { return saved_; }
    // Whether the open campaign differs from its last saved state (false
    // while none is open).
    bool unsaved_changes();
    // The engine's map size follows the open campaign's tile map (after undo,
    // redo or an import brought another size).
    void follow_map_size();

    // Puts back the campaign before the last edit in effect (after the next
    // undone one); false when there was nothing to undo (redo) and nothing
    // changed.
    bool undo();
    bool redo();

    // ---- The edit transaction ------------------------------------------------

    // Asked to show the wait cursor when an edit begins with `Wait::show`.
    void set_busy_hook(std::function<void()> hook) { busy_ = std::move(hook); }

    // The campaign is about to change: its undo point is recorded (nothing
    // while no campaign is open).
    void begin_edit(Wait wait = Wait::no);
    // The steps of a stroke after the first: an undo point only when the
    // last one already has its redo point (the press edited nothing, so the
    // stroke's first change begins its edit).
    void begin_edit_unless_pending();
    // The edit is complete: its redo point is recorded.
    void commit_edit();
    // The left button went up, or a command that may have begun an edit is
    // done: the edit that waits for its redo point gets it.
    void commit_pending_edit();
    // Whether the last undo point still waits for its redo point.
    bool edit_pending() const { return history_.redo_point_pending(); }
    // The edit begun is given up: the campaign goes back to its state at
    // `begin_edit`, and that undo point goes from the history.
    void abort_edit();

    // Shows the dialog of a command (`show` answers its result) with what
    // the command does to the history around it, as the one table of
    // dialog_commands.hpp says; answers the dialog's result.
    int run_dialog(int command, const std::function<int()>& show);

    // The change journal of the open campaign: the history's states and the
    // saved state's mark are kept in it.
    model::ChangeJournal& journal() { return journal_; }

private:
    // Made first, it goes after the campaign does, so that closing walks
    // nothing.
    model::ChangeJournal journal_;
    std::unique_ptr<engine::GAME> game_;
    model::Ref<engine::OPTIONS> options_;
    std::string file_name_;
    UndoHistory history_;
    SavedState saved_;
    std::function<void()> busy_;
};

}  // namespace document
