/*
 * Builds the description of the territory event script: its key list, the checking phases run in
 * order on each block, the loader that turns each block into a TERRITORY_EVENT on the campaign,
 * and the key whose positions move when the map is shifted. The per-value rules are gathered first
 * and handed to the value phase, which is listed last after the presence, number and format
 * phases. make_territory_kind assembles the whole kind, and territory_kind hands out one instance
 * of it, built on the first call.
 */
#include "scripts/event/territory_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

// Reads the shared event head, then passes it to the event's factory along with the block's map
// positions, both country ids and the date.
model::Ref<model::TERRITORY_EVENT> territory_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    auto positions = as_object_list(v.positions("#MAP_POSITION="));
    positions->compare_objects();  // its searches compare positions by value
    return model::TERRITORY_EVENT::make(positions, h.name, h.popup, h.image, h.sound, h.trigger, h.flag, h.type, h.ai,
                                        h.level, v.number("#COUNTRY_ID="), v.number("#TRANSFER_ID="), v.date(),
                                        h.global_variable, h.link);
}

// Any country but the sea, with the kind's own message.
BlockRule country_rule(KeyId key) {
    // An absent key is read from an empty text. Any integer below 1 or above 65 fails, so 0 (the
    // sea) and 66 are refused while 1 and 65 pass.
    return [key](BlockCheck& c) -> std::optional<std::string> {
        const std::int32_t v = integer_of(c.block.value_of(key).value_or(std::string_view()));
        if (v < 1 || v > 65) return std::string(messages::invalid_country_id_twice);
        return std::nullopt;
    };
}

ScriptKind make_territory_kind() {
    ScriptKind k = event_kind("TERRITORY_SCRIPT", 7, "territory.txt", "#SCRIPT_TERRITORY=", "Territory Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRANSFER_ID=", "#TRIGGER=", "#DATE=", "#MAP_POSITION=", "#LEVEL=", "#GV=", "#LINK="});
    std::vector<KeyRules> values = head_ranges(k, false);
    // "#COUNTRY_ID=" takes this hand-written rule, while "#TRANSFER_ID=" is tested against the
    // ranges of country_ids().
    values.push_back({k.key("#COUNTRY_ID="), {country_rule(k.key("#COUNTRY_ID="))}});
    values.push_back(range_rules(k, "#TRANSFER_ID=", country_ids()));
    // Each position entry is given the on-map, owned-tile and no-capital tests.
    values.push_back(entry_rules(
        k, "#MAP_POSITION=", false,
        {on_map_test(position_of_entry), owned_tile_test(position_of_entry), no_capital_test(position_of_entry)}));
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRANSFER_ID=", "#TRIGGER=", "#LEVEL="}),
        date_format_phase(k),
        global_variable_format_phase(k),
        link_format_phase(k),
        // Every line must hold a position, an empty one included.
        position_format_phase(k, "#MAP_POSITION=", false),
        value_phase(std::move(values)),
    };
    // Each block becomes one TERRITORY_EVENT through territory_event_of, stored in the campaign's
    // territory_event_list.
    k.loader = list_loader<model::TERRITORY_EVENT>(territory_event_of, &model::CAMPAIGN::territory_event_list,
                                                   "territory_event_list");
    // On a shift, only the "#MAP_POSITION=" lines are rewritten, in plain form.
    k.shift_keys = {{"#MAP_POSITION=", ShiftForm::plain}};
    return k;
}

}  // namespace

const ScriptKind& territory_kind() {
    // The language runs this initializer once, on the first call, even when first calls overlap;
    // every later call returns the same object.
    static const ScriptKind kind = make_territory_kind();
    return kind;
}

}  // namespace scripts
