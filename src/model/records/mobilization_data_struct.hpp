// MOBILIZATION_DATA_STRUCT: a country's mobilization, as exported (encoded, not clamped).
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

// The one field is of kind e, held in mobilization_e_, as make's assignment shows.
#define MOBILIZATION_DATA_STRUCT_ATTRIBUTES(A) A(std::int32_t, mobilization, 0, e)

namespace model {

class MOBILIZATION_DATA_STRUCT : public Object {
    MODEL_RECORD(MOBILIZATION_DATA_STRUCT)
public:
    MOBILIZATION_DATA_STRUCT() = default;
    // Stores mobilization encoded exactly as given; any int32 is accepted.
    static Ref<MOBILIZATION_DATA_STRUCT> make(std::int32_t mobilization);

    MODEL_ACCESSORS(MOBILIZATION_DATA_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(MOBILIZATION_DATA_STRUCT_ATTRIBUTES)
};

}  // namespace model
