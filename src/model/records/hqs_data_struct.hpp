// HQS_DATA_STRUCT: a country's attachable_minors switch, as exported.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"

// The single attribute has the name of COUNTRY's attachable_minors but is tagged ro here, where
// COUNTRY's is rw; it starts false.
#define HQS_DATA_STRUCT_ATTRIBUTES(A) A(bool, attachable_minors, false, ro)

namespace model {

class HQS_DATA_STRUCT : public Object {
    MODEL_RECORD(HQS_DATA_STRUCT)
public:
    HQS_DATA_STRUCT() = default;
    MODEL_MAKE(HQS_DATA_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(HQS_DATA_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(HQS_DATA_STRUCT_ATTRIBUTES)
};

}  // namespace model
