#include "campaign_files/map_layer_integrity.hpp"

#include "campaign_files/map_cells.hpp"
#include "model/records/map_object.hpp"
#include "model/records/weather.hpp"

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

// Walks the layer's cells, rows outer, and clears those the rule rejects;
// the foot tiles always. `rule` (x, y, tile, entry) answers whether the
// entry goes, and may repair one that stays.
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

// Terrain, road and rail: nothing on water.
template <class Repair>
void walk_land_layer(model::CAMPAIGN& campaign, const model::Ref<ObjectMap>& layer, std::int32_t map_width,
                     std::int32_t map_height, Repair&& repair) {
    walk_layer(campaign, layer, map_width, map_height,
               [&](std::int32_t, std::int32_t, const TileFacts& tile, GAME_OBJECT& entry) {
                   TERRAIN* terrain = cells::as<TERRAIN>(&entry);
                   if (!terrain) return false;
                   if (tile.type == water) return true;
                   repair(*terrain);
                   return false;
               });
}

}  // namespace

void verify_integrity_of_river_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_layer(campaign, campaign.river_map(), map_width, map_height,
               [](std::int32_t, std::int32_t, const TileFacts& tile, GAME_OBJECT& entry) {
                   const TERRAIN* river = cells::as<TERRAIN>(&entry);
                   return river && river->type_id() != tile.type;
               });
}

void verify_integrity_of_terrain_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_land_layer(campaign, campaign.terrain_map(), map_width, map_height, [](TERRAIN&) {});
}

void verify_integrity_of_road_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_land_layer(campaign, campaign.road_map(), map_width, map_height, [](TERRAIN& road) {
        if (road.id() != road_id) road.set_id(road_id);
    });
}

void verify_integrity_of_rail_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_land_layer(campaign, campaign.rail_map(), map_width, map_height, [](TERRAIN& rail) {
        if (rail.id() != rail_id) rail.set_id(rail_id);
    });
}

void verify_integrity_of_resource_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    const ObjectMap* terrain_map = campaign.terrain_map().get();
    walk_layer(campaign, campaign.resource_map(), map_width, map_height,
               [&](std::int32_t x, std::int32_t y, const TileFacts& tile, GAME_OBJECT& entry) {
                   const RESOURCE* resource = cells::as<RESOURCE>(&entry);
                   if (!resource) return false;
                   // A resource under impassable terrain always stays.
                   if (terrain_map && terrain_map->valid(x, y))
                       if (const TERRAIN* terrain = cells::as<TERRAIN>(terrain_map->item_at(x, y)))
                           if (terrain->movement_cost() == impassable) return false;
                   if (tile.owner == 0 || resource->type_id() != tile.type) return true;
                   const std::int32_t id = resource->id();
                   // Only oil, mines and villages may lie on the border ring.
                   const bool ring_kind = id == 0 || (id >= 4 && id <= 7);
                   if (ring_kind && cells::border_ring(x, y, map_width, map_height)) return true;
                   return tile.owner == neutral_country && id == 5;
               });
}

void verify_integrity_of_weather_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    const model::Ref<model::MAP<std::int32_t>>& layer = campaign.weather_map();
    if (!layer) return;
    model::MAP<std::int32_t>& map = *layer;
    const std::int32_t zones = campaign.weather_zone_list() ? campaign.weather_zone_list()->count() : 0;
    const cells::Extent<model::MAP<std::int32_t>> extent(&map, map_width, map_height);
    for (std::int32_t y = 0; y < extent.height; ++y)
        for (std::int32_t x = 0; x < extent.width; ++x) {
            const std::int32_t zone = map.item_at(x, y);
            if (zone != 0 && (zone > zones || cells::foot_tile(x, y, map_height))) map.put_at(0, x, y);
        }
}

}  // namespace campaign_files
