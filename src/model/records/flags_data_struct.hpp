// FLAGS_DATA_STRUCT: a country's alignment, parents and rule codes, as exported.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

// The names and zero defaults match COUNTRY's attributes of the same names, but this record keeps
// its own values; COUNTRY's cooperative_flag has no entry here.
#define FLAGS_DATA_STRUCT_ATTRIBUTES(A)         \
    A(std::int32_t, alignment, 0, rw)           \
    A(std::int32_t, parent_id, 0, rw)           \
    A(std::int32_t, allied_parent_id, 0, rw)    \
    A(std::int32_t, axis_parent_id, 0, rw)      \
    A(std::int32_t, build_flag, 0, rw)          \
    A(std::int32_t, scorched_earth_flag, 0, rw) \
    A(std::int32_t, aircraft_operation_flag, 0, rw)

namespace model {

// Holds only integers, so a default-constructed record is complete, with every value 0.
class FLAGS_DATA_STRUCT : public Object {
    MODEL_RECORD(FLAGS_DATA_STRUCT)
public:
    FLAGS_DATA_STRUCT() = default;
    MODEL_MAKE(FLAGS_DATA_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(FLAGS_DATA_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(FLAGS_DATA_STRUCT_ATTRIBUTES)
};

}  // namespace model
