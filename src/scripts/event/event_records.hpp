// The head of an event record: the fields that every event kind reads the
// same way from its block, handed to each record's make (which passes them to
// GAME_EVENT.make_game_event).
#pragma once

#include <cstdint>

#include "model/records/campaign.hpp"
#include "scripts/frame/loaders.hpp"

namespace scripts {

struct EventHead {
    model::Ref<model::STRING_8> name;   // "#NAME=" as found, a blank after "=" kept
    model::Ref<model::STRING_8> popup;  // "#POPUP=", "#IMAGE=", "#SOUND=" trimmed
    model::Ref<model::STRING_8> image;
    model::Ref<model::STRING_8> sound;
    bool flag = false;  // "#FLAG=" is 1
    std::int32_t type = 0;
    std::int32_t ai = 0;
    std::int32_t trigger = 0;
    std::int32_t level = 0;
    model::Ref<model::GLOBAL_VARIABLE_STRUCT> global_variable;
    model::Ref<model::LINK_STRUCT> link;
    // One record per "#VARIABLE_CONDITION=" line, in file order; empty for a
    // kind without the key.
    model::Ref<model::LINKED_LIST<model::Ref<model::Object>>> variable_conditions;
};

EventHead event_head_of(const load::BlockValues& values);

// A new list of the same items, as the record field `list` holds them.
template <class T>
model::Ref<model::LINKED_LIST<model::Ref<model::Object>>> as_object_list(
    const model::Ref<model::LINKED_LIST<model::Ref<T>>>& items) {
    auto list = model::LINKED_LIST<model::Ref<model::Object>>::make();
    for (std::int32_t i = 1; i <= items->count(); ++i) list->extend(items->i_th(i));
    return list;
}

}  // namespace scripts
