// KILLS_STRUCT: a unit's kill counters by the type of the unit destroyed.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

// Sixteen counters, each starting at 0 and tagged ro. There are fewer of them than the 22 unit
// types, 0 to 21, that COUNTRY's combat_target_info indexes.
#define KILLS_STRUCT_ATTRIBUTES(A)                     \
    A(std::int32_t, hq_kills, 0, ro)                   \
    A(std::int32_t, corps_kills, 0, ro)                \
    A(std::int32_t, army_kills, 0, ro)                 \
    A(std::int32_t, tank_kills, 0, ro)                 \
    A(std::int32_t, engineers_kills, 0, ro)            \
    A(std::int32_t, paratroops_kills, 0, ro)           \
    A(std::int32_t, partisans_kills, 0, ro)            \
    A(std::int32_t, rocket_detachment_kills, 0, ro)    \
    A(std::int32_t, air_fleet_kills, 0, ro)            \
    A(std::int32_t, strategic_bombers_kills, 0, ro)    \
    A(std::int32_t, battleship_kills, 0, ro)           \
    A(std::int32_t, cruiser_kills, 0, ro)              \
    A(std::int32_t, carrier_kills, 0, ro)              \
    A(std::int32_t, sub_kills, 0, ro)                  \
    A(std::int32_t, amphibious_transport_kills, 0, ro) \
    A(std::int32_t, transport_kills, 0, ro)

namespace model {

// Holds only integers, so make and default construction give the same all-zero record.
class KILLS_STRUCT : public Object {
    MODEL_RECORD(KILLS_STRUCT)
public:
    KILLS_STRUCT() = default;
    static Ref<KILLS_STRUCT> make() { return make_ref<KILLS_STRUCT>(); }

    MODEL_ACCESSORS(KILLS_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(KILLS_STRUCT_ATTRIBUTES)
};

}  // namespace model
