// The search shared by the nearest land unit and the nearest naval unit:
// the same filters and the same stopping rule, over another region map and
// another measure of distance.
#include "engine/engine_failure.hpp"
#include "engine/game.hpp"

namespace engine {

using namespace model;

Ref<MAP_POSITION> GAME::nearest_unit_position(const MAP_POSITION& position, std::int32_t country_id,
                                              PositionList& position_list, std::int32_t surface_type,
                                              const IntegerMap* region_map, const char* missing_region_map,
                                              bool use_region, bool other_alignment, bool fully_mobilized_only,
                                              bool at_war, bool grid_measure, std::int32_t maximum_distance,
                                              const std::function<float(const MAP_POSITION&)>& region_distance) const {
    Ref<MAP_POSITION> chosen;
    if (position_list.is_empty()) return chosen;
    float best = 10000.0f, d = 10000.0f;
    const float limit = static_cast<float>(maximum_distance);
    for (position_list.start(); !position_list.after() && !(d <= 1.0f); position_list.forth()) {
        const Ref<MAP_POSITION>& listed = position_list.item();
        if (!listed) fail("an empty entry in a position list");
        const UNIT* unit = unit_at(listed->x(), listed->y());
        if (!unit) fail("no unit at a listed position");
        if (unit->type_id() != surface_type) continue;
        if ((alignment_of(unit->country_id()) != alignment_of(country_id)) != other_alignment) continue;
        if (fully_mobilized_only && !fully_mobilized(unit->country_id())) continue;
        if (at_war && !enemy_unit(*unit, country_id)) continue;
        if (!use_region) {
            d = calculate_distance_between_positions(position, *listed);
        } else {
            if (region_map == nullptr) fail(missing_region_map);
            if (region_map->item_at(position.x(), position.y()) != region_map->item_at(listed->x(), listed->y()))
                continue;
            if (grid_measure) {
                d = calculate_distance_between_positions(position, *listed);
            } else {
                // Beyond the limit on the grid: no search; the distance kept
                // from an earlier candidate cannot choose this one.
                if (calculate_distance_between_positions(position, *listed) > limit) continue;
                d = region_distance(*listed);
            }
        }
        if (d <= limit && d < best) {
            best = d;
            chosen = listed;
        }
    }
    return chosen;
}

}  // namespace engine
