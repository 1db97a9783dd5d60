// The campaign the part fuzzer imports into, and the inputs it reads: one
// byte naming what the rest is (0 a campaign file, 1 to 41 the part file of
// that box), then the file's bytes. The seed maker writes the parts Export
// writes from this campaign, and the crafted cases kept as regressions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign_files/test_tables.hpp"
#include "engine/game.hpp"
#include "model/records/campaign.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "model/records/unit.hpp"
#include "model/records/weather.hpp"

namespace part_fuzz {

using namespace model;

constexpr std::int32_t W = 12, H = 8;

inline COUNTRY& country(const Ref<CAMPAIGN>& c, std::int32_t id) { return *c->country_array()->item(id); }

// Land of countries 1 and 2, a few resources, a river, road, rail and
// symbol piece, a text, units of both, weather zones, a production entry
// and countries whose values differ from a new campaign's.
inline Ref<CAMPAIGN> fuzz_campaign() {
    auto c = campaign_files::testing::new_test_campaign(campaign_files::testing::small_default_tables(), W, H);
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x) {
            auto t = make_ref<TILE>();
            const bool land1 = y >= 1 && y <= 3 && x >= 1 && x <= 6;
            const bool land2 = y >= 4 && y <= 5 && x >= 7 && x <= 10;
            t->set_type_id(land1 || land2 ? 1 : 2);
            t->set_movement_cost(1);
            const std::int32_t owner = land1 ? 1 : land2 ? 2 : 0;
            t->set_country_id(owner);
            t->set_control_id(owner);
            t->set_index(land1 || land2 ? 46 : 1);
            c->tile_map()->put_at(t, x, y);
        }
    const auto resource = [&](std::int32_t x, std::int32_t y, std::int32_t id) {
        auto r = make_ref<RESOURCE>();
        r->set_id(id);
        r->set_type_id(1);
        r->set_index(id + 1);
        c->resource_map()->put_at(r, x, y);
    };
    resource(2, 2, 3);
    resource(3, 2, 4);
    resource(4, 2, 5);
    resource(9, 4, 5);
    for (auto [map, id] : {std::pair{c->river_map(), 1}, {c->road_map(), 2}, {c->rail_map(), 3}, {c->symbol_map(), 4},
                           {c->terrain_map(), 3}}) {
        auto t = make_ref<TERRAIN>();
        t->set_id(id);
        t->set_type_id(1);
        t->set_index(id);
        map->put_at(t, 2, 1);
    }
    c->text_map()->put_at(MAP_TEXT::make(STRING_8::make("Somme"), FONT::make(STRING_8::make("Sans"), 10, 400, false),
                                         0, 0, KRO_COLOR_REF::make(0), KRO_COLOR_REF::make(0xFFFFFF), false, false,
                                         false, false),
                          3, 3);
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x) c->weather_map()->put_at((x + y) % 3, x, y);
    for (int zone = 0; zone < 3; ++zone) c->weather_zone_list()->extend(WEATHER::make());
    c->unit_map()->put_at(LAND_UNIT::make(1, 1, 1, 1, 0, 1), 3, 3);
    c->unit_map()->put_at(LAND_UNIT::make(1, 2, 2, 2, 0, 7), 8, 4);
    c->unit_map()->put_at(UNIT::make(2, 16, 1, 1, 0, 800), 0, 0);
    for (std::int32_t id = 1; id <= 65; ++id) {
        COUNTRY& k = country(c, id);
        k.set_alignment(id % 3);
        k.set_mobilization(id % 101);
        k.set_occupier_id(id == 2 ? 1 : 0);
        k.set_mpp(100 + id);
    }
    country(c, 1).capitals_list()->extend(MAP_POSITION::make(4, 2));
    country(c, 1).industrial_centers_list()->extend(MAP_POSITION::make(4, 2));
    country(c, 1).supply_centers_list()->extend(MAP_POSITION::make(4, 2));
    country(c, 1).belligerence_list()->extend(BELLIGERENCE_STRUCT::make(2, 40));
    country(c, 1).production_list()->extend(
        PRODUCTION_STRUCT::make(LAND_UNIT::make(1, 1, 1, 1, 0, 1), DATE::make(1940, 2, 29), false, MAP_POSITION::make(4, 2)));
    c->set_center_position(MAP_POSITION::make(5, 4));
    c->axis_exclusion_position_list()->extend(MAP_POSITION::make(5, 3));
    return c;
}

// An engine for a campaign, with a fixed clock and no error log.
inline std::unique_ptr<engine::GAME> engine_for(const Ref<CAMPAIGN>& c) {
    engine::EngineServices services;
    services.clock = [] { return engine::LocalTime{1940, 5, 10, 12, 0, 0}; };
    services.log_sink = [](const std::string&) {};
    auto game = std::make_unique<engine::GAME>(services);
    game->make(c, engine::OPTIONS::make(), "/nowhere/");
    return game;
}

}  // namespace part_fuzz
