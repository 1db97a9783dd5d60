// The benchmarks' largest campaign: 512 by 256 tiles, every editable layer
// filled, 65 countries with their units and tables, and a few thousand script
// records. Built once per program; 64 by 32 tiles with the same fill in a
// smoke run (bench_size.hpp).
//
// It starts as New starts a campaign, from the program's own default tables
// and countries, so that every list and table has the length and the records
// a campaign the editor made would have, and the checks on Open take it: the
// figures are those of a campaign a designer could have.
#pragma once

#include <string>
#include <vector>

#include "../bench_size.hpp"
#include "campaign_files/default_tables.hpp"
#include "model/records/campaign.hpp"
#include "model/records/weather.hpp"
#include "rule_tables/campaign_tables.hpp"
#include "rule_tables/unit_tables.hpp"
#include "model/journal.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"

namespace bench_campaign {

using namespace model;

inline const std::int32_t width = bench::bench_size(512);
inline const std::int32_t height = bench::bench_size(256);

using ObjectMap = MAP<Ref<GAME_OBJECT>>;
using IntegerMap = MAP<std::int32_t>;
using Positions = LINKED_LIST<Ref<MAP_POSITION>>;

inline Ref<STRING_8> text(const std::string& s) { return STRING_8::make(s); }

inline Ref<TERRAIN> terrain(std::int32_t id, std::int32_t index, std::int32_t edges) {
    auto t = make_ref<TERRAIN>();
    t->set_type_id(1);
    t->set_index(index);
    t->set_id(id);
    t->set_edge_id(edges);
    t->set_movement_cost(1 + id % 3);
    t->set_name("terrain " + std::to_string(id));
    return t;
}

inline Ref<UNIT> unit(std::int32_t type, std::int32_t country, std::int32_t n) {
    Ref<UNIT> u;
    if (type == 0)
        u = HQ::make(1, type, country, country, 0, 1);
    else if (type == 17)
        u = CARRIER::make(2, type, country, country, 0, 17);
    else if (type == 18)
        u = SUB::make(2, type, country, country, 0, 18);
    else if (type == 20)
        u = TRANSPORT::make(2, type, country, country, 0, 20);
    else if (type <= 13 || type == 19)
        u = LAND_UNIT::make(1, type, country, country, 0, type + 1);
    else
        u = UNIT::make(2, type, country, country, 0, type + 1);
    u->set_name("Unit " + std::to_string(n));
    u->set_strength(10);
    u->set_experience(1.5f);
    u->set_morale(80.0f);
    u->combat_target_info()->set_sa(3.0f);
    u->battle_honours()->extend(text("Honour " + std::to_string(n % 7)));
    return u;
}

inline Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> conditions(std::int32_t n) {
    auto l = LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>::make();
    for (std::int32_t i = 0; i < 3; ++i)
        l->extend(VARIABLE_CONDITION_EVENT_STRUCT::make(1 + (n + i) % 65, 1, 100, false));
    return l;
}

// The tables the program folder's "Inf" files hold, as start-up reads them.
inline campaign_files::DefaultTables default_tables() {
    campaign_files::DefaultTables t{tools::unit_build_table(),   tools::terrain_defence_table(),
                                    tools::resource_table(),     tools::movement_cost_table(),
                                    tools::combat_target_table(), tools::combat_table(),
                                    tools::damage_table(),       tools::reinforce_reformation_table(),
                                    tools::upgrade_table()};
    t.unit_build_list->compare_objects();
    return t;
}

// A position, the k-th from 0, of a land tile that country id owns, off the
// map's border ring: below, the tiles' owners repeat every 65 tiles and land
// and sea alternate.
inline Ref<MAP_POSITION> owned_position(std::int32_t id, std::int32_t k) {
    for (std::int32_t n = id - 1 + 65 * (1 + 3 * k); n < width * height; n += 65) {
        const std::int32_t x = n % width, y = n / width;
        if (n % 2 == 0 && x > 0 && y > 0 && x < width - 1 && y < height - 1) return MAP_POSITION::make(x, y);
    }
    return MAP_POSITION::make(width / 2, height / 2);
}

inline Ref<CAMPAIGN> largest_campaign() {
    const campaign_files::DefaultTables tables = default_tables();
    auto countries = campaign_files::country_array(tables.upgrade_list);
    // Both sides among the minors too, so that every side's walk has work.
    for (std::int32_t id = 1; id <= 65; ++id) countries->item(id)->set_alignment(id % 3);
    auto om = [] { return ObjectMap::make(width, height); };
    auto im = [] { return IntegerMap::make(width, height); };
    auto campaign =
        CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                       MAP<Ref<MAP_TEXT>>::make(width, height), im(), im(), im(), im(), im(), im(),
                       MAP<Ref<PLAN_EVENT>>::make(width, height), MAP<Ref<Positions>>::make(width, height),
                       DATE::make(1939, 9, 1), DATE::make(1939, 9, 1), DATE::make(1945, 12, 31), text("Largest"),
                       text("Every layer filled"), text("bench"), MAP_POSITION::make(width / 2, height / 2));
    campaign->set_axis_turn(true);
    campaign->set_axis_started(true);
    campaign_files::set_default_rule_tables(*campaign, tables);
    for (std::int32_t id = 1; id <= 65; ++id) {
        COUNTRY& c = *countries->item(id);
        for (std::int32_t k = 0; k < 10; ++k) {
            c.capitals_list()->extend(owned_position(id, k));
            c.production_list()->extend(PRODUCTION_STRUCT::make(unit(k % 19, id, k), DATE::make(1940, 1 + k, 1), false,
                                                                owned_position(id, k)));
        }
    }
    // The zones the weather layer below names, as the weather zone dialog
    // adds them.
    for (std::int32_t zone = 1; zone <= 3; ++zone) {
        auto weather = WEATHER::make();
        weather->set_name("Zone " + std::to_string(zone));
        weather->set_zone(zone - 1);
        campaign->weather_zone_list()->extend(weather);
    }

    // Plans and events: a few thousand script records.
    std::vector<Ref<PLAN_EVENT>> plans;
    for (std::int32_t n = 0; n < 2000; ++n) {
        auto goals = Positions::make();
        goals->extend(MAP_POSITION::make(n % width, n % height));
        auto plan = PLAN_EVENT::make(LINKED_LIST<Ref<Object>>::make(), text("Plan " + std::to_string(n)), text(""), 0,
                                     false, 0, 1 + n % 65, 0, n % 8, 3, 0, 4, 0, goals, DATE::make(1940, 5, 10), 0,
                                     Positions::make(), LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>::make(),
                                     LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>::make(),
                                     LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>::make(),
                                     GLOBAL_VARIABLE_STRUCT::make(0, 0, 0), LINK_STRUCT::make(0, 0));
        campaign->master_offensive_event_list()->extend(plan);
        plans.push_back(plan);
    }
    for (std::int32_t n = 0; n < 2000; ++n)
        campaign->strength_event_list()->extend(STRENGTH_EVENT::make(
            LINKED_LIST<Ref<Object>>::make(), text("Event " + std::to_string(n)), text("popup"), text("image.bmp"),
            text("sound.wav"), 0, false, 0, 0, 0, 1 + n % 65, 1, DATE::make(1941, 6, 22), conditions(n),
            GLOBAL_VARIABLE_STRUCT::make(0, 0, 0), LINK_STRUCT::make(0, 0)));

    // Every editable layer filled.
    std::int32_t n = 0;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x, ++n) {
            auto tile = make_ref<TILE>();
            tile->set_type_id(1 + n % 2);
            tile->set_index(1 + n % 20);
            tile->set_country_id(1 + n % 65);
            tile->set_control_id(1 + n % 65);
            campaign->tile_map()->put_at(tile, x, y);
            campaign->river_map()->put_at(terrain(0, 1 + n % 30, n % 256), x, y);
            campaign->terrain_map()->put_at(terrain(1 + n % 10, 1 + n % 40, 0), x, y);
            campaign->road_map()->put_at(terrain(11, 1 + n % 30, n % 256), x, y);
            campaign->rail_map()->put_at(terrain(12, 1 + n % 30, n % 256), x, y);
            auto resource = n % 5 == 0 ? Ref<RESOURCE>(make_ref<FORTIFICATION>()) : make_ref<RESOURCE>();
            resource->set_id(n % 8);
            resource->set_strength(5 + n % 6);
            campaign->resource_map()->put_at(resource, x, y);
            campaign->symbol_map()->put_at(terrain(0, 1 + n % 12, 0), x, y);
            campaign->unit_map()->put_at(unit(n % 22, 1 + n % 65, n), x, y);
            campaign->text_map()->put_at(
                MAP_TEXT::make(text("Place " + std::to_string(n % 1000)),
                               FONT::make(text("Liberation Sans"), 12, 400, false), 0, 0, KRO_COLOR_REF::make(0),
                               KRO_COLOR_REF::make(0xFFFFFF), true, false, true, true),
                x, y);
            campaign->weather_map()->put_at(n % 4, x, y);
            campaign->control_map()->put_at(1 + n % 65, x, y);
            campaign->fog_of_war_map()->put_at(n % 2, x, y);
            if (n % 64 == 0) {
                campaign->plan_map()->put_at(plans[static_cast<std::size_t>(n / 64) % plans.size()], x, y);
                auto waypoints = Positions::make();
                waypoints->extend(MAP_POSITION::make(x, y));
                campaign->waypoint_map()->put_at(waypoints, x, y);
            }
        }
    return campaign;
}

// The journal of the benchmarks' campaign, as the open campaign's own is in
// the editor: one per program, so that the benchmarks of one program track the
// campaign once. Made before the campaign, it goes after it and after the
// editors and histories that keep states in it.
inline ChangeJournal& journal() {
    static ChangeJournal j;
    return j;
}

inline const Ref<CAMPAIGN>& campaign() {
    journal();
    static const Ref<CAMPAIGN> c = largest_campaign();
    return c;
}

}  // namespace bench_campaign
