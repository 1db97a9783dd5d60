// The per-country unit table dialogs: the country rows, typing and stepping
// costs and delays, the marks against the per-country defaults, Restore
// Defaults and Apply Data cell by cell, and closing.
#include <map>

#include "dialogs/per_country/cost_dialog.hpp"
#include "dialogs/per_country/delay_dialog.hpp"
#include "model/e.hpp"
#include "model/records/unit_build_struct.hpp"
#include "platform/static_controls.hpp"
#include "unit_table_fixture.hpp"

namespace dialogs_test {
namespace {

using dialogs::COST_DIALOG;
using dialogs::DELAY_DIALOG;
using dialogs::PerCountryTableDialog;
using model::UNIT_BUILD_STRUCT;
namespace sc = platform::scroll_code;

// Default cost of (country, type), distinct for every cell so that a copy
// from the wrong source shows; a campaign starts on its defaults.
std::int32_t default_cost(std::int32_t country, std::int32_t type) { return 100 * country + 5 * type; }
// Kept below 50 by the modulo so every default lies inside the delay bar's 0 to 60 range; for
// example country 3, type 2 gives (3 + 4) % 50 = 7.
std::int32_t default_delay(std::int32_t country, std::int32_t type) { return (country + 2 * type) % 50; }

// Builds a new record on each call, so the defaults list and every country hold records of their
// own and a write to one never shows in another.
Ref<UNIT_BUILD_STRUCT> build_info(std::int32_t country) {
    auto b = UNIT_BUILD_STRUCT::make();
    // Costs cover types 0 to 19 and delays types 0 to 18, matching the highest edit ids the tests
    // read; values are stored in their encoded form.
    for (std::int32_t t = 0; t <= 19; ++t) b->cost_array()->put(model::E::encoded_integer(default_cost(country, t)), t);
    for (std::int32_t t = 0; t <= 18; ++t)
        b->delay_array()->put(model::E::encoded_integer(default_delay(country, t)), t);
    return b;
}

class UnitTables : public UnitTableTest {
protected:
    // Appends the defaults for countries 1 to 65 in id order and gives each country its own equal
    // copy, so every cell of the campaign starts at its default.
    UnitTables() {
        defaults.unit_build_list = model::GAME_LIST<Ref<UNIT_BUILD_STRUCT>>::make();
        for (std::int32_t id = 1; id <= 65; ++id) {
            defaults.unit_build_list->extend(build_info(id));
            country(campaign(), id).set_unit_build_info(build_info(id));
        }
    }
    // Returns the encoded form as stored, for checks that must see exactly what the dialog wrote.
    std::int32_t stored_cost(std::int32_t id, std::int32_t type) {
        return country(campaign(), id).unit_build_info()->cost_array()->item(type);
    }
    std::int32_t cost(std::int32_t id, std::int32_t type) { return model::E::decoded_integer(stored_cost(id, type)); }
    std::int32_t delay(std::int32_t id, std::int32_t type) {
        return model::E::decoded_integer(country(campaign(), id).unit_build_info()->delay_array()->item(type));
    }
    // Writes straight into the campaign, bypassing the dialog, so the next opening shows the value
    // as if it had been loaded.
    void set_cost(std::int32_t id, std::int32_t type, std::int32_t v) {
        country(campaign(), id).unit_build_info()->cost_array()->put(model::E::encoded_integer(v), type);
    }
    void set_delay(std::int32_t id, std::int32_t type, std::int32_t v) {
        country(campaign(), id).unit_build_info()->delay_array()->put(model::E::encoded_integer(v), type);
    }
    // Reads the text of a control of the dialog named by accessor, as the driver holds it after
    // the dialog is shown.
    std::string text(const char* accessor, int id) { return driver.control<platform::Control>(accessor, id).text(); }
};

TEST(CountryRows, RowsStandForCountriesOneToSixAndEightToSixtyFive) {
    // Row 6 maps to country 8 because country 7 has no row; row -1, meaning no selection, falls
    // back to country 1.
    const std::pair<int, std::int32_t> rows[] = {{0, 1}, {5, 6}, {6, 8}, {63, 65}, {-1, 1}};
    for (auto [row, id] : rows) EXPECT_EQ(PerCountryTableDialog::country_of_row(row), id) << row;
    const auto& ids = PerCountryTableDialog::country_rows();
    ASSERT_EQ(ids.ids().size(), 64u);
    for (int row = 0; row < 64; ++row) EXPECT_EQ(ids.id_of(row), PerCountryTableDialog::country_of_row(row)) << row;
}

// Each round picks one row and checks the first and last cost cells and the last delay cell
// against that country's defaults.
TEST_F(UnitTables, EachRowOfTheListShowsItsCountry) {
    for (int row : {0, 5, 6, 63}) {
        const std::int32_t id = PerCountryTableDialog::country_of_row(row);
        driver.pick(COST_DIALOG::list_id, row).press_ok();
        EXPECT_EQ(open("cost_dialog"), platform::answer::ok);
        EXPECT_EQ(text("cost_dialog", COST_DIALOG::edit_id(0)), std::to_string(default_cost(id, 0))) << row;
        EXPECT_EQ(text("cost_dialog", COST_DIALOG::edit_id(19)), std::to_string(default_cost(id, 19))) << row;
        driver.pick(DELAY_DIALOG::list_id, row).press_ok();
        open("delay_dialog");
        EXPECT_EQ(text("delay_dialog", DELAY_DIALOG::edit_id(18)), std::to_string(default_delay(id, 18))) << row;
    }
    // Opened again: 64 countries, not 128; without a row of the country
    // data dialog, no row is selected and country 1 is shown.
    driver.press_ok();
    open("cost_dialog");
    auto& list = driver.control<platform::ListBox>("cost_dialog", COST_DIALOG::list_id);
    // Shows that reopening rebuilds the list rather than appending a second set of 64 rows.
    EXPECT_EQ(list.count(), 64);
    EXPECT_EQ(list.selection(), -1);
    EXPECT_EQ(text("cost_dialog", COST_DIALOG::edit_id(3)), std::to_string(default_cost(1, 3)));
}

// A typed value reaches the campaign only when it is a multiple of five in 0 to 9995; otherwise
// the edit keeps the typed text and the stored cost stays at the default, 850 for country 8, type
// 10.
TEST_F(UnitTables, TypedCostsAreStoredOnlyAsMultiplesOfFive) {
    struct Row {
        std::string typed;
        std::string shown;
        std::int32_t stored;
    };
    const std::int32_t before = default_cost(8, 10);
    // "99995" shows as "9999", so the edit takes only four characters, and 9999 is not a multiple
    // of five and is not stored.
    const Row rows[] = {
        {"12", "12", before}, {"125", "125", 125}, {"", "", before}, {"9999", "9999", before},
        {"123", "123", before}, {"99995", "9999", before}, {"0", "0", 0}, {"9995", "9995", 9995},
    };
    for (const Row& r : rows) {
        // Resets the cell before each row so every typed value starts from the default and the
        // mark reflects only this row.
        set_cost(8, 10, before);
        std::string label;
        // Row 6 is country 8; the label is read while the dialog is still open, right after the
        // typing.
        driver.pick(COST_DIALOG::list_id, 6).type(COST_DIALOG::edit_id(10), r.typed).then([&](platform::Dialog& d) {
            label = d.control<platform::StaticText>(COST_DIALOG::label_id(10)).text();
        });
        driver.press_escape();
        open("cost_dialog");
        EXPECT_EQ(text("cost_dialog", COST_DIALOG::edit_id(10)), r.shown) << r.typed;
        EXPECT_EQ(stored_cost(8, 10), model::E::encoded_integer(r.stored)) << r.typed;
        // The star mark appears exactly when the stored value differs from this country's default.
        EXPECT_EQ(label, r.stored == before ? "TANK_GROUP" : "TANK_GROUP*") << r.typed;
        EXPECT_EQ(cost(8, 9), default_cost(8, 9)) << "the next row keeps its value";
    }
}

TEST_F(UnitTables, CostArrowsGoToTheNextMultipleOfFiveTheirWay) {
    struct Row {
        std::int32_t from;
        int code;
        std::int32_t to;
    };
    const Row rows[] = {{123, sc::line_up, 125}, {123, sc::line_down, 120}, {125, sc::line_up, 130},
                        {125, sc::line_down, 120}, {5, sc::line_down, 0},    {0, sc::line_down, 0},
                        {9995, sc::line_up, 9995}, {9993, sc::line_up, 9995}, {3, sc::line_down, 0},
                        {125, 2, 125},             {125, 5, 125}};
    // Up goes to the next multiple of five above and down to the one below (123 up is 125, 125 up
    // is 130), clamped to 0 and 9995; the other codes, 2 and 5, leave the value as it is.
    for (const Row& r : rows) EXPECT_EQ(COST_DIALOG::step(0, 9995, r.from, r.code), r.to) << r.from << " " << r.code;
    // In the dialog: a stored 123 is shown; each arrow stores what it shows.
    set_cost(2, 4, 123);
    driver.pick(COST_DIALOG::list_id, 1).step(COST_DIALOG::bar_id(4), sc::line_up).press_ok();
    open("cost_dialog");
    EXPECT_EQ(text("cost_dialog", COST_DIALOG::edit_id(4)), "125");
    EXPECT_EQ(cost(2, 4), 125);
    set_cost(2, 4, 123);
    // From a stored 123, two downward steps go 120 and then 115, and OK stores 115.
    driver.pick(COST_DIALOG::list_id, 1).step(COST_DIALOG::bar_id(4), sc::line_down, 2).press_ok();
    open("cost_dialog");
    EXPECT_EQ(cost(2, 4), 115);
}

TEST_F(UnitTables, MarksFollowTheCountrysOwnDefaults) {
    // Country 3's delay of type 2 starts at 8, one above its default of 7.
    set_delay(3, 2, default_delay(3, 2) + 1);
    std::vector<std::string> seen;
    auto label = [&](platform::Dialog& d) { seen.push_back(d.control<platform::StaticText>(DELAY_DIALOG::label_id(2)).text()); };
    driver.pick(DELAY_DIALOG::list_id, 2).then(label);
    driver.step(DELAY_DIALOG::bar_id(2), sc::line_down).then(label);
    driver.step(DELAY_DIALOG::bar_id(2), sc::line_down).then(label);
    driver.step(DELAY_DIALOG::bar_id(2), sc::line_down).then(label);
    // Country 4's row 2 is at its default: no mark.
    driver.pick(DELAY_DIALOG::list_id, 3).then(label).press_ok();
    open("delay_dialog");
    // Stepping down goes 8, 7, 6, 5: marked, unmarked at the default, then marked twice; country 4
    // at its own default shows no mark.
    EXPECT_EQ(seen, (std::vector<std::string>{"ARMY*", "ARMY", "ARMY*", "ARMY*", "ARMY"}));
    EXPECT_EQ(delay(3, 2), default_delay(3, 2) - 2);
}

// A stored value outside the range is shown as it is, but an arrow brings it back inside: 75 goes
// to 60 up and 59 down, while code 4 changes nothing.
TEST_F(UnitTables, DelayArrowsStayWithinZeroToSixty) {
    struct Row {
        std::int32_t stored;
        int code;
        std::int32_t after;
    };
    const Row rows[] = {{60, sc::line_up, 60}, {0, sc::line_down, 0}, {75, sc::line_up, 60},
                        {75, sc::line_down, 59}, {30, sc::line_up, 31}, {30, 4, 30}};
    for (const Row& r : rows) {
        set_delay(1, 5, r.stored);
        std::string shown_at_start;
        driver.then([&](platform::Dialog& d) { shown_at_start = d.control<platform::EditBox>(DELAY_DIALOG::edit_id(5)).text(); });
        driver.step(DELAY_DIALOG::bar_id(5), r.code).press_ok();
        open("delay_dialog");
        EXPECT_EQ(shown_at_start, std::to_string(r.stored));
        EXPECT_EQ(delay(1, 5), r.after) << r.stored << " " << r.code;
        EXPECT_EQ(text("delay_dialog", DELAY_DIALOG::edit_id(5)), std::to_string(r.after));
    }
}

// Which cells differ from the defaults, as (country, type) → decoded value.
std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> changed_costs(const Ref<CAMPAIGN>& c) {
    // Scans all 65 countries by 20 types and keeps only the cells whose decoded value differs from
    // the default, so an equality check on the map catches any stray write.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> out;
    for (std::int32_t id = 1; id <= 65; ++id)
        for (std::int32_t t = 0; t <= 19; ++t) {
            const std::int32_t v = model::E::decoded_integer(country(c, id).unit_build_info()->cost_array()->item(t));
            if (v != default_cost(id, t)) out[{id, t}] = v;
        }
    return out;
}

// Each row ticks extra country rows and types in the apply dialog and checks exactly which cells
// stay custom afterwards.
TEST_F(UnitTables, RestoreAndApplyChangeExactlyTheChosenCells) {
    // Country 2 (row 1) is shown; its costs of types 0, 3 and 7 are custom,
    // and so are country 8's and country 65's of type 3.
    auto customise = [&] {
        // Resets every country to fresh defaults before setting the five custom cells, so each row
        // starts from the same state.
        for (std::int32_t id = 1; id <= 65; ++id) country(campaign(), id).set_unit_build_info(build_info(id));
        set_cost(2, 0, 5);
        set_cost(2, 3, 10);
        set_cost(2, 7, 15);
        set_cost(8, 3, 20);
        set_cost(65, 3, 25);
    };
    using Cells = std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t>;
    struct Row {
        const char* what;
        int button;
        std::vector<int> countries;  // ticked rows besides the preselected one
        std::vector<int> types;
        bool escape;
        Cells after;
    };
    const Cells custom = {{{2, 0}, 5}, {{2, 3}, 10}, {{2, 7}, 15}, {{8, 3}, 20}, {{65, 3}, 25}};
    // Apply copies country 2's values, so country 8's custom 20 of type 3 becomes 10, while
    // Restore with no type, Escape, or Apply onto the shown country itself leaves all five cells
    // as they were.
    const Row rows[] = {
        {"restore types 3 and 7 of the shown country", COST_DIALOG::restore_id, {}, {3, 7}, false,
         {{{2, 0}, 5}, {{8, 3}, 20}, {{65, 3}, 25}}},
        {"restore type 3 of countries 2, 8 and 65 from their own defaults", COST_DIALOG::restore_id, {6, 63}, {3},
         false, {{{2, 0}, 5}, {{2, 7}, 15}}},
        {"restore with no type chosen", COST_DIALOG::restore_id, {6}, {}, false, custom},
        {"restore backed out of with Escape", COST_DIALOG::restore_id, {}, {3}, true, custom},
        {"apply types 0 and 3 to countries 1 and 8", COST_DIALOG::apply_id, {0, 6}, {0, 3}, false,
         {{{1, 0}, 5}, {{1, 3}, 10}, {{8, 0}, 5}, {{8, 3}, 10}, {{2, 0}, 5}, {{2, 3}, 10}, {{2, 7}, 15},
          {{65, 3}, 25}}},
        {"apply to the shown country itself", COST_DIALOG::apply_id, {1}, {0, 1, 2, 3}, false, custom},
    };
    for (const Row& r : rows) {
        customise();
        driver.pick(COST_DIALOG::list_id, 1);
        through_apply_dialog(r.button, r.countries, r.types, r.escape);
        std::string label3;
        // Read after the apply dialog closes but before OK, so it shows the marks the shown
        // country gets once its cells are restored or copied.
        driver.then([&](platform::Dialog& d) { label3 = d.control<platform::StaticText>(COST_DIALOG::label_id(3)).text(); });
        driver.press_ok();
        open("cost_dialog");
        EXPECT_EQ(changed_costs(campaign()), r.after) << r.what;
        // The shown country is shown again with its marks.
        EXPECT_EQ(label3, r.after.count({2, 3}) ? "COMMANDO*" : "COMMANDO") << r.what;
    }
    // Stored forms are copied as they are.
    customise();
    driver.pick(COST_DIALOG::list_id, 1);
    // Row 63 is country 65; comparing the encoded forms proves the copy is not decoded and encoded
    // again.
    through_apply_dialog(COST_DIALOG::apply_id, {63}, {7});
    driver.press_ok();
    open("cost_dialog");
    EXPECT_EQ(stored_cost(65, 7), stored_cost(2, 7));
}

TEST_F(UnitTables, EscapeAfterApplyKeepsTheCopiedCosts) {
    // Rows 6 to 63 stand for countries 8 to 65, so the copy of 995 reaches every one of them.
    set_cost(1, 10, 995);
    std::vector<int> minors;
    for (int row = 6; row < 64; ++row) minors.push_back(row);
    driver.pick(COST_DIALOG::list_id, 0);
    through_apply_dialog(COST_DIALOG::apply_id, minors, {10});
    driver.press_escape();
    // Escape still ends with Cancel, yet the copied costs remain, so Apply writes to the campaign
    // at once instead of waiting for OK.
    EXPECT_EQ(open("cost_dialog"), platform::answer::cancel);
    for (std::int32_t id = 8; id <= 65; ++id) EXPECT_EQ(cost(id, 10), 995) << id;
    for (std::int32_t id = 2; id <= 6; ++id) EXPECT_EQ(cost(id, 10), default_cost(id, 10)) << id;
}

// Row 7 stands for country 9; restoring type 0 brings country 1 back to 1 and country 9 back to 9,
// each from its own defaults, and the shown label loses its mark.
TEST_F(UnitTables, DelayRestoreUsesEachCountrysDefaults) {
    set_delay(1, 0, 59);
    set_delay(9, 0, 58);
    driver.pick(DELAY_DIALOG::list_id, 0);
    through_apply_dialog(DELAY_DIALOG::restore_id, {7}, {0});
    driver.press_ok();
    open("delay_dialog");
    EXPECT_EQ(delay(1, 0), default_delay(1, 0));
    EXPECT_EQ(delay(9, 0), default_delay(9, 0));
    EXPECT_EQ(text("delay_dialog", DELAY_DIALOG::label_id(0)), "HQ");
}

}  // namespace
}  // namespace dialogs_test
