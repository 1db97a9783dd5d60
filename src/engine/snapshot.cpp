/*
 * Copies the campaign's tile map, country records and object-layer flags into the flat arrays
 * declared in snapshot.hpp, cropped to the engine's map size. read_tiles and read_layer_flags fill
 * buffers the caller owns, so a reading can be refilled in place, while tile_snapshot and
 * layer_flags wrap them for single use. Each map reader fails when the campaign lacks the map or
 * holds a smaller one. Cells without a suitable object keep their defaults. The country table
 * holds rows for ids 0 to 65.
 */
#include "engine/snapshot.hpp"

#include <string>

#include "engine/guard.hpp"

namespace engine {

using namespace model;

// Exact type checks come first so that common layer objects skip the dynamic_cast: RESOURCE and
// FORTIFICATION count directly and TERRAIN never does. Any other type falls to dynamic_cast, so
// heirs of RESOURCE count too.
bool detail::is_resource(const GAME_OBJECT& object) {
    const TypeInfo* type = &object.type();
    if (type == &RESOURCE::type_info() || type == &FORTIFICATION::type_info()) return true;
    if (type == &TERRAIN::type_info()) return false;
    return dynamic_cast<const RESOURCE*>(&object) != nullptr;
}

detail::TileSnapshot GAME::tile_snapshot() const {
    detail::TileSnapshot s;
    read_tiles(s);
    return s;
}

void GAME::read_tiles(detail::TileSnapshot& s) const {
    const auto& tiles = the_campaign().tile_map();
    if (!tiles) fail("the campaign has no tile map");
    // A larger tile map is accepted, and only its top-left map_width_ by map_height_ part is read.
    if (tiles->width() < map_width_ || tiles->height() < map_height_)
        fail("the tile map is " + std::to_string(tiles->width()) + " by " + std::to_string(tiles->height()) +
             ", smaller than the engine's map of " + std::to_string(map_width_) + " by " +
             std::to_string(map_height_));
    s.width = map_width_;
    s.height = map_height_;
    const std::size_t n = static_cast<std::size_t>(map_width_) * static_cast<std::size_t>(map_height_);
    // A cell with no item, or with an item that is not a TILE, keeps no_tile and zeros in every
    // array.
    s.type.assign(n, detail::no_tile);
    s.owner.assign(n, 0);
    s.control.assign(n, 0);
    s.edge.assign(n, 0);
    s.movement_cost.assign(n, 0);
    const auto& items = tiles->items();
    const TypeInfo* tile_type = &TILE::type_info();
    for (std::int32_t y = 0; y < map_height_; ++y)
        for (std::int32_t x = 0; x < map_width_; ++x) {
            // The item is found with the tile map's own width as stride, while s.index uses
            // map_width_. For example, with a tile map 10 wide and an engine map 8 wide, cell
            // (3,2) is item 23 but snapshot entry 19.
            const Object* object = items[static_cast<std::size_t>(y) * static_cast<std::size_t>(tiles->width()) +
                                         static_cast<std::size_t>(x)]
                                       .get();
            if (!object) continue;
            // The same exact-type shortcut: a plain TILE is cast statically, and only other types
            // pay for dynamic_cast.
            const TILE* tile = &object->type() == tile_type ? static_cast<const TILE*>(object)
                                                             : dynamic_cast<const TILE*>(object);
            if (!tile) continue;
            const std::size_t i = s.index(x, y);
            const std::int32_t t = tile->type_id();
            // Type ids outside 1..3 become 0. So 0 means a tile of some other type, and no_tile
            // means no tile at all.
            s.type[i] = static_cast<std::uint8_t>(t >= 1 && t <= 3 ? t : 0);
            s.owner[i] = tile->country_id();
            s.control[i] = tile->control_id();
            s.edge[i] = static_cast<std::uint32_t>(tile->edge_id());
            s.movement_cost[i] = tile->movement_cost();
        }
}

detail::CountryRow GAME::country_row(std::int32_t id) const {
    detail::CountryRow row;
    // Ids outside 0..65 give a row whose valid is false, which CountryTable::find reports as null.
    if (id < 0 || id > 65) return row;
    const COUNTRY* c = nullptr;
    if (id == 0) {
        // Id 0 is read through country(0) rather than from the campaign's country array.
        c = &country(0);
    } else if (const auto& countries = the_campaign().country_array(); countries && countries->valid_index(id)) {
        c = countries->item(id).get();
    }
    if (!c) return row;
    row.valid = true;
    // Only a mobilization of exactly 100 counts as full; 99 or 101 gives false.
    row.fully_mobilized = c->mobilization() == 100;
    row.surrendered = c->surrendered();
    row.annexed = c->annexed();
    row.cooperative = c->cooperative();
    row.alignment = c->alignment();
    row.parent_id = c->parent_id();
    row.axis_parent_id = c->axis_parent_id();
    row.allied_parent_id = c->allied_parent_id();
    row.occupier_id = c->occupier_id();
    row.max_occupational_efficiency = c->max_occupational_efficiency();
    return row;
}

detail::CountryTable GAME::country_table() const {
    detail::CountryTable table;
    // One row per id, matching the 66 entries of CountryTable::rows.
    for (std::int32_t id = 0; id <= 65; ++id) table.rows[static_cast<std::size_t>(id)] = country_row(id);
    return table;
}

std::vector<std::uint8_t> GAME::layer_flags(const Ref<MAP<Ref<GAME_OBJECT>>>& layer,
                                            bool (*wanted)(const GAME_OBJECT&)) const {
    std::vector<std::uint8_t> flags;
    read_layer_flags(layer, wanted, flags);
    return flags;
}

void GAME::read_layer_flags(const Ref<MAP<Ref<GAME_OBJECT>>>& layer, bool (*wanted)(const GAME_OBJECT&),
                            std::vector<std::uint8_t>& flags) const {
    if (!layer) fail("the campaign lacks a layer map");
    if (layer->width() < map_width_ || layer->height() < map_height_) fail("a layer map is smaller than the map");
    // Every cell starts at 0 and gets 1 only where a wanted object stands. The layout is row-major
    // with map_width_ as stride, like TileSnapshot::index, while the layer's items are read with
    // the layer's own width.
    flags.assign(static_cast<std::size_t>(map_width_) * static_cast<std::size_t>(map_height_), 0);
    const auto& items = layer->items();
    for (std::int32_t y = 0; y < map_height_; ++y)
        for (std::int32_t x = 0; x < map_width_; ++x) {
            const auto& object = items[static_cast<std::size_t>(y) * static_cast<std::size_t>(layer->width()) +
                                       static_cast<std::size_t>(x)];
            if (object && wanted(*object))
                flags[static_cast<std::size_t>(y) * static_cast<std::size_t>(map_width_) +
                      static_cast<std::size_t>(x)] = 1;
        }
}

}  // namespace engine
