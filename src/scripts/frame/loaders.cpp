/*
 * Reads one block's values by key text for the record loaders and turns them into model records.
 * Each read maps the key text to its place in the kind's keyword list, fetches the value or
 * entries through the BlockView, parses them with the values helpers and wraps the result in a new
 * record. The list readers append one record per non-empty entry in file order; parsing does not
 * fail on bad text, so a loader can build a record from any block.
 */
#include "scripts/frame/loaders.hpp"

#include <stdexcept>

#include "scripts/frame/values.hpp"

namespace scripts::load {

// An unknown key is a mismatch between a loader and its kind's table, not a file fault, so it
// throws std::logic_error; kind_has lets a loader shared by several kinds test for a key first.
std::int32_t BlockValues::id(std::string_view key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return static_cast<std::int32_t>(i);
    throw std::logic_error("a loader reads the key " + std::string(key) + " that its kind lacks");
}

bool BlockValues::kind_has(std::string_view key) const {
    for (const auto& k : keys_)
        if (k == key) return true;
    return false;
}

std::string_view BlockValues::value(std::string_view key) const {
    // An absent key yields an empty view, so every reader built on value sees empty text rather
    // than failing.
    return block_.value_of(id(key)).value_or(std::string_view());
}

std::vector<std::string_view> BlockValues::entries(std::string_view key) const { return block_.entries(id(key)); }

model::Ref<model::STRING_8> BlockValues::text(std::string_view key) const {
    // The untrimmed value is kept as written, with any surrounding spaces.
    return model::STRING_8::make(std::string(value(key)));
}

model::Ref<model::STRING_8> BlockValues::trimmed_text(std::string_view key) const {
    return model::STRING_8::make(std::string(trim(value(key))));
}

// integer_of reads the untrimmed value; it is also what edge_mask uses on each entry.
std::int32_t BlockValues::number(std::string_view key) const { return integer_of(value(key)); }

// Only exactly 1 counts as true, so a value of 2 or an empty value gives false.
bool BlockValues::flag(std::string_view key) const { return number(key) == 1; }

model::Ref<model::DATE> BlockValues::date(std::string_view key) const {
    // parse_date answers an optional; text that is no date gives a default-constructed DATE, not
    // an error.
    if (const auto d = parse_date(trim(value(key)))) return model::DATE::make(d->year, d->month, d->day);
    return model::make_ref<model::DATE>();
}

model::Ref<model::GLOBAL_VARIABLE_STRUCT> BlockValues::global_variable(std::string_view key) const {
    const GlobalVariable g = read_global_variable(trim(value(key)));
    return model::GLOBAL_VARIABLE_STRUCT::make(g.v, g.min, g.max);
}

model::Ref<model::LINK_STRUCT> BlockValues::link(std::string_view key) const {
    const Link l = read_link(trim(value(key)));
    return model::LINK_STRUCT::make(l.decision, l.flag);
}

model::Ref<model::LINKED_LIST<model::Ref<model::MAP_POSITION>>> BlockValues::positions(std::string_view key) const {
    auto list = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>::make();
    for (auto entry : entries(key)) {
        // Skipping empty entries means a blank line under the key adds no position.
        if (entry.empty()) continue;
        const Position p = read_position(entry);
        list->extend(model::MAP_POSITION::make(p.x, p.y));
    }
    return list;
}

// Static because it parses a single entry text without the block; the surrendered flag becomes a
// bool only when it is exactly 1.
model::Ref<model::VARIABLE_CONDITION_EVENT_STRUCT> BlockValues::variable_condition(std::string_view entry) {
    const VariableCondition v = read_variable_condition(entry);
    return model::VARIABLE_CONDITION_EVENT_STRUCT::make(v.country_id, v.political_alignment, v.mobilization,
                                                        v.surrendered_flag == 1);
}

model::Ref<model::LINKED_LIST<model::Ref<model::TACTICAL_CONDITION_EVENT_STRUCT>>> BlockValues::tactical_conditions(
    std::string_view key) const {
    auto list = model::LINKED_LIST<model::Ref<model::TACTICAL_CONDITION_EVENT_STRUCT>>::make();
    for (auto entry : entries(key)) {
        if (entry.empty()) continue;
        const TacticalCondition t = read_tactical_condition(entry);
        list->extend(model::TACTICAL_CONDITION_EVENT_STRUCT::make(
            model::MAP_POSITION::make(t.position.x, t.position.y), t.tactical_id));
    }
    return list;
}

model::Ref<model::LINKED_LIST<model::Ref<model::MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> BlockValues::area_conditions(
    std::string_view key, std::int32_t country_id) const {
    auto list = model::LINKED_LIST<model::Ref<model::MOBILIZATION_2_CONDITION_EVENT_STRUCT>>::make();
    for (auto entry : entries(key)) {
        if (entry.empty()) continue;
        const AreaCondition a = read_area_condition(entry);
        // The country id comes from the caller and is the same for every entry, unlike
        // condition_positions, which takes it from each entry.
        list->extend(model::MOBILIZATION_2_CONDITION_EVENT_STRUCT::make(
            model::MAP_POSITION::make(a.position.x, a.position.y), a.min_range, a.max_range, a.min_units,
            a.max_units, a.alignment, country_id));
    }
    return list;
}

std::int32_t BlockValues::edge_mask(std::string_view key) const {
    std::int32_t mask = 0;
    for (auto entry : entries(key)) {
        if (entry.empty()) continue;
        const std::int32_t d = integer_of(entry);
        // Directions outside 0 to 7 are ignored, which also keeps the shift within range; entries
        // 0, 2 and 9 give 1 | 4 = 5.
        if (d >= 0 && d <= 7) mask |= 1 << d;
    }
    return mask;
}

model::Ref<model::LINKED_LIST<model::Ref<model::MOBILIZATION_2_CONDITION_EVENT_STRUCT>>>
BlockValues::condition_positions(std::string_view key) const {
    auto list = model::LINKED_LIST<model::Ref<model::MOBILIZATION_2_CONDITION_EVENT_STRUCT>>::make();
    for (auto entry : entries(key)) {
        if (entry.empty()) continue;
        const ConditionPosition c = read_condition_position(entry);
        // Each entry supplies its own aligned country as the record's country id.
        list->extend(model::MOBILIZATION_2_CONDITION_EVENT_STRUCT::make(
            model::MAP_POSITION::make(c.position.x, c.position.y), c.min_range, c.max_range, c.min_units,
            c.max_units, c.alignment, c.aligned_country_id));
    }
    return list;
}

model::Ref<model::LINKED_LIST<model::Ref<model::MAP_POSITION>>> BlockValues::country_pairs(std::string_view key) const {
    auto list = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>::make();
    for (auto entry : entries(key)) {
        if (entry.empty()) continue;
        const CountryPair p = read_country_pair(entry);
        // The two country ids fill a MAP_POSITION's x and y only as storage.
        list->extend(model::MAP_POSITION::make(p.first, p.second));
    }
    return list;
}

model::Ref<model::MAP_POSITION> BlockValues::first_position(std::string_view key) const {
    // Only the key's single value is read and trimmed, so later entries under the same key are
    // ignored.
    const Position p = read_position(trim(value(key)));
    return model::MAP_POSITION::make(p.x, p.y);
}

}  // namespace scripts::load
