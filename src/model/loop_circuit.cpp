/*
 * Registers the six fields of LOOP_CIRCUIT with the type system. The class has no make, and this
 * file builds no records.
 */
#include "model/loop_circuit.hpp"

namespace model {

const TypeInfo& LOOP_CIRCUIT::type_info() {
    // Only unit_list has a getter, so in the shown code the other five fields are reached only
    // through these registered attributes.
    static const TypeInfo& info = keep_type(RecordBuilder<LOOP_CIRCUIT>("LOOP_CIRCUIT")
                                                .attribute<&LOOP_CIRCUIT::unit_list_>("unit_list")
                                                .attribute<&LOOP_CIRCUIT::loop_event_>("loop_event")
                                                .attribute<&LOOP_CIRCUIT::start_list_>("start_list")
                                                .attribute<&LOOP_CIRCUIT::finish_list_>("finish_list")
                                                .attribute<&LOOP_CIRCUIT::delay_>("delay")
                                                .attribute<&LOOP_CIRCUIT::failed_delay_>("failed_delay")
                                                .build());
    return info;
}

}  // namespace model
