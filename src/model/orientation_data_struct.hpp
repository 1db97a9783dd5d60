// ORIENTATION_DATA_STRUCT: a country's mirrored_units switch, as exported.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

class ORIENTATION_DATA_STRUCT : public Object {
    MODEL_RECORD(ORIENTATION_DATA_STRUCT)
public:
    ORIENTATION_DATA_STRUCT() = default;
    static Ref<ORIENTATION_DATA_STRUCT> make(bool mirrored_units);

    bool mirrored_units() const { return mirrored_units_; }

private:
    bool mirrored_units_ = false;
};

}  // namespace model
