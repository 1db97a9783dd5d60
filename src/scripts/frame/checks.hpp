// The phases and named checks that script kinds are made of.
//
// A kind's check is a list of phases; each phase runs over every block before
// the next phase begins. The phases here are those every family uses: key
// presence, the number keys, the format of one key, and the value phase that
// walks the key list in order and runs each key's rules. The named checks
// (on-map test, friendly tiles, condition values, resources) are the rules
// that several families share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scripts/frame/kind.hpp"
#include "scripts/frame/values.hpp"

namespace scripts {

// Formats: each answers whether a trimmed value has its form.
using FormatTest = bool (*)(std::string_view trimmed);
bool is_position(std::string_view t);
bool is_date(std::string_view t);
bool is_global_variable(std::string_view t);
bool is_link(std::string_view t);
bool is_variable_condition(std::string_view t);
bool is_tactical_condition(std::string_view t);
bool is_area_condition(std::string_view t);

// Every key of the list must have a key line in every block:
// "\n\nCould not find " and the key.
Phase key_presence_phase();

// The untrimmed single value of each key, in the order given, must be a
// number: "\n\n", the short key, " is not a valid number".
Phase number_phase(std::vector<KeyId> keys);

// The format of one key's value, trimmed: the single value, or every entry of
// a list key. A failure gives the lead-in (by default "\n\nInvalid ", the
// key and a blank), the trimmed value and the format text.
struct FormatCheck {
    KeyId key = 0;
    FormatTest test = nullptr;
    std::string format_text;
    bool every_line = false;    // a list key: every entry is tested
    bool empty_passes = false;  // an entry that is empty after trimming is passed over
    std::optional<std::string> lead_in;
};
Phase format_phase(FormatCheck check);

// The value phase: for each block, the keys in key-list order, and for each
// key its rules in order.
struct KeyRules {
    KeyId key = 0;
    std::vector<BlockRule> rules;
};
Phase value_phase(std::vector<KeyRules> keys);

// Range check of a number key: the single value (which passed the number
// phase) lies in the accepted set, else "\n\nInvalid ", the short key,
// " value".
BlockRule range_rule(KeyId key, IntRanges accepted);

// Tests on one entry of a list key: no answer, or the detail that follows
// "\n\nInvalid ", the key, a blank and the entry.
using EntryTest = std::function<std::optional<std::string>(BlockCheck&, std::string_view entry)>;
// Runs the tests on every entry of the key in file order; the first failing
// test of the first failing entry decides.
BlockRule entry_rule(KeyId key, bool skip_empty, std::vector<EntryTest> tests);

// Where an entry's position stands: the whole entry, or the position before
// the bracket groups of a condition.
using PositionReader = Position (*)(std::string_view entry);
Position position_of_entry(std::string_view entry);
Position position_of_tactical_condition(std::string_view entry);
Position position_of_area_condition(std::string_view entry);

// On-map test: ";  out of map range".
EntryTest on_map_test(PositionReader reader);
// Strict on-map test (the interior): ";  out of map range".
EntryTest strictly_on_map_test(PositionReader reader);
// The block's first friendly position must be a land tile (type 1 or 3),
// every later one a tile of a country (not 0).
EntryTest friendly_tile_test();
// Country 1 to 6 or 8 to 65, political alignment 0 to 2, mobilization 0 to
// 100, surrendered flag 0 or 1, in this order.
EntryTest variable_condition_values();
// Tactical id 0 to 3.
EntryTest tactical_id_test();
// A resource at the position (";  map resource not found") whose kind is
// accepted (else the detail given).
EntryTest resource_test(PositionReader reader, IntRanges accepted, std::string refused_detail);
// No resource at the position, else the detail given.
EntryTest no_resource_test(PositionReader reader, std::string detail);
// The alignment of an area condition, its last bracket group, 0 to 2.
EntryTest alignment_test();

// Country ids of a plan's head and of a variable condition: 1 to 6, 8 to 65.
IntRanges country_ids();

}  // namespace scripts

namespace scripts {

// The phases and rules that many kinds share, by key text, with the texts
// every family writes. Each resolves its keys in the kind's key list.
Phase number_phase(const ScriptKind& kind, const std::vector<std::string_view>& keys);
// Every entry of a position key ("x,y"; an empty entry passes unless the
// kind requires a position on every line):
// ";  expected format ", the key, " x,y".
Phase position_format_phase(const ScriptKind& kind, std::string_view key, bool empty_passes = true);
// The single value of a date key ("#DATE=", "#FAILSAFE_DATE="):
// ";  expected format ", the key, "yyyy/mm/dd". Some kinds write no blank
// between the key and the value in the message.
Phase date_format_phase(const ScriptKind& kind, std::string_view key = "#DATE=", bool blank_after_key = true);
Phase global_variable_format_phase(const ScriptKind& kind);
Phase link_format_phase(const ScriptKind& kind);
// Every entry of "#VARIABLE_CONDITION="; some kinds give no expected format.
Phase variable_condition_format_phase(const ScriptKind& kind, bool with_expected_format = true);
Phase tactical_condition_format_phase(const ScriptKind& kind);
// Every entry of "#ACTIVATE_POSITION=" or "#CANCEL_POSITION=".
Phase area_condition_format_phase(const ScriptKind& kind, std::string_view key);

KeyRules range_rules(const ScriptKind& kind, std::string_view key, IntRanges accepted);
KeyRules entry_rules(const ScriptKind& kind, std::string_view key, bool skip_empty, std::vector<EntryTest> tests);

// The condition positions and country pairs of the event kinds.
bool is_condition_position(std::string_view t);
bool is_country_pair(std::string_view t);
// Every entry of "#CONDITION_POSITION=", with its expected format.
Phase condition_position_format_phase(const ScriptKind& kind);
// Every entry of "#BELLIGERENCE_CONDITION=", with its expected format.
Phase belligerence_condition_format_phase(const ScriptKind& kind);
// On the map, alignment 0 to 2, aligned country 0 to 65 but not 7, in this
// order.
EntryTest condition_position_values();
// Both countries 0 to 65: ";  invalid country_id1 value", then
// ";  invalid country_id2 value".
EntryTest country_pair_values();

}  // namespace scripts

namespace scripts {

// The position rules of the sea plans (amphibious, transport, fleet), each to
// follow the interior range test (`strictly_on_map_test`) of its key.
//
// Goal rules. The block's first goal passes the kind's own tests and becomes
// the block's goal (BlockCheck::goal); every later goal must be a water tile
// (";  must be a sea tile \t"). Amphibious: a village, city, capital or
// fortress from which the engine finds a coast within 1, 2 or 3 steps.
// Transport: a port.
EntryTest amphibious_goal_test();
EntryTest transport_goal_test();
// Fleet: every goal a water tile, whoever owns it.
EntryTest fleet_goal_test();
// An amphibious coastal position: no resource, not a land tile, and at most
// 3 grid steps from the block's goal. Without a goal (every goal line of the
// block empty) there is nothing it could be near, and it fails.
EntryTest coastal_position_test();
// Fleet friendly positions: the block's first one a water tile of a country,
// every later one a tile of a country.
EntryTest fleet_friendly_test();

}  // namespace scripts

namespace scripts {

// The "percent [max]" tables of the AI purchase and research plans: a group
// of keys, each a percentage 0 to 100 and a maximum of 0 or more, named by
// `max_name` in the texts ("max_units", "max_chits").
//
// The format phase walks the block's key lines of the group in file order. A
// line that holds several keys of the group is checked as a line of each,
// the key latest in the key list first, so that every line a range rule or a
// loader reads as a key's first line has passed as a line of that key:
// "\n\nInvalid ", the key, " ", the value, "\nExpected format ", the key,
// " % [", max_name, "]".
Phase table_format_phase(const ScriptKind& kind, const std::vector<std::string_view>& keys, std::string_view max_name);
// The value phase's rules of the group, one per key: the key's single value.
std::vector<KeyRules> table_range_rules(const ScriptKind& kind, const std::vector<std::string_view>& keys,
                                        std::string_view max_name);
// The tests of entry_rule on a key's single value (its first key line,
// trimmed) instead of on every entry.
KeyRules single_value_rules(const ScriptKind& kind, std::string_view key, bool skip_empty,
                            std::vector<EntryTest> tests);

}  // namespace scripts

namespace scripts {

// What the AI kinds share (land and sea plans, purchase, diplomacy and
// research): the ranges of their head keys, with the kind's own country ids;
// the format phases of their position and condition keys, in the order
// "#FRIENDLY_POSITION=", "#VARIABLE_CONDITION=" (with or without the expected
// format), "#TACTICAL_CONDITION=", "#ACTIVATE_POSITION=", "#CANCEL_POSITION=";
// and the value rules of those keys, with the kind's test of its friendly
// positions and the resources its tactical conditions accept.
std::vector<KeyRules> head_range_rules(const ScriptKind& kind, IntRanges countries);
std::vector<Phase> condition_format_phases(const ScriptKind& kind, bool with_expected_format = true);
struct TacticalResources {
    IntRanges accepted;
    std::string refused_detail;
};
std::vector<KeyRules> condition_value_rules(const ScriptKind& kind, EntryTest friendly_test,
                                            TacticalResources tactical);
// The shift keys of those position and condition keys, which follow a
// kind's own position keys.
std::vector<ShiftKey> condition_shift_keys();

}  // namespace scripts

namespace scripts {

// "#MOBILIZATION=" of the mobilization kinds. Every entry has the form
// "[min%, max%] [political_direction]", else the format message; in the value
// phase min% must be 0 or more, max% 200 or less and the direction one of
// `directions` (1 to 2 or 0 to 2, by kind), tested in this order.
bool is_mobilization(std::string_view t);
Phase mobilization_format_phase(const ScriptKind& kind);
EntryTest mobilization_values(IntRanges directions);

}  // namespace scripts
