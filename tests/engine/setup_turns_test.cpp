// Making the engine, adapting it to a new map size, random numbers and the
// turns left.
#include <map>

#include "fixture.hpp"

using namespace engine_test;

// The fields after the date are hour 13, minute 2 and second 7. The seed checked below packs them
// as 13 * 65536 + 2 * 256 + 7 = 852487.
TEST(EngineSetUp, MapSizeWorkMapsAndLists) {
    auto c = campaign_of(10, 8);
    Engine e(c, {2010, 1, 1, 13, 2, 7});
    EXPECT_EQ(e->map_width(), 10);
    EXPECT_EQ(e->map_height(), 8);
    // Each work map named here must exist and match the campaign's 10 by 8.
    for (const auto* m : {&e->combat_map(), &e->supply_map(), &e->resource_strength_map(),
                          &e->naval_map_snapshot_old(), &e->naval_map_snapshot_new(), &e->transport_map_snapshot_old(),
                          &e->transport_map_snapshot_new(), &e->land_connection_map_with_neutral_tiles(),
                          &e->naval_connection_map_with_blocking_tiles()}) {
        ASSERT_TRUE(*m);
        EXPECT_EQ((*m)->width(), 10);
        EXPECT_EQ((*m)->height(), 8);
    }
    ASSERT_TRUE(e->tactical_naval_defence_map());
    EXPECT_EQ(e->tactical_naval_defence_map()->width(), 10);
    // The current maps are the variants themselves, not copies.
    EXPECT_EQ(e->land_connection_map(), e->land_connection_map_without_neutral_tiles());
    EXPECT_EQ(e->naval_connection_map(), e->naval_connection_map_with_blocking_tiles_and_ports());
    // A write through the designated map shows in the variant, which holds only if both are one
    // object.
    e->land_connection_map()->put_at(42, 1, 1);
    EXPECT_EQ(e->land_connection_map_without_neutral_tiles()->item_at(1, 1), 42);
    // The resource info array spans indices 1 to 65, and item 5 starts empty.
    EXPECT_EQ(e->resource_info_array()->lower(), 1);
    EXPECT_EQ(e->resource_info_array()->upper(), 65);
    EXPECT_FALSE(e->resource_info_array()->item(5));
    EXPECT_EQ(e->total_defensive_power_info_array()->upper(), 6);
    EXPECT_TRUE(e->sorted_naval_fleet_list()->is_empty());
    EXPECT_TRUE(e->sorted_naval_fleet_list()->object_comparison());
    EXPECT_TRUE(e->active_convoy_event_list()->is_empty());
    EXPECT_TRUE(e->inactive_convoy_event_path_list()->object_comparison());
    // When no sprite lists are passed in, the unit list stays unset.
    EXPECT_FALSE(e->unit_sprite_data_list());
    // Seeded from the time of day.
    EXPECT_EQ(e->rnd().item(), 13 * 65536 + 2 * 256 + 7);
    EXPECT_EQ(e->rnd().position(), 1);
    // At midnight the packed value would be 0, and the test expects seed 1 instead.
    Engine midnight(campaign_of(4, 4), {2010, 1, 1, 0, 0, 0});
    EXPECT_EQ(midnight->rnd().item(), 1);
}

// GAME is built directly so that sprite lists can be passed. The unit list given is kept, the road
// list stays unset, and the execution path is kept exactly as given, slash and backslash included.
TEST(EngineSetUp, KeepsThePrototypeListsItIsGiven) {
    auto c = campaign_of(4, 4);
    auto units = engine::PrototypeList::make();
    GAME game(engine::EngineServices{});
    game.make(c, engine::OPTIONS::make(), "/x\\", engine::SpriteDataLists{nullptr, nullptr, nullptr, units});
    EXPECT_EQ(game.unit_sprite_data_list(), units);
    EXPECT_FALSE(game.road_sprite_data_list());
    EXPECT_EQ(game.execution_path(), "/x\\");
}

TEST(EngineSetUp, ANewMapSizeRebuildsTheConnectionMaps) {
    auto c = campaign_of(6, 4);
    draw(c, {"~~~~~~", "~LLL~~", "~LLL~~", "~~~~~~"});
    Engine e(c);
    e->calculate_naval_connection_map_without_blocking_tiles_and_ports();
    // A non-default naval map is chosen before the resize, to check that the choice survives it.
    e->set_naval_connection_map(e->naval_connection_map_without_blocking_tiles_and_ports());
    // The campaign's map grows to 9 by 6.
    for (const auto* layer : {&c->tile_map(), &c->terrain_map(), &c->road_map(), &c->rail_map(),
                              &c->resource_map(), &c->unit_map()})
        (*layer)->resize_map(9, 6);
    // Cells the resize leaves without a tile get type-2 tiles.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x)
            if (!c->tile_map()->item_at(x, y)) {
                auto t = make_ref<TILE>();
                t->set_type_id(2);
                c->tile_map()->put_at(t, x, y);
            }
    // Two land cells in the new area form an island apart from the old one, and the test expects
    // it to be land region 2.
    set_tile(c, 6, 3, 1, 1, 1);
    set_tile(c, 7, 3, 1, 1, 1);
    e->on_map_resized();
    EXPECT_EQ(e->map_width(), 9);
    EXPECT_EQ(e->map_height(), 6);
    EXPECT_EQ(e->combat_map()->width(), 9);
    EXPECT_EQ(e->naval_connection_map(), e->naval_connection_map_without_blocking_tiles_and_ports());
    EXPECT_EQ(e->land_connection_map(), e->land_connection_map_without_neutral_tiles());
    EXPECT_EQ(e->land_connection_map()->width(), 9);
    EXPECT_EQ(e->land_connection_map()->item_at(7, 3), 2);
    // New sea at (8, 4) is expected to fall in naval region 1.
    EXPECT_EQ(e->naval_connection_map()->item_at(8, 4), 1);
}

// The ends occur half as often as inner values. 200000 draws over 99 unit widths give about 200000
// / 99 ≈ 2020 per inner value and 1010 at each end, and 98 * 2020 + 2 * 1010 ≈ 200000.
TEST(RandomNumbers, EveryValueBetweenTheBoundsEndsHalfAsOften) {
    auto c = campaign_of(4, 4);
    Engine e(c, {2010, 1, 1, 10, 11, 12});
    std::map<int, int> seen;
    for (int i = 0; i < 200000; ++i) ++seen[e->random_integer(1, 100)];
    // All 100 values from 1 to 100 occur, and none outside that range.
    ASSERT_EQ(seen.size(), 100u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 100);
    EXPECT_NEAR(seen[1], 1010, 250);
    EXPECT_NEAR(seen[100], 1010, 250);
    EXPECT_NEAR(seen[50], 2020, 300);
    // Equal bounds give the bound and still advance the sequence; reversed
    // bounds give a value between them.
    const auto before = e->rnd().position();
    EXPECT_EQ(e->random_integer(5, 5), 5);
    EXPECT_EQ(e->rnd().position(), before + 1);
    for (int i = 0; i < 1000; ++i) {
        const int v = e->random_integer(10, -10);
        ASSERT_GE(v, -10);
        ASSERT_LE(v, 10);
    }
}

// Only the time of day seeds the generator: the dates differ but the times match.
TEST(RandomNumbers, TheSameSeedGivesTheSameSequence) {
    Engine a(campaign_of(4, 4), {2010, 1, 1, 10, 11, 12});
    Engine b(campaign_of(4, 4), {2011, 5, 6, 10, 11, 12});
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a->random_integer(1, 1000), b->random_integer(1, 1000));
}

namespace {

// One turns_remaining case: current and end dates as year, month and day, the economy's flags, its
// lengths in days, and the expected count.
struct TurnsCase {
    const char* what;
    int from[3];
    int to[3];
    bool seasonal;
    bool alternate;
    int turn, spring, summer, fall, winter;
    int expected;
};

}  // namespace

// Weekly from 1 to 29 January is 28 days, which is 4 turns of 7, or 2 when alternating. On 20
// March the winter length applies: the 44 days to 3 May cover a 30-day turn and a 14-day one,
// while 43 days cover only the first. Turns of zero or negative length give 0.
TEST(TurnsRemaining, AcrossSeasonsAndTurnLengths) {
    const TurnsCase cases[] = {
        {"after the end", {1940, 2, 1}, {1940, 1, 1}, false, false, 7, 0, 0, 0, 0, 0},
        {"on the end", {1940, 1, 1}, {1940, 1, 1}, false, false, 7, 0, 0, 0, 0, 0},
        {"weekly", {1940, 1, 1}, {1940, 1, 29}, false, false, 7, 0, 0, 0, 0, 4},
        {"weekly, alternating", {1940, 1, 1}, {1940, 1, 29}, false, true, 7, 0, 0, 0, 0, 2},
        {"winter length on 20 March", {1940, 3, 20}, {1940, 5, 3}, true, false, 1, 14, 7, 14, 30, 2},
        {"winter length on 20 March, one day short", {1940, 3, 20}, {1940, 5, 2}, true, false, 1, 14, 7, 14, 30, 1},
        {"across the year end", {1939, 12, 25}, {1940, 1, 8}, true, false, 1, 14, 7, 14, 14, 1},
        {"alternating across a season", {1940, 6, 14}, {1940, 7, 1}, true, true, 1, 5, 7, 14, 28, 1},
        {"a turn of no days", {1940, 1, 1}, {1941, 1, 1}, false, false, 0, 0, 0, 0, 0, 0},
        {"a negative turn", {1940, 1, 1}, {1941, 1, 1}, false, true, -3, 0, 0, 0, 0, 0},
        {"a winter of no days", {1940, 10, 1}, {1941, 6, 1}, true, false, 1, 14, 7, 14, 0, 6},
    };
    for (const auto& k : cases) {
        auto c = campaign_of(4, 4);
        Engine e(c);
        c->set_date(DATE::make(k.from[0], k.from[1], k.from[2]));
        c->set_end_date(DATE::make(k.to[0], k.to[1], k.to[2]));
        auto& economy = *c->economy();
        economy.set_seasonal(k.seasonal);
        economy.set_alternate(k.alternate);
        economy.set_turn_length(k.turn);
        economy.set_spring_length(k.spring);
        economy.set_summer_length(k.summer);
        economy.set_fall_length(k.fall);
        economy.set_winter_length(k.winter);
        EXPECT_EQ(e->turns_remaining(), k.expected) << k.what;
        // Counting must leave the campaign's date unchanged.
        EXPECT_EQ(c->date()->ordered_compact_date(), DATE::compact(k.from[0], k.from[1], k.from[2]));
    }
}

TEST(TurnsRemaining, ADateThatIsNoCalendarDateIsAFailure) {
    auto c = campaign_of(4, 4);
    Engine e(c);
    c->set_date(DATE::make(1940, 2, 30));
    // A date that is not a calendar date throws, and the failure is logged under the method's
    // name.
    EXPECT_THROW(e->turns_remaining(), std::exception);
    EXPECT_NE(e.log.back().find("FAILED(turns_remaining):  not a calendar date"), std::string::npos);
}
