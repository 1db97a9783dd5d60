/*
 * Describes the unit event script: its keys, the format and value checks for each block, the
 * loader and the keys that are shifted with the map. It also holds the UNIT_SCRIPT helpers that
 * class a unit id as land or water. In the value phase, each "#UNIT=" entry is compared with the
 * tile under the block's "#DESTINATION_RESOURCE=" position. For that reason the destination's
 * rules are pushed before the units' rules. The loader reads each block into a UNIT_EVENT that
 * holds one UNIT per non-empty "#UNIT=" line, all given the block's country. unit_kind builds the
 * kind once, on its first call.
 */
#include "scripts/event/unit_script.hpp"

#include <cmath>

#include "model/ids.hpp"
#include "model/records/unit.hpp"
#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

// Any id that valid_land_unit_id accepts gives the land constant. Every other number, negative
// ones included, gives the water constant.
std::int32_t UNIT_SCRIPT::land_water_type(std::int32_t unit_id) {
    return model::valid_land_unit_id(unit_id) ? model::SURFACE_ID_CONSTANTS::land : model::SURFACE_ID_CONSTANTS::water;
}

std::vector<std::string> UNIT_SCRIPT::land_water_type_names() { return {"Land", "Water"}; }

namespace {

constexpr std::string_view expected_unit = ";  expected format #UNIT= unit_id [strength] [experience] [name]";
// The capital passes too, although the text leaves it out.
constexpr std::string_view must_be_destination = ";  must be either a port, village, city or fortress";
constexpr std::string_view invalid_unit_id = ";  invalid unit_id value";
constexpr std::string_view invalid_strength = ";  invalid strength value";
constexpr std::string_view invalid_experience = ";  invalid experience value";
constexpr std::string_view invalid_unit_name = ";  invalid unit name";

// Resource ids a unit may be brought to: port, village, city, capital,
// fortress.
const IntRanges destination_ids = {{0, 0}, {3, 5}, {7, 7}};

// The name of a surface type in the class message. A tile of land and water
// (3) matches neither class; it is named rather than left out.
std::string surface_name(std::int32_t type_id) {
    // Type 1 picks names[0] ("Land") and type 2 picks names[1] ("Water"). Any other id gets "Land
    // + Water", including 3 and also 0, which tile_type_id returns when there is no tile.
    const std::vector<std::string> names = UNIT_SCRIPT::land_water_type_names();
    if (type_id == 1 || type_id == 2) return names[static_cast<std::size_t>(type_id - 1)];
    return "Land + Water";
}

// The block's country is passed as both country arguments. Strength, experience (narrowed to
// float) and name are then copied from the parsed entry.
model::Ref<model::UNIT> unit_of(std::string_view entry, std::int32_t country_id) {
    const UnitEntry u = read_unit_entry(entry);
    auto unit = model::UNIT::make(0, u.unit_id, country_id, country_id, 0, 1);
    unit->set_strength(u.strength);
    unit->set_experience(static_cast<float>(u.experience));
    unit->set_name(std::string(u.name));
    return unit;
}

model::Ref<model::UNIT_EVENT> unit_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    const std::int32_t country_id = v.number("#COUNTRY_ID=");
    auto units = model::LINKED_LIST<model::Ref<model::UNIT>>::make();
    // Blank entries are skipped, so an empty "#UNIT=" line adds no unit but still counts as a key
    // line.
    for (auto entry : v.entries("#UNIT="))
        if (!entry.empty()) units->extend(unit_of(entry, country_id));
    // The destination is the first position read from "#DESTINATION_RESOURCE=".
    return model::UNIT_EVENT::make(as_object_list(v.condition_positions()), h.name, h.popup, h.image, h.sound,
                                   h.trigger, h.flag, h.type, h.ai, h.level, country_id, v.flag("#FULL_RESEARCH="),
                                   v.date(), v.date("#FAILSAFE_DATE="), v.first_position("#DESTINATION_RESOURCE="),
                                   v.variable_conditions<model::Ref<model::VARIABLE_CONDITION_EVENT_STRUCT>>(), units,
                                   h.global_variable, h.link);
}

// An entry has the unit format when parse_unit_entry yields a value; the "#UNIT=" format phase
// uses this test.
bool is_unit_entry(std::string_view t) { return parse_unit_entry(t).has_value(); }

EntryTest destination_values() {
    return [](BlockCheck& c, std::string_view value) -> std::optional<std::string> {
        // A position off the map fails first. After that, the resource on the tile must exist and
        // its id must be 0, 3 to 5, or 7. A tile with no resource fails with the same message as
        // id 6.
        const Position p = read_position(value);
        if (!on_map(p, c.host.map_width(), c.host.map_height())) return std::string(messages::out_of_map_range);
        const auto id = c.host.resource_id(p.x, p.y);
        if (!id || !destination_ids.contains(*id)) return std::string(must_be_destination);
        return std::nullopt;
    };
}

// Each unit against the block's destination, which passed its own tests
// earlier in the value phase and so lies on the map.
EntryTest unit_values(KeyId destination) {
    return [destination](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        // Reads the destination's first value, trimmed; unit_values assumes it has already passed
        // the on-map test.
        const Position d = read_position(trim(c.block.value_of(destination).value_or(std::string_view())));
        const std::int32_t destination_type = c.host.tile_type_id(d.x, d.y);
        const UnitEntry u = read_unit_entry(entry);
        // The class is compared before the id range is checked. So an id of -1 counts as water,
        // and on a land destination it reports "Type (Water) does not match #DESTINATION_RESOURCE
        // type (Land)" rather than an invalid id.
        const std::int32_t unit_type = UNIT_SCRIPT::land_water_type(u.unit_id);
        if (unit_type != destination_type)
            return ";  Type (" + surface_name(unit_type) + ") does not match #DESTINATION_RESOURCE type (" +
                   surface_name(destination_type) + ")";
        if (u.unit_id < 0 || u.unit_id > model::UNIT_ID_CONSTANTS::sub) return std::string(invalid_unit_id);
        // In doubles, so that any experience the format accepts compares.
        if (u.strength < 0 || static_cast<double>(u.strength) > std::floor(u.experience) + 10.0)
            return std::string(invalid_strength);
        // The negated form also fails a NaN experience, because every comparison with NaN is
        // false.
        if (!(u.experience >= 0.0 && u.experience <= 5.0)) return std::string(invalid_experience);
        // Any name containing "*" is refused.
        if (u.name.find('*') != std::string_view::npos) return std::string(invalid_unit_name);
        return std::nullopt;
    };
}

ScriptKind make_unit_kind() {
    ScriptKind k = event_kind("UNIT_SCRIPT", 4, "unit.txt", "#SCRIPT_UNIT=", "Unit Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRIGGER=", "#FULL_RESEARCH=", "#DESTINATION_RESOURCE=", "#DATE=", "#FAILSAFE_DATE=",
                               "#VARIABLE_CONDITION=", "#CONDITION_POSITION=", "#UNIT=", "#LEVEL=", "#GV=",
                               "#LINK="});
    std::vector<KeyRules> values = head_ranges(k);
    values.push_back(range_rules(k, "#FULL_RESEARCH=", {{0, 1}}));
    // The destination's rules come before the "#UNIT=" rules, so its on-map test has run before
    // unit_values reads its tile.
    values.push_back(single_value_rules(k, "#DESTINATION_RESOURCE=", false, {destination_values()}));
    values.push_back(entry_rules(k, "#VARIABLE_CONDITION=", false, {variable_condition_values()}));
    values.push_back(entry_rules(k, "#CONDITION_POSITION=", false, {condition_position_values()}));
    values.push_back(entry_rules(k, "#UNIT=", false, {unit_values(k.key("#DESTINATION_RESOURCE="))}));
    // The global variable and the link come before the dates.
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=", "#FULL_RESEARCH=", "#LEVEL="}),
        global_variable_format_phase(k),
        link_format_phase(k),
        position_format_phase(k, "#DESTINATION_RESOURCE=", false),
        date_format_phase(k),
        date_format_phase(k, "#FAILSAFE_DATE="),
        variable_condition_format_phase(k),
        condition_position_format_phase(k),
        format_phase({k.key("#UNIT="), is_unit_entry, std::string(expected_unit), true, false, std::nullopt}),
        value_phase(std::move(values)),
    };
    // Each block becomes one UNIT_EVENT through unit_event_of, stored in the campaign's
    // unit_event_list.
    k.loader = list_loader<model::UNIT_EVENT>(unit_event_of, &model::CAMPAIGN::unit_event_list, "unit_event_list");
    // A line is tested for the destination key first.
    k.shift_keys = {{"#DESTINATION_RESOURCE=", ShiftForm::plain}, {"#CONDITION_POSITION=", ShiftForm::tailed}};
    return k;
}

}  // namespace

const ScriptKind& unit_kind() {
    // Built once, on the first call; every later call returns this same object.
    static const ScriptKind kind = make_unit_kind();
    return kind;
}

}  // namespace scripts
