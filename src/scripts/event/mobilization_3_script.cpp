/*
 * Defines the mobilization #3 event script kind: its keys, the checks run on each block and how a
 * block becomes a model event. make_mobilization_3_kind builds the kind, and its phases run key
 * presence, number, format and then value checks. Its loader passes each block through
 * mobilization_3_event_of and stores the result in the campaign's mobilization_3_event_list. It
 * sets no shift keys, so shifting the map moves none of its entries.
 */
#include "scripts/event/mobilization_3_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

model::Ref<model::MOBILIZATION_3_EVENT> mobilization_3_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // A block may hold several mobilization lines; all are checked, the first
    // is loaded.
    const Mobilization m = read_mobilization(trim(v.value("#MOBILIZATION=")));
    // The mobilization's min, max and direction are packed into one MOBILIZATION_EVENT_STRUCT. The
    // country is read straight from #COUNTRY_ID= rather than taken from the head.
    return model::MOBILIZATION_3_EVENT::make(h.variable_conditions, h.name, h.popup, h.image, h.sound, h.trigger,
                                             h.flag, h.type, h.ai, h.level, v.number("#COUNTRY_ID="), v.date(),
                                             model::MOBILIZATION_EVENT_STRUCT::make(m.min, m.max, m.direction),
                                             h.global_variable, h.link);
}

ScriptKind make_mobilization_3_kind() {
    ScriptKind k = event_kind("MOBILIZATION_3_SCRIPT", 14, "mobilization_3.txt", "#SCRIPT_MOBILIZATION_#3=",
                              "Mobilization #3 Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRIGGER=", "#DATE=", "#MOBILIZATION=", "#VARIABLE_CONDITION=", "#LEVEL=", "#GV=",
                               "#LINK="});
    std::vector<KeyRules> values = head_ranges(k);
    // mobilization_values gets the single range 0 to 2 for this kind.
    values.push_back(entry_rules(k, "#MOBILIZATION=", false, {mobilization_values({{0, 2}})}));
    values.push_back(entry_rules(k, "#VARIABLE_CONDITION=", false, {variable_condition_values()}));
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=", "#LEVEL="}),
        date_format_phase(k),
        global_variable_format_phase(k),
        link_format_phase(k),
        mobilization_format_phase(k),
        variable_condition_format_phase(k),
        value_phase(std::move(values)),
    };
    k.loader = list_loader<model::MOBILIZATION_3_EVENT>(
        mobilization_3_event_of, &model::CAMPAIGN::mobilization_3_event_list, "mobilization_3_event_list");
    return k;
}

}  // namespace

const ScriptKind& mobilization_3_kind() {
    // Built on the first call and shared afterwards. Because the static lives until the program
    // ends, the reference handed to each MOBILIZATION_3_SCRIPT stays valid.
    static const ScriptKind kind = make_mobilization_3_kind();
    return kind;
}

}  // namespace scripts
