// LINK_STRUCT: the value decision[flag] of a script block's "#LINK=" key.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

class LINK_STRUCT : public Object {
    MODEL_RECORD(LINK_STRUCT)
public:
    LINK_STRUCT() = default;
    static Ref<LINK_STRUCT> make(std::int32_t decision, std::int32_t flag);

    std::int32_t decision() const { return decision_; }
    std::int32_t flag() const { return flag_; }

    void set_decision(std::int32_t v) { assign(decision_, v); }
    void set_flag(std::int32_t v) { assign(flag_, v); }

private:
    std::int32_t decision_ = 0;
    std::int32_t flag_ = 0;
};

}  // namespace model
