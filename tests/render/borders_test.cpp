/*
 * Tests the national and weather border passes of the map view. Each case builds a sea map with a
 * few land tiles through sea_with and sets the style, annexation or weather zones. It then runs
 * draw_border_on_map_surface or draw_weather_border_on_map_surface on a TestView and compares
 * drawn(), a list of "name cell @x,y" records. One view is reused across a table's rows through
 * use(), and fatal must stay empty after each draw.
 */
#include "map_view_fixture.hpp"

using namespace render_test;

namespace {

// A map of sea with the given land tiles: (x, y, owner, edge mask).
struct Land {
    std::int32_t x, y, owner, mask;
};

// Every tile is first cleared to owner 0 and mask 0, so only the listed tiles are land. A later
// entry at the same position overwrites an earlier one.
Ref<CAMPAIGN> sea_with(std::int32_t w, std::int32_t h, std::initializer_list<Land> land) {
    auto c = campaign_of(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            tile(c, x, y).set_country_id(0);
            tile(c, x, y).set_edge_id(0);
        }
    for (const Land& l : land) {
        tile(c, l.x, l.y).set_country_id(l.owner);
        tile(c, l.x, l.y).set_edge_id(l.mask);
    }
    return c;
}

// Builds a mask by OR-ing one bit per index, so repeated indices change nothing: bits({16}) is
// 0x10000 and bits({3, 2}) is 12.
std::int32_t bits(std::initializer_list<int> b) {
    std::int32_t m = 0;
    for (int i : b) m |= 1 << i;
    return m;
}

// Sets bits 0 to 19, so every edge pair the tables name matches on both tiles.
constexpr std::int32_t all_bits = 0xFFFFF;

}  // namespace

// Tile a is always the drawer here. The rows show each style step moving the cell by 10: the whole
// NE edge is cell 1 at style 0 and cell 31 at style 3. Style 4 finds no cell and draws nothing.
TEST(NationalBorders, EdgesBetweenNationsTakeTheFirstPairOfBits) {
    struct Row {
        const char* name;
        Land a, b;  // a is tile (0, 1); b its NE (1, 0) or SE (1, 1) neighbour
        std::int32_t style;
        const char* expected;  // "" for no border
    };
    const Row rows[] = {
        {"whole NE edge", {0, 1, 1, bits({16})}, {1, 0, 2, bits({18})}, 0, "border 1 @0,64"},
        {"style 3", {0, 1, 1, bits({16})}, {1, 0, 2, bits({18})}, 3, "border 31 @0,64"},
        {"part of the NE edge", {0, 1, 1, bits({3})}, {1, 0, 2, bits({9})}, 0, "border 7 @0,64"},
        {"first pair decides", {0, 1, 1, bits({16, 3})}, {1, 0, 2, bits({18, 9})}, 0, "border 1 @0,64"},
        {"(3, 9) before (2, 8)", {0, 1, 1, bits({3, 2})}, {1, 0, 2, bits({9, 8})}, 0, "border 7 @0,64"},
        {"(2, 8) before (1, 11)", {0, 1, 1, bits({2, 1})}, {1, 0, 2, bits({8, 11})}, 0, "border 9 @0,64"},
        {"(0, 10)", {0, 1, 1, bits({0})}, {1, 0, 2, bits({10})}, 1, "border 15 @0,64"},
        {"no pair", {0, 1, 1, bits({16, 3})}, {1, 0, 2, bits({17, 8})}, 0, ""},
        {"whole SE edge", {0, 1, 1, bits({17})}, {1, 1, 2, bits({19})}, 0, "border 2 @0,64"},
        {"part of the SE edge", {0, 1, 1, bits({6})}, {1, 1, 2, bits({12})}, 2, "border 26 @0,64"},
        {"same owner", {0, 1, 1, all_bits}, {1, 0, 1, all_bits}, 0, ""},
        {"toward the sea", {0, 1, 1, all_bits}, {1, 0, 0, all_bits}, 0, ""},
        {"a style beyond the sheet", {0, 1, 1, all_bits}, {1, 0, 2, all_bits}, 4, ""},
    };
    // Constructed without a campaign; each row supplies its own through use() before drawing.
    TestView v(nullptr);
    for (const Row& r : rows) {
        v.use(sea_with(4, 4, {r.a, r.b}));
        v.style = r.style;
        v.draw_border_on_map_surface();
        // A non-empty expected string means exactly one record; an empty one means nothing was
        // drawn.
        if (*r.expected) EXPECT_EQ(v.drawn(), std::vector<std::string>{r.expected}) << r.name;
        else EXPECT_TRUE(v.drawn().empty()) << r.name;
        EXPECT_TRUE(v.fatal.empty());
    }
}

// Tile (0, 1) belongs to country 1 and (1, 0) to country 2. An annexed country counts as its
// occupier: annexed by 2, country 1 merges with 2 and no border is drawn. Two countries annexed by
// the same occupier 5 also draw none, while occupiers 5 and 6 still differ. An occupier id on a
// country that is not annexed is ignored, as the last row shows.
TEST(NationalBorders, AnnexedCountriesBelongToTheirOccupier) {
    struct Row {
        bool a_annexed;
        std::int32_t a_occupier;
        bool b_annexed;
        std::int32_t b_occupier;
        bool border;
    };
    const Row rows[] = {
        {false, 0, false, 0, true}, {true, 2, false, 0, false}, {false, 0, true, 1, false}, {true, 5, true, 5, false},
        {true, 5, true, 6, true},   {true, 3, false, 0, true},  {false, 3, false, 3, true},
    };
    TestView v(nullptr);
    for (const Row& r : rows) {
        auto c = sea_with(4, 4, {{0, 1, 1, all_bits}, {1, 0, 2, all_bits}});
        c->country_array()->item(1)->set_annexed(r.a_annexed);
        c->country_array()->item(1)->set_occupier_id(r.a_occupier);
        c->country_array()->item(2)->set_annexed(r.b_annexed);
        c->country_array()->item(2)->set_occupier_id(r.b_occupier);
        v.use(c);
        v.draw_border_on_map_surface();
        // The failure message streams the row's four inputs so a failing row can be identified.
        EXPECT_EQ(!v.drawn().empty(), r.border) << r.a_annexed << r.a_occupier << r.b_annexed << r.b_occupier;
    }
    // Owners without a country record are no nation of another's.
    v.use(sea_with(4, 4, {{0, 1, 70, all_bits}, {1, 0, 71, all_bits}}));
    v.draw_border_on_map_surface();
    // Owners 70 and 71 differ, so the whole NE edge, cell 1, is drawn as for ordinary countries.
    EXPECT_EQ(v.drawn(), std::vector<std::string>{"border 1 @0,64"});
    EXPECT_TRUE(v.fatal.empty());
}

// For an even column x, the NE neighbour is (x + 1, y - 1) and the SE neighbour is (x + 1, y). So
// (2, 0) meets (3, 0) only through its SE edge, cell 2, drawn at x = 64 * 2 = 128.
TEST(NationalBorders, EdgesOfTheMapAndOfTheView) {
    // The rightmost column and the top row of even columns have no NE
    // neighbour; (3, 0) has neither neighbour.
    TestView v(sea_with(4, 4, {{2, 0, 1, all_bits}, {3, 0, 2, all_bits}}));
    v.draw_border_on_map_surface();
    EXPECT_EQ(v.drawn(), std::vector<std::string>{"border 2 @128,0"});

    // Seen three rows high, row 2 is the view's last: its odd tile (1, 2)
    // draws nothing, while (0, 2) still draws its SE edge toward it.
    TestView w(sea_with(4, 6, {{0, 2, 1, all_bits}, {1, 2, 2, all_bits}, {2, 2, 1, all_bits}}), Rect{9, 45, 841, 173});
    // This game area shows exactly three rows, so rows 0 to 2 are visible and row 2 is the view's
    // last.
    ASSERT_EQ(w.max_visible_vertical_tiles(), 3);
    w.draw_border_on_map_surface();
    EXPECT_EQ(w.drawn(), std::vector<std::string>{"border 2 @0,128"});
}

TEST(WeatherBorders, DrawnOnTheTileOfTheLowerZoneTypeInTheColourOfTheHigher) {
    // none leaves the tile without a zone, while missing writes the raw number 9, which names no
    // zone. The rows show that 9 is treated like no zone at all.
    enum { none = -1, temperate = 0, frozen = 1, desert = 2, missing = 9 };
    struct Row {
        const char* name;
        int a;  // zone type of tile (0, 1)
        int b;  // zone type of its NE neighbour (1, 0)
        std::int32_t b_owner;
        std::vector<std::string> expected;
    };
    // The tile with the lower zone type draws the border, and the higher type picks the colour.
    // Frozen next to desert gives cell 25, the same as no zone next to desert.
    const std::vector<Row> rows = {
        {"no zone next to frozen", none, frozen, 1, {"weather_border 1 @0,64"}},
        {"no zone next to desert", none, desert, 1, {"weather_border 25 @0,64"}},
        {"temperate next to frozen", temperate, frozen, 1, {"weather_border 1 @0,64"}},
        {"frozen next to desert", frozen, desert, 1, {"weather_border 25 @0,64"}},
        // The neighbour draws: (1, 0) looks at its SW edge first pair (18, 16).
        {"desert next to frozen", desert, frozen, 1, {"weather_border 27 @64,32"}},
        {"frozen next to no zone", frozen, none, 1, {"weather_border 3 @64,32"}},
        {"temperate next to no zone", temperate, none, 1, {}},
        {"the same type", frozen, frozen, 1, {}},
        {"toward the sea", none, frozen, 0, {}},
        {"a number naming no zone", missing, frozen, 1, {"weather_border 1 @0,64"}},
    };
    TestView v(nullptr);
    for (const Row& r : rows) {
        auto c = sea_with(4, 4, {{0, 1, 1, all_bits}, {1, 0, r.b_owner, all_bits}});
        auto zone = [&](int type, std::int32_t x, std::int32_t y) {
            if (type == none) return;
            c->weather_map()->put_at(type == missing ? 9 : add_zone(c, type), x, y);
        };
        zone(r.a, 0, 1);
        zone(r.b, 1, 0);
        v.use(c);
        v.draw_weather_border_on_map_surface();
        EXPECT_EQ(v.drawn(), r.expected) << r.name;
        EXPECT_TRUE(v.fatal.empty());
    }
}

// Tile t draws each time, because only n gets a zone, frozen. Positions follow (64x, 64y, plus 32
// for odd x): (0, 1) lands at 0,64 and (1, 1) at 64,96.
TEST(WeatherBorders, AllFourEdgesWithTheirOwnPairs) {
    struct Row {
        const char* name;
        Land t, n;
        const char* expected;
    };
    // t has no zone, n is frozen.
    const Row rows[] = {
        {"NE part", {0, 1, 1, bits({3})}, {1, 0, 1, bits({9})}, "weather_border 5 @0,64"},
        {"NE (2, 8)", {0, 1, 1, bits({2})}, {1, 0, 1, bits({8})}, "weather_border 17 @0,64"},
        {"SE whole", {0, 1, 1, bits({17})}, {1, 1, 1, bits({19})}, "weather_border 2 @0,64"},
        {"SE (4, 14)", {0, 1, 1, bits({4})}, {1, 1, 1, bits({14})}, "weather_border 16 @0,64"},
        {"NW whole", {1, 1, 1, bits({19})}, {0, 1, 1, bits({17})}, "weather_border 4 @64,96"},
        {"NW (14, 4)", {1, 1, 1, bits({14})}, {0, 1, 1, bits({4})}, "weather_border 20 @64,96"},
        {"SW whole", {1, 1, 1, bits({18})}, {0, 2, 1, bits({16})}, "weather_border 3 @64,96"},
        {"SW (10, 0)", {1, 1, 1, bits({10})}, {0, 2, 1, bits({0})}, "weather_border 15 @64,96"},
        {"no pair", {0, 1, 1, bits({3})}, {1, 0, 1, bits({8})}, ""},
    };
    TestView v(nullptr);
    for (const Row& r : rows) {
        auto c = sea_with(4, 4, {r.t, r.n});
        // add_zone(c, 1) creates a frozen zone, and its id is written at n's position only.
        c->weather_map()->put_at(add_zone(c, 1), r.n.x, r.n.y);
        v.use(c);
        v.draw_weather_border_on_map_surface();
        if (*r.expected) EXPECT_EQ(v.drawn(), std::vector<std::string>{r.expected}) << r.name;
        else EXPECT_TRUE(v.drawn().empty()) << r.name;
    }
}
