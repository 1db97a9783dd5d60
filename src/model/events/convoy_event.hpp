// CONVOY_EVENT: one block of the convoy event script. The common trigger slot is
// stored under the name country_id_trigger; a convoy has no attribute trigger.
#pragma once

#include <cstdint>

#include "model/containers/array.hpp"
#include "model/attributes.hpp"
#include "model/events/game_event.hpp"
#include "model/records/map_position.hpp"

// Each entry is expanded into a member, its accessors and its description. The positions and
// season_decrease_array are objects of their own, reached by reference.
#define CONVOY_EVENT_ATTRIBUTES(A)                                  \
    A(Ref<MAP_POSITION>, source_position, nullptr, rw)              \
    A(Ref<MAP_POSITION>, destination_position, nullptr, rw)         \
    /* The four seasonal reductions, 1 to 4. */                     \
    A(Ref<ARRAY<std::int32_t>>, season_decrease_array, nullptr, rw) \
    A(std::int32_t, country_id, 0, rw)                              \
    A(std::int32_t, transfer_id, 0, rw)                             \
    A(std::int32_t, transfer_id_trigger, 0, rw)                     \
    A(std::int32_t, percentage, 0, rw)                              \
    A(std::int32_t, max_percentage, 0, rw)

namespace model {

// Uses the GAME_EVENT trigger slot as country_id_trigger. The second trigger, transfer_id_trigger,
// is a separate field.
class CONVOY_EVENT : public GAME_EVENT {
    MODEL_RECORD(CONVOY_EVENT)
public:
    CONVOY_EVENT() = default;
    // Takes two triggers where the other events take one; they come just after sound. Most
    // parameters are int32, so arguments in the wrong position still compile.
    static Ref<CONVOY_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                  Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t country_id_trigger,
                                  std::int32_t transfer_id_trigger, bool flag, std::int32_t type, std::int32_t ai,
                                  std::int32_t level, std::int32_t country_id, std::int32_t transfer_id,
                                  Ref<MAP_POSITION> source_position, Ref<MAP_POSITION> destination_position,
                                  std::int32_t percentage, std::int32_t max_percentage,
                                  Ref<ARRAY<std::int32_t>> season_decrease_array,
                                  Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(CONVOY_EVENT_ATTRIBUTES)

    std::int32_t country_id_trigger() const { return trigger(); }
    // Writes the inherited trigger slot, so this setter and set_trigger change the same value.
    void set_country_id_trigger(std::int32_t v) { set_trigger(v); }

private:
    MODEL_FIELDS(CONVOY_EVENT_ATTRIBUTES)
};

}  // namespace model
