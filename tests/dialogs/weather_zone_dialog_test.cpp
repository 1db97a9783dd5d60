// The weather zone dialog and the advanced weather dialog over it, driven
// headless through the registry as the Edit Weather Data command shows them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/weather/advanced_weather_dialog.hpp"
#include "dialogs/weather/weather_zone_dialog.hpp"
#include "fading_fixture.hpp"
#include "fixture.hpp"
#include "model/records/weather.hpp"
#include "platform/buttons.hpp"
#include "platform/combo_box.hpp"
#include "platform/list_box.hpp"

namespace dialogs_test {
namespace {

namespace sc = platform::scroll_code;
using dialogs::ADVANCED_WEATHER_DIALOG;
using dialogs::WEATHER_ZONE_DIALOG;
using model::WEATHER;
using platform::Dialog;
using platform::EditBox;
using platform::ListBox;

// Control ids come from WEATHER_ZONE_DIALOG itself, so these tests address exactly the controls
// the dialog creates.
constexpr int name_box = WEATHER_ZONE_DIALOG::name_id, zone_list = WEATHER_ZONE_DIALOG::zone_list;
constexpr int add_edit = WEATHER_ZONE_DIALOG::add_id, remove = WEATHER_ZONE_DIALOG::remove_id;
// The three season list boxes. Row r of a list selects season r + 1: picking row 2 (fall) on the
// primary list makes steps land in season 3, and row 3 of the sea list is season 4, winter.
constexpr int primary_seasons = 3141, secondary_seasons = 3142, sea_seasons = 3143;

// Pairs are numbered from 1, as the tests use 1 to 10, while the id arrays start at 0, so pair 1
// is edit_ids[0] and bar_ids[0].
int edit_of(int pair) { return WEATHER_ZONE_DIALOG::edit_ids[pair - 1]; }
int bar_of(int pair) { return WEATHER_ZONE_DIALOG::bar_ids[pair - 1]; }
// Returns the edit box text, so chances are compared as decimal strings such as "45".
std::string shown(Dialog& d, int pair) { return d.control<EditBox>(edit_of(pair)).text(); }
// Each pair has an edit box, a scroll bar and a label that are enabled together. A mismatch fails
// with the pair number attached, and the edit box state is returned for the caller to check.
bool row_enabled(Dialog& d, int pair) {
    const bool edit = d.control<EditBox>(edit_of(pair)).enabled();
    EXPECT_EQ(d.control<platform::ScrollBar>(bar_of(pair)).enabled(), edit) << pair;
    EXPECT_EQ(d.control<platform::Control>(WEATHER_ZONE_DIALOG::label_ids[pair - 1]).enabled(), edit) << pair;
    return edit;
}
// Collects the entry texts in list order; an empty list gives an empty vector.
std::vector<std::string> rows_of(Dialog& d, int id) {
    std::vector<std::string> rows;
    auto& list = d.control<ListBox>(id);
    for (int r = 0; r < list.count(); ++r) rows.push_back(list.entry_text(r));
    return rows;
}
// Selects by index as a user would, so the dialog's change handling runs. Index 0 is temperate, 1
// frozen and 2 desert, following the table below.
void choose_climate(Dialog& d, int climate) { d.control<platform::ComboBox>(WEATHER_ZONE_DIALOG::climate_combo).user_select(climate); }

class WeatherZoneDialog : public DialogTest {
protected:
    // Each test starts from a fresh empty zone list, so the first add_zone becomes zone 1 and list
    // row 0.
    WeatherZoneDialog() { campaign()->set_weather_zone_list(model::LINKED_LIST<Ref<WEATHER>>::make()); }
    // Appends a named zone with the given climate and returns it, so a test can fill chances
    // before the dialog shows and read them back after it closes.
    Ref<WEATHER> add_zone(const std::string& name, std::int32_t climate = 0) {
        auto w = WEATHER::make();
        w->set_name(name);
        w->set_zone(climate);
        campaign()->weather_zone_list()->extend(w);
        return w;
    }
    // n is 1-based, so zone(1) is the first zone appended and list row "1: ...". n must lie
    // between 1 and zone_count().
    WEATHER& zone(std::int32_t n) { return *campaign()->weather_zone_list()->i_th(n); }
    std::int32_t zone_count() { return campaign()->weather_zone_list()->count(); }
    // Steps queued on driver before this call act on the dialog that Edit Weather Data shows; the
    // return value is the answer it closed with.
    int open() { return driver.open(cmd::edit_weather_data); }
    // The dialog object is found by its registry name and outlives each showing, so tests can
    // still read its form after OK.
    WEATHER_ZONE_DIALOG& dialog() { return static_cast<WEATHER_ZONE_DIALOG&>(editor.registry.dialog("weather_zone_dialog")); }
};

// ---- The climate rules ----------------------------------------------------------

TEST(ClimateRules, EachClimateEnablesAndHoldsItsRows) {
    // One case of climate_rule: the climate, the pair, the season the sea list shows, the expected
    // enabled state, the forced value or none, and whether the force covers every season.
    struct Row {
        std::int32_t climate;
        int pair;
        std::int32_t sea_season;
        bool enabled;
        std::optional<std::int32_t> forced;
        bool every_season;
    };
    const std::optional<std::int32_t> none;
    // For example, {1, 10, 4, false, 100, false} says that in a frozen zone the ice pair, with
    // winter shown, is disabled and forced to 100 for that season only.
    const Row rows[] = {
        // Temperate: sandstorms off, ice off and 0 always.
        {0, 1, 1, true, none, false},   {0, 3, 4, true, none, false},   {0, 6, 1, true, none, false},
        {0, 7, 1, false, none, false},  {0, 8, 4, true, none, false},   {0, 10, 1, false, 0, true},
        {0, 10, 4, false, 0, true},
        // Frozen: no land effects; sea in winter and late winter calm and
        // storms 0, ice 100 for the shown season only.
        {1, 1, 1, false, 0, true},      {1, 2, 4, false, 0, true},      {1, 3, 8, false, 0, true},
        {1, 4, 4, true, none, false},   {1, 6, 4, true, none, false},   {1, 7, 4, false, none, false},
        {1, 8, 1, true, none, false},   {1, 8, 4, false, 0, false},     {1, 9, 4, false, 0, false},
        {1, 10, 4, false, 100, false},  {1, 8, 8, false, 0, false},     {1, 9, 8, false, 0, false},
        {1, 10, 8, false, 100, false},  {1, 10, 3, true, none, false},  {1, 10, 5, true, none, false},
        // Desert: no land effects, no snow (kept), sandstorms, calm and storms
        // also in winter, ice 0 always.
        {2, 1, 1, false, 0, true},      {2, 3, 4, false, 0, true},      {2, 5, 1, true, none, false},
        {2, 6, 1, false, none, false},  {2, 7, 1, true, none, false},   {2, 8, 4, true, none, false},
        {2, 9, 8, true, none, false},   {2, 10, 4, false, 0, true},
        // A climate of no known kind holds nothing.
        {5, 10, 4, true, none, false},  {-1, 1, 1, true, none, false},
    };
    // A failing case is reported as climate/pair/season, for example "1/10/4".
    for (const Row& r : rows) {
        const dialogs::ClimateRule rule = dialogs::climate_rule(r.climate, r.pair, r.sea_season);
        const std::string where = std::to_string(r.climate) + "/" + std::to_string(r.pair) + "/" + std::to_string(r.sea_season);
        EXPECT_EQ(rule.enabled, r.enabled) << where;
        EXPECT_EQ(rule.forced, r.forced) << where;
        // every_season is compared only when a value is forced.
        if (r.forced) {
            EXPECT_EQ(rule.every_season, r.every_season) << where;
        }
    }
}

TEST_F(WeatherZoneDialog, AFrozenZoneLosesItsLandChancesAndGetsIceOnlyInTheShownWinter) {
    Ref<WEATHER> w = add_zone("Arctic");
    // Fills every season with 5 × pair, so pair 7 holds 35, pair 8 holds 40 and pair 9 holds 45.
    // Any value the dialog changes then stands out.
    for (std::int32_t season = 1; season <= 8; ++season)
        for (int pair = 1; pair <= 10; ++pair) dialogs::set_weather_chance(*w, pair, season, 5 * pair);
    // Row 0 is the Arctic zone, still temperate, shown with spring on every season list.
    driver.pick(zone_list, 0)
        .then([](Dialog& d) {
            EXPECT_EQ(shown(d, 1), "5");
            EXPECT_TRUE(row_enabled(d, 1));
            EXPECT_FALSE(row_enabled(d, 7));
            EXPECT_FALSE(row_enabled(d, 10));
            // Choosing frozen zeroes pair 1 in the form at once, disables the land rows and
            // enables the ice row.
            choose_climate(d, 1);
            EXPECT_EQ(shown(d, 1), "0");
            EXPECT_FALSE(row_enabled(d, 1));
            EXPECT_FALSE(row_enabled(d, 3));
            EXPECT_TRUE(row_enabled(d, 10));
        })
        .pick(sea_seasons, 3)  // winter
        .then([](Dialog& d) {
            // Picking winter on the sea list forces calm and storms to 0 and ice to 100, all
            // disabled.
            EXPECT_EQ(shown(d, 8), "0");
            EXPECT_EQ(shown(d, 9), "0");
            EXPECT_EQ(shown(d, 10), "100");
            EXPECT_FALSE(row_enabled(d, 8));
            EXPECT_FALSE(row_enabled(d, 10));
        })
        .press_ok();
    // OK writes the form back to the selected zone.
    EXPECT_EQ(open(), platform::answer::ok);
    // Frozen forces the land pairs 1 to 3 in every season, not only in the shown one.
    for (std::int32_t season = 1; season <= 8; ++season)
        for (int pair = 1; pair <= 3; ++pair) EXPECT_EQ(dialogs::weather_chance(*w, pair, season), 0) << season;
    EXPECT_EQ(w->zone(), 1);
    // Season 4 is winter, the season the sea list showed.
    EXPECT_EQ(dialogs::weather_chance(*w, 10, 4), 100);
    EXPECT_EQ(dialogs::weather_chance(*w, 8, 4), 0);
    // Late winter keeps its calm and storms until the sea list shows it (its
    // ice went when the zone was shown as temperate).
    EXPECT_EQ(dialogs::weather_chance(*w, 8, 8), 40);
    EXPECT_EQ(dialogs::weather_chance(*w, 9, 8), 45);
    EXPECT_EQ(dialogs::weather_chance(*w, 10, 8), 0);
    EXPECT_EQ(dialogs::weather_chance(*w, 7, 4), 35) << "a disabled row keeps its values";

    // Temperate again: the ice goes in every season, the land chances stay 0.
    driver.pick(zone_list, 0)
        .then([](Dialog& d) {
            // Choosing temperate re-enables the land rows and the sea rows.
            choose_climate(d, 0);
            EXPECT_TRUE(row_enabled(d, 1));
            EXPECT_TRUE(row_enabled(d, 8));
        })
        .press_escape();
    // Escape does not undo this: a selected zone is edited in place, so the climate change has
    // already reached the record.
    open();
    for (std::int32_t season = 1; season <= 8; ++season) {
        EXPECT_EQ(dialogs::weather_chance(*w, 10, season), 0) << season;
        EXPECT_EQ(dialogs::weather_chance(*w, 1, season), 0) << season;
    }
}

TEST_F(WeatherZoneDialog, ShowingADesertZoneZeroesItsLandChancesAndKeepsItsSeaRowsEnabled) {
    Ref<WEATHER> frozen = add_zone("Arctic", 1);
    Ref<WEATHER> desert = add_zone("Sahara", 2);
    // A desert land chance in season 6 and a snow chance in spring. The first must be zeroed only
    // by showing the zone, and the second must survive.
    dialogs::set_weather_chance(*desert, 2, 6, 40);
    dialogs::set_weather_chance(*desert, 6, 1, 25);
    // Late winter is picked before any zone, so both zones are shown with season 8 on the sea
    // list. Row 8 is disabled for frozen but enabled for desert.
    driver.pick(sea_seasons, 7)  // late winter
        .pick(zone_list, 0)
        .then([](Dialog& d) { EXPECT_FALSE(row_enabled(d, 8)); })
        .pick(zone_list, 1)
        .then([](Dialog& d) {
            EXPECT_TRUE(row_enabled(d, 8));
            EXPECT_TRUE(row_enabled(d, 9));
            EXPECT_FALSE(row_enabled(d, 6));
            // The disabled desert snow row still shows its stored 25.
            EXPECT_EQ(shown(d, 6), "25");
        })
        .press_escape();
    open();
    EXPECT_EQ(dialogs::weather_chance(*desert, 2, 6), 0) << "merely showing the zone";
    EXPECT_EQ(dialogs::weather_chance(*desert, 6, 1), 25);
    // The frozen zone got its late winter ice of 100 only by being shown with that season
    // selected.
    EXPECT_EQ(dialogs::weather_chance(*frozen, 10, 8), 100);
}

// ---- The spinners -----------------------------------------------------------------

TEST_F(WeatherZoneDialog, NoChanceIsRaisedWhileItsTableAddsUpToAHundred) {
    Ref<WEATHER> w = add_zone("Steppe");
    // Pairs 4 to 7 in spring add up to exactly 100.
    const std::int32_t chances[4] = {50, 30, 20, 0};
    for (int k = 0; k < 4; ++k) dialogs::set_weather_chance(*w, 4 + k, 1, chances[k]);
    w->set_zone(2);  // desert, so that sandstorms can be stepped
    driver.pick(zone_list, 0);
    for (int pair = 4; pair <= 7; ++pair) driver.step(bar_of(pair), sc::line_up);
    driver
        .then([&](Dialog& d) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(shown(d, 4 + k), std::to_string(chances[k]));
        })
        .step(bar_of(4), sc::line_down)
        .step(bar_of(7), sc::line_up)
        .step(bar_of(7), sc::line_up)  // 100 again: refused
        .then([](Dialog& d) {
            // Stepping pair 4 down gives 50 → 45 (sum 95). Pair 7 then rises 0 → 5, bringing the
            // sum back to 100, so its second step up is refused.
            EXPECT_EQ(shown(d, 4), "45");
            EXPECT_EQ(shown(d, 7), "5");
        })
        // The other tables step freely meanwhile, by 5 within 0 to 100.
        .step(bar_of(8), sc::line_up, 3)
        .step(bar_of(8), sc::line_down)
        .press_ok();
    open();
    EXPECT_EQ(dialogs::weather_chance(*w, 4, 1), 45);
    EXPECT_EQ(dialogs::weather_chance(*w, 5, 1), 30);
    EXPECT_EQ(dialogs::weather_chance(*w, 6, 1), 20);
    EXPECT_EQ(dialogs::weather_chance(*w, 7, 1), 5);
    // Pair 8 is outside that table: three steps up and one down give 0 + 15 − 5 = 10.
    EXPECT_EQ(dialogs::weather_chance(*w, 8, 1), 10);
}

TEST_F(WeatherZoneDialog, ASteppedChanceIsStoredInTheSeasonItsListShowsAndHeldWithinTheRange) {
    Ref<WEATHER> w = add_zone("Plains");
    // A fall chance of 97 leaves room for less than one full step of 5.
    dialogs::set_weather_chance(*w, 1, 3, 97);
    // Fall on the primary list is row 2, so bar 1 now edits season 3. The step up from 97 is held
    // at 100, and pair 2 stepped down from 0 stays at 0.
    driver.pick(zone_list, 0)
        .pick(primary_seasons, 2)  // fall
        .then([](Dialog& d) { EXPECT_EQ(shown(d, 1), "97"); })
        .step(bar_of(1), sc::line_up)  // the sum is 97: one more step, held at 100
        .step(bar_of(2), sc::line_down)
        .step(bar_of(5), sc::end_scroll)
        .press_ok();
    open();
    EXPECT_EQ(dialogs::weather_chance(*w, 1, 3), 100);
    // Season 1 stays 0, so the step went only to the season the list showed.
    EXPECT_EQ(dialogs::weather_chance(*w, 1, 1), 0);
    EXPECT_EQ(dialogs::weather_chance(*w, 2, 3), 0);
}

// ---- The form's two states ------------------------------------------------------------

TEST_F(WeatherZoneDialog, AFreshShowingIsAnEmptyTemperateZoneOfItsOwn) {
    // A zone exists but is not selected, so the form shows its own empty zone.
    add_zone("");
    driver
        .then([](Dialog& d) {
            EXPECT_EQ(d.control<EditBox>(name_box).text(), "");
            // Typed names are limited to 20 characters.
            EXPECT_EQ(d.control<EditBox>(name_box).text_limit(), 20);
            EXPECT_EQ(d.control<platform::ComboBox>(WEATHER_ZONE_DIALOG::climate_combo).selection(), 0);
            for (int id : {primary_seasons, secondary_seasons, sea_seasons}) {
                EXPECT_EQ(d.control<ListBox>(id).selection(), 0);
                EXPECT_EQ(rows_of(d, id),
                          (std::vector<std::string>{"SPRING", "SUMMER", "FALL", "WINTER", "LATE_SPRING",
                                                    "EARLY_FALL", "LATE_FALL", "LATE_WINTER"}));
            }
            for (int pair = 1; pair <= 10; ++pair) EXPECT_EQ(shown(d, pair), "0") << pair;
            EXPECT_FALSE(row_enabled(d, 7));
            EXPECT_FALSE(row_enabled(d, 10));
            // No zone is selected at a fresh showing. Rows read "number: name", so an empty name
            // gives "1: ".
            EXPECT_EQ(d.control<ListBox>(zone_list).selection(), -1);
            EXPECT_EQ(rows_of(d, zone_list), std::vector<std::string>{"1: "});
        })
        .press_escape();
    open();
}

TEST_F(WeatherZoneDialog, AddAppendsACopyThatLaterEditsOfTheFormLeaveAlone) {
    add_zone("North");
    const WEATHER* form_before_add = nullptr;
    // The unselected form gets a name and pair 2 stepped to 10. The form's record is captured
    // before Add so it can be compared with the appended zone.
    driver.type(name_box, "Steppe")
        .step(bar_of(2), sc::line_up, 2)
        .then([&](Dialog&) { form_before_add = dialog().current_weather().get(); })
        .press(add_edit)
        .then([](Dialog& d) {
            // After Add the new zone is listed, nothing is selected, and the form is back to empty
            // with zeros.
            EXPECT_EQ(rows_of(d, zone_list), (std::vector<std::string>{"1: North", "2: Steppe"}));
            EXPECT_EQ(d.control<ListBox>(zone_list).selection(), -1);
            EXPECT_EQ(d.control<EditBox>(name_box).text(), "");
            EXPECT_EQ(shown(d, 2), "0");
        })
        .type(name_box, "Changed")
        .step(bar_of(2), sc::line_up)
        .press_ok();
    open();
    ASSERT_EQ(zone_count(), 2);
    EXPECT_EQ(zone(2).name(), "Steppe");
    // The appended zone keeps 10, not the 15 the form reached after Add.
    EXPECT_EQ(dialogs::weather_chance(zone(2), 2, 1), 10);
    // Add appends a separate record, and its seasonal array is not shared with the form either, so
    // later form edits cannot reach it.
    EXPECT_NE(&zone(2), form_before_add);
    EXPECT_NE(zone(2).primary_seasonal_array().get(), dialog().current_weather()->primary_seasonal_array().get());
    // The form after OK held a zone never added: it is not in the campaign.
    EXPECT_EQ(dialog().current_weather()->name(), "Changed");
}

TEST_F(WeatherZoneDialog, ASelectedZoneChangesInPlaceAndAddEditEndsItsEditing) {
    add_zone("North");
    add_zone("South");
    // Row 1 is South. The rename and the pair 4 step apply to it in place, and Add/Edit then
    // clears the selection.
    driver.pick(zone_list, 1)
        .type(name_box, "Deep South")
        .step(bar_of(4), sc::line_up)
        .press(add_edit)
        .then([](Dialog& d) {
            EXPECT_EQ(rows_of(d, zone_list), (std::vector<std::string>{"1: North", "2: Deep South"}));
        })
        // With no zone selected an empty form adds a zone of no name.
        .press(add_edit)
        .then([](Dialog& d) { EXPECT_EQ(rows_of(d, zone_list).back(), "3: "); })
        .pick(zone_list, 0)
        .step(bar_of(5), sc::line_up)
        .press_ok();
    open();
    ASSERT_EQ(zone_count(), 3);
    EXPECT_EQ(zone(2).name(), "Deep South");
    EXPECT_EQ(dialogs::weather_chance(zone(2), 4, 1), 5);
    EXPECT_EQ(dialogs::weather_chance(zone(1), 5, 1), 5) << "kept without Add/Edit";
}

TEST_F(WeatherZoneDialog, TheNameTakesTwentyTypedCharactersAndAnyStoredLength) {
    // A stored name longer than the typing limit is shown whole.
    Ref<WEATHER> w = add_zone("A name of twenty-eight chars");
    driver.pick(zone_list, 0)
        .then([](Dialog& d) { EXPECT_EQ(d.control<EditBox>(name_box).text(), "A name of twenty-eight chars"); })
        .type(name_box, "Twenty-five characters!!!")
        .press_ok();
    open();
    // Only the first 20 typed characters reach the record, and they replace the stored
    // 28-character name.
    EXPECT_EQ(w->name(), "Twenty-five characte");
}

TEST_F(WeatherZoneDialog, ZonesLackingTheirTablesOrRecordsAreShownAndEditedAsFarAsTheyGo) {
    // From an older or damaged file: a zone with no tables, no links and no
    // name, and a missing record; then a whole zone.
    campaign()->weather_zone_list()->extend(model::make_ref<WEATHER>());
    // A null entry in the zone list stands for the missing record.
    campaign()->weather_zone_list()->extend(Ref<WEATHER>{});
    add_zone("Whole");
    // Each of the three zones is given the same edits in turn. These include two seasons' steps,
    // frozen with winter shown, a rename, an attempt to link it to the others in the advanced
    // dialog, Add/Edit and OK.
    for (int row : {0, 1, 2}) {
        driver.pick(zone_list, row)
            .step(bar_of(1), sc::line_up)
            .pick(primary_seasons, 7)
            .step(bar_of(2), sc::line_up)
            .then([](Dialog& d) { choose_climate(d, 1); })
            .pick(sea_seasons, 3)
            .type(name_box, "Renamed")
            .then([this](Dialog& d) {
                // The advanced dialog runs inside the button click, so its steps are queued on a
                // second driver before the click.
                DialogDriver inner(headless, editor.registry);
                // Links given to each zone in turn: only the whole zone
                // has a list to take them.
                for (int master : {0, 1, 2})
                    inner.pick(ADVANCED_WEATHER_DIALOG::zone_list_id, master)
                        .pick(ADVANCED_WEATHER_DIALOG::available_list_id, 0)
                        .press(ADVANCED_WEATHER_DIALOG::add_id);
                // Escape closes the advanced dialog, but any links it added stay. Over the three
                // rounds the whole zone ends up linked to 1 and then 2.
                inner.press_escape();
                inner.schedule();
                d.control<platform::PushButton>(WEATHER_ZONE_DIALOG::advanced_id).user_click();
            })
            .press(add_edit)
            .press_ok();
        EXPECT_EQ(open(), platform::answer::ok) << row;
    }
    ASSERT_EQ(zone_count(), 3);
    EXPECT_EQ(zone(1).name(), "Renamed");
    // The zone without tables is renamed but is still given no primary table.
    EXPECT_FALSE(zone(1).primary_seasonal_array());
    EXPECT_EQ(zone(3).name(), "Renamed");
    EXPECT_EQ(dialogs::weather_chance(zone(3), 1, 1), 0) << "frozen: no land chances";
    // Zone 3 ends up frozen: no land chance in spring, ice 100 in winter.
    EXPECT_EQ(dialogs::weather_chance(zone(3), 10, 4), 100);
    EXPECT_EQ(zone(3).adjacent_zone_list()->items(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(boxes().empty());
}

// ---- Remove and closing -----------------------------------------------------------------

// Four zones linked 1-2, 2-3, 3-4 over the whole weather map: tile (x, y)
// holds zone (x + y) % 5, so every zone and none appear in every row.
class WeatherZoneRemove : public WeatherZoneDialog {
protected:
    WeatherZoneRemove() {
        // Links are stored in both directions: zone 2 lists 1 and 3, zone 3 lists 2 and 4.
        const std::vector<std::vector<std::int32_t>> links = {{2}, {1, 3}, {2, 4}, {3}};
        for (std::size_t i = 0; i < links.size(); ++i) {
            Ref<WEATHER> w = add_zone("zone " + std::to_string(i + 1));
            for (std::int32_t l : links[i]) w->adjacent_zone_list()->extend(l);
        }
        // Tile values run from 0 to 4, so 0, meaning no zone, and each zone appear on every row of
        // the map.
        for (std::int32_t y = 0; y < map().height(); ++y)
            for (std::int32_t x = 0; x < map().width(); ++x) map().put_at((x + y) % 5, x, y);
    }
    // Dereferences the campaign's weather map, so the campaign must have one.
    model::MAP<std::int32_t>& map() { return *campaign()->weather_map(); }
    std::vector<std::int32_t> links(std::int32_t n) { return zone(n).adjacent_zone_list()->items(); }
};

TEST_F(WeatherZoneRemove, RemoveThenEscapeKeepsTheRenumberedMapAndLinks) {
    // Row 1 is zone 2, the middle of the chain 1-2-3.
    driver.pick(zone_list, 1)
        .press(remove)
        .then([](Dialog& d) {
            EXPECT_EQ(rows_of(d, zone_list), (std::vector<std::string>{"1: zone 1", "2: zone 3", "3: zone 4"}));
            EXPECT_EQ(d.control<EditBox>(name_box).text(), "");
        })
        .press(remove)  // nothing selected: nothing removed
        .press_escape();
    open();
    ASSERT_EQ(zone_count(), 3);
    // Maps each old tile value to its new one: 0 and 1 stay, the removed 2 becomes 0, 3 becomes 2
    // and 4 becomes 3.
    const std::int32_t renumbered[5] = {0, 1, 0, 2, 3};
    const std::int32_t h = map().height();
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < map().width(); ++x) {
            const std::int32_t before = (x + y) % 5;
            const std::int32_t expected = (y == h - 1 && x % 2 == 1) ? before : renumbered[before];
            ASSERT_EQ(map().item_at(x, y), expected) << x << "," << y;
        }
    // Links to the removed zone are dropped and the higher numbers shift down. Old zone 3 had {2,
    // 4}, which becomes {3}, and old zone 4 had {3}, which becomes {2}.
    EXPECT_EQ(links(1), std::vector<std::int32_t>{});
    EXPECT_EQ(links(2), std::vector<std::int32_t>{3});
    EXPECT_EQ(links(3), std::vector<std::int32_t>{2});
    // Renumbering never leaves a zone linked to itself.
    for (std::int32_t n = 1; n <= 3; ++n)
        for (std::int32_t l : links(n)) EXPECT_NE(l, n);
}

// The view is recentred on the renumbered map while the list still holds
// the removed zone; the zone leaves the list after that.
TEST_F(WeatherZoneRemove, TheMapIsRecentredBeforeTheZoneLeavesTheList) {
    struct RecordingTools : FakeTools {
        // Passes the call on to FakeTools, which records it in centred, then takes a snapshot at
        // the moment of centring.
        void center_map_on_map_position(const MAP_POSITION& p, bool redraw) override {
            FakeTools::center_map_on_map_position(p, redraw);
            on_centre();
        }
        std::function<void()> on_centre;
    } tools;
    std::vector<std::int32_t> zones_when_centred, map_when_centred;
    // Tile (2, 0) held zone 2 before the removal, so reading 0 there shows the map was renumbered
    // before centring.
    tools.on_centre = [&] {
        zones_when_centred.push_back(zone_count());
        map_when_centred.push_back(map().item_at(2, 0));
    };
    // The local tools replace the fixture's for this test only; the pointer is reset at the end so
    // it does not outlive tools.
    editor.context.tools = &tools;
    driver.pick(zone_list, 1).press(remove).press_escape();
    open();
    EXPECT_EQ(zones_when_centred, std::vector<std::int32_t>{4}) << "zone 2 still listed";
    EXPECT_EQ(map_when_centred, std::vector<std::int32_t>{0}) << "the map already renumbered";
    ASSERT_EQ(tools.centred.size(), 1u);
    // The third element of the recorded call is the redraw flag, which must be true.
    EXPECT_TRUE(std::get<2>(tools.centred[0])) << "the map drawn with the new numbers";
    EXPECT_EQ(zone_count(), 3);
    editor.context.tools = nullptr;
}

TEST_F(WeatherZoneDialog, AZoneEditedButNeverAddedIsDroppedByEveryWayOfClosing) {
    add_zone("North");
    // OK, Escape and the close box, each tried in its own showing.
    const std::function<void(DialogDriver&)> closes[] = {[](DialogDriver& d) { d.press_ok(); },
                                                         [](DialogDriver& d) { d.press_escape(); },
                                                         [](DialogDriver& d) { d.close_box(); }};
    for (const auto& close : closes) {
        // Each round types a name and steps a chance on the unselected form, then closes without
        // Add.
        driver.type(name_box, "Draft").step(bar_of(1), sc::line_up);
        close(driver);
        open();
        ASSERT_EQ(zone_count(), 1);
        EXPECT_EQ(zone(1).name(), "North");
        EXPECT_EQ(dialogs::weather_chance(zone(1), 1, 1), 0);
    }
    // The next showing starts with an empty form again.
    driver.then([](Dialog& d) { EXPECT_EQ(d.control<EditBox>(name_box).text(), ""); }).press_escape();
    open();
}

// ---- The advanced weather dialog ----------------------------------------------------------

class AdvancedWeather : public WeatherZoneDialog {
protected:
    AdvancedWeather() {
        // Three zones with no links, numbered 1 to 3.
        for (const char* name : {"North", "South", "East"}) add_zone(name);
    }
    // Runs the steps on the advanced dialog, shown from the Advanced button
    // of the weather zone dialog, which then closes by Escape.
    void through_advanced(std::function<void(DialogDriver&)> steps) {
        // The outer dialog's step queues the inner steps and then clicks Advanced. The queuing
        // must come first because the advanced dialog runs within the click. The zone dialog then
        // closes by Escape.
        driver.then([this, steps](Dialog& d) {
                  DialogDriver inner(headless, editor.registry);
                  steps(inner);
                  inner.schedule();
                  d.control<platform::PushButton>(WEATHER_ZONE_DIALOG::advanced_id).user_click();
              })
            .press_escape();
        open();
    }
    std::vector<std::int32_t> links(std::int32_t n) { return zone(n).adjacent_zone_list()->items(); }
    static constexpr int masters = ADVANCED_WEATHER_DIALOG::zone_list_id,
                         available = ADVANCED_WEATHER_DIALOG::available_list_id,
                         adjacent = ADVANCED_WEATHER_DIALOG::adjacent_list_id;
};

TEST_F(AdvancedWeather, AddAppendsTheChosenZonesInOrderAndRemoveTakesThemAway) {
    Dialog* first = nullptr;
    through_advanced([&](DialogDriver& d) {
        d.then([&](Dialog& a) {
             first = &a;
             // Master row 0 is selected first. Its available list holds every other unlinked zone
             // and never the master itself.
             EXPECT_EQ(rows_of(a, masters), (std::vector<std::string>{"1: North", "2: South", "3: East"}));
             EXPECT_EQ(a.control<ListBox>(masters).selection(), 0);
             EXPECT_EQ(rows_of(a, available), (std::vector<std::string>{"South", "East"}));
             EXPECT_TRUE(rows_of(a, adjacent).empty());
         })
            .pick(available, 0)
            .pick(available, 1)
            .press(ADVANCED_WEATHER_DIALOG::add_id)
            .then([](Dialog& a) {
                EXPECT_TRUE(rows_of(a, available).empty());
                EXPECT_EQ(rows_of(a, adjacent), (std::vector<std::string>{"South", "East"}));
            })
            .pick(masters, 1)
            .then([](Dialog& a) {
                EXPECT_EQ(rows_of(a, available), (std::vector<std::string>{"North", "East"}));
                EXPECT_TRUE(rows_of(a, adjacent).empty());
            })
            .press_ok();
    });
    // Only zone 1 received links, in the order they were added.
    EXPECT_EQ(links(1), (std::vector<std::int32_t>{2, 3}));
    EXPECT_TRUE(links(2).empty());
    EXPECT_TRUE(links(3).empty());

    Dialog* second = nullptr;
    through_advanced([&](DialogDriver& d) {
        // Both links are selected and removed, and they return to the available list.
        d.then([&](Dialog& a) { second = &a; })
            .pick(adjacent, 0)
            .pick(adjacent, 1)
            .press(ADVANCED_WEATHER_DIALOG::remove_id)
            .then([](Dialog& a) {
                EXPECT_EQ(rows_of(a, available), (std::vector<std::string>{"South", "East"}));
                EXPECT_TRUE(rows_of(a, adjacent).empty());
            })
            .close_box();
    });
    // The close box still keeps the removals, since the dialog edits the links in place.
    EXPECT_TRUE(links(1).empty());
    // Both showings used the same advanced dialog object, owned by the weather zone dialog and
    // parented to it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, static_cast<Dialog*>(&dialog().advanced_weather_dialog()));
    EXPECT_EQ(dialog().advanced_weather_dialog().parent_window(), &dialog());
}

TEST_F(AdvancedWeather, ALinkToNoZoneIsShownByItsNumberAndRemovesItself) {
    // Link 7 names no zone; it sits between two real links.
    zone(1).adjacent_zone_list()->extend(2);
    zone(1).adjacent_zone_list()->extend(7);
    zone(1).adjacent_zone_list()->extend(3);
    through_advanced([](DialogDriver& d) {
        d.then([](Dialog& a) {
             // A link to no zone is listed by its number. Nothing is available because both real
             // zones are already linked.
             EXPECT_EQ(rows_of(a, adjacent), (std::vector<std::string>{"South", "7", "East"}));
             EXPECT_TRUE(rows_of(a, available).empty());
         })
            .pick(adjacent, 1)
            .press(ADVANCED_WEATHER_DIALOG::remove_id)
            .press_escape();
    });
    // Removing the "7" row leaves the real links in their order.
    EXPECT_EQ(links(1), (std::vector<std::int32_t>{2, 3}));
}

TEST_F(AdvancedWeather, WithoutZonesTheListsAreEmptyAndTheButtonsDoNothing) {
    // An empty list means no master row can be selected, so Add and Remove have nothing to act on.
    campaign()->weather_zone_list()->wipe_out();
    through_advanced([](DialogDriver& d) {
        d.press(ADVANCED_WEATHER_DIALOG::add_id)
            .press(ADVANCED_WEATHER_DIALOG::remove_id)
            .then([](Dialog& a) {
                for (int id : {masters, available, adjacent}) EXPECT_TRUE(rows_of(a, id).empty()) << id;
            })
            .press_ok();
    });
    EXPECT_EQ(zone_count(), 0);
}

}  // namespace
}  // namespace dialogs_test
