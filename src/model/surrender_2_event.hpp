// SURRENDER_2_EVENT: one block of the second surrender event script.
#pragma once

#include <cstdint>

#include "model/date.hpp"
#include "model/game_event.hpp"
#include "model/linked_list.hpp"
#include "model/type_info.hpp"
#include "model/variable_condition_event_struct.hpp"

namespace model {

// A GAME_EVENT block adding a date, a list of variable conditions, a country id and a transfer id;
// unlike SURRENDER_1_EVENT it has no surrendered_to field.
class SURRENDER_2_EVENT : public GAME_EVENT {
    MODEL_RECORD(SURRENDER_2_EVENT)
public:
    SURRENDER_2_EVENT() = default;
    // The parameters from country_id through variable_condition_list fill this class's fields; the
    // earlier ones, and global_variable and link, are not held here.
    static Ref<SURRENDER_2_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                       Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                       std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                       std::int32_t transfer_id, Ref<DATE> date,
                                       Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
                                       Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    // Returns the held Ref by const reference; it is null until make or set_date sets it.
    const Ref<DATE>& date() const { return date_; }
    const Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>& variable_condition_list() const {
        return variable_condition_list_;
    }
    std::int32_t country_id() const { return country_id_; }
    std::int32_t transfer_id() const { return transfer_id_; }

    // Setters move the given Ref into assign, replacing the whole date or list.
    void set_date(Ref<DATE> v) { assign(date_, std::move(v)); }
    void set_variable_condition_list(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> v) {
        assign(variable_condition_list_, std::move(v));
    }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    void set_transfer_id(std::int32_t v) { assign(transfer_id_, v); }

private:
    Ref<DATE> date_;
    Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list_;
    // Both integers default to 0.
    std::int32_t country_id_ = 0;
    std::int32_t transfer_id_ = 0;
};

}  // namespace model
