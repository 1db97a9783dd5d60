// PRODUCTION_STRUCT: one entry of a country's production queue.
#pragma once

#include <cstdint>

#include "model/date.hpp"
#include "model/map_position.hpp"
#include "model/type_info.hpp"
#include "model/unit.hpp"

namespace model {

class PRODUCTION_STRUCT : public Object {
    MODEL_RECORD(PRODUCTION_STRUCT)
public:
    PRODUCTION_STRUCT() = default;
    // Keeps the records it is given.
    static Ref<PRODUCTION_STRUCT> make(Ref<UNIT> unit, Ref<DATE> date, bool max_research,
                                       Ref<MAP_POSITION> destination_position);

    const Ref<UNIT>& unit() const { return unit_; }
    // The date on which the unit is ready.
    const Ref<DATE>& date() const { return date_; }
    const Ref<MAP_POSITION>& destination_position() const { return destination_position_; }
    // The unit arrives with the country's maximum research levels.
    bool max_research() const { return max_research_; }

    // Earlier date first; an entry without a date (a damaged file) sorts first.
    bool is_less(const PRODUCTION_STRUCT& other) const;

private:
    Ref<UNIT> unit_;
    Ref<DATE> date_;
    Ref<MAP_POSITION> destination_position_;
    bool max_research_ = false;
};

}  // namespace model
