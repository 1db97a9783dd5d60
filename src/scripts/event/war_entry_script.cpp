#include "scripts/event/war_entry_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

model::Ref<model::WAR_ENTRY_EVENT> war_entry_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    return model::WAR_ENTRY_EVENT::make(h.variable_conditions, h.name, h.popup, h.image, h.sound, h.trigger, h.flag,
                                        h.type, h.ai, h.level, v.number("#COUNTRY_ID="), v.number("#ALIGNMENT="),
                                        v.date(), h.global_variable, h.link);
}

ScriptKind make_war_entry_kind() {
    ScriptKind k = event_kind("WAR_ENTRY_SCRIPT", 11, "war_entry.txt", "#SCRIPT_WAR_ENTRY=", "War Entry Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRIGGER=", "#ALIGNMENT=", "#DATE=", "#VARIABLE_CONDITION=", "#LEVEL=", "#GV=",
                               "#LINK="});
    // "#ALIGNMENT=" has no number phase: its range is tested on the integer
    // of its value, so a word fails there and "1abc" passes as 1, and a
    // digit run beyond 32 bits is out of range rather than wrapped.
    std::vector<KeyRules> values = head_ranges(k);
    values.push_back(range_rules(k, "#ALIGNMENT=", {{1, 2}}));
    values.push_back(entry_rules(k, "#VARIABLE_CONDITION=", false, {variable_condition_values()}));
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=", "#LEVEL="}),
        date_format_phase(k),
        global_variable_format_phase(k),
        link_format_phase(k),
        variable_condition_format_phase(k),
        value_phase(std::move(values)),
    };
    k.loader = list_loader<model::WAR_ENTRY_EVENT>(war_entry_event_of, &model::CAMPAIGN::war_entry_event_list,
                                                   "war_entry_event_list");
    return k;
}

}  // namespace

const ScriptKind& war_entry_kind() {
    static const ScriptKind kind = make_war_entry_kind();
    return kind;
}

}  // namespace scripts
