/*
 * Tests how CAMPAIGN::make stores its arguments and builds defaults, how the season follows from
 * the date it is given, and how deep_copy and deep_equal handle a fully populated campaign. The
 * helpers in the anonymous namespace build a 12 by 8 campaign and then fill every reachable part.
 * That filling includes tiles, weather, a unit also recorded for its country, a map text, two
 * events sharing one name string, a plan placed both in a list and on the plan map, and a weather
 * zone. This gives the copy and comparison tests both depth and shared objects to check.
 */
#include "model/records/campaign.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"

using namespace model;

namespace {

using ObjectMap = MAP<Ref<GAME_OBJECT>>;
using IntegerMap = MAP<std::int32_t>;

// A campaign of w by h tiles with 65 countries, as the New command builds it.
Ref<CAMPAIGN> new_campaign(std::int32_t w, std::int32_t h, Ref<DATE> date) {
    // Countries are indexed 1 to 65, so item(id) returns the country with that id.
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    // Only ids 1 to 6 get an alignment, alternating by parity: id 1 gets 2, id 2 gets 1, and so on
    // up to id 6 with 1. Ids 7 to 65 get 0.
    for (std::int32_t id = 1; id <= 65; ++id) countries->put(COUNTRY::make(id, id <= 6 ? 1 + id % 2 : 0), id);
    // Each call of these lambdas makes a new map, so every map argument below is a separate w by h
    // object rather than one map passed many times.
    auto om = [&] { return ObjectMap::make(w, h); };
    auto im = [&] { return IntegerMap::make(w, h); };
    // The date passed in comes first among the three dates and is the one the season test varies.
    // The fixed dates, strings and position after it do not change between callers.
    return CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                          MAP<Ref<MAP_TEXT>>::make(w, h), im(), im(), im(), im(), im(), im(),
                          MAP<Ref<PLAN_EVENT>>::make(w, h), MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(w, h),
                          std::move(date), DATE::make(1939, 9, 1), DATE::make(1945, 12, 31), STRING_8::make("Europe"),
                          STRING_8::make("The war in Europe"), STRING_8::make("tester"), MAP_POSITION::make(3, 2));
}

// The 12 by 8 size is what filled_campaign and the change table rely on. For example, tile (11, 7)
// is the bottom right corner and column 0 exists for the weather change.
Ref<CAMPAIGN> new_campaign() { return new_campaign(12, 8, DATE::make(1939, 9, 1)); }

// Each call builds a fresh condition list, so the two events made below hold separate lists and a
// change to one is a difference in that event only.
Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> conditions() {
    auto l = LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>::make();
    l->extend(VARIABLE_CONDITION_EVENT_STRUCT::make(5, 1, 100, false));
    return l;
}

// A campaign with something in every part that a change can reach.
Ref<CAMPAIGN> filled_campaign() {
    auto c = new_campaign();
    for (std::int32_t x = 0; x < c->tile_map()->width(); ++x)
        for (std::int32_t y = 0; y < c->tile_map()->height(); ++y) {
            auto tile = make_ref<TILE>();
            // Tile types alternate 1 and 2 like a checkerboard, and country ids cycle 1 to 7 by
            // column.
            tile->set_type_id(1 + (x + y) % 2);
            tile->set_country_id(1 + x % 7);
            c->tile_map()->put_at(tile, x, y);
            // Weather is 0 for columns 0 to 3, 1 for 4 to 7 and 2 for 8 to 11. The weather change
            // later writes 2 at column 0 and undoes to 0, which is this value.
            c->weather_map()->put_at((x / 4) % 3, x, y);
        }
    auto unit = HQ::make(1, 0, 5, 5, 0, 1);
    unit->set_strength(10);
    unit->set_name("Army Group Centre");
    unit->battle_honours()->extend(STRING_8::make("Kiev"));
    c->unit_map()->put_at(unit, 4, 4);
    // The same unit object placed at (4, 4) goes into country 5's initial units, so the copy test
    // can check that this sharing survives deep_copy.
    c->country_array()->item(5)->initial_units_list()->extend(DATA_MAP_ENTRY::make(unit, 4, 4));
    auto text =
        MAP_TEXT::make(STRING_8::make("Ardennes"), FONT::make(STRING_8::make("Liberation Sans"), 12, 400, false), 0, 0,
                       KRO_COLOR_REF::make(0), KRO_COLOR_REF::make(0xFFFFFF), false, false, true, true);
    c->text_map()->put_at(text, 2, 3);

    // One string object is handed to both events, so they share it; the copy test relies on that
    // sharing.
    auto name = STRING_8::make("Barbarossa");
    auto make_event = [&](std::int32_t country) {
        return STRENGTH_EVENT::make(LINKED_LIST<Ref<Object>>::make(), name, STRING_8::make(""), STRING_8::make(""),
                                    STRING_8::make(""), 0, false, 0, 0, 0, country, 1, DATE::make(1941, 6, 22),
                                    conditions(), GLOBAL_VARIABLE_STRUCT::make(0, 0, 0), LINK_STRUCT::make(0, 0));
    };
    // The country 5 event goes in first, so last() in the condition change reaches the country 4
    // event.
    c->strength_event_list()->extend(make_event(5));
    c->strength_event_list()->extend(make_event(4));
    auto plan = PLAN_EVENT::make(LINKED_LIST<Ref<Object>>::make(), STRING_8::make("plan"), STRING_8::make(""), 0, false,
                                 0, 5, 0, 2, 3, 0, 4, 0, LINKED_LIST<Ref<MAP_POSITION>>::make(),
                                 DATE::make(1941, 6, 22), 1, LINKED_LIST<Ref<MAP_POSITION>>::make(),
                                 LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>::make(),
                                 LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>::make(),
                                 LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>::make(), nullptr, nullptr);
    // The plan goes both into the master offensive list and onto the plan map at (6, 1), giving a
    // second object reachable by two paths.
    c->master_offensive_event_list()->extend(plan);
    c->plan_map()->put_at(plan, 6, 1);
    // One default weather zone gives the weather-table change something to reach.
    c->weather_zone_list()->extend(WEATHER::make());
    return c;
}

}  // namespace

// The cases put the season boundaries on the 21st: March starts 1, June 2, September 3 and
// December 4. The day before each boundary keeps the previous season, and 1 January falls in 4.
TEST(Campaign, SeasonComesFromTheDate) {
    struct Case {
        int year, month, day, season;
    };
    for (Case c :
         {Case{1939, 9, 1, 2}, Case{1939, 9, 21, 3}, Case{1940, 3, 20, 4}, Case{1940, 3, 21, 1}, Case{1939, 12, 21, 4},
          Case{1939, 12, 20, 3}, Case{1940, 6, 20, 1}, Case{1940, 6, 21, 2}, Case{1940, 1, 1, 4}}) {
        // A 2 by 2 map is enough here, since only the date matters for the season.
        auto campaign = new_campaign(2, 2, DATE::make(c.year, c.month, c.day));
        EXPECT_EQ(campaign->season(), c.season) << c.year << "/" << c.month << "/" << c.day;
    }
    auto campaign = new_campaign();
    // Both changes, in place and by replacement, would give season 4 if it were recomputed. The
    // expected 2 is the value from 1 September 1939.
    campaign->date()->set_date(1940, 1, 1);
    campaign->set_date(DATE::make(1940, 1, 2));
    EXPECT_EQ(campaign->season(), 2) << "derived only when the campaign is made";
}

TEST(Campaign, MakeKeepsWhatItIsGivenAndBuildsTheDefaults) {
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    // Separate variables for maps that sit next to each other in the argument list let the checks
    // catch swapped positions.
    auto tiles = ObjectMap::make(3, 2), rails = ObjectMap::make(3, 2), roads = ObjectMap::make(3, 2);
    auto fog = IntegerMap::make(3, 2), ai_fog = IntegerMap::make(3, 2);
    auto name = STRING_8::make("Name");
    auto c = CAMPAIGN::make(
        countries, tiles, ObjectMap::make(3, 2), ObjectMap::make(3, 2), roads, rails, ObjectMap::make(3, 2),
        ObjectMap::make(3, 2), ObjectMap::make(3, 2), ObjectMap::make(3, 2), ObjectMap::make(3, 2),
        ObjectMap::make(3, 2), MAP<Ref<MAP_TEXT>>::make(3, 2), IntegerMap::make(3, 2), IntegerMap::make(3, 2),
        IntegerMap::make(3, 2), ai_fog, fog, IntegerMap::make(3, 2), MAP<Ref<PLAN_EVENT>>::make(3, 2),
        MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(3, 2), DATE::make(1939, 9, 1), DATE::make(1939, 9, 1),
        DATE::make(1945, 1, 1), name, STRING_8::make("d"), STRING_8::make("a"), MAP_POSITION::make(1, 1));
    EXPECT_EQ(c->country_array(), countries);
    EXPECT_EQ(c->tile_map(), tiles);
    // Roads come before rails, and the AI fog before the resource fog, among the arguments.
    EXPECT_EQ(c->road_map(), roads);
    EXPECT_EQ(c->rail_map(), rails);
    EXPECT_EQ(c->ai_fog_of_war_map(), ai_fog);
    EXPECT_EQ(c->resource_fog_of_war_map(), fog);
    EXPECT_EQ(c->name_string(), name);
    EXPECT_EQ(c->description(), "d");
    EXPECT_EQ(c->author(), "a");

    // Seventeen colours, each holding 0. Collecting their addresses into a set proves that none is
    // shared.
    ASSERT_EQ(c->text_color_list()->count(), 17);
    std::set<const Object*> colours;
    for (const auto& colour : *c->text_color_list()) {
        EXPECT_EQ(colour->item(), 0);
        colours.insert(colour.get());
    }
    EXPECT_EQ(colours.size(), 17u) << "each colour is an object of its own";
    // Decision variables run 1 to 1000, all zero. The stamp arrays are zero based with inclusive
    // upper bounds, so they hold 11 and 20 entries.
    EXPECT_EQ(c->decision_variables_array()->lower(), 1);
    EXPECT_EQ(c->decision_variables_array()->items(), std::vector<std::int32_t>(1000, 0));
    EXPECT_EQ(c->global_variables_array()->lower(), 1);
    EXPECT_EQ(c->global_variables_array()->count(), 10);
    EXPECT_EQ(c->ai_script_stamp_array()->lower(), 0);
    EXPECT_EQ(c->ai_script_stamp_array()->upper(), 10);
    EXPECT_EQ(c->event_script_stamp_array()->lower(), 0);
    EXPECT_EQ(c->event_script_stamp_array()->upper(), 19);
    EXPECT_EQ(c->economy()->winter_length(), 28);
    EXPECT_EQ(c->morale()->initial_morale(), 50);
    EXPECT_TRUE(c->weather_zone_list()->is_empty());
    EXPECT_TRUE(c->terrain_defence_list()->is_empty());
    EXPECT_TRUE(c->damage_list()->is_empty());
    EXPECT_TRUE(c->movement_cost_list()->is_empty());
    EXPECT_TRUE(c->combat_list()->is_empty());

    // Every script list exists, empty, each an object of its own.
    std::set<const Object*> lists;
    // Walking the reflected attributes instead of named accessors means a newly added script list
    // is counted too. Any attribute whose name contains event_list, plus loop_list, is taken as a
    // script list.
    for (const Attribute& a : c->type().attributes) {
        if (a.name.find("event_list") == std::string::npos && a.name != "loop_list") continue;
        // get_ref reads the reference stored in this attribute's slot inside this campaign.
        const Object* list = a.slot.get_ref(a.address_in(*c));
        ASSERT_NE(list, nullptr) << a.name;
        EXPECT_EQ(list->type().count(*list), 0u) << a.name;
        lists.insert(list);
    }
    // 37 distinct non-null addresses means no two script lists are the same object.
    EXPECT_EQ(lists.size(), 37u);

    c->axis_exclusion_position_list()->extend(MAP_POSITION::make(7, 3));
    // has() succeeds with a new but equal position, so this exclusion list compares by value; the
    // allied list is checked through its flag.
    EXPECT_TRUE(c->axis_exclusion_position_list()->has(MAP_POSITION::make(7, 3)));
    EXPECT_TRUE(c->allied_exclusion_position_list()->object_comparison());
}

TEST(Campaign, SwitchesAndLimitsStartAtTheirDefaults) {
    auto c = new_campaign();
    const std::set<std::string> on{"borders",
                                   "show_convoy_map",
                                   "show_war_map",
                                   "research",
                                   "diplomacy",
                                   "purchases",
                                   "reinforcement",
                                   "elite_reinforcement",
                                   "upgrades",
                                   "operational_movement_land",
                                   "operational_movement_air",
                                   "rail_operational_movement",
                                   "transports",
                                   "amphibious_transports",
                                   "disbanding",
                                   "rebasing",
                                   "consumable_diplomacy_chits",
                                   "consumable_research_chits",
                                   "unit_placement_variation",
                                   "randomized_tiles"};
    // Every boolean attribute is visited, and the expected value is true exactly when its name is
    // in the set above. With 32 switches and 20 named, the other 12 must start false.
    int booleans = 0;
    for (const Attribute& a : c->type().attributes)
        if (a.slot.code == TypeCode::BOOLEAN) {
            ++booleans;
            EXPECT_EQ(*static_cast<const bool*>(a.address_in(*c)), on.count(a.name) == 1) << a.name;
        }
    // Pinning the count means adding or removing a switch forces the set above to be revisited.
    EXPECT_EQ(booleans, 32);
    EXPECT_EQ(c->countdown_start(), 10);
    // The supply minimums are 5, except the plain air one, which is 3.
    EXPECT_EQ(c->min_land_operational_supply(), 5);
    EXPECT_EQ(c->min_land_connection_operational_supply(), 5);
    EXPECT_EQ(c->min_air_operational_supply(), 3);
    EXPECT_EQ(c->min_air_connection_operational_supply(), 5);
    EXPECT_FALSE(c->c());
    c->set_c(true);
    EXPECT_TRUE(c->c());
}

TEST(Campaign, ComparisonFindsEachChangeDeepInsideAndOnlyIt) {
    auto original = filled_campaign();
    struct Change {
        const char* what;
        std::function<void(CAMPAIGN&)> apply, undo;
    };
    // Fetches the unit at (4, 4) as a UNIT. Apply and undo both use it, so they reach the same
    // object inside the copy.
    auto unit_of = [](CAMPAIGN& c) { return ref_cast<UNIT>(c.unit_map()->item_at(4, 4)); };
    // Each entry edits one leaf deep in the structure. Where possible it also has an undo that
    // writes back the value that filled_campaign or the defaults gave, for example strength 10,
    // font size 12, max_mpp 1000 and decision variable 0.
    const Change changes[] = {
        {"a unit's strength", [&](CAMPAIGN& c) { unit_of(c)->set_strength(9); },
         [&](CAMPAIGN& c) { unit_of(c)->set_strength(10); }},
        {"a unit's honours", [&](CAMPAIGN& c) { unit_of(c)->battle_honours()->first()->set_text("Minsk"); },
         [&](CAMPAIGN& c) { unit_of(c)->battle_honours()->first()->set_text("Kiev"); }},
        {"one tile of the tile map",
         [](CAMPAIGN& c) { ref_cast<TILE>(c.tile_map()->item_at(11, 7))->set_control_id(4); },
         [](CAMPAIGN& c) { ref_cast<TILE>(c.tile_map()->item_at(11, 7))->set_control_id(0); }},
        {"one cell of the weather map", [](CAMPAIGN& c) { c.weather_map()->put_at(2, 0, 7); },
         [](CAMPAIGN& c) { c.weather_map()->put_at(0, 0, 7); }},
        {"an object removed from a cell", [](CAMPAIGN& c) { c.unit_map()->put_at(nullptr, 4, 4); }, nullptr},
        {"one event's condition",
         [](CAMPAIGN& c) { c.strength_event_list()->last()->variable_condition_list()->first()->set_mobilization(99); },
         [](CAMPAIGN& c) {
             c.strength_event_list()->last()->variable_condition_list()->first()->set_mobilization(100);
         }},
        {"a map text's font", [](CAMPAIGN& c) { c.text_map()->item_at(2, 3)->font()->set_size(13); },
         [](CAMPAIGN& c) { c.text_map()->item_at(2, 3)->font()->set_size(12); }},
        {"a plan's size", [](CAMPAIGN& c) { c.master_offensive_event_list()->first()->set_size(4); },
         [](CAMPAIGN& c) { c.master_offensive_event_list()->first()->set_size(3); }},
        {"a country's research", [](CAMPAIGN& c) { c.country_array()->item(65)->research()->set_max_mpp(999); },
         [](CAMPAIGN& c) { c.country_array()->item(65)->research()->set_max_mpp(1000); }},
        {"a switch", [](CAMPAIGN& c) { c.set_rebasing(false); }, [](CAMPAIGN& c) { c.set_rebasing(true); }},
        {"a decision variable", [](CAMPAIGN& c) { c.decision_variables_array()->put(1, 1000); },
         [](CAMPAIGN& c) { c.decision_variables_array()->put(0, 1000); }},
        {"a weather zone's table",
         [](CAMPAIGN& c) { c.weather_zone_list()->first()->sea_seasonal_array()->item(8)->put(1, 2); },
         [](CAMPAIGN& c) { c.weather_zone_list()->first()->sea_seasonal_array()->item(8)->put(0, 2); }},
    };
    // Each change gets its own fresh copy, so edits never accumulate between entries.
    for (const Change& change : changes) {
        auto copy = deep_copy(original);
        // Equality before the change checks deep_copy itself.
        ASSERT_TRUE(deep_equal(original, copy)) << change.what;
        change.apply(*copy);
        EXPECT_FALSE(deep_equal(original, copy)) << change.what;
        // Equality after the undo shows that the applied change was the only difference. The
        // removal entry has no undo, so only the difference is checked for it.
        if (change.undo) {
            change.undo(*copy);
            EXPECT_TRUE(deep_equal(original, copy)) << "only " << change.what << " differed";
        }
    }
}

TEST(Campaign, CopyKeepsSharingAndSharesNothingWithTheOriginal) {
    auto original = filled_campaign();
    auto copy = deep_copy(original);
    // Two events made with one name string keep sharing one (new) string.
    auto first = copy->strength_event_list()->first(), last = copy->strength_event_list()->last();
    EXPECT_EQ(first->name_string(), last->name_string());
    EXPECT_NE(first->name_string(), original->strength_event_list()->first()->name_string());
    // The unit placed on the map and recorded for its country stays one object.
    EXPECT_EQ(copy->unit_map()->item_at(4, 4), copy->country_array()->item(5)->initial_units_list()->first()->object());
    // The plan on the plan map is the plan of the master list.
    EXPECT_EQ(copy->plan_map()->item_at(6, 1), copy->master_offensive_event_list()->first());

    // The copy must reach as many objects as the original, and none of them may be in the
    // original's set. So the copy duplicates the whole graph, with no object left shared and none
    // added.
    std::set<const Object*> before;
    for_each_reachable(original.get(), [&](const Object& o) { before.insert(&o); });
    std::size_t after = 0;
    for_each_reachable(copy.get(), [&](const Object& o) {
        ++after;
        EXPECT_EQ(before.count(&o), 0u);
    });
    EXPECT_EQ(after, before.size());

    // Losing the sharing is a change.
    last->set_name_string(STRING_8::make("Barbarossa"));
    // The replacement string is equal in text to the one it replaces, yet deep_equal reports a
    // difference, so comparison takes the pattern of sharing into account.
    EXPECT_FALSE(deep_equal(original, copy));
}
