#include "campaign_files/map_layer_shift.hpp"

#include <utility>

#include "model/deep.hpp"
#include "model/map.hpp"
#include "model/map_text.hpp"
#include "model/plan_event.hpp"

namespace campaign_files {

namespace {

using model::Ref;

template <class T>
Ref<T> copy_of(const Ref<T>& object) {
    return object ? model::deep_copy(object) : Ref<T>();
}

// Moves the cells of one object layer; every target gets its own copy.
template <class T>
void move_objects(model::MAP<Ref<T>>* map, const MapShift& shift, std::int32_t width, std::int32_t height,
                  const Ref<T>& vacated) {
    if (!map) return;
    for_each_shifted_cell(shift, width, height, [&](std::int32_t x, std::int32_t y, CellTarget to) {
        map->put_at(copy_of(map->item_at(x, y)), to.x, to.y);
        map->put_at(copy_of(vacated), x, y);
    });
}

void move_values(model::MAP<std::int32_t>* map, const MapShift& shift, std::int32_t width, std::int32_t height) {
    if (!map) return;
    for_each_shifted_cell(shift, width, height, [&](std::int32_t x, std::int32_t y, CellTarget to) {
        map->put_at(map->item_at(x, y), to.x, to.y);
        map->put_at(0, x, y);
    });
}

// The plan layer keeps its objects: the plan records are shared with the
// campaign's plan lists.
template <class T>
void move_shared(model::MAP<Ref<T>>* map, const MapShift& shift, std::int32_t width, std::int32_t height) {
    if (!map) return;
    for_each_shifted_cell(shift, width, height, [&](std::int32_t x, std::int32_t y, CellTarget to) {
        Ref<T> object = map->item_at(x, y);
        map->put_at(std::move(object), to.x, to.y);
        map->put_at(Ref<T>(), x, y);
    });
}

}  // namespace

std::optional<CellTarget> shifted_cell(const MapShift& shift, std::int32_t x, std::int32_t y) {
    if (shift.moves_nothing()) return std::nullopt;
    if (shift.axis == ShiftAxis::y) {
        if (y < shift.low || y > shift.high) return std::nullopt;
        return CellTarget{x, y + shift.shift};
    }
    if (x < shift.low || x > shift.high) return std::nullopt;
    if (shift.shift % 2 != 0 && x % 2 == 0) {
        if (y == 0) return std::nullopt;
        return CellTarget{x + shift.shift, y - 1};
    }
    return CellTarget{x + shift.shift, y};
}

void for_each_shifted_cell(const MapShift& shift, std::int32_t map_width, std::int32_t map_height,
                           const std::function<void(std::int32_t, std::int32_t, CellTarget)>& visit) {
    if (shift.moves_nothing()) return;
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
    const std::int32_t w = map_width, h = map_height;
    move_objects(campaign.tile_map().get(), shift, w, h, default_tile);
    move_objects(campaign.river_map().get(), shift, w, h, nothing);
    move_objects(campaign.terrain_map().get(), shift, w, h, nothing);
    move_objects(campaign.road_map().get(), shift, w, h, nothing);
    move_objects(campaign.rail_map().get(), shift, w, h, nothing);
    move_objects(campaign.resource_map().get(), shift, w, h, nothing);
    move_objects(campaign.symbol_map().get(), shift, w, h, nothing);
    move_objects(campaign.text_map().get(), shift, w, h, Ref<model::MAP_TEXT>());
    move_objects(campaign.unit_map().get(), shift, w, h, nothing);
    move_values(campaign.weather_map().get(), shift, w, h);
    move_values(campaign.control_map().get(), shift, w, h);
    move_shared(campaign.plan_map().get(), shift, w, h);
}

void x_shift_map_data(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
                      const Ref<model::GAME_OBJECT>& default_tile, std::int32_t shift, std::int32_t low,
                      std::int32_t high) {
    shift_map_data(campaign, map_width, map_height, default_tile, MapShift{ShiftAxis::x, shift, low, high});
}

void y_shift_map_data(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
                      const Ref<model::GAME_OBJECT>& default_tile, std::int32_t shift, std::int32_t low,
                      std::int32_t high) {
    shift_map_data(campaign, map_width, map_height, default_tile, MapShift{ShiftAxis::y, shift, low, high});
}

}  // namespace campaign_files
