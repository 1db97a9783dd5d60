/*
 * Builds and keeps the type descriptions of the map-object records, each built once on first call
 * and held in a function-local static. Each description inherits its parent's, so the first
 * request for FORTIFICATION's builds RESOURCE's, TERRAIN's, MAP_OBJECT's and GAME_OBJECT's before
 * it. The inherit chain here follows the class hierarchy in the header.
 */
#include "model/records/map_object.hpp"

namespace model {

const TypeInfo& MAP_OBJECT::type_info() {
    // Marked deferred, matching the header's MODEL_DEFERRED_RECORD and protected constructor,
    // which make MAP_OBJECT a base that is not built directly.
    static const TypeInfo& info = keep_type(RecordBuilder<MAP_OBJECT>("MAP_OBJECT")
                                                .inherit(GAME_OBJECT::type_info()) MODEL_DESCRIBE(MAP_OBJECT_ATTRIBUTES)
                                                .deferred()
                                                .build());
    return info;
}

const TypeInfo& TILE::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<TILE>("TILE").inherit(MAP_OBJECT::type_info()) MODEL_DESCRIBE(TILE_ATTRIBUTES).build());
    return info;
}

const TypeInfo& TERRAIN::type_info() {
    static const TypeInfo& info = keep_type(
        RecordBuilder<TERRAIN>("TERRAIN").inherit(MAP_OBJECT::type_info()) MODEL_DESCRIBE(TERRAIN_ATTRIBUTES).build());
    return info;
}

const TypeInfo& RESOURCE::type_info() {
    static const TypeInfo& info = keep_type(
        RecordBuilder<RESOURCE>("RESOURCE").inherit(TERRAIN::type_info()) MODEL_DESCRIBE(RESOURCE_ATTRIBUTES).build());
    return info;
}

const TypeInfo& FORTIFICATION::type_info() {
    // Inherits RESOURCE rather than TERRAIN directly, so a fortification also carries strength and
    // level.
    static const TypeInfo& info = keep_type(RecordBuilder<FORTIFICATION>("FORTIFICATION")
                                                .inherit(RESOURCE::type_info()) MODEL_DESCRIBE(FORTIFICATION_ATTRIBUTES)
                                                .build());
    return info;
}

}  // namespace model
