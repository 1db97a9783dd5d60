/*
 * Builds id-indexed name tables by looking up each key of a fixed key list in the given
 * localisation texts, in key-list order. The results are wrapped in a NameArray whose first id is
 * the given lower bound. Nothing is cached, so each call reads the texts anew.
 */
#include "texts/localized_id_names.hpp"

#include <span>

namespace texts {

namespace {

// Element i holds the text of keys[i], so with lower 1 the key at index 0 answers id 1.
NameArray names_of(const LOCALIZATION_TEXT& texts, std::span<const std::string_view> keys, std::int32_t lower) {
    std::vector<std::string> names;
    names.reserve(keys.size());
    for (std::string_view key : keys) names.push_back(texts.localized_text(key));
    return NameArray(lower, std::move(names));
}

}  // namespace

const std::string& NameArray::item(std::int32_t id) const {
    static const std::string none;
    // Out-of-range ids get a reference to the static empty string, which outlives the call; id -
    // lower_ maps surface id 3 with lower 1 to index 2.
    return valid_index(id) ? names_[static_cast<std::size_t>(id - lower_)] : none;
}

NameArray country_name(const LOCALIZATION_TEXT& texts) { return names_of(texts, country_name_keys, 0); }
NameArray terrain_name(const LOCALIZATION_TEXT& texts) { return names_of(texts, terrain_name_keys, 0); }
NameArray resource_name(const LOCALIZATION_TEXT& texts) { return names_of(texts, resource_name_keys, 0); }
NameArray unit_type_name(const LOCALIZATION_TEXT& texts) { return names_of(texts, unit_type_name_keys, 0); }
NameArray technology_name(const LOCALIZATION_TEXT& texts) { return names_of(texts, technology_name_keys, 0); }
NameArray alignment_name(const LOCALIZATION_TEXT& texts) { return names_of(texts, alignment_name_keys, 0); }
NameArray surface_type_name(const LOCALIZATION_TEXT& texts) { return names_of(texts, surface_type_name_keys, 1); }

model::DirectionNames direction_names(const LOCALIZATION_TEXT& texts) {
    const std::string north = texts.localized_text("#NORTH=");
    const std::string east = texts.localized_text("#EAST=");
    const std::string south = texts.localized_text("#SOUTH=");
    const std::string west = texts.localized_text("#WEST=");
    // Clockwise from north: N, NE, E, SE, S, SW, W, NW; the diagonals put the north or south word
    // first.
    return {north, north + " " + east, east, south + " " + east, south, south + " " + west, west, north + " " + west};
}

}  // namespace texts
