// UNIT and its kinds. A unit owns its kill counters, honours, combat values,
// lists and position and date records; a transport owns the unit it carries.
#pragma once

#include <cstdint>
#include <string>

#include "model/attributes.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/containers/date.hpp"
#include "model/e.hpp"
#include "model/records/game_object.hpp"
#include "model/ids.hpp"
#include "model/records/kills_struct.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/containers/string_8.hpp"

// Each row gives an attribute's type, name, default and access kind. The same table feeds
// MODEL_FIELDS, MODEL_ACCESSORS and, in unit.cpp, MODEL_DESCRIBE. A row added here therefore gets
// a field, accessors and a descriptor entry together. The defaults are what every field that
// make_unit does not set keeps, such as strength, morale and asleep.
#define UNIT_ATTRIBUTES(A)                                          \
    A(Ref<KILLS_STRUCT>, kills, nullptr, ro)                        \
    A(Ref<LINKED_LIST<Ref<STRING_8>>>, battle_honours, nullptr, ro) \
    A(Ref<COMBAT_TARGET_STRUCT>, combat_target_info, nullptr, rw)   \
    A(Ref<STRING_8>, name_e, nullptr, none)                         \
    A(bool, asleep, false, ro)                                      \
    /* Unit type, 0 to 21. */                                       \
    A(std::int32_t, id, 0, rw)                                      \
    A(std::int32_t, country_id, 0, rw)                              \
    A(std::int32_t, control_id, 0, rw)                              \
    A(std::int32_t, edge_id, 0, rw)                                 \
    A(std::int32_t, strength, 0, e)                                 \
    A(std::int32_t, action_points, 0, e)                            \
    A(std::int32_t, strikes, 0, e)                                  \
    A(std::int32_t, supply, 0, e)                                   \
    A(std::int32_t, level_1, 0, e)                                  \
    A(std::int32_t, level_2, 0, e)                                  \
    A(std::int32_t, level_3, 0, e)                                  \
    A(std::int32_t, exceeded_builds, 0, e)                          \
    A(std::int32_t, cost, 0, e)                                     \
    A(float, experience, 0.0f, e)                                   \
    A(float, morale, 0.0f, e)

// unit starts null, so a transport from TRANSPORT::make carries nothing until a unit is assigned.
#define TRANSPORT_ATTRIBUTES(A)      \
    /* The unit carried, or none. */ \
    A(Ref<UNIT>, unit, nullptr, rw)  \
    A(bool, moved, false, ro)

// CARRIER, SUB, HQ and AIR_FLEET each declare their own mode field; no mode field is shared
// through UNIT.
#define CARRIER_ATTRIBUTES(A)        \
    A(std::int32_t, mode, 0, rw)     \
    A(std::int32_t, cap_mode, 0, rw) \
    A(std::int32_t, carrier_strength, 0, e)

#define SUB_ATTRIBUTES(A) A(std::int32_t, mode, 0, rw)

// No make sets hq_position, so it stays null after LAND_UNIT::make and after the make of every
// land kind.
#define LAND_UNIT_ATTRIBUTES(A)                         \
    /* Position of the unit's headquarters, or none. */ \
    A(Ref<MAP_POSITION>, hq_position, nullptr, ro)      \
    A(bool, unloaded, false, ro)                        \
    A(std::int32_t, entrenchment, 0, e)                 \
    A(std::int32_t, hq_rating, 0, e)

// No make creates the fortification date, so it stays null until assigned, and
// fortification_edge_id stays 0.
#define ENGINEERS_ATTRIBUTES(A)                         \
    A(Ref<DATE>, fortification_start_date, nullptr, ro) \
    A(std::int32_t, fortification_edge_id, 0, ro)

#define PARATROOPS_ATTRIBUTES(A) A(bool, prepared, false, rw)

// The table defaults are null, but HQ::make replaces both with new lists. An HQ built with the
// default constructor keeps null lists.
#define HQ_ATTRIBUTES(A)                                                       \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, attached_unit_list, nullptr, ro)    \
    A(Ref<LINKED_LIST<Ref<MAP_POSITION>>>, attachment_range_list, nullptr, ro) \
    A(std::int32_t, mode, 0, rw)

#define AIR_FLEET_ATTRIBUTES(A) A(std::int32_t, mode, 0, rw)

namespace model {

// Base of every unit kind. Its fields are protected, so kinds derived from it can reach them
// directly.
class UNIT : public GAME_OBJECT {
    MODEL_RECORD(UNIT)
public:
    UNIT() = default;
    // A unit with an empty name, fresh kill and combat records and no honours;
    // every other value 0.
    static Ref<UNIT> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                          std::int32_t edge_id, std::int32_t index);

    // name_e has access kind none in the table, so its accessors are the three hand-written
    // members below. name decodes, name_e returns the stored encoded text undecoded, and set_name
    // encodes.
    MODEL_ACCESSORS(UNIT_ATTRIBUTES)
    std::string name() const { return E::decoded_string(text_of(name_e_)); }
    const std::string& name_e() const { return text_of(name_e_); }

    // set_name stores a new STRING_8 holding the encoded text instead of changing the old string,
    // so anything still holding the previous string keeps the previous name.
    void set_name(const std::string& v) { assign(name_e_, STRING_8::make(E::encoded_string(v))); }

protected:
    // What every unit kind's make does first.
    void make_unit(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                   std::int32_t edge_id, std::int32_t index);

    // A new unit of kind K, made the way every unit kind is.
    template <class K>
    static Ref<K> make_kind(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                            std::int32_t edge_id, std::int32_t index) {
        // The kind is allocated first and then filled by make_unit. HQ and PARATROOPS repeat these
        // steps in their own make instead of calling this.
        auto r = make_ref<K>();
        r->make_unit(type_id, id, country_id, control_id, edge_id, index);
        return r;
    }

    // These are protected, like LAND_UNIT's and unlike the private fields of the other kinds, so
    // subclasses can use them.
    MODEL_FIELDS(UNIT_ATTRIBUTES)
};

// Carries at most one unit, through its unit field; its descriptor inherits UNIT's.
class TRANSPORT : public UNIT {
    MODEL_RECORD(TRANSPORT)
public:
    TRANSPORT() = default;
    // As UNIT::make.
    static Ref<TRANSPORT> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index);

    MODEL_ACCESSORS(TRANSPORT_ATTRIBUTES)

private:
    MODEL_FIELDS(TRANSPORT_ATTRIBUTES)
};

// Adds mode, cap_mode and carrier_strength on top of every UNIT attribute.
class CARRIER : public UNIT {
    MODEL_RECORD(CARRIER)
public:
    CARRIER() = default;
    // As UNIT::make.
    static Ref<CARRIER> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                             std::int32_t edge_id, std::int32_t index);

    MODEL_ACCESSORS(CARRIER_ATTRIBUTES)

private:
    MODEL_FIELDS(CARRIER_ATTRIBUTES)
};

class SUB : public UNIT {
    MODEL_RECORD(SUB)
public:
    SUB() = default;
    // As UNIT::make.
    static Ref<SUB> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                         std::int32_t edge_id, std::int32_t index);

    MODEL_ACCESSORS(SUB_ATTRIBUTES)

private:
    MODEL_FIELDS(SUB_ATTRIBUTES)
};

// Headquarters, land and air units and partisans (valid_land_unit_id).
class LAND_UNIT : public UNIT {
    MODEL_RECORD(LAND_UNIT)
public:
    LAND_UNIT() = default;
    // As UNIT::make.
    static Ref<LAND_UNIT> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index);

    // Besides the accessors, valid_land_unit_id below forwards to the namespace function. The
    // model:: qualification is needed because an unqualified call inside the class would find this
    // static member and call itself without end.
    MODEL_ACCESSORS(LAND_UNIT_ATTRIBUTES)

    static bool valid_land_unit_id(std::int32_t t) { return model::valid_land_unit_id(t); }

protected:
    // Protected so that ENGINEERS, PARATROOPS, HQ and AIR_FLEET can read hq_position, entrenchment
    // and the other land fields directly.
    MODEL_FIELDS(LAND_UNIT_ATTRIBUTES)
};

class ENGINEERS : public LAND_UNIT {
    MODEL_RECORD(ENGINEERS)
public:
    ENGINEERS() = default;
    // As UNIT::make.
    static Ref<ENGINEERS> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index);

    MODEL_ACCESSORS(ENGINEERS_ATTRIBUTES)

private:
    MODEL_FIELDS(ENGINEERS_ATTRIBUTES)
};

class PARATROOPS : public LAND_UNIT {
    MODEL_RECORD(PARATROOPS)
public:
    PARATROOPS() = default;
    // As UNIT::make.
    static Ref<PARATROOPS> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                                std::int32_t edge_id, std::int32_t index);

    MODEL_ACCESSORS(PARATROOPS_ATTRIBUTES)

private:
    MODEL_FIELDS(PARATROOPS_ATTRIBUTES)
};

// The only kind whose make creates more than the shared UNIT records: it also creates its two
// position lists.
class HQ : public LAND_UNIT {
    MODEL_RECORD(HQ)
public:
    HQ() = default;
    // As UNIT::make, with two empty position lists that search by value.
    static Ref<HQ> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                        std::int32_t edge_id, std::int32_t index);

    MODEL_ACCESSORS(HQ_ATTRIBUTES)

private:
    MODEL_FIELDS(HQ_ATTRIBUTES)
};

// Derives from LAND_UNIT, so an air fleet also has hq_position, entrenchment and hq_rating.
class AIR_FLEET : public LAND_UNIT {
    MODEL_RECORD(AIR_FLEET)
public:
    AIR_FLEET() = default;
    // As UNIT::make.
    static Ref<AIR_FLEET> make(std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id,
                               std::int32_t edge_id, std::int32_t index);

    MODEL_ACCESSORS(AIR_FLEET_ATTRIBUTES)

private:
    MODEL_FIELDS(AIR_FLEET_ATTRIBUTES)
};

}  // namespace model
