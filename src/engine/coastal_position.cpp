// Nearest coastal position: from a land position, flood the land for a few
// steps and return the water-side neighbour of a coastal land tile that lies
// nearest to a reference position; first among coastal tiles without a
// resource, then, when none is found, among all.
#include <deque>

#include "engine/grid.hpp"
#include "engine/guard.hpp"

namespace engine {

using namespace model;

// Whether the flood may queue `to_position` from `from_position`. The target must be of tile type
// 1 or 3 and lie within `maximum_steps`. A step into type 1 from any other type than 2 is refused
// when the grid blocks that direction across the edge of `from`. A tile already visited is
// requeued only on a strictly shorter count.
bool GAME::queueable_coastal_position_tile_from_land_position(std::int32_t maximum_steps,
                                                              const MAP_POSITION& from_position,
                                                              const MAP_POSITION& to_position,
                                                              const IntegerMap& visited_map,
                                                              const IntegerMap& step_map) const {
    return guarded("queueable_coastal_position_tile_from_land_position", [&] {
        const TILE& to = tile_at(to_position.x(), to_position.y());
        // Widened to 64 bits so adding one to the stored count cannot overflow. With
        // `maximum_steps` 3, a source at step 2 gives 3 and passes, while a source at step 3 gives
        // 4 and fails.
        const std::int64_t steps = static_cast<std::int64_t>(step_map.item_at(from_position.x(), from_position.y())) + 1;
        bool result = (to.type_id() == 1 || to.type_id() == 3) && steps <= maximum_steps;
        const TILE& from = tile_at(from_position.x(), from_position.y());
        if (from.type_id() != 2 && to.type_id() == 1 &&
            grid::land_step_blocked(static_cast<std::uint32_t>(from.edge_id()),
                                    grid::direction_to(from_position.x(), from_position.y(), to_position.x(),
                                                       to_position.y())))
            result = false;
        // Equal counts are refused, so ties never requeue a tile, and each tile is requeued only
        // on a strictly smaller count.
        if (visited_map.item_at(to_position.x(), to_position.y()) != 0)
            result = result && steps < step_map.item_at(to_position.x(), to_position.y());
        return result;
    });
}

// One breadth-first flood from `start_position`. It keeps the candidate neighbour nearest to
// `reference_position`, or null if none is found.
Ref<MAP_POSITION> GAME::nearest_coastal_pass(const MAP_POSITION& start_position,
                                             const MAP_POSITION& reference_position, std::int32_t maximum_steps,
                                             bool resource_requirement) const {
    const auto visited = new_integer_map();
    const auto steps = new_integer_map();
    // The row-major cell index is computed in `size_t`, so that `y * width` cannot overflow `int`.
    auto cell = [&](std::int32_t x, std::int32_t y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(map_width_) + static_cast<std::size_t>(x);
    };
    std::deque<Ref<MAP_POSITION>> queue{MAP_POSITION::make(start_position.x(), start_position.y())};
    // Only a candidate strictly closer than 1000 can be chosen. If none is, the result stays null.
    float best = 1000.0f;
    Ref<MAP_POSITION> result;
    while (!queue.empty()) {
        const Ref<MAP_POSITION> p = queue.front();
        queue.pop_front();
        // Marks the tile on take-up as well as on queueing, which is what covers the start.
        visited->items()[cell(p->x(), p->y())] = 1;
        // A tile takes part when it has an adjacent tile of type 1. With `resource_requirement`,
        // it must also carry no resource itself.
        if (adjacent_tile_type(*p, 1, 2, true) && (!resource_requirement || !has_resource(*p))) {
            const auto candidates = adjacent_tile_type_list(*p, 1, 2, true);
            for (candidates->start(); !candidates->after() && !candidates->is_empty(); candidates->forth()) {
                const Ref<MAP_POSITION>& w = candidates->item();
                // A candidate carrying a resource is skipped in both passes, whatever the
                // requirement.
                if (resource_at(w->x(), w->y())) continue;
                const float d = calculate_distance_between_positions(*w, reference_position);
                // The comparison is strict, so among equal distances the first one met in queue
                // order wins.
                if (d < best) {
                    best = d;
                    result = w;
                }
            }
        }
        for (int direction : grid::diagonal_first) {
            std::int32_t nx, ny;
            if (!grid::interior_neighbour(p->x(), p->y(), direction, map_width_, map_height_, nx, ny)) continue;
            const auto n = MAP_POSITION::make(nx, ny);
            if (!queueable_coastal_position_tile_from_land_position(maximum_steps, *p, *n, *visited, *steps)) continue;
            // A tile is marked when queued, so a later path reaching it can only replace it with a
            // smaller count.
            visited->items()[cell(nx, ny)] = 1;
            queue.push_back(n);
            steps->items()[cell(nx, ny)] = steps->item_at(p->x(), p->y()) + 1;
        }
    }
    return result;
}

Ref<MAP_POSITION> GAME::calculate_nearest_coastal_position_from_land_position(const MAP_POSITION& start_position,
                                                                              const MAP_POSITION& reference_position,
                                                                              std::int32_t maximum_steps) const {
    return guarded("calculate_nearest_coastal_position_from_land_position", [&] {
        // The second pass drops the resource requirement and runs only when the first returns
        // null.
        if (auto found = nearest_coastal_pass(start_position, reference_position, maximum_steps, true)) return found;
        return nearest_coastal_pass(start_position, reference_position, maximum_steps, false);
    });
}

}  // namespace engine
