// Grid distance and the side on which enemy units stand.
#include "engine/grid.hpp"
#include "engine/guard.hpp"

namespace engine {

using namespace model;

float GAME::calculate_distance_between_positions(const MAP_POSITION& start_position,
                                                 const MAP_POSITION& end_position) const {
    // The guard logs any failure from the grid measure under this operation's name and passes it
    // on.
    return guarded("calculate_distance_between_positions", [&] {
        return grid::grid_distance(start_position.x(), start_position.y(), end_position.x(), end_position.y());
    });
}

std::int32_t GAME::weighted_enemy_unit_direction(const MAP_POSITION& position, std::int32_t country_id,
                                                 PositionList& position_list, float maximum_distance) const {
    return guarded("weighted_enemy_unit_direction", [&] {
        std::int32_t east_count = 0, west_count = 0, result = 0;
        // The cursor restarts at the head and ends past the last entry. An empty list skips the
        // loop, so the answer is 0.
        for (position_list.start(); !position_list.after() && !position_list.is_empty(); position_list.forth()) {
            const auto& listed = position_list.item();
            // A null entry, or a listed position with no unit, raises a failure for the whole
            // call; it is not skipped.
            if (!listed) fail("an empty entry in a position list");
            const UNIT* unit = unit_at(listed->x(), listed->y());
            if (!unit) fail("no unit at a listed position");
            // Only units counted here are those whose alignment differs from country_id's and that
            // stand within maximum_distance on the grid, the limit itself included.
            if (alignment_of(country_id) != alignment_of(unit->country_id()) &&
                calculate_distance_between_positions(position, *listed) <= maximum_distance) {
                // A unit in the same column counts toward neither side. With position x 6 and
                // enemies listed at x 7 then x 5, the first makes the answer 2, and the tie after
                // the second keeps it.
                if (listed->x() > position.x()) ++east_count;
                if (listed->x() < position.x()) ++west_count;
            }
            // The side that led most recently keeps the answer on a tie.
            if (east_count > west_count)
                result = 2;
            else if (west_count > east_count)
                result = 6;
        }
        return result;
    });
}

}  // namespace engine
