/*
 * Creates named HQ records and a country's build tables, and builds both descriptors.
 * UNIT_BUILD_STRUCT::make sizes every per-type array from the constants in unit_rules.hpp and
 * gives each name slot its own empty list.
 */
#include "model/records/unit_build_struct.hpp"

#include "model/unit_rules.hpp"

namespace model {

Ref<HQ_STRUCT> HQ_STRUCT::make(const std::string& name, std::int32_t rating) {
    auto r = make_ref<HQ_STRUCT>();
    // The name is copied as given, with no encoding step here.
    r->name_ = STRING_8::make(name);
    r->rating_ = rating;
    return r;
}

const TypeInfo& HQ_STRUCT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<HQ_STRUCT>("HQ_STRUCT") MODEL_DESCRIBE(HQ_STRUCT_ATTRIBUTES).build());
    return info;
}

Ref<UNIT_BUILD_STRUCT> UNIT_BUILD_STRUCT::make() {
    auto r = make_ref<UNIT_BUILD_STRUCT>();
    namespace U = UNIT_ID_CONSTANTS;
    r->limit_array_ = ARRAY<std::int32_t>::make(U::hq, last_built_type);
    r->cost_array_ = ARRAY<std::int32_t>::make(U::hq, last_built_type);
    r->delay_array_ = ARRAY<std::int32_t>::make(U::hq, last_delayed_type);
    // Names start at U::corps, while limits, costs and delays start at U::hq, so there is no name
    // slot below U::corps.
    r->name_array_ = ARRAY<Ref<SORTED_TWO_WAY_LIST<Ref<STRING_8>>>>::make(U::corps, last_built_type);
    // Filling every slot from U::corps through last_built_type means a lookup in that range finds
    // a list rather than a null Ref.
    for (std::int32_t i = U::corps; i <= last_built_type; ++i)
        r->name_array_->put(SORTED_TWO_WAY_LIST<Ref<STRING_8>>::make(), i);
    r->hq_list_ = SORTED_TWO_WAY_LIST<Ref<HQ_STRUCT>>::make();
    return r;
}

const TypeInfo& UNIT_BUILD_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(
        RecordBuilder<UNIT_BUILD_STRUCT>("UNIT_BUILD_STRUCT") MODEL_DESCRIBE(UNIT_BUILD_STRUCT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
