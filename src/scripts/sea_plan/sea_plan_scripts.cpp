/*
 * Builds the tables of the five sea plan kinds (amphibious, transport, their minor forms and
 * fleet) from a table of SeaKind constants and one recipe. The key list starts from the offensive
 * kind's and is edited per plan, so building any sea kind first builds the offensive kind. Phases,
 * value rules, loader and shift keys follow the land plan pattern, with sea-specific goal and
 * friendly tests. A minor kind shares its major kind's plan form and differs only in script id,
 * file, title, prefix and campaign list.
 */
#include "scripts/sea_plan/sea_plan_scripts.hpp"

#include <algorithm>

#include "scripts/frame/checks.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/land_plan/land_plan_scripts.hpp"
#include "scripts/plan/plan_records.hpp"

namespace scripts {

namespace {

// Amphibious plans land at a goal near a coast from coastal positions;
// transport plans carry units to a port; fleet plans sail to water goals.
enum class SeaPlan { amphibious, transport, fleet };

// One row per sea kind. plan picks the rules; the other fields name the kind and the CAMPAIGN
// member list that the loader fills.
struct SeaKind {
    SeaPlan plan;
    const char* class_name;
    std::int32_t script_id;
    const char* file_name;
    const char* title_key;
    const char* event_prefix;
    CampaignList<model::PLAN_EVENT> list;
    const char* list_name;
};

using model::CAMPAIGN;

const SeaKind amphibious{SeaPlan::amphibious, "AMPHIBIOUS_SCRIPT", 3, "amphibious.txt", "#SCRIPT_AMPHIBIOUS=",
                         "Amphibious Event(", &CAMPAIGN::master_amphibious_event_list, "master_amphibious_event_list"};
const SeaKind transport{SeaPlan::transport, "TRANSPORT_SCRIPT", 4, "transport.txt", "#SCRIPT_TRANSPORT=",
                        "Transport Event(", &CAMPAIGN::master_transport_event_list, "master_transport_event_list"};
const SeaKind amphibious_minor{SeaPlan::amphibious, "AMPHIBIOUS_MINOR_SCRIPT", 5, "amphibious_minor.txt",
                               "#SCRIPT_AMPHIBIOUS_MINOR=", "Amphibious Minor Event(",
                               &CAMPAIGN::master_amphibious_minor_event_list, "master_amphibious_minor_event_list"};
const SeaKind transport_minor{SeaPlan::transport, "TRANSPORT_MINOR_SCRIPT", 6, "transport_minor.txt",
                              "#SCRIPT_TRANSPORT_MINOR=", "Transport Minor Event(",
                              &CAMPAIGN::master_transport_minor_event_list, "master_transport_minor_event_list"};
const SeaKind fleet{SeaPlan::fleet, "FLEET_SCRIPT", 7, "fleet.txt", "#SCRIPT_FLEET=", "Fleet Event(",
                    &CAMPAIGN::master_fleet_event_list, "master_fleet_event_list"};

// The offensive plan's keys: amphibious plans add their coastal positions
// after the goals, fleet plans steal no units.
std::vector<std::string> sea_plan_keywords(SeaPlan plan) {
    // Copies the offensive key list with its order. "#COASTAL_POSITION=" goes directly after
    // "#GOAL_POSITION=", before "#DATE=", and fleet drops "#STEAL=". That gives amphibious 21
    // keys, transport 20 and fleet 19.
    std::vector<std::string> keys = offensive_kind().keywords;
    if (plan == SeaPlan::amphibious)
        keys.insert(std::find(keys.begin(), keys.end(), "#GOAL_POSITION=") + 1, "#COASTAL_POSITION=");
    if (plan == SeaPlan::fleet) keys.erase(std::find(keys.begin(), keys.end(), "#STEAL="));
    return keys;
}

ScriptKind sea_plan_kind(const SeaKind& s) {
    ScriptKind k;
    k.class_name = s.class_name;
    k.family = ScriptFamily::ai;
    k.script_id = s.script_id;
    k.file_name = s.file_name;
    k.title_key = s.title_key;
    k.event_prefix = s.event_prefix;
    k.keywords = sea_plan_keywords(s.plan);

    // Every sea kind keeps the offensive size and length keys as numbers. "#STEAL=" is tested only
    // where the key list still holds it.
    std::vector<std::string_view> number_keys = {"#FLAG=",  "#TYPE=", "#COUNTRY_ID=",   "#TRIGGER=",
                                                 "#LEVEL=", "#SIZE=", "#BUILD_LENGTH=", "#LENGTH="};
    if (s.plan != SeaPlan::fleet) number_keys.push_back("#STEAL=");

    // The tests are chosen by plan form, so amphibious_minor gets the amphibious goal test.
    EntryTest goal_test = s.plan == SeaPlan::amphibious  ? amphibious_goal_test()
                          : s.plan == SeaPlan::transport ? transport_goal_test()
                                                         : fleet_goal_test();
    EntryTest friendly_test = s.plan == SeaPlan::fleet ? fleet_friendly_test() : friendly_tile_test();

    std::vector<KeyRules> values = head_range_rules(k, country_ids());
    for (std::string_view key : {"#SIZE=", "#BUILD_LENGTH=", "#LENGTH="})
        values.push_back(range_rules(k, key, IntRanges::at_least(0)));
    values.push_back(
        entry_rules(k, "#GOAL_POSITION=", true, {strictly_on_map_test(position_of_entry), std::move(goal_test)}));
    for (KeyRules& r : condition_value_rules(k, std::move(friendly_test),
                                             {{{0, 0}, {3, 5}, {7, 7}},
                                              std::string(messages::resource_port_village_city_capital_fortress)}))
        values.push_back(std::move(r));
    // Only amphibious kinds have coastal positions. Each one gets the interior test plus the
    // coastal test.
    if (s.plan == SeaPlan::amphibious)
        values.push_back(entry_rules(k, "#COASTAL_POSITION=", true,
                                     {strictly_on_map_test(position_of_entry), coastal_position_test()}));
    if (s.plan != SeaPlan::fleet) values.push_back(range_rules(k, "#STEAL=", {{0, 3}}));

    // The coastal format phase sits right after the goal format phase, matching the key order, and
    // the value phase is appended last.
    k.phases = {key_presence_phase(), number_phase(k, number_keys), position_format_phase(k, "#GOAL_POSITION=")};
    if (s.plan == SeaPlan::amphibious) k.phases.push_back(position_format_phase(k, "#COASTAL_POSITION="));
    k.phases.insert(k.phases.end(), {date_format_phase(k), global_variable_format_phase(k), link_format_phase(k)});
    for (Phase& phase : condition_format_phases(k)) k.phases.push_back(std::move(phase));
    k.phases.push_back(value_phase(std::move(values)));

    // The 0 size is never loaded, because every sea kind has "#SIZE=" and plan_event_of reads it.
    // plan_event_of also appends the coastal positions to the goals, because these kinds have that
    // key.
    k.loader = plan_loader(s.script_id, 0, s.list, s.list_name);

    k.shift_keys = {{"#GOAL_POSITION=", ShiftForm::plain}};
    // Coastal positions are loaded into the same goal list, so they shift with the goals.
    if (s.plan == SeaPlan::amphibious) k.shift_keys.push_back({"#COASTAL_POSITION=", ShiftForm::plain});
    for (ShiftKey& key : condition_shift_keys()) k.shift_keys.push_back(std::move(key));
    return k;
}

}  // namespace

const ScriptKind& amphibious_kind() {
    // Building the first sea kind calls offensive_kind, which builds that table if it does not
    // exist yet.
    static const ScriptKind kind = sea_plan_kind(amphibious);
    return kind;
}

const ScriptKind& transport_kind() {
    static const ScriptKind kind = sea_plan_kind(transport);
    return kind;
}

const ScriptKind& amphibious_minor_kind() {
    static const ScriptKind kind = sea_plan_kind(amphibious_minor);
    return kind;
}

const ScriptKind& transport_minor_kind() {
    static const ScriptKind kind = sea_plan_kind(transport_minor);
    return kind;
}

const ScriptKind& fleet_kind() {
    static const ScriptKind kind = sea_plan_kind(fleet);
    return kind;
}

void register_sea_plan_kinds(KindRegistry& registry) {
    registry.add(amphibious_kind());
    registry.add(transport_kind());
    registry.add(amphibious_minor_kind());
    registry.add(transport_minor_kind());
    registry.add(fleet_kind());
}

}  // namespace scripts
