#include "document/saved_state.hpp"

namespace document {

void SavedState::mark_saved(const model::Ref<model::CAMPAIGN>& campaign) {
    clear();
    if (!campaign) return;
    model::ChangeJournal::instance().track(campaign);
    mark_ = model::JournalMark::open();
    answered_revision_ = model::edit_revision();
}

void SavedState::clear() {
    mark_ = model::JournalMark();
    answered_revision_.reset();
    differs_ = false;
}

bool SavedState::unsaved_changes(const model::Ref<model::CAMPAIGN>& campaign) {
    if (!campaign || !mark_.valid()) return false;
    if (campaign.get() != model::ChangeJournal::instance().root().get()) return true;
    const std::uint64_t revision = model::edit_revision();
    if (answered_revision_ == revision) return differs_;
    differs_ = mark_.differs();
    ++comparisons_;
    // Working out the answer changes nothing, so the revision read before it
    // still describes the campaign.
    answered_revision_ = revision;
    return differs_;
}

}  // namespace document
