// Land distance: the cost of the way over the land of the start's land area,
// and the nearest position holding a matching land unit.
#include <cmath>
#include <deque>

#include "engine/grid.hpp"
#include "engine/guard.hpp"

namespace engine {

using namespace model;

namespace {

std::size_t cell(const IntegerMap& m, std::int32_t x, std::int32_t y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(m.width()) + static_cast<std::size_t>(x);
}

}  // namespace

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
        if (queued_map.item_at(to_position.x(), to_position.y()) != 0) {
            const float by_this_way = distance_map.item_at(from_position.x(), from_position.y()) + entry_cost;
            ok = ok && distance_map.item_at(to_position.x(), to_position.y()) > by_this_way;
        }
        return ok;
    });
}

std::int32_t GAME::calculate_land_distance(const MAP_POSITION& start_position, const MAP_POSITION& end_position,
                                           bool with_terrain_cost, bool with_neutral_tiles) const {
    return guarded("calculate_land_distance", [&] {
        if (!land_connection_map_) fail("the engine has no land connection map");
        const IntegerMap& areas = *land_connection_map_;
        const std::int32_t area = areas.item_at(start_position.x(), start_position.y());
        const auto distance = new_real_map();
        const auto queued = new_integer_map();
        std::deque<Ref<MAP_POSITION>> queue{MAP_POSITION::make(start_position.x(), start_position.y())};
        std::int32_t result = 0;
        Ref<MAP_POSITION> last;
        while (!queue.empty() && !(last && last->x() == end_position.x() && last->y() == end_position.y())) {
            const Ref<MAP_POSITION> current = queue.front();
            queue.pop_front();
            const std::int32_t cx = current->x(), cy = current->y();
            queued->items()[cell(*queued, cx, cy)] = 1;
            last = current;
            const float here = distance->item_at(cx, cy);
            result = static_cast<std::int32_t>(std::ceil(here));
            for (int d : grid::diagonal_first) {
                const grid::Offset o = grid::offset(cx, d);
                const std::int32_t nx = cx + o.dx, ny = cy + o.dy;
                if (!on_map(nx, ny) || (grid::is_odd(nx) && ny == map_height_ - 1)) continue;
                float entry_cost = static_cast<float>(tile_at(nx, ny).movement_cost());
                const TERRAIN* road = road_at(nx, ny);
                if (road && ((static_cast<std::uint32_t>(road->edge_id()) >> grid::opposite(d)) & 1u) != 0) {
                    entry_cost = entry_cost - 0.01f;
                } else if (with_terrain_cost) {
                    const TERRAIN* terrain = terrain_at(nx, ny);
                    // Impassable terrain (a negative cost) is not entered; it
                    // never makes a tile cheaper.
                    if (terrain && terrain->movement_cost() < 0) continue;
                    if (terrain && terrain->movement_cost() != 0)
                        entry_cost = entry_cost + static_cast<float>(terrain->movement_cost());
                }
                // A step never lowers the cost found so far, so no way can
                // cheapen itself without end.
                if (entry_cost < 0.0f) entry_cost = 0.0f;
                const auto n = MAP_POSITION::make(nx, ny);
                if (queueable_land_distance_tile(entry_cost, *current, *n, *queued, *distance, with_neutral_tiles) &&
                    areas.item_at(nx, ny) == area) {
                    queued->items()[cell(*queued, nx, ny)] = 1;
                    queue.push_back(n);
                    distance->items()[cell(*queued, nx, ny)] = here + entry_cost;
                }
            }
        }
        return result;
    });
}

float GAME::calculate_distance_between_land_positions(const MAP_POSITION& start_position,
                                                      const MAP_POSITION& end_position, bool with_terrain_cost,
                                                      bool with_neutral_tiles) const {
    return guarded("calculate_distance_between_land_positions", [&] {
        if (!land_connection_map_) fail("the engine has no land connection map");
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
