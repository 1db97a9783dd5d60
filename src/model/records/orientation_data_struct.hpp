// ORIENTATION_DATA_STRUCT: a country's mirrored_units switch, as exported.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

// Defaults to false, so a default-constructed record is unmirrored.
#define ORIENTATION_DATA_STRUCT_ATTRIBUTES(A) A(bool, mirrored_units, false, ro)

namespace model {

class ORIENTATION_DATA_STRUCT : public Object {
    MODEL_RECORD(ORIENTATION_DATA_STRUCT)
public:
    ORIENTATION_DATA_STRUCT() = default;
    // Takes mirrored_units, the one attribute; as SPRITE::make's call shows, MODEL_MAKE takes the
    // attributes in list order.
    MODEL_MAKE(ORIENTATION_DATA_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(ORIENTATION_DATA_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(ORIENTATION_DATA_STRUCT_ATTRIBUTES)
};

}  // namespace model
