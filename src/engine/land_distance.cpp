// Land distance: the cost of the way over the land of the start's land area,
// and the nearest position holding a matching land unit.
#include <cmath>
#include <optional>

#include "engine/distance_search.hpp"
#include "engine/grid.hpp"
#include "engine/guard.hpp"

namespace engine {

using namespace model;

// A step is refused unless it enters plain land (type 1) or a type 3 tile, and, unless
// with_neutral_tiles is set, one whose controller is not 7. A step from a tile that is not water
// into plain land is also refused when the coastline of the tile left blocks that direction. A
// tile not yet queued passes on these rules alone.
bool GAME::queueable_land_distance_tile(float entry_cost, const MAP_POSITION& from_position,
                                        const MAP_POSITION& to_position, const IntegerMap& queued_map,
                                        const RealMap& distance_map, bool with_neutral_tiles) const {
    return guarded("queueable_land_distance_tile", [&] {
        const TILE& to = tile_at(to_position.x(), to_position.y());
        bool ok = (to.type_id() == 1 || to.type_id() == 3) && (with_neutral_tiles || to.control_id() != 7);
        const TILE& from = tile_at(from_position.x(), from_position.y());
        if (from.type_id() != 2 && to.type_id() == 1 &&
            grid::land_step_blocked(static_cast<std::uint32_t>(from.edge_id()),
                                    grid::direction_to(from_position.x(), from_position.y(), to_position.x(),
                                                       to_position.y())))
            ok = false;
        // A tile already queued is taken again only if this way is strictly cheaper. For example,
        // with a stored cost of 5 and 3 at the tile left, an entry cost of 1.5 gives 4.5 and
        // passes, while an entry cost of 2 gives 5 and is refused. So ties never requeue a tile.
        if (queued_map.item_at(to_position.x(), to_position.y()) != 0) {
            const float by_this_way = distance_map.item_at(from_position.x(), from_position.y()) + entry_cost;
            ok = ok && distance_map.item_at(to_position.x(), to_position.y()) > by_this_way;
        }
        return ok;
    });
}

// Fails when the engine has no land connection map. Each search gets fresh distance and queued
// maps. The step callback returns the cost of the tile entered, or nullopt to refuse the step.
std::int32_t GAME::calculate_land_distance(const MAP_POSITION& start_position, const MAP_POSITION& end_position,
                                           bool with_terrain_cost, bool with_neutral_tiles) const {
    return guarded("calculate_land_distance", [&] {
        if (!land_connection_map_) fail("the engine has no land connection map");
        const auto distance = new_real_map();
        const auto queued = new_integer_map();
        const float last = distance_search(
            start_position, end_position, *land_connection_map_, *distance, *queued,
            [&](const MAP_POSITION& from, const MAP_POSITION& to, int d, float here) -> std::optional<float> {
                float entry_cost = static_cast<float>(tile_at(to.x(), to.y()).movement_cost());
                const TERRAIN* road = road_at(to.x(), to.y());
                // A road whose edge bit for the opposite of direction d is set lowers the tile's
                // own cost by 0.01, so a tile of cost 2 costs 1.99. Terrain cost is then not
                // added, even when with_terrain_cost is set.
                if (road && ((static_cast<std::uint32_t>(road->edge_id()) >> grid::opposite(d)) & 1u) != 0) {
                    entry_cost = entry_cost - 0.01f;
                } else if (with_terrain_cost) {
                    const TERRAIN* terrain = terrain_at(to.x(), to.y());
                    // Impassable terrain (a negative cost) is not entered; it
                    // never makes a tile cheaper.
                    if (terrain && terrain->movement_cost() < 0) return std::nullopt;
                    // A negative terrain cost has already returned, so only a positive terrain
                    // cost is added here.
                    if (terrain && terrain->movement_cost() != 0)
                        entry_cost = entry_cost + static_cast<float>(terrain->movement_cost());
                }
                // A step never lowers the cost found so far, so no way can
                // cheapen itself without end.
                if (entry_cost < 0.0f) entry_cost = 0.0f;
                // This check runs after the cost is known, because a tile that is already queued
                // is judged by the cost of this way.
                if (!queueable_land_distance_tile(entry_cost, from, to, *queued, *distance, with_neutral_tiles))
                    return std::nullopt;
                return here + entry_cost;
            });
        // The last cost is rounded up, so 3.98 becomes 4.
        return static_cast<std::int32_t>(std::ceil(last));
    });
}

float GAME::calculate_distance_between_land_positions(const MAP_POSITION& start_position,
                                                      const MAP_POSITION& end_position, bool with_terrain_cost,
                                                      bool with_neutral_tiles) const {
    return guarded("calculate_distance_between_land_positions", [&] {
        if (!land_connection_map_) fail("the engine has no land connection map");
        // Positions with the same number in the land connection map are measured over land, and
        // the integer result is returned as a float. Other pairs take the plain position distance.
        if (land_connection_map_->item_at(start_position.x(), start_position.y()) ==
            land_connection_map_->item_at(end_position.x(), end_position.y()))
            return static_cast<float>(
                calculate_land_distance(start_position, end_position, with_terrain_cost, with_neutral_tiles));
        return calculate_distance_between_positions(start_position, end_position);
    });
}

Ref<MAP_POSITION> GAME::calculate_nearest_land_unit_position(
    const MAP_POSITION& position, std::int32_t country_id, PositionList& position_list, bool use_land_area,
    bool other_alignment, bool fully_mobilized_only, bool at_war, bool grid_measure, bool with_terrain_cost,
    bool with_neutral_tiles, std::int32_t maximum_distance) const {
    return guarded("calculate_nearest_land_unit_position", [&] {
        // Each listed position is measured with calculate_distance_between_land_positions. That
        // function falls back to the plain distance for a position outside the start's land
        // region.
        return nearest_unit_position(position, country_id, position_list, 1, land_connection_map_.get(),
                                     "the engine has no land connection map", use_land_area, other_alignment,
                                     fully_mobilized_only, at_war, grid_measure, maximum_distance,
                                     [&](const MAP_POSITION& listed) {
                                         return calculate_distance_between_land_positions(
                                             position, listed, with_terrain_cost, with_neutral_tiles);
                                     });
    });
}

}  // namespace engine
