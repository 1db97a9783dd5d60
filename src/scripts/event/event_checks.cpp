/*
 * Builds the pieces the event kinds share: a table filled with the event family and the kind's
 * texts, the range rules of the head keys, and map tests that read a position from an entry
 * through a given reader and ask the host about that tile. Each test returns a message when the
 * entry fails and nullopt when it passes, so a value phase can run them over a key's entries.
 * Kinds take these as the base of their tables and push their own rules after them.
 */
#include "scripts/event/event_checks.hpp"

#include <algorithm>

#include "model/ids.hpp"
#include "scripts/frame/messages.hpp"

namespace scripts {

// Moves each argument into a fresh table and sets the family to event. Phases, loader and shift
// keys keep their defaults for the calling kind to fill.
ScriptKind event_kind(std::string class_name, std::int32_t script_id, std::string file_name, std::string title_key,
                      std::string event_prefix, std::vector<std::string> keywords) {
    ScriptKind k;
    k.class_name = std::move(class_name);
    k.family = ScriptFamily::event;
    k.script_id = script_id;
    k.file_name = std::move(file_name);
    k.title_key = std::move(title_key);
    k.event_prefix = std::move(event_prefix);
    k.keywords = std::move(keywords);
    return k;
}

// The three fixed ranges always come first. The optional ones are added only when the kind's key
// list holds the key, so a kind without "#TRIGGER=" gets no trigger rule.
std::vector<KeyRules> head_ranges(const ScriptKind& kind, bool with_country_id) {
    std::vector<KeyRules> rules = {
        range_rules(kind, "#FLAG=", {{0, 1}}),
        range_rules(kind, "#TYPE=", {{0, 2}}),
        range_rules(kind, "#AI=", {{0, 4}}),
    };
    const auto has = [&kind](std::string_view key) {
        return std::find(kind.keywords.begin(), kind.keywords.end(), key) != kind.keywords.end();
    };
    if (has("#TRIGGER=")) rules.push_back(range_rules(kind, "#TRIGGER=", {{0, 100}}));
    const bool has_country_id = has("#COUNTRY_ID=");
    // A caller passing false, as the loop kind does, then pushes its own narrower country rule.
    if (with_country_id && has_country_id) rules.push_back(range_rules(kind, "#COUNTRY_ID=", country_ids()));
    return rules;
}

EntryTest land_tile_test(PositionReader reader) {
    return [reader](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = reader(entry);
        // Only tile type ids 1 and 3 pass; any other id gets the land message.
        const std::int32_t type = c.host.tile_type_id(p.x, p.y);
        if (type != 1 && type != 3) return std::string(messages::must_be_a_land_tile);
        return std::nullopt;
    };
}

EntryTest owned_tile_test(PositionReader reader) {
    return [reader](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = reader(entry);
        // An unowned tile (country id 0) returns an empty string rather than nullopt, so it still
        // counts as a failure.
        if (c.host.tile_country_id(p.x, p.y) == 0) return std::string();
        return std::nullopt;
    };
}

EntryTest no_capital_test(PositionReader reader) {
    return [reader](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = reader(entry);
        if (c.host.resource_id(p.x, p.y) == model::RESOURCE_ID_CONSTANTS::capital) return std::string(messages::cannot_be_a_capital);
        return std::nullopt;
    };
}

std::int32_t number_in_block(const BlockCheck& c, KeyId key) {
    // A key with no line gives an empty view, which integer_of reads as 0.
    return integer_of(c.block.value_of(key).value_or(std::string_view()));
}

}  // namespace scripts
