/*
 * Builds DIPLOMACY records and describes their fields. make() gives a record with a fresh chit
 * array bounded 1 to 65, and total_chits() sums that array. type_info() registers every field
 * once, for the generic graph operations.
 */
#include "model/diplomacy.hpp"

namespace model {

std::int32_t DIPLOMACY::total_chits() const {
    std::int32_t total = 0;
    // A record from the default constructor, or one given a null array through set_chit_array, has
    // no array, so the sum is 0.
    if (!chit_array_) return total;
    // Indices outside the array's bounds are skipped, so an array with other bounds counts only
    // where it overlaps 1 to 65. For example, 2 chits toward country 3 and 1 toward country 10
    // give 3.
    for (std::int32_t i = 1; i <= 65; ++i)
        if (chit_array_->valid_index(i)) total += chit_array_->item(i);
    return total;
}

Ref<DIPLOMACY> DIPLOMACY::make() {
    auto r = make_ref<DIPLOMACY>();
    r->chit_array_ = ARRAY<std::int32_t>::make(1, 65);
    return r;
}

const TypeInfo& DIPLOMACY::type_info() {
    // Built once, on the first call. The attributes keep the order of these calls, and
    // for_each_reference in deep.hpp visits references in that order.
    static const TypeInfo& info = keep_type(RecordBuilder<DIPLOMACY>("DIPLOMACY")
                                                .attribute<&DIPLOMACY::chit_array_>("chit_array")
                                                .attribute<&DIPLOMACY::max_chits_>("max_chits")
                                                .attribute<&DIPLOMACY::minor_friendly_cost_>("minor_friendly_cost")
                                                .attribute<&DIPLOMACY::minor_enemy_cost_>("minor_enemy_cost")
                                                .attribute<&DIPLOMACY::major_friendly_cost_>("major_friendly_cost")
                                                .attribute<&DIPLOMACY::major_enemy_cost_>("major_enemy_cost")
                                                .attribute<&DIPLOMACY::influence_>("influence")
                                                .attribute<&DIPLOMACY::effect_min_>("effect_min")
                                                .attribute<&DIPLOMACY::effect_max_>("effect_max")
                                                .attribute<&DIPLOMACY::bonus_>("bonus")
                                                .attribute<&DIPLOMACY::bonus_min_>("bonus_min")
                                                .attribute<&DIPLOMACY::bonus_max_>("bonus_max")
                                                .build());
    return info;
}

}  // namespace model
