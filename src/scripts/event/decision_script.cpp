/*
 * Defines the decision kind. decision_event_of turns each block into a DECISION_EVENT with the
 * event head, the AI response, production point change and turns, the first friendly position and
 * the condition lists. zero_for_minor_rule and first_friendly_rule add the checks that need the
 * country key or the campaign map. make_decision_kind orders the format phases before the value
 * phase, and decision_kind builds the kind once.
 */
#include "scripts/event/decision_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

model::Ref<model::DECISION_EVENT> decision_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // The AI response popup is trimmed but "#MPP_TEXT=" is not. Only the first friendly position
    // is kept, and "#DISPLAY_ORDER=" is read as a flag although it is checked as a number 0 to 1.
    return model::DECISION_EVENT::make(
        as_object_list(v.condition_positions()), h.name, h.popup, h.image, h.sound,
        v.trimmed_text("#AI_RESPONSE_POPUP="), h.trigger, h.flag, v.flag("#DISPLAY_ORDER="), h.type, h.ai, h.level,
        v.number("#AI_RESPONSE="), v.number("#DECISION="), v.number("#MPP_UPDOWN="), v.number("#MPP_TURNS="),
        v.text("#MPP_TEXT="), v.number("#COUNTRY_ID="), v.date(), v.first_position("#FRIENDLY_POSITION="),
        v.variable_conditions<model::Ref<model::VARIABLE_CONDITION_EVENT_STRUCT>>(), h.global_variable, h.link);
}

// A minor country (8 to 65) gains or loses no production points: the key's
// value must then be 0.
BlockRule zero_for_minor_rule(KeyId key, KeyId country) {
    return [key, country](BlockCheck& c) -> std::optional<std::string> {
        const std::int32_t id = integer_of(c.block.value_of(country).value_or(std::string_view()));
        const std::int32_t v = integer_of(c.block.value_of(key).value_or(std::string_view()));
        // Country 10 with "#MPP_UPDOWN=" 50 is rejected, while country 3 with 50 passes; a minor
        // with value 0 passes.
        if (id >= 8 && id <= 65 && v != 0) return messages::must_be_zero_for_minor(c.key_text(key));
        return std::nullopt;
    };
}

// The first friendly position of the block lies on the map, on a tile of a
// country; later lines have only their format checked.
BlockRule first_friendly_rule(KeyId key) {
    return [key](BlockCheck& c) -> std::optional<std::string> {
        // The value is trimmed before parsing, and the error quotes this trimmed text.
        const std::string_view value = trim(c.block.value_of(key).value_or(std::string_view()));
        const Position p = read_position(value);
        if (!on_map(p, c.host.map_width(), c.host.map_height()))
            return messages::invalid_entry(c.key_text(key), value, messages::out_of_map_range);
        // A tile whose country id is 0 belongs to no country and is rejected.
        if (c.host.tile_country_id(p.x, p.y) == 0)
            return messages::invalid_entry(c.key_text(key), value, messages::must_be_land_or_coastal_tile);
        return std::nullopt;
    };
}

ScriptKind make_decision_kind() {
    ScriptKind k = event_kind(
        "DECISION_SCRIPT", 19, "decision.txt", "#SCRIPT_DECISION=", "Decision Event(",
        {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=",
         "#DISPLAY_ORDER=", "#DECISION=", "#MPP_UPDOWN=", "#MPP_TURNS=", "#MPP_TEXT=", "#AI_RESPONSE=",
         "#AI_RESPONSE_POPUP=", "#DATE=", "#FRIENDLY_POSITION=", "#VARIABLE_CONDITION=", "#CONDITION_POSITION=",
         "#LEVEL=", "#GV=", "#LINK="});
    const KeyId country = k.key("#COUNTRY_ID="), mpp = k.key("#MPP_UPDOWN="), turns = k.key("#MPP_TURNS=");
    std::vector<KeyRules> values = head_ranges(k);
    values.push_back(range_rules(k, "#DISPLAY_ORDER=", {{0, 1}}));
    values.push_back(range_rules(k, "#DECISION=", {{1, 100}}));
    // Production points must lie in -9999 to 9999 and turns in 0 to 99; for each key the range
    // rule is listed before the minor rule.
    values.push_back({mpp, {range_rule(mpp, {{-9999, 9999}}), zero_for_minor_rule(mpp, country)}});
    values.push_back({turns, {range_rule(turns, {{0, 99}}), zero_for_minor_rule(turns, country)}});
    values.push_back(range_rules(k, "#AI_RESPONSE=", {{0, 100}}));
    // Only the first friendly line gets the map and country test; every line's format is checked
    // in the earlier position phase.
    values.push_back({k.key("#FRIENDLY_POSITION="), {first_friendly_rule(k.key("#FRIENDLY_POSITION="))}});
    values.push_back(entry_rules(k, "#VARIABLE_CONDITION=", false, {variable_condition_values()}));
    values.push_back(entry_rules(k, "#CONDITION_POSITION=", false, {condition_position_values()}));
    // The friendly positions' format comes before the date's.
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=", "#DISPLAY_ORDER=", "#DECISION=",
                         "#MPP_UPDOWN=", "#MPP_TURNS=", "#AI_RESPONSE=", "#LEVEL="}),
        position_format_phase(k, "#FRIENDLY_POSITION=", false),
        date_format_phase(k),
        global_variable_format_phase(k),
        link_format_phase(k),
        variable_condition_format_phase(k),
        condition_position_format_phase(k),
        value_phase(std::move(values)),
    };
    // Each block's record is appended through the campaign's decision_event_list field, which the
    // string names.
    k.loader = list_loader<model::DECISION_EVENT>(decision_event_of, &model::CAMPAIGN::decision_event_list,
                                                  "decision_event_list");
    // A line is tested for the friendly key first.
    k.shift_keys = {{"#FRIENDLY_POSITION=", ShiftForm::plain}, {"#CONDITION_POSITION=", ShiftForm::tailed}};
    return k;
}

}  // namespace

// The kind is built on the first call only and shared by every DECISION_SCRIPT afterwards.
const ScriptKind& decision_kind() {
    static const ScriptKind kind = make_decision_kind();
    return kind;
}

}  // namespace scripts
