// Removing a weather zone: the weather map and the other zones' links move
// with the zone numbers.
#include <gtest/gtest.h>

#include "dialogs/weather/weather_zones.hpp"
#include "fixture.hpp"
#include "model/records/weather.hpp"
#include "platform/list_box.hpp"

namespace dialogs_test {
namespace {

// Four zones linked 1-2, 2-3, 3-4, on a 6 by 4 map whose tile (x, y) holds
// zone (x + y) % 5 (so 0 to 4 appear in every row, the last one included).
class WeatherZoneRemoval : public ::testing::Test {
protected:
    // Builds the weather map and the zone list afresh for each test. Zone i + 1 is the list's
    // entry i, and its links are given as zone numbers, so links[1] = {1, 3} makes zone 2 point at
    // zones 1 and 3.
    WeatherZoneRemoval() : campaign(campaign_of(6, 4)) {
        campaign->set_weather_map(model::MAP<std::int32_t>::make(6, 4));
        campaign->set_weather_zone_list(model::LINKED_LIST<Ref<model::WEATHER>>::make());
        const std::vector<std::vector<std::int32_t>> links = {{2}, {1, 3}, {2, 4}, {3}};
        for (std::size_t i = 0; i < links.size(); ++i) {
            auto w = model::WEATHER::make();
            w->set_name("zone " + std::to_string(i + 1));
            for (std::int32_t l : links[i]) w->adjacent_zone_list()->extend(l);
            campaign->weather_zone_list()->extend(w);
        }
        // Each cell gets (x + y) % 5 through put_at(value, x, y); for example (4, 3) holds 2 and
        // (1, 3) holds 4.
        for (std::int32_t y = 0; y < 4; ++y)
            for (std::int32_t x = 0; x < 6; ++x) campaign->weather_map()->put_at((x + y) % 5, x, y);
    }
    // Takes the zone number as a list position, so after a removal it reads the zone that now
    // carries that number.
    std::vector<std::int32_t> links(std::int32_t zone) {
        return campaign->weather_zone_list()->i_th(zone)->adjacent_zone_list()->items();
    }

    Ref<CAMPAIGN> campaign;
};

TEST_F(WeatherZoneRemoval, TilesOfLaterZonesMoveDownAndTheRemovedZonesTilesGetNone) {
    // Zone 2 goes; the 6 and 4 match the map's size.
    dialogs::remove_weather_zone(*campaign, 2, 6, 4);
    // Indexed by a tile's old zone: 0 and 1 stay, 2 becomes 0 (no zone), and 3 and 4 move down to
    // 2 and 3.
    const std::int32_t renumbered[5] = {0, 1, 0, 2, 3};
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 6; ++x) {
            const std::int32_t before = (x + y) % 5;
            // The odd columns of the last row are no tiles and keep their value.
            const std::int32_t expected = (y == 3 && x % 2 == 1) ? before : renumbered[before];
            EXPECT_EQ(campaign->weather_map()->item_at(x, y), expected) << x << "," << y;
        }
    // The list shrinks by one, and old zone 3 now sits at position 2.
    ASSERT_EQ(campaign->weather_zone_list()->count(), 3);
    EXPECT_EQ(campaign->weather_zone_list()->i_th(2)->name(), "zone 3");
}

TEST_F(WeatherZoneRemoval, LinksKeepNamingTheSameZonesAndNeverTheirOwn) {
    dialogs::remove_weather_zone(*campaign, 2, 6, 4);
    // Zone 1 linked only the removed zone, so its list empties. Old zone 3's {2, 4} loses 2 and
    // renumbers 4 to 3, and old zone 4's {3} becomes {2}.
    EXPECT_EQ(links(1), std::vector<std::int32_t>{});
    EXPECT_EQ(links(2), std::vector<std::int32_t>{3});
    EXPECT_EQ(links(3), std::vector<std::int32_t>{2});
    // No renumbering turned a link into the zone's own number.
    for (std::int32_t z = 1; z <= 3; ++z)
        for (std::int32_t l : links(z)) EXPECT_NE(l, z);
}

TEST_F(WeatherZoneRemoval, RemovingTheLastZoneTouchesOnlyItsTiles) {
    // Removing zone 4 renumbers nothing: only cells holding 4 drop to 0, again except the odd
    // columns of the last row.
    dialogs::remove_weather_zone(*campaign, 4, 6, 4);
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 6; ++x) {
            const std::int32_t before = (x + y) % 5;
            const std::int32_t expected = (before == 4 && !(y == 3 && x % 2 == 1)) ? 0 : before;
            EXPECT_EQ(campaign->weather_map()->item_at(x, y), expected) << x << "," << y;
        }
    // Zone 3 loses its link to 4 and keeps the one to 2.
    EXPECT_EQ(links(3), std::vector<std::int32_t>{2});
}

// Zones North and South on the dialogs' small map; tiles (1, 1) and (2, 1)
// are selected, tile (1, 1) already in zone 1.
class SelectWeatherZone : public DialogTest {
protected:
    // put_at(1, 1, 1) puts zone 1 at tile (1, 1) while (2, 1) stays 0, so the two selected tiles
    // start in different zones.
    SelectWeatherZone() {
        campaign()->set_weather_zone_list(model::LINKED_LIST<Ref<model::WEATHER>>::make());
        for (const char* name : {"North", "South"}) {
            auto w = model::WEATHER::make();
            w->set_name(name);
            campaign()->weather_zone_list()->extend(w);
        }
        weather().put_at(1, 1, 1);
        editor.select(1, 1);
        editor.select(2, 1);
    }
    model::MAP<std::int32_t>& weather() { return *campaign()->weather_map(); }
    // Opens the dialog through the driver, which plays the steps queued on it beforehand, and
    // returns the dialog's answer.
    int open() { return driver.open(cmd::set_weather_zone); }
};

TEST_F(SelectWeatherZone, RowsAreZoneNumbersAndOkGivesTheChosenOneAsOneStep) {
    driver.then([](platform::Dialog& d) {
              auto& list = d.control<platform::ListBox>(3147);
              ASSERT_EQ(list.count(), 3);
              EXPECT_EQ(list.entry_text(0), "0: (None)");
              EXPECT_EQ(list.entry_text(1), "1: North");
              EXPECT_EQ(list.entry_text(2), "2: South");
              // The list starts at row 0 even though tile (1, 1) holds zone 1.
              EXPECT_EQ(list.selection(), 0);
          })
        .pick(3147, 2)
        .press_ok();
    // Row 2 and OK write zone 2 to both selected tiles as one undo step, and leave the unselected
    // (3, 1) at 0.
    EXPECT_EQ(open(), platform::answer::ok);
    EXPECT_EQ(weather().item_at(1, 1), 2);
    EXPECT_EQ(weather().item_at(2, 1), 2);
    EXPECT_EQ(weather().item_at(3, 1), 0);
    EXPECT_EQ(editor.undo_points, 1);
    EXPECT_EQ(editor.redo_points, 1);
}

TEST_F(SelectWeatherZone, OkAsShownClearsTheZoneAndCancelGivesNothing) {
    struct Row {
        const char* name;
        std::function<void(DialogDriver&)> close;
        std::int32_t tile, steps;
    };
    // The rows run in this order against one campaign, so steps counts the undo points so far.
    // Both cancels keep tile (1, 1) at 1 and add none; then OK, with row 0 still chosen, clears
    // the tile and adds the first point.
    const Row rows[] = {{"Escape", [](DialogDriver& d) { d.pick(3147, 2).press_escape(); }, 1, 0},
                        {"close box", [](DialogDriver& d) { d.pick(3147, 2).close_box(); }, 1, 0},
                        {"OK", [](DialogDriver& d) { d.press_ok(); }, 0, 1}};
    for (const Row& r : rows) {
        r.close(driver);
        open();
        EXPECT_EQ(weather().item_at(1, 1), r.tile) << r.name;
        EXPECT_EQ(weather().item_at(2, 1), 0) << r.name;
        EXPECT_EQ(editor.undo_points, r.steps) << r.name;
    }
    // With no tile selected OK still records its one step and changes no tile.
    editor.selection->wipe_out();
    // Row 1 is picked, yet with nothing selected only the step is recorded.
    driver.pick(3147, 1).press_ok();
    open();
    EXPECT_EQ(editor.undo_points, 2);
    EXPECT_EQ(editor.redo_points, 2);
    EXPECT_EQ(weather().item_at(1, 1), 0);
}

}  // namespace
}  // namespace dialogs_test
