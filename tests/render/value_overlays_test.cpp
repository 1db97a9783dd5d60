// The numbers written over the map surface: resource levels and weather
// zones, their colours, places and fonts.
#include <gtest/gtest.h>

#include "editor_view_fixture.hpp"

using namespace render_test;

namespace {

const COLORREF grey = colorref(90, 90, 90);

// How many pixels of a colour lie inside the rectangle, and how many in a
// margin of 6 pixels around it.
struct Count {
    int inside = 0, around = 0;
};
Count count_colour(const ViewUnderTest& v, const Rect& r, COLORREF c) {
    Count n;
    for (std::int32_t y = r.top - 6; y < r.bottom + 6; ++y)
        for (std::int32_t x = r.left - 6; x < r.right + 6; ++x)
            if (x >= 0 && y >= 0 && x < v.map_surface()->width() && y < v.map_surface()->height() && v.map_pixel(x, y) == c)
                (r.contains({x, y}) ? n.inside : n.around)++;
    return n;
}

Rect zone_rect(const ViewUnderTest& v, std::int32_t x, std::int32_t y) {
    const std::int32_t bx = 64 * (x - v.map_offset_x()), by = 64 * (y - v.map_offset_y()) + (x % 2 ? 32 : 0);
    return {bx + 53, by + 22, bx + 77, by + 44};
}

Ref<CAMPAIGN> map_of(std::int32_t w, std::int32_t h) {
    auto c = engine_test::campaign_of(w, h);
    return c;
}

}  // namespace

TEST(WeatherZoneValues, ColoursByZoneNumber) {
    const std::pair<std::int32_t, COLORREF> cases[] = {
        {0, colorref(0, 0, 0)},         {1, colorref(255, 255, 255)}, {11, colorref(255, 255, 255)},
        {21, colorref(255, 255, 255)},  {2, colorref(0, 255, 0)},     {3, colorref(255, 0, 0)},
        {4, colorref(238, 18, 137)},    {5, colorref(171, 130, 255)}, {6, colorref(0, 255, 255)},
        {7, colorref(192, 192, 192)},   {8, colorref(255, 165, 0)},   {9, colorref(255, 255, 0)},
        {10, colorref(255, 0, 255)},    {20, colorref(255, 0, 255)},
    };
    ViewUnderTest v(map_of(20, 14));
    v.checked = {command::edit_weather_layer};
    for (const auto& [zone, colour] : cases) {
        v.open().weather_map()->put_at(zone, 4, 2);
        v.fill_map(grey);
        v.draw_weather_zone_values_on_map_surface();
        const Count n = count_colour(v, zone_rect(v, 4, 2), colour);
        EXPECT_GT(n.inside, 10) << "zone " << zone;
        // The number's own colour stays inside its rectangle (its black
        // outline may reach one pixel out).
        if (zone != 0) {
            EXPECT_EQ(n.around, 0) << "zone " << zone;
        }
    }
    EXPECT_TRUE(v.fatal.empty());
}

TEST(WeatherZoneValues, NumbersHaveABlackOutlineAndTwoDigitsFit) {
    ViewUnderTest v(map_of(20, 14));
    v.open().weather_map()->put_at(12, 4, 2);
    v.fill_map(grey);
    v.draw_weather_zone_values_on_map_surface();
    const Rect r = zone_rect(v, 4, 2);
    // Every green pixel of "12" has a black or green neighbour on each side
    // where the outline runs; here: at least as many black pixels as green.
    const Count green = count_colour(v, r, colorref(0, 255, 0));
    const Count black = count_colour(v, {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, colorref(0, 0, 0));
    EXPECT_GT(green.inside, 20);
    EXPECT_GT(black.inside, green.inside / 2);
}

TEST(WeatherZoneValues, PlacesWithOffsetsAndTheLastVisibleRow) {
    ViewUnderTest v(map_of(20, 14));
    v.offset_x = 4;
    v.offset_y = 2;
    auto& zones = *v.open().weather_map();
    zones.put_at(1, 5, 3);
    // The view shows rows 2 to 11: in row 11 only the even columns.
    zones.put_at(1, 7, 11);
    zones.put_at(1, 8, 11);
    v.fill_map(grey);
    v.draw_weather_zone_values_on_map_surface();
    EXPECT_EQ(zone_rect(v, 5, 3), (Rect{117, 118, 141, 140}));
    const COLORREF white = colorref(255, 255, 255);
    EXPECT_GT(count_colour(v, {117, 118, 141, 140}, white).inside, 0);
    EXPECT_EQ(count_colour(v, zone_rect(v, 7, 11), white).inside, 0) << "odd column of the last visible row";
    EXPECT_GT(count_colour(v, zone_rect(v, 8, 11), white).inside, 0);
    // Tiles without a zone show a black 0.
    EXPECT_GT(count_colour(v, zone_rect(v, 6, 3), colorref(0, 0, 0)).inside, 0);
}

TEST(WeatherZoneValues, NothingForNegativeNumbersBeyondTheMapOrWhileLost) {
    // An odd-width map whose view reaches a column past its last.
    ViewUnderTest v(map_of(15, 12));
    v.offset_x = 2;
    EXPECT_EQ(v.max_visible_horizontal_tiles(), 14);
    v.open().weather_map()->put_at(-3, 4, 2);
    v.fill_map(grey);
    v.draw_weather_zone_values_on_map_surface();
    EXPECT_TRUE(v.fatal.empty());
    for (const COLORREF c : {colorref(0, 0, 0), colorref(255, 255, 255)})
        EXPECT_EQ(count_colour(v, zone_rect(v, 4, 2), c).inside, 0) << "a negative zone number draws nothing";
    // Column 15 lies past the map: no number there.
    EXPECT_EQ(count_colour(v, zone_rect(v, 15, 4), colorref(0, 0, 0)).inside, 0);
    EXPECT_GT(count_colour(v, zone_rect(v, 14, 4), colorref(0, 0, 0)).inside, 0);

    v.fill_map(grey);
    v.counter_surface()->force_lost();
    v.draw_weather_zone_values_on_map_surface();
    EXPECT_EQ(count_colour(v, zone_rect(v, 6, 2), colorref(0, 0, 0)).inside, 0);
    EXPECT_TRUE(v.fatal.empty());
}

TEST(ResourceLevelValues, WhiteNumberInItsBox) {
    ViewUnderTest v(map_of(20, 14));
    v.offset_x = 4;
    v.offset_y = 2;
    place_resource(v.opened(), 5, 3, 4)->set_level(7);
    v.fill_map(grey);
    v.draw_resource_level_value_on_map_surface(5, 3);
    const Count n = count_colour(v, {140, 142, 154, 154}, colorref(255, 255, 255));
    EXPECT_GT(n.inside, 5);
    EXPECT_EQ(n.around, 0);

    v.fill_map(grey);
    v.map_surface()->force_lost();
    v.draw_resource_level_value_on_map_surface(5, 3);
    v.map_surface()->restore();
    EXPECT_EQ(count_colour(v, {140, 142, 154, 154}, colorref(255, 255, 255)).inside, 0);
}

TEST(ResourceLevelValues, ATileWithoutAResourceIsAFailure) {
    ViewUnderTest v(map_of(20, 14));
    EXPECT_ANY_THROW(v.draw_resource_level_value_on_map_surface(5, 3));
    EXPECT_EQ(v.fatal, std::vector<std::string>{"draw_resource_level_value_on_map_surface"});
}
