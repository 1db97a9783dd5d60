// Naval distance: the number of steps by sea inside the start's sea region,
// and the nearest position holding a matching naval unit.
#include <deque>

#include "engine/grid.hpp"
#include "engine/guard.hpp"

namespace engine {

using namespace model;

std::int32_t GAME::calculate_naval_distance(const MAP_POSITION& start_position,
                                            const MAP_POSITION& end_position) const {
    return guarded("calculate_naval_distance", [&] {
        if (!naval_connection_map_) fail("the engine has no naval connection map");
        const IntegerMap& regions = *naval_connection_map_;
        const std::int32_t region = regions.item_at(start_position.x(), start_position.y());
        const auto distance = new_integer_map();
        const auto visited = new_integer_map();
        auto cell = [&](std::int32_t x, std::int32_t y) {
            return static_cast<std::size_t>(y) * static_cast<std::size_t>(map_width_) + static_cast<std::size_t>(x);
        };
        std::deque<Ref<MAP_POSITION>> queue{MAP_POSITION::make(start_position.x(), start_position.y())};
        std::int32_t result = 0;
        Ref<MAP_POSITION> last;
        while (!queue.empty() && !(last && last->x() == end_position.x() && last->y() == end_position.y())) {
            const Ref<MAP_POSITION> current = queue.front();
            queue.pop_front();
            const std::int32_t cx = current->x(), cy = current->y();
            visited->items()[cell(cx, cy)] = 1;
            last = current;
            result = distance->item_at(cx, cy);
            for (int d : grid::diagonal_first) {
                const grid::Offset o = grid::offset(cx, d);
                const std::int32_t nx = cx + o.dx, ny = cy + o.dy;
                if (!on_map(nx, ny) || (grid::is_odd(nx) && ny == map_height_ - 1)) continue;
                const auto n = MAP_POSITION::make(nx, ny);
                if (queueable_naval_connection_tile(*current, *n, *visited, false, false) &&
                    regions.item_at(nx, ny) == region) {
                    visited->items()[cell(nx, ny)] = 1;
                    queue.push_back(n);
                    distance->items()[cell(nx, ny)] = result + 1;
                }
            }
        }
        return result;
    });
}

float GAME::calculate_distance_between_naval_positions(const MAP_POSITION& start_position,
                                                       const MAP_POSITION& end_position) const {
    return guarded("calculate_distance_between_naval_positions", [&] {
        if (!naval_connection_map_) fail("the engine has no naval connection map");
        if (naval_connection_map_->item_at(start_position.x(), start_position.y()) ==
            naval_connection_map_->item_at(end_position.x(), end_position.y()))
            return static_cast<float>(calculate_naval_distance(start_position, end_position));
        return calculate_distance_between_positions(start_position, end_position);
    });
}

Ref<MAP_POSITION> GAME::calculate_nearest_naval_unit_position(const MAP_POSITION& position, std::int32_t country_id,
                                                              PositionList& position_list, bool use_sea_region,
                                                              bool other_alignment, bool fully_mobilized_only,
                                                              bool at_war, bool grid_measure,
                                                              std::int32_t maximum_distance) const {
    return guarded("calculate_nearest_naval_unit_position", [&] {
        return nearest_unit_position(position, country_id, position_list, 2, naval_connection_map_.get(),
                                     "the engine has no naval connection map", use_sea_region, other_alignment,
                                     fully_mobilized_only, at_war, grid_measure, maximum_distance,
                                     [&](const MAP_POSITION& listed) {
                                         return calculate_distance_between_naval_positions(position, listed);
                                     });
    });
}

}  // namespace engine
