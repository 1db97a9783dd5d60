// Sides and ownership: which side controls a tile, a unit or a resource's
// tile, which of them is the side to move, and whether a tile is occupied.
#include "engine/guard.hpp"

namespace engine {

using namespace model;

namespace {
// The alignment values alignment_of is compared against. Any other value matches neither side, so
// a tile or unit can be neither axis nor allied.
constexpr std::int32_t axis = 1;
constexpr std::int32_t allied = 2;
}  // namespace

bool GAME::has_unit(const MAP_POSITION& position) const {
    return guarded("has_unit", [&] {
        const auto& units = the_campaign().unit_map();
        if (!units) fail("the campaign has no unit map");
        // True when the unit map holds any item at the position. A campaign without a unit map
        // fails through guarded instead of answering false.
        return static_cast<bool>(units->item_at(position.x(), position.y()));
    });
}

bool GAME::has_resource(const MAP_POSITION& position) const {
    return guarded("has_resource", [&] { return resource_at(position.x(), position.y()) != nullptr; });
}

bool GAME::axis_tile(const TILE& tile) const {
    return guarded("axis_tile", [&] { return alignment_of(tile.control_id()) == axis; });
}

bool GAME::allied_tile(const TILE& tile) const {
    return guarded("allied_tile", [&] { return alignment_of(tile.control_id()) == allied; });
}

bool GAME::axis_unit(const UNIT& unit) const {
    return guarded("axis_unit", [&] { return alignment_of(unit.control_id()) == axis; });
}

bool GAME::allied_unit(const UNIT& unit) const {
    return guarded("allied_unit", [&] { return alignment_of(unit.control_id()) == allied; });
}

// The object argument is not read; the answer depends only on which side controls the tile at the
// position.
bool GAME::axis_resource(const GAME_OBJECT*, const MAP_POSITION& position) const {
    return guarded("axis_resource", [&] { return axis_tile(tile_at(position.x(), position.y())); });
}

bool GAME::allied_resource(const GAME_OBJECT*, const MAP_POSITION& position) const {
    return guarded("allied_resource", [&] { return allied_tile(tile_at(position.x(), position.y())); });
}

bool GAME::friendly_resource(const GAME_OBJECT* resource, const MAP_POSITION& position) const {
    return guarded("friendly_resource", [&] {
        // The side to move decides the meaning: on the axis turn, friendly is axis-controlled and
        // enemy is allied-controlled, and the reverse otherwise.
        return the_campaign().axis_turn() ? axis_resource(resource, position) : allied_resource(resource, position);
    });
}

bool GAME::enemy_resource(const GAME_OBJECT* resource, const MAP_POSITION& position) const {
    return guarded("enemy_resource", [&] {
        return the_campaign().axis_turn() ? allied_resource(resource, position) : axis_resource(resource, position);
    });
}

bool GAME::friendly_unit(const UNIT& unit) const {
    return guarded("friendly_unit", [&] { return the_campaign().axis_turn() ? axis_unit(unit) : allied_unit(unit); });
}

bool GAME::enemy_unit(const UNIT& unit) const {
    return guarded("enemy_unit", [&] { return the_campaign().axis_turn() ? allied_unit(unit) : axis_unit(unit); });
}

bool GAME::enemy_tile(const TILE& tile) const {
    return guarded("enemy_tile", [&] { return the_campaign().axis_turn() ? allied_tile(tile) : axis_tile(tile); });
}

bool GAME::occupied_tile(const TILE& tile) const {
    // A tile is occupied when its owner's and controller's alignments differ. For example, an
    // axis-owned (1) tile under allied (2) control is occupied, while two distinct countries of
    // the same alignment give false.
    return guarded("occupied_tile",
                   [&] { return alignment_of(tile.country_id()) != alignment_of(tile.control_id()); });
}

}  // namespace engine
