// Unit adjacency: matching units on the four diagonal or the four straight
// neighbours of a position.
#include <optional>

#include "engine/grid.hpp"
#include "engine/guard.hpp"

namespace engine {

using namespace model;

// Counts the units of `type_id` on the four diagonal or the four straight neighbours of `position`
// whose owner is of the asking country's side, or of another side when `other_alignment` is set.
// Each counted position is appended to `list` when one is given. Neighbours off the map are
// skipped.
std::int32_t GAME::count_adjacent_units(const MAP_POSITION& position, bool diagonal, std::int32_t type_id,
                                        std::int32_t country_id, bool other_alignment, PositionList* list) const {
    static constexpr int diagonals[4] = {grid::north_east, grid::south_east, grid::south_west, grid::north_west};
    static constexpr int straights[4] = {grid::north, grid::east, grid::south, grid::west};
    const std::int32_t x = position.x(), y = position.y();
    std::int32_t count = 0;
    // The asking country's side, read when the first unit of the type is met.
    std::optional<std::int32_t> own_alignment;
    for (int direction : diagonal ? diagonals : straights) {
        // The offset is asked for with the column, so the step a direction takes may depend on
        // `x`.
        const grid::Offset o = grid::offset(x, direction);
        const std::int32_t nx = x + o.dx, ny = y + o.dy;
        // Only the coordinates that moved are tested; nothing wraps.
        if ((o.dx > 0 && nx > map_width_ - 1) || (o.dx < 0 && nx < 0)) continue;
        if ((o.dy > 0 && ny > map_height_ - 1) || (o.dy < 0 && ny < 0)) continue;
        const UNIT* unit = unit_at(nx, ny);
        if (!unit || unit->type_id() != type_id) continue;
        // The owner is compared, not the controller.
        const std::int32_t theirs = alignment_of(unit->country_id());
        // The asker's side is read only once a unit of the type is found, so `country_id` is never
        // looked up, and cannot fail in `country`, when no neighbour holds such a unit.
        if (!own_alignment) own_alignment = alignment_of(country_id);
        const bool same = theirs == *own_alignment;
        // With `other_alignment` false, a unit of the asker's side passes this test and is
        // counted; with it true, only units of another side are counted.
        if (same == other_alignment) continue;
        ++count;
        if (list) list->extend(MAP_POSITION::make(nx, ny));
    }
    return count;
}

bool GAME::adjacent_diagonal_unit(std::int32_t minimum_count, const MAP_POSITION& position, std::int32_t type_id,
                                  std::int32_t country_id, bool other_alignment) const {
    return guarded("adjacent_diagonal_unit", [&] {
        // The count is taken inside `guarded`, under this query's name.
        return count_adjacent_units(position, true, type_id, country_id, other_alignment, nullptr) >= minimum_count;
    });
}

// The leading count is not used: the list holds every matching diagonal neighbour, however many
// there are.
Ref<PositionList> GAME::adjacent_diagonal_unit_position_list(std::int32_t, const MAP_POSITION& position,
                                                              std::int32_t type_id, std::int32_t country_id,
                                                              bool other_alignment) const {
    return guarded("adjacent_diagonal_unit_position_list", [&] {
        auto list = new_position_list();
        count_adjacent_units(position, true, type_id, country_id, other_alignment, list.get());
        return list;
    });
}

bool GAME::adjacent_true_unit(std::int32_t minimum_count, const MAP_POSITION& position, std::int32_t type_id,
                              std::int32_t country_id, bool other_alignment) const {
    return guarded("adjacent_true_unit", [&] {
        // Same as the diagonal test, over the north, east, south and west neighbours.
        return count_adjacent_units(position, false, type_id, country_id, other_alignment, nullptr) >= minimum_count;
    });
}

// The straight counterpart of the diagonal list; the leading count is ignored here too.
Ref<PositionList> GAME::adjacent_true_unit_position_list(std::int32_t, const MAP_POSITION& position,
                                                          std::int32_t type_id, std::int32_t country_id,
                                                          bool other_alignment) const {
    return guarded("adjacent_true_unit_position_list", [&] {
        auto list = new_position_list();
        count_adjacent_units(position, false, type_id, country_id, other_alignment, list.get());
        return list;
    });
}

}  // namespace engine
