// The diplomacy dialog: the arrows' refusals, the derived lines, the two
// groups Restore Defaults and Apply Data copy, and the dialog driven from
// its lists and buttons.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/country/country_data_dialog.hpp"
#include "dialogs/per_country/diplomacy_dialog.hpp"
#include "engine/fixture.hpp"
#include "fixture.hpp"
#include "platform/codes.hpp"
#include "platform/static_controls.hpp"
#include "shell/apply_dialog.hpp"

namespace dialogs_test {
namespace {

using dialogs::DiplomacyArrow;
using model::DIPLOMACY;
namespace rows = dialogs::diplomacy_rows;
namespace sc = platform::scroll_code;
using Outcome = DiplomacyArrow::Outcome;

// The fake texts of the dialog tests: a key without its "#" and "=".
std::string key_text(std::string_view key) { return std::string(key.substr(1, key.size() - 2)); }

// Every value of a record, the chits toward 1 to 65 last.
std::vector<std::int32_t> fields_of(const DIPLOMACY& d) {
    // General values come first, at indices 0..10, then the chits toward each id k at index 10 +
    // k, so id 34 is at 44.
    std::vector<std::int32_t> v;
    for (std::size_t row = rows::max_chits; row < rows::count; ++row) v.push_back(dialogs::row_value(d, row, 0));
    for (std::int32_t id = 1; id <= 65; ++id) v.push_back(dialogs::chits_toward(d, id));
    return v;
}

// The minor every arrow case acts on; other chits in the cases go toward id 3.
constexpr std::int32_t chosen = 34;

TEST(DiplomacyArrows, RefusalsAndStepsFollowTheRecordAndTheBars) {
    struct Case {
        const char* state;
        std::function<void(DIPLOMACY&)> set;
        std::size_t row;
        int code;
        Outcome outcome;
        std::int32_t position;
    };
    // Sets the limit, the chits toward the chosen minor and the chits toward 3: chits(5, 3, 2)
    // leaves none free, so up is refused, while chits(5, 3, 1) lets 3 go to 4.
    auto chits = [](std::int32_t max, std::int32_t here, std::int32_t elsewhere) {
        return [=](DIPLOMACY& d) {
            d.set_max_chits(max);
            dialogs::set_chits_toward(d, chosen, here);
            dialogs::set_chits_toward(d, 3, elsewhere);
        };
    };
    // Sets one row's value for the chosen minor.
    auto value = [](std::size_t row, std::int32_t v) {
        return [=](DIPLOMACY& d) { dialogs::set_row_value(d, row, chosen, v); };
    };
    // Sets a range's low end and the row after it, its high end.
    auto range = [](std::size_t low_row, std::int32_t low, std::int32_t high) {
        return [=](DIPLOMACY& d) {
            dialogs::set_row_value(d, low_row, chosen, low);
            dialogs::set_row_value(d, low_row + 1, chosen, high);
        };
    };
    // Costs step by 25 and snap to a multiple: 30 goes up to 50 or down to 25, 990 and 1000 stop
    // at 1000; the limit down is warned, not moved, when it equals the chits assigned; page and
    // thumb codes are refused with the position unchanged.
    const Case cases[] = {
        {"all chits assigned", chits(5, 3, 2), rows::chits, sc::line_up, Outcome::refused, 3},
        {"one chit left", chits(5, 3, 1), rows::chits, sc::line_up, Outcome::moved, 4},
        {"no chits to give", chits(0, 0, 0), rows::chits, sc::line_up, Outcome::refused, 0},
        {"chits at 0", chits(5, 0, 2), rows::chits, sc::line_down, Outcome::moved, 0},
        {"chits down", chits(5, 3, 2), rows::chits, sc::line_down, Outcome::moved, 2},
        {"limit equals chits", chits(5, 3, 2), rows::max_chits, sc::line_down, Outcome::warned, 5},
        {"limit 0, no chits", chits(0, 0, 0), rows::max_chits, sc::line_down, Outcome::warned, 0},
        {"limit above chits", chits(5, 0, 0), rows::max_chits, sc::line_down, Outcome::moved, 4},
        {"limit up at 100", chits(100, 0, 0), rows::max_chits, sc::line_up, Outcome::moved, 100},
        {"limit up, chits full", chits(5, 3, 2), rows::max_chits, sc::line_up, Outcome::moved, 6},
        {"cost 75 up", value(2, 75), 2, sc::line_up, Outcome::moved, 100},
        {"cost 75 down", value(3, 75), 3, sc::line_down, Outcome::moved, 50},
        {"cost 10 down", value(4, 10), 4, sc::line_down, Outcome::moved, 0},
        {"cost 990 up", value(5, 990), 5, sc::line_up, Outcome::moved, 1000},
        {"cost 1000 up", value(5, 1000), 5, sc::line_up, Outcome::moved, 1000},
        {"cost 0 down", value(2, 0), 2, sc::line_down, Outcome::moved, 0},
        {"cost 30 snaps up", value(2, 30), 2, sc::line_up, Outcome::moved, 50},
        {"cost 30 snaps down", value(2, 30), 2, sc::line_down, Outcome::moved, 25},
        {"influence 100 up", value(rows::influence, 100), rows::influence, sc::line_up, Outcome::moved, 100},
        {"influence 0 down", value(rows::influence, 0), rows::influence, sc::line_down, Outcome::moved, 0},
        {"effect min at max", range(rows::effect_min, 8, 8), rows::effect_min, sc::line_up, Outcome::refused, 8},
        {"effect max at min", range(rows::effect_min, 8, 8), rows::effect_max, sc::line_down, Outcome::refused, 8},
        {"effect min down", range(rows::effect_min, 8, 8), rows::effect_min, sc::line_down, Outcome::moved, 7},
        {"effect max up", range(rows::effect_min, 8, 8), rows::effect_max, sc::line_up, Outcome::moved, 9},
        {"effect min below max", range(rows::effect_min, 7, 8), rows::effect_min, sc::line_up, Outcome::moved, 8},
        {"bonus min at max", range(rows::bonus_min, 25, 25), rows::bonus_min, sc::line_up, Outcome::refused, 25},
        {"bonus max at min", range(rows::bonus_min, 25, 25), rows::bonus_max, sc::line_down, Outcome::refused, 25},
        {"bonus max up", range(rows::bonus_min, 25, 25), rows::bonus_max, sc::line_up, Outcome::moved, 26},
        {"bonus is no range end", value(rows::bonus, 30), rows::bonus, sc::line_up, Outcome::moved, 31},
        {"page code", value(rows::influence, 5), rows::influence, sc::page_up, Outcome::refused, 5},
        {"thumb code", chits(5, 0, 0), rows::max_chits, sc::thumb_position, Outcome::refused, 5},
    };
    // Each case starts from a fresh record.
    for (const Case& c : cases) {
        const auto record = DIPLOMACY::make();
        c.set(*record);
        dialogs::DiplomacyPositions positions{};
        // Positions hold every row's value for the chosen minor, as the dialog's bars would.
        for (std::size_t row = 0; row < rows::count; ++row)
            positions[row] = dialogs::row_value(*record, row, chosen);
        const DiplomacyArrow arrow = dialogs::diplomacy_arrow(*record, c.row, positions, c.code);
        EXPECT_EQ(arrow.outcome, c.outcome) << c.state;
        EXPECT_EQ(arrow.position, c.position) << c.state;
    }
}

TEST(DiplomacyArrows, ChitsBeyondAnyLimitNeverOverflowTheSum) {
    const auto record = DIPLOMACY::make();
    // Two chits of 2,000,000,000 sum to 4,000,000,000, above the 32-bit range; the sum is read as
    // 64-bit.
    dialogs::set_chits_toward(*record, 1, 2'000'000'000);
    dialogs::set_chits_toward(*record, 2, 2'000'000'000);
    record->set_max_chits(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(dialogs::chits_in_all(*record), 4'000'000'000LL);
    dialogs::DiplomacyPositions positions{};
    EXPECT_EQ(dialogs::diplomacy_arrow(*record, rows::chits, positions, sc::line_up).outcome, Outcome::refused);
    // Even with the limit at the 32-bit maximum, the 4,000,000,000 chits exceed it, so up is
    // refused and down is warned.
    EXPECT_EQ(dialogs::diplomacy_arrow(*record, rows::max_chits, positions, sc::line_down).outcome, Outcome::warned);
    // A record without chits, or with a shorter array, reads 0 and gets
    // room for the chits it is given.
    record->set_chit_array({});
    EXPECT_EQ(dialogs::chits_in_all(*record), 0);
    dialogs::set_chits_toward(*record, 65, 4);
    // Replacing the array drops the 4 toward 65, so the sum afterwards is only the 3 set next.
    record->set_chit_array(model::ARRAY<std::int32_t>::make(1, 10));
    dialogs::set_chits_toward(*record, 34, 3);
    EXPECT_EQ(dialogs::chits_toward(*record, 34), 3);
    EXPECT_EQ(dialogs::chits_in_all(*record), 3);
}

// The side arguments are alignment (1 axis, 2 allied, 0 neutral, as the lines show) and activation
// percent.
class DiplomacyLinesTest : public ::testing::Test {
protected:
    DiplomacyLinesTest() {
        engine_test::side(campaign, 5, 1, 100);
        engine_test::side(campaign, 34, 1, 40);
        // Italy has both parents; its alignment picks which one the line names.
        engine_test::country(campaign, 34).set_axis_parent_id(5);
        engine_test::country(campaign, 34).set_allied_parent_id(1);
        engine_test::side(campaign, 27, 2, 100);
        engine_test::country(campaign, 27).set_axis_parent_id(5);
        engine_test::country(campaign, 27).set_allied_parent_id(1);
        // An inactive minor: neutral, not mobilised, with parents all the same.
        engine_test::side(campaign, 55, 0, 0);
        engine_test::country(campaign, 55).set_axis_parent_id(5);
        engine_test::country(campaign, 55).set_allied_parent_id(1);
        // A major's own parent is set, yet its alignment line names no parent.
        engine_test::country(campaign, 5).set_axis_parent_id(6);
        // The UK's 3 chits toward Italy with influence 5 give the net effect 15 (3 * 5) and,
        // against a limit of 5, 2 remaining.
        DIPLOMACY& uk = dialogs::diplomacy_of(*campaign, 1);
        dialogs::set_chits_toward(uk, 34, 3);
        uk.set_influence(5);
        uk.set_max_chits(5);
    }
    dialogs::DiplomacyLines lines(std::int32_t major, std::int32_t country) {
        // key_text stands in for the text table, so lines read as their keys.
        return dialogs::diplomacy_lines(*campaign, major, country, key_text);
    }
    model::Ref<model::CAMPAIGN> campaign = engine_test::campaign_of(4, 4);
};

TEST_F(DiplomacyLinesTest, AMajorShowsItsAlignmentOnly) {
    // The UK has no chits toward Germany, so the net effect is 0; the remaining 2 counts all its
    // chits.
    const auto l = lines(1, 5);
    EXPECT_EQ(l.status, "DIPLOMACY_TEXT_3 (GERMANY)");
    EXPECT_EQ(l.alignment, "DIPLOMACY_TEXT_4:  PA_AXIS");
    EXPECT_EQ(l.activation, "DIPLOMACY_TEXT_5:  100%");
    EXPECT_EQ(l.net_effect, "DIPLOMACY_TEXT_6 (0DIPLOMACY_TEXT_7)");
    EXPECT_EQ(l.remaining, "2 DIPLOMACY_TEXT_17");
}

TEST_F(DiplomacyLinesTest, AnAlignedMinorNamesTheMajorItFollowsOnItsSide) {
    auto l = lines(1, 34);
    EXPECT_EQ(l.status, "DIPLOMACY_TEXT_3 (ITALY)");
    EXPECT_EQ(l.alignment, "DIPLOMACY_TEXT_4:  PA_AXIS -> GERMANY");
    EXPECT_EQ(l.activation, "DIPLOMACY_TEXT_5:  40%");
    EXPECT_EQ(l.net_effect, "DIPLOMACY_TEXT_6 (15DIPLOMACY_TEXT_7)");
    EXPECT_EQ(l.remaining, "2 DIPLOMACY_TEXT_17");
    // Country 27 is allied, so its line follows the allied parent, the UK.
    EXPECT_EQ(lines(1, 27).alignment, "DIPLOMACY_TEXT_4:  PA_ALLIED -> UK");
    // Another major's record: no chits toward Italy, its own limit.
    dialogs::diplomacy_of(*campaign, 3).set_max_chits(9);
    // Major 3's record, limit 9 and no chits, gives 0 and 9.
    l = lines(3, 34);
    EXPECT_EQ(l.net_effect, "DIPLOMACY_TEXT_6 (0DIPLOMACY_TEXT_7)");
    EXPECT_EQ(l.remaining, "9 DIPLOMACY_TEXT_17");
}

TEST_F(DiplomacyLinesTest, AnInactiveNeutralMinorShowsNoParent) {
    // Major 2's untouched record leaves 5 remaining.
    const auto l = lines(2, 55);
    EXPECT_EQ(l.status, "DIPLOMACY_TEXT_3 (SWITZERLAND)");
    EXPECT_EQ(l.alignment, "DIPLOMACY_TEXT_4:  PA_NEUTRAL");
    EXPECT_EQ(l.activation, "DIPLOMACY_TEXT_5:  0%");
    EXPECT_EQ(l.remaining, "5 DIPLOMACY_TEXT_17");
    // An alignment no side stands for (a damaged file) names no side and
    // no major.
    engine_test::country(campaign, 55).set_alignment(7);
    // Alignment 7 matches no side, so only the label remains.
    EXPECT_EQ(lines(2, 55).alignment, "DIPLOMACY_TEXT_4:  ");
}

TEST(DiplomacyCopies, EachGroupChangesItsOwnFieldsThenTheLimitFollowsTheChits) {
    // The source has influence 8, limit 4, bonus_max 44 and 4 chits toward 10; each target has
    // cost 300, 7 chits toward 20 and limit 12.
    auto source = DIPLOMACY::make();
    source->set_influence(8);
    source->set_max_chits(4);
    source->set_bonus_max(44);
    dialogs::set_chits_toward(*source, 10, 4);
    auto target = [] {
        auto t = DIPLOMACY::make();
        t->set_minor_enemy_cost(300);
        dialogs::set_chits_toward(*t, 20, 7);
        t->set_max_chits(12);
        return t;
    };
    // Fields in the order of fields_of: general values 0..10, chits of id k at 10 + k.
    const std::size_t max_chits = 0, minor_enemy_cost = 2, influence = 5, bonus_max = 10;
    auto chit = [](std::int32_t id) { return std::size_t(10 + id); };
    {
        auto t = target();
        std::vector<std::int32_t> expected = fields_of(*t);
        // All 11 general values are copied, including the source's minor enemy cost of 75.
        dialogs::copy_diplomacy_group(*source, *t, dialogs::general_values_group);
        expected[minor_enemy_cost] = 75;
        expected[influence] = 8;
        expected[bonus_max] = 44;
        expected[max_chits] = 7;  // the source's 4, raised to the 7 chits assigned
        EXPECT_EQ(fields_of(*t), expected);
    }
    {
        auto t = target();
        std::vector<std::int32_t> expected = fields_of(*t);
        // The chits group replaces the chit array whole: 20 loses its 7, 10 gets 4, and the limit
        // of 12 is kept.
        dialogs::copy_diplomacy_group(*source, *t, dialogs::chits_group);
        expected[chit(20)] = 0;
        expected[chit(10)] = 4;
        EXPECT_EQ(fields_of(*t), expected);
        // An independent copy.
        dialogs::set_chits_toward(*source, 10, 1);
        EXPECT_EQ(dialogs::chits_toward(*t, 10), 4);
        dialogs::set_chits_toward(*source, 10, 4);
    }
    {
        // Restore of both groups, in row order, on 12 chits: the limit
        // goes back to 5, is raised to 12, then the chits are cleared.
        auto t = target();
        // With 7 toward 20 and 5 toward 21, 12 chits are assigned.
        dialogs::set_chits_toward(*t, 21, 5);
        const auto defaults = DIPLOMACY::make();
        dialogs::copy_diplomacy_group(*defaults, *t, dialogs::general_values_group);
        EXPECT_EQ(t->max_chits(), 12);
        EXPECT_EQ(t->minor_enemy_cost(), 75);
        dialogs::copy_diplomacy_group(*defaults, *t, dialogs::chits_group);
        // Clearing the chits does not lower the limit back to its default.
        EXPECT_EQ(dialogs::chits_in_all(*t), 0);
        EXPECT_EQ(t->max_chits(), 12);
    }
    {
        // A record copied onto itself stays as it was.
        const std::vector<std::int32_t> before = fields_of(*source);
        dialogs::copy_diplomacy_group(*source, *source, dialogs::general_values_group);
        dialogs::copy_diplomacy_group(*source, *source, dialogs::chits_group);
        EXPECT_EQ(fields_of(*source), before);
    }
}

// --- the dialog, opened from the country data dialog ------------------------

using dialogs::COUNTRY_DATA_DIALOG;
using dialogs::DIPLOMACY_DIALOG;

class DiplomacyDialogTest : public DialogTest {
protected:
    // Same mapping as the list of the country data dialog: id 7 has no row.
    static int row_of(std::int32_t id) { return id <= 6 ? id - 1 : id - 2; }
    static int bar(std::size_t row) { return rows::rows()[row].bar_id; }
    static int edit(std::size_t row) { return rows::rows()[row].edit_id; }
    DIPLOMACY& record(std::int32_t major) { return dialogs::diplomacy_of(*campaign(), major); }

    // The country data dialog on the country, "Edit Diplomacy" pressed, the
    // look or actions on the diplomacy dialog, then Escape on both.
    void in_dialog(std::int32_t data_country, std::function<void(DIPLOMACY_DIALOG&)> inside) {
        // The pick runs in the country data dialog; its step scripts the next dialog before
        // clicking button 1968, so the script is in place when the diplomacy dialog appears.
        driver.pick(COUNTRY_DATA_DIALOG::country_list, row_of(data_country))
            .then([this, inside](platform::Dialog& data) {
                headless.script_dialog([&data, inside](platform::Dialog& d) {
                    // The diplomacy dialog is owned by the country data dialog.
                    EXPECT_EQ(d.parent(), &data);
                    inside(dynamic_cast<DIPLOMACY_DIALOG&>(d));
                    // Escape closes the diplomacy dialog; the queued Escape then closes the
                    // country data dialog.
                    d.user_press_escape();
                });
                data.control<platform::PushButton>(1968).user_click();
            })
            .press_escape();
        driver.open(cmd::edit_country_data);
        // Both dialogs are closed when open returns.
        EXPECT_EQ(headless.modal_depth(), 0);
    }
    static std::string shown(DIPLOMACY_DIALOG& d, int id) { return d.control<platform::Control>(id).text(); }
    static void click(DIPLOMACY_DIALOG& d, int bar_id, int code) {
        auto& b = d.control<platform::ScrollBar>(bar_id);
        // The code is sent with the bar's current position, as its arrows send it.
        b.user_request(code, b.position());
    }
    // The button pressed; in the apply dialog it opens, the rows of both
    // lists ticked and OK (or Escape) pressed.
    void through_apply_dialog(DIPLOMACY_DIALOG& d, int button, std::vector<int> majors, std::vector<int> groups,
                              bool escape = false) {
        // Scripted before the button is pressed, like in_dialog; list 1 rows are majors (4
        // Germany, 5 Japan), list 2 rows are the general values (0) and the chits (1), and Escape
        // leaves the records as they were.
        headless.script_dialog([=](platform::Dialog& a) {
            auto& apply = static_cast<shell::APPLY_DIALOG&>(a);
            for (int r : majors) apply.apply_list1.user_click(r);
            for (int r : groups) apply.apply_list2.user_click(r);
            if (escape) apply.user_press_escape();
            else apply.id_ok.user_click();
        });
        d.control<platform::PushButton>(button).user_click();
    }
    // Every major's values.
    std::vector<std::vector<std::int32_t>> majors() {
        // Majors in id order, so m[0] is the UK, m[4] Germany and m[5] Japan.
        std::vector<std::vector<std::int32_t>> v;
        for (std::int32_t id = 1; id <= 6; ++id) v.push_back(fields_of(record(id)));
        return v;
    }
};

TEST_F(DiplomacyDialogTest, OpensOnTheCountryDataDialogsMajorAndTheFirstCountry) {
    struct Case {
        std::int32_t data_country;
        int major_row;
    };
    record(4).set_influence(9);
    // A major opens on its own row (id 4 on row 3); the minor 34 opens on the first major.
    const Case cases[] = {{4, 3}, {1, 0}, {34, 0}, {6, 5}};
    platform::Dialog* first = nullptr;
    for (const Case& c : cases) {
        in_dialog(c.data_country, [&](DIPLOMACY_DIALOG& d) {
            if (!first) first = &d;
            // Each opening shows the same dialog object.
            EXPECT_EQ(&d, first) << "the dialog is kept";
            EXPECT_EQ(d.title(), "DIPLOMACY");
            auto& majors = d.control<platform::ListBox>(DIPLOMACY_DIALOG::major_list);
            auto& countries = d.control<platform::ListBox>(DIPLOMACY_DIALOG::country_list);
            ASSERT_EQ(majors.count(), 6);
            // 64 countries: ids 1 to 65 without 7.
            ASSERT_EQ(countries.count(), 64);
            EXPECT_EQ(majors.entry_text(5), "JAPAN");
            EXPECT_EQ(countries.entry_text(6), "ABYSSINIA");
            EXPECT_EQ(countries.entry_text(32), "ITALY");
            EXPECT_EQ(majors.selection(), c.major_row) << c.data_country;
            EXPECT_EQ(countries.selection(), 0);
            EXPECT_EQ(d.current_country(), c.major_row + 1);
            EXPECT_EQ(d.current_minor(), 1);
            EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::status_group), "DIPLOMACY_TEXT_3 (UK)");
            // Only major 4 has influence 9, and only then is its label starred.
            EXPECT_EQ(shown(d, edit(rows::influence)), c.major_row == 3 ? "9" : "5");
            EXPECT_EQ(shown(d, 3013), c.major_row == 3 ? "DIPLOMACY_TEXT_14*" : "DIPLOMACY_TEXT_14");
            EXPECT_EQ(shown(d, 3008), "DIPLOMACY_TEXT_9");
            EXPECT_EQ(shown(d, 3046), " ");
            EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::remaining_line), "5 DIPLOMACY_TEXT_17");
        });
    }
}

TEST_F(DiplomacyDialogTest, ChoosingAMajorOrACountryShowsItsChitsAndLines) {
    // Italy is axis at 60% with Germany as its axis parent.
    engine_test::side(campaign(), 34, 1, 60);
    engine_test::country(campaign(), 34).set_axis_parent_id(5);
    dialogs::set_chits_toward(record(1), 34, 3);
    dialogs::set_chits_toward(record(5), 34, 1);
    record(5).set_influence(7);
    in_dialog(1, [&](DIPLOMACY_DIALOG& d) {
        d.control<platform::ListBox>(DIPLOMACY_DIALOG::country_list).user_click(row_of(34));
        EXPECT_EQ(d.current_minor(), 34);
        EXPECT_EQ(shown(d, edit(rows::chits)), "3");
        EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::alignment_line), "DIPLOMACY_TEXT_4:  PA_AXIS -> GERMANY");
        EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::activation_line), "DIPLOMACY_TEXT_5:  60%");
        // 3 UK chits at influence 5 give 15.
        EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::net_effect_line), "DIPLOMACY_TEXT_6 (15DIPLOMACY_TEXT_7)");
        EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::remaining_line), "2 DIPLOMACY_TEXT_17");
        // Another major: the same country, that major's chits.
        d.control<platform::ListBox>(DIPLOMACY_DIALOG::major_list).user_click(4);
        EXPECT_EQ(d.current_minor(), 34);
        EXPECT_EQ(d.control<platform::ListBox>(DIPLOMACY_DIALOG::country_list).selection(), row_of(34));
        EXPECT_EQ(shown(d, edit(rows::chits)), "1");
        EXPECT_EQ(shown(d, edit(rows::influence)), "7");
        EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::net_effect_line), "DIPLOMACY_TEXT_6 (7DIPLOMACY_TEXT_7)");
        EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::remaining_line), "4 DIPLOMACY_TEXT_17");
        // A major chosen as the country: no parent.
        d.control<platform::ListBox>(DIPLOMACY_DIALOG::country_list).user_click(5);
        EXPECT_EQ(d.current_minor(), 6);
        EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::status_group), "DIPLOMACY_TEXT_3 (JAPAN)");
    });
}

TEST_F(DiplomacyDialogTest, ArrowsStoreAtOnceAndTheLimitRefusalWarnsWithoutATab) {
    // With 3 toward 34 and 2 toward 20, all 5 of the UK's chits are assigned.
    dialogs::set_chits_toward(record(1), 34, 3);
    dialogs::set_chits_toward(record(1), 20, 2);
    in_dialog(1, [&](DIPLOMACY_DIALOG& d) {
        d.control<platform::ListBox>(DIPLOMACY_DIALOG::country_list).user_click(row_of(34));
        // All chits assigned: up on the chits is refused silently.
        click(d, bar(rows::chits), sc::line_up);
        EXPECT_EQ(dialogs::chits_toward(record(1), 34), 3);
        EXPECT_TRUE(boxes().empty());
        // The limit cannot go below the chits assigned.
        headless.answer_box(platform::answer::ok);
        click(d, bar(rows::max_chits), sc::line_down);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "WARNING:  DIPLOMACY_WARNING");
        EXPECT_EQ(boxes()[0].caption, "Harkmoor Campaign Editor");
        EXPECT_EQ(boxes()[0].style, 0x30);
        EXPECT_EQ(boxes()[0].owner, &d);
        EXPECT_EQ(record(1).max_chits(), 5);
        EXPECT_EQ(shown(d, edit(rows::max_chits)), "5");
        // One chit back: the remaining and net effect lines follow.
        click(d, bar(rows::chits), sc::line_down);
        EXPECT_EQ(dialogs::chits_toward(record(1), 34), 2);
        EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::remaining_line), "1 DIPLOMACY_TEXT_17");
        EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::net_effect_line), "DIPLOMACY_TEXT_6 (10DIPLOMACY_TEXT_7)");
        // With 4 assigned the limit may drop to 4; the chits bar's maximum follows it and the
        // limit label is starred.
        click(d, bar(rows::max_chits), sc::line_down);
        EXPECT_EQ(record(1).max_chits(), 4);
        EXPECT_EQ(d.control<platform::ScrollBar>(bar(rows::chits)).maximum(), 4);
        EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::remaining_line), "0 DIPLOMACY_TEXT_17");
        EXPECT_EQ(shown(d, 3008), "DIPLOMACY_TEXT_9*");
        // Costs go by 25; influence marks and unmarks its label.
        click(d, bar(2), sc::line_up);
        EXPECT_EQ(record(1).minor_friendly_cost(), 100);
        EXPECT_EQ(shown(d, 3009), "DIPLOMACY_TEXT_10*");
        click(d, bar(2), sc::line_down);
        EXPECT_EQ(record(1).minor_friendly_cost(), 75);
        EXPECT_EQ(shown(d, 3009), "DIPLOMACY_TEXT_10");
        // Influence 6 with 2 chits gives 12.
        click(d, bar(rows::influence), sc::line_up);
        EXPECT_EQ(record(1).influence(), 6);
        EXPECT_EQ(shown(d, 3013), "DIPLOMACY_TEXT_14*");
        EXPECT_EQ(shown(d, DIPLOMACY_DIALOG::net_effect_line), "DIPLOMACY_TEXT_6 (12DIPLOMACY_TEXT_7)");
        click(d, bar(rows::influence), sc::line_down);
        EXPECT_EQ(shown(d, 3013), "DIPLOMACY_TEXT_14");
        // The effect range keeps its ends in order; its marks stand alone.
        click(d, bar(rows::effect_min), sc::line_up);
        click(d, bar(rows::effect_min), sc::line_up);
        click(d, bar(rows::effect_min), sc::line_up);
        click(d, bar(rows::effect_min), sc::line_up);
        EXPECT_EQ(record(1).effect_min(), 10);
        EXPECT_EQ(shown(d, 3046), " *");
        click(d, bar(rows::effect_max), sc::line_down);
        EXPECT_EQ(record(1).effect_max(), 10);
        EXPECT_EQ(shown(d, 3047), " ");
        EXPECT_EQ(boxes().size(), 1u) << "only the limit warns";
    });
}

TEST_F(DiplomacyDialogTest, ALimitOfZeroLeavesTheChitsNoRoom) {
    record(2).set_max_chits(1);
    in_dialog(2, [&](DIPLOMACY_DIALOG& d) {
        // The limit goes from 1 to 0, leaving the chits bar the range 0 to 0.
        click(d, bar(rows::max_chits), sc::line_down);
        EXPECT_EQ(record(2).max_chits(), 0);
        auto& chits = d.control<platform::ScrollBar>(bar(rows::chits));
        EXPECT_EQ(chits.minimum(), 0);
        EXPECT_EQ(chits.maximum(), 0);
        // Up on an empty range changes nothing and warns nothing.
        click(d, bar(rows::chits), sc::line_up);
        EXPECT_EQ(dialogs::chits_toward(record(2), 1), 0);
        EXPECT_TRUE(boxes().empty());
        headless.answer_box(platform::answer::ok);
        // A limit of 0 down again is warned and stays 0.
        click(d, bar(rows::max_chits), sc::line_down);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(record(2).max_chits(), 0);
    });
}

TEST_F(DiplomacyDialogTest, ShowingAMajorWritesValuesOutsideTheirRangesBackAtTheNearerEnd) {
    DIPLOMACY& uk = record(1);
    // Out of range: bonus 150, limit 300, cost 1013, effect_min -4 and 250 chits; cost 10 is in
    // range but no multiple of 25.
    uk.set_bonus(150);
    uk.set_max_chits(300);
    uk.set_minor_enemy_cost(1013);
    uk.set_major_enemy_cost(10);
    uk.set_effect_min(-4);
    dialogs::set_chits_toward(uk, 1, 250);
    std::vector<std::int32_t> expected = fields_of(uk);
    in_dialog(1, [&](DIPLOMACY_DIALOG& d) {
        // Each is shown at its nearer end: 150 and 300 at 100, 1013 at 1000, -4 at 0.
        EXPECT_EQ(shown(d, edit(rows::bonus)), "100");
        EXPECT_EQ(shown(d, edit(rows::max_chits)), "100");
        EXPECT_EQ(shown(d, edit(3)), "1000");
        EXPECT_EQ(shown(d, edit(5)), "10");
        EXPECT_EQ(shown(d, edit(rows::effect_min)), "0");
        // Chits above the limit are held by the limit.
        EXPECT_EQ(shown(d, edit(rows::chits)), "100");
        EXPECT_EQ(shown(d, 3015), "DIPLOMACY_TEXT_15*");
        // A cost that is no multiple of 25 goes to the next one down.
        click(d, bar(5), sc::line_down);
        EXPECT_EQ(record(1).major_enemy_cost(), 0);
    });
    // Showing the major wrote the clamped values into the record; general values sit at their row
    // number less one, chits toward id 1 at 11.
    expected[9 - 1] = 100;   // bonus
    expected[1 - 1] = 100;   // max_chits
    expected[3 - 1] = 1000;  // minor_enemy_cost
    expected[5 - 1] = 0;     // major_enemy_cost, stepped down
    expected[7 - 1] = 0;     // effect_min
    expected[10 + 1] = 100;  // the chits toward country 1
    EXPECT_EQ(fields_of(record(1)), expected);
}

TEST_F(DiplomacyDialogTest, RestoreDefaultsAndApplyDataChangeTheTickedMajorsGroups) {
    // The UK has 12 chits assigned and custom values; Germany and Japan
    // have values of their own.
    auto prepare = [&] {
        // Every major gets a fresh record so each case starts alike.
        for (std::int32_t id = 1; id <= 6; ++id) {
            auto fresh = DIPLOMACY::make();
            engine_test::country(campaign(), id).set_diplomacy(fresh);
        }
        DIPLOMACY& uk = record(1);
        uk.set_influence(8);
        uk.set_max_chits(12);
        uk.set_bonus_min(3);
        dialogs::set_chits_toward(uk, 34, 7);
        dialogs::set_chits_toward(uk, 20, 5);
        // Germany: a cost of 400, 9 chits toward 9 and a limit of 9; Japan gets 2 chits toward 10.
        record(5).set_major_friendly_cost(400);
        dialogs::set_chits_toward(record(5), 9, 9);
        record(5).set_max_chits(9);
        dialogs::set_chits_toward(record(6), 10, 2);
    };
    const std::size_t max_chits = 0;
    auto chit = [](std::int32_t id) { return std::size_t(10 + id); };
    const std::vector<std::int32_t> defaults = fields_of(*DIPLOMACY::make());
    struct Case {
        const char* what;
        int button;
        std::vector<int> majors, groups;
        bool escape;
        std::function<void(std::vector<std::vector<std::int32_t>>&)> change;
    };
    // The selected major, the UK, is always changed; ticked majors are added to it; the order of
    // the ticks does not matter.
    const Case cases[] = {
        {"restore the general values", DIPLOMACY_DIALOG::restore_id, {}, {0}, false,
         [&](auto& m) {
             // Restoring the general values keeps the UK's chits (indices 11 on), and the default
             // limit is raised to its 12 assigned.
             std::vector<std::int32_t> uk = defaults;
             for (std::size_t k = 11; k < uk.size(); ++k) uk[k] = m[0][k];
             uk[max_chits] = 12;  // raised to the chits assigned
             m[0] = uk;
         }},
        {"restore both groups", DIPLOMACY_DIALOG::restore_id, {}, {0, 1}, false,
         [&](auto& m) {
             // Restoring both leaves the limit at 12, since the limit is raised before the chits
             // are cleared.
             m[0] = defaults;
             m[0][max_chits] = 12;
         }},
        {"restore Germany's chits too", DIPLOMACY_DIALOG::restore_id, {4}, {1}, false,
         [&](auto& m) {
             // Ticking Germany clears its chits along with the UK's.
             m[0][chit(34)] = m[0][chit(20)] = 0;
             m[4][chit(9)] = 0;
         }},
        {"apply the general values", DIPLOMACY_DIALOG::apply_id, {4, 5}, {0}, false,
         [&](auto& m) {
             for (int k : {4, 5}) {
                 for (std::size_t f = 0; f < 11; ++f) m[k][f] = m[0][f];
             }
             // Germany's limit stays at the 9 chits it has assigned; Japan
             // takes the UK's 12.
             m[4][max_chits] = 12;
             m[5][max_chits] = 12;
         }},
        {"apply both groups", DIPLOMACY_DIALOG::apply_id, {5, 4}, {1, 0}, false,
         [&](auto& m) {
             for (int k : {4, 5}) m[k] = m[0];
         }},
        {"apply closed with Escape", DIPLOMACY_DIALOG::apply_id, {4}, {0, 1}, true, [](auto&) {}},
        {"restore closed with Escape", DIPLOMACY_DIALOG::restore_id, {}, {0, 1}, true, [](auto&) {}},
        {"nothing ticked", DIPLOMACY_DIALOG::apply_id, {}, {0}, false, [](auto&) {}},
    };
    for (const Case& c : cases) {
        prepare();
        auto expected = majors();
        c.change(expected);
        in_dialog(1, [&](DIPLOMACY_DIALOG& d) {
            through_apply_dialog(d, c.button, c.majors, c.groups, c.escape);
            // The selected major is shown anew.
            EXPECT_EQ(shown(d, edit(rows::influence)), std::to_string(record(1).influence())) << c.what;
        });
        // Records are compared after both dialogs have closed.
        EXPECT_EQ(majors(), expected) << c.what;
    }
}

TEST_F(DiplomacyDialogTest, ApplyingToAMajorWithMoreChitsKeepsItsLimitAtItsChits) {
    DIPLOMACY& uk = record(1);
    // The UK: limit 3 and 3 chits toward 10; major 3, list row 2, has 8 chits toward 11 and limit
    // 8.
    uk.set_max_chits(3);
    dialogs::set_chits_toward(uk, 10, 3);
    dialogs::set_chits_toward(record(3), 11, 8);
    record(3).set_max_chits(8);
    // Both groups are applied to major 3, general values first.
    in_dialog(1, [&](DIPLOMACY_DIALOG& d) { through_apply_dialog(d, DIPLOMACY_DIALOG::apply_id, {2}, {0, 1}); });
    // The limit of 3 copied, raised to the 8 chits, then the chits copied.
    EXPECT_EQ(record(3).max_chits(), 8);
    EXPECT_EQ(dialogs::chits_toward(record(3), 11), 0);
    EXPECT_EQ(dialogs::chits_toward(record(3), 10), 3);
    // The copied chits live in an array of their own.
    EXPECT_NE(record(3).chit_array().get(), record(1).chit_array().get());
}

}  // namespace
}  // namespace dialogs_test
