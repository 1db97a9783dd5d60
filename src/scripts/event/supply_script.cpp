/*
 * Defines the supply event script kind: each block holds supply sources, each a tile with a unit
 * type or nothing, and destination resources with min and max bounds. Sources are read as tactical
 * conditions and destinations as bounded positions, and each reader serves both the value test and
 * the loader. The loader fills the campaign's supply_event_list, keeping empty source lines as
 * entries while dropping empty destinations. Both position keys move with their trailing fields
 * when the map is shifted.
 */
#include "scripts/event/supply_script.hpp"

#include "model/events/source_event_struct.hpp"
#include "model/events/supply_event_struct.hpp"
#include "model/ids.hpp"
#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

constexpr std::string_view expected_source = ";  expected format #SOURCE_POSITION= x,y [unit_id]";
constexpr std::string_view expected_destination = "\nExpected format #DESTINATION_RESOURCE= x,y [min, max]";
constexpr std::string_view invalid_unit_id = ";  invalid unit_id value";
constexpr std::string_view invalid_min = ";  invalid min value;  expected >= 0";
constexpr std::string_view invalid_max = ";  invalid max value;  expected <= 10";

// The unit types a source may supply: up to the subs, and transports;
// partisans and amphibious transports are no source.
const IntRanges source_unit_ids = {{model::UNIT_ID_CONSTANTS::hq, model::UNIT_ID_CONSTANTS::sub},
                                   {model::UNIT_ID_CONSTANTS::transport, model::UNIT_ID_CONSTANTS::transport}};

model::Ref<model::SUPPLY_EVENT> supply_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // An empty source is a source without a position, and still one entry.
    auto sources = model::LINKED_LIST<model::Ref<model::SOURCE_EVENT_STRUCT>>::make();
    for (auto entry : v.entries("#SOURCE_POSITION=")) {
        if (entry.empty()) {
            // A null position with unit 0 stands for the empty source. For example, a block with
            // two source lines, one of them empty, loads two sources.
            sources->extend(model::SOURCE_EVENT_STRUCT::make(nullptr, 0));
            continue;
        }
        const TacticalCondition s = read_tactical_condition(entry);
        sources->extend(
            model::SOURCE_EVENT_STRUCT::make(model::MAP_POSITION::make(s.position.x, s.position.y), s.tactical_id));
    }
    auto destinations = model::LINKED_LIST<model::Ref<model::Object>>::make();
    for (auto entry : v.entries("#DESTINATION_RESOURCE=")) {
        // Empty destinations are dropped, unlike empty sources.
        if (entry.empty()) continue;
        const BoundedPosition d = read_bounded_position(entry);
        destinations->extend(
            model::SUPPLY_EVENT_STRUCT::make(model::MAP_POSITION::make(d.position.x, d.position.y), d.min, d.max));
    }
    // Destinations go first, as the event's object list; sources are passed later with their own
    // struct type.
    return model::SUPPLY_EVENT::make(destinations, h.name, h.popup, h.image, h.sound, h.trigger, h.flag, h.type, h.ai,
                                     h.level, v.number("#COUNTRY_ID="), v.number("#FLAG_ID="),
                                     v.number("#SEASON_FLAG="), v.date(), sources,
                                     v.variable_conditions<model::Ref<model::VARIABLE_CONDITION_EVENT_STRUCT>>(),
                                     h.global_variable, h.link);
}

// "x,y [unit_id]", the form of a tactical condition.
EntryTest source_values() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const TacticalCondition s = read_tactical_condition(entry);
        if (!on_map(s.position, c.host.map_width(), c.host.map_height()))
            return std::string(messages::out_of_map_range);
        // contains tests two ranges, hq to sub and transport alone, so any other unit id fails.
        if (!source_unit_ids.contains(s.tactical_id)) return std::string(invalid_unit_id);
        return std::nullopt;
    };
}

EntryTest destination_values() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const BoundedPosition d = read_bounded_position(entry);
        if (!on_map(d.position, c.host.map_width(), c.host.map_height()))
            return std::string(messages::out_of_map_range);
        // Checks run in order: on the map, a resource on the tile, min not below 0, then max not
        // above 10. For example, x,y [0, 10] on a resource tile passes, while x,y [-1, 3] fails on
        // min.
        if (!c.host.resource_id(d.position.x, d.position.y)) return std::string(messages::map_resource_not_found);
        if (d.min < 0) return std::string(invalid_min);
        if (d.max > 10) return std::string(invalid_max);
        return std::nullopt;
    };
}

// Adapts parse_bounded_position to the bool test the format phase takes.
bool is_bounded_position(std::string_view t) { return parse_bounded_position(t).has_value(); }

ScriptKind make_supply_kind() {
    ScriptKind k = event_kind("SUPPLY_SCRIPT", 2, "supply.txt", "#SCRIPT_SUPPLY=", "Supply Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#FLAG_ID=", "#TRIGGER=", "#SEASON_FLAG=", "#DATE=", "#SOURCE_POSITION=",
                               "#DESTINATION_RESOURCE=", "#VARIABLE_CONDITION=", "#LEVEL=", "#GV=", "#LINK="});
    std::vector<KeyRules> values = head_ranges(k);
    // #FLAG_ID= takes the same country id ranges that #TRANSFER_ID= takes in the first surrender
    // kind; the season flag must be 0 to 4.
    values.push_back(range_rules(k, "#FLAG_ID=", country_ids()));
    values.push_back(range_rules(k, "#SEASON_FLAG=", {{0, 4}}));
    values.push_back(entry_rules(k, "#SOURCE_POSITION=", true, {source_values()}));
    values.push_back(entry_rules(k, "#DESTINATION_RESOURCE=", false, {destination_values()}));
    // Sources are the only entries here given true, both in entry_rules and in the fifth field of
    // their format phase; the loader likewise keeps their empty lines.
    values.push_back(entry_rules(k, "#VARIABLE_CONDITION=", false, {variable_condition_values()}));
    // The date's format is checked after the global variable and the link.
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#FLAG_ID=", "#TRIGGER=", "#SEASON_FLAG=",
                         "#LEVEL="}),
        global_variable_format_phase(k),
        link_format_phase(k),
        date_format_phase(k),
        format_phase({k.key("#SOURCE_POSITION="), is_tactical_condition, std::string(expected_source), true, true,
                      std::nullopt}),
        format_phase({k.key("#DESTINATION_RESOURCE="), is_bounded_position, std::string(expected_destination), true,
                      false, std::nullopt}),
        variable_condition_format_phase(k),
        value_phase(std::move(values)),
    };
    // Binds the converter, the campaign member it fills and that member's name.
    k.loader = list_loader<model::SUPPLY_EVENT>(supply_event_of, &model::CAMPAIGN::supply_event_list,
                                                "supply_event_list");
    // A line is tested for the source key first; an empty source has no
    // position to move.
    k.shift_keys = {{"#SOURCE_POSITION=", ShiftForm::tailed}, {"#DESTINATION_RESOURCE=", ShiftForm::tailed}};
    return k;
}

}  // namespace

const ScriptKind& supply_kind() {
    // Built once, on the first call, and shared by every SUPPLY_SCRIPT.
    static const ScriptKind kind = make_supply_kind();
    return kind;
}

}  // namespace scripts
