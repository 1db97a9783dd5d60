/*
 * Builds the LOOP_CIRCUIT descriptor once, on the first call; it inherits no GAME_EVENT fields.
 */
#include "model/events/loop_circuit.hpp"

namespace model {

const TypeInfo& LOOP_CIRCUIT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<LOOP_CIRCUIT>("LOOP_CIRCUIT") MODEL_DESCRIBE(LOOP_CIRCUIT_ATTRIBUTES).build());
    return info;
}

}  // namespace model
