/*
 * Gives each of the engine's four record types its type description, built by RecordBuilder under
 * the type's own name and kept by keep_type.
 */
#include "engine/engine_records.hpp"

namespace engine {

using model::keep_type;
using model::RecordBuilder;

const model::TypeInfo& OPTIONS::type_info() {
    // This is built on the first call only, and C++ runs this static initialisation once even with
    // concurrent callers. Later calls return the same reference.
    static const model::TypeInfo& info = keep_type(RecordBuilder<OPTIONS>("OPTIONS").build());
    return info;
}

const model::TypeInfo& RESOURCE_DATA::type_info() {
    static const model::TypeInfo& info = keep_type(RecordBuilder<RESOURCE_DATA>("RESOURCE_DATA").build());
    return info;
}

const model::TypeInfo& MILITARY_STRENGTH_STRUCT::type_info() {
    static const model::TypeInfo& info =
        keep_type(RecordBuilder<MILITARY_STRENGTH_STRUCT>("MILITARY_STRENGTH_STRUCT").build());
    return info;
}

const model::TypeInfo& OFFENSIVE_DEFENSIVE_POWER_STRUCT::type_info() {
    static const model::TypeInfo& info =
        keep_type(RecordBuilder<OFFENSIVE_DEFENSIVE_POWER_STRUCT>("OFFENSIVE_DEFENSIVE_POWER_STRUCT").build());
    return info;
}

}  // namespace engine
