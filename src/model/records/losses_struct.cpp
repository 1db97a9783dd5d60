/*
 * Creates LOSSES_STRUCT records whose unit loss array and MPP history lists are allocated up
 * front.
 */
#include "model/records/losses_struct.hpp"

namespace model {

namespace {

// Each call returns a new list holding one 0, so every MPP list begins with one entry rather than
// empty, and no two records share a list.
Ref<LINKED_LIST<std::int32_t>> one_zero() {
    auto l = LINKED_LIST<std::int32_t>::make();
    l->extend(0);
    return l;
}

}  // namespace

Ref<LOSSES_STRUCT> LOSSES_STRUCT::make() {
    auto r = make_ref<LOSSES_STRUCT>();
    // Bounds 0 and 21 give one slot per unit type, matching unit types 0 to 21 in COUNTRY's
    // combat_target_info.
    r->unit_losses_array_ = ARRAY<std::int32_t>::make(0, 21);
    r->mpp_collected_list_ = one_zero();
    r->mpp_units_spent_list_ = one_zero();
    r->mpp_reinforcements_spent_list_ = one_zero();
    r->mpp_upgrades_spent_list_ = one_zero();
    r->mpp_units_lost_list_ = one_zero();
    r->mpp_convoy_losses_list_ = one_zero();
    r->mpp_convoy_gains_list_ = one_zero();
    r->mpp_naval_losses_list_ = one_zero();
    r->mpp_sub_losses_list_ = one_zero();
    r->mpp_resource_losses_list_ = one_zero();
    r->mpp_bomber_losses_list_ = one_zero();
    r->mpp_research_spent_list_ = one_zero();
    r->mpp_diplomacy_spent_list_ = one_zero();
    r->mpp_plunder_list_ = one_zero();
    return r;
}

const TypeInfo& LOSSES_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<LOSSES_STRUCT>("LOSSES_STRUCT") MODEL_DESCRIBE(LOSSES_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
