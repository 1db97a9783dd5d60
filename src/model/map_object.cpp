/*
 * Builds the type descriptions for the map object hierarchy. Each class calls its base's type_info
 * in inherit, so the base is described before the class that extends it. Each builder registers
 * only the fields its own class declares, and inherited fields come through the base description.
 * The chain runs GAME_OBJECT, MAP_OBJECT, then TILE or TERRAIN, with RESOURCE under TERRAIN and
 * FORTIFICATION under RESOURCE.
 */
#include "model/map_object.hpp"

namespace model {

const TypeInfo& MAP_OBJECT::type_info() {
    // deferred() matches the MODEL_DEFERRED_RECORD macro and the protected constructor. MAP_OBJECT
    // is described, but an instance exists only as part of a subclass.
    static const TypeInfo& info = keep_type(RecordBuilder<MAP_OBJECT>("MAP_OBJECT")
                                                .inherit(GAME_OBJECT::type_info())
                                                .attribute<&MAP_OBJECT::movement_cost_>("movement_cost")
                                                .deferred()
                                                .build());
    return info;
}

const TypeInfo& TILE::type_info() {
    // TILE's edge_id is its own field, separate from TERRAIN's edge_id of the same name.
    static const TypeInfo& info = keep_type(RecordBuilder<TILE>("TILE")
                                                .inherit(MAP_OBJECT::type_info())
                                                .attribute<&TILE::country_id_>("country_id")
                                                .attribute<&TILE::control_id_>("control_id")
                                                .attribute<&TILE::edge_id_>("edge_id")
                                                .build());
    return info;
}

const TypeInfo& TERRAIN::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<TERRAIN>("TERRAIN")
                                                .inherit(MAP_OBJECT::type_info())
                                                .attribute<&TERRAIN::name_>("name")
                                                .attribute<&TERRAIN::id_>("id")
                                                .attribute<&TERRAIN::edge_id_>("edge_id")
                                                .build());
    return info;
}

const TypeInfo& RESOURCE::type_info() {
    // strength_e and level_e are registered as stored, in encoded form, not as the values
    // strength() and level() decode.
    static const TypeInfo& info = keep_type(RecordBuilder<RESOURCE>("RESOURCE")
                                                .inherit(TERRAIN::type_info())
                                                .attribute<&RESOURCE::strength_e_>("strength_e")
                                                .attribute<&RESOURCE::level_e_>("level_e")
                                                .build());
    return info;
}

const TypeInfo& FORTIFICATION::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<FORTIFICATION>("FORTIFICATION")
                                                .inherit(RESOURCE::type_info())
                                                .attribute<&FORTIFICATION::destroy_on_overrun_>("destroy_on_overrun")
                                                .build());
    return info;
}

}  // namespace model
