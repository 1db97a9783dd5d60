/*
 * Builds new COUNTRY records with every owned list and sub-record allocated, and supplies the
 * country type description, built once from COUNTRY_ATTRIBUTES.
 */
#include "model/records/country.hpp"

namespace model {

namespace {

// Each capital, industrial and supply centre list comes from a separate call, so no two lists are
// shared; compare_objects sets the by-value searching the header describes.
Ref<LINKED_LIST<Ref<MAP_POSITION>>> position_list() {
    auto l = LINKED_LIST<Ref<MAP_POSITION>>::make();
    l->compare_objects();
    return l;
}

}  // namespace

// Each list and sub-record is a new object for this country. Attributes not assigned here keep
// their COUNTRY_ATTRIBUTES defaults, so the switches stay false and the other integers stay 0.
Ref<COUNTRY> COUNTRY::make(std::int32_t id, std::int32_t alignment) {
    auto r = make_ref<COUNTRY>();
    r->id_ = id;
    r->alignment_ = alignment;
    r->belligerence_list_ = LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>::make();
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
    r->initial_units_list_ = LINKED_LIST<Ref<DATA_MAP_ENTRY>>::make();
    r->initial_units_list_->compare_objects();
    r->production_list_ = SORTED_TWO_WAY_LIST<Ref<PRODUCTION_STRUCT>>::make();
    r->production_list_->compare_objects();
    return r;
}

const TypeInfo& COUNTRY::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<COUNTRY>("COUNTRY") MODEL_DESCRIBE(COUNTRY_ATTRIBUTES).build());
    return info;
}

}  // namespace model
