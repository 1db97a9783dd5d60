/*
 * Creates units of each kind and builds each kind's type descriptor. Every make allocates the
 * object and then runs make_unit. make_unit fills the shared UNIT fields and gives the unit its
 * own kill record, honours list and combat record. Fields that a kind adds keep their table
 * defaults, except in HQ, whose make also creates two position lists. Descriptors chain through
 * inherit. ENGINEERS, PARATROOPS, HQ and AIR_FLEET go through LAND_UNIT, and every kind goes
 * through UNIT to GAME_OBJECT.
 */
#include "model/records/unit.hpp"

namespace model {

void UNIT::make_unit(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                     std::int32_t edge_id, std::int32_t index) {
    // type_id and index are stored through setters declared outside UNIT. The other four values go
    // straight into UNIT's own fields.
    set_type_id(type_id);
    assign(id_, id);
    assign(country_id_, country_id);
    assign(control_id_, control_id);
    assign(edge_id_, edge_id);
    set_index(index);
    // The name starts as the encoded form of an empty string, so name_e_ is set by the time make
    // returns and name() has text to decode.
    assign(name_e_, STRING_8::make(E::encoded_string("")));
    // Each unit gets fresh records of its own, so no two units made here share a kill record,
    // honours list or combat record.
    assign(kills_, KILLS_STRUCT::make());
    assign(battle_honours_, LINKED_LIST<Ref<STRING_8>>::make());
    assign(combat_target_info_, COMBAT_TARGET_STRUCT::make());
}

Ref<UNIT> UNIT::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                     std::int32_t edge_id, std::int32_t index) {
    // asleep, strength, morale and the other counters are not touched here, so they keep their
    // table defaults of false, 0 and 0.0.
    return make_kind<UNIT>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& UNIT::type_info() {
    // The static reference is bound on the first call only. GAME_OBJECT's descriptor is built
    // first because it is the argument to inherit.
    static const TypeInfo& info = keep_type(
        RecordBuilder<UNIT>("UNIT").inherit(GAME_OBJECT::type_info()) MODEL_DESCRIBE(UNIT_ATTRIBUTES).build());
    return info;
}

Ref<TRANSPORT> TRANSPORT::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index) {
    return make_kind<TRANSPORT>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& TRANSPORT::type_info() {
    static const TypeInfo& info = keep_type(
        RecordBuilder<TRANSPORT>("TRANSPORT").inherit(UNIT::type_info()) MODEL_DESCRIBE(TRANSPORT_ATTRIBUTES).build());
    return info;
}

Ref<CARRIER> CARRIER::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                           std::int32_t edge_id, std::int32_t index) {
    return make_kind<CARRIER>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& CARRIER::type_info() {
    static const TypeInfo& info = keep_type(
        RecordBuilder<CARRIER>("CARRIER").inherit(UNIT::type_info()) MODEL_DESCRIBE(CARRIER_ATTRIBUTES).build());
    return info;
}

Ref<SUB> SUB::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                   std::int32_t edge_id, std::int32_t index) {
    return make_kind<SUB>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& SUB::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<SUB>("SUB").inherit(UNIT::type_info()) MODEL_DESCRIBE(SUB_ATTRIBUTES).build());
    return info;
}

Ref<LAND_UNIT> LAND_UNIT::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index) {
    return make_kind<LAND_UNIT>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& LAND_UNIT::type_info() {
    static const TypeInfo& info = keep_type(
        RecordBuilder<LAND_UNIT>("LAND_UNIT").inherit(UNIT::type_info()) MODEL_DESCRIBE(LAND_UNIT_ATTRIBUTES).build());
    return info;
}

Ref<ENGINEERS> ENGINEERS::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index) {
    return make_kind<ENGINEERS>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& ENGINEERS::type_info() {
    // Because this inherits LAND_UNIT's descriptor, ENGINEERS is described with the UNIT,
    // LAND_UNIT and ENGINEERS attributes together.
    static const TypeInfo& info = keep_type(RecordBuilder<ENGINEERS>("ENGINEERS")
                                                .inherit(LAND_UNIT::type_info()) MODEL_DESCRIBE(ENGINEERS_ATTRIBUTES)
                                                .build());
    return info;
}

Ref<PARATROOPS> PARATROOPS::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id,
                                 std::int32_t control_id, std::int32_t edge_id, std::int32_t index) {
    // Does by hand the same steps that make_kind does; prepared keeps its default of false.
    auto r = make_ref<PARATROOPS>();
    r->make_unit(type_id, id, country_id, control_id, edge_id, index);
    return r;
}

const TypeInfo& PARATROOPS::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<PARATROOPS>("PARATROOPS")
                                                .inherit(LAND_UNIT::type_info()) MODEL_DESCRIBE(PARATROOPS_ATTRIBUTES)
                                                .build());
    return info;
}

Ref<HQ> HQ::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                 std::int32_t edge_id, std::int32_t index) {
    auto r = make_ref<HQ>();
    r->make_unit(type_id, id, country_id, control_id, edge_id, index);
    // As a member, make can write HQ's private fields directly. Each list is switched with
    // compare_objects before the HQ is returned, so callers never receive a list in the other
    // setting.
    r->attached_unit_list_ = LINKED_LIST<Ref<MAP_POSITION>>::make();
    r->attached_unit_list_->compare_objects();
    r->attachment_range_list_ = LINKED_LIST<Ref<MAP_POSITION>>::make();
    r->attachment_range_list_->compare_objects();
    return r;
}

const TypeInfo& HQ::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<HQ>("HQ").inherit(LAND_UNIT::type_info()) MODEL_DESCRIBE(HQ_ATTRIBUTES).build());
    return info;
}

Ref<AIR_FLEET> AIR_FLEET::make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index) {
    return make_kind<AIR_FLEET>(type_id, id, country_id, control_id, edge_id, index);
}

const TypeInfo& AIR_FLEET::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<AIR_FLEET>("AIR_FLEET")
                                                .inherit(LAND_UNIT::type_info()) MODEL_DESCRIBE(AIR_FLEET_ATTRIBUTES)
                                                .build());
    return info;
}

}  // namespace model
