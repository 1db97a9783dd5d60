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
//
// Views listen to the document: after each step of an edit, each commit,
// abort, undo and redo, and when another campaign comes in, the listeners
// hear what changed (`Change`). An edit names the repairs that follow it
// (its `EditKind`); the document runs them before it tells the listeners.
// Repairs that follow no edit (a layer chosen, a dialog done) run through
// the document too (`repair`), without an undo point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign_files/map_repairs.hpp"
#include "campaign_files/object_cells.hpp"
#include "document/change.hpp"
#include "document/saved_state.hpp"
#include "document/undo_history.hpp"
#include "engine/game.hpp"
#include "model/records/campaign.hpp"

namespace document {

// Whether an edit shows the wait cursor from its start.
enum class Wait { no, show };

// The repairs that follow an edit: its kind, the unit counter style shown
// (the mirror status follows it), and the kind whose repairs run right
// after the first's, for an edit followed by two runs.
struct Repairs {
    campaign_files::EditKind kind = campaign_files::EditKind::none;
    bool three_d_units = false;
    campaign_files::EditKind then = campaign_files::EditKind::none;
};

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
    // empties and sets them at the points its command gives. The listeners
    // hear of it (`Change::Cause::campaign_replaced`).
    void replace_game(std::unique_ptr<engine::GAME> game, model::Ref<engine::OPTIONS> options);
    // Whether one tile record stands at two cells of the open campaign's
    // tile map, as the stored format allows: a change made to such a record
    // in place shows at every cell that holds it. Worked out whenever a
    // tile map comes in (the campaign replaced by New or Open, a tile map
    // put in its place by an Import of campaign parts or by Undo and Redo
    // of one) and kept in step with the cells of the map that the journal
    // says were written since (an edit, Undo, Redo), without a walk. No
    // edit on the map shares a tile record (each cell gets its own copy,
    // Shift Contents copies a shared one).
    bool tile_records_shared() const { return tile_records_shared_; }
    // How many times every cell of the tile map was looked at for that.
    std::uint64_t tile_map_walks() const { return tile_map_walks_; }
    // The file name of the open campaign; empty for a campaign never saved.
    const std::string& file_name() const { return file_name_; }
    void set_file_name(std::string file_name) { file_name_ = std::move(file_name); }

    UndoHistory& history() { return history_; }
    const UndoHistory& history() const { return history_; }
    SavedState& saved_state() { return saved_; }
    // Whether the open campaign differs from its last saved state (false
    // while none is open).
    bool unsaved_changes();
    // The open campaign as it is now is its saved state (New, Open, Save).
    // The journal may have stopped recording before (no state kept, no
    // mark open): what the document keeps in step with the journal is
    // worked out again now, not at the next edit.
    void mark_saved();
    // The engine's map size follows the open campaign's tile map (after undo,
    // redo or an import brought another size).
    void follow_map_size();

    // Puts back the campaign before the last edit in effect (after the next
    // undone one); false when there was nothing to undo (redo) and nothing
    // changed. The listeners hear what the journal put back, each tile
    // record placed where it lies; anything, when the state put back has
    // another map size or another layer map, or the journal's record does
    // not reach back.
    bool undo();
    bool redo();

    // ---- Listeners -------------------------------------------------------------

    using Listener = std::function<void(const Change&)>;
    using ListenerId = std::uint32_t;
    ListenerId add_listener(Listener listener);
    void remove_listener(ListenerId id);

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
    // A step of the edit begun is done and shown at once, while its redo
    // point waits (a click or a stroke step, whose redo point comes when the
    // button goes up): the repairs run and the listeners hear `change`,
    // which stands for everything changed since they last heard.
    void step_edit(Repairs repairs, const Change& change);
    // The same, the listeners hearing what the journal says changed since
    // they last heard, with the objects `place` knows put at their tiles.
    void step_edit(Repairs repairs, const Placer& place);
    // The edit is complete: the repairs run, the redo point is recorded and
    // the listeners hear what changed since they last heard: `change` when
    // given; else the caller has shown its edit itself, and they hear what
    // the journal's record of touched places says, marked `shown` (nothing
    // is heard when nothing changed).
    void commit_edit(Repairs repairs = {}, std::optional<Change> change = {});
    // The left button went up, or a command that may have begun an edit is
    // done: the edit that waits for its redo point gets it, as
    // `commit_edit()` gives it.
    void commit_pending_edit();
    // Whether the last undo point still waits for its redo point.
    bool edit_pending() const { return history_.redo_point_pending(); }
    // The edit begun is given up: the campaign goes back to its state at
    // `begin_edit`, and that undo point goes from the history. The
    // listeners hear the places it put back.
    void abort_edit();

    // Repairs for a command that draws for itself, in an edit or outside any
    // (a layer chosen, a dialog done, a display switch): they run now and
    // record no undo or redo point of their own (an edit's points hold
    // them), and the listeners hear what changed since they last heard,
    // marked `shown` (nothing is heard when nothing changed).
    void repair(Repairs repairs);

    // Shows the dialog of a command (`show` answers its result) with what
    // the command does to the history around it, as the one table of
    // dialog_commands.hpp says; answers the dialog's result.
    int run_dialog(int command, const std::function<int()>& show);

    // The change journal of the open campaign: the history's states and the
    // saved state's mark are kept in it.
    model::ChangeJournal& journal() { return journal_; }

private:
    void run_repairs(const Repairs& repairs);
    // Brings the places of the tile records in step with the open
    // campaign's tile map: made anew for another campaign (`anew`) or tile
    // map, or when the journal's record no longer reaches back to the last
    // time; otherwise only the cells written since are looked at.
    void follow_tile_places(bool anew);
    // Undo (cause `undo`) or Redo: the state put back, and the listeners
    // told.
    bool step_history(Change::Cause cause);
    // What Undo or Redo since `since` put back, for the listeners.
    Change put_back_since(const model::ChangeJournal::TouchPoint& since, Change::Cause cause, std::int32_t width,
                          std::int32_t height);
    // Tells the listeners, and what follows is news to them.
    void tell(const Change& change);
    // What changed since the listeners last heard, by the journal.
    Change unheard_change();

    // Made first, it goes after the campaign does, so that closing walks
    // nothing.
    model::ChangeJournal journal_;
    std::unique_ptr<engine::GAME> game_;
    model::Ref<engine::OPTIONS> options_;
    std::string file_name_;
    bool tile_records_shared_ = false;
    std::uint64_t tile_map_walks_ = 0;
    // Where each tile record lies on the tile map (a storage index), for
    // placing what Undo and Redo put back, and the map it was made for
    // (compared, never read) with its number of cells; the journal's point
    // it was last brought up to.
    campaign_files::MapPlaces<1> tile_places_;
    const model::Object* placed_tile_map_ = nullptr;
    std::size_t placed_cells_ = 0;
    model::ChangeJournal::TouchPoint tiles_followed_;
    std::vector<std::uint32_t> tile_cells_written_;
    UndoHistory history_;
    SavedState saved_;
    std::function<void()> busy_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId next_listener_ = 1;
    // Where the listeners last heard the journal's record of touched places.
    model::ChangeJournal::TouchPoint heard_;
    // Where the edit begun began.
    model::ChangeJournal::TouchPoint begun_;
};

}  // namespace document
