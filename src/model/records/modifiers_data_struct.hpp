// MODIFIERS_DATA_STRUCT: a country's encoded modifiers other than mobilization, as exported.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

// mpp has kind e_ro, unlike the other seven of kind e. Its setter is the hand-written set_mpp
// below, which caps the value. Every field defaults to 0.
#define MODIFIERS_DATA_STRUCT_ATTRIBUTES(A)            \
    A(std::int32_t, mpp, 0, e_ro)                      \
    A(std::int32_t, industrial_modifier, 0, e)         \
    A(std::int32_t, max_occupational_efficiency, 0, e) \
    A(std::int32_t, build_penalty, 0, e)               \
    A(std::int32_t, fortification_delay, 0, e)         \
    A(std::int32_t, paratroops_supply, 0, e)           \
    A(std::int32_t, max_hq_attachments, 0, e)          \
    A(std::int32_t, max_hq_attachment_range, 0, e)

namespace model {

class MODIFIERS_DATA_STRUCT : public Object {
    MODEL_RECORD(MODIFIERS_DATA_STRUCT)
public:
    MODIFIERS_DATA_STRUCT() = default;
    // mpp is stored through set_mpp (at most 9999).
    static Ref<MODIFIERS_DATA_STRUCT> make(std::int32_t mpp, std::int32_t industrial_modifier,
                                           std::int32_t max_occupational_efficiency, std::int32_t build_penalty,
                                           std::int32_t fortification_delay, std::int32_t paratroops_supply,
                                           std::int32_t max_hq_attachments, std::int32_t max_hq_attachment_range);

    // The generated accessors cover all eight fields. mpp's writer is set_mpp below, which make
    // also uses.
    MODEL_ACCESSORS(MODIFIERS_DATA_STRUCT_ATTRIBUTES)

    // Stores at most 9999; there is no lower bound.
    void set_mpp(std::int32_t v) { assign(mpp_e_, E::encoded_integer(v < 9999 ? v : 9999)); }

private:
    // Each attribute is held in a field with an _e_ suffix, such as mpp_e_, as make's assignments
    // show.
    MODEL_FIELDS(MODIFIERS_DATA_STRUCT_ATTRIBUTES)
};

}  // namespace model
