// Bounded look-ups of the campaign's layers and records for the map drawing.
// A position outside a layer, an empty cell and an object of another class
// than the layer holds all answer null; so does a country id without a record.
// The drawing looks up every visible cell in every pass and every tile for
// the mini map: the casts compare record types before any dynamic cast.
#pragma once

#include <cstdint>

#include "engine/record_cast.hpp"
#include "model/records/campaign.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "model/records/unit.hpp"

namespace render {

inline const model::GAME_OBJECT* object_at(const model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>>& map, std::int32_t x,
                                           std::int32_t y) {
    if (!map || !map->valid(x, y)) return nullptr;
    return map->item_at(x, y).get();
}

inline const model::TILE* tile_at(const model::CAMPAIGN& c, std::int32_t x, std::int32_t y) {
    return engine::record_cast<const model::TILE>(object_at(c.tile_map(), x, y));
}

inline const model::RESOURCE* resource_at(const model::CAMPAIGN& c, std::int32_t x, std::int32_t y) {
    return engine::record_cast<const model::RESOURCE>(object_at(c.resource_map(), x, y));
}

inline const model::UNIT* unit_at(const model::CAMPAIGN& c, std::int32_t x, std::int32_t y) {
    return engine::record_cast<const model::UNIT>(object_at(c.unit_map(), x, y));
}

inline const model::MAP_TEXT* text_at(const model::CAMPAIGN& c, std::int32_t x, std::int32_t y) {
    const auto& map = c.text_map();
    if (!map || !map->valid(x, y)) return nullptr;
    return map->item_at(x, y).get();
}

// The object of a layer pass's map: a tile on the tile map, a resource on
// the resource map, a unit on the unit map, any map object elsewhere.
inline const model::GAME_OBJECT* layer_object_at(const model::CAMPAIGN& c,
                                                 const model::MAP<model::Ref<model::GAME_OBJECT>>& map, std::int32_t x,
                                                 std::int32_t y) {
    if (!map.valid(x, y)) return nullptr;
    const model::GAME_OBJECT* o = map.item_at(x, y).get();
    if (!o) return nullptr;
    if (&map == c.tile_map().get()) return engine::record_cast<const model::TILE>(o);
    if (&map == c.resource_map().get()) return engine::record_cast<const model::RESOURCE>(o);
    if (&map == c.unit_map().get()) return engine::record_cast<const model::UNIT>(o);
    return o;
}

// The record of a country id; id 0, the sea, has none.
inline const model::COUNTRY* country_of(const model::CAMPAIGN& c, std::int32_t id) {
    const auto& countries = c.country_array();
    if (!countries || id < countries->lower() || id > countries->upper()) return nullptr;
    return countries->item(id).get();
}

// A unit drawn facing the other way: bit 5 of its edge mask.
inline bool mirrored(const model::UNIT& u) { return (u.edge_id() & 32) != 0; }

}  // namespace render
