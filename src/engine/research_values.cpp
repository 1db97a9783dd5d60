// Unit research values: a unit's combat target values, their means and its
// cost, rebuilt from its country's defaults, research and upgrade table.
#include <functional>
#include <optional>
#include <vector>

#include "engine/guard.hpp"
#include "engine/unit_research.hpp"
#include "model/unit_rules.hpp"

namespace engine {

using namespace model;

namespace {

using RealGet = float (COMBAT_TARGET_STRUCT::*)() const;
using RealSet = void (COMBAT_TARGET_STRUCT::*)(float);
using IntGet = std::int32_t (COMBAT_TARGET_STRUCT::*)() const;
using IntSet = void (COMBAT_TARGET_STRUCT::*)(std::int32_t);

struct RealValue {
    RealGet get;
    RealSet set;
};
struct IntValue {
    IntGet get;
    IntSet set;
};

#define REAL(n) RealValue{&COMBAT_TARGET_STRUCT::n, &COMBAT_TARGET_STRUCT::set_##n}
#define INT(n) IntValue{&COMBAT_TARGET_STRUCT::n, &COMBAT_TARGET_STRUCT::set_##n}

// One row of the rule table: the values that one upgrade level of a unit
// type rebuilds, and the technology whose increments they take. A row of
// the country's level takes the country's research level of its technology
// in place of the unit's level and prices nothing.
struct Row {
    int technology;
    std::vector<RealValue> reals;
    std::vector<IntValue> integers;
    bool country_level = false;
};

struct TypeRules {
    std::optional<Row> level[3];
};

const TypeRules& rules_of(std::int32_t unit_type) {
    namespace U = UNIT_ID_CONSTANTS;
    namespace T = TECHNOLOGY_ID_CONSTANTS;
    static const std::vector<TypeRules> table = [] {
        std::vector<TypeRules> t(U::unit_type_count);
        auto at = [&t](std::int32_t type) -> TypeRules& { return t[static_cast<std::size_t>(type)]; };
        const Row ap_motorization{T::motorization, {}, {INT(ap)}};
        const Row air_range{T::long_range_aircraft, {}, {INT(sl), INT(sn), INT(ap), INT(sr)}};
        for (std::int32_t u = U::corps; u <= U::engineers; ++u)
            at(u) = {{Row{T::infantry_weapons, {REAL(sa), REAL(sd)}, {}},
                      Row{T::anti_tank_weapons, {REAL(ta), REAL(td)}, {}}, ap_motorization}};
        at(U::paratroops) = {{Row{T::long_range_aircraft, {}, {INT(opr)}},
                              Row{T::infantry_weapons, {REAL(sa), REAL(sd)}, {}},
                              Row{T::anti_tank_weapons, {REAL(ta), REAL(td)}, {}}}};
        at(U::anti_tank) = {{Row{T::anti_tank_weapons, {REAL(ta), REAL(td)}, {}}, ap_motorization, std::nullopt}};
        at(U::anti_air) = {
            {Row{T::anti_aircraft_radar, {REAL(aa), REAL(ba), REAL(ca), REAL(ad), REAL(bd), REAL(cd)}, {}},
             ap_motorization, std::nullopt}};
        at(U::artillery) = {{Row{T::artillery_weapons,
                                 {REAL(sa), REAL(ta), REAL(aa), REAL(ba), REAL(na), REAL(ca), REAL(ua)},
                                 {INT(sr)}},
                             ap_motorization, std::nullopt}};
        at(U::rockets) = {{Row{T::rocket_weapons, {REAL(ra)}, {INT(sr)}}, ap_motorization, std::nullopt}};
        at(U::tank_group) = {{Row{T::heavy_tanks, {REAL(ta), REAL(td), REAL(sa), REAL(sd)}, {}}, ap_motorization,
                              std::nullopt}};
        at(U::air_fleet) = {{Row{T::jets, {REAL(aa), REAL(ad), REAL(ba), REAL(bd)}, {}}, air_range, std::nullopt}};
        at(U::tactical_bombers) = {{Row{T::anti_tank_weapons, {REAL(sa), REAL(ta), REAL(aa), REAL(ba)}, {}}, air_range,
                                    Row{T::gun_laying_radar, {REAL(na), REAL(ca), REAL(ua)}, {}}}};
        at(U::strategic_bombers) = {{Row{T::heavy_bombers, {REAL(ra)}, {}}, air_range, std::nullopt}};
        for (std::int32_t u = U::battleship; u <= U::destroyer; ++u)
            at(u) = {{Row{T::gun_laying_radar, {REAL(na), REAL(ca), REAL(bd), REAL(nd)}, {}},
                      Row{T::anti_submarine_warfare, {REAL(ua), REAL(ud)}, {}}, std::nullopt}};
        at(U::carrier) = {{Row{T::jets, {REAL(aa), REAL(ad), REAL(ba), REAL(bd)}, {}},
                           Row{T::gun_laying_radar, {REAL(na), REAL(ca), REAL(ua)}, {}},
                           Row{T::long_range_aircraft, {}, {INT(sl), INT(sn), INT(sr)}}}};
        at(U::sub) = {{Row{T::advanced_subs, {REAL(na), REAL(ca)}, {}}, std::nullopt, std::nullopt}};
        at(U::amphibious_transport) = {{Row{T::amphibious_warfare, {REAL(sa), REAL(ta), REAL(aa), REAL(ba)}, {}, true},
                                        std::nullopt, std::nullopt}};
        return t;
    }();
    static const TypeRules none{};
    if (unit_type < 0 || unit_type >= static_cast<std::int32_t>(table.size())) return none;
    return table[static_cast<std::size_t>(unit_type)];
}

#undef REAL
#undef INT

constexpr std::int32_t production_technology = TECHNOLOGY_ID_CONSTANTS::production_technology;

std::int32_t wrapped(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
std::int32_t product(std::int32_t a, std::int32_t b) { return wrapped(static_cast<std::int64_t>(a) * b); }

template <class T>
const T& item_of(const Ref<ARRAY<T>>& array, std::int32_t i, const char* what) {
    if (!array) fail(std::string("missing ") + what);
    return array->item(i);
}

}  // namespace

namespace {

// What a rebuild of a unit's research values reads of its country.
struct UnitResearch {
    const COUNTRY& own;
    const RESEARCH& research;
    const COMBAT_TARGET_STRUCT& defaults;
    COMBAT_TARGET_STRUCT& values;
    // The country whose upgrade table prices the levels, asked only when a
    // row costs an upgrade.
    std::function<const COUNTRY&()> upgrade_country;
};

}  // namespace

// The level rows of the unit's type at the given levels: the values they name
// rebuilt from the country's defaults, and the cost the rows price (the
// level-1 row sets it afresh, the others add to it). Answers whether a row
// set the cost.
static bool rebuild_level_rows(UNIT& unit, const UnitResearch& r, const std::int32_t levels[3],
                               std::int32_t base_cost) {
    const std::int32_t type = unit.id();
    auto percentage = [&](std::int32_t level) {
        const auto& upgrade_research = r.upgrade_country().research();
        if (!upgrade_research || !upgrade_research->upgrade_list()) fail("a country has no upgrade table");
        const auto& entry = upgrade_research->upgrade_list()->i_th(type);
        if (!entry) fail("an upgrade table entry is empty");
        return entry->item(level);
    };
    const std::int32_t rc = r.research.relative_cost();
    bool cost_set = false;
    for (int level = 0; level < 3; ++level) {
        const auto& row = rules_of(type).level[level];
        if (!row) continue;
        std::int32_t l = levels[level];
        if (row->country_level) l = item_of(r.research.level_array(), row->technology, "research levels");
        const float real_increment =
            item_of(r.research.combat_target_values_increment_array(), row->technology, "research increments");
        const std::int32_t integer_increment =
            item_of(r.research.increment_array(), row->technology, "research increments");
        for (const auto& v : row->reals) {
            const float step = real_increment * static_cast<float>(l);
            const float rebuilt = (r.defaults.*v.get)() + step;
            (r.values.*v.set)(rebuilt);
        }
        for (const auto& v : row->integers)
            (r.values.*v.set)(wrapped(static_cast<std::int64_t>((r.defaults.*v.get)()) + product(integer_increment, l)));
        if (row->country_level) continue;
        if (level == 0) {
            const double p1 = percentage(1);
            const double factor = (((p1 / 100.0) * l) * rc) / 100.0 + 1.0;
            unit.set_cost(rounded(factor * base_cost));
            cost_set = true;
        } else {
            const double surcharge =
                (((static_cast<double>(product(percentage(level + 1), base_cost)) / 100.0) * l) * rc) / 100.0;
            unit.set_cost(wrapped(static_cast<std::int64_t>(unit.cost()) + rounded(surcharge)));
        }
    }
    return cost_set;
}

// Means of the attack and defence values.
static void set_means(const UNIT& unit, COMBAT_TARGET_STRUCT& values) {
    const std::int32_t type = unit.id();
    const COMBAT_TARGET_STRUCT& u = values;
    if (unit.type_id() == SURFACE_ID_CONSTANTS::land) {
        if (means_from_air_values(type)) {
            values.set_o((u.ba() + u.aa()) / 2.0f);
            values.set_d((u.bd() + u.ad()) / 2.0f);
        } else {
            values.set_o((u.ta() + u.sa()) / 2.0f);
            values.set_d((u.td() + u.sd()) / 2.0f);
        }
    } else {
        const float attack = u.ca() + u.na();
        const float defence = u.cd() + u.nd();
        values.set_o((attack + u.ua()) / 3.0f);
        values.set_d((defence + u.ud()) / 3.0f);
    }
}

// The research records a rebuild of the unit reads; the upgrade country only
// chooses the upgrade table, whose entry for the unit's type is read only by
// the rows that cost upgrades, so a type without such rows (HQ, Partisans,
// transports) needs none.
static UnitResearch unit_research(UNIT& unit, const std::function<const COUNTRY&(std::int32_t)>& country) {
    const std::int32_t own_id = unit.country_id();
    const COUNTRY& k = country(own_id);
    const auto& research = k.research();
    if (!research) fail("a country has no research record");
    const auto& defaults = item_of(k.combat_target_info(), unit.id(), "combat target defaults");
    if (!defaults) fail("no combat target defaults for the unit's type");
    const auto& values = unit.combat_target_info();
    if (!values) fail("the unit has no combat target record");
    const std::int32_t upgrade_id = research_country_id(own_id, k);
    return {k, *research, *defaults, *values, [country, upgrade_id]() -> const COUNTRY& { return country(upgrade_id); }};
}

void GAME::set_updated_unit_research_values(UNIT& unit, bool apply_build_penalty, bool apply_production_technology,
                                            std::int32_t base_cost) const {
    guarded("set_updated_unit_research_values", [&] {
        const std::int32_t type = unit.id();
        const UnitResearch r = unit_research(unit, [this](std::int32_t id) -> const COUNTRY& { return country(id); });
        const COUNTRY& k = r.own;
        const RESEARCH* research = &r.research;
        const std::int32_t levels[3] = {unit.level_1(), unit.level_2(), unit.level_3()};
        rebuild_level_rows(unit, r, levels, base_cost);
        set_means(unit, r.values);

        // A transport's cost is not rebuilt by a level row; the adjustments
        // start from the base cost so that repeating them changes nothing.
        if (transport_type(type) && base_cost > 0 &&
            (apply_build_penalty || apply_production_technology))
            unit.set_cost(base_cost);
        if (apply_build_penalty) {
            const double penalty = (static_cast<double>(product(k.build_penalty(), base_cost)) / 100.0) *
                                   unit.exceeded_builds();
            unit.set_cost(wrapped(static_cast<std::int64_t>(unit.cost()) + rounded(penalty)));
        }
        if (apply_production_technology) {
            const std::int32_t i16 = item_of(research->increment_array(), production_technology, "research increments");
            const std::int32_t l16 = item_of(research->level_array(), production_technology, "research levels");
            const double reduction = (static_cast<double>(product(i16, base_cost)) / 100.0) * l16;
            unit.set_cost(wrapped(static_cast<std::int64_t>(unit.cost()) - rounded(reduction)));
        }
    });
}

void GAME::set_unit_level_values(UNIT& unit, std::int32_t level_1, std::int32_t level_2, std::int32_t level_3,
                                 std::int32_t base_cost) const {
    guarded("set_unit_level_values", [&] {
        const UnitResearch r = unit_research(unit, [this](std::int32_t id) -> const COUNTRY& { return country(id); });
        const std::int32_t levels[3] = {level_1, level_2, level_3};
        const bool priced = rebuild_level_rows(unit, r, levels, base_cost);
        set_means(unit, r.values);
        // A type whose level-1 row prices nothing keeps its cost: taking the
        // saving off again at every call would lower it without end.
        if (!priced) return;
        const std::int32_t i16 = item_of(r.research.increment_array(), production_technology, "research increments");
        const std::int32_t l16 = item_of(r.research.level_array(), production_technology, "research levels");
        const double saving = (static_cast<double>(product(i16, base_cost)) / 100.0) * l16;
        unit.set_cost(rounded(static_cast<double>(unit.cost()) - saving));
    });
}

std::int32_t GAME::upgrade_technology(std::int32_t unit_type, int level) {
    if (level < 1 || level > 3) return -1;
    const auto& row = rules_of(unit_type).level[level - 1];
    return row ? row->technology : -1;
}

std::int32_t research_country_id(std::int32_t country_id, const COUNTRY& own) {
    const bool follows_parent = !valid_major_id(country_id) && own.mobilization() == 100 && own.research() &&
                                own.research()->upgradeable_minors();
    return follows_parent ? own.parent_id() : country_id;
}

std::int32_t level_technology(std::int32_t unit_type, int level) {
    if (level < 1 || level > 3) return -1;
    const auto& row = rules_of(unit_type).level[level - 1];
    return row && !row->country_level ? row->technology : -1;
}

}  // namespace engine
