// SUPPLY_EVENT: one block of the supply event script.
#pragma once

#include <cstdint>

#include "model/date.hpp"
#include "model/game_event.hpp"
#include "model/linked_list.hpp"
#include "model/source_event_struct.hpp"
#include "model/type_info.hpp"
#include "model/variable_condition_event_struct.hpp"

namespace model {

// A GAME_EVENT block that adds a list of source positions, a date, a list of variable conditions
// and three integers: country, flag and season flag.
class SUPPLY_EVENT : public GAME_EVENT {
    MODEL_RECORD(SUPPLY_EVENT)
public:
    SUPPLY_EVENT() = default;
    // The parameters from list through level, and global_variable and link, are not fields of this
    // class; the rest match its own fields one for one.
    static Ref<SUPPLY_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                  Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                  std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                  std::int32_t flag_id, std::int32_t season_flag, Ref<DATE> date,
                                  Ref<LINKED_LIST<Ref<SOURCE_EVENT_STRUCT>>> source_list,
                                  Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
                                  Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    // Accessors return the held Ref itself by const reference; a default-constructed event has
    // null lists and a null date.
    const Ref<LINKED_LIST<Ref<SOURCE_EVENT_STRUCT>>>& source_list() const { return source_list_; }
    const Ref<DATE>& date() const { return date_; }
    const Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>& variable_condition_list() const {
        return variable_condition_list_;
    }
    std::int32_t country_id() const { return country_id_; }
    std::int32_t flag_id() const { return flag_id_; }
    std::int32_t season_flag() const { return season_flag_; }

    // Setters replace a whole list or the date, taking the Ref by value and moving it into assign.
    void set_source_list(Ref<LINKED_LIST<Ref<SOURCE_EVENT_STRUCT>>> v) { assign(source_list_, std::move(v)); }
    void set_date(Ref<DATE> v) { assign(date_, std::move(v)); }
    void set_variable_condition_list(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> v) {
        assign(variable_condition_list_, std::move(v));
    }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    void set_flag_id(std::int32_t v) { assign(flag_id_, v); }
    void set_season_flag(std::int32_t v) { assign(season_flag_, v); }

private:
    // Null until make or set_source_list supplies a list.
    Ref<LINKED_LIST<Ref<SOURCE_EVENT_STRUCT>>> source_list_;
    Ref<DATE> date_;
    Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list_;
    // The three integer fields start at 0 on a default-constructed event.
    std::int32_t country_id_ = 0;
    std::int32_t flag_id_ = 0;
    std::int32_t season_flag_ = 0;
};

}  // namespace model
