// Small campaigns built in code for the engine's tests, and an engine made
// for them whose clock and error log the test holds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game.hpp"
#include "model/events/loop_circuit.hpp"
#include "model/records/campaign.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"

namespace engine_test {

using namespace model;
using engine::GAME;
using engine::IntegerMap;
using engine::PositionList;

using ObjectMap = MAP<Ref<GAME_OBJECT>>;
using IntegerMap = MAP<std::int32_t>;

// A campaign of w by h water tiles owned and controlled by the sea, with 65
// neutral countries, each its own parent, none mobilized.
inline Ref<CAMPAIGN> campaign_of(std::int32_t w, std::int32_t h) {
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) {
        auto c = COUNTRY::make(id, 0);
        c->set_parent_id(id);
        countries->put(c, id);
    }
    auto om = [&] { return ObjectMap::make(w, h); };
    auto im = [&] { return IntegerMap::make(w, h); };
    auto c = CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                            MAP<Ref<MAP_TEXT>>::make(w, h), im(), im(), im(), im(), im(), im(),
                            MAP<Ref<PLAN_EVENT>>::make(w, h), MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(w, h),
                            DATE::make(1939, 9, 1), DATE::make(1939, 9, 1), DATE::make(1945, 12, 31),
                            STRING_8::make("test"), STRING_8::make(""), STRING_8::make(""), MAP_POSITION::make(0, 0));
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            auto t = make_ref<TILE>();
            t->set_type_id(2);
            t->set_movement_cost(1);
            c->tile_map()->put_at(t, x, y);
        }
    return c;
}

inline TILE& tile(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
    return static_cast<TILE&>(*c->tile_map()->item_at(x, y));
}

inline void set_tile(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y, std::int32_t type, std::int32_t owner,
                     std::int32_t control, std::int32_t edge = 0) {
    TILE& t = tile(c, x, y);
    t.set_type_id(type);
    t.set_country_id(owner);
    t.set_control_id(control);
    t.set_edge_id(edge);
}

// Fills the tile map from rows of characters, one per map row: '~' water of
// the sea, 'w' water owned by `owner`, 'L' land and 'C' land and water, both
// owned and controlled by `owner`; 'N' land owned and controlled by the
// neutral country 7.
inline void draw(const Ref<CAMPAIGN>& c, const std::vector<std::string>& rows, std::int32_t owner = 1) {
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const auto ix = static_cast<std::int32_t>(x), iy = static_cast<std::int32_t>(y);
            switch (rows[y][x]) {
                case '~': set_tile(c, ix, iy, 2, 0, 0); break;
                case 'w': set_tile(c, ix, iy, 2, owner, owner); break;
                case 'L': set_tile(c, ix, iy, 1, owner, owner); break;
                case 'C': set_tile(c, ix, iy, 3, owner, owner); break;
                case 'N': set_tile(c, ix, iy, 1, 7, 7); break;
                default: break;
            }
        }
}

inline COUNTRY& country(const Ref<CAMPAIGN>& c, std::int32_t id) { return *c->country_array()->item(id); }

// Alignment and full mobilization of a country.
inline void side(const Ref<CAMPAIGN>& c, std::int32_t id, std::int32_t alignment, std::int32_t mobilization = 100) {
    country(c, id).set_alignment(alignment);
    country(c, id).set_mobilization(mobilization);
}

inline void at_war(const Ref<CAMPAIGN>& c, std::int32_t a, std::int32_t b, std::int32_t belligerence = 100) {
    country(c, a).belligerence_list()->extend(BELLIGERENCE_STRUCT::make(b, belligerence));
}

template <class U = UNIT>
Ref<U> place_unit(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y, std::int32_t type_id, std::int32_t id,
                  std::int32_t owner, std::int32_t controller = -1) {
    auto u = U::make(type_id, id, owner, controller < 0 ? owner : controller, 0, 1);
    c->unit_map()->put_at(u, x, y);
    return u;
}

inline Ref<RESOURCE> place_resource(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y, std::int32_t id,
                                    std::int32_t type_id = 1) {
    auto r = make_ref<RESOURCE>();
    r->set_id(id);
    r->set_type_id(type_id);
    c->resource_map()->put_at(r, x, y);
    return r;
}

inline Ref<MAP_POSITION> at(std::int32_t x, std::int32_t y) { return MAP_POSITION::make(x, y); }

inline std::vector<std::pair<int, int>> positions(const PositionList& list) {
    std::vector<std::pair<int, int>> out;
    for (const auto& p : list.items()) out.emplace_back(p->x(), p->y());
    return out;
}

// An engine made for a campaign; its error log lines are kept in `log`.
struct Engine {
    explicit Engine(Ref<CAMPAIGN> c, engine::LocalTime now = {2010, 4, 22, 14, 5, 9}) : campaign(std::move(c)) {
        clock_time = now;
        game = std::make_unique<GAME>(engine::EngineServices{[this] { return clock_time; },
                                                              [this](const std::string& line) { log.push_back(line); }});
        game->make(campaign, engine::OPTIONS::make(), "/nonexistent\\");
    }
    GAME* operator->() { return game.get(); }
    GAME& operator*() { return *game; }

    Ref<CAMPAIGN> campaign;
    engine::LocalTime clock_time;
    std::vector<std::string> log;
    std::unique_ptr<GAME> game;
};

// The values of an integer map, row by row, as text rows ('.' for 0).
inline std::vector<std::string> rows_of(const IntegerMap& m) {
    std::vector<std::string> out;
    for (std::int32_t y = 0; y < m.height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < m.width(); ++x) {
            const std::int32_t v = m.item_at(x, y);
            row += v == 0 ? '.' : v < 0 ? '-' : static_cast<char>(v < 10 ? '0' + v : 'a' + v - 10);
        }
        out.push_back(row);
    }
    return out;
}

// A loop circuit holding the unit, as the scripts' loops hold units that are
// not on the map.
inline void add_loop_unit(const Ref<CAMPAIGN>& c, const Ref<UNIT>& unit) {
    auto circuit = make_ref<LOOP_CIRCUIT>();
    auto units = LINKED_LIST<Ref<LOOP_STRUCT>>::make();
    auto entry = make_ref<LOOP_STRUCT>();
    for (const auto& a : entry->type().attributes)
        if (a.name == "unit") a.slot.set_ref(a.address_in(*entry), unit.get());
    units->extend(entry);
    for (const auto& a : circuit->type().attributes)
        if (a.name == "unit_list") a.slot.set_ref(a.address_in(*circuit), units.get());
    c->loop_list()->extend(circuit);
}

}  // namespace engine_test
