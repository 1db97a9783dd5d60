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

}  // namespace engine::detail
