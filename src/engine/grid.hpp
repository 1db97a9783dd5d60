// Geometry of the staggered grid and the coastline step rules.
//
// Odd columns sit half a tile lower than even ones. Directions run clockwise
// from 0 North to 7 North West; the four diagonal neighbours depend on the
// parity of the column, the four straight ones do not.
//
// A land and water tile carries sixteen coastline flags (bits 0 to 15 of its
// `edge_id`). Three rules read them: the land step rule (flags of the tile
// left, with releasing sets that reopen a step), the land-to-water rule and the
// naval step rule (flags of the tile entered). A rule blocks a step in
// direction d when the tile holds both flags of one of d's blocking pairs and
// all four flags of none of d's releasing sets.
#pragma once

#include <array>
#include <cstdint>

namespace engine::grid {

constexpr int north = 0;
constexpr int north_east = 1;
constexpr int east = 2;
constexpr int south_east = 3;
constexpr int south = 4;
constexpr int south_west = 5;
constexpr int west = 6;
constexpr int north_west = 7;

struct Offset {
    int dx;
    int dy;
};

// Offsets of the eight neighbours, by direction, for an even and an odd column.
constexpr std::array<Offset, 8> even_offsets{{{0, -1}, {1, -1}, {2, 0}, {1, 0}, {0, 1}, {-1, 0}, {-2, 0}, {-1, -1}}};
constexpr std::array<Offset, 8> odd_offsets{{{0, -1}, {1, 0}, {2, 0}, {1, 1}, {0, 1}, {-1, 1}, {-2, 0}, {-1, 0}}};

constexpr bool is_odd(std::int32_t x) { return (x & 1) != 0; }

constexpr Offset offset(std::int32_t x, int direction) {
    return is_odd(x) ? odd_offsets[static_cast<std::size_t>(direction)]
                     : even_offsets[static_cast<std::size_t>(direction)];
}

// Visiting orders: diagonals first (the neighbour tile queries, the region
// fills, the distance searches, the convoy search) or straight ones first
// (map control and resource strength).
constexpr std::array<int, 8> diagonal_first{north_east, south_east, south_west, north_west, north, east, south, west};
constexpr std::array<int, 8> straight_first{north, east, south, west, north_east, south_east, south_west, north_west};

// The neighbour of (x, y) in a direction when it lies in the map's interior
// as the neighbour queries and the land fills see it: never column 0, column
// w - 1, row h - 1, or row 0 of an even column. Only the tests of the step's
// own row of the table are made, so `(x, y)` itself must be inside.
inline bool interior_neighbour(std::int32_t x, std::int32_t y, int direction, std::int32_t w, std::int32_t h,
                               std::int32_t& nx, std::int32_t& ny) {
    const Offset o = offset(x, direction);
    nx = x + o.dx;
    ny = y + o.dy;
    const bool odd = is_odd(x);
    switch (direction) {
        case north_east: return nx < w - 1 && (odd ? ny > 0 : ny >= 0);
        case south_east: return nx < w - 1 && (!odd || ny < h - 1);
        case south_west: return nx > 0 && (!odd || ny < h - 1);
        case north_west: return nx > 0 && (odd ? ny > 0 : ny >= 0);
        case north: return odd ? ny >= 0 : ny > 0;
        case east: return nx < w - 1;
        case south: return ny < h - 1;
        default: return nx > 0;  // west
    }
}

// The neighbour in a direction when it lies on a w by h map; only the
// coordinates that the step changes are tested.
inline bool on_map_neighbour(std::int32_t x, std::int32_t y, int direction, std::int32_t w, std::int32_t h,
                             std::int32_t& nx, std::int32_t& ny) {
    const Offset o = offset(x, direction);
    nx = x + o.dx;
    ny = y + o.dy;
    if ((o.dx > 0 && nx > w - 1) || (o.dx < 0 && nx < 0)) return false;
    if ((o.dy > 0 && ny > h - 1) || (o.dy < 0 && ny < 0)) return false;
    return true;
}

// The direction in which (qx, qy) lies from (px, py), or -1 when it is not
// one of the eight neighbours (the position itself included).
int direction_to(std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy);

constexpr int opposite(int direction) { return (direction + 4) % 8; }

// The coastline rules: masks of the directions (bit d) that each rule blocks
// for the sixteen flags of one tile. Bits 16 and above of an edge id play no
// part.
std::uint8_t land_step_blocked_directions(std::uint32_t edge_id);
std::uint8_t land_to_water_blocked_directions(std::uint32_t edge_id);
std::uint8_t naval_step_blocked_directions(std::uint32_t edge_id);

// The same masks as tables of 65536 entries, indexed by the low 16 bits of an
// edge id, for loops that look up many tiles.
const std::uint8_t* land_step_table();
const std::uint8_t* naval_step_table();

inline bool land_step_blocked(std::uint32_t edge_id, int direction) {
    return direction >= 0 && ((land_step_blocked_directions(edge_id) >> direction) & 1) != 0;
}
inline bool land_to_water_blocked(std::uint32_t edge_id, int direction) {
    return direction >= 0 && ((land_to_water_blocked_directions(edge_id) >> direction) & 1) != 0;
}
inline bool naval_step_blocked(std::uint32_t edge_id, int direction) {
    return direction >= 0 && ((naval_step_blocked_directions(edge_id) >> direction) & 1) != 0;
}
// A step from the sea onto a tile T is blocked exactly when a land step from
// T back would be blocked by T's own coastline.
inline bool sea_to_land_blocked(std::uint32_t edge_id_of_target, int direction) {
    return direction >= 0 && land_step_blocked(edge_id_of_target, opposite(direction));
}

// The rules as written: blocking pairs and releasing sets of each direction,
// by flag number. Exposed for the tests of the tables.
struct FlagPair {
    int a;
    int b;
};
struct FlagSet {
    int a;
    int b;
    int c;
    int d;
};
struct Rule {
    std::array<std::array<FlagPair, 13>, 8> pairs;
    std::array<int, 8> pair_count;
    std::array<std::array<FlagSet, 3>, 8> releases;
    std::array<int, 8> release_count;
};
const Rule& land_step_rule();
const Rule& land_to_water_rule();
const Rule& naval_step_rule();
bool rule_blocks(const Rule& rule, std::uint32_t edge_id, int direction);

// Number of single steps between two positions over the eight neighbours,
// as a whole number; defined for any two positions, on the map or not. With
// rows counted in half tiles (an odd column lies half a tile lower), it is
// half the sum of the column and half-row differences.
inline std::int64_t grid_steps(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t v1 = 2 * static_cast<std::int64_t>(y1) + (x1 & 1);
    const std::int64_t v2 = 2 * static_cast<std::int64_t>(y2) + (x2 & 1);
    const std::int64_t dx = x2 > x1 ? static_cast<std::int64_t>(x2) - x1 : static_cast<std::int64_t>(x1) - x2;
    const std::int64_t dv = v2 > v1 ? v2 - v1 : v1 - v2;
    return (dx + dv) / 2;
}

// The grid steps as the grid distance counts them: up to 2^24, where the
// single-precision count stops growing. Every value is exact as a REAL, so
// these whole numbers compare as the distances do.
inline std::int64_t counted_grid_steps(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t steps = grid_steps(x1, y1, x2, y2);
    return steps < 16777216 ? steps : 16777216;
}

// The grid distance as the engine's single-precision count of steps, which
// stops growing at 2^24.
inline float grid_distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return static_cast<float>(counted_grid_steps(x1, y1, x2, y2));
}

}  // namespace engine::grid
