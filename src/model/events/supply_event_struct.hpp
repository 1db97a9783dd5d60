// SUPPLY_EVENT_STRUCT: one "#DESTINATION_RESOURCE=" value of a supply block.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/records/map_position.hpp"

// A tile plus a min and a max; the rows set no relation between min and max, and a default record
// has a null tile and both values at 0.
#define SUPPLY_EVENT_STRUCT_ATTRIBUTES(A)           \
    A(Ref<MAP_POSITION>, map_position, nullptr, rw) \
    A(std::int32_t, min, 0, rw)                     \
    A(std::int32_t, max, 0, rw)

namespace model {

class SUPPLY_EVENT_STRUCT : public Object {
    MODEL_RECORD(SUPPLY_EVENT_STRUCT)
public:
    SUPPLY_EVENT_STRUCT() = default;
    // MODEL_MAKE is expanded over these rows in place of a hand-written make.
    MODEL_MAKE(SUPPLY_EVENT_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(SUPPLY_EVENT_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(SUPPLY_EVENT_STRUCT_ATTRIBUTES)
};

}  // namespace model
