/*
 * Defines the belligerence kind. belligerence_event_of turns each block into a BELLIGERENCE_EVENT
 * from the shared event head, the countries, both dates and the three condition lists.
 * make_belligerence_kind lists the keys, checks the format of every list and date, range-checks
 * the values last, and names the only key moved on a map shift; belligerence_kind builds it once.
 */
#include "scripts/event/belligerence_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

model::Ref<model::BELLIGERENCE_EVENT> belligerence_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // The condition positions come first as a generic object list. The normal date and
    // "#FAILSAFE_DATE=" are read separately, and the variable conditions and country pairs follow.
    return model::BELLIGERENCE_EVENT::make(
        as_object_list(v.condition_positions()), h.name, h.popup, h.image, h.sound, h.trigger, h.flag, h.type, h.ai,
        h.level, v.number("#COUNTRY_ID="), v.number("#BELLIGERENCE_ID="), v.date(), v.date("#FAILSAFE_DATE="),
        v.variable_conditions<model::Ref<model::VARIABLE_CONDITION_EVENT_STRUCT>>(), v.country_pairs(),
        h.global_variable, h.link);
}

ScriptKind make_belligerence_kind() {
    ScriptKind k = event_kind("BELLIGERENCE_SCRIPT", 15, "belligerence.txt", "#SCRIPT_BELLIGERENCE=",
                              "Belligerence Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#TRIGGER=",
                               "#COUNTRY_ID=", "#BELLIGERENCE_ID=", "#DATE=", "#FAILSAFE_DATE=",
                               "#VARIABLE_CONDITION=", "#BELLIGERENCE_CONDITION=", "#CONDITION_POSITION=", "#LEVEL=",
                               "#GV=", "#LINK="});
    std::vector<KeyRules> values = head_ranges(k, false);
    // The country going to war must be 1 to 6, while the country it fights may be any id in
    // country_ids().
    values.push_back(range_rules(k, "#COUNTRY_ID=", {{1, 6}}));
    values.push_back(range_rules(k, "#BELLIGERENCE_ID=", country_ids()));
    // Each of the three condition keys may occur on several lines, and every line's entry is
    // checked with the matching value test.
    values.push_back(entry_rules(k, "#VARIABLE_CONDITION=", false, {variable_condition_values()}));
    values.push_back(entry_rules(k, "#BELLIGERENCE_CONDITION=", false, {country_pair_values()}));
    values.push_back(entry_rules(k, "#CONDITION_POSITION=", false, {condition_position_values()}));
    // This kind checks its dates after "#GV=" and "#LINK=", and its variable
    // conditions without the expected format.
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#TRIGGER=", "#COUNTRY_ID=", "#BELLIGERENCE_ID=", "#LEVEL="}),
        global_variable_format_phase(k),
        link_format_phase(k),
        date_format_phase(k),
        date_format_phase(k, "#FAILSAFE_DATE="),
        variable_condition_format_phase(k, false),
        belligerence_condition_format_phase(k),
        condition_position_format_phase(k),
        value_phase(std::move(values)),
    };
    // Each block's record is appended through the campaign's belligerence_event_list field, which
    // the string names.
    k.loader = list_loader<model::BELLIGERENCE_EVENT>(belligerence_event_of, &model::CAMPAIGN::belligerence_event_list,
                                                      "belligerence_event_list");
    // The country pairs of "#BELLIGERENCE_CONDITION=" are no positions.
    k.shift_keys = {{"#CONDITION_POSITION=", ShiftForm::tailed}};
    return k;
}

}  // namespace

const ScriptKind& belligerence_kind() {
    static const ScriptKind kind = make_belligerence_kind();
    return kind;
}

}  // namespace scripts
