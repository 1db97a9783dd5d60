// The campaign data, advanced options, economy and morale dialogs, driven
// headless through the registry as the menu commands show them.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/campaign/advanced_dialog.hpp"
#include "dialogs/campaign/campaign_data_dialog.hpp"
#include "dialogs/rule_tables/economy_dialog.hpp"
#include "campaign_files/door_checks.hpp"
#include "dialogs/rule_tables/morale_dialog.hpp"
#include "fixture.hpp"
#include "platform/buttons.hpp"
#include "platform/combo_box.hpp"
#include "platform/static_controls.hpp"

namespace dialogs_test {
namespace {

namespace sc = platform::scroll_code;
using dialogs::ADVANCED_DIALOG;
using dialogs::CAMPAIGN_DATA_DIALOG;
using dialogs::ECONOMY_DIALOG;
using dialogs::MORALE_DIALOG;
using platform::Dialog;
using platform::EditBox;
using platform::ScrollBar;

// Edit box ids in the campaign data dialog. The day scroll bar is 1620, the start year spinner
// 1621 and the centre-x bar 1624.
constexpr int start_day = 1613, start_year = 1614, end_day = 1615, end_year = 1616, center_x = 1617, center_y = 1618;

std::string edit_text(Dialog& d, int id) { return d.control<EditBox>(id).text(); }
// Returns the bar's range as a (minimum, maximum) pair; for the day bar the maximum is the month's
// last day.
std::pair<int, int> range(Dialog& d, int bar) {
    auto& b = d.control<ScrollBar>(bar);
    return {b.minimum(), b.maximum()};
}

// ---- Rules as plain functions -----------------------------------------------

TEST(DayRule, ADayBeyondTheNewMonthBecomesItsLastDay) {
    // Each row is the input day, month and year, then the day the rule keeps and the month's last
    // day.
    struct Row {
        int day, month, year, expected_day, last_day;
    };
    // The leap-year rows follow the Gregorian rule, including the year 0.
    const Row rows[] = {
        {29, 2, 1940, 29, 29},  // leap year
        {29, 2, 1941, 28, 28},  // stepping 1940 -> 1941
        {28, 2, 1940, 28, 29},  // and back: the day stays 28
        {31, 4, 1942, 30, 30},  // April from the 31st
        {31, 12, 1942, 31, 31},
        {29, 2, 1900, 28, 28},  // divisible by 100, not by 400
        {29, 2, 2000, 29, 29},  // divisible by 400
        {29, 2, 0, 29, 29},     // year 0 is a leap year
        {15, 9, 1, 15, 30},
    };
    for (const Row& r : rows) {
        const dialogs::DayRule rule = dialogs::day_rule(r.day, r.month, r.year);
        EXPECT_EQ(rule.day, r.expected_day) << r.day << "/" << r.month << "/" << r.year;
        EXPECT_EQ(rule.last_day, r.last_day) << r.day << "/" << r.month << "/" << r.year;
    }
}

// The text must be a whole number inside the range. Empty text, an out-of-range value and a number
// too large for int all give nullopt.
TEST(TypedNumbers, AWholeNumberWithinTheRangeIsTakenAndNothingElse) {
    struct Row {
        const char* text;
        int minimum, maximum;
        std::optional<int> taken;
    };
    const Row rows[] = {
        {"", 1, 31, std::nullopt},
        {"32", 1, 31, std::nullopt},
        {"31", 1, 31, 31},
        {"60", 0, 59, std::nullopt},  // a map 60 columns wide
        {"59", 0, 59, 59},
        {"99999999999", 0, 9999, std::nullopt},
        {"0", 1, 31, std::nullopt},
        {"0", 0, 9999, 0},
        {"9999", 0, 9999, 9999},
    };
    for (const Row& r : rows)
        EXPECT_EQ(dialogs::accepted_number(r.text, r.minimum, r.maximum), r.taken) << '"' << r.text << '"';
}

// ---- Campaign data ------------------------------------------------------------

class CampaignDataDialog : public DialogTest {
protected:
    // The 60 by 30 map gives the centre x its range of 0 to 59.
    CampaignDataDialog() : DialogTest(60, 30) {}
    model::DATE& date() { return *campaign()->date(); }
    model::DATE& start() { return *campaign()->start_date(); }
    model::DATE& end() { return *campaign()->end_date(); }
    // Steps queued on the driver run once open shows the dialog; the call returns the answer the
    // dialog closed with.
    int open() { return driver.open(cmd::edit_campaign_data); }
    CAMPAIGN_DATA_DIALOG& dialog() {
        return static_cast<CAMPAIGN_DATA_DIALOG&>(editor.registry.dialog("campaign_data_dialog"));
    }
};

// Stepping the year up from 29 February 1940 to 1941 clamps the day to 28. Stepping back leaves it
// at 28, though 29 is allowed again.
TEST_F(CampaignDataDialog, SteppingTheYearFromALeapDayKeepsTheParts) {
    date().set_date(1940, 2, 29);
    driver.step(1621, sc::line_up)
        .then([](Dialog& d) {
            EXPECT_EQ(edit_text(d, start_day), "28");
            EXPECT_EQ(range(d, 1620), std::make_pair(1, 28));
        })
        .step(1621, sc::line_down)
        .then([](Dialog& d) {
            EXPECT_EQ(edit_text(d, start_day), "28");
            EXPECT_EQ(range(d, 1620), std::make_pair(1, 29));
        })
        .press_ok();
    EXPECT_EQ(open(), platform::answer::ok);
    EXPECT_EQ(date().ordered_compact_date(), model::DATE::compact(1940, 2, 28));
    // The start date is stored as the same whole date as the current one.
    EXPECT_EQ(start().ordered_compact_date(), model::DATE::compact(1940, 2, 28));
}

// The typed digits pass through the years 1, 19 and 194, yet the day rule starts from the day 29
// shown before typing. So "1944" keeps 29 instead of the 28 an intermediate year would leave.
TEST_F(CampaignDataDialog, TypingAYearStartsTheDayRuleFromTheDayBeforeTheTyping) {
    struct Row {
        const char* year;
        int day, last_day;
    };
    const Row rows[] = {{"1941", 28, 28}, {"1944", 29, 29}};
    for (const Row& r : rows) {
        date().set_date(1940, 2, 29);
        start().set_date(1939, 9, 1);
        driver.type(start_year, r.year)
            .then([&](Dialog& d) { EXPECT_EQ(range(d, 1620), std::make_pair(1, r.last_day)) << r.year; })
            .press_ok();
        open();
        const std::int32_t expected = model::DATE::compact(std::stoi(r.year), 2, r.day);
        EXPECT_EQ(date().ordered_compact_date(), expected) << r.year;
        // The start date is the whole current date, month included.
        EXPECT_EQ(start().ordered_compact_date(), expected) << r.year;
    }
}

// The origin of the day rule lives while the year is typed: once the year's
// box has lost the focus, a new typing starts from the day then shown.
TEST_F(CampaignDataDialog, AYearTypedAfterTheFocusLeftStartsFromTheShownDay) {
    date().set_date(1940, 2, 29);
    start().set_date(1939, 9, 1);
    driver.type(start_year, "1941")
        .then([&](Dialog& d) {
            EXPECT_EQ(edit_text(d, start_day), "28");
            EXPECT_EQ(range(d, 1620), std::make_pair(1, 28));
        })
        .type(center_y, "5")
        .type(start_year, "1944")
        .then([&](Dialog& d) {
            EXPECT_EQ(edit_text(d, start_day), "28");
            EXPECT_EQ(range(d, 1620), std::make_pair(1, 29));
        })
        .press_ok();
    EXPECT_EQ(open(), platform::answer::ok);
    EXPECT_EQ(date().ordered_compact_date(), model::DATE::compact(1944, 2, 28));
}

// A stored value outside its spinner's range is shown as it is and is no
// typed text: OK closes without a box and the value stays.
TEST_F(CampaignDataDialog, AStoredValueOutsideItsRangeIsShownAndOkTakesIt) {
    // An x of 70 lies above the 0 to 59 range of the centre spinner.
    campaign()->set_center_position(model::MAP_POSITION::make(70, 5));
    driver.then([&](Dialog& d) {
              EXPECT_EQ(edit_text(d, center_x), "70");
              EXPECT_EQ(range(d, 1624), std::make_pair(0, 59));
          })
        .press_ok();
    EXPECT_EQ(open(), platform::answer::ok);
    // No warning box appears, because the out-of-range value was never typed.
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(campaign()->center_position()->x(), 70);
}

TEST_F(CampaignDataDialog, AprilFromThe31stStoresDay30ThenTheMonth) {
    date().set_date(1942, 3, 31);
    // Combo 1626 is the month; selection 3 is April, which has 30 days.
    driver.then([](Dialog& d) { d.control<platform::ComboBox>(1626).user_select(3); }).press_ok();
    open();
    EXPECT_EQ(date().ordered_compact_date(), model::DATE::compact(1942, 4, 30));
    EXPECT_EQ(start().ordered_compact_date(), model::DATE::compact(1942, 4, 30));
}

// Each keystroke that gives an accepted number is stored at once, so the refused "32" and "60"
// leave behind the 3 and 6 typed before them. On OK, the first refused field is named in a warning
// with its range, takes the focus, and the dialog stays open.
TEST_F(CampaignDataDialog, RefusedTextStaysAndStoresNothingAndOkNamesTheField) {
    driver.type(start_day, "32")
        .then([&](Dialog& d) {
            EXPECT_EQ(edit_text(d, start_day), "32");
            EXPECT_EQ(date().day(), 3);  // "3" was taken at the first keystroke
        })
        .type(center_x, "60")
        .then([&](Dialog&) { EXPECT_EQ(campaign()->center_position()->x(), 6); })
        .answer_next_box(platform::answer::ok)
        .press_ok()
        .then([&](Dialog& d) {
            ASSERT_EQ(boxes().size(), 1u);
            // The range 1 - 30 is that of the month the dialog shows.
            EXPECT_EQ(boxes()[0].text, "WARNING:  CAMPAIGN_DATA_TEXT_1 CAMPAIGN_DATA_TEXT_2 1 - 30\t");
            EXPECT_TRUE(d.control<EditBox>(start_day).has_focus());
        })
        .type(start_day, "30")
        .answer_next_box(platform::answer::ok)
        .press_ok()
        .then([&](Dialog& d) {
            ASSERT_EQ(boxes().size(), 2u);
            EXPECT_EQ(boxes()[1].text, "WARNING:  CAMPAIGN_DATA_TEXT_10 CAMPAIGN_DATA_TEXT_11 0 - 59\t");
            EXPECT_TRUE(d.control<EditBox>(center_x).has_focus());
        })
        .type(center_x, "59")
        .press_ok();
    EXPECT_EQ(open(), platform::answer::ok);
    EXPECT_EQ(date().day(), 30);
    EXPECT_EQ(campaign()->center_position()->x(), 59);
}

// Setting the end to 31 August 1939 puts it before the start. OK, Escape and the close box each
// raise the same warning and focus the end day instead of closing.
TEST_F(CampaignDataDialog, StartAfterEndRefusesEveryWayOfClosing) {
    struct Way {
        const char* name;
        std::function<void(DialogDriver&)> close;
    };
    const Way ways[] = {{"OK", [](DialogDriver& d) { d.press_ok(); }},
                        {"Escape", [](DialogDriver& d) { d.press_escape(); }},
                        {"close box", [](DialogDriver& d) { d.close_box(); }}};
    for (const Way& way : ways) {
        const std::size_t before = boxes().size();
        end().set_date(1939, 8, 31);
        driver.answer_next_box(platform::answer::ok);
        way.close(driver);
        // The count before is captured by value, so the check runs against this pass's number when
        // the step executes.
        driver.then([&, before](Dialog& d) {
            ASSERT_EQ(boxes().size(), before + 1) << way.name;
            EXPECT_EQ(boxes().back().text, warning("#CAMPAIGN_DATA_WARNING=")) << way.name;
            EXPECT_TRUE(d.control<EditBox>(end_day).has_focus()) << way.name;
        });
        // Equal dates are in order.
        driver.type(end_year, "1939").then([](Dialog& d) { d.control<platform::ComboBox>(1627).user_select(8); });
        driver.type(end_day, "1");
        way.close(driver);
        open();
        EXPECT_EQ(end().ordered_compact_date(), model::DATE::compact(1939, 9, 1)) << way.name;
        // The corrected close raises no further box.
        EXPECT_EQ(boxes().size(), before + 1) << way.name;
    }
}

TEST_F(CampaignDataDialog, SidesDescriptionAuthorAndScenarioAreStoredAtOnce) {
    campaign()->set_description(std::string(120, 'd'));
    // The side radio buttons write axis_turn and axis_started while the dialog is still open.
    driver.then([](Dialog& d) { d.control<platform::RadioButton>(1629).user_click(); })
        .then([&](Dialog& d) {
            EXPECT_FALSE(campaign()->axis_turn());
            EXPECT_FALSE(campaign()->axis_started());
            EXPECT_EQ(edit_text(d, 1619).size(), 120u);  // shown whole
            d.control<platform::RadioButton>(1628).user_click();
            EXPECT_TRUE(campaign()->axis_turn());
            EXPECT_TRUE(campaign()->axis_started());
        })
        .type(1633, std::string(60, 'a'))
        .tick(1630)
        .press_escape();
    open();
    EXPECT_EQ(campaign()->description(), std::string(120, 'd'));
    EXPECT_EQ(campaign()->author(), std::string(50, 'a'));
    EXPECT_TRUE(campaign()->scenario());
}

// Escape does not undo typed values. old_center_position still points at the object the campaign
// had at opening.
TEST_F(CampaignDataDialog, EscapeKeepsTypedDatesAndTheCentreAndTheOldCentreIsTheOpeningObject) {
    const auto opening = campaign()->center_position();
    driver.type(end_year, "1944").type(center_y, "12").press_escape();
    EXPECT_EQ(open(), platform::answer::cancel);
    EXPECT_EQ(end().year(), 1944);
    EXPECT_EQ(campaign()->center_position()->y(), 12);
    EXPECT_EQ(dialog().old_center_position().get(), opening.get());
}

// On each way of closing, a countdown start above the turns remaining is lowered to that number,
// and a smaller one such as 3 is left alone.
TEST_F(CampaignDataDialog, TheCountdownStartIsLoweredOnClosingAndNeverRaised) {
    struct Way {
        const char* name;
        std::function<void(DialogDriver&)> close;
    };
    const Way ways[] = {{"OK", [](DialogDriver& d) { d.press_ok(); }},
                        {"Escape", [](DialogDriver& d) { d.press_escape(); }}};
    for (const Way& way : ways) {
        end().set_date(1945, 12, 31);
        campaign()->set_countdown_start(100000);
        // Typing the year digit by digit passes through years before the
        // start; only the closing counts.
        driver.type(end_year, "1942").then([&](Dialog&) { EXPECT_EQ(campaign()->countdown_start(), 100000) << way.name; });
        way.close(driver);
        open();
        const std::int32_t remaining = editor.engine.game->turns_remaining();
        EXPECT_GT(remaining, 0) << way.name;
        EXPECT_EQ(campaign()->countdown_start(), remaining) << way.name;

        campaign()->set_countdown_start(3);
        way.close(driver);
        open();
        EXPECT_EQ(campaign()->countdown_start(), 3) << way.name;
    }
}

// ---- Advanced options ---------------------------------------------------------

class AdvancedDialog : public CampaignDataDialog {
protected:
    // Runs the steps on the advanced dialog, shown from the Advanced button
    // of the campaign data dialog, which then closes by Escape.
    void through_advanced(std::function<void(DialogDriver&)> steps) {
        // The inner driver's steps are scheduled before button 1631 opens the advanced dialog, so
        // they run inside it. The outer dialog then closes by Escape.
        driver.then([this, steps](Dialog& d) {
                  DialogDriver inner(headless, editor.registry);
                  steps(inner);
                  inner.schedule();
                  d.control<platform::PushButton>(1631).user_click();
              })
            .press_escape();
        open();
    }
};

// Checkbox 3529 and radio 3546 change the chit and rail values, and Escape keeps them. A second
// showing, closed by its close box, returns the same dialog object and keeps the change made by
// 3530. The parent's typed year also survives.
TEST_F(AdvancedDialog, IsOneObjectAndEscapeKeepsItsOwnAndTheParentsChanges) {
    campaign()->set_railheads(true);
    campaign()->set_home_builds(false);
    campaign()->set_consumable_research_chits(false);
    campaign()->set_consumable_diplomacy_chits(false);
    campaign()->set_rail_resource_supply(false);
    campaign()->set_rail_operational_movement(false);
    Dialog* first = nullptr;
    driver.type(end_year, "1944");
    through_advanced([&](DialogDriver& d) {
        d.then([&](Dialog& a) { first = &a; }).tick(3529).then([](Dialog& a) {
            a.control<platform::RadioButton>(3546).user_click();
        }).press_escape();
    });
    EXPECT_EQ(end().year(), 1944);
    EXPECT_TRUE(campaign()->consumable_research_chits());
    EXPECT_FALSE(campaign()->consumable_diplomacy_chits());
    EXPECT_TRUE(campaign()->rail_resource_supply());
    EXPECT_FALSE(campaign()->rail_operational_movement());
    Dialog* second = nullptr;
    through_advanced([&](DialogDriver& d) { d.then([&](Dialog& a) { second = &a; }).tick(3530).close_box(); });
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, static_cast<Dialog*>(&dialog().advanced_dialog()));
    EXPECT_TRUE(campaign()->consumable_diplomacy_chits());
    EXPECT_TRUE(campaign()->railheads());
    EXPECT_FALSE(campaign()->home_builds());
}

// Ticking 3517 and 3524 disables their dependent controls but leaves the stored values. Ticking
// 3517 again enables its group, and after two ticks show_countdown is back to true.
TEST_F(AdvancedDialog, SwitchesEnableTheirControlsAndKeepTheValues) {
    campaign()->set_show_countdown(true);
    campaign()->set_operational_movement_land(true);
    campaign()->set_operational_movement_air(true);
    campaign()->set_rail_operational_movement(true);
    campaign()->set_countdown_start(2);
    campaign()->set_min_land_operational_supply(4);
    through_advanced([&](DialogDriver& d) {
        d.tick(3517).tick(3524).then([&](Dialog& a) {
            for (int id : {3534, 3539, 3505, 3512, 3513, 3535, 3540, 3536, 3541, 3506, 3507})
                EXPECT_FALSE(a.control<platform::Control>(id).enabled()) << id;
            for (int id : {3537, 3542, 3538, 3543, 3508, 3509, 3533})
                EXPECT_TRUE(a.control<platform::Control>(id).enabled()) << id;
            EXPECT_EQ(campaign()->countdown_start(), 2);
            EXPECT_TRUE(campaign()->rail_operational_movement());
            EXPECT_EQ(campaign()->min_land_operational_supply(), 4);
        }).tick(3517).then([](Dialog& a) {
            for (int id : {3534, 3539, 3505}) EXPECT_TRUE(a.control<platform::Control>(id).enabled()) << id;
        }).press_ok();
    });
    EXPECT_TRUE(campaign()->show_countdown());
    EXPECT_FALSE(campaign()->operational_movement_land());
}

// The stored values are shown as they are. The results fit a step that first brings a value into
// range: from 0, up gives 2 and down 1, and 100000 down gives one below the turns remaining.
TEST_F(AdvancedDialog, SpinnersHoldStoredValuesAtTheirRange) {
    campaign()->set_min_air_operational_supply(0);
    campaign()->set_min_air_connection_operational_supply(0);
    campaign()->set_countdown_start(100000);
    campaign()->set_show_countdown(true);
    campaign()->set_operational_movement_air(true);
    through_advanced([&](DialogDriver& d) {
        d.then([&](Dialog& a) {
             EXPECT_EQ(edit_text(a, 3537), "0");
             EXPECT_EQ(edit_text(a, 3534), "100000");
         })
            .step(3542, sc::line_up)
            .step(3543, sc::line_down)
            .step(3539, sc::line_down)
            .press_escape();
    });
    EXPECT_EQ(campaign()->min_air_operational_supply(), 2);
    EXPECT_EQ(campaign()->min_air_connection_operational_supply(), 1);
    EXPECT_EQ(campaign()->countdown_start(), editor.engine.game->turns_remaining() - 1);
}

// ---- Economy ------------------------------------------------------------------

class EconomyDialog : public DialogTest {
protected:
    model::ECONOMY& economy() { return *campaign()->economy(); }
    // Controls are read from the economy dialog by registry name, after it has closed.
    std::string text(int id) { return driver.control("economy_dialog", id).text(); }
    bool enabled(int id) { return driver.control("economy_dialog", id).enabled(); }
    int open() { return driver.open(cmd::edit_economy_data); }
};

TEST_F(EconomyDialog, ANewRecordShowsNoMark) {
    driver.press_ok();
    open();
    // A star in a label marks a value that differs from a fresh record; none differ here.
    for (int id : ECONOMY_DIALOG::label_ids) EXPECT_EQ(text(id).find('*'), std::string::npos) << text(id);
    EXPECT_EQ(text(2903), "ECONOMY_TEXT_4 (SPRING)");
    EXPECT_EQ(text(2910), "ECONOMY_TEXT_3");
}

TEST_F(EconomyDialog, StoredLengthsOutsideTheirRangeAreClampedOnShow) {
    struct Row {
        int index;
        std::int32_t stored, shown;
    };
    // Each row gives an index into edit_ids, the stored length and the length shown. Lengths
    // outside their range (0, 100, 100, 400) are clamped on show and written back to the record,
    // while 14 is left alone.
    const Row rows[] = {{0, 0, 1}, {1, 100, 92}, {3, 100, 91}, {4, 400, 365}, {2, 14, 14}};
    economy().set_spring_length(0);
    economy().set_summer_length(100);
    economy().set_winter_length(100);
    economy().set_turn_length(400);
    driver.press_escape();
    open();
    for (const Row& r : rows) EXPECT_EQ(text(ECONOMY_DIALOG::edit_ids[r.index]), std::to_string(r.shown)) << r.index;
    EXPECT_EQ(economy().spring_length(), 1);
    EXPECT_EQ(economy().summer_length(), 92);
    EXPECT_EQ(economy().winter_length(), 91);
    EXPECT_EQ(economy().turn_length(), 365);
    // The top the dialog offers is the door's.
    const auto door = campaign_files::door_range(model::ECONOMY::type_info(), "turn_length",
                                                 campaign_files::door_bounds(*campaign()));
    ASSERT_TRUE(door);
    EXPECT_EQ(economy().turn_length(), door->high);
    EXPECT_EQ(text(2903), "ECONOMY_TEXT_4 (SPRING)*");
    EXPECT_EQ(text(2905), "ECONOMY_TEXT_4 (FALL)");
}

TEST_F(EconomyDialog, SeasonalAndNormalizedEnableTheirFieldsAndMarkTheirButtons) {
    struct Row {
        bool seasonal, normalized;
    };
    const Row rows[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const Row& r : rows) {
        economy().set_seasonal(true);
        economy().set_normalized(false);
        // Radio 2910 switches seasonal off, which marks its label with a star.
        if (!r.seasonal) driver.then([](Dialog& d) { d.control<platform::RadioButton>(2910).user_click(); });
        if (r.normalized) driver.tick(2920);
        driver.press_ok();
        open();
        // Seasonal enables one group of controls and disables the other, while the four season
        // labels stay enabled in both cases.
        for (int id : {2913, 2921, 2914, 2922, 2915, 2923, 2916, 2924}) EXPECT_EQ(enabled(id), r.seasonal) << id;
        for (int id : {2917, 2925, 2907}) EXPECT_EQ(enabled(id), !r.seasonal) << id;
        for (int id : {2903, 2904, 2905, 2906}) EXPECT_TRUE(enabled(id)) << id;
        for (int id : {2918, 2926, 2908}) EXPECT_EQ(enabled(id), r.normalized) << id;
        EXPECT_EQ(text(2910), r.seasonal ? "ECONOMY_TEXT_3" : "ECONOMY_TEXT_3*");
        EXPECT_EQ(text(2920), r.normalized ? "ECONOMY_TEXT_10*" : "ECONOMY_TEXT_10");
        EXPECT_EQ(economy().seasonal(), r.seasonal);
        EXPECT_EQ(economy().normalized(), r.normalized);
    }
}

// Stepping spring up to 15 marks its label, and stepping back to 14 clears the mark. Ninety steps
// push summer against its top of 92. Ticking 2919 clears collect without touching normalized.
TEST_F(EconomyDialog, StepsStoreAndMarkAndNoneLeavesNormalizedAlone) {
    driver.step(2921, sc::line_up)
        .then([&](Dialog& d) {
            EXPECT_EQ(economy().spring_length(), 15);
            EXPECT_EQ(d.control<platform::StaticText>(2903).text(), "ECONOMY_TEXT_4 (SPRING)*");
        })
        .step(2921, sc::line_down)
        .step(2922, sc::line_up, 90)
        .tick(2919)
        .press_escape();
    open();
    EXPECT_EQ(economy().spring_length(), 14);
    EXPECT_EQ(text(2903), "ECONOMY_TEXT_4 (SPRING)");
    EXPECT_EQ(economy().summer_length(), 92);
    EXPECT_FALSE(economy().collect());
    EXPECT_EQ(text(2919), "ECONOMY_TEXT_9*");
    EXPECT_FALSE(economy().normalized());
}

// ---- Morale -------------------------------------------------------------------

class MoraleDialog : public DialogTest {
protected:
    model::MORALE& morale() { return *campaign()->morale(); }
    std::string label(int n) { return driver.control("morale_dialog", MORALE_DIALOG::label_ids[n]).text(); }
    int open() { return driver.open(cmd::edit_morale_data); }
};

// Each row gives the stored bonus, the scroll code and the bonus stored after one step. Steps land
// on multiples of five inside 0 to 100: 12 goes up to 15 or down to 5, and -7 up gives 5. A value
// of 150 is held at 100 before stepping, and 0 down stays 0.
TEST_F(MoraleDialog, StepsByFiveFromWhatIsStored) {
    struct Row {
        std::int32_t stored;
        int code;
        std::int32_t after;
    };
    const Row rows[] = {{12, sc::line_up, 15}, {12, sc::line_down, 5},  {150, sc::line_up, 100},
                        {150, sc::line_down, 95}, {-7, sc::line_up, 5}, {100, sc::line_up, 100},
                        {0, sc::line_down, 0}};
    for (const Row& r : rows) {
        morale().set_liberation_land_min_bonus(r.stored);
        driver.then([&](Dialog& d) { EXPECT_EQ(edit_text(d, 4406), std::to_string(r.stored)); })
            .step(4405, r.code)
            .press_ok();
        open();
        EXPECT_EQ(morale().liberation_land_min_bonus(), r.after) << r.stored << " " << r.code;
    }
}

TEST_F(MoraleDialog, MarksFollowTheFreshRecordsValues) {
    driver.press_ok();
    open();
    // A fresh record shows no starred label for any of the values.
    for (int n = 0; n < MORALE_DIALOG::value_count; ++n) EXPECT_EQ(label(n).find('*'), std::string::npos) << n;
    EXPECT_EQ(label(0), "MORALE_TEXT_7");
    // Surrender land minimum bonus (value 9) stands apart from the record's
    // order; initial morale is the last.
    driver.step(4405, sc::line_up, 2)
        .then([&](Dialog& d) { EXPECT_EQ(d.control<platform::StaticText>(4402).text(), "MORALE_TEXT_7*"); })
        .step(4432, sc::line_up)
        .step(4462, sc::line_down)
        .step(4405, sc::line_down, 2)
        .press_escape();
    open();
    EXPECT_EQ(morale().liberation_land_min_bonus(), 10);
    EXPECT_EQ(label(0), "MORALE_TEXT_7");
    EXPECT_EQ(morale().surrender_land_min_bonus(), 25);
    EXPECT_EQ(label(8), "MORALE_TEXT_7*");
    EXPECT_EQ(morale().initial_morale(), 45);
    EXPECT_EQ(label(18), "MORALE_TEXT_11*");
    // The naval liberation bonus was never stepped and keeps the fresh record's 5.
    EXPECT_EQ(morale().liberation_naval_min_bonus(), 5);
}

}  // namespace
}  // namespace dialogs_test
