// VICTORY_EVENT: one block of the victory event script; it names an alignment, not a country.
#pragma once

#include <cstdint>

#include "model/date.hpp"
#include "model/game_event.hpp"
#include "model/type_info.hpp"

namespace model {

// Like UNIT_EVENT it extends GAME_EVENT, but keeps just a date and an alignment number.
class VICTORY_EVENT : public GAME_EVENT {
    MODEL_RECORD(VICTORY_EVENT)
public:
    VICTORY_EVENT() = default;
    // Takes the same leading arguments and closing global_variable and link as UNIT_EVENT::make,
    // with alignment and date in place of UNIT_EVENT's own fields.
    static Ref<VICTORY_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                   Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                   std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t alignment,
                                   Ref<DATE> date, Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    const Ref<DATE>& date() const { return date_; }
    std::int32_t alignment() const { return alignment_; }

    void set_date(Ref<DATE> v) { assign(date_, std::move(v)); }
    void set_alignment(std::int32_t v) { assign(alignment_, v); }

private:
    Ref<DATE> date_;
    // alignment_ defaults to 0; date_ has no initializer.
    std::int32_t alignment_ = 0;
};

}  // namespace model
