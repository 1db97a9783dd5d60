// VICTORY_EVENT: one block of the victory event script; it names an alignment, not a country.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/events/game_event.hpp"

// Just a date, null by default, and an alignment, 0 by default.
#define VICTORY_EVENT_ATTRIBUTES(A) \
    A(Ref<DATE>, date, nullptr, rw) \
    A(std::int32_t, alignment, 0, rw)

namespace model {

class VICTORY_EVENT : public GAME_EVENT {
    MODEL_RECORD(VICTORY_EVENT)
public:
    VICTORY_EVENT() = default;
    // alignment comes before date here, the reverse of the rows, and global_variable and link
    // close the list as in the other event records.
    static Ref<VICTORY_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                   Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                   std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t alignment,
                                   Ref<DATE> date, Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(VICTORY_EVENT_ATTRIBUTES)

private:
    // Fields expanded from the two rows, assigned directly by make.
    MODEL_FIELDS(VICTORY_EVENT_ATTRIBUTES)
};

}  // namespace model
