/*
 * Defines the second mobilization event kind: a date, a mobilization range, variable conditions
 * and condition positions, each checked with shared format and value helpers. The value phase runs
 * after all the format phases. The loader puts the condition positions into the record's list
 * field and builds a MOBILIZATION_2_EVENT into the campaign's mobilization_2_event_list.
 * mobilization_2_kind builds the table once and shares it after that.
 */
#include "scripts/event/mobilization_2_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

model::Ref<model::MOBILIZATION_2_EVENT> mobilization_2_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    const Mobilization m = read_mobilization(trim(v.value("#MOBILIZATION=")));
    // The condition positions become generic objects for the list field. The variable conditions
    // are read again in their own struct type rather than taken from the head's list.
    return model::MOBILIZATION_2_EVENT::make(
        as_object_list(v.condition_positions()), h.name, h.popup, h.image, h.sound, h.trigger, h.flag, h.type, h.ai,
        h.level, v.number("#COUNTRY_ID="), v.date(), model::MOBILIZATION_EVENT_STRUCT::make(m.min, m.max, m.direction),
        v.variable_conditions<model::Ref<model::VARIABLE_CONDITION_EVENT_STRUCT>>(), h.global_variable, h.link);
}

ScriptKind make_mobilization_2_kind() {
    ScriptKind k = event_kind("MOBILIZATION_2_SCRIPT", 13, "mobilization_2.txt", "#SCRIPT_MOBILIZATION_#2=",
                              "Mobilization #2 Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRIGGER=", "#DATE=", "#MOBILIZATION=", "#VARIABLE_CONDITION=",
                               "#CONDITION_POSITION=", "#LEVEL=", "#GV=", "#LINK="});
    std::vector<KeyRules> values = head_ranges(k);
    // Mobilizing towards neutrality (0) is no direction here.
    values.push_back(entry_rules(k, "#MOBILIZATION=", false, {mobilization_values({{1, 2}})}));
    // Every variable condition and every condition position is tested as its own entry.
    values.push_back(entry_rules(k, "#VARIABLE_CONDITION=", false, {variable_condition_values()}));
    values.push_back(entry_rules(k, "#CONDITION_POSITION=", false, {condition_position_values()}));
    // The date format is checked before the global variable, link and other formats, and the value
    // phase comes last.
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=", "#LEVEL="}),
        date_format_phase(k),
        global_variable_format_phase(k),
        link_format_phase(k),
        mobilization_format_phase(k),
        variable_condition_format_phase(k),
        condition_position_format_phase(k),
        value_phase(std::move(values)),
    };
    k.loader = list_loader<model::MOBILIZATION_2_EVENT>(
        mobilization_2_event_of, &model::CAMPAIGN::mobilization_2_event_list, "mobilization_2_event_list");
    // Condition positions are the only key shifted with the map, in the tailed form.
    k.shift_keys = {{"#CONDITION_POSITION=", ShiftForm::tailed}};
    return k;
}

}  // namespace

const ScriptKind& mobilization_2_kind() {
    static const ScriptKind kind = make_mobilization_2_kind();
    return kind;
}

}  // namespace scripts
