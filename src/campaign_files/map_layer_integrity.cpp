#include "campaign_files/map_layer_integrity.hpp"

#include <utility>

#include "campaign_files/map_cells.hpp"
#include "model/map_object.hpp"
#include "model/weather.hpp"

namespace campaign_files {

namespace {

using model::GAME_OBJECT;
using model::RESOURCE;
using model::TERRAIN;
using model::TILE;
using ObjectMap = model::MAP<model::Ref<GAME_OBJECT>>;

constexpr std::int32_t water = 2;
constexpr std::int32_t road_id = 11, rail_id = 12;
constexpr std::int32_t impassable = -1;
constexpr std::int32_t neutral_country = 7;

// What the rules read of a tile: a cell without a TILE is no surface and no
// owner.
struct TileFacts {
    std::int32_t type = 0;
    std::int32_t owner = 0;
};

TileFacts facts_at(const ObjectMap* tiles, std::int32_t x, std::int32_t y) {
    if (!tiles || !tiles->valid(x, y)) return {};
    const TILE* tile = cells::as<TILE>(tiles->item_at(x, y));
    return tile ? TileFacts{tile->type_id(), tile->country_id()} : TileFacts{};
}

// The fit rules, one cell at a time: whether the entry goes. An entry of
// another class than the rule reads counts as nothing and stays.
bool river_goes(const TileFacts& tile, GAME_OBJECT& entry) {
    const TERRAIN* river = cells::as<TERRAIN>(&entry);
    return river && river->type_id() != tile.type;
}

// Terrain, road and rail: nothing on water. A road or rail that stays gets
// its id (0: none to give).
bool land_entry_goes(const TileFacts& tile, GAME_OBJECT& entry, std::int32_t id) {
    TERRAIN* terrain = cells::as<TERRAIN>(&entry);
    if (!terrain) return false;
    if (tile.type == water) return true;
    if (id != 0 && terrain->id() != id) terrain->set_id(id);
    return false;
}

bool resource_goes(std::int32_t x, std::int32_t y, std::int32_t map_width, std::int32_t map_height,
                   const TileFacts& tile, GAME_OBJECT& entry, GAME_OBJECT* terrain_entry) {
    const RESOURCE* resource = cells::as<RESOURCE>(&entry);
    if (!resource) return false;
    // A resource under impassable terrain always stays.
    if (const TERRAIN* terrain = cells::as<TERRAIN>(terrain_entry))
        if (terrain->movement_cost() == impassable) return false;
    if (tile.owner == 0 || resource->type_id() != tile.type) return true;
    const std::int32_t id = resource->id();
    // Only oil, mines and villages may lie on the border ring.
    const bool ring_kind = id == 0 || (id >= 4 && id <= 7);
    if (ring_kind && cells::border_ring(x, y, map_width, map_height)) return true;
    return tile.owner == neutral_country && id == 5;
}

bool weather_goes(std::int32_t x, std::int32_t y, std::int32_t map_height, std::int32_t zone, std::int32_t zones) {
    return zone != 0 && (zone > zones || cells::foot_tile(x, y, map_height));
}

std::int32_t zone_count(const model::CAMPAIGN& campaign) {
    return campaign.weather_zone_list() ? campaign.weather_zone_list()->count() : 0;
}

// Walks the layer's cells, rows outer, and clears those the rule rejects;
// the foot tiles always. `rule` (x, y, tile, entry) answers whether the
// entry goes.
template <class Rule>
void walk_layer(model::CAMPAIGN& campaign, const model::Ref<ObjectMap>& layer, std::int32_t map_width,
                std::int32_t map_height, Rule&& rule) {
    if (!layer) return;
    ObjectMap& map = *layer;
    const ObjectMap* tiles = campaign.tile_map().get();
    const cells::Extent<ObjectMap> extent(&map, map_width, map_height);
    for (std::int32_t y = 0; y < extent.height; ++y)
        for (std::int32_t x = 0; x < extent.width; ++x) {
            const model::Ref<GAME_OBJECT>& entry = map.item_at(x, y);
            if (!entry) continue;
            if (cells::foot_tile(x, y, map_height) || rule(x, y, facts_at(tiles, x, y), *entry))
                map.put_at(model::Ref<GAME_OBJECT>{}, x, y);
        }
}

void walk_land_layer(model::CAMPAIGN& campaign, const model::Ref<ObjectMap>& layer, std::int32_t map_width,
                     std::int32_t map_height, std::int32_t id) {
    walk_layer(campaign, layer, map_width, map_height,
               [id](std::int32_t, std::int32_t, const TileFacts& tile, GAME_OBJECT& entry) {
                   return land_entry_goes(tile, entry, id);
               });
}

}  // namespace

void verify_integrity_of_river_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_layer(campaign, campaign.river_map(), map_width, map_height,
               [](std::int32_t, std::int32_t, const TileFacts& tile, GAME_OBJECT& entry) {
                   return river_goes(tile, entry);
               });
}

void verify_integrity_of_terrain_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_land_layer(campaign, campaign.terrain_map(), map_width, map_height, 0);
}

void verify_integrity_of_road_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_land_layer(campaign, campaign.road_map(), map_width, map_height, road_id);
}

void verify_integrity_of_rail_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_land_layer(campaign, campaign.rail_map(), map_width, map_height, rail_id);
}

void verify_integrity_of_resource_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    const ObjectMap* terrain_map = campaign.terrain_map().get();
    walk_layer(campaign, campaign.resource_map(), map_width, map_height,
               [&](std::int32_t x, std::int32_t y, const TileFacts& tile, GAME_OBJECT& entry) {
                   GAME_OBJECT* terrain =
                       terrain_map && terrain_map->valid(x, y) ? terrain_map->item_at(x, y).get() : nullptr;
                   return resource_goes(x, y, map_width, map_height, tile, entry, terrain);
               });
}

void verify_integrity_of_weather_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    const model::Ref<model::MAP<std::int32_t>>& layer = campaign.weather_map();
    if (!layer) return;
    model::MAP<std::int32_t>& map = *layer;
    const std::int32_t zones = zone_count(campaign);
    const cells::Extent<model::MAP<std::int32_t>> extent(&map, map_width, map_height);
    for (std::int32_t y = 0; y < extent.height; ++y)
        for (std::int32_t x = 0; x < extent.width; ++x)
            if (weather_goes(x, y, map_height, map.item_at(x, y), zones)) map.put_at(0, x, y);
}

void verify_integrity_of_map_layers(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
                                    bool with_weather) {
    ObjectMap* const layers[] = {campaign.river_map().get(), campaign.terrain_map().get(), campaign.road_map().get(),
                                 campaign.rail_map().get(), campaign.resource_map().get()};
    model::MAP<std::int32_t>* weather = with_weather ? campaign.weather_map().get() : nullptr;
    const ObjectMap* tiles = campaign.tile_map().get();
    // One walk needs every layer of the map's size; otherwise each walks
    // its own part.
    bool one_size = tiles && tiles->width() == map_width && tiles->height() == map_height;
    for (const ObjectMap* layer : layers)
        one_size = one_size && layer && layer->width() == map_width && layer->height() == map_height;
    if (weather) one_size = one_size && weather->width() == map_width && weather->height() == map_height;
    if (!one_size) {
        verify_integrity_of_river_map(campaign, map_width, map_height);
        verify_integrity_of_terrain_map(campaign, map_width, map_height);
        verify_integrity_of_road_map(campaign, map_width, map_height);
        verify_integrity_of_rail_map(campaign, map_width, map_height);
        verify_integrity_of_resource_map(campaign, map_width, map_height);
        if (with_weather) verify_integrity_of_weather_map(campaign, map_width, map_height);
        return;
    }
    ObjectMap& rivers = *layers[0];
    ObjectMap& terrains = *layers[1];
    ObjectMap& roads = *layers[2];
    ObjectMap& rails = *layers[3];
    ObjectMap& resources = *layers[4];
    const std::int32_t zones = zone_count(campaign);
    const model::Ref<GAME_OBJECT> nothing;
    // Each rule reads only its own cell of the tile map and of its layers,
    // and the resource rule the terrain of its cell, repaired just before:
    // cell by cell gives what layer after layer gives.
    for (std::int32_t y = 0; y < map_height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(map_width);
        for (std::int32_t x = 0; x < map_width; ++x) {
            const std::size_t i = row + static_cast<std::size_t>(x);
            // Read through the const view: writing access would note the cell
            // as changed.
            GAME_OBJECT* river = std::as_const(rivers).items()[i].get();
            GAME_OBJECT* terrain = std::as_const(terrains).items()[i].get();
            GAME_OBJECT* road = std::as_const(roads).items()[i].get();
            GAME_OBJECT* rail = std::as_const(rails).items()[i].get();
            GAME_OBJECT* resource = std::as_const(resources).items()[i].get();
            if (weather && weather_goes(x, y, map_height, std::as_const(*weather).items()[i], zones))
                weather->put_at(0, x, y);
            if (!river && !terrain && !road && !rail && !resource) continue;
            const bool foot = cells::foot_tile(x, y, map_height);
            const TILE* tile_object = cells::as<TILE>(tiles->items()[i]);
            const TileFacts tile = tile_object ? TileFacts{tile_object->type_id(), tile_object->country_id()}
                                               : TileFacts{};
            if (river && (foot || river_goes(tile, *river))) rivers.put_at(nothing, x, y);
            if (terrain && (foot || land_entry_goes(tile, *terrain, 0))) {
                terrains.put_at(nothing, x, y);
                terrain = nullptr;
            }
            if (road && (foot || land_entry_goes(tile, *road, road_id)))
                roads.put_at(nothing, x, y);
            if (rail && (foot || land_entry_goes(tile, *rail, rail_id)))
                rails.put_at(nothing, x, y);
            if (resource && (foot || resource_goes(x, y, map_width, map_height, tile,
                                                   *resource, terrain)))
                resources.put_at(nothing, x, y);
        }
    }
}

}  // namespace campaign_files
