/*
 * Moves a band of columns or rows of the campaign's map through every moved cell layer at once.
 * shifted_cell says where one cell goes, and for_each_shifted_cell visits the band in a safe
 * order. moves_of records that walk once, so each layer replays exactly the same moves. Per layer,
 * move_objects copies objects that others still refer to, move_values moves integers, and
 * move_shared moves plan records untouched. A vacated cell is cleared only when no move fills it.
 */
#include "campaign_files/map_layer_shift.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/deep.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_text.hpp"
#include "model/events/plan_event.hpp"

namespace campaign_files {

namespace {

using model::Ref;

// One cell's move in the walk's order; `refilled` when another cell moves
// into it later, so that what it receives when vacated would be overwritten.
struct Move {
    std::int32_t x, y;
    CellTarget to;
    bool refilled;
};

// Runs the walk once and keeps its moves, so all layers replay identical moves. Example: shift +1
// of columns 2..3 in a 5-wide map gives per row (3,y)->(4,y), then (2,y)->(3,y). Column 3 is a
// target, so its move is refilled and keeps what column 2 brings; column 2 is not, so it gets
// cleared.
std::vector<Move> moves_of(const MapShift& shift, std::int32_t width, std::int32_t height) {
    std::vector<Move> moves;
    // One flag per map cell, set when some move lands there. A negative height yields an empty
    // grid.
    std::vector<bool> target(static_cast<std::size_t>(width) * static_cast<std::size_t>(std::max(height, 0)));
    auto index = [&](std::int32_t x, std::int32_t y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    };
    for_each_shifted_cell(shift, width, height, [&](std::int32_t x, std::int32_t y, CellTarget to) {
        moves.push_back({x, y, to, false});
        // Targets outside the map are not marked, which keeps this index inside the grid. The
        // moved cells themselves rely on the caller keeping the band inside the map.
        if (to.x >= 0 && to.y >= 0 && to.x < width && to.y < height) target[index(to.x, to.y)] = true;
    });
    for (Move& m : moves) m.refilled = target[index(m.x, m.y)];
    return moves;
}

// What the target receives: the object itself when the cell is its only
// holder (nobody could tell it from a copy), else a new copy, so that
// whatever else refers to the object keeps the old one.
template <class T>
Ref<T> moved_object(const Ref<T>& object) {
    if (!object || object->reference_count() <= 1) return object;
    return model::deep_copy(object);
}

template <class T>
void move_objects(model::MAP<Ref<T>>* map, const std::vector<Move>& moves, const Ref<T>& vacated) {
    if (!map) return;
    for (const Move& m : moves) {
        map->put_at(moved_object(map->item_at(m.x, m.y)), m.to.x, m.to.y);
        // Each vacated cell gets its own deep copy of the default, so no two cells share one
        // object. Refilled cells are skipped because a move into them overwrites them anyway.
        if (!m.refilled) map->put_at(vacated ? model::deep_copy(vacated) : Ref<T>(), m.x, m.y);
    }
}

void move_values(model::MAP<std::int32_t>* map, const std::vector<Move>& moves) {
    if (!map) return;
    for (const Move& m : moves) {
        map->put_at(map->item_at(m.x, m.y), m.to.x, m.to.y);
        // Integer layers have no sharing to keep, so the value moves as is and an emptied cell
        // reads 0.
        if (!m.refilled) map->put_at(0, m.x, m.y);
    }
}

// The plan layer keeps its objects: the plan records are shared with the
// campaign's plan lists.
template <class T>
void move_shared(model::MAP<Ref<T>>* map, const std::vector<Move>& moves) {
    if (!map) return;
    for (const Move& m : moves) {
        Ref<T> object = map->item_at(m.x, m.y);
        // The Ref is moved without copying, so the cell and the plan lists still reach the same
        // record.
        map->put_at(std::move(object), m.to.x, m.to.y);
        if (!m.refilled) map->put_at(Ref<T>(), m.x, m.y);
    }
}

}  // namespace

std::optional<CellTarget> shifted_cell(const MapShift& shift, std::int32_t x, std::int32_t y) {
    if (shift.moves_nothing()) return std::nullopt;
    if (shift.axis == ShiftAxis::y) {
        if (y < shift.low || y > shift.high) return std::nullopt;
        return CellTarget{x, y + shift.shift};
    }
    if (x < shift.low || x > shift.high) return std::nullopt;
    // Example with shift 1: (4,5) goes to (5,4). (4,0) returns none and stays, while (3,0) goes to
    // (4,0).
    if (shift.shift % 2 != 0 && x % 2 == 0) {
        if (y == 0) return std::nullopt;
        return CellTarget{x + shift.shift, y - 1};
    }
    return CellTarget{x + shift.shift, y};
}

void for_each_shifted_cell(const MapShift& shift, std::int32_t map_width, std::int32_t map_height,
                           const std::function<void(std::int32_t, std::int32_t, CellTarget)>& visit) {
    if (shift.moves_nothing()) return;
    // A positive shift walks the band from high to low, so the end the shift moves toward empties
    // first. A negative shift walks from low to high.
    const bool up = shift.shift > 0;
    auto band = [&](auto&& f) {
        if (up)
            for (std::int32_t i = shift.high; i >= shift.low; --i) f(i);
        else
            for (std::int32_t i = shift.low; i <= shift.high; ++i) f(i);
    };
    auto cell = [&](std::int32_t x, std::int32_t y) {
        if (const auto to = shifted_cell(shift, x, y)) visit(x, y, *to);
    };
    // For columns, every map row is visited with the band inside it. For rows, the band is outer
    // and every column is inner.
    if (shift.axis == ShiftAxis::x) {
        for (std::int32_t y = 0; y < map_height; ++y) band([&](std::int32_t x) { cell(x, y); });
    } else {
        band([&](std::int32_t y) {
            for (std::int32_t x = 0; x < map_width; ++x) cell(x, y);
        });
    }
}

void shift_map_data(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
                    const Ref<model::GAME_OBJECT>& default_tile, const MapShift& shift) {
    if (shift.moves_nothing()) return;
    const Ref<model::GAME_OBJECT> nothing;
    // Computed before any layer changes, so the refilled flags describe the unshifted map for
    // every layer alike.
    const std::vector<Move> moves = moves_of(shift, map_width, map_height);
    move_objects(campaign.tile_map().get(), moves, default_tile);
    move_objects(campaign.river_map().get(), moves, nothing);
    move_objects(campaign.terrain_map().get(), moves, nothing);
    move_objects(campaign.road_map().get(), moves, nothing);
    move_objects(campaign.rail_map().get(), moves, nothing);
    move_objects(campaign.resource_map().get(), moves, nothing);
    move_objects(campaign.symbol_map().get(), moves, nothing);
    // A typed empty Ref is needed here: both the map and the vacated argument deduce T, and a
    // Ref<GAME_OBJECT> would clash with MAP_TEXT.
    move_objects(campaign.text_map().get(), moves, Ref<model::MAP_TEXT>());
    move_objects(campaign.unit_map().get(), moves, nothing);
    move_values(campaign.weather_map().get(), moves);
    move_values(campaign.control_map().get(), moves);
    move_shared(campaign.plan_map().get(), moves);
}

void x_shift_map_data(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
                      const Ref<model::GAME_OBJECT>& default_tile, std::int32_t shift, std::int32_t low,
                      std::int32_t high) {
    // Only packs the band into a MapShift. A zero shift or low above high returns before anything
    // is touched.
    shift_map_data(campaign, map_width, map_height, default_tile, MapShift{ShiftAxis::x, shift, low, high});
}

void y_shift_map_data(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
                      const Ref<model::GAME_OBJECT>& default_tile, std::int32_t shift, std::int32_t low,
                      std::int32_t high) {
    shift_map_data(campaign, map_width, map_height, default_tile, MapShift{ShiftAxis::y, shift, low, high});
}

}  // namespace campaign_files
