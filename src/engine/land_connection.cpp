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
#include "engine/region_fill.hpp"
#include "engine/snapshot.hpp"

namespace engine {

using namespace model;

namespace {

bool interior(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return x >= 1 && x <= w - 2 && y >= 0 && y <= h - 2 && !(y == 0 && !grid::is_odd(x));
}

bool enters_land(const TILE& tile) { return tile.type_id() == 1 || tile.type_id() == 3; }

bool is_resource(const GAME_OBJECT& object) {
    const TypeInfo* type = &object.type();
    if (type == &RESOURCE::type_info() || type == &FORTIFICATION::type_info()) return true;
    if (type == &TERRAIN::type_info()) return false;
    return dynamic_cast<const RESOURCE*>(&object) != nullptr;
}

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
                                          const IntegerMap& visited_map, bool with_neutral_tiles) const {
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
                                                                 const IntegerMap& visited_map) const {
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
                                                              const IntegerMap& visited_map) const {
    return guarded("queueable_land_connection_tile_without_enemy_tiles", [&] {
        const TILE& q = tile_at(adjacent_position.x(), adjacent_position.y());
        bool ok = enters_land(q) && q.control_id() != 7 && !enemy_tile(q);
        ok = ok && visited_map.item_at(adjacent_position.x(), adjacent_position.y()) == 0;
        if (coast_blocks(tile_at(position.x(), position.y()), q, position, adjacent_position)) ok = false;
        return ok;
    });
}

// ---- The region computation -------------------------------------------------

detail::ConnectivityInput GAME::connectivity_input() const {
    detail::ConnectivityInput input;
    input.tiles = tile_snapshot();
    input.countries = country_table();
    input.resources = layer_flags(the_campaign().resource_map(), is_resource);
    input.axis_turn = the_campaign().axis_turn();
    return input;
}

void GAME::fill_land_connection_map(LandVariant variant, Ref<IntegerMap>& attribute,
                                    const detail::ConnectivityInput& input, detail::RegionFill& fill) const {
    // The new map replaces the attribute at once; a failing fill leaves it
    // partly filled.
    attribute = new_integer_map();
    const Ref<IntegerMap> result = attribute;
    const detail::TileSnapshot& s = input.tiles;
    const detail::CountryTable& countries = input.countries;
    const std::int32_t w = map_width_, h = map_height_;
    std::vector<std::int32_t>& label = result->items();
    const std::int32_t enemy_alignment = input.axis_turn ? 2 : 1;
    const std::uint8_t* land_step = grid::land_step_table();

    // The variant's test of a tile entered: 1 may be entered, 0 not, -1 the
    // snapshot cannot tell (no tile, an unknown country) and the step is
    // asked of the operation as written, which reads what the snapshot could
    // not and fails as it would. Only the interior is ever entered.
    fill.reset(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const std::size_t i = s.index(x, y);
            detail::FillCell cell = fill.at(x, y);
            const std::uint8_t t = s.type[i];
            if (t != detail::no_tile && t != 2) cell.mask = land_step[s.edge[i] & 0xFFFFu];
            cell.flag = t == 1;
            if (!interior(x, y, w, h)) continue;
            // Only plain land starts a region, as the variant allows.
            if (t == 1) {
                switch (variant) {
                    case LandVariant::without_neutral_tiles: cell.start = s.control[i] != 7; break;
                    case LandVariant::with_neutral_tiles: cell.start = s.owner[i] != 7; break;
                    case LandVariant::with_full_mobilization:
                        if (s.control[i] != 7) {
                            const detail::CountryRow* owner = countries.find(s.owner[i]);
                            cell.start = owner ? owner->fully_mobilized : 2;
                        }
                        break;
                    case LandVariant::without_enemy_tiles:
                        if (s.control[i] != 7) {
                            const detail::CountryRow* controller = countries.find(s.control[i]);
                            cell.start = controller ? controller->alignment != enemy_alignment : 2;
                        }
                        break;
                }
            }
            if (t == detail::no_tile) {
                cell.state = -1;
                continue;
            }
            if (t != 1 && t != 3) continue;
            switch (variant) {
                case LandVariant::without_neutral_tiles: cell.state = s.control[i] != 7; break;
                case LandVariant::with_neutral_tiles: cell.state = 1; break;
                case LandVariant::with_full_mobilization:
                    if (s.control[i] != 7) {
                        const detail::CountryRow* owner = countries.find(s.owner[i]);
                        cell.state = static_cast<std::int8_t>(owner ? owner->fully_mobilized : -1);
                    }
                    break;
                case LandVariant::without_enemy_tiles:
                    if (s.control[i] != 7) {
                        const detail::CountryRow* controller = countries.find(s.control[i]);
                        cell.state =
                            static_cast<std::int8_t>(controller ? controller->alignment != enemy_alignment : -1);
                    }
                    break;
            }
        }
    auto judge = [&](std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy) {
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
    // A start the snapshot could not judge: asked as written, which fails.
    auto starts = [&](std::int32_t x, std::int32_t y) {
        if (variant == LandVariant::with_full_mobilization) return fully_mobilized(s.owner[s.index(x, y)]);
        return !enemy_tile(tile_at(x, y));
    };
    try {
        fill.fill(true, starts, judge);
    } catch (...) {
        fill.copy_labels(label);
        throw;
    }
    fill.copy_labels(label);
}

void GAME::calculate_land_connection_map_without_neutral_tiles() {
    guarded("calculate_land_connection_map_without_neutral_tiles", [&] {
        detail::RegionFill fill;
        fill_land_connection_map(LandVariant::without_neutral_tiles, land_connection_map_without_neutral_tiles_, connectivity_input(), fill);
    });
}

void GAME::calculate_land_connection_map_with_neutral_tiles() {
    guarded("calculate_land_connection_map_with_neutral_tiles", [&] {
        detail::RegionFill fill;
        fill_land_connection_map(LandVariant::with_neutral_tiles, land_connection_map_with_neutral_tiles_, connectivity_input(), fill);
    });
}

void GAME::calculate_land_connection_map_with_full_mobilization() {
    guarded("calculate_land_connection_map_with_full_mobilization", [&] {
        detail::RegionFill fill;
        fill_land_connection_map(LandVariant::with_full_mobilization, land_connection_map_with_full_mobilization_, connectivity_input(), fill);
    });
}

void GAME::calculate_land_connection_map_without_enemy_tiles() {
    guarded("calculate_land_connection_map_without_enemy_tiles", [&] {
        detail::RegionFill fill;
        fill_land_connection_map(LandVariant::without_enemy_tiles, land_connection_map_without_enemy_tiles_, connectivity_input(), fill);
    });
}

}  // namespace engine
