// COUNTRY: everything a campaign keeps about one country (ids 1 to 65).
#pragma once

#include <cstdint>

#include "model/containers/array.hpp"
#include "model/attributes.hpp"
#include "model/records/belligerence_struct.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/records/diplomacy.hpp"
#include "model/e.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/losses_struct.hpp"
#include "model/records/map_position.hpp"
#include "model/records/mpp_turns_struct.hpp"
#include "model/records/production_struct.hpp"
#include "model/records/research.hpp"
#include "model/containers/sorted_two_way_list.hpp"
#include "model/records/unit_build_struct.hpp"

// Each entry is A(type, name, default, access). The same list feeds MODEL_ACCESSORS and
// MODEL_FIELDS below and MODEL_DESCRIBE in type_info, so an edited entry changes the field, the
// accessors and the description together. The nullptr defaults are what a default-constructed
// COUNTRY keeps; COUNTRY::make replaces them with new lists and records. Entries tagged e or e_ro
// are held encoded: set_mpp shows mpp kept in mpp_e_ through E::encoded_integer. id and alignment
// are the two values make takes, and id is tagged ro.
#define COUNTRY_ATTRIBUTES(A)                                                          \
    A(Ref<LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>>, belligerence_list, nullptr, rw)      \
    A(Ref<LINKED_LIST<Ref<MPP_TURNS_STRUCT>>>, mpp_turns_list, nullptr, ro)            \
    A(Ref<LOSSES_STRUCT>, losses, nullptr, ro)                                         \
    A(Ref<UNIT_BUILD_STRUCT>, unit_build_info, nullptr, rw)                            \
    A(Ref<RESEARCH>, research, nullptr, rw)                                            \
    A(Ref<DIPLOMACY>, diplomacy, nullptr, rw)                                          \
    /* Indexed 0 to 29: unit types 0 to 21, then resource types 0 to 7 at 22 to 29. */ \
    A(Ref<ARRAY<Ref<COMBAT_TARGET_STRUCT>>>, combat_target_info, nullptr, rw)          \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, capitals_list, nullptr, rw)                 \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, industrial_centers_list, nullptr, rw)       \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, supply_centers_list, nullptr, rw)           \
    /* Units placed for the country while it is not fully mobilised. */                \
    A(Ref<LINKED_LIST<Ref<DATA_MAP_ENTRY>>>, initial_units_list, nullptr, ro)          \
    A(Ref<SORTED_TWO_WAY_LIST<Ref<PRODUCTION_STRUCT>>>, production_list, nullptr, rw)  \
    A(bool, surrendered, false, rw)                                                    \
    A(bool, surrendered_once, false, rw)                                               \
    A(bool, prepared_for_war, false, rw)                                               \
    A(bool, annexed, false, rw)                                                        \
    A(bool, cooperative, false, rw)                                                    \
    A(bool, independent, false, ro)                                                    \
    A(bool, mirrored_units, false, rw)                                                 \
    A(bool, attachable_minors, false, rw)                                              \
    A(std::int32_t, id, 0, ro)                                                         \
    A(std::int32_t, parent_id, 0, rw)                                                  \
    A(std::int32_t, allied_parent_id, 0, rw)                                           \
    A(std::int32_t, axis_parent_id, 0, rw)                                             \
    A(std::int32_t, occupier_id, 0, rw)                                                \
    A(std::int32_t, alignment, 0, rw)                                                  \
    A(std::int32_t, build_flag, 0, rw)                                                 \
    A(std::int32_t, scorched_earth_flag, 0, rw)                                        \
    A(std::int32_t, aircraft_operation_flag, 0, rw)                                    \
    A(std::int32_t, cooperative_flag, 0, rw)                                           \
    A(std::int32_t, mpp, 0, e_ro)                                                      \
    A(std::int32_t, industrial_modifier, 0, e)                                         \
    A(std::int32_t, mobilization, 0, e)                                                \
    A(std::int32_t, max_occupational_efficiency, 0, e)                                 \
    A(std::int32_t, build_penalty, 0, e)                                               \
    A(std::int32_t, fortification_delay, 0, e)                                         \
    A(std::int32_t, paratroops_supply, 0, e)                                           \
    A(std::int32_t, max_hq_attachments, 0, e)                                          \
    A(std::int32_t, max_hq_attachment_range, 0, e)

namespace model {

// Holds a campaign's record of one country: owned lists and sub-records, status switches, relation
// ids, rule flags and encoded economic values. The default constructor leaves every Ref null, so
// code that walks the lists needs a COUNTRY built by make. set_mpp is written out by hand and
// clamps only from above: set_mpp(12000) stores 9999, and set_mpp(-40) stores -40.
class COUNTRY : public Object {
    MODEL_RECORD(COUNTRY)
public:
    COUNTRY() = default;
    // A country with empty lists (searched by value), new losses, build, research and
    // diplomacy records, 30 empty combat target entries and every other value 0.
    static Ref<COUNTRY> make(std::int32_t id, std::int32_t alignment);

    MODEL_ACCESSORS(COUNTRY_ATTRIBUTES)

    // Stores at most 9999; there is no lower bound.
    void set_mpp(std::int32_t v) { assign(mpp_e_, E::encoded_integer(v < 9999 ? v : 9999)); }

private:
    // Storage for each attribute, starting at its listed default; the names end in an underscore,
    // as make's r->id_ and set_mpp's mpp_e_ show.
    MODEL_FIELDS(COUNTRY_ATTRIBUTES)
};

}  // namespace model
