// TERRAIN_STRUCT: the defence bonuses that one terrain or resource type gives a
// unit standing on it. Entries come from the default tables, never built here.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

#define TERRAIN_STRUCT_ATTRIBUTES(A) \
    A(std::int32_t, tdb, 0, e)       \
    A(std::int32_t, sdb, 0, e)       \
    A(std::int32_t, adb, 0, e)       \
    A(std::int32_t, bdb, 0, e)       \
    A(std::int32_t, ndb, 0, e)       \
    A(std::int32_t, cdb, 0, e)       \
    A(std::int32_t, udb, 0, e)       \
    A(std::int32_t, me, 0, e)

namespace model {

class TERRAIN_STRUCT : public Object {
    MODEL_RECORD(TERRAIN_STRUCT)
public:
    TERRAIN_STRUCT() = default;

    MODEL_ACCESSORS(TERRAIN_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(TERRAIN_STRUCT_ATTRIBUTES)
};

}  // namespace model
