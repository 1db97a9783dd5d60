#include "campaign_files/door_checks.hpp"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/records/campaign.hpp"
#include "model/records/campaign_data_struct.hpp"
#include "model/records/country.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/containers/date.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/records/flags_data_struct.hpp"
#include "model/ids.hpp"
#include "model/records/map_object.hpp"
#include "model/records/mobilization_data_struct.hpp"
#include "model/records/modifiers_data_struct.hpp"
#include "model/records/production_struct.hpp"
#include "model/records/research.hpp"
#include "model/records/status_data_struct.hpp"
#include "model/records/unit.hpp"
#include "model/records/unit_build_struct.hpp"

namespace campaign_files {

using namespace model;

namespace {

enum class Holds {
    integers,   // an integer within low..high
    scrambled,  // a scrambled integer whose plain value is within low..high
    record,     // a reference that is there
    array,      // an ARRAY of exactly the indexes low..high
    filled,     // the same, with every entry there
    covering,   // an ARRAY that holds at least the indexes low..high, each
                // entry there
    arrays,     // a list of at least `count` ARRAYs, each of exactly low..high
    date,       // none, or a calendar date
    some_date,  // a calendar date
};

struct Row {
    TypeGetter type;
    std::string_view attribute;
    Holds holds;
    std::int32_t low = 0, high = 0;
    std::int32_t count = 0;
};

template <class T>
const TypeInfo& type_of() {
    return T::type_info();
}

// Country ids: 0 is the sea or "none", 1 to 65 the countries.
constexpr std::int32_t last_country = 65;
// The years a date may take: those the campaign data dialog offers, within
// what the engine's date arithmetic takes.
constexpr std::int32_t first_year = 0, last_year = 9999;
// Sprite numbers: at most the cells of the default sheet the object is drawn
// from (tiles 240, terrain, river, road, rail and symbol pieces at most 336,
// resources 200, units 1890); 0 is a prototype's "no picture".
constexpr std::int32_t tile_cells = 240, terrain_cells = 336, resource_cells = 200, unit_cells = 1890;

const std::vector<Row>& rows() {
    using H = Holds;
    static const std::vector<Row> table{
        // The campaign itself.
        {&type_of<CAMPAIGN>, "tile_map", H::record},
        {&type_of<CAMPAIGN>, "country_array", H::covering, 1, last_country},
        {&type_of<CAMPAIGN>, "date", H::some_date},
        {&type_of<CAMPAIGN>, "start_date", H::some_date},
        {&type_of<CAMPAIGN>, "end_date", H::some_date},
        {&type_of<CAMPAIGN_DATA_STRUCT>, "date", H::some_date},
        {&type_of<CAMPAIGN_DATA_STRUCT>, "end_date", H::some_date},
        {&type_of<PRODUCTION_STRUCT>, "date", H::date},
        {&type_of<PRODUCTION_STRUCT>, "unit", H::record},

        // Countries and their export records.
        {&type_of<COUNTRY>, "alignment", H::integers, 0, 2},
        {&type_of<COUNTRY>, "parent_id", H::integers, 0, last_country},
        {&type_of<COUNTRY>, "allied_parent_id", H::integers, 0, last_country},
        {&type_of<COUNTRY>, "axis_parent_id", H::integers, 0, last_country},
        {&type_of<COUNTRY>, "occupier_id", H::integers, 0, last_country},
        {&type_of<COUNTRY>, "mobilization_e", H::scrambled, 0, 100},
        {&type_of<COUNTRY>, "mpp_e", H::scrambled, 0, 9999},
        {&type_of<COUNTRY>, "industrial_modifier_e", H::scrambled, 0, 1000},
        {&type_of<COUNTRY>, "max_occupational_efficiency_e", H::scrambled, 0, 100},
        {&type_of<COUNTRY>, "build_penalty_e", H::scrambled, 0, 100},
        {&type_of<COUNTRY>, "fortification_delay_e", H::scrambled, 0, 365},
        {&type_of<COUNTRY>, "paratroops_supply_e", H::scrambled, 0, 11},
        {&type_of<COUNTRY>, "max_hq_attachments_e", H::scrambled, 0, 25},
        {&type_of<COUNTRY>, "max_hq_attachment_range_e", H::scrambled, 0, 25},
        {&type_of<COUNTRY>, "research", H::record},
        {&type_of<COUNTRY>, "diplomacy", H::record},
        // The combat values of every unit type and resource, from which the
        // values of the country's units are rebuilt.
        {&type_of<COUNTRY>, "combat_target_info", H::filled, 0, 29},
        {&type_of<FLAGS_DATA_STRUCT>, "alignment", H::integers, 0, 2},
        {&type_of<FLAGS_DATA_STRUCT>, "parent_id", H::integers, 0, last_country},
        {&type_of<FLAGS_DATA_STRUCT>, "allied_parent_id", H::integers, 0, last_country},
        {&type_of<FLAGS_DATA_STRUCT>, "axis_parent_id", H::integers, 0, last_country},
        {&type_of<STATUS_DATA_STRUCT>, "occupier_id", H::integers, 0, last_country},
        {&type_of<MOBILIZATION_DATA_STRUCT>, "mobilization_e", H::scrambled, 0, 100},
        {&type_of<MODIFIERS_DATA_STRUCT>, "mpp_e", H::scrambled, 0, 9999},
        {&type_of<MODIFIERS_DATA_STRUCT>, "industrial_modifier_e", H::scrambled, 0, 1000},
        {&type_of<MODIFIERS_DATA_STRUCT>, "max_occupational_efficiency_e", H::scrambled, 0, 100},
        {&type_of<MODIFIERS_DATA_STRUCT>, "build_penalty_e", H::scrambled, 0, 100},
        {&type_of<MODIFIERS_DATA_STRUCT>, "fortification_delay_e", H::scrambled, 0, 365},
        {&type_of<MODIFIERS_DATA_STRUCT>, "paratroops_supply_e", H::scrambled, 0, 11},
        {&type_of<MODIFIERS_DATA_STRUCT>, "max_hq_attachments_e", H::scrambled, 0, 25},
        {&type_of<MODIFIERS_DATA_STRUCT>, "max_hq_attachment_range_e", H::scrambled, 0, 25},

        // Research and unit build tables: indexed by technology (0 to 17),
        // level (1 to 5) and unit type.
        {&type_of<RESEARCH>, "cost_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "level_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "max_level_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "chit_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "max_chits_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "combat_target_values_increment_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "increment_array", H::array, 0, 17},
        {&type_of<RESEARCH>, "progression_array", H::array, 1, 5},
        // An upgrade entry of three values for every unit type.
        {&type_of<RESEARCH>, "upgrade_list", H::arrays, 1, 3, 22},
        {&type_of<UNIT_BUILD_STRUCT>, "limit_array", H::array, 0, 19},
        {&type_of<UNIT_BUILD_STRUCT>, "cost_array", H::array, 0, 19},
        {&type_of<UNIT_BUILD_STRUCT>, "delay_array", H::array, 0, 18},

        // Objects on the map.
        {&type_of<TILE>, "country_id", H::integers, 0, last_country},
        {&type_of<TILE>, "control_id", H::integers, 0, last_country},
        {&type_of<TILE>, "index", H::integers, 0, tile_cells},
        {&type_of<TERRAIN>, "index", H::integers, 0, terrain_cells},
        {&type_of<RESOURCE>, "index", H::integers, 0, resource_cells},
        {&type_of<UNIT>, "country_id", H::integers, 0, last_country},
        {&type_of<UNIT>, "control_id", H::integers, 0, last_country},
        {&type_of<UNIT>, "id", H::integers, 0, UNIT_ID_CONSTANTS::unit_type_count - 1},
        {&type_of<UNIT>, "type_id", H::integers, 1, 3},
        {&type_of<UNIT>, "index", H::integers, 0, unit_cells},
        {&type_of<UNIT>, "combat_target_info", H::record},
    };
    return table;
}

// The references the walk follows out of a record: from the campaign to its
// map layers and its countries, from a country to the records that its
// values index and to its queued and initial units, from a queue entry or an
// initial entry to its unit, from a transport to the unit it carries.
// Containers reached are followed whole. Nothing else is: the records of the
// events and plans that the scripts load hold units, dates and ids of their
// own making (an event's unit has no surface), which their kinds check and
// which no code takes for an index of the map or of the countries; a row of
// the table is for the records reached here.
struct Route {
    TypeGetter type;
    std::string_view attribute;
};

const std::vector<Route>& routes() {
    static const std::vector<Route> table{
        {&type_of<CAMPAIGN>, "tile_map"},
        {&type_of<CAMPAIGN>, "terrain_map"},
        {&type_of<CAMPAIGN>, "river_map"},
        {&type_of<CAMPAIGN>, "road_map"},
        {&type_of<CAMPAIGN>, "rail_map"},
        {&type_of<CAMPAIGN>, "symbol_map"},
        {&type_of<CAMPAIGN>, "resource_map"},
        {&type_of<CAMPAIGN>, "unit_map"},
        {&type_of<CAMPAIGN>, "country_array"},
        {&type_of<COUNTRY>, "research"},
        {&type_of<COUNTRY>, "unit_build_info"},
        {&type_of<COUNTRY>, "production_list"},
        {&type_of<COUNTRY>, "initial_units_list"},
        {&type_of<PRODUCTION_STRUCT>, "unit"},
        {&type_of<DATA_MAP_ENTRY>, "object"},
        {&type_of<TRANSPORT>, "unit"},
    };
    return table;
}

// ---- Looking at one value --------------------------------------------------------

bool calendar_date(const DATE& d) {
    static constexpr std::array<std::int32_t, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const std::int32_t y = d.year(), m = d.month(), day = d.day();
    if (y < first_year || y > last_year || m < 1 || m > 12 || day < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return day <= days[static_cast<std::size_t>(m - 1)] + (m == 2 && leap ? 1 : 0);
}

std::int32_t integer_attribute(const Object& o, std::string_view name) {
    const Attribute* a = o.type().attribute(name);
    return a && a->slot.code == TypeCode::INTEGER_32 ? *static_cast<const std::int32_t*>(a->address_in(o)) : 0;
}

// An ARRAY and its bounds.
bool array_bounds(const Object* o, std::int32_t& lower, std::int32_t& upper) {
    if (!o || o->type().kind != TypeKind::array) return false;
    lower = integer_attribute(*o, "lower");
    upper = integer_attribute(*o, "upper");
    return true;
}

bool exact_array(const Object* o, std::int32_t low, std::int32_t high) {
    std::int32_t lower = 0, upper = 0;
    return array_bounds(o, lower, upper) && lower == low && upper == high;
}

std::string range(const Row& r) { return std::to_string(r.low) + ".." + std::to_string(r.high); }

// What is wrong with the attribute's value, or nothing.
std::optional<std::string> wrong(const Row& r, const Attribute& a, const Object& o) {
    const void* at = a.address_in(o);
    if (r.holds == Holds::integers || r.holds == Holds::scrambled) {
        std::int32_t v = *static_cast<const std::int32_t*>(at);
        if (r.holds == Holds::scrambled) v = E::decoded_integer(v);
        if (v >= r.low && v <= r.high) return std::nullopt;
        return "holds " + std::to_string(v) + ", outside " + range(r);
    }
    const Object* target = a.slot.get_ref(at);
    switch (r.holds) {
        case Holds::record:
            if (target) return std::nullopt;
            return std::string("is missing");
        case Holds::array:
            if (exact_array(target, r.low, r.high)) return std::nullopt;
            return "is not an array of " + range(r);
        case Holds::filled: {
            if (!exact_array(target, r.low, r.high)) return "is not an array of " + range(r);
            const TypeInfo& t = target->type();
            Object& array = const_cast<Object&>(*target);
            for (std::size_t i = 0, n = t.count(*target); i < n; ++i)
                if (!t.element.is_reference() || !t.element.get_ref(t.element_address(array, i)))
                    return "has no entry " + std::to_string(r.low + static_cast<std::int32_t>(i));
            return std::nullopt;
        }
        case Holds::covering: {
            std::int32_t lower = 0, upper = 0;
            if (!array_bounds(target, lower, upper) || lower > r.low || upper < r.high)
                return "does not hold the indexes " + range(r);
            const TypeInfo& t = target->type();
            Object& array = const_cast<Object&>(*target);
            for (std::int32_t i = r.low; i <= r.high; ++i)
                if (!t.element.is_reference() ||
                    !t.element.get_ref(t.element_address(array, static_cast<std::size_t>(i - lower))))
                    return "has no entry " + std::to_string(i);
            return std::nullopt;
        }
        case Holds::arrays: {
            const std::string what = "does not hold " + std::to_string(r.count) + " arrays of " + range(r);
            if (!target || !target->type().is_container()) return what;
            const TypeInfo& t = target->type();
            const std::size_t n = t.count(*target);
            if (n < static_cast<std::size_t>(r.count) || !t.element.is_reference()) return what;
            Object& list = const_cast<Object&>(*target);
            for (std::size_t i = 0; i < n; ++i)
                if (!exact_array(t.element.get_ref(t.element_address(list, i)), r.low, r.high))
                    return "entry " + std::to_string(i + 1) + " is not an array of " + range(r);
            return std::nullopt;
        }
        case Holds::date:
        case Holds::some_date: {
            if (!target) {
                if (r.holds == Holds::date) return std::nullopt;
                return std::string("is missing");
            }
            const auto* d = dynamic_cast<const DATE*>(target);
            if (d && calendar_date(*d)) return std::nullopt;
            const std::int32_t c = d ? d->ordered_compact_date() : 0;
            return "holds " + std::to_string(c >> 16) + "-" + std::to_string((c >> 8) & 0xFF) + "-" +
                   std::to_string(c & 0xFF) + ", not a calendar date of the years " + std::to_string(first_year) +
                   " to " + std::to_string(last_year);
        }
        default:
            return std::nullopt;
    }
}

// ---- The rows of a type ----------------------------------------------------------

struct Resolved {
    const Row* row;
    const Attribute* attribute;
    const TypeInfo* owner;
};

// What the walk needs of a type, worked out once per type: the rows that
// apply to its objects (rows of its class and of the classes it inherits
// from), the references it follows out of them, and whether it follows
// none, in which case the walk looks at its objects without marking them.
struct TypeFacts {
    std::vector<Resolved> rows;
    std::vector<const Attribute*> followed;
    bool leaf = false;
};

const TypeFacts& facts_of(const TypeInfo& t) {
    static std::unordered_map<const TypeInfo*, TypeFacts> known;
    auto it = known.find(&t);
    if (it != known.end()) return it->second;
    TypeFacts facts;
    if (t.kind == TypeKind::record) {
        for (const Row& r : rows()) {
            const TypeInfo& owner = r.type();
            if (!t.conforms_to(owner)) continue;
            const Attribute* a = owner.attribute(r.attribute);
            const bool integer = r.holds == Holds::integers || r.holds == Holds::scrambled;
            // A row that does not fit its class is the table's own fault.
            if (!a || (integer ? a->slot.code != TypeCode::INTEGER_32 : !a->slot.is_reference()))
                throw std::logic_error("door check: no attribute " + std::string(r.attribute) + " of " +
                                       owner.class_name);
            facts.rows.push_back({&r, a, &owner});
        }
        for (const Route& r : routes()) {
            const TypeInfo& owner = r.type();
            if (!t.conforms_to(owner)) continue;
            const Attribute* a = owner.attribute(r.attribute);
            if (!a || !a->slot.is_reference())
                throw std::logic_error("door check: no reference " + std::string(r.attribute) + " of " +
                                       owner.class_name);
            facts.followed.push_back(a);
        }
        facts.leaf = facts.followed.empty();
    } else {
        facts.leaf = !(t.is_container() && t.element.is_reference());
    }
    return known.emplace(&t, std::move(facts)).first->second;
}

std::optional<DoorFault> fault_of(const Object& o, const TypeFacts& facts) {
    for (const Resolved& r : facts.rows)
        if (std::optional<std::string> what = wrong(*r.row, *r.attribute, o)) {
            std::string field = r.owner->class_name + "." + std::string(r.row->attribute);
            return DoorFault{field, field + " " + *what};
        }
    return std::nullopt;
}

}  // namespace

// Every object that the routes reach from root once, until the first fault.
std::optional<DoorFault> door_fault(const Object& root) {
    WalkMarks marks;
    std::vector<const Object*> pending{&root};
    marks.mark(&root, 1);
    std::optional<DoorFault> fault;
    const auto reach = [&](const Object* target) {
        if (fault || !target || target->walk_mark != 0) return;
        const TypeFacts& facts = facts_of(target->type());
        if (facts.leaf) {
            // Looked at again where it is shared: cheaper than a mark.
            fault = fault_of(*target, facts);
            return;
        }
        marks.mark(target, 1);
        pending.push_back(target);
    };
    while (!pending.empty() && !fault) {
        const Object& o = *pending.back();
        pending.pop_back();
        const TypeFacts& facts = facts_of(o.type());
        fault = fault_of(o, facts);
        for (const Attribute* a : facts.followed) reach(a->slot.get_ref(a->address_in(o)));
        const TypeInfo& t = o.type();
        if (t.is_container() && t.element.is_reference()) {
            Object& container = const_cast<Object&>(o);
            for (std::size_t i = 0, n = t.count(o); i < n && !fault; ++i)
                reach(t.element.get_ref(t.element_address(container, i)));
        }
    }
    return fault;
}

}  // namespace campaign_files
