// Land connection maps: every land tile of the map's interior numbered with
// the land region it belongs to, in four variants that differ in the tiles a
// region may start on and spread into.
//
// A region is everything the fill from its start reaches; a tile keeps the
// number of the first region, in scan order, whose fill reached it. Whatever
// a numbered tile reaches was reached by the same earlier fill, so a later
// fill never needs to pass through numbered tiles: each tile is filled once,
// with one work map for the whole computation.
#include "engine/grid.hpp"
#include "engine/guard.hpp"
#include "engine/snapshot.hpp"

namespace engine {

using namespace model;

namespace {

bool interior(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return x >= 1 && x <= w - 2 && y >= 0 && y <= h - 2 && !(y == 0 && !grid::is_odd(x));
}

bool enters_land(const TILE& tile) { return tile.type_id() == 1 || tile.type_id() == 3; }

}  // namespace

// ---- The passability operations, as written ----------------------------------

namespace {

// The coast rule of a land step: a step from a tile that is not water into
// plain land is judged by the coastline of the tile left.
bool coast_blocks(const TILE& from, const TILE& to, const MAP_POSITION& p, const MAP_POSITION& q) {
    if (from.type_id() == 2 || to.type_id() != 1) return false;
    return grid::land_step_blocked(static_cast<std::uint32_t>(from.edge_id()),
                                   grid::direction_to(p.x(), p.y(), q.x(), q.y()));
}

}  // namespace

bool GAME::queueable_land_connection_tile(const MAP_POSITION& position, const MAP_POSITION& adjacent_position,
                                          const INTEGER_MAP& visited_map, bool with_neutral_tiles) const {
    return guarded("queueable_land_connection_tile", [&] {
        const TILE& q = tile_at(adjacent_position.x(), adjacent_position.y());
        bool ok = enters_land(q) && (with_neutral_tiles || q.control_id() != 7);
        ok = ok && visited_map.item_at(adjacent_position.x(), adjacent_position.y()) == 0;
        if (coast_blocks(tile_at(position.x(), position.y()), q, position, adjacent_position)) ok = false;
        return ok;
    });
}

bool GAME::queueable_land_connection_tile_with_full_mobilization(const MAP_POSITION& position,
                                                                 const MAP_POSITION& adjacent_position,
                                                                 const INTEGER_MAP& visited_map) const {
    return guarded("queueable_land_connection_tile_with_full_mobilization", [&] {
        const TILE& q = tile_at(adjacent_position.x(), adjacent_position.y());
        bool ok = enters_land(q) && q.control_id() != 7 && fully_mobilized(q.country_id());
        ok = ok && visited_map.item_at(adjacent_position.x(), adjacent_position.y()) == 0;
        if (coast_blocks(tile_at(position.x(), position.y()), q, position, adjacent_position)) ok = false;
        return ok;
    });
}

bool GAME::queueable_land_connection_tile_without_enemy_tiles(const MAP_POSITION& position,
                                                              const MAP_POSITION& adjacent_position,
                                                              const INTEGER_MAP& visited_map) const {
    return guarded("queueable_land_connection_tile_without_enemy_tiles", [&] {
        const TILE& q = tile_at(adjacent_position.x(), adjacent_position.y());
        bool ok = enters_land(q) && q.control_id() != 7 && !enemy_tile(q);
        ok = ok && visited_map.item_at(adjacent_position.x(), adjacent_position.y()) == 0;
        if (coast_blocks(tile_at(position.x(), position.y()), q, position, adjacent_position)) ok = false;
        return ok;
    });
}

// ---- The region computation -------------------------------------------------

void GAME::fill_land_connection_map(LandVariant variant, Ref<INTEGER_MAP>& attribute) const {
    // The new map replaces the attribute at once; a failing fill leaves it
    // partly filled.
    attribute = new_integer_map();
    const Ref<INTEGER_MAP> result = attribute;
    const detail::TileSnapshot s = tile_snapshot();
    const detail::CountryTable countries = country_table();
    const bool axis_turn = the_campaign().axis_turn();
    const std::int32_t w = map_width_, h = map_height_;
    std::vector<std::int32_t>& label = result->items();
    const std::int32_t enemy_alignment = axis_turn ? 2 : 1;

    // The variant's test of a tile entered, from the snapshot; -1 when the
    // snapshot cannot tell (no tile, an unknown country).
    auto enters = [&](std::size_t i) -> int {
        const std::uint8_t t = s.type[i];
        if (t == detail::no_tile) return -1;
        if (t != 1 && t != 3) return 0;
        switch (variant) {
            case LandVariant::without_neutral_tiles: return s.control[i] != 7;
            case LandVariant::with_neutral_tiles: return 1;
            case LandVariant::with_full_mobilization: {
                if (s.control[i] == 7) return 0;
                const detail::CountryRow* owner = countries.find(s.owner[i]);
                return owner ? owner->fully_mobilized : -1;
            }
            case LandVariant::without_enemy_tiles: {
                if (s.control[i] == 7) return 0;
                const detail::CountryRow* controller = countries.find(s.control[i]);
                return controller ? controller->alignment != enemy_alignment : -1;
            }
        }
        return 0;
    };
    // The same step asked of the operation as written, which reads what the
    // snapshot could not and fails as it would.
    auto ask = [&](std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy) {
        const auto p = MAP_POSITION::make(px, py), q = MAP_POSITION::make(qx, qy);
        const auto visited = new_integer_map();
        switch (variant) {
            case LandVariant::without_neutral_tiles: return queueable_land_connection_tile(*p, *q, *visited, false);
            case LandVariant::with_neutral_tiles: return queueable_land_connection_tile(*p, *q, *visited, true);
            case LandVariant::with_full_mobilization:
                return queueable_land_connection_tile_with_full_mobilization(*p, *q, *visited);
            case LandVariant::without_enemy_tiles:
                return queueable_land_connection_tile_without_enemy_tiles(*p, *q, *visited);
        }
        return false;
    };
    auto starts = [&](std::int32_t x, std::int32_t y, std::size_t i) {
        if (s.type[i] != 1) return false;
        switch (variant) {
            case LandVariant::without_neutral_tiles: return s.control[i] != 7;
            case LandVariant::with_neutral_tiles: return s.owner[i] != 7;
            case LandVariant::with_full_mobilization:
                return s.control[i] != 7 && fully_mobilized(s.owner[i]);
            case LandVariant::without_enemy_tiles:
                if (s.control[i] == 7) return false;
                if (const detail::CountryRow* c = countries.find(s.control[i])) return c->alignment != enemy_alignment;
                return !enemy_tile(tile_at(x, y));
        }
        return false;
    };

    std::vector<std::uint32_t> queue;
    queue.reserve(1024);
    std::int32_t region = 0;
    for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = 0; y < h; ++y) {
            if (!interior(x, y, w, h)) continue;
            const std::size_t start = s.index(x, y);
            if (label[start] != 0 || !starts(x, y, start)) continue;
            ++region;
            label[start] = region;
            queue.clear();
            queue.push_back(static_cast<std::uint32_t>(start));
            for (std::size_t head = 0; head < queue.size(); ++head) {
                const std::size_t p = queue[head];
                const std::int32_t px = static_cast<std::int32_t>(p % static_cast<std::size_t>(w));
                const std::int32_t py = static_cast<std::int32_t>(p / static_cast<std::size_t>(w));
                for (int d : grid::diagonal_first) {
                    std::int32_t qx, qy;
                    if (!grid::interior_neighbour(px, py, d, w, h, qx, qy)) continue;
                    const std::size_t q = s.index(qx, qy);
                    int ok = enters(q);
                    if (ok < 0) ok = ask(px, py, qx, qy);
                    if (!ok || label[q] != 0) continue;
                    if (s.type[p] != 2 && s.type[q] == 1 && grid::land_step_blocked(s.edge[p], d)) continue;
                    label[q] = region;
                    queue.push_back(static_cast<std::uint32_t>(q));
                }
            }
        }
}

void GAME::calculate_land_connection_map_without_neutral_tiles() {
    guarded("calculate_land_connection_map_without_neutral_tiles", [&] {
        fill_land_connection_map(LandVariant::without_neutral_tiles, land_connection_map_without_neutral_tiles_);
    });
}

void GAME::calculate_land_connection_map_with_neutral_tiles() {
    guarded("calculate_land_connection_map_with_neutral_tiles", [&] {
        fill_land_connection_map(LandVariant::with_neutral_tiles, land_connection_map_with_neutral_tiles_);
    });
}

void GAME::calculate_land_connection_map_with_full_mobilization() {
    guarded("calculate_land_connection_map_with_full_mobilization", [&] {
        fill_land_connection_map(LandVariant::with_full_mobilization, land_connection_map_with_full_mobilization_);
    });
}

void GAME::calculate_land_connection_map_without_enemy_tiles() {
    guarded("calculate_land_connection_map_without_enemy_tiles", [&] {
        fill_land_connection_map(LandVariant::without_enemy_tiles, land_connection_map_without_enemy_tiles_);
    });
}

}  // namespace engine
