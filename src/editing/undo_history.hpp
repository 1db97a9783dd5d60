// The undo history of the open campaign: whole copies of the campaign, one
// taken just before each edit (the undo list) and one when the edit is
// complete (the redo list). `undo_point` counts the edits in effect; item i
// of either list belongs to edit i, counted from 1.
//
// At most `limit` edits are kept. A copy of a large campaign is big (a
// campaign of the largest map with every layer filled takes a few hundred
// MiB), so the oldest edits are also dropped while the copies held together
// pass a memory budget, estimated from the number of objects and container
// items of each copy. The newest edit is always kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/campaign.hpp"

namespace editing {

class UndoHistory {
public:
    static constexpr std::size_t limit = 50;

    // The estimated size of one copy, in bytes, from its objects and items.
    static std::size_t estimated_size(const model::Object& root);
    // A quarter of the machine's memory, at least 256 MiB.
    static std::size_t default_memory_budget();

    explicit UndoHistory(std::size_t memory_budget = default_memory_budget());

    // Records the campaign as it is just before an edit. Undone edits can no
    // longer be redone afterwards. When the edit before had no redo point,
    // the campaign as it is now is that edit's result and is recorded as
    // such, so that the two lists stay in step.
    void set_undo_point(const model::Ref<model::CAMPAIGN>& campaign);
    // Records the campaign as it is when an edit is complete.
    void set_redo_point(const model::Ref<model::CAMPAIGN>& campaign);
    // Whether the last undo point still waits for its redo point.
    bool redo_point_pending() const { return undo_list_.size() > redo_list_.size(); }

    bool can_undo() const { return !undo_list_.empty() && undo_point_ != 0; }
    bool can_redo() const { return !redo_list_.empty() && undo_point_ + 1 <= redo_list_.size(); }
    // A fresh copy of the campaign to put in place, or null when there is
    // nothing to undo or redo; the copy in the history stays and can serve
    // again.
    model::Ref<model::CAMPAIGN> undo_edit();
    model::Ref<model::CAMPAIGN> redo_edit();

    // Empties both lists.
    void clear();

    std::int32_t undo_point() const { return static_cast<std::int32_t>(undo_point_); }
    std::size_t undo_count() const { return undo_list_.size(); }
    std::size_t redo_count() const { return redo_list_.size(); }
    // The copies themselves (tests compare them).
    const model::Ref<model::CAMPAIGN>& undo_item(std::size_t i) const { return undo_list_.at(i - 1).campaign; }
    const model::Ref<model::CAMPAIGN>& redo_item(std::size_t i) const { return redo_list_.at(i - 1).campaign; }
    std::size_t held_bytes() const { return held_bytes_; }
    std::size_t memory_budget() const { return memory_budget_; }

private:
    struct Copy {
        model::Ref<model::CAMPAIGN> campaign;
        std::size_t bytes = 0;
    };
    static Copy copy_of(const model::Ref<model::CAMPAIGN>& campaign);
    void drop_oldest();
    void cut_after(std::size_t point);
    void keep_within_budget();

    std::vector<Copy> undo_list_;
    std::vector<Copy> redo_list_;
    std::size_t undo_point_ = 0;
    std::size_t held_bytes_ = 0;
    std::size_t memory_budget_;
};

}  // namespace editing
