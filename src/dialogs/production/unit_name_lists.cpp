/*
 * Keeps a country's per-type unit name lists and its HQ list in step with the names its units
 * bear, and builds the name choices that dialogs offer from those lists. The lists hold names in
 * E's encoded form while callers pass plain names, so each comparison either decodes the list
 * entry or encodes the plain name first. free_name_lines produces the list positions that
 * choose_unit_name later reads back. Both must therefore be called with the same build record and
 * unit type.
 */
#include "dialogs/production/unit_name_lists.hpp"

#include "model/e.hpp"
#include "support/failure.hpp"
#include "support/text.hpp"

#include <algorithm>
#include <unordered_set>

namespace dialogs {

namespace E = model::E;

bool unit_name_accepted(const engine::GAME& game, const model::UNIT& unit, const std::string& new_name) {
    // An unchanged or empty name is accepted before any other unit is looked at.
    if (new_name == unit.name() || new_name.empty()) return true;
    // For an HQ, a clash with the build list refuses the name even when no unit on the map bears
    // it.
    if (unit.id() == model::UNIT_ID_CONSTANTS::hq &&
        game.build_list_has_unit_name(unit.country_id(), unit.id(), new_name))
        return false;
    return !game.has_unit_name(unit.country_id(), unit.id(), new_name);
}

std::string cleaned_unit_name(std::string typed) {
    std::erase(typed, '*');
    return std::string(support::trim(typed));
}

model::UNIT* matching_unit_name_on_map(const model::CAMPAIGN& campaign, std::int32_t map_width,
                                       std::int32_t map_height, std::int32_t country_id, std::int32_t unit_id,
                                       const std::string& name) {
    const auto& units = campaign.unit_map();
    if (!units) return nullptr;
    // Scanning stops at the smaller of the given size and the unit map's own, so neither bound
    // runs past the other.
    const std::int32_t width = std::min(map_width, units->width()), height = std::min(map_height, units->height());
    // The odd-column skip tests map_height, not the clamped height, so on a unit map shorter than
    // map_height no cell is skipped.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            // The odd columns have one tile fewer.
            if (x % 2 == 1 && y == map_height - 1) continue;
            auto* unit = dynamic_cast<model::UNIT*>(units->item_at(x, y).get());
            if (unit && unit->country_id() == country_id && unit->id() == unit_id && unit->name() == name) return unit;
        }
    return nullptr;
}

void keep_unit_name_lists(const engine::GAME& game, model::COUNTRY& country, const model::UNIT& unit,
                          const std::string& old_name, const std::string& new_name) {
    const model::Ref<model::UNIT_BUILD_STRUCT>& build = country.unit_build_info();
    if (!build) throw support::Failure("a country has no unit build information");
    const std::string encoded_new = E::encoded_string(new_name);
    if (unit.id() == model::UNIT_ID_CONSTANTS::hq) {
        const auto* hq = dynamic_cast<const model::LAND_UNIT*>(&unit);
        if (!hq) throw support::Failure("an HQ that is not a land unit");
        const auto& hqs = build->hq_list();
        if (!hqs) throw support::Failure("a country has no HQ list");
        // Every entry matching both the old name and the unit's rating is renamed, not just the
        // first; an entry with the same name but another rating stays as it was.
        for (const auto& entry : hqs->items())
            if (entry && E::decoded_string(entry->name()) == old_name &&
                E::decoded_integer(entry->rating()) == hq->hq_rating())
                entry->set_name(encoded_new);
        // An empty new name adds no entry, and neither does a name that build_list_has_unit_name
        // already finds.
        if (!new_name.empty() && !game.build_list_has_unit_name(country.id(), unit.id(), new_name))
            hqs->extend(model::HQ_STRUCT::make(encoded_new, E::encoded_integer(hq->hq_rating())));
        return;
    }
    const auto& name_array = build->name_array();
    if (!name_array) throw support::Failure("a country has no unit name lists");
    const auto& names = name_array->item(unit.id());
    if (!names) throw support::Failure("a country has no name list for a unit kind");
    // The old name is encoded once, so entries are compared in their stored form rather than
    // decoded one by one.
    const std::string encoded_old = E::encoded_string(old_name);
    // List positions are 1-based, running from 1 to count().
    for (std::int32_t i = 1; i <= names->count(); ++i) {
        const auto& entry = names->i_th(i);
        if (entry && entry->text() == encoded_old) {
            // In place, where the old name stood.
            static_cast<model::LINKED_LIST<model::Ref<model::STRING_8>>&>(*names).put_i_th(
                model::STRING_8::make(encoded_new), i);
            return;
        }
    }
    // Reached only when no entry held the old name; an empty new name then leaves the list
    // unchanged.
    if (!new_name.empty()) names->extend(model::STRING_8::make(encoded_new));
}

std::vector<NameLine> free_name_lines(const engine::GAME& game, const model::UNIT_BUILD_STRUCT& build,
                                      std::int32_t country_id, std::int32_t t) {
    std::vector<NameLine> lines;
    // One set of names in use, looked up per entry, instead of a map walk for each name.
    const std::unordered_set<std::string> in_use = game.unit_names_in_use(country_id, t);
    if (t == model::UNIT_ID_CONSTANTS::hq) {
        const auto& hqs = build.hq_list();
        if (!hqs) throw support::Failure("a country has no HQ list");
        for (std::int32_t i = 1; i <= hqs->count(); ++i) {
            const auto& entry = hqs->i_th(i);
            // A null HQ entry is a failure here rather than a skipped line.
            if (!entry) throw support::Failure("an HQ list holds an empty entry");
            const std::string name = E::decoded_string(entry->name());
            // The line keeps the list index, not its own index: with the second of three names in
            // use, the lines hold positions 1 and 3.
            if (in_use.count(name)) continue;
            lines.push_back({name + "(" + std::to_string(E::decoded_integer(entry->rating())) + ")", i});
        }
        return lines;
    }
    const auto& lists = build.name_array();
    if (!lists || !lists->valid_index(t) || !lists->item(t)) throw support::Failure("a country has no name list");
    const auto& names = lists->item(t);
    for (std::int32_t i = 1; i <= names->count(); ++i) {
        std::string name = E::decoded_string(model::text_of(names->i_th(i)));
        if (in_use.count(name)) continue;
        lines.push_back({std::move(name), i});
    }
    return lines;
}

void choose_unit_name(const engine::GAME& game, const model::UNIT_BUILD_STRUCT& build, std::int32_t country_id,
                      std::int32_t t, const std::vector<std::int32_t>& positions, int line,
                      UnitNameChoice& choice) {
    // A negative line, or one at or past positions.size(), means nothing is selected.
    if (line < 0 || static_cast<std::size_t>(line) >= positions.size()) {
        choice.name = "";
        choice.rating = rating_without_name;
    } else {
        const std::int32_t i = positions[static_cast<std::size_t>(line)];
        if (t == model::UNIT_ID_CONSTANTS::hq) {
            // The HQ list and name array are read without checks, so positions must come from
            // free_name_lines over the same build record and type, which has already failed on a
            // missing list.
            const auto& entry = build.hq_list()->i_th(i);
            choice.name = E::decoded_string(entry->name());
            choice.rating = E::decoded_integer(entry->rating());
        } else {
            choice.name = E::decoded_string(model::text_of(build.name_array()->item(t)->i_th(i)));
        }
    }
    const auto& limits = build.limit_array();
    if (!limits || !limits->valid_index(t)) throw support::Failure("a country has no build limits");
    // Computed in every case, even when no line is chosen: a limit of 5 with 3 units of the type
    // on the map gives 2.
    choice.available = E::decoded_integer(limits->item(t)) - game.number_of_unit_type(country_id, t);
}

}  // namespace dialogs
