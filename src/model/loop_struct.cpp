/*
 * Registers the four fields of LOOP_STRUCT with the type system, once per run through a
 * function-local static.
 */
#include "model/loop_struct.hpp"

namespace model {

const TypeInfo& LOOP_STRUCT::type_info() {
    // unit is the only field with a getter; plan, waypoint_list and turns_passed are reached here
    // only as attributes.
    static const TypeInfo& info = keep_type(RecordBuilder<LOOP_STRUCT>("LOOP_STRUCT")
                                                .attribute<&LOOP_STRUCT::unit_>("unit")
                                                .attribute<&LOOP_STRUCT::plan_>("plan")
                                                .attribute<&LOOP_STRUCT::waypoint_list_>("waypoint_list")
                                                .attribute<&LOOP_STRUCT::turns_passed_>("turns_passed")
                                                .build());
    return info;
}

}  // namespace model
