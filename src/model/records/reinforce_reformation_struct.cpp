/*
 * Registers REINFORCE_REFORMATION_STRUCT's type description, built once on first call and kept in
 * a static; the record has no make of its own.
 */
#include "model/records/reinforce_reformation_struct.hpp"

namespace model {

const TypeInfo& REINFORCE_REFORMATION_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<REINFORCE_REFORMATION_STRUCT>("REINFORCE_REFORMATION_STRUCT")
                                                MODEL_DESCRIBE(REINFORCE_REFORMATION_STRUCT_ATTRIBUTES)
                                                    .build());
    return info;
}

}  // namespace model
