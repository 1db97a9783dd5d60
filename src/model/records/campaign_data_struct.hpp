// CAMPAIGN_DATA_STRUCT: the campaign's current date, end date, texts, view centre and
// play state, as exported (no start date, no name). Keeps the objects it is given.
#pragma once

#include <cstdint>
#include <string>

#include "model/attributes.hpp"
#include "model/containers/date.hpp"
#include "model/records/map_position.hpp"
#include "model/containers/string_8.hpp"

#define CAMPAIGN_DATA_STRUCT_ATTRIBUTES(A)             \
    A(Ref<DATE>, date, nullptr, ro)                    \
    A(Ref<DATE>, end_date, nullptr, ro)                \
    A(Ref<STRING_8>, description, nullptr, text_ro)    \
    A(Ref<STRING_8>, author, nullptr, text_ro)         \
    A(Ref<MAP_POSITION>, center_position, nullptr, ro) \
    A(bool, axis_turn, false, ro)                      \
    A(bool, scenario, false, ro)

namespace model {

class CAMPAIGN_DATA_STRUCT : public Object {
    MODEL_RECORD(CAMPAIGN_DATA_STRUCT)
public:
    CAMPAIGN_DATA_STRUCT() = default;
    MODEL_MAKE(CAMPAIGN_DATA_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(CAMPAIGN_DATA_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(CAMPAIGN_DATA_STRUCT_ATTRIBUTES)
};

}  // namespace model
