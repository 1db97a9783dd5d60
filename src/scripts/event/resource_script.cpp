/*
 * Defines the resource event script kind: each block names map resources of one country, plus
 * variable conditions and condition positions. Every #RESOURCE= entry is tested against the map
 * and against the same block's #COUNTRY_ID=, so the resource check depends on two keys of one
 * block. The loader builds each block into the campaign's resource_event_list. When the map is
 * shifted, resources move as bare x,y and condition positions move with their trailing fields.
 */
#include "scripts/event/resource_script.hpp"

#include "model/events/mobilization_2_condition_event_struct.hpp"
#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

constexpr std::string_view does_not_match_country_id = ";  does not match #COUNTRY_ID";

model::Ref<model::RESOURCE_EVENT> resource_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // The condition positions are passed as the helper returns them, not wrapped with
    // as_object_list as the resources are.
    return model::RESOURCE_EVENT::make(as_object_list(v.positions("#RESOURCE=")), h.name, h.popup, h.image, h.sound,
                                       h.trigger, h.flag, h.type, h.ai, h.level, v.number("#COUNTRY_ID="), v.date(),
                                       v.variable_conditions<model::Ref<model::VARIABLE_CONDITION_EVENT_STRUCT>>(),
                                       v.condition_positions(), h.global_variable, h.link);
}

// The resource lies on the map, on a tile of the block's country, and is
// there.
EntryTest resource_of_country_test(KeyId country) {
    // The test captures only the key id, so it reads the country of whichever block it is
    // checking.
    return [country](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        // Each entry gets one message, tested in this order: off the map, then a tile of another
        // country, then no resource. For example, a tile of country 3 in a block for country 5
        // fails on the country even when a resource lies there.
        if (!on_map(p, c.host.map_width(), c.host.map_height())) return std::string(messages::out_of_map_range);
        const std::int32_t id = integer_of(c.block.value_of(country).value_or(std::string_view()));
        if (c.host.tile_country_id(p.x, p.y) != id) return std::string(does_not_match_country_id);
        if (!c.host.resource_id(p.x, p.y)) return std::string(messages::map_resource_not_found);
        return std::nullopt;
    };
}

ScriptKind make_resource_kind() {
    ScriptKind k = event_kind("RESOURCE_SCRIPT", 1, "resource.txt", "#SCRIPT_RESOURCE=", "Resource Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRIGGER=", "#DATE=", "#RESOURCE=", "#VARIABLE_CONDITION=", "#CONDITION_POSITION=",
                               "#LEVEL=", "#GV=", "#LINK="});
    std::vector<KeyRules> values = head_ranges(k);
    // k.key resolves the country key once, while the kind is being built.
    values.push_back(entry_rules(k, "#RESOURCE=", false, {resource_of_country_test(k.key("#COUNTRY_ID="))}));
    values.push_back(entry_rules(k, "#VARIABLE_CONDITION=", false, {variable_condition_values()}));
    values.push_back(entry_rules(k, "#CONDITION_POSITION=", false, {condition_position_values()}));
    // The value phase comes last, after the format phases for #RESOURCE= and both condition keys.
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=", "#LEVEL="}),
        date_format_phase(k),
        global_variable_format_phase(k),
        link_format_phase(k),
        position_format_phase(k, "#RESOURCE=", false),
        variable_condition_format_phase(k),
        condition_position_format_phase(k),
        value_phase(std::move(values)),
    };
    k.loader = list_loader<model::RESOURCE_EVENT>(resource_event_of, &model::CAMPAIGN::resource_event_list,
                                                  "resource_event_list");
    // A line is tested for the resource key first.
    k.shift_keys = {{"#RESOURCE=", ShiftForm::plain}, {"#CONDITION_POSITION=", ShiftForm::tailed}};
    return k;
}

}  // namespace

const ScriptKind& resource_kind() {
    // Built once, on the first call, and shared by every RESOURCE_SCRIPT.
    static const ScriptKind kind = make_resource_kind();
    return kind;
}

}  // namespace scripts
