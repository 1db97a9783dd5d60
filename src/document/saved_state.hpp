// The last saved state of the open campaign: a mark in the change journal
// (model/journal.hpp) set when the campaign was last created, opened or
// saved. The campaign has unsaved changes while some place changed since
// holds a value other than the one it held at the mark; an edit and its undo
// leave none.
//
// The editor's tick asks many times a second; the answer is kept and worked
// out again only when the model recorded an edit since
// (`model::edit_revision`), and then costs only what was touched since.
#pragma once

#include <cstdint>
#include <optional>

#include "model/records/campaign.hpp"
#include "model/journal.hpp"

namespace document {

class SavedState {
public:
    explicit SavedState(model::ChangeJournal& journal) : journal_(journal) {}

    // The campaign as it is now becomes the last saved state.
    void mark_saved(const model::Ref<model::CAMPAIGN>& campaign);
    // No campaign is open.
    void clear();

    // Whether the campaign differs from the last saved state; false when no
    // state was recorded, true for another campaign than the one marked.
    bool unsaved_changes(const model::Ref<model::CAMPAIGN>& campaign);

    // How many times the answer was worked out (tests check that the tick
    // does not work needlessly).
    std::uint64_t comparisons() const { return comparisons_; }

private:
    model::ChangeJournal& journal_;
    model::JournalMark mark_;
    std::optional<std::uint64_t> answered_revision_;
    bool differs_ = false;
    std::uint64_t comparisons_ = 0;
};

}  // namespace document
