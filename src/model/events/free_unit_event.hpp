// FREE_UNIT_EVENT: one block of the free unit event script.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/events/game_event.hpp"

// Each entry gives a type, a name, a starting value and an access tag. The same list feeds
// MODEL_ACCESSORS and MODEL_FIELDS below, so a field added here gains both its member and its
// accessors.
#define FREE_UNIT_EVENT_ATTRIBUTES(A)       \
    A(std::int32_t, country_id, 0, rw)      \
    A(std::int32_t, transfer_id, 0, rw)     \
    A(std::int32_t, land_percentage, 0, rw) \
    A(std::int32_t, naval_percentage, 0, rw)

namespace model {

class FREE_UNIT_EVENT : public GAME_EVENT {
    MODEL_RECORD(FREE_UNIT_EVENT)
public:
    FREE_UNIT_EVENT() = default;
    // Takes the GAME_EVENT values first, then this block's four own values, with global_variable
    // and link last of all.
    static Ref<FREE_UNIT_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                     Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                     std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                     std::int32_t transfer_id, std::int32_t land_percentage,
                                     std::int32_t naval_percentage, Ref<GLOBAL_VARIABLE_STRUCT> global_variable,
                                     Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(FREE_UNIT_EVENT_ATTRIBUTES)

private:
    MODEL_FIELDS(FREE_UNIT_EVENT_ATTRIBUTES)
};

}  // namespace model
