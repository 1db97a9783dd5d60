/*
 * Defines the strength event script kind: each block gives a season and the map positions around
 * which units lose strength. Its #MAP_POSITION= entries take the condition-position form. The
 * format phase tests them with is_condition_position, while both the value test and the loader
 * read them with read_condition_position. The unit-count fields that reader yields are stored as
 * strength losses. The loader fills the campaign's strength_event_list, and the positions move
 * with their trailing fields when the map is shifted.
 */
#include "scripts/event/strength_script.hpp"

#include "model/events/strength_event_struct.hpp"
#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

// A strength position has the form of a condition position, with strength
// losses where the condition has unit counts.
constexpr std::string_view expected_strength_position =
    "\nExpected format #MAP_POSITION= x,y [min_range, max_range] [min_strength_loss, max_strength_loss] "
    "[alignment] [aligned_country_id]";

model::Ref<model::STRENGTH_EVENT> strength_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // The list is built entry by entry rather than through as_object_list, because each entry
    // carries ranges, losses and alignment as well as x,y.
    auto list = model::LINKED_LIST<model::Ref<model::Object>>::make();
    for (auto entry : v.entries("#MAP_POSITION=")) {
        // Empty entries are skipped, so a block with only empty position lines loads an empty
        // list.
        if (entry.empty()) continue;
        const ConditionPosition p = read_condition_position(entry);
        // min_units and max_units carry the minimum and maximum strength loss, in that order.
        list->extend(model::STRENGTH_EVENT_STRUCT::make(model::MAP_POSITION::make(p.position.x, p.position.y),
                                                        p.min_range, p.max_range, p.min_units, p.max_units,
                                                        p.alignment, p.aligned_country_id));
    }
    return model::STRENGTH_EVENT::make(list, h.name, h.popup, h.image, h.sound, h.trigger, h.flag, h.type, h.ai,
                                       h.level, v.number("#COUNTRY_ID="), v.number("#SEASON_FLAG="), v.date(),
                                       v.variable_conditions<model::Ref<model::VARIABLE_CONDITION_EVENT_STRUCT>>(),
                                       h.global_variable, h.link);
}

// On the map, aligned to the axis or the allies (no neutral), aligned
// country 0 to 65 but not 7.
EntryTest strength_position_values() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const ConditionPosition p = read_condition_position(entry);
        // The test returns on the first failure. For example, alignment 0 fails with the alignment
        // message, and alignment 1 with aligned country 7 fails on the country.
        if (!on_map(p.position, c.host.map_width(), c.host.map_height()))
            return std::string(messages::out_of_map_range);
        if (p.alignment < 1 || p.alignment > 2) return std::string(messages::invalid_alignment);
        if (p.aligned_country_id < 0 || p.aligned_country_id > 65 || p.aligned_country_id == 7)
            return std::string(messages::invalid_aligned_country_id);
        return std::nullopt;
    };
}

ScriptKind make_strength_kind() {
    ScriptKind k = event_kind("STRENGTH_SCRIPT", 3, "strength.txt", "#SCRIPT_STRENGTH=", "Strength Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRIGGER=", "#SEASON_FLAG=", "#DATE=", "#MAP_POSITION=", "#VARIABLE_CONDITION=",
                               "#LEVEL=", "#GV=", "#LINK="});
    std::vector<KeyRules> values = head_ranges(k);
    values.push_back(range_rules(k, "#SEASON_FLAG=", {{0, 4}}));
    values.push_back(entry_rules(k, "#MAP_POSITION=", false, {strength_position_values()}));
    values.push_back(entry_rules(k, "#VARIABLE_CONDITION=", false, {variable_condition_values()}));
    // The position format phase is built directly with its own expected-format text, since its
    // entries are condition positions read as strength positions.
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=", "#SEASON_FLAG=", "#LEVEL="}),
        date_format_phase(k),
        global_variable_format_phase(k),
        link_format_phase(k),
        format_phase({k.key("#MAP_POSITION="), is_condition_position, std::string(expected_strength_position), true,
                      false, std::nullopt}),
        variable_condition_format_phase(k),
        value_phase(std::move(values)),
    };
    k.loader = list_loader<model::STRENGTH_EVENT>(strength_event_of, &model::CAMPAIGN::strength_event_list,
                                                  "strength_event_list");
    // tailed, because each entry carries range, loss and alignment fields after x,y.
    k.shift_keys = {{"#MAP_POSITION=", ShiftForm::tailed}};
    return k;
}

}  // namespace

const ScriptKind& strength_kind() {
    // Built once, on the first call, and shared by every STRENGTH_SCRIPT.
    static const ScriptKind kind = make_strength_kind();
    return kind;
}

}  // namespace scripts
