// Naval distance: the number of steps by sea inside the start's sea region,
// and the nearest position holding a matching naval unit.
#include <optional>

#include "engine/distance_search.hpp"
#include "engine/guard.hpp"

namespace engine {

using namespace model;

// Counts steps by sea with distance_search over the naval connection map, using a fresh distance
// map and a fresh visited map on each call, so no earlier search leaves marks. A step is taken
// only when queueable_naval_connection_tile accepts it against the visited map (both flags false).
std::int32_t GAME::calculate_naval_distance(const MAP_POSITION& start_position,
                                            const MAP_POSITION& end_position) const {
    return guarded("calculate_naval_distance", [&] {
        if (!naval_connection_map_) fail("the engine has no naval connection map");
        // Both work maps are local to this call; the search never sees the state of another query.
        const auto distance = new_integer_map();
        const auto visited = new_integer_map();
        return distance_search(start_position, end_position, *naval_connection_map_, *distance, *visited,
                               [&](const MAP_POSITION& from, const MAP_POSITION& to, int,
                                   std::int32_t here) -> std::optional<std::int32_t> {
                                   if (!queueable_naval_connection_tile(from, to, *visited, false, false))
                                       return std::nullopt;
                                   // Each accepted step costs exactly one, whatever the tiles, so
                                   // a position three sea steps away gives 3.
                                   return here + 1;
                               });
    });
}

float GAME::calculate_distance_between_naval_positions(const MAP_POSITION& start_position,
                                                       const MAP_POSITION& end_position) const {
    return guarded("calculate_distance_between_naval_positions", [&] {
        if (!naval_connection_map_) fail("the engine has no naval connection map");
        // Equal numbers in the naval connection map put both positions in the same sea region,
        // where the step count by sea is used. Otherwise the plain grid distance is the answer,
        // whether or not a sea path exists.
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
        // Surface type 2 restricts candidates to units whose type_id is 2. With use_sea_region
        // set, nearest_unit_position skips candidates outside the start's region of this map, and
        // it fails with the given message if the map is absent.
        return nearest_unit_position(position, country_id, position_list, 2, naval_connection_map_.get(),
                                     "the engine has no naval connection map", use_sea_region, other_alignment,
                                     fully_mobilized_only, at_war, grid_measure, maximum_distance,
                                     [&](const MAP_POSITION& listed) {
                                         // nearest_unit_position reaches this only for a candidate
                                         // in the start's region of the same map, so this always
                                         // takes the step-count branch.
                                         return calculate_distance_between_naval_positions(position, listed);
                                     });
    });
}

}  // namespace engine
