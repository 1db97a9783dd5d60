#include "campaign_files/map_resize.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "model/containers/array.hpp"
#include "model/deep.hpp"
#include "support/failure.hpp"

namespace campaign_files {

namespace {

// The event kinds whose scripts hold map positions.
constexpr std::array<std::int32_t, 15> positioned_event_ids{0, 1, 2, 3, 4, 6, 7, 9, 10, 13, 15, 16, 17, 18, 19};

void reset_stamps(model::ARRAY<std::int32_t>* stamps, auto&& ids) {
    if (!stamps) return;
    for (std::int32_t id : ids)
        if (stamps->valid_index(id) && stamps->item(id) != 0) stamps->put(0, id);
}

// A map already of the size is left alone: resizing rebuilds its cells and
// records the whole map in the journal, for the same cells in the same
// places.
// Answers whether it resized.
template <class Map>
bool resize(const model::Ref<Map>& map, std::int32_t width, std::int32_t height) {
    if (!map || (map->width() == width && map->height() == height)) return false;
    map->resize_map(width, height);
    return true;
}

}  // namespace

void set_map_data(model::MAP<model::Ref<model::GAME_OBJECT>>& map, std::int32_t x_from, std::int32_t y_from,
                  std::int32_t x_to, std::int32_t y_to, const model::Ref<model::GAME_OBJECT>& value) {
    if (!value) return;
    for (std::int32_t y = y_from; y != y_to; ++y)
        for (std::int32_t x = x_from; x != x_to; ++x) map.put_at(model::deep_copy(value), x, y);
}

void resize_maps(engine::GAME& game, std::int32_t new_width, std::int32_t new_height,
                 const model::Ref<model::GAME_OBJECT>& default_tile,
                 const std::function<void(std::int32_t, std::int32_t)>& set_window_map_size) {
    if (new_width < min_map_width || new_width > max_map_width || new_height < min_map_height ||
        new_height > max_map_height)
        throw support::Failure("map size " + std::to_string(new_width) + " x " + std::to_string(new_height) +
                               " out of range");
    if (!game.campaign()) throw support::Failure("no campaign");
    model::CAMPAIGN& c = *game.campaign();
    const std::int32_t old_width = game.map_width(), old_height = game.map_height();

    if (set_window_map_size) set_window_map_size(new_width, new_height);

    bool resized = false;
    resized |= resize(c.tile_map(), new_width, new_height);
    resized |= resize(c.river_map(), new_width, new_height);
    resized |= resize(c.terrain_map(), new_width, new_height);
    resized |= resize(c.rail_map(), new_width, new_height);
    resized |= resize(c.road_map(), new_width, new_height);
    resized |= resize(c.resource_map(), new_width, new_height);
    resized |= resize(c.symbol_map(), new_width, new_height);
    resized |= resize(c.text_map(), new_width, new_height);
    resized |= resize(c.unit_map(), new_width, new_height);
    resized |= resize(c.naval_map(), new_width, new_height);
    resized |= resize(c.raider_map(), new_width, new_height);
    resized |= resize(c.intelligence_map(), new_width, new_height);
    resized |= resize(c.weather_map(), new_width, new_height);
    resized |= resize(c.control_map(), new_width, new_height);
    resized |= resize(c.fog_of_war_map(), new_width, new_height);
    resized |= resize(c.ai_fog_of_war_map(), new_width, new_height);
    resized |= resize(c.resource_fog_of_war_map(), new_width, new_height);
    resized |= resize(c.ai_resource_fog_of_war_map(), new_width, new_height);
    resized |= resize(c.plan_map(), new_width, new_height);
    resized |= resize(c.waypoint_map(), new_width, new_height);

    if (auto* tiles = c.tile_map().get()) {
        if (new_width > old_width) set_map_data(*tiles, old_width, 0, new_width, new_height, default_tile);
        if (new_height > old_height) set_map_data(*tiles, 0, old_height, new_width, new_height, default_tile);
    }

    // The map's centre stays on the map: the nearest tile of the new edge.
    if (auto* centre = c.center_position().get()) {
        const std::int32_t x = std::clamp(centre->x(), 0, new_width - 1), y = std::clamp(centre->y(), 0, new_height - 1);
        if (x != centre->x()) centre->set_x(x);
        if (y != centre->y()) centre->set_y(y);
    }

    // A shrink changes the size of the tile, terrain and resource layers and
    // so every position-holding script must be checked again; growth keeps
    // every old cell and resets nothing.
    if (new_width < old_width || new_height < old_height) {
        reset_stamps(c.ai_script_stamp_array().get(), std::array<std::int32_t, 11>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        reset_stamps(c.event_script_stamp_array().get(), positioned_event_ids);
    }

    // The engine's connection and work maps are made for its map size: a
    // call that changed no map and no size leaves them as they are.
    if (resized || old_width != new_width || old_height != new_height) game.on_map_resized();
}

}  // namespace campaign_files
