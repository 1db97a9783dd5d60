// POPUP_EVENT: one block of the popup event script.
#pragma once

#include <cstdint>

#include "model/date.hpp"
#include "model/game_event.hpp"
#include "model/linked_list.hpp"
#include "model/type_info.hpp"
#include "model/variable_condition_event_struct.hpp"

namespace model {

// A GAME_EVENT that adds a date, a list of variable conditions, a display_first switch and a
// country id. Unlike PLAN_EVENT, its make takes image, sound and ai directly.
class POPUP_EVENT : public GAME_EVENT {
    MODEL_RECORD(POPUP_EVENT)
public:
    POPUP_EVENT() = default;
    // The parameter order differs from the field order: display_first comes between flag and type,
    // and country_id comes after level. Callers must pass arguments in the order of this
    // declaration, not the member list.
    static Ref<POPUP_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                 Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                 bool display_first, std::int32_t type, std::int32_t ai, std::int32_t level,
                                 std::int32_t country_id, Ref<DATE> date,
                                 Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
                                 Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    const Ref<DATE>& date() const { return date_; }
    const Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>& variable_condition_list() const {
        return variable_condition_list_;
    }
    bool display_first() const { return display_first_; }
    std::int32_t country_id() const { return country_id_; }

    void set_date(Ref<DATE> v) { assign(date_, std::move(v)); }
    void set_variable_condition_list(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> v) {
        assign(variable_condition_list_, std::move(v));
    }
    void set_display_first(bool v) { assign(display_first_, v); }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }

private:
    Ref<DATE> date_;
    Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list_;
    // A default-constructed record has no date and no condition list, display_first false and
    // country id zero.
    bool display_first_ = false;
    std::int32_t country_id_ = 0;
};

}  // namespace model
