// SURRENDER_1_EVENT: one block of the first surrender event script.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/events/game_event.hpp"

// Three plain integer ids, each 0 in a default record; there are no reference rows, so a surrender
// record holds no objects beyond those in its GAME_EVENT part.
#define SURRENDER_1_EVENT_ATTRIBUTES(A) \
    A(std::int32_t, country_id, 0, rw)  \
    A(std::int32_t, transfer_id, 0, rw) \
    A(std::int32_t, surrendered_to, 0, rw)

namespace model {

class SURRENDER_1_EVENT : public GAME_EVENT {
    MODEL_RECORD(SURRENDER_1_EVENT)
public:
    SURRENDER_1_EVENT() = default;
    // country_id, transfer_id and surrendered_to follow the GAME_EVENT arguments in the same order
    // as the rows, before global_variable and link.
    static Ref<SURRENDER_1_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                       Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                       std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                       std::int32_t transfer_id, std::int32_t surrendered_to,
                                       Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(SURRENDER_1_EVENT_ATTRIBUTES)

private:
    MODEL_FIELDS(SURRENDER_1_EVENT_ATTRIBUTES)
};

}  // namespace model
