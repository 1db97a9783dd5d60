/*
 * Builds the phases and rules that script kinds are assembled from, each one a closure over a
 * BlockCheck that returns the first error message or nothing. A Phase wraps a whole-block check.
 * The value phase runs KeyRules, whose BlockRules call EntryTests either on every entry of a key
 * (entry_rule) or on its single trimmed value (single_value_rules). The kind-aware helpers look up
 * key texts through ScriptKind::key and hand the ids to the generic builders. Some tests keep
 * per-block state in BlockCheck (first_friendly, goal), so the order of entries and of keys
 * decides what a later entry is judged against.
 */
#include "scripts/frame/checks.hpp"

#include <algorithm>

#include "scripts/frame/messages.hpp"

namespace scripts {

// Each format test only asks whether its parse_* function succeeds and throws the parsed value
// away. They are plain functions so they fit the FormatTest function-pointer field of FormatCheck.
bool is_position(std::string_view t) { return parse_position(t).has_value(); }
bool is_date(std::string_view t) { return parse_date(t).has_value(); }
bool is_global_variable(std::string_view t) { return parse_global_variable(t).has_value(); }
bool is_link(std::string_view t) { return parse_link(t).has_value(); }
bool is_variable_condition(std::string_view t) { return parse_variable_condition(t).has_value(); }
bool is_tactical_condition(std::string_view t) { return parse_tactical_condition(t).has_value(); }
bool is_area_condition(std::string_view t) { return parse_area_condition(t).has_value(); }

// Inclusive ranges, so id 7 is the one gap: 6 and 8 pass, 7 and 66 fail.
IntRanges country_ids() { return {{1, 6}, {8, 65}}; }

Phase key_presence_phase() {
    return {"key presence", [](BlockCheck& c) -> std::optional<std::string> {
                // KeyIds are taken as the indices 0 to size-1 of the kind's key list. The loop
                // returns on the first key a block lacks, so a block gets at most one "could not
                // find" message.
                const auto key_count = static_cast<KeyId>(c.keys.size());
                for (KeyId k = 0; k < key_count; ++k)
                    if (!c.block.has_key(k)) return messages::could_not_find(c.key_text(k));
                return std::nullopt;
            }};
}

Phase number_phase(std::vector<KeyId> keys) {
    return {"numbers", [keys = std::move(keys)](BlockCheck& c) -> std::optional<std::string> {
                for (KeyId k : keys) {
                    const auto value = c.block.value_of(k);
                    // A key with no value fails the same way as one whose text is not a number.
                    if (!value || !is_number(*value)) return messages::not_a_valid_number(c.key_text(k));
                }
                return std::nullopt;
            }};
}

Phase format_phase(FormatCheck check) {
    return {"format", [f = std::move(check)](BlockCheck& c) -> std::optional<std::string> {
                // With a lead-in, the lead-in, the offending text and the format text are joined
                // with no separator, so the caller's lead-in must carry its own spacing. Otherwise
                // the standard invalid-entry message is built from the key text.
                auto fail = [&](std::string_view text) {
                    return f.lead_in ? *f.lead_in + std::string(text) + f.format_text
                                     : messages::invalid_entry(c.key_text(f.key), text, f.format_text);
                };
                // The single-value path: an absent key is treated as an empty string. With
                // empty_passes it passes; without it, the format test runs on "".
                if (!f.every_line) {
                    const std::string_view text = trim(c.block.value_of(f.key).value_or(std::string_view()));
                    if (f.empty_passes && text.empty()) return std::nullopt;
                    if (!f.test(text)) return fail(text);
                    return std::nullopt;
                }
                const std::int32_t n = c.block.entry_count(f.key);
                for (std::int32_t i = 0; i < n; ++i) {
                    // The every-line path tests each entry as entry() returns it and stops at the
                    // first failing one.
                    const std::string_view text = c.block.entry(f.key, i);
                    if (f.empty_passes && text.empty()) continue;
                    if (!f.test(text)) return fail(text);
                }
                return std::nullopt;
            }};
}

Phase value_phase(std::vector<KeyRules> keys) {
    // Sorting by KeyId makes the rules run in key-list order, whatever order the caller listed
    // them in. The stable sort keeps caller order among KeyRules that share a key: ids {5, 2, 5'}
    // run as 2, 5, 5'. This order matters for tests that read a goal or friendly position recorded
    // by an earlier key.
    std::stable_sort(keys.begin(), keys.end(), [](const KeyRules& a, const KeyRules& b) { return a.key < b.key; });
    return {"values", [keys = std::move(keys)](BlockCheck& c) -> std::optional<std::string> {
                for (const KeyRules& k : keys)
                    for (const BlockRule& rule : k.rules)
                        if (auto message = rule(c)) return message;
                return std::nullopt;
            }};
}

BlockRule range_rule(KeyId key, IntRanges accepted) {
    return [key, accepted = std::move(accepted)](BlockCheck& c) -> std::optional<std::string> {
        // An absent value is read as the empty string. The range test relies on the earlier number
        // phase having rejected values that are not numbers.
        const std::int32_t v = integer_of(c.block.value_of(key).value_or(std::string_view()));
        if (!accepted.contains(v)) return messages::invalid_value(c.key_text(key));
        return std::nullopt;
    };
}

BlockRule entry_rule(KeyId key, bool skip_empty, std::vector<EntryTest> tests) {
    return [key, skip_empty, tests = std::move(tests)](BlockCheck& c) -> std::optional<std::string> {
        const std::int32_t n = c.block.entry_count(key);
        for (std::int32_t i = 0; i < n; ++i) {
            const std::string_view entry = c.block.entry(key, i);
            // Skipped empty entries are never shown to any test, so stateful tests such as the
            // friendly-tile test do not take an empty line as the block's first position.
            if (skip_empty && entry.empty()) continue;
            for (const EntryTest& test : tests)
                if (auto detail = test(c, entry)) return messages::invalid_entry(c.key_text(key), entry, *detail);
        }
        return std::nullopt;
    };
}

// Plain functions so they fit the PositionReader function-pointer type. The two condition readers
// take the position field out of the fully read condition.
Position position_of_entry(std::string_view entry) { return read_position(entry); }
Position position_of_tactical_condition(std::string_view entry) { return read_tactical_condition(entry).position; }
Position position_of_area_condition(std::string_view entry) { return read_area_condition(entry).position; }

EntryTest on_map_test(PositionReader reader) {
    return [reader](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        // Only the failure detail is returned; entry_rule adds the key and the entry around it.
        if (!on_map(reader(entry), c.host.map_width(), c.host.map_height()))
            return std::string(messages::out_of_map_range);
        return std::nullopt;
    };
}

EntryTest strictly_on_map_test(PositionReader reader) {
    return [reader](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        if (!strictly_on_map(reader(entry), c.host.map_width(), c.host.map_height()))
            return std::string(messages::out_of_map_range);
        return std::nullopt;
    };
}

// Stateful across a block's entries. The first entry that reaches this test must be a land tile
// and is recorded in c.first_friendly. Every later entry only needs a tile whose country id is not
// 0.
EntryTest friendly_tile_test() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        if (!c.first_friendly) {
            const std::int32_t type = c.host.tile_type_id(p.x, p.y);
            // Tile types 1 and 3 pass; any other type fails, including whatever the host answers
            // for a cell it cannot classify. The position is recorded only after this check
            // passes.
            if (type != 1 && type != 3) return std::string(messages::must_be_land_tile);
            c.first_friendly = p;
        } else if (c.host.tile_country_id(p.x, p.y) == 0) {
            return std::string(messages::must_be_land_or_coastal_tile);
        }
        return std::nullopt;
    };
}

EntryTest variable_condition_values() {
    return [](BlockCheck&, std::string_view entry) -> std::optional<std::string> {
        // The fields are checked in a fixed order and the first bad one decides. For example,
        // country 7 with mobilization 150 reports the country id, not the mobilization.
        const VariableCondition v = read_variable_condition(entry);
        if (!country_ids().contains(v.country_id)) return std::string(messages::invalid_country_id);
        if (v.political_alignment < 0 || v.political_alignment > 2)
            return std::string(messages::invalid_political_alignment);
        if (v.mobilization < 0 || v.mobilization > 100) return std::string(messages::invalid_mobilization);
        if (v.surrendered_flag < 0 || v.surrendered_flag > 1) return std::string(messages::invalid_surrendered_flag);
        return std::nullopt;
    };
}

EntryTest tactical_id_test() {
    return [](BlockCheck&, std::string_view entry) -> std::optional<std::string> {
        const std::int32_t id = read_tactical_condition(entry).tactical_id;
        // Inclusive range 0 to 3.
        if (id < 0 || id > 3) return std::string(messages::invalid_tactical_id);
        return std::nullopt;
    };
}

EntryTest resource_test(PositionReader reader, IntRanges accepted, std::string refused_detail) {
    return [reader, accepted = std::move(accepted), refused_detail = std::move(refused_detail)](
               BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        // The two outcomes are kept apart: no resource at all gives the fixed "not found" detail,
        // while a resource of the wrong kind gives the caller's refused_detail.
        const Position p = reader(entry);
        const auto id = c.host.resource_id(p.x, p.y);
        if (!id) return std::string(messages::map_resource_not_found);
        if (!accepted.contains(*id)) return refused_detail;
        return std::nullopt;
    };
}

EntryTest no_resource_test(PositionReader reader, std::string detail) {
    return [reader, detail = std::move(detail)](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = reader(entry);
        // The optional is tested for presence, not value, so a resource whose id is 0 also counts
        // as present and fails.
        if (c.host.resource_id(p.x, p.y)) return detail;
        return std::nullopt;
    };
}

EntryTest alignment_test() {
    return [](BlockCheck&, std::string_view entry) -> std::optional<std::string> {
        const std::int32_t alignment = read_area_condition(entry).alignment;
        // Inclusive range 0 to 2.
        if (alignment < 0 || alignment > 2) return std::string(messages::invalid_alignment);
        return std::nullopt;
    };
}

}  // namespace scripts

namespace scripts {

// Key texts are looked up in the order given, which becomes the order in which the number phase
// reports them.
Phase number_phase(const ScriptKind& kind, const std::vector<std::string_view>& keys) {
    std::vector<KeyId> ids;
    for (auto k : keys) ids.push_back(kind.key(k));
    return number_phase(std::move(ids));
}

Phase position_format_phase(const ScriptKind& kind, std::string_view key, bool empty_passes) {
    // A list key: every entry is tested (every_line is true) and the default lead-in is used.
    return format_phase({kind.key(key), is_position, messages::expected_position(key), true, empty_passes, std::nullopt});
}

Phase date_format_phase(const ScriptKind& kind, std::string_view key, bool blank_after_key) {
    std::optional<std::string> lead_in;
    // Without the blank, the lead-in ends right at the key, so key "#DATE=" and value "x" give
    // "\n\nInvalid #DATE=x" followed by the format text. A date is a single value, and an empty
    // one does not pass.
    if (!blank_after_key) lead_in = "\n\nInvalid " + std::string(key);
    return format_phase({kind.key(key), is_date, messages::expected_date_of(key), false, false, std::move(lead_in)});
}

Phase global_variable_format_phase(const ScriptKind& kind) {
    // A single value with no empty pass and the default lead-in; the link phase below has the same
    // shape.
    return format_phase(
        {kind.key("#GV="), is_global_variable, std::string(messages::expected_global_variable), false, false, std::nullopt});
}

Phase link_format_phase(const ScriptKind& kind) {
    return format_phase({kind.key("#LINK="), is_link, std::string(messages::expected_link), false, false, std::nullopt});
}

// When with_expected_format is false, the format text is empty, so the message ends right after
// the failing entry.
Phase variable_condition_format_phase(const ScriptKind& kind, bool with_expected_format) {
    return format_phase({kind.key("#VARIABLE_CONDITION="), is_variable_condition,
                         with_expected_format ? std::string(messages::expected_variable_condition) : std::string(),
                         true, false, std::nullopt});
}

Phase tactical_condition_format_phase(const ScriptKind& kind) {
    return format_phase({kind.key("#TACTICAL_CONDITION="), is_tactical_condition,
                         std::string(messages::expected_tactical_condition), true, false, std::nullopt});
}

Phase area_condition_format_phase(const ScriptKind& kind, std::string_view key) {
    return format_phase(
        {kind.key(key), is_area_condition, messages::expected_area_condition(key), true, false, std::nullopt});
}

// Wraps the single range rule in a KeyRules so that value_phase can order it by its KeyId.
KeyRules range_rules(const ScriptKind& kind, std::string_view key, IntRanges accepted) {
    const KeyId id = kind.key(key);
    return {id, {range_rule(id, std::move(accepted))}};
}

KeyRules entry_rules(const ScriptKind& kind, std::string_view key, bool skip_empty, std::vector<EntryTest> tests) {
    const KeyId id = kind.key(key);
    return {id, {entry_rule(id, skip_empty, std::move(tests))}};
}

// Format tests for the event kinds, built the same way as the ones above.
bool is_condition_position(std::string_view t) { return parse_condition_position(t).has_value(); }
bool is_country_pair(std::string_view t) { return parse_country_pair(t).has_value(); }

Phase condition_position_format_phase(const ScriptKind& kind) {
    return format_phase({kind.key("#CONDITION_POSITION="), is_condition_position,
                         std::string(messages::expected_condition_position), true, false, std::nullopt});
}

Phase belligerence_condition_format_phase(const ScriptKind& kind) {
    return format_phase({kind.key("#BELLIGERENCE_CONDITION="), is_country_pair,
                         std::string(messages::expected_belligerence_condition), true, false, std::nullopt});
}

// Checked in this order: on the map, alignment 0 to 2, then aligned country. Unlike country_ids(),
// 0 is accepted here, and only 7 is excluded within 0 to 65.
EntryTest condition_position_values() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const ConditionPosition p = read_condition_position(entry);
        if (!on_map(p.position, c.host.map_width(), c.host.map_height()))
            return std::string(messages::out_of_map_range);
        if (p.alignment < 0 || p.alignment > 2) return std::string(messages::invalid_alignment);
        if (p.aligned_country_id < 0 || p.aligned_country_id > 65 || p.aligned_country_id == 7)
            return std::string(messages::invalid_aligned_country_id);
        return std::nullopt;
    };
}

// Each country of the pair may be 0 to 65. The first is checked before the second, so a pair where
// both are bad reports country_id1.
EntryTest country_pair_values() {
    return [](BlockCheck&, std::string_view entry) -> std::optional<std::string> {
        const CountryPair p = read_country_pair(entry);
        if (p.first < 0 || p.first > 65) return std::string(messages::invalid_country_id1);
        if (p.second < 0 || p.second > 65) return std::string(messages::invalid_country_id2);
        return std::nullopt;
    };
}

}  // namespace scripts

namespace scripts {

namespace {

using FirstGoalTest = std::optional<std::string_view> (*)(BlockCheck&, Position);

// Shared shape of the sea-goal tests. Until c.goal is set, each entry goes through the kind's own
// first-goal test, which sets c.goal when it accepts. Once a goal is recorded, every later entry
// only needs a tile of type 2.
EntryTest first_goal_then_sea(FirstGoalTest first) {
    return [first](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        if (c.goal) {
            if (c.host.tile_type_id(p.x, p.y) != 2) return std::string(messages::must_be_sea_tile);
            return std::nullopt;
        }
        // The first-goal tests return views of fixed message texts; they are copied into the owned
        // string that EntryTest returns.
        if (const auto detail = first(c, p)) return std::string(*detail);
        return std::nullopt;
    };
}

}  // namespace

EntryTest amphibious_goal_test() {
    return first_goal_then_sea([](BlockCheck& c, Position p) -> std::optional<std::string_view> {
        const auto id = c.host.resource_id(p.x, p.y);
        if (!id) return messages::map_resource_not_found;
        // Accepted resource ids are 3, 4, 5 and 7. A missing resource is reported before a wrong
        // kind.
        if (!IntRanges{{3, 5}, {7, 7}}.contains(*id)) return messages::resource_village_city_capital_fortress;
        c.goal = p;
        // The host is asked with step limits 1, 2 and 3 in turn, and the test passes at the first
        // limit for which it reports a coastal position.
        for (std::int32_t steps = 1; steps <= 3; ++steps)
            if (c.host.coastal_position_within(p.x, p.y, steps)) return std::nullopt;
        return messages::resource_near_coast;
    });
}

EntryTest transport_goal_test() {
    return first_goal_then_sea([](BlockCheck& c, Position p) -> std::optional<std::string_view> {
        const auto id = c.host.resource_id(p.x, p.y);
        if (!id) return messages::map_resource_not_found;
        // Only resource id 0 is accepted as a transport goal.
        if (*id != 0) return messages::resource_port;
        c.goal = p;
        return std::nullopt;
    });
}

EntryTest fleet_goal_test() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        // No state: every entry is judged alone on its tile type.
        if (c.host.tile_type_id(p.x, p.y) != 2) return std::string(messages::must_be_sea_or_coastal_tile);
        return std::nullopt;
    };
}

// Order of checks: any resource fails; type 1 fails (other non-sea types pass this step); then the
// position must be within 3.0 of c.goal, so a distance of 3.0 passes and 3.2 fails. c.goal is set
// only by a goal rule that ran earlier in the value phase, which orders keys by KeyId.
EntryTest coastal_position_test() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        if (c.host.resource_id(p.x, p.y)) return std::string(messages::cannot_be_map_resource);
        if (c.host.tile_type_id(p.x, p.y) == 1) return std::string(messages::must_be_sea_tile);
        if (!c.goal || c.host.distance_between(p.x, p.y, c.goal->x, c.goal->y) > 3.0f)
            return std::string(messages::coastal_near_goal);
        return std::nullopt;
    };
}

EntryTest fleet_friendly_test() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        // The block's first friendly position must be both a type-2 tile and owned (country not
        // 0); later positions only need an owner.
        if (!c.first_friendly) {
            if (c.host.tile_type_id(p.x, p.y) != 2 || c.host.tile_country_id(p.x, p.y) == 0)
                return std::string(messages::must_be_coastal_tile);
            c.first_friendly = p;
        } else if (c.host.tile_country_id(p.x, p.y) == 0) {
            return std::string(messages::must_be_land_or_coastal_tile);
        }
        return std::nullopt;
    };
}

}  // namespace scripts

namespace scripts {

namespace {
// Kept in the anonymous namespace because only the table format phase below uses it.
bool is_percent_max(std::string_view t) { return parse_percent_max(t).has_value(); }
}  // namespace

// Collects every key line of the group, then tests them in file order, so the reported error is
// the earliest bad line of the block, not the first bad key.
Phase table_format_phase(const ScriptKind& kind, const std::vector<std::string_view>& keys, std::string_view max_name) {
    std::vector<KeyId> ids;
    for (auto k : keys) ids.push_back(kind.key(k));
    return {"table format", [ids = std::move(ids), max_name = std::string(max_name)](
                                BlockCheck& c) -> std::optional<std::string> {
                struct KeyLine {
                    std::int32_t line;
                    KeyId key;
                    std::int32_t entry;
                };
                std::vector<KeyLine> lines;
                for (KeyId k : ids)
                    for (std::int32_t i = 0; i < c.block.entry_count(k); ++i)
                        lines.push_back({c.block.entry_line(k, i), k, i});
                std::sort(lines.begin(), lines.end(), [](const KeyLine& a, const KeyLine& b) {
                    // Sorted by line number, and within one line by KeyId descending. Keys with
                    // ids 4 and 9 on the same line are both tested, and id 9 goes first, so its
                    // name appears in the error.
                    return a.line != b.line ? a.line < b.line : a.key > b.key;
                });
                for (const KeyLine& l : lines) {
                    const std::string_view value = c.block.entry(l.key, l.entry);
                    if (!is_percent_max(value))
                        return messages::invalid_entry(c.key_text(l.key), value,
                                                       messages::expected_percent_max(c.key_text(l.key), max_name));
                }
                return std::nullopt;
            }};
}

std::vector<KeyRules> table_range_rules(const ScriptKind& kind, const std::vector<std::string_view>& keys,
                                        std::string_view max_name) {
    std::vector<KeyRules> rules;
    for (auto key : keys) {
        const KeyId id = kind.key(key);
        // max_name is copied into the closure because the string_view argument need not outlive
        // the rule.
        rules.push_back({id, {[id, max_name = std::string(max_name)](BlockCheck& c) -> std::optional<std::string> {
                             const std::string_view value = trim(c.block.value_of(id).value_or(std::string_view()));
                             // The format phase has already accepted the value's form, so it is
                             // read directly. Percent is checked before max: percent 120 is
                             // reported even when max is also negative.
                             const PercentMax v = read_percent_max(value);
                             if (v.percent < 0 || v.percent > 100)
                                 return messages::invalid_percent(c.key_text(id), value);
                             if (v.max < 0) return messages::invalid_max(c.key_text(id), value, max_name);
                             return std::nullopt;
                         }}});
    }
    return rules;
}

KeyRules single_value_rules(const ScriptKind& kind, std::string_view key, bool skip_empty,
                            std::vector<EntryTest> tests) {
    const KeyId id = kind.key(key);
    return {id, {[id, skip_empty, tests = std::move(tests)](BlockCheck& c) -> std::optional<std::string> {
                // Runs the same EntryTests as entry_rule, but only on the trimmed single value. An
                // absent key reads as empty and is skipped when skip_empty is set.
                const std::string_view value = trim(c.block.value_of(id).value_or(std::string_view()));
                if (skip_empty && value.empty()) return std::nullopt;
                for (const EntryTest& test : tests)
                    if (auto detail = test(c, value)) return messages::invalid_entry(c.key_text(id), value, *detail);
                return std::nullopt;
            }}};
}

}  // namespace scripts

namespace scripts {

// FLAG 0 to 1, TYPE 0 to 2, COUNTRY_ID from the kind, TRIGGER 0 to 100, LEVEL 0 to 4. value_phase
// sorts these by KeyId, so the list order here does not decide the run order.
std::vector<KeyRules> head_range_rules(const ScriptKind& kind, IntRanges countries) {
    return {range_rules(kind, "#FLAG=", {{0, 1}}), range_rules(kind, "#TYPE=", {{0, 2}}),
            range_rules(kind, "#COUNTRY_ID=", std::move(countries)), range_rules(kind, "#TRIGGER=", {{0, 100}}),
            range_rules(kind, "#LEVEL=", {{0, 4}})};
}

std::vector<Phase> condition_format_phases(const ScriptKind& kind, bool with_expected_format) {
    return {position_format_phase(kind, "#FRIENDLY_POSITION="),
            variable_condition_format_phase(kind, with_expected_format), tactical_condition_format_phase(kind),
            area_condition_format_phase(kind, "#ACTIVATE_POSITION="),
            area_condition_format_phase(kind, "#CANCEL_POSITION=")};
}

std::vector<KeyRules> condition_value_rules(const ScriptKind& kind, EntryTest friendly_test,
                                            TacticalResources tactical) {
    // Within each key, the on-map test comes before the tile and resource tests, so host tile
    // queries are only made for positions that passed the map-range test. Empty friendly entries
    // are skipped; the other keys test every entry.
    return {
        entry_rules(kind, "#FRIENDLY_POSITION=", true, {on_map_test(position_of_entry), std::move(friendly_test)}),
        entry_rules(kind, "#VARIABLE_CONDITION=", false, {variable_condition_values()}),
        entry_rules(kind, "#TACTICAL_CONDITION=", false,
                    {on_map_test(position_of_tactical_condition), tactical_id_test(),
                     resource_test(position_of_tactical_condition, std::move(tactical.accepted),
                                   std::move(tactical.refused_detail))}),
        entry_rules(kind, "#ACTIVATE_POSITION=", false, {on_map_test(position_of_area_condition), alignment_test()}),
        entry_rules(kind, "#CANCEL_POSITION=", false, {on_map_test(position_of_area_condition), alignment_test()}),
    };
}

// Pairs each position or condition key with the ShiftForm the kind applies to it: the friendly
// position is plain, and the three condition keys are tailed.
std::vector<ShiftKey> condition_shift_keys() {
    return {{"#FRIENDLY_POSITION=", ShiftForm::plain},
            {"#TACTICAL_CONDITION=", ShiftForm::tailed},
            {"#ACTIVATE_POSITION=", ShiftForm::tailed},
            {"#CANCEL_POSITION=", ShiftForm::tailed}};
}

}  // namespace scripts

namespace scripts {

bool is_mobilization(std::string_view t) { return parse_mobilization(t).has_value(); }

Phase mobilization_format_phase(const ScriptKind& kind) {
    // A list key with its own lead-in, which goes directly before the failing entry and the format
    // text.
    return format_phase({kind.key("#MOBILIZATION="), is_mobilization, std::string(messages::expected_mobilization),
                         true, false, std::string(messages::invalid_mobilization_lead_in)});
}

EntryTest mobilization_values(IntRanges directions) {
    return [directions = std::move(directions)](BlockCheck&, std::string_view entry) -> std::optional<std::string> {
        // Checked in order: min, max, then direction, and the first failure decides. The direction
        // range is supplied by the kind.
        const Mobilization m = read_mobilization(entry);
        if (m.min < 0) return std::string(messages::invalid_min_percent);
        if (m.max > 200) return std::string(messages::invalid_max_percent);
        if (!directions.contains(m.direction)) return std::string(messages::invalid_political_direction);
        return std::nullopt;
    };
}

}  // namespace scripts
