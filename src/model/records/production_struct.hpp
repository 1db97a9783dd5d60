// PRODUCTION_STRUCT: one entry of a country's production queue.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/records/map_position.hpp"
#include "model/records/unit.hpp"

#define PRODUCTION_STRUCT_ATTRIBUTES(A)                                \
    A(Ref<UNIT>, unit, nullptr, ro)                                    \
    /* The date on which the unit is ready. */                         \
    A(Ref<DATE>, date, nullptr, ro)                                    \
    /* The unit arrives with the country's maximum research levels. */ \
    A(bool, max_research, false, ro)                                   \
    A(Ref<MAP_POSITION>, destination_position, nullptr, ro)

namespace model {

class PRODUCTION_STRUCT : public Object {
    MODEL_RECORD(PRODUCTION_STRUCT)
public:
    PRODUCTION_STRUCT() = default;
    // Keeps the records it is given.
    MODEL_MAKE(PRODUCTION_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(PRODUCTION_STRUCT_ATTRIBUTES)

    // Earlier date first; an entry without a date (a damaged file) sorts first.
    bool is_less(const PRODUCTION_STRUCT& other) const;

private:
    MODEL_FIELDS(PRODUCTION_STRUCT_ATTRIBUTES)
};

}  // namespace model
