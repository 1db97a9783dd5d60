// PLAN_EVENT: one block of the eight military plan scripts (garrison 0,
// fortification 1, offensive 2, amphibious 3, transport 4, amphibious minor 5,
// transport minor 6, fleet 7). initial_size, turns_passed and the four ratios
// belong to the game's running of a plan: this program never writes them.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/events/game_event.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/events/mobilization_2_condition_event_struct.hpp"
#include "model/events/tactical_condition_event_struct.hpp"

// The six ro entries are exactly the game-run fields named above, and make takes no parameter for
// any of them. Each of the other 13 entries is rw and is set by make. goal_position_list and
// friendly_position_list hold MAP_POSITION tiles. In activate_list and cancel_list, each entry
// names a tile, a distance range, a unit-count range, an alignment and a country.
// tactical_condition_list uses its own TACTICAL_CONDITION_EVENT_STRUCT records instead.
#define PLAN_EVENT_ATTRIBUTES(A)                                                                    \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, goal_position_list, nullptr, rw)                         \
    A(Ref<DATE>, date, nullptr, rw)                                                                 \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, friendly_position_list, nullptr, rw)                     \
    A(Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>, activate_list, nullptr, rw)     \
    A(Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>, cancel_list, nullptr, rw)       \
    A(Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>>, tactical_condition_list, nullptr, rw) \
    A(std::int32_t, country_id, 0, rw)                                                              \
    /* The plan kind, 0 to 7. */                                                                    \
    A(std::int32_t, id, 0, rw)                                                                      \
    A(std::int32_t, steal, 0, rw)                                                                   \
    A(std::int32_t, size, 0, rw)                                                                    \
    A(std::int32_t, initial_size, 0, ro)                                                            \
    A(std::int32_t, build_length, 0, rw)                                                            \
    A(std::int32_t, length, 0, rw)                                                                  \
    A(std::int32_t, edge_id, 0, rw)                                                                 \
    A(std::int32_t, turns_passed, 0, ro)                                                            \
    A(float, start_ratio, 0.0f, ro)                                                                 \
    A(float, cancel_ratio, 0.0f, ro)                                                                \
    A(float, tactical_defence, 0.0f, ro)                                                            \
    A(float, tactical_threat, 0.0f, ro)

namespace model {

// One class serves all eight plan kinds. The kind lives in id, which is separate from the
// GAME_EVENT type field that event_type reads.
class PLAN_EVENT : public GAME_EVENT {
    MODEL_RECORD(PLAN_EVENT)
public:
    // A default-made plan holds null in each of its six Ref fields and 0 in each number until make
    // fills them.
    PLAN_EVENT() = default;
    // AI records keep empty image and sound strings (two distinct ones) and ai 0.
    static Ref<PLAN_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                std::int32_t trigger, bool flag, std::int32_t type, std::int32_t country_id,
                                std::int32_t level, std::int32_t id, std::int32_t size, std::int32_t build_length,
                                std::int32_t length, std::int32_t edge_id,
                                Ref<LINKED_LIST<Ref<MAP_POSITION>>> goal_position_list, Ref<DATE> date,
                                std::int32_t steal, Ref<LINKED_LIST<Ref<MAP_POSITION>>> friendly_position_list,
                                Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> tactical_condition_list,
                                Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> activate_list,
                                Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> cancel_list,
                                Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    // Expands the same list as MODEL_FIELDS below, so an entry added to the list gains its field
    // and its accessors together.
    MODEL_ACCESSORS(PLAN_EVENT_ATTRIBUTES)

private:
    // The base also supplies the 12 GAME_EVENT fields through inheritance, so a plan record
    // carries 19 own fields plus those 12.
    MODEL_FIELDS(PLAN_EVENT_ATTRIBUTES)
};

}  // namespace model
