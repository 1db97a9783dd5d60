// GAME_EVENT: the fields that every block of an AI or event script has. Each
// script kind's record inherits it; a record keeps the string, list and
// condition objects it is given, so two records may share one string.
#pragma once

#include <cstdint>
#include <string>

#include "model/attributes.hpp"
#include "model/events/global_variable_struct.hpp"
#include "model/events/link_struct.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/string_8.hpp"

#define GAME_EVENT_ATTRIBUTES(A)                                        \
    /* Objects of any class; each script kind decides what it holds. */ \
    A(Ref<LINKED_LIST<Ref<Object>>>, list, nullptr, rw)                 \
    A(Ref<STRING_8>, name, nullptr, text)                               \
    A(Ref<STRING_8>, popup, nullptr, text)                              \
    /* Empty for the AI records. */                                     \
    A(Ref<STRING_8>, image, nullptr, text)                              \
    /* Empty for the AI records. */                                     \
    A(Ref<STRING_8>, sound, nullptr, text)                              \
    A(Ref<GLOBAL_VARIABLE_STRUCT>, global_variable, nullptr, rw)        \
    A(Ref<LINK_STRUCT>, link, nullptr, rw)                              \
    A(bool, flag, false, rw)                                            \
    A(std::int32_t, trigger, 0, rw)                                     \
    A(std::int32_t, type, 0, none)                                      \
    /* 0 for the AI records. */                                         \
    A(std::int32_t, ai, 0, rw)                                          \
    /* A level id, 0 to 4. */                                           \
    A(std::int32_t, level, 0, rw)

namespace model {

class GAME_EVENT : public Object {
    MODEL_DEFERRED_RECORD(GAME_EVENT)
public:
    MODEL_ACCESSORS(GAME_EVENT_ATTRIBUTES)

    void set_type(std::int32_t v) { assign(type_, v); }

    // The "#TYPE=" value; the stored attribute is `type` (type() names the
    // record's descriptor).
    std::int32_t event_type() const { return type_; }

protected:
    GAME_EVENT() = default;
    // The common initializer that every record kind's make calls first.
    void make_game_event(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                         Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag, std::int32_t type,
                         std::int32_t ai, std::int32_t level, Ref<GLOBAL_VARIABLE_STRUCT> global_variable,
                         Ref<LINK_STRUCT> link);

    MODEL_FIELDS(GAME_EVENT_ATTRIBUTES)
};

}  // namespace model
