// Small maps for the repair tests, drawn from rows of characters, and an
// engine made for them whose clock and error log the test holds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "model/records/campaign.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "model/records/weather.hpp"

namespace repairs_test {

using namespace model;
using ObjectMap = MAP<Ref<GAME_OBJECT>>;
using IntegerMap = MAP<std::int32_t>;
using Rows = std::vector<std::string>;

constexpr std::int32_t W = 6, H = 6;

// Countries 1, 3 and 5 are axis majors, 2, 4 and 6 allied majors, each its
// own parent and fully mobilised; 7 is neutral; the minors 8 to 65 are
// neutral, parented by 7 and not mobilised.
inline Ref<CAMPAIGN> campaign_of(std::int32_t w = W, std::int32_t h = H) {
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) {
        auto c = COUNTRY::make(id, id <= 6 ? 2 - id % 2 : 0);
        c->set_parent_id(id <= 7 ? id : 7);
        c->set_mobilization(id <= 7 ? 100 : 0);
        countries->put(c, id);
    }
    auto om = [&] { return ObjectMap::make(w, h); };
    auto im = [&] { return IntegerMap::make(w, h); };
    auto c = CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                            MAP<Ref<MAP_TEXT>>::make(w, h), im(), im(), im(), im(), im(), im(),
                            MAP<Ref<PLAN_EVENT>>::make(w, h), MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(w, h),
                            DATE::make(1939, 9, 1), DATE::make(1939, 9, 1), DATE::make(1945, 12, 31),
                            STRING_8::make("test"), STRING_8::make(""), STRING_8::make(""), MAP_POSITION::make(0, 0));
    auto zones = LINKED_LIST<Ref<WEATHER>>::make();
    for (int i = 0; i < 3; ++i) zones->extend(WEATHER::make());
    c->set_weather_zone_list(zones);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            auto t = make_ref<TILE>();
            t->set_type_id(1);
            t->set_country_id(1);
            t->set_control_id(1);
            c->tile_map()->put_at(t, x, y);
        }
    return c;
}

inline COUNTRY& country(const Ref<CAMPAIGN>& c, std::int32_t id) { return *c->country_array()->item(id); }

inline TILE& tile(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
    return static_cast<TILE&>(*c->tile_map()->item_at(x, y));
}

// One character per tile: '~' sea (water of country 0), 'w' water of
// country 1, 'L' land of 1, 'C' land and water of 1, 'B' land of 2, 'N' land
// of the neutral country 7, 'm' land of the minor 12, '0' land of the sea,
// '-' no TILE at all; any other character leaves the tile as it is. The
// controller is the owner.
inline void draw_tiles(const Ref<CAMPAIGN>& c, const Rows& rows) {
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const auto ix = static_cast<std::int32_t>(x), iy = static_cast<std::int32_t>(y);
            std::int32_t type = 0, owner = 0;
            switch (rows[y][x]) {
                case '~': type = 2, owner = 0; break;
                case 'w': type = 2, owner = 1; break;
                case 'L': type = 1, owner = 1; break;
                case 'C': type = 3, owner = 1; break;
                case 'B': type = 1, owner = 2; break;
                case 'N': type = 1, owner = 7; break;
                case 'm': type = 1, owner = 12; break;
                case '0': type = 1, owner = 0; break;
                case '-': c->tile_map()->put_at(Ref<GAME_OBJECT>{}, ix, iy); continue;
                default: continue;
            }
            TILE& t = tile(c, ix, iy);
            t.set_type_id(type);
            t.set_country_id(owner);
            t.set_control_id(owner);
        }
}

inline Ref<TERRAIN> terrain(std::int32_t type_id, std::int32_t id = 1, std::int32_t movement_cost = 1) {
    auto t = make_ref<TERRAIN>();
    t->set_type_id(type_id);
    t->set_id(id);
    t->set_movement_cost(movement_cost);
    return t;
}

inline Ref<RESOURCE> resource(std::int32_t id, std::int32_t type_id = 1) {
    auto r = make_ref<RESOURCE>();
    r->set_id(id);
    r->set_type_id(type_id);
    return r;
}

// Puts make() on every position whose character is not '.'.
template <class Make>
void fill(ObjectMap& map, const Rows& rows, Make&& make) {
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] != '.') map.put_at(make(rows[y][x]), static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

// The layer as rows: 'x' where it holds something, '.' where not.
inline Rows pattern(const ObjectMap& map) {
    Rows rows(static_cast<std::size_t>(map.height()), std::string(static_cast<std::size_t>(map.width()), '.'));
    for (std::int32_t y = 0; y < map.height(); ++y)
        for (std::int32_t x = 0; x < map.width(); ++x)
            if (map.item_at(x, y)) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 'x';
    return rows;
}

// A land (type 1) or naval (type 2) unit of a country, controlled by it.
inline Ref<UNIT> unit(std::int32_t type_id, std::int32_t owner, std::int32_t controller = -1, std::int32_t index = 1) {
    return UNIT::make(type_id, type_id == 1 ? 1 : 15, owner, controller < 0 ? owner : controller, 0, index);
}

inline Ref<UNIT> place(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y, const Ref<UNIT>& u) {
    c->unit_map()->put_at(u, x, y);
    return u;
}

inline void at_war(const Ref<CAMPAIGN>& c, std::int32_t a, std::int32_t b) {
    country(c, a).belligerence_list()->extend(BELLIGERENCE_STRUCT::make(b, 100));
}

// The engine of a campaign, with a fixed clock and the error log's lines
// kept in `log`.
struct Engine {
    std::vector<std::string> log;
    std::unique_ptr<engine::GAME> game;
    explicit Engine(const Ref<CAMPAIGN>& campaign) {
        engine::EngineServices services;
        services.clock = [] { return engine::LocalTime{1940, 5, 10, 12, 0, 0}; };
        services.log_sink = [this](const std::string& line) { log.push_back(line); };
        game = std::make_unique<engine::GAME>(services);
        game->make(campaign, engine::OPTIONS::make(), "/nowhere/");
    }
    engine::GAME& operator*() { return *game; }
};

}  // namespace repairs_test
