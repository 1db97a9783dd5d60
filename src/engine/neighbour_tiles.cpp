// Neighbour tiles: the step rule between neighbouring tiles (surfaces and
// coastlines) and the queries about the tiles, units and resources around a
// position.
#include "engine/grid.hpp"
#include "engine/guard.hpp"

namespace engine {

using namespace model;

namespace {

// Whether a tile of surface type `type_id` matches a wanted surface type.
bool matches(std::int32_t type_id, std::int32_t wanted) {
    // Surface type 3 satisfies any wanted type from 1 to 3, while wanting 3 is satisfied only by
    // type 3. For example, a type 3 tile matches when 1 is wanted, and a type 1 tile does not
    // match when 3 is wanted. A wanted value outside 1 to 3 matches nothing.
    switch (wanted) {
        case 1: return type_id == 1 || type_id == 3;
        case 2: return type_id == 2 || type_id == 3;
        case 3: return type_id == 3;
        default: return false;
    }
}

// The edge id's bits are the coastline flags that the grid's blocked tests read for direction d.
std::uint32_t flags(const TILE& tile) { return static_cast<std::uint32_t>(tile.edge_id()); }

}  // namespace

bool GAME::valid_adjacent_tile(const MAP_POSITION& position, const MAP_POSITION& adjacent_position,
                               std::int32_t movement_type, std::int32_t surface_type) const {
    return guarded("valid_adjacent_tile", [&] {
        const TILE& t = tile_at(adjacent_position.x(), adjacent_position.y());
        // The direction from the start to the neighbour selects which coastline bit each blocked
        // test reads.
        const int d = grid::direction_to(position.x(), position.y(), adjacent_position.x(), adjacent_position.y());
        const bool wants_water = surface_type == 2 || surface_type == 3;
        const bool wants_land = surface_type == 1 || surface_type == 3;
        bool result = false;
        // Each step whose condition holds decides again.
        if (movement_type == 1 && wants_water && matches(t.type_id(), surface_type))
            result = !grid::land_to_water_blocked(flags(t), d);
        // The target tile is used unless the block below switches to the start tile.
        const TILE* current = &t;
        if (movement_type == 2 && wants_land && matches(t.type_id(), surface_type)) {
            result = true;
            const TILE& s = tile_at(position.x(), position.y());
            // A start tile with a nonzero country and edge judges the sea-to-land rule on the
            // target's flags. Otherwise nothing is blocked here, and the later water check reads
            // the start tile instead.
            if (s.country_id() != 0 && s.edge_id() != 0) {
                if (grid::sea_to_land_blocked(flags(t), d)) result = false;
            } else {
                current = &s;
            }
        }
        // A land move is judged by the start tile's flags, not the target's. With surface type 3,
        // this overrides the water verdict from the earlier check.
        if (movement_type == 1 && wants_land && matches(t.type_id(), surface_type))
            result = !grid::land_step_blocked(flags(tile_at(position.x(), position.y())), d);
        // Example: movement 2, surface 3, a type 3 target and a start tile with country 0 give
        // true above. If the start tile is type 3, the naval rule on its flags then decides. If
        // the start tile is type 1, it does not match and true stands.
        if (movement_type == 2 && wants_water && matches(current->type_id(), surface_type))
            result = !grid::naval_step_blocked(flags(*current), d);
        return result;
    });
}

// Neighbours are visited in diagonal_first order, and only those interior_neighbour yields are
// considered. Control id 7 excludes every such tile, or only those of type 3 when
// exclude_neutral_coast_only is set. Every accepted neighbour is appended in visiting order. The
// result tells whether any was accepted.
bool GAME::list_adjacent_tiles(const MAP_POSITION& position, std::int32_t movement_type, std::int32_t surface_type,
                               bool exclude_neutral_coast_only, PositionList* list) const {
    bool found = false;
    for (int direction : grid::diagonal_first) {
        std::int32_t nx, ny;
        if (!grid::interior_neighbour(position.x(), position.y(), direction, map_width_, map_height_, nx, ny)) continue;
        const auto n = MAP_POSITION::make(nx, ny);
        const TILE& tile = tile_at(nx, ny);
        if (!valid_adjacent_tile(position, *n, movement_type, surface_type)) continue;
        const bool neutral = tile.control_id() == 7;
        if (exclude_neutral_coast_only ? (neutral && tile.type_id() == 3) : neutral) continue;
        found = true;
        // A null list asks only whether one exists.
        if (list) list->extend(n);
    }
    return found;
}

bool GAME::adjacent_tile_type(const MAP_POSITION& position, std::int32_t movement_type, std::int32_t surface_type,
                              bool exclude_neutral_coast_only) const {
    return guarded("adjacent_tile_type", [&] {
        return list_adjacent_tiles(position, movement_type, surface_type, exclude_neutral_coast_only, nullptr);
    });
}

Ref<PositionList> GAME::adjacent_tile_type_list(const MAP_POSITION& position, std::int32_t movement_type,
                                                 std::int32_t surface_type, bool exclude_neutral_coast_only) const {
    return guarded("adjacent_tile_type_list", [&] {
        // A fresh list on each call, which stays empty when no neighbour qualifies.
        auto list = new_position_list();
        list_adjacent_tiles(position, movement_type, surface_type, exclude_neutral_coast_only, list.get());
        return list;
    });
}

// Counts each neighbour holding a unit that passes every filter. on_map_neighbour is used here,
// not interior_neighbour. Unit type 3 lets any unit pass the type filter, and the unit type
// doubles as the surface type for the step test. A minimum_count of 0 or less is true even with no
// neighbours counted.
bool GAME::adjacent_units(std::int32_t minimum_count, const MAP_POSITION& position, std::int32_t movement_type,
                          std::int32_t unit_type, std::int32_t country_id, bool enemy, bool at_war,
                          bool fully_mobilized_only) const {
    return guarded("adjacent_units", [&] {
        std::int32_t count = 0;
        for (int direction : grid::diagonal_first) {
            std::int32_t nx, ny;
            if (!grid::on_map_neighbour(position.x(), position.y(), direction, map_width_, map_height_, nx, ny))
                continue;
            const UNIT* unit = unit_at(nx, ny);
            if (!unit) continue;
            if (unit_type != 3 && unit->type_id() != unit_type) continue;
            const auto n = MAP_POSITION::make(nx, ny);
            if (!valid_adjacent_tile(position, *n, movement_type, unit_type)) continue;
            // The enemy flag picks which side counts. at_war further requires the unit to be an
            // enemy of country_id.
            if (!(enemy ? enemy_unit(*unit) : friendly_unit(*unit))) continue;
            if (at_war && !enemy_unit(*unit, country_id)) continue;
            if (fully_mobilized_only && !fully_mobilized(unit->country_id())) continue;
            ++count;
        }
        return count >= minimum_count;
    });
}

// Answers true at the first qualifying neighbour. A resource qualifies by side, or by control id 7
// when neutral_control is set. The step test uses the resource's type as the surface type.
bool GAME::adjacent_resource(const MAP_POSITION& position, std::int32_t movement_type, bool enemy,
                             bool neutral_control) const {
    return guarded("adjacent_resource", [&] {
        for (int direction : grid::diagonal_first) {
            std::int32_t nx, ny;
            if (!grid::on_map_neighbour(position.x(), position.y(), direction, map_width_, map_height_, nx, ny))
                continue;
            const TILE& tile = tile_at(nx, ny);
            const RESOURCE* resource = resource_at(nx, ny);
            if (!resource) continue;
            const auto n = MAP_POSITION::make(nx, ny);
            const bool qualifies = (enemy ? enemy_resource(resource, *n) : friendly_resource(resource, *n)) ||
                                   (neutral_control && tile.control_id() == 7);
            if (qualifies && valid_adjacent_tile(position, *n, movement_type, resource->type_id())) return true;
        }
        return false;
    });
}

}  // namespace engine
