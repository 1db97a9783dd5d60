// VARIABLE_CONDITION_EVENT_STRUCT: one "#VARIABLE_CONDITION=" value: a country, its
// alignment and mobilization percent, and the surrendered flag.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

// Derives straight from Object, unlike the event classes, and holds only plain values, no Refs.
class VARIABLE_CONDITION_EVENT_STRUCT : public Object {
    MODEL_RECORD(VARIABLE_CONDITION_EVENT_STRUCT)
public:
    VARIABLE_CONDITION_EVENT_STRUCT() = default;
    // make takes country, alignment, mobilization, then flag; the getters and type_info put flag
    // first instead.
    static Ref<VARIABLE_CONDITION_EVENT_STRUCT> make(std::int32_t country_id, std::int32_t alignment,
                                                     std::int32_t mobilization, bool flag);

    bool flag() const { return flag_; }
    std::int32_t country_id() const { return country_id_; }
    std::int32_t alignment() const { return alignment_; }
    std::int32_t mobilization() const { return mobilization_; }

    // The setters pass through the inherited assign rather than writing the fields directly.
    void set_flag(bool v) { assign(flag_, v); }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    void set_alignment(std::int32_t v) { assign(alignment_, v); }
    void set_mobilization(std::int32_t v) { assign(mobilization_, v); }

private:
    // All four fields default to false or 0, which a default-built record keeps until make or the
    // setters change them.
    bool flag_ = false;
    std::int32_t country_id_ = 0;
    std::int32_t alignment_ = 0;
    std::int32_t mobilization_ = 0;
};

}  // namespace model
