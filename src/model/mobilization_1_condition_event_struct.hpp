// MOBILIZATION_1_CONDITION_EVENT_STRUCT: a "#CONDITION=" value of a first-mobilization block.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

// Three plain integers with no links to other records; the default constructor leaves all three at
// 0, and make stores its arguments unchecked.
class MOBILIZATION_1_CONDITION_EVENT_STRUCT : public Object {
    MODEL_RECORD(MOBILIZATION_1_CONDITION_EVENT_STRUCT)
public:
    MOBILIZATION_1_CONDITION_EVENT_STRUCT() = default;
    static Ref<MOBILIZATION_1_CONDITION_EVENT_STRUCT> make(std::int32_t country_id, std::int32_t political_event,
                                                           std::int32_t alignment);

    std::int32_t country_id() const { return country_id_; }
    std::int32_t political_event() const { return political_event_; }
    std::int32_t alignment() const { return alignment_; }

    // Each setter records nothing when the new value equals the stored one byte for byte;
    // otherwise it stores the value and notes an edit.
    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    void set_political_event(std::int32_t v) { assign(political_event_, v); }
    void set_alignment(std::int32_t v) { assign(alignment_, v); }

private:
    std::int32_t country_id_ = 0;
    std::int32_t political_event_ = 0;
    std::int32_t alignment_ = 0;
};

}  // namespace model
