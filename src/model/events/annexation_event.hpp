// ANNEXATION_EVENT: one block of the annexation event script.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/events/game_event.hpp"

// Each A(type, name, default, kind) entry is expanded by MODEL_ACCESSORS and MODEL_FIELDS below
// into a member with that default and its accessors.
#define ANNEXATION_EVENT_ATTRIBUTES(A) \
    A(Ref<DATE>, date, nullptr, rw)    \
    A(std::int32_t, country_id, 0, rw) \
    A(std::int32_t, transfer_id, 0, rw)

namespace model {

class ANNEXATION_EVENT : public GAME_EVENT {
    MODEL_RECORD(ANNEXATION_EVENT)
public:
    ANNEXATION_EVENT() = default;
    // The GAME_EVENT parameters come first. country_id and transfer_id come before date, which is
    // not their order in the attribute list.
    static Ref<ANNEXATION_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                      Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                      std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                      std::int32_t transfer_id, Ref<DATE> date,
                                      Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    MODEL_ACCESSORS(ANNEXATION_EVENT_ATTRIBUTES)

private:
    MODEL_FIELDS(ANNEXATION_EVENT_ATTRIBUTES)
};

}  // namespace model
