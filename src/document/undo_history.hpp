// The undo history of the open campaign: the states of the campaign just
// before each edit (the undo list) and when the edit is complete (the redo
// list). `undo_point` counts the edits in effect; item i of either list
// belongs to edit i, counted from 1.
//
// The states are kept by the change journal (model/journal.hpp), which holds
// what each edit overwrote, not copies of the campaign: recording a point
// costs nothing, and undo or redo puts back, in the open campaign itself, only
// what the edits between the two states changed.
//
// At most `limit` edits are kept. The oldest edits are also dropped while the
// journal's changes pass a memory budget (an import that replaces whole
// layers holds them); the newest edit is always kept.
//
// What a dropped edit held (for an import, whole layers) is not let go inside
// the point that drops it: the history has its journal retire those changes
// (`model::ChangeJournal::set_retiring`), so that every point costs what its
// own edit changed. The window lets them go once the frame showing the edit
// is out (`release_retired`). Without a window nobody need call it: each
// undo point, undo and redo first lets go of what earlier steps left
// retired, so at most one step's worth waits, and clearing the history or
// its end lets everything go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records/campaign.hpp"
#include "model/journal.hpp"

namespace document {

class UndoHistory {
public:
    static constexpr std::size_t limit = 50;

    // A quarter of the machine's memory, at least 256 MiB.
    static std::size_t default_memory_budget();

    // The journal retires what it forgets while the history lives (one
    // history per journal).
    explicit UndoHistory(model::ChangeJournal& journal, std::size_t memory_budget = default_memory_budget());
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Records the campaign as it is just before an edit. Undone edits can no
    // longer be redone afterwards. When the edit before had no redo point,
    // the campaign as it is now is that edit's result and is recorded as
    // such, so that the two lists stay in step.
    void set_undo_point(const model::Ref<model::CAMPAIGN>& campaign);
    // Records the campaign as it is when an edit is complete.
    void set_redo_point(const model::Ref<model::CAMPAIGN>& campaign);
    // Whether the last undo point still waits for its redo point.
    bool redo_point_pending() const { return undo_list_.size() > redo_list_.size(); }

    bool can_undo() const { return current() && !undo_list_.empty() && undo_point_ != 0; }
    bool can_redo() const { return current() && !redo_list_.empty() && undo_point_ + 1 <= redo_list_.size(); }
    // Puts the open campaign back into the state before the last edit in
    // effect (after the next undone edit) and gives it, or gives null when
    // there is nothing to undo (redo). The state stays in the history and can
    // serve again.
    model::Ref<model::CAMPAIGN> undo_edit();
    model::Ref<model::CAMPAIGN> redo_edit();

    // Takes back the last undo point while it still waits for its redo
    // point: the open campaign goes back to that state, which leaves the
    // history, and is given; null when no undo point waits.
    model::Ref<model::CAMPAIGN> withdraw_undo_point();

    // Empties both lists, and lets go of everything they held.
    void clear();

    // Something dropped from the history waits to be let go.
    bool holds_retired() const { return journal_.retired_count() != 0; }
    // Lets go of what the edits dropped from the history held: the work
    // that a drop leaves out of its point.
    void release_retired() noexcept { journal_.release_retired(); }

    std::int32_t undo_point() const { return static_cast<std::int32_t>(undo_point_); }
    std::size_t undo_count() const { return undo_list_.size(); }
    std::size_t redo_count() const { return redo_list_.size(); }
    // What the journal holds for the kept states, in bytes.
    std::size_t held_bytes() const;
    std::size_t memory_budget() const { return memory_budget_; }

private:
    // The states belong to the graph the journal tracks (not to a campaign
    // replaced since).
    bool current() const;
    // The journal tracks this campaign; states of another are dropped.
    void follow(const model::Ref<model::CAMPAIGN>& campaign);
    model::Ref<model::CAMPAIGN> open_campaign() const;
    void drop_oldest();
    void cut_after(std::size_t point);
    void keep_within_budget();

    model::ChangeJournal& journal_;
    std::vector<model::JournalState> undo_list_;
    std::vector<model::JournalState> redo_list_;
    std::size_t undo_point_ = 0;
    std::size_t memory_budget_;
};

}  // namespace document
