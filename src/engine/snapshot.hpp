// Flat copies of what the region fills, floods and path searches read: the
// tiles' fields in row-major arrays and the countries' fields by id. Taking
// them once per computation keeps the inner loops to array reads.
//
// A cell whose tile-map item is not a TILE, or a country id that names no
// record, is marked; the searches hand such a case to the operation that
// would read it as written, which fails with its own log line.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/map_object.hpp"
#include "model/map_position.hpp"

namespace engine::detail {

constexpr std::uint8_t no_tile = 255;

struct TileSnapshot {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> type;  // the surface type 1 to 3, 0 for any other value, or no_tile
    std::vector<std::int32_t> owner;
    std::vector<std::int32_t> control;
    std::vector<std::uint32_t> edge;
    std::vector<std::int32_t> movement_cost;

    std::size_t index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

struct CountryRow {
    bool valid = false;
    bool fully_mobilized = false;
    bool surrendered = false;
    bool annexed = false;
    bool cooperative = false;
    std::int32_t alignment = 0;
    std::int32_t parent_id = 0;
    std::int32_t axis_parent_id = 0;
    std::int32_t allied_parent_id = 0;
    std::int32_t occupier_id = 0;
    std::int32_t max_occupational_efficiency = 0;
};

struct CountryTable {
    std::array<CountryRow, 66> rows;

    // The row of a country id, or null when the campaign holds no record for it.
    const CountryRow* find(std::int32_t id) const {
        if (id < 0 || id > 65) return nullptr;
        const CountryRow& row = rows[static_cast<std::size_t>(id)];
        return row.valid ? &row : nullptr;
    }
};

// What the region fills read, taken once for one map or for all seven.
struct ConnectivityInput {
    TileSnapshot tiles;
    CountryTable countries;
    std::vector<std::uint8_t> resources;  // a RESOURCE stands on the cell
    bool axis_turn = false;
};

// What the resource strength floods read, taken once for a side's pass (the
// pass changes only the resources' strengths).
struct ResourceLayers {
    TileSnapshot tiles;
    CountryTable countries;
    std::vector<model::RESOURCE*> resource;   // the RESOURCE on each cell, or null
    std::vector<std::uint8_t> impassable;     // terrain of movement cost -1
    std::vector<std::uint32_t> rail;          // the rail's edge id, 0 without rail
    std::vector<std::uint32_t> resource_cells;  // cells holding a resource, column by column
};

// The work data of the convoy search, kept from one search to the next so
// that its memory is reused: what the search needs of each tile, read afresh
// for every search, and what the search has found.
struct ConvoyScratch {
    static constexpr std::uint8_t open = 1;     // ships may enter the tile
    static constexpr std::uint8_t water = 2;    // steps out of it face the coastline of the tile entered
    static constexpr std::uint8_t missing = 4;  // no tile stands there
    std::vector<std::uint8_t> info;
    std::vector<std::uint8_t> mask;  // the directions the naval step rule blocks into the tile
    std::vector<std::int32_t> step;  // the tile's movement cost, as the search counts it
    static constexpr std::uint8_t visited = 1;
    static constexpr std::uint8_t pending = 2;
    std::vector<std::uint8_t> flags;
    std::vector<std::int64_t> cost;
    std::vector<float> distance;
    std::vector<std::int32_t> from;  // the predecessor's take-up, -1 the start
    // The position objects taken up by the search, in order.
    std::vector<model::Ref<model::MAP_POSITION>> taken;
    // The walk back: the first edge leading to each position, from 1; 0 none.
    std::vector<std::int32_t> first_edge;
};

}  // namespace engine::detail
