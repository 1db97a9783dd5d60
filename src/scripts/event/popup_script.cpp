/*
 * Defines the popup event script kind: a message event whose block holds variable conditions and
 * condition positions instead of plain map positions. The kind runs key presence, number, format
 * and value checks in that order. Its loader builds each block, display-order flag included, into
 * the campaign's popup_event_list. When the map is shifted, condition positions move together with
 * their trailing fields.
 */
#include "scripts/event/popup_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

model::Ref<model::POPUP_EVENT> popup_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // Both condition lists come from BlockValues helpers. The condition positions are wrapped into
    // a generic object list, while the variable conditions keep their struct type.
    return model::POPUP_EVENT::make(as_object_list(v.condition_positions()), h.name, h.popup, h.image, h.sound,
                                    h.trigger, h.flag, v.flag("#DISPLAY_ORDER="), h.type, h.ai, h.level,
                                    v.number("#COUNTRY_ID="), v.date(),
                                    v.variable_conditions<model::Ref<model::VARIABLE_CONDITION_EVENT_STRUCT>>(),
                                    h.global_variable, h.link);
}

ScriptKind make_popup_kind() {
    ScriptKind k = event_kind("POPUP_SCRIPT", 18, "popup.txt", "#SCRIPT_POPUP=", "Popup Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRIGGER=", "#DISPLAY_ORDER=", "#DATE=", "#VARIABLE_CONDITION=",
                               "#CONDITION_POSITION=", "#LEVEL=", "#GV=", "#LINK="});
    // head_ranges is called with false here, and #COUNTRY_ID= gets its own range on the next line.
    // Of 0 to 65, only 7 fails that range.
    std::vector<KeyRules> values = head_ranges(k, false);
    // A message may be meant for no country.
    values.push_back(range_rules(k, "#COUNTRY_ID=", {{0, 6}, {8, 65}}));
    values.push_back(range_rules(k, "#DISPLAY_ORDER=", {{0, 1}}));
    values.push_back(entry_rules(k, "#VARIABLE_CONDITION=", false, {variable_condition_values()}));
    values.push_back(entry_rules(k, "#CONDITION_POSITION=", false, {condition_position_values()}));
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=", "#DISPLAY_ORDER=", "#LEVEL="}),
        date_format_phase(k),
        global_variable_format_phase(k),
        link_format_phase(k),
        variable_condition_format_phase(k),
        condition_position_format_phase(k),
        value_phase(std::move(values)),
    };
    // Binds the converter, the campaign member it fills and that member's name.
    k.loader = list_loader<model::POPUP_EVENT>(popup_event_of, &model::CAMPAIGN::popup_event_list, "popup_event_list");
    k.shift_keys = {{"#CONDITION_POSITION=", ShiftForm::tailed}};
    return k;
}

}  // namespace

const ScriptKind& popup_kind() {
    // Built once, on the first call, and shared by every POPUP_SCRIPT.
    static const ScriptKind kind = make_popup_kind();
    return kind;
}

}  // namespace scripts
