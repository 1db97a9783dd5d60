// STATUS_DATA_STRUCT: a country's status flags and occupier, as exported.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

// occupier_id is a country id defaulting to 0. cooperative_flag is an rw integer kept apart from
// the ro cooperative bool; the record does not derive either from the other.
#define STATUS_DATA_STRUCT_ATTRIBUTES(A)     \
    A(std::int32_t, occupier_id, 0, ro)      \
    A(std::int32_t, cooperative_flag, 0, rw) \
    A(bool, surrendered, false, ro)          \
    A(bool, surrendered_once, false, ro)     \
    A(bool, prepared_for_war, false, ro)     \
    A(bool, annexed, false, ro)              \
    A(bool, cooperative, false, ro)

namespace model {

class STATUS_DATA_STRUCT : public Object {
    MODEL_RECORD(STATUS_DATA_STRUCT)
public:
    STATUS_DATA_STRUCT() = default;
    // Takes all seven values in the attribute list's order, as SPRITE::make's call shows
    // MODEL_MAKE does.
    MODEL_MAKE(STATUS_DATA_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(STATUS_DATA_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(STATUS_DATA_STRUCT_ATTRIBUTES)
};

}  // namespace model
