/*
 * Finds the countries whose map-relevant state differs between a snapshot and the live campaign.
 * original_country_array takes the deep copy, and set_update_list later compares each id of that
 * copy with the live array through carried_to_map.
 */
#include "dialogs/country/country_changes.hpp"

#include "model/deep.hpp"

namespace dialogs {

namespace {

// Null when the array is missing, the id is outside its range or the slot holds no record; such
// ids are never listed.
const model::COUNTRY* at(const CountryArray* countries, std::int32_t id) {
    if (!countries || !countries->valid_index(id)) return nullptr;
    return countries->item(id).get();
}

bool carried_to_map(const model::COUNTRY& old_c, const model::COUNTRY& new_c) {
    // Only crossing exactly 100 counts: 40 to 80 is no change, but 80 to 100 or 100 to 90 is.
    const bool was_mobilised = old_c.mobilization() == 100;
    const bool is_mobilised = new_c.mobilization() == 100;
    return was_mobilised != is_mobilised || old_c.surrendered() != new_c.surrendered() ||
           old_c.annexed() != new_c.annexed() || old_c.occupier_id() != new_c.occupier_id() ||
           (old_c.parent_id() != new_c.parent_id() && is_mobilised);
}

}  // namespace

model::Ref<CountryArray> original_country_array(const model::CAMPAIGN& campaign) {
    if (!campaign.country_array()) return {};
    return model::deep_copy(campaign.country_array());
}

std::vector<std::int32_t> set_update_list(const CountryArray* original, const model::CAMPAIGN& campaign) {
    std::vector<std::int32_t> list;
    if (!original) return list;
    for (std::int32_t i = 1; i <= 65; ++i) {
        const model::COUNTRY* old_c = at(original, i);
        const model::COUNTRY* new_c = at(campaign.country_array().get(), i);
        if (old_c && new_c && carried_to_map(*old_c, *new_c)) list.push_back(i);
    }
    return list;
}

}  // namespace dialogs
