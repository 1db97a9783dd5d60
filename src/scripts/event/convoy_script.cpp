/*
 * Defines the convoy kind. convoy_event_of turns each block into a CONVOY_EVENT with triggers,
 * percentages, four seasonal reductions, ports and waypoints. transfer_rule, max_percentage_rule,
 * port_test and waypoint_test add the checks that need other keys or the campaign map.
 * make_convoy_kind puts them after the number and position format phases, and convoy_kind builds
 * the kind once.
 */
#include "scripts/event/convoy_script.hpp"

#include <limits>

#include "model/containers/array.hpp"
#include "model/ids.hpp"
#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

// The two texts of the transfer country write a single blank after the
// semicolon.
constexpr std::string_view same_as_country = "; value cannot be the same as #COUNTRY_ID";
constexpr std::string_view not_parent_of_country =
    "; value must be a parent, potential parent or occupier of #COUNTRY_ID";
// These two keep two blanks after the semicolon, unlike the two transfer texts.
constexpr std::string_view is_not_a_port = ";  is not a port";
constexpr std::string_view is_not_a_sea_tile = ";  is not a sea tile";

// A port value that is empty gives no position.
model::Ref<model::MAP_POSITION> port_of(const load::BlockValues& v, std::string_view key) {
    // A blank port yields an empty reference; otherwise only the key's first position is used.
    if (trim(v.value(key)).empty()) return {};
    return v.first_position(key);
}

model::Ref<model::CONVOY_EVENT> convoy_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // The seasons array is indexed 1 to 4: spring 1, summer 2, fall 3, winter 4.
    auto seasons = model::ARRAY<std::int32_t>::make(1, 4);
    seasons->put(v.number("#SPRING_REDUCTION="), 1);
    seasons->put(v.number("#SUMMER_REDUCTION="), 2);
    seasons->put(v.number("#FALL_REDUCTION="), 3);
    seasons->put(v.number("#WINTER_REDUCTION="), 4);
    // The waypoints become the record's leading object list, and the two trigger values sit
    // between the sound and the flag.
    return model::CONVOY_EVENT::make(as_object_list(v.positions("#WAYPOINT=")), h.name, h.popup, h.image, h.sound,
                                     v.number("#COUNTRY_ID_TRIGGER="), v.number("#TRANSFER_ID_TRIGGER="), h.flag,
                                     h.type, h.ai, h.level, v.number("#COUNTRY_ID="), v.number("#TRANSFER_ID="),
                                     port_of(v, "#SOURCE_PORT="), port_of(v, "#DESTINATION_PORT="),
                                     v.number("#PERCENTAGE="), v.number("#MAX_PERCENTAGE="), seasons,
                                     h.global_variable, h.link);
}

// A major country other than the convoy's own; for a minor's convoy, one of
// its parents or its occupier.
BlockRule transfer_rule(KeyId key, KeyId country_key) {
    return [key, country_key](BlockCheck& c) -> std::optional<std::string> {
        const std::int32_t transfer = number_in_block(c, key);
        // Only a major country 1 to 6 may receive; 0 or 7 fails with the plain invalid-value
        // message.
        if (transfer < 1 || transfer > 6) return messages::invalid_value(c.key_text(key));
        const std::int32_t country = number_in_block(c, country_key);
        // Both transfer errors share this prefix, built from the key's short name.
        const std::string invalid = "\n\nInvalid " + std::string(messages::short_key(c.key_text(key)));
        // A transfer to itself is rejected before any tie lookup, so country 3 with transfer 3
        // gives the same-country text.
        if (transfer == country) return invalid + std::string(same_as_country);
        // For a minor, the transfer must match its parent, axis parent, allied parent or occupier.
        // Minor 12 with parent 3 passes transfer 3 but fails transfer 4 unless another tie is 4,
        // and a minor with no ties always fails. Countries outside 8 to 65 skip this.
        if (country >= 8 && country <= 65) {
            const auto ties = c.host.country_ties(country);
            if (!ties || (ties->parent_id != transfer && ties->axis_parent_id != transfer &&
                          ties->allied_parent_id != transfer && ties->occupier_id != transfer))
                return invalid + std::string(not_parent_of_country);
        }
        return std::nullopt;
    };
}

// At least 0 and at least the block's percentage.
BlockRule max_percentage_rule(KeyId key, KeyId percentage) {
    return [key, percentage](BlockCheck& c) -> std::optional<std::string> {
        const std::int32_t v = number_in_block(c, key);
        // Percentage 30 with max 20 fails, and max 30 passes; the percentage is read from the same
        // block.
        if (v < 0 || v < number_in_block(c, percentage)) return messages::invalid_value(c.key_text(key));
        return std::nullopt;
    };
}

EntryTest port_test() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        // A tile without a known resource gives map_resource_not_found instead of the port
        // message.
        const auto resource = c.host.resource_id(p.x, p.y);
        if (!resource) return std::string(messages::map_resource_not_found);
        if (*resource != model::RESOURCE_ID_CONSTANTS::port) return std::string(is_not_a_port);
        return std::nullopt;
    };
}

// A waypoint has no format of its own: a value that is not two integers
// around one "," names no tile and so lies off the map.
EntryTest waypoint_test() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const auto p = parse_position(entry);
        // An unparsable entry and an off-map tile both give out_of_map_range; only a tile of type
        // 2 passes the next test.
        if (!p || !on_map(*p, c.host.map_width(), c.host.map_height())) return std::string(messages::out_of_map_range);
        if (c.host.tile_type_id(p->x, p->y) != 2) return std::string(is_not_a_sea_tile);
        return std::nullopt;
    };
}

ScriptKind make_convoy_kind() {
    ScriptKind k = event_kind(
        "CONVOY_SCRIPT", 0, "convoy.txt", "#SCRIPT_CONVOY=", "Convoy Event(",
        {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRANSFER_ID=",
         "#COUNTRY_ID_TRIGGER=", "#TRANSFER_ID_TRIGGER=", "#PERCENTAGE=", "#MAX_PERCENTAGE=", "#SPRING_REDUCTION=",
         "#SUMMER_REDUCTION=", "#FALL_REDUCTION=", "#WINTER_REDUCTION=", "#SOURCE_PORT=", "#DESTINATION_PORT=",
         "#WAYPOINT=", "#LEVEL=", "#GV=", "#LINK="});
    const KeyId transfer = k.key("#TRANSFER_ID="), max = k.key("#MAX_PERCENTAGE=");
    std::vector<KeyRules> values = head_ranges(k);
    values.push_back({transfer, {transfer_rule(transfer, k.key("#COUNTRY_ID="))}});
    // The triggers, the percentage and each seasonal reduction must each lie in 0 to 100; the max
    // percentage has its own rule below.
    for (std::string_view key : {"#COUNTRY_ID_TRIGGER=", "#TRANSFER_ID_TRIGGER=", "#PERCENTAGE=", "#SPRING_REDUCTION=",
                                 "#SUMMER_REDUCTION=", "#FALL_REDUCTION=", "#WINTER_REDUCTION="})
        values.push_back(range_rules(k, key, {{0, 100}}));
    values.push_back({max, {max_percentage_rule(max, k.key("#PERCENTAGE="))}});
    // For each port, the on-map test runs before the port test.
    for (std::string_view key : {"#SOURCE_PORT=", "#DESTINATION_PORT="})
        values.push_back(entry_rules(k, key, true, {on_map_test(position_of_entry), port_test()}));
    values.push_back(entry_rules(k, "#WAYPOINT=", false, {waypoint_test()}));
    // This kind has no date phase, because "#DATE=" is not among its keys.
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRANSFER_ID=", "#COUNTRY_ID_TRIGGER=",
                         "#TRANSFER_ID_TRIGGER=", "#PERCENTAGE=", "#MAX_PERCENTAGE=", "#SPRING_REDUCTION=",
                         "#SUMMER_REDUCTION=", "#FALL_REDUCTION=", "#WINTER_REDUCTION=", "#LEVEL="}),
        global_variable_format_phase(k),
        link_format_phase(k),
        position_format_phase(k, "#SOURCE_PORT=", true),
        position_format_phase(k, "#DESTINATION_PORT=", true),
        value_phase(std::move(values)),
    };
    k.loader = list_loader<model::CONVOY_EVENT>(convoy_event_of, &model::CAMPAIGN::convoy_event_list,
                                                "convoy_event_list");
    // Both ports and every waypoint move as plain positions when the map shifts.
    k.shift_keys = {{"#SOURCE_PORT=", ShiftForm::plain},
                    {"#DESTINATION_PORT=", ShiftForm::plain},
                    {"#WAYPOINT=", ShiftForm::plain}};
    return k;
}

}  // namespace

const ScriptKind& convoy_kind() {
    static const ScriptKind kind = make_convoy_kind();
    return kind;
}

}  // namespace scripts
