// The last saved state of the open campaign: a deep copy of the campaign as
// it was last created, opened or saved. The campaign has unsaved changes
// while it is not deep-equal to that copy.
//
// A deep comparison of a large campaign takes a long time, and the editor's
// tick asks many times a second; so the answer is kept and compared again
// only when the model recorded an edit since (`model::edit_revision`). Code
// that writes containers without recording an edit calls
// `model::note_edit()` afterwards (the command dispatcher does so after every
// command).
#pragma once

#include <cstdint>
#include <optional>

#include "model/campaign.hpp"

namespace editing {

class SavedState {
public:
    // The campaign as it is now becomes the last saved state.
    void mark_saved(const model::Ref<model::CAMPAIGN>& campaign);
    // No campaign is open.
    void clear();

    // Whether the campaign differs from the last saved state; false when no
    // state was recorded. Compares only after a recorded edit, or when asked
    // about another campaign object than last time.
    bool unsaved_changes(const model::Ref<model::CAMPAIGN>& campaign);

    const model::Ref<model::CAMPAIGN>& last_saved_campaign() const { return last_saved_campaign_; }
    // How many deep comparisons were made (tests check that the tick does not
    // compare needlessly).
    std::uint64_t comparisons() const { return comparisons_; }

private:
    model::Ref<model::CAMPAIGN> last_saved_campaign_;
    // Held, so that no other campaign can take its address.
    model::Ref<model::CAMPAIGN> compared_campaign_;
    std::optional<std::uint64_t> compared_revision_;
    bool differs_ = false;
    std::uint64_t comparisons_ = 0;
};

}  // namespace editing
