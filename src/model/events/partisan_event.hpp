// PARTISAN_EVENT: one block of the partisan event script.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/events/game_event.hpp"

// Two bools and three integers, each read-write. partisan_flag is an integer and is separate from
// the bool flag inherited from GAME_EVENT.
#define PARTISAN_EVENT_ATTRIBUTES(A)      \
    A(bool, add_unit, false, rw)          \
    A(bool, restricted, false, rw)        \
    A(std::int32_t, country_id, 0, rw)    \
    A(std::int32_t, partisan_flag, 0, rw) \
    A(std::int32_t, range, 0, rw)

namespace model {

// Adds no Ref fields to those of GAME_EVENT.
class PARTISAN_EVENT : public GAME_EVENT {
    MODEL_RECORD(PARTISAN_EVENT)
public:
    PARTISAN_EVENT() = default;
    // Parameters run: the GAME_EVENT values, country_id, partisan_flag, range, add_unit,
    // restricted, then global_variable and link. The bools come last here, while the attribute
    // list puts them first.
    static Ref<PARTISAN_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                    Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                    std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                    std::int32_t partisan_flag, std::int32_t range, bool add_unit, bool restricted,
                                    Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(PARTISAN_EVENT_ATTRIBUTES)

private:
    MODEL_FIELDS(PARTISAN_EVENT_ATTRIBUTES)
};

}  // namespace model
