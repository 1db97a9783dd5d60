/*
 * Describes the victory event script: its key list, the phases run in order on each block, and the
 * loader that turns each block into a VICTORY_EVENT on the campaign's victory_event_list. Only the
 * "#MAP_POSITION=" lines move when the map is shifted. victory_kind builds the kind once, on its
 * first call, and returns that instance from then on.
 */
#include "scripts/event/victory_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

model::Ref<model::VICTORY_EVENT> victory_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // The positions are passed as an object list, together with the head fields, the alignment
    // number and the date.
    return model::VICTORY_EVENT::make(as_object_list(v.positions("#MAP_POSITION=")), h.name, h.popup, h.image,
                                      h.sound, h.trigger, h.flag, h.type, h.ai, h.level, v.number("#ALIGNMENT="),
                                      v.date(), h.global_variable, h.link);
}

ScriptKind make_victory_kind() {
    ScriptKind k = event_kind("VICTORY_SCRIPT", 17, "victory.txt", "#SCRIPT_VICTORY=", "Victory Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#TRIGGER=",
                               "#ALIGNMENT=", "#DATE=", "#MAP_POSITION=", "#LEVEL=", "#GV=", "#LINK="});
    std::vector<KeyRules> values = head_ranges(k);
    // The alignment must be 1 or 2; every other number fails the value phase.
    values.push_back(range_rules(k, "#ALIGNMENT=", {{1, 2}}));
    // Each position must lie on the map and must pass the land-tile test.
    values.push_back(entry_rules(k, "#MAP_POSITION=", false,
                                 {on_map_test(position_of_entry), land_tile_test(position_of_entry)}));
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#TRIGGER=", "#ALIGNMENT=", "#LEVEL="}),
        date_format_phase(k),
        global_variable_format_phase(k),
        link_format_phase(k),
        // Every line must hold a position, an empty one included.
        position_format_phase(k, "#MAP_POSITION=", false),
        value_phase(std::move(values)),
    };
    k.loader = list_loader<model::VICTORY_EVENT>(victory_event_of, &model::CAMPAIGN::victory_event_list,
                                                 "victory_event_list");
    // On a shift, only the "#MAP_POSITION=" lines are rewritten, in plain form.
    k.shift_keys = {{"#MAP_POSITION=", ShiftForm::plain}};
    return k;
}

}  // namespace

const ScriptKind& victory_kind() {
    // The same instance is returned on every call after the first.
    static const ScriptKind kind = make_victory_kind();
    return kind;
}

}  // namespace scripts
