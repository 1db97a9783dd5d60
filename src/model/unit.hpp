// UNIT and its kinds. A unit owns its kill counters, honours, combat values,
// lists and position and date records; a transport owns the unit it carries.
#pragma once

#include <cstdint>
#include <string>

#include "model/combat_target_struct.hpp"
#include "model/date.hpp"
#include "model/e.hpp"
#include "model/game_object.hpp"
#include "model/ids.hpp"
#include "model/kills_struct.hpp"
#include "model/linked_list.hpp"
#include "model/map_position.hpp"
#include "model/string_8.hpp"
#include "model/type_info.hpp"

namespace model {

// The base of every unit kind. Each field ending in _e holds an encoded value: its getter decodes
// it through E and its setter encodes, so callers work only with plain numbers and text. Fields
// without the _e ending are stored and returned unchanged.
class UNIT : public GAME_OBJECT {
    MODEL_RECORD(UNIT)
public:
    UNIT() = default;
    // A unit with an empty name, fresh kill and combat records and no honours;
    // every other value 0.
    static Ref<UNIT> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                          std::int32_t edge_id, std::int32_t index);

    // No setter exists here for kills or battle_honours. combat_target_info can be replaced
    // through set_combat_target_info.
    const Ref<KILLS_STRUCT>& kills() const { return kills_; }
    const Ref<LINKED_LIST<Ref<STRING_8>>>& battle_honours() const { return battle_honours_; }
    const Ref<COMBAT_TARGET_STRUCT>& combat_target_info() const { return combat_target_info_; }
    // Decodes on every call and returns a new string. name_e below returns the encoded text as
    // stored.
    std::string name() const { return E::decoded_string(text_of(name_e_)); }
    const std::string& name_e() const { return text_of(name_e_); }
    bool asleep() const { return asleep_; }
    // Unit type, 0 to 21.
    std::int32_t id() const { return id_; }
    std::int32_t country_id() const { return country_id_; }
    std::int32_t control_id() const { return control_id_; }
    std::int32_t edge_id() const { return edge_id_; }
    // Each integer getter decodes its _e field on every call. Reading the field directly gives the
    // encoded number, not the value.
    std::int32_t strength() const { return E::decoded_integer(strength_e_); }
    std::int32_t action_points() const { return E::decoded_integer(action_points_e_); }
    std::int32_t strikes() const { return E::decoded_integer(strikes_e_); }
    std::int32_t supply() const { return E::decoded_integer(supply_e_); }
    std::int32_t level_1() const { return E::decoded_integer(level_1_e_); }
    std::int32_t level_2() const { return E::decoded_integer(level_2_e_); }
    std::int32_t level_3() const { return E::decoded_integer(level_3_e_); }
    std::int32_t exceeded_builds() const { return E::decoded_integer(exceeded_builds_e_); }
    std::int32_t cost() const { return E::decoded_integer(cost_e_); }
    // experience and morale are floats and go through decoded_real, not decoded_integer. They must
    // stay paired with encoded_real in their setters.
    float experience() const { return E::decoded_real(experience_e_); }
    float morale() const { return E::decoded_real(morale_e_); }

    // The setters store through assign. None of the id setters checks the range of its value.
    void set_combat_target_info(Ref<COMBAT_TARGET_STRUCT> v) { assign(combat_target_info_, std::move(v)); }
    // Encodes v and stores it as a new STRING_8 on each call, the reverse of what name() does.
    void set_name(const std::string& v) { assign(name_e_, STRING_8::make(E::encoded_string(v))); }
    void set_id(std::int32_t v) { assign(id_, v); }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    void set_control_id(std::int32_t v) { assign(control_id_, v); }
    void set_edge_id(std::int32_t v) { assign(edge_id_, v); }
    // Each integer setter stores v in encoded form, matching the decoding getter of the same name.
    void set_strength(std::int32_t v) { assign(strength_e_, E::encoded_integer(v)); }
    void set_action_points(std::int32_t v) { assign(action_points_e_, E::encoded_integer(v)); }
    void set_strikes(std::int32_t v) { assign(strikes_e_, E::encoded_integer(v)); }
    void set_supply(std::int32_t v) { assign(supply_e_, E::encoded_integer(v)); }
    void set_level_1(std::int32_t v) { assign(level_1_e_, E::encoded_integer(v)); }
    void set_level_2(std::int32_t v) { assign(level_2_e_, E::encoded_integer(v)); }
    void set_level_3(std::int32_t v) { assign(level_3_e_, E::encoded_integer(v)); }
    void set_exceeded_builds(std::int32_t v) { assign(exceeded_builds_e_, E::encoded_integer(v)); }
    void set_cost(std::int32_t v) { assign(cost_e_, E::encoded_integer(v)); }
    // Uses encoded_real, matching decoded_real in experience() and morale().
    void set_experience(float v) { assign(experience_e_, E::encoded_real(v)); }
    void set_morale(float v) { assign(morale_e_, E::encoded_real(v)); }

protected:
    // What every unit kind's make does first.
    void make_unit(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                   std::int32_t edge_id, std::int32_t index);

    // A new unit of kind K, made the way every unit kind is.
    template <class K>
    static Ref<K> make_kind(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                            std::int32_t edge_id, std::int32_t index) {
        // K must derive from UNIT and be default-constructible, because it is first built empty
        // and then filled by make_unit. The returned Ref keeps type K rather than UNIT.
        auto r = make_ref<K>();
        r->make_unit(type_id, id, country_id, control_id, edge_id, index);
        return r;
    }

    // These four Refs are filled by make_unit. A unit built only with the default constructor
    // leaves them as empty Refs.
    Ref<KILLS_STRUCT> kills_;
    Ref<LINKED_LIST<Ref<STRING_8>>> battle_honours_;
    Ref<COMBAT_TARGET_STRUCT> combat_target_info_;
    Ref<STRING_8> name_e_;
    bool asleep_ = false;
    std::int32_t id_ = 0;
    std::int32_t country_id_ = 0;
    std::int32_t control_id_ = 0;
    std::int32_t edge_id_ = 0;
    // The 0 defaults are stored encoded values, so on a new unit each getter returns what E
    // decodes 0 to.
    std::int32_t strength_e_ = 0;
    std::int32_t action_points_e_ = 0;
    std::int32_t strikes_e_ = 0;
    std::int32_t supply_e_ = 0;
    std::int32_t level_1_e_ = 0;
    std::int32_t level_2_e_ = 0;
    std::int32_t level_3_e_ = 0;
    std::int32_t exceeded_builds_e_ = 0;
    std::int32_t cost_e_ = 0;
    float experience_e_ = 0.0f;
    float morale_e_ = 0.0f;
};

class TRANSPORT : public UNIT {
    MODEL_RECORD(TRANSPORT)
public:
    TRANSPORT() = default;
    // As UNIT::make.
    static Ref<TRANSPORT> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index);

    // The unit carried, or none.
    const Ref<UNIT>& unit() const { return unit_; }
    bool moved() const { return moved_; }

    void set_unit(Ref<UNIT> v) { assign(unit_, std::move(v)); }

private:
    // An empty Ref after make until set_unit is called. Because it is typed as UNIT, any unit kind
    // can be stored.
    Ref<UNIT> unit_;
    bool moved_ = false;
};

// mode_ and cap_mode_ are stored plain, while carrier_strength_e_ is encoded, so only
// carrier_strength decodes.
class CARRIER : public UNIT {
    MODEL_RECORD(CARRIER)
public:
    CARRIER() = default;
    // As UNIT::make.
    static Ref<CARRIER> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                             std::int32_t edge_id, std::int32_t index);

    std::int32_t mode() const { return mode_; }
    std::int32_t cap_mode() const { return cap_mode_; }
    std::int32_t carrier_strength() const { return E::decoded_integer(carrier_strength_e_); }

    void set_mode(std::int32_t v) { assign(mode_, v); }
    void set_cap_mode(std::int32_t v) { assign(cap_mode_, v); }
    void set_carrier_strength(std::int32_t v) { assign(carrier_strength_e_, E::encoded_integer(v)); }

private:
    std::int32_t mode_ = 0;
    std::int32_t cap_mode_ = 0;
    std::int32_t carrier_strength_e_ = 0;
};

class SUB : public UNIT {
    MODEL_RECORD(SUB)
public:
    SUB() = default;
    // As UNIT::make.
    static Ref<SUB> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                         std::int32_t edge_id, std::int32_t index);

    std::int32_t mode() const { return mode_; }

    void set_mode(std::int32_t v) { assign(mode_, v); }

private:
    std::int32_t mode_ = 0;
};

// Headquarters, land and air units and partisans (valid_land_unit_id).
class LAND_UNIT : public UNIT {
    MODEL_RECORD(LAND_UNIT)
public:
    LAND_UNIT() = default;
    // As UNIT::make.
    static Ref<LAND_UNIT> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index);

    // Position of the unit's headquarters, or none.
    const Ref<MAP_POSITION>& hq_position() const { return hq_position_; }
    bool unloaded() const { return unloaded_; }
    std::int32_t entrenchment() const { return E::decoded_integer(entrenchment_e_); }
    std::int32_t hq_rating() const { return E::decoded_integer(hq_rating_e_); }

    void set_entrenchment(std::int32_t v) { assign(entrenchment_e_, E::encoded_integer(v)); }
    void set_hq_rating(std::int32_t v) { assign(hq_rating_e_, E::encoded_integer(v)); }

    // The namespace qualifier is required. An unqualified call here would find this static member
    // itself and call it again without end, instead of reaching the free function.
    static bool valid_land_unit_id(std::int32_t t) { return model::valid_land_unit_id(t); }

protected:
    // Neither make nor any setter here sets this field, so it stays an empty Ref on a newly made
    // unit.
    Ref<MAP_POSITION> hq_position_;
    bool unloaded_ = false;
    std::int32_t entrenchment_e_ = 0;
    std::int32_t hq_rating_e_ = 0;
};

class ENGINEERS : public LAND_UNIT {
    MODEL_RECORD(ENGINEERS)
public:
    ENGINEERS() = default;
    // As UNIT::make.
    static Ref<ENGINEERS> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index);

    // Neither fortification field has a setter, and make sets neither one. After make, the date is
    // an empty Ref and the edge id is 0.
    const Ref<DATE>& fortification_start_date() const { return fortification_start_date_; }
    std::int32_t fortification_edge_id() const { return fortification_edge_id_; }

private:
    Ref<DATE> fortification_start_date_;
    std::int32_t fortification_edge_id_ = 0;
};

class PARATROOPS : public LAND_UNIT {
    MODEL_RECORD(PARATROOPS)
public:
    PARATROOPS() = default;
    // As UNIT::make.
    static Ref<PARATROOPS> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                                std::int32_t edge_id, std::int32_t index);

    // False after make, until set_prepared is called.
    bool prepared() const { return prepared_; }

    void set_prepared(bool v) { assign(prepared_, v); }

private:
    bool prepared_ = false;
};

class HQ : public LAND_UNIT {
    MODEL_RECORD(HQ)
public:
    HQ() = default;
    // As UNIT::make, with two empty position lists that search by value.
    static Ref<HQ> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                        std::int32_t edge_id, std::int32_t index);

    // Both lists are created only in HQ::make. An HQ built with just the default constructor has
    // empty Refs here.
    const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& attached_unit_list() const { return attached_unit_list_; }
    const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& attachment_range_list() const { return attachment_range_list_; }
    std::int32_t mode() const { return mode_; }

    void set_mode(std::int32_t v) { assign(mode_, v); }

private:
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> attached_unit_list_;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> attachment_range_list_;
    std::int32_t mode_ = 0;
};

// Derives from LAND_UNIT, not directly from UNIT, so it has hq_position, entrenchment and
// hq_rating as well as its own mode.
class AIR_FLEET : public LAND_UNIT {
    MODEL_RECORD(AIR_FLEET)
public:
    AIR_FLEET() = default;
    // As UNIT::make.
    static Ref<AIR_FLEET> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index);

    std::int32_t mode() const { return mode_; }

    void set_mode(std::int32_t v) { assign(mode_, v); }

private:
    std::int32_t mode_ = 0;
};

}  // namespace model
