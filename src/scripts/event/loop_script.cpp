/*
 * Defines the loop event kind: its message texts, the tests and block rules for its delays and its
 * three position keys, the phases that run them, and a loader into the campaign's loop_event_list.
 * The value phase checks the friendly tile, then each start tile, then each finish tile against
 * the block's first start tile. The format phases come before the value phase, so the value rules
 * read positions only after the formats have been checked. loop_kind builds the table once and
 * lists all three position keys for map shifts.
 */
#include "scripts/event/loop_script.hpp"

#include <limits>

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

// The first two texts begin with line breaks and stand as whole messages; the last two start with
// ";  " and are written after an entry's text.
constexpr std::string_view failed_delay_below_delay =
    "\n\nInvalid #FAILED_DELAY value;  #FAILED_DELAY value must be >= #DELAY value";
constexpr std::string_view expected_finish_position = "\nExpected format #FINISH_POSITION= x,y";
constexpr std::string_view must_be_land_or_water = ";  must be of type LAND or WATER";
constexpr std::string_view must_match_start_type = ";  must match type of #START_POSITION";

model::Ref<model::LOOP_EVENT> loop_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // An empty first friendly value gives no map position.
    model::Ref<model::MAP_POSITION> friendly;
    if (!trim(v.value("#FRIENDLY_POSITION=")).empty()) friendly = v.first_position("#FRIENDLY_POSITION=");
    // Start positions are copied into a list of plain objects for the record's list field, while
    // the finish positions go in as read.
    return model::LOOP_EVENT::make(as_object_list(v.positions("#START_POSITION=")), h.name, h.popup, h.image,
                                   h.sound, h.trigger, h.flag, h.type, h.ai, h.level, v.number("#COUNTRY_ID="),
                                   v.number("#DELAY="), v.number("#FAILED_DELAY="), friendly,
                                   v.positions("#FINISH_POSITION="), h.global_variable, h.link);
}

// Below 0 is out of range; from 0 on, the value may not be less than the
// block's delay.
BlockRule failed_delay_rule(KeyId key, KeyId delay) {
    return [key, delay](BlockCheck& c) -> std::optional<std::string> {
        // With "#DELAY=" 5: a failed delay of 3 fails with the ordering message, 5 or 7 passes,
        // and -1 fails as out of range before the delay is read.
        const std::int32_t v = number_in_block(c, key);
        if (v < 0) return messages::invalid_value(c.key_text(key));
        if (v < number_in_block(c, delay))
            return std::string(failed_delay_below_delay);
        return std::nullopt;
    };
}

EntryTest friendly_owned_test() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        // Only the owner is asked: a tile with country id 0 fails, although the message names land
        // or coastal tiles.
        if (c.host.tile_country_id(p.x, p.y) == 0) return std::string(messages::must_be_land_or_coastal_tile);
        return std::nullopt;
    };
}

EntryTest land_or_water_test() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        const std::int32_t type = c.host.tile_type_id(p.x, p.y);
        // Only type ids 1 and 2 pass.
        if (type != 1 && type != 2) return std::string(must_be_land_or_water);
        return std::nullopt;
    };
}

// The finish tile has the surface of the block's first start tile, which the
// start rule has already placed on the map.
EntryTest same_type_as_first_start_test(KeyId start) {
    return [start](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        // Each finish entry rereads the block's first start value, trimmed, so every finish tile
        // is compared with that one start tile.
        const Position first = read_position(trim(c.block.value_of(start).value_or(std::string_view())));
        if (c.host.tile_type_id(p.x, p.y) != c.host.tile_type_id(first.x, first.y))
            return std::string(must_match_start_type);
        return std::nullopt;
    };
}

ScriptKind make_loop_kind() {
    ScriptKind k = event_kind("LOOP_SCRIPT", 16, "loop.txt", "#SCRIPT_LOOP=", "Loop Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRIGGER=", "#DELAY=", "#FAILED_DELAY=", "#FRIENDLY_POSITION=", "#START_POSITION=",
                               "#FINISH_POSITION=", "#LEVEL=", "#GV=", "#LINK="});
    // The key ids come from the kind's own key list, so the rules below name keys by id.
    const KeyId delay = k.key("#DELAY="), failed = k.key("#FAILED_DELAY="), start = k.key("#START_POSITION=");
    // A loop belongs to a major country.
    std::vector<KeyRules> values = head_ranges(k, false);
    values.push_back(range_rules(k, "#COUNTRY_ID=", {{1, 6}}));
    // The delay's only ceiling is the int32 maximum. The failed delay gets a block rule instead of
    // a range because its floor is the block's own delay.
    values.push_back(range_rules(k, "#DELAY=", {{0, std::numeric_limits<std::int32_t>::max()}}));
    values.push_back({failed, {failed_delay_rule(failed, delay)}});
    // The friendly tile is checked as a single value, with the on-map test listed before the
    // ownership lookup.
    values.push_back(single_value_rules(k, "#FRIENDLY_POSITION=", true,
                                        {on_map_test(position_of_entry), friendly_owned_test()}));
    values.push_back(entry_rules(k, "#START_POSITION=", false, {on_map_test(position_of_entry), land_or_water_test()}));
    // This rule comes after the start rule in the list and compares each finish tile with the
    // first start tile.
    values.push_back(entry_rules(k, "#FINISH_POSITION=", false,
                                 {on_map_test(position_of_entry), same_type_as_first_start_test(start)}));
    // The friendly format comes before the value formats of the frame; the
    // finish format breaks its line where the others write a semicolon.
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=", "#DELAY=", "#FAILED_DELAY=",
                         "#LEVEL="}),
        position_format_phase(k, "#FRIENDLY_POSITION=", true),
        global_variable_format_phase(k),
        link_format_phase(k),
        position_format_phase(k, "#START_POSITION=", false),
        format_phase({k.key("#FINISH_POSITION="), is_position, std::string(expected_finish_position), true, false,
                      std::nullopt}),
        value_phase(std::move(values)),
    };
    k.loader = list_loader<model::LOOP_EVENT>(loop_event_of, &model::CAMPAIGN::loop_event_list, "loop_event_list");
    // All three position keys shift in the plain form, where the second mobilization kind uses the
    // tailed form for its condition positions.
    k.shift_keys = {{"#FRIENDLY_POSITION=", ShiftForm::plain},
                    {"#START_POSITION=", ShiftForm::plain},
                    {"#FINISH_POSITION=", ShiftForm::plain}};
    return k;
}

}  // namespace

const ScriptKind& loop_kind() {
    static const ScriptKind kind = make_loop_kind();
    return kind;
}

}  // namespace scripts
