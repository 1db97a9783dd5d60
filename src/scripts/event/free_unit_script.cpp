/*
 * Defines the free unit event kind: its key list, the checks run over each block in phase order,
 * and a loader that turns each checked block into a FREE_UNIT_EVENT appended to the campaign's
 * free_unit_event_list. The table is built once, on the first call of free_unit_kind, and is
 * shared after that.
 */
#include "scripts/event/free_unit_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

model::Ref<model::FREE_UNIT_EVENT> free_unit_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // The first argument, the record's position list, is a new empty list because this kind has no
    // position keys.
    return model::FREE_UNIT_EVENT::make(model::LINKED_LIST<model::Ref<model::Object>>::make(), h.name, h.popup,
                                        h.image, h.sound, h.trigger, h.flag, h.type, h.ai, h.level,
                                        v.number("#COUNTRY_ID="), v.number("#TRANSFER_ID="),
                                        v.number("#LAND_PERCENTAGE="), v.number("#NAVAL_PERCENTAGE="),
                                        h.global_variable, h.link);
}

ScriptKind make_free_unit_kind() {
    ScriptKind k = event_kind("FREE_UNIT_SCRIPT", 5, "free_unit.txt", "#SCRIPT_FREE_UNIT=", "Free Unit Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRANSFER_ID=", "#TRIGGER=", "#LAND_PERCENTAGE=", "#NAVAL_PERCENTAGE=", "#LEVEL=",
                               "#GV=", "#LINK="});
    // The value phase takes the keys in key-list order, whatever the order of
    // this list.
    std::vector<KeyRules> values = head_ranges(k);
    // Units pass only to countries 1 to 6, a narrower range than the head's "#COUNTRY_ID=".
    values.push_back(range_rules(k, "#TRANSFER_ID=", {{1, 6}}));
    values.push_back(range_rules(k, "#LAND_PERCENTAGE=", {{0, 100}}));
    values.push_back(range_rules(k, "#NAVAL_PERCENTAGE=", {{0, 100}}));
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRANSFER_ID=", "#TRIGGER=",
                         "#LAND_PERCENTAGE=", "#NAVAL_PERCENTAGE=", "#LEVEL="}),
        global_variable_format_phase(k),
        link_format_phase(k),
        value_phase(std::move(values)),
    };
    // The table sets no shift keys, so shifting the map leaves this script as it is.
    k.loader = list_loader<model::FREE_UNIT_EVENT>(free_unit_event_of, &model::CAMPAIGN::free_unit_event_list,
                                                   "free_unit_event_list");
    return k;
}

}  // namespace

const ScriptKind& free_unit_kind() {
    // A function-local static: the language initialises it once, on first call, and every later
    // call returns the same table.
    static const ScriptKind kind = make_free_unit_kind();
    return kind;
}

}  // namespace scripts
