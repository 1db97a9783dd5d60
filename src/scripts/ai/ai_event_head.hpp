// The values that the AI purchase, research and diplomacy records share,
// read from one block: the head keys, the date, the four position and
// condition lists, the global variable and the link. Each kind passes them,
// with its own fields, to its record's `make`, which fixes `image` and
// `sound` empty and `ai` 0.
#pragma once

#include "model/events/global_variable_struct.hpp"
#include "model/events/link_struct.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/events/mobilization_2_condition_event_struct.hpp"
#include "model/containers/string_8.hpp"
#include "model/events/tactical_condition_event_struct.hpp"
#include "scripts/frame/loaders.hpp"

namespace scripts {

struct AiEventHead {
    model::Ref<model::LINKED_LIST<model::Ref<model::Object>>> list;  // the variable conditions
    model::Ref<model::STRING_8> name;   // untrimmed
    model::Ref<model::STRING_8> popup;  // trimmed
    std::int32_t trigger = 0;
    bool flag = false;
    std::int32_t type = 0;
    std::int32_t country_id = 0;
    std::int32_t level = 0;
    model::Ref<model::DATE> date;
    model::Ref<model::LINKED_LIST<model::Ref<model::MAP_POSITION>>> friendly_position_list;
    model::Ref<model::LINKED_LIST<model::Ref<model::TACTICAL_CONDITION_EVENT_STRUCT>>> tactical_condition_list;
    model::Ref<model::LINKED_LIST<model::Ref<model::MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> activate_list;
    model::Ref<model::LINKED_LIST<model::Ref<model::MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> cancel_list;
    model::Ref<model::GLOBAL_VARIABLE_STRUCT> global_variable;
    model::Ref<model::LINK_STRUCT> link;
};

// New records and lists for every block; an empty friendly position adds no
// position.
AiEventHead ai_event_head(const load::BlockValues& values);

}  // namespace scripts
