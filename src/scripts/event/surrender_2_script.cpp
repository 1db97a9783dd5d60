/*
 * Defines the second surrender event script kind: a country, a transfer country, a date, and the
 * variable conditions and condition positions the event depends on. It holds no tiles of its own,
 * so the condition positions are its only map data. Those positions move with their trailing
 * fields when the map is shifted. The loader fills the campaign's surrender_2_event_list.
 */
#include "scripts/event/surrender_2_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

model::Ref<model::SURRENDER_2_EVENT> surrender_2_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // The condition positions are wrapped into a generic object list, while the variable
    // conditions keep their struct type.
    return model::SURRENDER_2_EVENT::make(
        as_object_list(v.condition_positions()), h.name, h.popup, h.image, h.sound, h.trigger, h.flag, h.type, h.ai,
        h.level, v.number("#COUNTRY_ID="), v.number("#TRANSFER_ID="), v.date(),
        v.variable_conditions<model::Ref<model::VARIABLE_CONDITION_EVENT_STRUCT>>(), h.global_variable, h.link);
}

ScriptKind make_surrender_2_kind() {
    ScriptKind k = event_kind("SURRENDER_2_SCRIPT", 10, "surrender_2.txt", "#SCRIPT_SURRENDER_#2=",
                              "Surrender #2 Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRANSFER_ID=", "#TRIGGER=", "#DATE=", "#VARIABLE_CONDITION=", "#CONDITION_POSITION=",
                               "#LEVEL=", "#GV=", "#LINK="});
    std::vector<KeyRules> values = head_ranges(k);
    // The transfer id is limited to 1 to 6, unlike the full country ranges of the first surrender
    // kind, so 0 or 7 fails.
    values.push_back(range_rules(k, "#TRANSFER_ID=", {{1, 6}}));
    values.push_back(entry_rules(k, "#VARIABLE_CONDITION=", false, {variable_condition_values()}));
    values.push_back(entry_rules(k, "#CONDITION_POSITION=", false, {condition_position_values()}));
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRANSFER_ID=", "#TRIGGER=", "#LEVEL="}),
        date_format_phase(k),
        global_variable_format_phase(k),
        link_format_phase(k),
        // This kind's message gives no expected format.
        variable_condition_format_phase(k, false),
        condition_position_format_phase(k),
        value_phase(std::move(values)),
    };
    k.loader = list_loader<model::SURRENDER_2_EVENT>(surrender_2_event_of, &model::CAMPAIGN::surrender_2_event_list,
                                                     "surrender_2_event_list");
    // tailed, because condition positions carry fields after x,y.
    k.shift_keys = {{"#CONDITION_POSITION=", ShiftForm::tailed}};
    return k;
}

}  // namespace

const ScriptKind& surrender_2_kind() {
    // Built once, on the first call, and shared by every SURRENDER_2_SCRIPT.
    static const ScriptKind kind = make_surrender_2_kind();
    return kind;
}

}  // namespace scripts
