/*
 * Creates COUNTRY records with every list, struct and array sub-object already made, and describes
 * the record's stored attributes to the type system. Every list it creates is switched to value
 * comparison, so its has, index_of, prune and search match items by is_equal rather than by
 * identity. type_info names each attribute, from the sub-object handles through the flags and ids
 * to the _e values.
 */
#include "model/country.hpp"

namespace model {

namespace {

// Shared by the three position lists so they all search the same way: two distinct MAP_POSITION
// objects that are equal count as one entry for has and prune.
Ref<LINKED_LIST<Ref<MAP_POSITION>>> position_list() {
    auto l = LINKED_LIST<Ref<MAP_POSITION>>::make();
    l->compare_objects();
    return l;
}

}  // namespace

Ref<COUNTRY> COUNTRY::make(std::int32_t id, std::int32_t alignment) {
    auto r = make_ref<COUNTRY>();
    // Only id and alignment come from the arguments; every other scalar field keeps the value it
    // has after default construction.
    r->id_ = id;
    r->alignment_ = alignment;
    r->belligerence_list_ = LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>::make();
    // Switched right after creation, while the list is still empty, so every later search uses
    // value equality.
    r->belligerence_list_->compare_objects();
    r->mpp_turns_list_ = LINKED_LIST<Ref<MPP_TURNS_STRUCT>>::make();
    r->mpp_turns_list_->compare_objects();
    r->losses_ = LOSSES_STRUCT::make();
    r->unit_build_info_ = UNIT_BUILD_STRUCT::make();
    r->research_ = RESEARCH::make();
    r->diplomacy_ = DIPLOMACY::make();
    r->combat_target_info_ = ARRAY<Ref<COMBAT_TARGET_STRUCT>>::make(0, 29);
    r->capitals_list_ = position_list();
    r->industrial_centers_list_ = position_list();
    r->supply_centers_list_ = position_list();
    // Initial units are searched by value too, so prune removes the first equal entry, not only
    // the same object.
    r->initial_units_list_ = LINKED_LIST<Ref<DATA_MAP_ENTRY>>::make();
    r->initial_units_list_->compare_objects();
    // Sorted: extend places each production entry by PRODUCTION_STRUCT's is_less, after entries of
    // equal rank, and positional inserts are unavailable; value comparison affects only searching,
    // not that order.
    r->production_list_ = SORTED_TWO_WAY_LIST<Ref<PRODUCTION_STRUCT>>::make();
    r->production_list_->compare_objects();
    return r;
}

const TypeInfo& COUNTRY::type_info() {
    // Built once, on the first call; each attribute call binds a stored name to a member pointer,
    // and the names match the fields without their trailing underscore.
    static const TypeInfo& info =
        keep_type(RecordBuilder<COUNTRY>("COUNTRY")
                      .attribute<&COUNTRY::belligerence_list_>("belligerence_list")
                      .attribute<&COUNTRY::mpp_turns_list_>("mpp_turns_list")
                      .attribute<&COUNTRY::losses_>("losses")
                      .attribute<&COUNTRY::unit_build_info_>("unit_build_info")
                      .attribute<&COUNTRY::research_>("research")
                      .attribute<&COUNTRY::diplomacy_>("diplomacy")
                      .attribute<&COUNTRY::combat_target_info_>("combat_target_info")
                      .attribute<&COUNTRY::capitals_list_>("capitals_list")
                      .attribute<&COUNTRY::industrial_centers_list_>("industrial_centers_list")
                      .attribute<&COUNTRY::supply_centers_list_>("supply_centers_list")
                      .attribute<&COUNTRY::initial_units_list_>("initial_units_list")
                      .attribute<&COUNTRY::production_list_>("production_list")
                      .attribute<&COUNTRY::surrendered_>("surrendered")
                      .attribute<&COUNTRY::surrendered_once_>("surrendered_once")
                      .attribute<&COUNTRY::prepared_for_war_>("prepared_for_war")
                      .attribute<&COUNTRY::annexed_>("annexed")
                      .attribute<&COUNTRY::cooperative_>("cooperative")
                      .attribute<&COUNTRY::independent_>("independent")
                      .attribute<&COUNTRY::mirrored_units_>("mirrored_units")
                      .attribute<&COUNTRY::attachable_minors_>("attachable_minors")
                      .attribute<&COUNTRY::id_>("id")
                      .attribute<&COUNTRY::parent_id_>("parent_id")
                      .attribute<&COUNTRY::allied_parent_id_>("allied_parent_id")
                      .attribute<&COUNTRY::axis_parent_id_>("axis_parent_id")
                      .attribute<&COUNTRY::occupier_id_>("occupier_id")
                      .attribute<&COUNTRY::alignment_>("alignment")
                      .attribute<&COUNTRY::build_flag_>("build_flag")
                      .attribute<&COUNTRY::scorched_earth_flag_>("scorched_earth_flag")
                      .attribute<&COUNTRY::aircraft_operation_flag_>("aircraft_operation_flag")
                      .attribute<&COUNTRY::cooperative_flag_>("cooperative_flag")
                      .attribute<&COUNTRY::mpp_e_>("mpp_e")
                      .attribute<&COUNTRY::industrial_modifier_e_>("industrial_modifier_e")
                      .attribute<&COUNTRY::mobilization_e_>("mobilization_e")
                      .attribute<&COUNTRY::max_occupational_efficiency_e_>("max_occupational_efficiency_e")
                      .attribute<&COUNTRY::build_penalty_e_>("build_penalty_e")
                      .attribute<&COUNTRY::fortification_delay_e_>("fortification_delay_e")
                      .attribute<&COUNTRY::paratroops_supply_e_>("paratroops_supply_e")
                      .attribute<&COUNTRY::max_hq_attachments_e_>("max_hq_attachments_e")
                      .attribute<&COUNTRY::max_hq_attachment_range_e_>("max_hq_attachment_range_e")
                      .build());
    return info;
}

}  // namespace model
