// MODIFIERS_DATA_STRUCT: a country's encoded modifiers other than mobilization, as exported.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

// Lists the record's eight stored fields for MODEL_FIELDS at the end of the class. Each field
// holds an encoded number, which is why every name ends in _e and the getters decode it.
#define MODIFIERS_DATA_STRUCT_ATTRIBUTES(A)                 \
    A(std::int32_t, mpp_e, 0, none)                         \
    A(std::int32_t, industrial_modifier_e, 0, none)         \
    A(std::int32_t, max_occupational_efficiency_e, 0, none) \
    A(std::int32_t, build_penalty_e, 0, none)               \
    A(std::int32_t, fortification_delay_e, 0, none)         \
    A(std::int32_t, paratroops_supply_e, 0, none)           \
    A(std::int32_t, max_hq_attachments_e, 0, none)          \
    A(std::int32_t, max_hq_attachment_range_e, 0, none)

namespace model {

// Only encoded values are stored: a getter returns E::decoded_integer of the field, and a setter
// stores E::encoded_integer of its argument, so a value read back is whatever that round trip
// gives. set_mpp clamps before encoding, so 12000 is stored as the encoding of 9999, while -5 is
// encoded as -5.
class MODIFIERS_DATA_STRUCT : public Object {
    MODEL_RECORD(MODIFIERS_DATA_STRUCT)
public:
    MODIFIERS_DATA_STRUCT() = default;
    // mpp is stored through set_mpp (at most 9999).
    static Ref<MODIFIERS_DATA_STRUCT> make(std::int32_t mpp, std::int32_t industrial_modifier,
                                           std::int32_t max_occupational_efficiency, std::int32_t build_penalty,
                                           std::int32_t fortification_delay, std::int32_t paratroops_supply,
                                           std::int32_t max_hq_attachments, std::int32_t max_hq_attachment_range);

    // Decoding happens on every read; nothing is cached.
    std::int32_t mpp() const { return E::decoded_integer(mpp_e_); }
    std::int32_t industrial_modifier() const { return E::decoded_integer(industrial_modifier_e_); }
    std::int32_t max_occupational_efficiency() const { return E::decoded_integer(max_occupational_efficiency_e_); }
    std::int32_t build_penalty() const { return E::decoded_integer(build_penalty_e_); }
    std::int32_t fortification_delay() const { return E::decoded_integer(fortification_delay_e_); }
    std::int32_t paratroops_supply() const { return E::decoded_integer(paratroops_supply_e_); }
    std::int32_t max_hq_attachments() const { return E::decoded_integer(max_hq_attachments_e_); }
    std::int32_t max_hq_attachment_range() const { return E::decoded_integer(max_hq_attachment_range_e_); }

    // Unlike set_mpp, these setters pass any value to the encoder unchanged.
    void set_industrial_modifier(std::int32_t v) { assign(industrial_modifier_e_, E::encoded_integer(v)); }
    void set_max_occupational_efficiency(std::int32_t v) {
        assign(max_occupational_efficiency_e_, E::encoded_integer(v));
    }
    void set_build_penalty(std::int32_t v) { assign(build_penalty_e_, E::encoded_integer(v)); }
    void set_fortification_delay(std::int32_t v) { assign(fortification_delay_e_, E::encoded_integer(v)); }
    void set_paratroops_supply(std::int32_t v) { assign(paratroops_supply_e_, E::encoded_integer(v)); }
    void set_max_hq_attachments(std::int32_t v) { assign(max_hq_attachments_e_, E::encoded_integer(v)); }
    void set_max_hq_attachment_range(std::int32_t v) { assign(max_hq_attachment_range_e_, E::encoded_integer(v)); }

    // Stores at most 9999; there is no lower bound.
    void set_mpp(std::int32_t v) { assign(mpp_e_, E::encoded_integer(v < 9999 ? v : 9999)); }

private:
    // Declares the fields named in MODIFIERS_DATA_STRUCT_ATTRIBUTES, each with a trailing
    // underscore, which the accessors above read and write.
    MODEL_FIELDS(MODIFIERS_DATA_STRUCT_ATTRIBUTES)
};

}  // namespace model
