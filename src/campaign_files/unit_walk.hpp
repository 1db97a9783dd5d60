// What the unit and rule checks share: the open campaign with its records
// required, and the walk over the units of the map and of the production
// queues in the order the checks visit them.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/game.hpp"
#include "engine/record_cast.hpp"
#include "model/ids.hpp"
#include "model/records/campaign.hpp"
#include "model/records/country.hpp"
#include "model/records/production_struct.hpp"
#include "model/type_info.hpp"
#include "model/records/unit.hpp"

namespace campaign_files::unit_walk {

inline constexpr std::int32_t first_country = model::COUNTRY_ID_CONSTANTS::uk;
inline constexpr std::int32_t last_major = model::COUNTRY_ID_CONSTANTS::japan;
inline constexpr std::int32_t last_country = model::COUNTRY_ID_CONSTANTS::last_country;

namespace unit_type = model::UNIT_ID_CONSTANTS;

[[noreturn]] inline void fail(const char* what) { throw std::runtime_error(what); }

// The object as a T (or an heir of T), or null.
template <class T>
T* as(const model::Ref<model::GAME_OBJECT>& object) {
    return engine::record_cast<T>(object.get());
}

inline model::CAMPAIGN& campaign_of(const engine::GAME& game) {
    if (!game.campaign()) fail("no campaign is open");
    return *game.campaign();
}

template <class Layer>
const Layer& layer(const model::Ref<Layer>& map, const char* name) {
    if (!map) fail(name);
    return *map;
}

inline model::COUNTRY& country(const model::CAMPAIGN& campaign, std::int32_t id) {
    const auto& array = layer(campaign.country_array(), "the campaign has no country array");
    const auto& c = array.item(id);
    if (!c) fail("a country record is missing");
    return *c;
}

// Asks for the record's memory ahead of its use: the records of a map lie
// apart, and a walk over a full map otherwise waits for each in turn.
inline void fetch_ahead(const model::Object* o) {
    if (o) __builtin_prefetch(o);
}
inline constexpr std::int32_t fetch_distance = 8;

// Calls visit(unit) for every UNIT of the unit map, rows in the outer loop.
template <class Visit>
void for_each_map_unit(const engine::GAME& game, Visit&& visit) {
    const auto& units = layer(campaign_of(game).unit_map(), "the campaign has no unit map");
    const std::int32_t w = game.map_width(), h = game.map_height();
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            if (x + fetch_distance < w) fetch_ahead(units.item_at(x + fetch_distance, y).get());
            if (auto* u = as<model::UNIT>(units.item_at(x, y))) visit(*u);
        }
}

// Calls visit(unit) for every queued unit of countries 1 to 65, each queue
// first to last; entries without a unit are passed over.
template <class Visit>
void for_each_queued_unit_of(const model::CAMPAIGN& campaign, Visit&& visit) {
    for (std::int32_t k = first_country; k <= last_country; ++k) {
        const auto& queue = country(campaign, k).production_list();
        if (!queue) continue;
        for (const auto& entry : queue->items())
            if (entry && entry->unit()) visit(*entry->unit());
    }
}
template <class Visit>
void for_each_queued_unit(const engine::GAME& game, Visit&& visit) {
    for_each_queued_unit_of(campaign_of(game), visit);
}

}  // namespace campaign_files::unit_walk
