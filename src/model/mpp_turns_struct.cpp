/*
 * Registers the stored type of MPP_TURNS_STRUCT, naming its text reference string and the integers
 * mpp and turns.
 */
#include "model/mpp_turns_struct.hpp"

namespace model {

// Built on the first call; later calls return the same description.
const TypeInfo& MPP_TURNS_STRUCT::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<MPP_TURNS_STRUCT>("MPP_TURNS_STRUCT")
                                                .attribute<&MPP_TURNS_STRUCT::string_>("string")
                                                .attribute<&MPP_TURNS_STRUCT::mpp_>("mpp")
                                                .attribute<&MPP_TURNS_STRUCT::turns_>("turns")
                                                .build());
    return info;
}

}  // namespace model
