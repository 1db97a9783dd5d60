/*
 * Builds the check, load and shift tables of the garrison, fortification and offensive AI plan
 * kinds from one recipe that branches on the plan only where the kinds differ. land_plan_kind
 * fills a ScriptKind with the key list, the numeric keys, the value rules, the ordered check
 * phases, a PLAN_EVENT loader and the shifted keys. edge_rule adds the fortification edge test.
 * Each accessor builds its table on first call and then returns the same object, and the sea plan
 * kinds copy the offensive key list from it.
 */
#include "scripts/land_plan/land_plan_scripts.hpp"

#include "scripts/frame/checks.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/plan/plan_records.hpp"

namespace scripts {

namespace {

enum class LandPlan { garrison, fortification, offensive };

// Keys in file order: the common head keys, the kind's own keys placed around "#GOAL_POSITION="
// and "#DATE=", then the condition keys. Garrison ends with 16 keys, fortification 17 and
// offensive 20.
std::vector<std::string> land_plan_keywords(LandPlan plan) {
    std::vector<std::string> keys = {"#NAME=", "#POPUP=", "#FLAG=", "#TYPE=", "#COUNTRY_ID=", "#TRIGGER=", "#LEVEL="};
    if (plan == LandPlan::fortification) keys.push_back("#EDGE=");
    if (plan == LandPlan::offensive) keys.insert(keys.end(), {"#SIZE=", "#BUILD_LENGTH=", "#LENGTH="});
    keys.insert(keys.end(), {"#GOAL_POSITION=", "#DATE="});
    if (plan == LandPlan::offensive) keys.push_back("#STEAL=");
    keys.insert(keys.end(), {"#FRIENDLY_POSITION=", "#VARIABLE_CONDITION=", "#TACTICAL_CONDITION=",
                             "#ACTIVATE_POSITION=", "#CANCEL_POSITION=", "#GV=", "#LINK="});
    return keys;
}

// Whether an entry begins (after spaces) with an optional sign and a digit.
bool begins_with_number(std::string_view entry) {
    // Only the space character is skipped, as in parse_number. An empty or all-space entry gives
    // npos and so false, and a lone "+" is false because no digit follows it.
    std::size_t i = entry.find_first_not_of(' ');
    if (i != std::string_view::npos && (entry[i] == '+' || entry[i] == '-')) ++i;
    return i < entry.size() && entry[i] >= '0' && entry[i] <= '9';
}

// The fortification "#EDGE=" entries: each a direction number 0 to 7, and
// their combination an edge mask that a fortification piece of the engine's
// resource sprite data carries before the first fortification record of
// another resource kind. An entry counts as the number it begins with,
// whatever follows ("7 (north west)" is 7), as the loader reads it; one that
// does not begin with a number ("west") is refused rather than read as North.
BlockRule edge_rule(KeyId edge) {
    return [edge](BlockCheck& c) -> std::optional<std::string> {
        std::int32_t mask = 0;
        const std::int32_t n = c.block.entry_count(edge);
        for (std::int32_t i = 0; i < n; ++i) {
            const std::string_view entry = c.block.entry(edge, i);
            // Empty entries are skipped rather than refused; with no other entry the mask stays 0
            // and must still equal some piece's edge_id.
            if (entry.empty()) continue;
            const std::optional<std::int32_t> direction =
                begins_with_number(entry) ? std::optional<std::int32_t>(integer_of(entry)) : std::nullopt;
            // A negative number such as "-1" passes begins_with_number but is refused here, as is
            // 8 or more, which would shift past the eight direction bits.
            if (!direction || *direction < 0 || *direction > 7)
                return messages::invalid_entry(c.key_text(edge), entry, messages::invalid_plain_value);
            // Each direction sets one bit, so entries 0 and 2 give mask 5, and a repeated
            // direction changes nothing.
            mask |= 1 << *direction;
        }
        // Pieces are compared in the host's order and non-fortification pieces are passed over.
        // The first fortification piece whose id is not 6 is still compared, then the scan stops;
        // with no match the combination is refused.
        for (const ResourcePiece& piece : c.host.resource_pieces()) {
            if (!piece.fortification) continue;
            if (piece.edge_id == mask) return std::nullopt;
            if (piece.id != 6) break;
        }
        return std::string(messages::invalid_edge_combination);
    };
}

ScriptKind land_plan_kind(LandPlan plan) {
    ScriptKind k;
    k.family = ScriptFamily::ai;
    switch (plan) {
        case LandPlan::garrison:
            k.class_name = "GARRISON_SCRIPT";
            k.script_id = 0;
            k.file_name = "garrison.txt";
            k.title_key = "#SCRIPT_GARRISON=";
            k.event_prefix = "Garrison Event(";
            break;
        case LandPlan::fortification:
            k.class_name = "FORTIFICATION_SCRIPT";
            k.script_id = 1;
            k.file_name = "fortification.txt";
            k.title_key = "#SCRIPT_FORTIFICATION=";
            k.event_prefix = "Fortification Event(";
            break;
        case LandPlan::offensive:
            k.class_name = "OFFENSIVE_SCRIPT";
            k.script_id = 2;
            k.file_name = "offensive.txt";
            k.title_key = "#SCRIPT_OFFENSIVE=";
            k.event_prefix = "Offensive Event(";
            break;
    }
    k.keywords = land_plan_keywords(plan);

    std::vector<std::string_view> number_keys = {"#FLAG=", "#TYPE=", "#COUNTRY_ID=", "#TRIGGER=", "#LEVEL="};
    if (plan == LandPlan::fortification) number_keys.push_back("#EDGE=");
    if (plan == LandPlan::offensive) number_keys.insert(number_keys.end(), {"#SIZE=", "#BUILD_LENGTH=", "#LENGTH=", "#STEAL="});

    // Every goal must lie in the map interior. Fortification goals must also pass
    // no_resource_test, and offensive goals resource_test with the intervals 3 to 5 and 7.
    std::vector<EntryTest> goal_tests = {strictly_on_map_test(position_of_entry)};
    if (plan == LandPlan::fortification)
        goal_tests.push_back(
            no_resource_test(position_of_entry, std::string(messages::cannot_be_resource_position)));
    if (plan == LandPlan::offensive)
        goal_tests.push_back(resource_test(position_of_entry, {{3, 5}, {7, 7}},
                                           std::string(messages::resource_village_city_capital_fortress)));

    // The condition keys get the same friendly-tile test and resource intervals in all three
    // kinds.
    std::vector<KeyRules> values = head_range_rules(k, country_ids());
    values.push_back(entry_rules(k, "#GOAL_POSITION=", true, std::move(goal_tests)));
    for (KeyRules& r : condition_value_rules(k, friendly_tile_test(),
                                             {{{0, 0}, {3, 5}, {7, 7}},
                                              std::string(messages::resource_port_village_city_capital_fortress)}))
        values.push_back(std::move(r));
    if (plan == LandPlan::fortification) values.push_back({k.key("#EDGE="), {edge_rule(k.key("#EDGE="))}});
    if (plan == LandPlan::offensive) {
        values.push_back(range_rules(k, "#SIZE=", IntRanges::at_least(0)));
        values.push_back(range_rules(k, "#BUILD_LENGTH=", IntRanges::at_least(0)));
        values.push_back(range_rules(k, "#LENGTH=", IntRanges::at_least(0)));
        values.push_back(range_rules(k, "#STEAL=", {{0, 3}}));
    }

    // The format phases are listed first and the value phase is appended last.
    k.phases = {
        key_presence_phase(),
        number_phase(k, number_keys),
        position_format_phase(k, "#GOAL_POSITION="),
        date_format_phase(k),
        global_variable_format_phase(k),
        link_format_phase(k),
    };
    for (Phase& phase : condition_format_phases(k)) k.phases.push_back(std::move(phase));
    k.phases.push_back(value_phase(std::move(values)));

    // The second argument is the size a kind without "#SIZE=" loads: garrison gets 0 and
    // fortification 1. Offensive reads its own "#SIZE=" entry, so its 0 is not used.
    switch (plan) {
        case LandPlan::garrison:
            k.loader = plan_loader(0, 0, &model::CAMPAIGN::master_garrison_event_list, "master_garrison_event_list");
            break;
        case LandPlan::fortification:
            k.loader = plan_loader(1, 1, &model::CAMPAIGN::master_fortification_event_list,
                                   "master_fortification_event_list");
            break;
        case LandPlan::offensive:
            k.loader = plan_loader(2, 0, &model::CAMPAIGN::master_offensive_event_list, "master_offensive_event_list");
            break;
    }

    k.shift_keys = {{"#GOAL_POSITION=", ShiftForm::plain}};
    for (ShiftKey& key : condition_shift_keys()) k.shift_keys.push_back(std::move(key));
    return k;
}

}  // namespace

const ScriptKind& garrison_kind() {
    // The sea plan kinds call offensive_kind while they build their own tables, so this table may
    // already exist by then.
    static const ScriptKind kind = land_plan_kind(LandPlan::garrison);
    return kind;
}

const ScriptKind& fortification_kind() {
    static const ScriptKind kind = land_plan_kind(LandPlan::fortification);
    return kind;
}

const ScriptKind& offensive_kind() {
    static const ScriptKind kind = land_plan_kind(LandPlan::offensive);
    return kind;
}

void register_land_plan_kinds(KindRegistry& registry) {
    registry.add(garrison_kind());
    registry.add(fortification_kind());
    registry.add(offensive_kind());
}

}  // namespace scripts
