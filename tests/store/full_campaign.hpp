// A campaign with every layer filled on every tile, as the largest files
// hold it: each placed object its own, with its own name string.
#pragma once

#include <cstdint>
#include <string>

#include "model/records/campaign.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"

namespace fixtures {

// Builds a w by h campaign whose layers hold a separate object, or an integer, on every tile. Only
// the country array, the font and the plan event are shared. The object count, and so the stored
// size, grows with w times h.
inline model::Ref<model::CAMPAIGN> full_campaign(std::int32_t w, std::int32_t h) {
    using namespace model;
    using ObjectMap = MAP<Ref<GAME_OBJECT>>;
    using IntegerMap = MAP<std::int32_t>;
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    // Each country is put at the index equal to its id, 1 to 65. Ids 1 to 6 get 2, 1, 2, 1, 2, 1
    // as their second value; all others get 0.
    for (std::int32_t id = 1; id <= 65; ++id) countries->put(COUNTRY::make(id, id <= 6 ? 1 + id % 2 : 0), id);
    // Each call makes a new map, so the eleven object maps and six integer maps given to
    // CAMPAIGN::make are all distinct.
    auto om = [&] { return ObjectMap::make(w, h); };
    auto im = [&] { return IntegerMap::make(w, h); };
    auto c = CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                            MAP<Ref<MAP_TEXT>>::make(w, h), im(), im(), im(), im(), im(), im(),
                            MAP<Ref<PLAN_EVENT>>::make(w, h), MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(w, h),
                            DATE::make(1939, 9, 1), DATE::make(1939, 9, 1), DATE::make(1945, 12, 31),
                            STRING_8::make("Europe"), STRING_8::make("The war in Europe"), STRING_8::make("tester"),
                            MAP_POSITION::make(w / 2, h / 2));
    auto font = FONT::make(STRING_8::make("Liberation Sans"), 12, 400, false);
    // This one plan object is added to the master offensive list and put on every tile of
    // plan_map. The stored graph therefore holds it once, referenced w times h plus one times.
    auto plan = PLAN_EVENT::make(LINKED_LIST<Ref<Object>>::make(), STRING_8::make("plan"), STRING_8::make(""), 0,
                                 false, 0, 5, 0, 2, 3, 0, 4, 0, LINKED_LIST<Ref<MAP_POSITION>>::make(),
                                 DATE::make(1941, 6, 22), 1, LINKED_LIST<Ref<MAP_POSITION>>::make(),
                                 LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>::make(),
                                 LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>::make(),
                                 LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>::make(), nullptr, nullptr);
    c->master_offensive_event_list()->extend(plan);
    // Each call returns a new TERRAIN, so the river, terrain, road and rail layers never share an
    // object between tiles or layers.
    auto terrain = [](const char* name, std::int32_t id) {
        auto t = make_ref<TERRAIN>();
        t->set_name(name);
        t->set_id(id);
        t->set_edge_id(0x15);
        return t;
    };
    // Tiles are filled row by row, x running fastest within each y.
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            auto tile = make_ref<TILE>();
            // Type ids alternate 1 and 2 in a checkerboard. Country ids 1 + x % 65 stay within the
            // array's 1 to 65.
            tile->set_type_id(1 + (x + y) % 2);
            tile->set_country_id(1 + x % 65);
            tile->set_control_id(1 + y % 65);
            c->tile_map()->put_at(tile, x, y);
            c->river_map()->put_at(terrain("river", 9), x, y);
            c->terrain_map()->put_at(terrain("forest", 3), x, y);
            c->road_map()->put_at(terrain("road", 10), x, y);
            c->rail_map()->put_at(terrain("rail", 11), x, y);
            auto resource = make_ref<RESOURCE>();
            resource->set_name("oil");
            resource->set_strength(5);
            c->resource_map()->put_at(resource, x, y);
            auto fort = make_ref<FORTIFICATION>();
            fort->set_name("bunker");
            fort->set_level(2);
            c->symbol_map()->put_at(fort, x, y);
            auto unit = LAND_UNIT::make(1, 3, 1 + x % 65, 1 + x % 65, 0, 1);
            unit->set_name("Infantry Corps");
            unit->set_strength(10);
            c->unit_map()->put_at(unit, x, y);
            auto ship = SUB::make(2, 14, 1 + y % 65, 1 + y % 65, 0, 1);
            ship->set_name("U-47");
            c->naval_map()->put_at(ship, x, y);
            c->raider_map()->put_at(SUB::make(2, 14, 5, 5, 0, 2), x, y);
            c->intelligence_map()->put_at(AIR_FLEET::make(1, 12, 4, 4, 0, 3), x, y);
            // Every text shares the same font object, unlike the other per-tile objects.
            c->text_map()->put_at(MAP_TEXT::make(STRING_8::make("Caen"), font, 0, 0, KRO_COLOR_REF::make(0),
                                                 KRO_COLOR_REF::make(0xFFFFFF), false, false, true, true),
                                  x, y);
            // Weather steps by 16-column bands: columns 0 to 15 give 0, 16 to 31 give 1, 32 to 47
            // give 2, and 48 wraps back to 0.
            c->weather_map()->put_at((x / 16) % 3, x, y);
            c->control_map()->put_at(1 + x % 65, x, y);
            c->fog_of_war_map()->put_at(1, x, y);
            c->ai_fog_of_war_map()->put_at(1, x, y);
            c->resource_fog_of_war_map()->put_at(1, x, y);
            c->ai_resource_fog_of_war_map()->put_at(1, x, y);
            c->plan_map()->put_at(plan, x, y);
            auto waypoints = LINKED_LIST<Ref<MAP_POSITION>>::make();
            waypoints->extend(MAP_POSITION::make(x, y));
            // The second waypoint is the next column, wrapping: at x = w - 1 it points to column
            // 0.
            waypoints->extend(MAP_POSITION::make((x + 1) % w, y));
            c->waypoint_map()->put_at(waypoints, x, y);
        }
    // One weather zone is added after the tiles are filled, independent of w and h.
    c->weather_zone_list()->extend(WEATHER::make());
    return c;
}

}  // namespace fixtures
