/*
 * Builds the three AI script kinds from one recipe, chosen by AiPlan. ai_kind assembles each
 * kind's keyword list, its check phases with their value rules, its record loader and its
 * map-shift keys, and the accessor functions build each kind once on first call. register_ai_kinds
 * hands all three to a registry. When a file loads, the kind's loader turns each block into a
 * record through purchase_event_of, diplomacy_event_of or research_event_of. These share the head
 * fields from ai_event_head and add their own table, country or destination.
 */
#include "scripts/ai/ai_scripts.hpp"

#include "model/containers/array.hpp"
#include "model/records/campaign.hpp"
#include "scripts/ai/ai_event_head.hpp"
#include "scripts/frame/checks.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

// Selects which kind ai_kind builds; every switch on it in ai_kind covers all three values.
enum class AiPlan { purchase, diplomacy, research };

// The purchase plan's units, by unit type id 0 to 18.
const std::vector<std::string_view> unit_keys = {
    "#HQ=",        "#CORPS=",          "#ARMY=",           "#COMMANDO=",          "#ENGINEERS=",
    "#PARATROOPS=", "#ANTI_TANK=",     "#ANTI_AIR=",       "#ARTILLERY=",         "#ROCKETS=",
    "#TANK_GROUP=", "#AIR_FLEET=",     "#TACTICAL_BOMBERS=", "#STRATEGIC_BOMBERS=", "#BATTLESHIP=",
    "#CRUISER=",   "#DESTROYER=",      "#CARRIER=",        "#SUB="};

// The research plan's technologies, by technology id 0 to 17.
const std::vector<std::string_view> technology_keys = {
    "#INFANTRY=",        "#HEAVY_TANKS=",    "#JETS=",          "#HEAVY_BOMBERS=",      "#GUN_LAYING_RADAR=",
    "#LONG_RANGE_AIRCRAFT=", "#ADVANCED_SUBS=", "#ARTILLERY=",   "#ROCKETS=",            "#ANTI_TANK=",
    "#MOTORIZATION=",    "#ANTI_SUBMARINE=", "#ANTI_AIRCRAFT_RADAR=", "#AMPHIBIOUS_WARFARE=", "#INTELLIGENCE=",
    "#INFRASTRUCTURE=",  "#PRODUCTION=",     "#INDUSTRIAL="};

// Gives the seven head keys, then the plan's own keys, "#DATE=", purchase's destination and the
// seven shared closing keys: 7+19+1+1+7 = 35 keys for purchase, 7+1+1+7 = 16 for diplomacy and
// 7+18+1+7 = 33 for research.
std::vector<std::string> ai_keywords(AiPlan plan) {
    std::vector<std::string> keys = {"#NAME=", "#POPUP=", "#FLAG=", "#TYPE=", "#COUNTRY_ID=", "#TRIGGER=", "#LEVEL="};
    if (plan == AiPlan::purchase) keys.insert(keys.end(), unit_keys.begin(), unit_keys.end());
    if (plan == AiPlan::diplomacy) keys.push_back("#DIPLOMATIC_ID=");
    if (plan == AiPlan::research) keys.insert(keys.end(), technology_keys.begin(), technology_keys.end());
    keys.push_back("#DATE=");
    if (plan == AiPlan::purchase) keys.push_back("#DESTINATION_RESOURCE=");
    keys.insert(keys.end(), {"#FRIENDLY_POSITION=", "#VARIABLE_CONDITION=", "#TACTICAL_CONDITION=",
                             "#ACTIVATE_POSITION=", "#CANCEL_POSITION=", "#GV=", "#LINK="});
    return keys;
}

using IntArray = model::ARRAY<std::int32_t>;
using Table = model::ARRAY<model::Ref<IntArray>>;

// A new table of "percent [max]" values by key, each row indexed 0 to
// `row_upper` with the percentage at 0 and the maximum at 1.
model::Ref<Table> table_of(const load::BlockValues& v, const std::vector<std::string_view>& keys,
                           std::int32_t row_upper) {
    // The table is indexed 0 to keys.size()-1, so row i belongs to keys[i]: the 19 unit keys give
    // rows 0 to 18, the 18 technology keys rows 0 to 17.
    auto table = Table::make(0, static_cast<std::int32_t>(keys.size()) - 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const PercentMax pm = read_percent_max(trim(v.value(keys[i])));
        // Purchase passes 4 and research 1 as `row_upper`, but only slots 0 and 1 are written
        // here, so a purchase row's slots 2 to 4 keep whatever IntArray::make sets.
        auto row = IntArray::make(0, row_upper);
        row->put(pm.percent, 0);
        row->put(pm.max, 1);
        table->put(row, static_cast<std::int32_t>(i));
    }
    return table;
}

model::Ref<model::PURCHASE_EVENT> purchase_event_of(const load::BlockValues& v) {
    const AiEventHead h = ai_event_head(v);
    const std::string_view destination = trim(v.value("#DESTINATION_RESOURCE="));
    model::Ref<model::MAP_POSITION> map_position;
    // A blank destination leaves `map_position` an empty reference instead of reading a position.
    if (!destination.empty()) {
        const Position p = read_position(destination);
        map_position = model::MAP_POSITION::make(p.x, p.y);
    }
    // The arguments follow make's parameter order: the unit table goes between the level and the
    // date, and the destination comes before the friendly positions.
    return model::PURCHASE_EVENT::make(h.list, h.name, h.popup, h.trigger, h.flag, h.type, h.country_id, h.level,
                                       table_of(v, unit_keys, 4), h.date, map_position, h.friendly_position_list,
                                       h.tactical_condition_list, h.activate_list, h.cancel_list, h.global_variable,
                                       h.link);
}

model::Ref<model::DIPLOMACY_EVENT> diplomacy_event_of(const load::BlockValues& v) {
    const AiEventHead h = ai_event_head(v);
    // The diplomatic country is read as a plain number and takes the place that the tables take in
    // the other two kinds.
    return model::DIPLOMACY_EVENT::make(h.list, h.name, h.popup, h.trigger, h.flag, h.type, h.country_id, h.level,
                                        v.number("#DIPLOMATIC_ID="), h.date, h.friendly_position_list,
                                        h.tactical_condition_list, h.activate_list, h.cancel_list, h.global_variable,
                                        h.link);
}

model::Ref<model::RESEARCH_EVENT> research_event_of(const load::BlockValues& v) {
    const AiEventHead h = ai_event_head(v);
    return model::RESEARCH_EVENT::make(h.list, h.name, h.popup, h.trigger, h.flag, h.type, h.country_id, h.level,
                                       table_of(v, technology_keys, 1), h.date, h.friendly_position_list,
                                       h.tactical_condition_list, h.activate_list, h.cancel_list, h.global_variable,
                                       h.link);
}

// Every kind gets family ai, and its own class name, script id (8, 9 or 10), file, title key and
// event prefix from the switch.
ScriptKind ai_kind(AiPlan plan) {
    ScriptKind k;
    k.family = ScriptFamily::ai;
    switch (plan) {
        case AiPlan::purchase:
            k.class_name = "PURCHASE_SCRIPT";
            k.script_id = 8;
            k.file_name = "purchase.txt";
            k.title_key = "#SCRIPT_PURCHASE=";
            k.event_prefix = "Purchase Event(";
            break;
        case AiPlan::diplomacy:
            k.class_name = "DIPLOMACY_SCRIPT";
            k.script_id = 9;
            k.file_name = "diplomacy.txt";
            k.title_key = "#SCRIPT_DIPLOMACY=";
            k.event_prefix = "Diplomacy Event(";
            break;
        case AiPlan::research:
            k.class_name = "RESEARCH_SCRIPT";
            k.script_id = 10;
            k.file_name = "research.txt";
            k.title_key = "#SCRIPT_RESEARCH=";
            k.event_prefix = "Research Event(";
            break;
    }
    k.keywords = ai_keywords(plan);

    // These keys have their values checked as numbers; only diplomacy adds its own key, because
    // the other kinds' own values are tables or positions.
    std::vector<std::string_view> number_keys = {"#FLAG=", "#TYPE=", "#COUNTRY_ID=", "#TRIGGER=", "#LEVEL="};
    if (plan == AiPlan::diplomacy) number_keys.push_back("#DIPLOMATIC_ID=");

    // Only purchase plans may be a minor country's; only diplomacy plans may
    // watch a village.
    std::vector<KeyRules> values = head_range_rules(k, plan == AiPlan::purchase ? country_ids() : IntRanges{{1, 6}});
    // Diplomacy's tactical resource set also admits id 3, with a message that names a village,
    // while the others allow only ids 0, 4 to 5 and 7.
    for (KeyRules& r : condition_value_rules(
             k, friendly_tile_test(),
             plan == AiPlan::diplomacy
                 ? TacticalResources{{{0, 0}, {3, 5}, {7, 7}},
                                     std::string(messages::resource_port_village_city_capital_fortress)}
                 : TacticalResources{{{0, 0}, {4, 5}, {7, 7}},
                                     std::string(messages::resource_port_city_capital_fortress)}))
        values.push_back(std::move(r));
    // Key presence and number format come first. Each plan's own formats, then global variable,
    // link and condition formats follow, and value_phase is pushed last, after every format phase.
    k.phases = {key_presence_phase(), number_phase(k, number_keys)};
    switch (plan) {
        case AiPlan::purchase: {
            auto units = table_range_rules(k, unit_keys, "max_units");
            values.insert(values.end(), units.begin(), units.end());
            // The destination must lie on the map and on a tile whose resource id is 4 or 5;
            // otherwise the must_be_city message is given.
            values.push_back(single_value_rules(
                k, "#DESTINATION_RESOURCE=", true,
                {on_map_test(position_of_entry),
                 resource_test(position_of_entry, {{4, 5}}, std::string(messages::must_be_city))}));
            // Purchase checks its unit table, then the date, then the destination's position
            // format.
            k.phases.insert(k.phases.end(), {table_format_phase(k, unit_keys, "max_units"), date_format_phase(k),
                                             position_format_phase(k, "#DESTINATION_RESOURCE=")});
            break;
        }
        case AiPlan::diplomacy:
            values.push_back(range_rules(k, "#DIPLOMATIC_ID=", country_ids()));
            k.phases.push_back(date_format_phase(k));
            break;
        case AiPlan::research: {
            auto technologies = table_range_rules(k, technology_keys, "max_chits");
            values.insert(values.end(), technologies.begin(), technologies.end());
            k.phases.insert(k.phases.end(),
                            {table_format_phase(k, technology_keys, "max_chits"), date_format_phase(k)});
            break;
        }
    }
    // The global variable and link formats come after each plan's own formats in all three kinds.
    k.phases.insert(k.phases.end(), {global_variable_format_phase(k), link_format_phase(k)});
    // These kinds' variable condition errors give no expected format.
    for (Phase& phase : condition_format_phases(k, false)) k.phases.push_back(std::move(phase));
    // All value rules are gathered in `values` and moved into the single value phase.
    k.phases.push_back(value_phase(std::move(values)));

    switch (plan) {
        case AiPlan::purchase:
            // The loader builds each record with purchase_event_of and stores it in the campaign's
            // master purchase list; the string names that same field.
            k.loader = list_loader<model::PURCHASE_EVENT>(
                purchase_event_of, &model::CAMPAIGN::master_purchase_event_list, "master_purchase_event_list");
            break;
        case AiPlan::diplomacy:
            k.loader = list_loader<model::DIPLOMACY_EVENT>(
                diplomacy_event_of, &model::CAMPAIGN::master_diplomacy_event_list, "master_diplomacy_event_list");
            break;
        case AiPlan::research:
            k.loader = list_loader<model::RESEARCH_EVENT>(
                research_event_of, &model::CAMPAIGN::master_research_event_list, "master_research_event_list");
            break;
    }

    // Only purchase has a destination tile to move when the map shifts; all three kinds then add
    // the shared condition keys.
    if (plan == AiPlan::purchase) k.shift_keys.push_back({"#DESTINATION_RESOURCE=", ShiftForm::plain});
    for (ShiftKey& key : condition_shift_keys()) k.shift_keys.push_back(std::move(key));
    return k;
}

}  // namespace

// A function-local static is built on the first call only, and C++ makes that first build happen
// once even under concurrent calls.
const ScriptKind& purchase_kind() {
    static const ScriptKind kind = ai_kind(AiPlan::purchase);
    return kind;
}

const ScriptKind& diplomacy_kind() {
    static const ScriptKind kind = ai_kind(AiPlan::diplomacy);
    return kind;
}

const ScriptKind& research_kind() {
    static const ScriptKind kind = ai_kind(AiPlan::research);
    return kind;
}

// The three kinds are added in the order purchase, diplomacy, research.
void register_ai_kinds(KindRegistry& registry) {
    registry.add(purchase_kind());
    registry.add(diplomacy_kind());
    registry.add(research_kind());
}

}  // namespace scripts
