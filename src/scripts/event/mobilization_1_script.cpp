/*
 * Defines the first mobilization event kind and parses its two composite keys: "#MOBILIZATION=" as
 * "[min%, max%] [political_direction]" and "#CONDITION=" as "country_id [political_event]
 * [political_alignment]". Each key has a strict parser, used by its format phase, and a lenient
 * reader, used by the value checks and the loader. The lenient readers fill any missing field with
 * 0. The value phase is listed after both format phases. The loader builds one mobilization struct
 * and one condition struct per block into a MOBILIZATION_1_EVENT in the campaign's
 * mobilization_1_event_list.
 */
#include "scripts/event/mobilization_1_script.hpp"

#include <array>

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

// The format messages write no blank after "=" and break the line before the
// expected format; the range messages of "#MOBILIZATION=" have the blank, those
// of "#CONDITION=" none.
constexpr std::string_view invalid_mobilization_format = "\n\nInvalid #MOBILIZATION=";
constexpr std::string_view expected_mobilization =
    "\nExpected format #MOBILIZATION= [min%, max%] [political_direction]";
constexpr std::string_view invalid_condition = "\n\nInvalid #CONDITION=";
constexpr std::string_view expected_condition =
    "\nExpected format #CONDITION= country_id [political_event] [political_alignment]";
constexpr std::string_view invalid_min = ";  invalid min% value;  expected >= 0";
constexpr std::string_view invalid_max = ";  invalid max% value;  expected <= 200";
constexpr std::string_view invalid_direction = ";  invalid political_direction value";
constexpr std::string_view invalid_political_event = ";  invalid political_event value";

// "[min%, max%] [political_direction]": one ",", two "[" and two "]", then the
// three pieces; text outside the bracket groups is not read.
constexpr std::string_view mobilization_form = "[,][]";
// "country_id [political_event] [political_alignment]": two "[" and two "]",
// any number of ",".
constexpr std::string_view condition_form = "[][]";

using Three = std::array<std::int32_t, 3>;

// Fails unless the scan completed its form and gave at least first + 3 fields, each parsing as a
// number. The mobilization call passes first = 1, so its field 0 is skipped.
std::optional<Three> three_numbers(const Fields& f, std::size_t first) {
    if (!f.complete || f.fields.size() < first + 3) return std::nullopt;
    Three out{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto v = parse_number(f.fields[first + i]);
        if (!v) return std::nullopt;
        out[i] = *v;
    }
    return out;
}

// Lenient twin of three_numbers: each present field goes through integer_of, and fields past the
// end stay 0.
Three three_integers(const Fields& f, std::size_t first) {
    Three out{};
    for (std::size_t i = 0; i < 3 && first + i < f.fields.size(); ++i) out[i] = integer_of(f.fields[first + i]);
    return out;
}

std::optional<Three> parse_mobilization(std::string_view t) {
    // The counts reject what the scan alone does not. For example, "[10, 50] [1]" has one comma
    // and two of each bracket, so it goes on to the scan, while "[10, 50, 60] [1]" stops here.
    if (count_of(t, ',') != 1 || count_of(t, '[') != 2 || count_of(t, ']') != 2) return std::nullopt;
    return three_numbers(scan_fields(t, mobilization_form), 1);
}
bool is_mobilization(std::string_view t) { return parse_mobilization(t).has_value(); }
Three read_mobilization(std::string_view t) { return three_integers(scan_fields(t, mobilization_form), 1); }

std::optional<Three> parse_condition(std::string_view t) {
    // Commas are not counted, so a condition may carry any number of them.
    if (count_of(t, '[') != 2 || count_of(t, ']') != 2) return std::nullopt;
    return three_numbers(scan_fields(t, condition_form), 0);
}
bool is_condition(std::string_view t) { return parse_condition(t).has_value(); }
Three read_condition(std::string_view t) { return three_integers(scan_fields(t, condition_form), 0); }

model::Ref<model::MOBILIZATION_1_EVENT> mobilization_1_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // The first value of each key is trimmed before it is read, as the format phases see entries.
    const Three m = read_mobilization(trim(v.value("#MOBILIZATION=")));
    const Three c = read_condition(trim(v.value("#CONDITION=")));
    return model::MOBILIZATION_1_EVENT::make(
        model::LINKED_LIST<model::Ref<model::Object>>::make(), h.name, h.popup, h.image, h.sound, h.trigger, h.flag,
        h.type, h.ai, h.level, v.number("#COUNTRY_ID="), model::MOBILIZATION_EVENT_STRUCT::make(m[0], m[1], m[2]),
        model::MOBILIZATION_1_CONDITION_EVENT_STRUCT::make(c[0], c[1], c[2]), h.global_variable, h.link);
}

EntryTest mobilization_values() {
    return [](BlockCheck&, std::string_view entry) -> std::optional<std::string> {
        const Three m = read_mobilization(entry);
        // The checks run in order and only the first failure is reported: "[-5, 300] [3]" gives
        // only the min message.
        if (m[0] < 0) return std::string(invalid_min);
        if (m[1] > 200) return std::string(invalid_max);
        // The direction must be 1 or 2.
        if (m[2] != 1 && m[2] != 2) return std::string(invalid_direction);
        return std::nullopt;
    };
}

// Country 0 (none) is accepted besides the countries.
BlockRule condition_rule(KeyId key) {
    return [key](BlockCheck& c) -> std::optional<std::string> {
        // Walks every "#CONDITION=" entry and stops at the first bad one. "0 [1] [3]" passes the
        // country and event checks, since 0 is accepted, but fails on alignment 3.
        const std::int32_t n = c.block.entry_count(key);
        for (std::int32_t i = 0; i < n; ++i) {
            const std::string_view entry = c.block.entry(key, i);
            const Three v = read_condition(entry);
            std::string_view detail;
            if (!(v[0] == 0 || country_ids().contains(v[0])))
                detail = messages::invalid_country_id;
            else if (v[1] != 0 && v[1] != 1)
                detail = invalid_political_event;
            else if (v[2] < 0 || v[2] > 2)
                detail = messages::invalid_political_alignment;
            // detail stays empty only when all three checks pass. A failure returns the invalid
            // prefix, the entry as written and the detail.
            if (!detail.empty()) return std::string(invalid_condition) + std::string(entry) + std::string(detail);
        }
        return std::nullopt;
    };
}

ScriptKind make_mobilization_1_kind() {
    ScriptKind k = event_kind("MOBILIZATION_1_SCRIPT", 12, "mobilization_1.txt", "#SCRIPT_MOBILIZATION_#1=",
                              "Mobilization #1 Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRIGGER=", "#MOBILIZATION=", "#CONDITION=", "#LEVEL=", "#GV=", "#LINK="});
    const KeyId mobilization = k.key("#MOBILIZATION="), condition = k.key("#CONDITION=");
    std::vector<KeyRules> values = head_ranges(k);
    values.push_back(entry_rules(k, "#MOBILIZATION=", false, {mobilization_values()}));
    // A block rule here builds the whole message itself, where an entry test would give only a
    // suffix.
    values.push_back({condition, {condition_rule(condition)}});
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=", "#LEVEL="}),
        global_variable_format_phase(k),
        link_format_phase(k),
        format_phase({mobilization, is_mobilization, std::string(expected_mobilization), true, false,
                      std::string(invalid_mobilization_format)}),
        format_phase({condition, is_condition, std::string(expected_condition), true, false,
                      std::string(invalid_condition)}),
        value_phase(std::move(values)),
    };
    // The table sets no shift keys, so shifting the map leaves this script as it is.
    k.loader = list_loader<model::MOBILIZATION_1_EVENT>(
        mobilization_1_event_of, &model::CAMPAIGN::mobilization_1_event_list, "mobilization_1_event_list");
    return k;
}

}  // namespace

const ScriptKind& mobilization_1_kind() {
    static const ScriptKind kind = make_mobilization_1_kind();
    return kind;
}

}  // namespace scripts
