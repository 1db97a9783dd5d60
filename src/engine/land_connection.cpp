// Land connection maps: every land tile of the map's interior numbered with
// the land region it belongs to, in four variants that differ in the tiles a
// region may start on and spread into.
//
// A region is everything the fill from its start reaches; a tile keeps the
// number of the first region, in scan order, whose fill reached it. Whatever
// a numbered tile reaches was reached by the same earlier fill, so a later
// fill never needs to pass through numbered tiles: each tile is filled once,
// with one work map for the whole computation.
//
// The seven connection maps share one reading of the campaign while it is
// not edited, and each computation keeps its work arrays for the next.
#include <algorithm>

#include "engine/grid.hpp"
#include "engine/guard.hpp"
#include "engine/region_fill.hpp"
#include "engine/work_data.hpp"

namespace engine {

using namespace model;

namespace {

bool enters_land(const TILE& tile) { return tile.type_id() == 1 || tile.type_id() == 3; }

}  // namespace

// ---- The passability operations, as written ----------------------------------

namespace {

// The coast rule of a land step: a step from a tile that is not water into
// plain land is judged by the coastline of the tile left.
bool coast_blocks(const TILE& from, const TILE& to, const MAP_POSITION& p, const MAP_POSITION& q) {
    if (from.type_id() == 2 || to.type_id() != 1) return false;
    return grid::land_step_blocked(static_cast<std::uint32_t>(from.edge_id()),
                                   grid::direction_to(p.x(), p.y(), q.x(), q.y()));
}

}  // namespace

bool GAME::queueable_land_connection_tile(const MAP_POSITION& position, const MAP_POSITION& adjacent_position,
                                          const IntegerMap& visited_map, bool with_neutral_tiles) const {
    return guarded("queueable_land_connection_tile", [&] {
        const TILE& q = tile_at(adjacent_position.x(), adjacent_position.y());
        bool ok = enters_land(q) && (with_neutral_tiles || q.control_id() != 7);
        ok = ok && visited_map.item_at(adjacent_position.x(), adjacent_position.y()) == 0;
        if (coast_blocks(tile_at(position.x(), position.y()), q, position, adjacent_position)) ok = false;
        return ok;
    });
}

bool GAME::queueable_land_connection_tile_with_full_mobilization(const MAP_POSITION& position,
                                                                 const MAP_POSITION& adjacent_position,
                                                                 const IntegerMap& visited_map) const {
    return guarded("queueable_land_connection_tile_with_full_mobilization", [&] {
        const TILE& q = tile_at(adjacent_position.x(), adjacent_position.y());
        bool ok = enters_land(q) && q.control_id() != 7 && fully_mobilized(q.country_id());
        ok = ok && visited_map.item_at(adjacent_position.x(), adjacent_position.y()) == 0;
        if (coast_blocks(tile_at(position.x(), position.y()), q, position, adjacent_position)) ok = false;
        return ok;
    });
}

bool GAME::queueable_land_connection_tile_without_enemy_tiles(const MAP_POSITION& position,
                                                              const MAP_POSITION& adjacent_position,
                                                              const IntegerMap& visited_map) const {
    return guarded("queueable_land_connection_tile_without_enemy_tiles", [&] {
        const TILE& q = tile_at(adjacent_position.x(), adjacent_position.y());
        bool ok = enters_land(q) && q.control_id() != 7 && !enemy_tile(q);
        ok = ok && visited_map.item_at(adjacent_position.x(), adjacent_position.y()) == 0;
        if (coast_blocks(tile_at(position.x(), position.y()), q, position, adjacent_position)) ok = false;
        return ok;
    });
}

// ---- The region computation -------------------------------------------------

namespace {

namespace trait = detail::trait;

// A variant's verdict on a cell of the interior with the given traits. Only
// plain land starts a region, as the variant allows; where the reading
// cannot tell (no tile, an unknown country) the step or start is asked of the
// operation as written, which reads what the reading could not and fails as
// it would.
template <class Variant>
detail::CellRule land_rule(Variant variant, std::uint16_t traits) {
    detail::CellRule rule;
    if (traits & trait::no_tile) {
        rule.state = -1;
        return rule;
    }
    const std::uint16_t t = traits & trait::surface;
    const bool control_neutral = (traits & trait::control_neutral) != 0;
    const bool owner_known = !(traits & trait::owner_unknown);
    const bool controller_known = !(traits & trait::controller_unknown);
    const bool mobilized = (traits & trait::owner_mobilized) != 0;
    const bool friendly = !(traits & trait::controller_enemy);
    if (t == 1) {
        switch (variant) {
            case Variant::without_neutral_tiles: rule.start = !control_neutral; break;
            case Variant::with_neutral_tiles: rule.start = !(traits & trait::owner_neutral); break;
            case Variant::with_full_mobilization:
                if (!control_neutral) rule.start = owner_known ? mobilized : 2;
                break;
            case Variant::without_enemy_tiles:
                if (!control_neutral) rule.start = controller_known ? friendly : 2;
                break;
        }
    }
    if (t != 1 && t != 3) return rule;
    switch (variant) {
        case Variant::without_neutral_tiles: rule.state = !control_neutral; break;
        case Variant::with_neutral_tiles: rule.state = 1; break;
        case Variant::with_full_mobilization:
            if (!control_neutral) rule.state = static_cast<std::int8_t>(owner_known ? mobilized : -1);
            break;
        case Variant::without_enemy_tiles:
            if (!control_neutral) rule.state = static_cast<std::int8_t>(controller_known ? friendly : -1);
            break;
    }
    return rule;
}

}  // namespace

std::uint64_t GAME::land_connection_key_with_full_mobilization(std::uint16_t traits, std::uint32_t edge) {
    // The land step reads the coastline of the cell left, of every cell
    // but water, on steps into plain land. Plain land alone starts a region
    // and has the steps into it face that rule; where this map may enter a
    // cell (one not controlled by the neutral) the naval map enters land and
    // water and never plain land, so the naval key beside this one tells the
    // two apart, and this one leaves out whether the cell starts a region.
    return detail::connection_key(land_rule(LandVariant::with_full_mobilization, traits), false,
                                  (traits & trait::surface) != 2, false, edge);
}

void GAME::renew_connection_map(Ref<IntegerMap>& attribute) const {
    // The map the attribute holds is used again, cleared, when nothing else
    // holds it; one that is shared keeps its values and the attribute gets a
    // new map.
    if (attribute && attribute->reference_count() == 1 && attribute->width() == map_width_ &&
        attribute->height() == map_height_) {
        std::vector<std::int32_t>& cells = attribute->items();
        std::fill(cells.begin(), cells.end(), 0);
        return;
    }
    attribute = new_integer_map();
}

void GAME::fill_land_connection_map(LandVariant variant, Ref<IntegerMap>& attribute) {
    const detail::ConnectivityInput& input = connectivity_reading();
    const detail::FillLayout& layout = fill_layout();
    // The attribute holds a map of zeros at once; a failing fill leaves the
    // numbers given so far.
    renew_connection_map(attribute);
    const Ref<IntegerMap> result = attribute;
    const detail::TileSnapshot& s = input.tiles;
    const std::int32_t w = map_width_, h = map_height_;
    detail::RegionFill& fill = work_->fill;

    detail::CellRule rules[trait::combinations];
    for (std::size_t k = 0; k < trait::combinations; ++k) rules[k] = land_rule(variant, static_cast<std::uint16_t>(k));
    // Only the interior is ever entered or starts a region: never column 0,
    // column w - 1, row h - 1, or row 0 of an even column.
    fill.reset(layout.grid);
    for (std::int32_t x = 1; x <= w - 2; ++x) {
        const std::size_t column = layout.grid.index(x, 0);
        for (std::int32_t y = grid::is_odd(x) ? 0 : 1; y <= h - 2; ++y) {
            const std::size_t i = column + static_cast<std::size_t>(y);
            fill.set(i, rules[layout.traits[i]]);
        }
    }
    auto judge = [&](std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy) {
        const auto p = MAP_POSITION::make(px, py), q = MAP_POSITION::make(qx, qy);
        const auto visited = new_integer_map();
        switch (variant) {
            case LandVariant::without_neutral_tiles: return queueable_land_connection_tile(*p, *q, *visited, false);
            case LandVariant::with_neutral_tiles: return queueable_land_connection_tile(*p, *q, *visited, true);
            case LandVariant::with_full_mobilization:
                return queueable_land_connection_tile_with_full_mobilization(*p, *q, *visited);
            case LandVariant::without_enemy_tiles:
                return queueable_land_connection_tile_without_enemy_tiles(*p, *q, *visited);
        }
        return false;
    };
    // A start the reading could not judge: asked as written, which fails.
    auto starts = [&](std::int32_t x, std::int32_t y) {
        if (variant == LandVariant::with_full_mobilization) return fully_mobilized(s.owner[s.index(x, y)]);
        return !enemy_tile(tile_at(x, y));
    };
    std::vector<std::int32_t>& labels = result->items();
    fill.fill<true>(layout, labels.data(), starts, judge);
}

void GAME::calculate_land_connection_map_without_neutral_tiles() {
    guarded("calculate_land_connection_map_without_neutral_tiles", [&] {
        fill_land_connection_map(LandVariant::without_neutral_tiles, land_connection_map_without_neutral_tiles_);
    });
}

void GAME::calculate_land_connection_map_with_neutral_tiles() {
    guarded("calculate_land_connection_map_with_neutral_tiles", [&] {
        fill_land_connection_map(LandVariant::with_neutral_tiles, land_connection_map_with_neutral_tiles_);
    });
}

void GAME::calculate_land_connection_map_with_full_mobilization() {
    guarded("calculate_land_connection_map_with_full_mobilization", [&] {
        fill_land_connection_map(LandVariant::with_full_mobilization, land_connection_map_with_full_mobilization_);
    });
}

void GAME::calculate_land_connection_map_without_enemy_tiles() {
    guarded("calculate_land_connection_map_without_enemy_tiles", [&] {
        fill_land_connection_map(LandVariant::without_enemy_tiles, land_connection_map_without_enemy_tiles_);
    });
}

}  // namespace engine
