/*
 * Supplies ECONOMY's type description, built once from ECONOMY_ATTRIBUTES.
 */
#include "model/records/economy.hpp"

namespace model {

const TypeInfo& ECONOMY::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<ECONOMY>("ECONOMY") MODEL_DESCRIBE(ECONOMY_ATTRIBUTES).build());
    return info;
}

}  // namespace model
