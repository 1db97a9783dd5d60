// WEATHER: one weather zone: its name, the climate of the zone, the adjacent
// zones and three seasonal tables of 8 rows each.
#pragma once

#include <cstdint>
#include <string>

#include "model/containers/array.hpp"
#include "model/attributes.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/string_8.hpp"

#define WEATHER_ATTRIBUTES(A)                                                      \
    A(Ref<STRING_8>, name, nullptr, text)                                          \
    /* Rows 1 to 8 of 0 to 2. */                                                   \
    A(Ref<ARRAY<Ref<ARRAY<std::int32_t>>>>, primary_seasonal_array, nullptr, ro)   \
    /* Rows 1 to 8 of 0 to 3. */                                                   \
    A(Ref<ARRAY<Ref<ARRAY<std::int32_t>>>>, secondary_seasonal_array, nullptr, ro) \
    /* Rows 1 to 8 of 0 to 2. */                                                   \
    A(Ref<ARRAY<Ref<ARRAY<std::int32_t>>>>, sea_seasonal_array, nullptr, ro)       \
    A(Ref<LINKED_LIST<std::int32_t>>, adjacent_zone_list, nullptr, ro)             \
    A(std::int32_t, zone, 0, rw)                                                   \
    A(std::int32_t, primary, 0, ro)                                                \
    A(std::int32_t, secondary, 0, ro)                                              \
    A(std::int32_t, sea, 0, ro)

namespace model {

class WEATHER : public Object {
    MODEL_RECORD(WEATHER)
public:
    WEATHER() = default;
    // An unnamed zone 0 with zero tables whose rows are separate arrays.
    static Ref<WEATHER> make();

    MODEL_ACCESSORS(WEATHER_ATTRIBUTES)

private:
    MODEL_FIELDS(WEATHER_ATTRIBUTES)
};

}  // namespace model
