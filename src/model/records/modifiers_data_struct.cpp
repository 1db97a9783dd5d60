/*
 * Makes modifier records and registers their type description, built once and kept in a static.
 * make routes mpp through set_mpp, so it is capped at 9999. The other seven values are encoded as
 * given with E::encoded_integer. Callers therefore see mpp clamped while, for example, a large
 * build_penalty passes unchanged.
 */
#include "model/records/modifiers_data_struct.hpp"

namespace model {

Ref<MODIFIERS_DATA_STRUCT> MODIFIERS_DATA_STRUCT::make(std::int32_t mpp, std::int32_t industrial_modifier,
                                                       std::int32_t max_occupational_efficiency,
                                                       std::int32_t build_penalty, std::int32_t fortification_delay,
                                                       std::int32_t paratroops_supply, std::int32_t max_hq_attachments,
                                                       std::int32_t max_hq_attachment_range) {
    auto r = make_ref<MODIFIERS_DATA_STRUCT>();
    // Goes through set_mpp rather than the field, so an mpp of 12000 is stored as 9999 and -50
    // stays -50.
    r->set_mpp(mpp);
    // These seven have no cap; each is written straight to its encoded field.
    r->industrial_modifier_e_ = E::encoded_integer(industrial_modifier);
    r->max_occupational_efficiency_e_ = E::encoded_integer(max_occupational_efficiency);
    r->build_penalty_e_ = E::encoded_integer(build_penalty);
    r->fortification_delay_e_ = E::encoded_integer(fortification_delay);
    r->paratroops_supply_e_ = E::encoded_integer(paratroops_supply);
    r->max_hq_attachments_e_ = E::encoded_integer(max_hq_attachments);
    r->max_hq_attachment_range_e_ = E::encoded_integer(max_hq_attachment_range);
    return r;
}

const TypeInfo& MODIFIERS_DATA_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<MODIFIERS_DATA_STRUCT>("MODIFIERS_DATA_STRUCT")
                                                MODEL_DESCRIBE(MODIFIERS_DATA_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
