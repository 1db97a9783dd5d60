/*
 * Renumbers the weather map and every zone's adjacent-zone links when a zone leaves the zone list.
 * remove_weather_zone runs the map step first, while the list still holds the old count that
 * bounds which tile numbers move, and drops the zone only if that step accepted the number.
 * drop_weather_zone then removes the list entry and shifts the remaining zones' links.
 */
#include "dialogs/weather/weather_zones.hpp"

#include <algorithm>

#include "model/records/weather.hpp"

namespace dialogs {

void update_weather_map(model::CAMPAIGN& campaign, std::int32_t zone, std::int32_t zone_count, std::int32_t width,
                        std::int32_t height) {
    if (!campaign.weather_map()) return;
    model::MAP<std::int32_t>& map = *campaign.weather_map();
    // Clamping to the map's own size keeps a caller's larger width or height from reaching past
    // the map.
    width = std::min(width, map.width());
    height = std::min(height, map.height());
    // One walk does what a walk per later zone would: a tile moved down to
    // k - 1 is never matched again.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            if (y == height - 1 && x % 2 == 1) continue;
            const std::int32_t v = map.item_at(x, y);
            // Example: removing zone 2 of 4 turns tiles of 2 into 0, 3 into 2 and 4 into 3, while
            // a tile holding 5 stays 5.
            if (v == zone) map.put_at(0, x, y);
            else if (v > zone && v <= zone_count) map.put_at(v - 1, x, y);
        }
}

bool renumber_weather_map_for_removal(model::CAMPAIGN& campaign, std::int32_t zone, std::int32_t width,
                                      std::int32_t height) {
    if (!campaign.weather_zone_list()) return false;
    const std::int32_t count = campaign.weather_zone_list()->count();
    if (zone < 1 || zone > count) return false;
    update_weather_map(campaign, zone, count, width, height);
    return true;
}

void remove_weather_zone(model::CAMPAIGN& campaign, std::int32_t zone, std::int32_t width, std::int32_t height) {
    if (renumber_weather_map_for_removal(campaign, zone, width, height)) drop_weather_zone(campaign, zone);
}

void drop_weather_zone(model::CAMPAIGN& campaign, std::int32_t zone) {
    if (!campaign.weather_zone_list()) return;
    auto& zones = *campaign.weather_zone_list();
    if (zone < 1 || zone > zones.count()) return;
    zones.remove_i_th(zone);
    for (const model::Ref<model::WEATHER>& w : zones.items()) {
        if (!w || !w->adjacent_zone_list()) continue;
        auto& links = *w->adjacent_zone_list();
        // Walking from the end means remove_i_th's shifting only moves entries already visited.
        // Example: removing zone 2 from links {3, 2, 5} gives {2, 4}.
        for (std::int32_t i = links.count(); i >= 1; --i) {
            const std::int32_t link = links.i_th(i);
            if (link == zone) links.remove_i_th(i);
            else if (link > zone) links.put_i_th(link - 1, i);
        }
    }
}

}  // namespace dialogs
