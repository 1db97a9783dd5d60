// RESOURCE_STRUCT: value and maximum strength of one resource type.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

// Each entry gives a field's C++ type and name; MODEL_FIELDS expands this list into the members
// value_e_ and max_strength_e_ that type_info in the source file names.
#define RESOURCE_STRUCT_ATTRIBUTES(A) \
    A(std::int32_t, value_e, 0, none) \
    A(std::int32_t, max_strength_e, 0, none)

namespace model {

class RESOURCE_STRUCT : public Object {
    MODEL_RECORD(RESOURCE_STRUCT)
public:
    RESOURCE_STRUCT() = default;

    // Values pass through E both ways, so change the fields only through the setters.
    std::int32_t value() const { return E::decoded_integer(value_e_); }
    std::int32_t max_strength() const { return E::decoded_integer(max_strength_e_); }

    void set_value(std::int32_t v) { assign(value_e_, E::encoded_integer(v)); }
    void set_max_strength(std::int32_t v) { assign(max_strength_e_, E::encoded_integer(v)); }

private:
    MODEL_FIELDS(RESOURCE_STRUCT_ATTRIBUTES)
};

}  // namespace model
