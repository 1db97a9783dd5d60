/*
 * Builds each unit kind and records which fields each kind has. Every make creates an empty object
 * and then runs UNIT::make_unit, which fills the fields all units share; HQ::make also creates two
 * lists. Each type_info builds its descriptor once, on the first call. It starts from the parent
 * kind's descriptor through inherit, then adds each field the kind itself declares. So ENGINEERS,
 * PARATROOPS, HQ and AIR_FLEET reach GAME_OBJECT through LAND_UNIT and UNIT. Any field that make
 * does not set keeps its in-class default of 0, false or an empty Ref.
 */
#include "model/unit.hpp"

namespace model {

// type_id and index go to the GAME_OBJECT setters, while the other four numbers go to this class's
// own fields. id is stored apart from type_id, and nothing here checks either value, so passing
// one in place of the other raises no error. Call it only on a newly made object, because it
// replaces the name, kills, honours and combat records with new ones.
void UNIT::make_unit(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                     std::int32_t edge_id, std::int32_t index) {
    set_type_id(type_id);
    assign(id_, id);
    assign(country_id_, country_id);
    assign(control_id_, control_id);
    assign(edge_id_, edge_id);
    set_index(index);
    // The name is stored in encoded form from the start, so name() decodes it and name_e() returns
    // it as stored. Even an empty name gets its own STRING_8, so name_e_ is never an empty Ref
    // after make.
    assign(name_e_, STRING_8::make(E::encoded_string("")));
    // These three records are set here, so after make they are filled in, unlike hq_position_,
    // unit_ or the fortification date, which stay empty Refs.
    assign(kills_, KILLS_STRUCT::make());
    assign(battle_honours_, LINKED_LIST<Ref<STRING_8>>::make());
    assign(combat_target_info_, COMBAT_TARGET_STRUCT::make());
}

Ref<UNIT> UNIT::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                     std::int32_t edge_id, std::int32_t index) {
    // make_kind<UNIT> creates the object and runs make_unit. Most kinds below call the same helper
    // with their own class, so the returned Ref has the derived type.
    return make_kind<UNIT>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& UNIT::type_info() {
    // The static local means this builder chain runs on the first call only, and later calls
    // return the same descriptor. C++ runs that first initialisation once, even when calls happen
    // at the same time. Each string is the name registered for a field and is separate from the
    // member name, so renaming a member does not change its registered name. All 21 UNIT fields
    // are registered, in an order that differs from their declaration order.
    static const TypeInfo& info = keep_type(RecordBuilder<UNIT>("UNIT")
                                                .inherit(GAME_OBJECT::type_info())
                                                .attribute<&UNIT::kills_>("kills")
                                                .attribute<&UNIT::battle_honours_>("battle_honours")
                                                .attribute<&UNIT::combat_target_info_>("combat_target_info")
                                                .attribute<&UNIT::name_e_>("name_e")
                                                .attribute<&UNIT::asleep_>("asleep")
                                                .attribute<&UNIT::id_>("id")
                                                .attribute<&UNIT::country_id_>("country_id")
                                                .attribute<&UNIT::control_id_>("control_id")
                                                .attribute<&UNIT::edge_id_>("edge_id")
                                                .attribute<&UNIT::strength_e_>("strength_e")
                                                .attribute<&UNIT::action_points_e_>("action_points_e")
                                                .attribute<&UNIT::strikes_e_>("strikes_e")
                                                .attribute<&UNIT::supply_e_>("supply_e")
                                                .attribute<&UNIT::level_1_e_>("level_1_e")
                                                .attribute<&UNIT::level_2_e_>("level_2_e")
                                                .attribute<&UNIT::level_3_e_>("level_3_e")
                                                .attribute<&UNIT::exceeded_builds_e_>("exceeded_builds_e")
                                                .attribute<&UNIT::cost_e_>("cost_e")
                                                .attribute<&UNIT::experience_e_>("experience_e")
                                                .attribute<&UNIT::morale_e_>("morale_e")
                                                .build());
    return info;
}

Ref<TRANSPORT> TRANSPORT::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index) {
    return make_kind<TRANSPORT>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& TRANSPORT::type_info() {
    // TRANSPORT inherits UNIT's descriptor, which already holds UNIT's fields and GAME_OBJECT's,
    // so only unit and moved are added here. A new TRANSPORT field needs its own attribute line
    // here, or it is not registered.
    static const TypeInfo& info = keep_type(RecordBuilder<TRANSPORT>("TRANSPORT")
                                                .inherit(UNIT::type_info())
                                                .attribute<&TRANSPORT::unit_>("unit")
                                                .attribute<&TRANSPORT::moved_>("moved")
                                                .build());
    return info;
}

Ref<CARRIER> CARRIER::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                           std::int32_t edge_id, std::int32_t index) {
    return make_kind<CARRIER>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& CARRIER::type_info() {
    // Adds the two plain mode fields and the encoded carrier strength on top of what UNIT
    // registers.
    static const TypeInfo& info = keep_type(RecordBuilder<CARRIER>("CARRIER")
                                                .inherit(UNIT::type_info())
                                                .attribute<&CARRIER::mode_>("mode")
                                                .attribute<&CARRIER::cap_mode_>("cap_mode")
                                                .attribute<&CARRIER::carrier_strength_e_>("carrier_strength_e")
                                                .build());
    return info;
}

Ref<SUB> SUB::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                   std::int32_t edge_id, std::int32_t index) {
    return make_kind<SUB>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& SUB::type_info() {
    // SUB adds one field, mode, to UNIT's descriptor.
    static const TypeInfo& info =
        keep_type(RecordBuilder<SUB>("SUB").inherit(UNIT::type_info()).attribute<&SUB::mode_>("mode").build());
    return info;
}

Ref<LAND_UNIT> LAND_UNIT::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index) {
    return make_kind<LAND_UNIT>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& LAND_UNIT::type_info() {
    // This descriptor is the parent for ENGINEERS, PARATROOPS, HQ and AIR_FLEET, so a field added
    // here reaches all four through their inherit calls.
    static const TypeInfo& info = keep_type(RecordBuilder<LAND_UNIT>("LAND_UNIT")
                                                .inherit(UNIT::type_info())
                                                .attribute<&LAND_UNIT::hq_position_>("hq_position")
                                                .attribute<&LAND_UNIT::unloaded_>("unloaded")
                                                .attribute<&LAND_UNIT::entrenchment_e_>("entrenchment_e")
                                                .attribute<&LAND_UNIT::hq_rating_e_>("hq_rating_e")
                                                .build());
    return info;
}

Ref<ENGINEERS> ENGINEERS::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index) {
    return make_kind<ENGINEERS>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& ENGINEERS::type_info() {
    // The parent is LAND_UNIT, not UNIT, so an ENGINEERS descriptor covers GAME_OBJECT, UNIT and
    // LAND_UNIT fields plus the two fortification fields.
    static const TypeInfo& info =
        keep_type(RecordBuilder<ENGINEERS>("ENGINEERS")
                      .inherit(LAND_UNIT::type_info())
                      .attribute<&ENGINEERS::fortification_start_date_>("fortification_start_date")
                      .attribute<&ENGINEERS::fortification_edge_id_>("fortification_edge_id")
                      .build());
    return info;
}

Ref<PARATROOPS> PARATROOPS::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id,
                                 std::int32_t control_id, std::int32_t edge_id, std::int32_t index) {
    // Does by hand the same two steps make_kind does, so the result matches make_kind<PARATROOPS>.
    // prepared_ stays false.
    auto r = make_ref<PARATROOPS>();
    r->make_unit(type_id, id, country_id, control_id, edge_id, index);
    return r;
}

const TypeInfo& PARATROOPS::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<PARATROOPS>("PARATROOPS")
                                                .inherit(LAND_UNIT::type_info())
                                                .attribute<&PARATROOPS::prepared_>("prepared")
                                                .build());
    return info;
}

Ref<HQ> HQ::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                 std::int32_t edge_id, std::int32_t index) {
    // HQ needs more steps after make_unit than make_kind performs, so it builds itself here.
    auto r = make_ref<HQ>();
    r->make_unit(type_id, id, country_id, control_id, edge_id, index);
    r->attached_unit_list_ = LINKED_LIST<Ref<MAP_POSITION>>::make();
    // Each list needs its own compare_objects call, and both calls happen before any position is
    // added.
    r->attached_unit_list_->compare_objects();
    r->attachment_range_list_ = LINKED_LIST<Ref<MAP_POSITION>>::make();
    r->attachment_range_list_->compare_objects();
    return r;
}

const TypeInfo& HQ::type_info() {
    // Registers all three HQ fields, including both lists created in HQ::make.
    static const TypeInfo& info = keep_type(RecordBuilder<HQ>("HQ")
                                                .inherit(LAND_UNIT::type_info())
                                                .attribute<&HQ::attached_unit_list_>("attached_unit_list")
                                                .attribute<&HQ::attachment_range_list_>("attachment_range_list")
                                                .attribute<&HQ::mode_>("mode")
                                                .build());
    return info;
}

Ref<AIR_FLEET> AIR_FLEET::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index) {
    return make_kind<AIR_FLEET>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& AIR_FLEET::type_info() {
    // The parent is LAND_UNIT, so AIR_FLEET also registers hq_position, unloaded, entrenchment and
    // hq_rating along with its own mode.
    static const TypeInfo& info = keep_type(RecordBuilder<AIR_FLEET>("AIR_FLEET")
                                                .inherit(LAND_UNIT::type_info())
                                                .attribute<&AIR_FLEET::mode_>("mode")
                                                .build());
    return info;
}

}  // namespace model
