// MOBILIZATION_3_EVENT: one block of the third mobilization event script.
#pragma once

#include <cstdint>

#include "model/date.hpp"
#include "model/game_event.hpp"
#include "model/mobilization_event_struct.hpp"
#include "model/type_info.hpp"

namespace model {

// Like MOBILIZATION_2_EVENT but without a variable condition list: a date and a mobilization
// range, both references that start null, plus a country id that starts at 0.
class MOBILIZATION_3_EVENT : public GAME_EVENT {
    MODEL_RECORD(MOBILIZATION_3_EVENT)
public:
    MOBILIZATION_3_EVENT() = default;
    static Ref<MOBILIZATION_3_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                          Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                          std::int32_t type, std::int32_t ai, std::int32_t level,
                                          std::int32_t country_id, Ref<DATE> date,
                                          Ref<MOBILIZATION_EVENT_STRUCT> mobilization,
                                          Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    const Ref<DATE>& date() const { return date_; }
    const Ref<MOBILIZATION_EVENT_STRUCT>& mobilization() const { return mobilization_; }
    std::int32_t country_id() const { return country_id_; }

    // Setters store whatever they get, null included; clearing a set date differs from the held
    // object, so it is recorded as a change.
    void set_date(Ref<DATE> v) { assign(date_, std::move(v)); }
    void set_mobilization(Ref<MOBILIZATION_EVENT_STRUCT> v) { assign(mobilization_, std::move(v)); }
    // Nothing ties country_id to a list of countries; any 32-bit value is kept.
    void set_country_id(std::int32_t v) { assign(country_id_, v); }

private:
    Ref<DATE> date_;
    Ref<MOBILIZATION_EVENT_STRUCT> mobilization_;
    std::int32_t country_id_ = 0;
};

}  // namespace model
