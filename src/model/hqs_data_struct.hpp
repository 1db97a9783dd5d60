// HQS_DATA_STRUCT: a country's attachable_minors switch, as exported.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

class HQS_DATA_STRUCT : public Object {
    MODEL_RECORD(HQS_DATA_STRUCT)
public:
    HQS_DATA_STRUCT() = default;
    static Ref<HQS_DATA_STRUCT> make(bool attachable_minors);

    bool attachable_minors() const { return attachable_minors_; }

private:
    bool attachable_minors_ = false;
};

}  // namespace model
