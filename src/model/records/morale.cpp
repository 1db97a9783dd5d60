/*
 * Registers MORALE's type description, built once on first call and kept in a static.
 */
#include "model/records/morale.hpp"

namespace model {

const TypeInfo& MORALE::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<MORALE>("MORALE") MODEL_DESCRIBE(MORALE_ATTRIBUTES).build());
    return info;
}

}  // namespace model
