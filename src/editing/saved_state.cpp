/*
 * Holds a deep copy of the campaign at its last save and answers whether the open campaign differs
 * from it, reusing the answer while the campaign object and the edit revision stay the same.
 */
#include "editing/saved_state.hpp"

#include "model/deep.hpp"

namespace editing {

void SavedState::mark_saved(const model::Ref<model::CAMPAIGN>& campaign) {
    last_saved_campaign_ = campaign ? model::deep_copy(campaign) : model::Ref<model::CAMPAIGN>{};
    // The campaign equals its fresh copy, so false is cached for this object and this revision.
    compared_campaign_ = campaign;
    compared_revision_ = model::edit_revision();
    differs_ = false;
}

void SavedState::clear() {
    last_saved_campaign_ = {};
    compared_campaign_ = {};
    compared_revision_.reset();
    differs_ = false;
}

bool SavedState::unsaved_changes(const model::Ref<model::CAMPAIGN>& campaign) {
    if (!campaign || !last_saved_campaign_) return false;
    const std::uint64_t revision = model::edit_revision();
    // The same object, and no edit since it was last compared.
    if (compared_campaign_.get() == campaign.get() && compared_revision_ == revision) return differs_;
    differs_ = !model::deep_equal(campaign, last_saved_campaign_);
    ++comparisons_;
    compared_campaign_ = campaign;
    // The comparison itself changes nothing, so the revision read before it
    // still describes the campaign compared.
    compared_revision_ = revision;
    return differs_;
}

}  // namespace editing
