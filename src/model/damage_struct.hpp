// DAMAGE_STRUCT: storm damage that one unit type may suffer at sea.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

// The attribute list is one macro, and MODEL_FIELDS in the class expands it into the field
// declarations. Each entry gives a type, a name and a default of 0. The cpp file names the same
// fields again by hand in RecordBuilder, so an entry added here is not described until it is
// listed there too.
#define DAMAGE_STRUCT_ATTRIBUTES(A)               \
    A(std::int32_t, trigger_e, 0, none)           \
    A(std::int32_t, min_strength_loss_e, 0, none) \
    A(std::int32_t, max_strength_loss_e, 0, none)

namespace model {

class DAMAGE_STRUCT : public Object {
    MODEL_RECORD(DAMAGE_STRUCT)
public:
    DAMAGE_STRUCT() = default;

    // The getters decode their field with E::decoded_integer and the setters store
    // E::encoded_integer of the value. The fields therefore always hold the encoded form and
    // should be written only through the setters.
    std::int32_t trigger() const { return E::decoded_integer(trigger_e_); }
    std::int32_t min_strength_loss() const { return E::decoded_integer(min_strength_loss_e_); }
    std::int32_t max_strength_loss() const { return E::decoded_integer(max_strength_loss_e_); }

    void set_trigger(std::int32_t v) { assign(trigger_e_, E::encoded_integer(v)); }
    void set_min_strength_loss(std::int32_t v) { assign(min_strength_loss_e_, E::encoded_integer(v)); }
    void set_max_strength_loss(std::int32_t v) { assign(max_strength_loss_e_, E::encoded_integer(v)); }

private:
    MODEL_FIELDS(DAMAGE_STRUCT_ATTRIBUTES)
};

}  // namespace model
