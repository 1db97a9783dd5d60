/*
 * Defines the first surrender event script kind: a country, a transfer country, a #SURRENDERED_TO=
 * value and the tiles that change hands. The tile checks need the country and transfer ids of the
 * same block. They therefore run as one block rule over all #MAP_POSITION= entries rather than as
 * per-entry tests, and only the first entry gets the city test. The loader fills the campaign's
 * surrender_1_event_list, and the positions move as bare x,y when the map is shifted.
 */
#include "scripts/event/surrender_1_script.hpp"

#include "model/ids.hpp"
#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

constexpr std::string_view does_not_match_country = ";  does not match #COUNTRY_ID";
constexpr std::string_view alignment_does_not_match = ";  Alignment does not match #COUNTRY_ID";
constexpr std::string_view must_be_a_city = ";  must be a city";

model::Ref<model::SURRENDER_1_EVENT> surrender_1_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    return model::SURRENDER_1_EVENT::make(as_object_list(v.positions("#MAP_POSITION=")), h.name, h.popup, h.image,
                                          h.sound, h.trigger, h.flag, h.type, h.ai, h.level,
                                          v.number("#COUNTRY_ID="), v.number("#TRANSFER_ID="),
                                          v.number("#SURRENDERED_TO="), h.global_variable, h.link);
}

// The tiles of a surrender, each on the map and owned (a sea tile's message
// gives no reason): by the country, or, when the country surrenders to
// itself, by a country of its alignment. The block's first tile must hold a
// city where the transfer country has no capital to give, and a city or a
// capital where the country keeps its tiles.
BlockRule surrender_tiles_rule(KeyId country_key, KeyId transfer_key, KeyId key) {
    return [=](BlockCheck& c) -> std::optional<std::string> {
        // Both ids are read from the block being checked; the rule itself holds only the key ids.
        const std::int32_t country = number_in_block(c, country_key);
        const std::int32_t transfer = number_in_block(c, transfer_key);
        const std::int32_t n = c.block.entry_count(key);
        // The rule returns at the first failing entry, so a block reports at most one tile.
        for (std::int32_t i = 0; i < n; ++i) {
            const std::string_view entry = c.block.entry(key, i);
            const auto fail = [&](std::string_view detail) {
                return messages::invalid_entry(c.key_text(key), entry, detail);
            };
            const Position p = read_position(entry);
            if (!on_map(p, c.host.map_width(), c.host.map_height())) return fail(messages::out_of_map_range);
            const std::int32_t owner = c.host.tile_country_id(p.x, p.y);
            if (owner == 0) return fail("");
            if (country != transfer) {
                if (owner != country) return fail(does_not_match_country);
            } else {
                // Missing ties count as alignment 0 on either side, so two countries without ties
                // match.
                const auto owner_ties = c.host.country_ties(owner);
                const auto country_ties = c.host.country_ties(country);
                if ((owner_ties ? owner_ties->alignment : 0) != (country_ties ? country_ties->alignment : 0))
                    return fail(alignment_does_not_match);
            }
            // For example, with three tiles, only the first must pass the city test.
            if (i > 0) continue;
            namespace RES = model::RESOURCE_ID_CONSTANTS;
            const auto resource = c.host.resource_id(p.x, p.y);
            bool city = true;
            // There are three cases. Surrendering to itself needs a city or a capital, and
            // surrendering to a country without a capital needs a city. Surrendering to a country
            // with a capital lets any tile pass, so country 3 surrendering to a transfer 5 that
            // has a capital may give a first tile with no resource.
            if (country == transfer)
                city = resource && (*resource == RES::city || *resource == RES::capital);
            else if (!c.host.country_has_capital(transfer))
                city = resource && *resource == RES::city;
            if (!city) return fail(must_be_a_city);
        }
        return std::nullopt;
    };
}

ScriptKind make_surrender_1_kind() {
    ScriptKind k = event_kind("SURRENDER_1_SCRIPT", 9, "surrender_1.txt", "#SCRIPT_SURRENDER_#1=",
                              "Surrender #1 Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRANSFER_ID=", "#SURRENDERED_TO=", "#TRIGGER=", "#MAP_POSITION=", "#LEVEL=", "#GV=",
                               "#LINK="});
    const KeyId position = k.key("#MAP_POSITION=");
    std::vector<KeyRules> values = head_ranges(k);
    // #TRANSFER_ID= takes the full country id ranges, and #SURRENDERED_TO= must be 1 or 2.
    values.push_back(range_rules(k, "#TRANSFER_ID=", country_ids()));
    values.push_back(range_rules(k, "#SURRENDERED_TO=", {{1, 2}}));
    // This KeyRules entry is written directly, with a block rule in place of entry tests, because
    // the rule walks every entry itself.
    values.push_back({position, {surrender_tiles_rule(k.key("#COUNTRY_ID="), k.key("#TRANSFER_ID="), position)}});
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRANSFER_ID=", "#SURRENDERED_TO=",
                         "#TRIGGER=", "#LEVEL="}),
        global_variable_format_phase(k),
        link_format_phase(k),
        position_format_phase(k, "#MAP_POSITION=", false),
        value_phase(std::move(values)),
    };
    k.loader = list_loader<model::SURRENDER_1_EVENT>(surrender_1_event_of, &model::CAMPAIGN::surrender_1_event_list,
                                                     "surrender_1_event_list");
    // plain, because these entries are bare x,y as read by read_position.
    k.shift_keys = {{"#MAP_POSITION=", ShiftForm::plain}};
    return k;
}

}  // namespace

const ScriptKind& surrender_1_kind() {
    // Built once, on the first call, and shared by every SURRENDER_1_SCRIPT.
    static const ScriptKind kind = make_surrender_1_kind();
    return kind;
}

}  // namespace scripts
