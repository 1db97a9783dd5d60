// The research, advanced research and upgrades dialogs: the budget guard,
// the snapping steps, the row table of the advanced dialog, the upgrade
// targets, Restore Defaults and Apply Data field by field, short upgrade
// lists, and closing.
#include "dialogs/per_country/advanced_research_dialog.hpp"
#include "dialogs/per_country/research_dialog.hpp"
#include "dialogs/per_country/upgrades_dialog.hpp"
#include "model/deep.hpp"
#include "model/records/research.hpp"
#include "platform/buttons.hpp"
#include "platform/list_box.hpp"
#include "platform/static_controls.hpp"
#include "unit_table_fixture.hpp"

namespace dialogs_test {
namespace {

using dialogs::ADVANCED_RESEARCH_DIALOG;
using dialogs::RESEARCH_DIALOG;
using dialogs::RowForm;
using dialogs::UPGRADES_DIALOG;
using model::ARRAY;
using model::RESEARCH;
namespace sc = platform::scroll_code;
using Dialog = platform::Dialog;

// The default upgrade entry of target t: distinct values, so that a copy
// from the wrong source shows.
std::int32_t default_upgrade(std::int32_t t, std::int32_t k) { return 5 * ((t + k) % 20); }

// Builds `entries` arrays indexed 1 to 3, where entry t holds default_upgrade(t, k) + shift at k.
// With shift 1 every value differs from the defaults: t = 24, k = 1 gives 5 × (25 % 20) + 1 = 26.
Ref<model::LINKED_LIST<Ref<ARRAY<std::int32_t>>>> upgrade_list(std::int32_t entries, std::int32_t shift) {
    auto list = model::LINKED_LIST<Ref<ARRAY<std::int32_t>>>::make();
    for (std::int32_t t = 1; t <= entries; ++t) {
        auto a = ARRAY<std::int32_t>::make(1, 3);
        for (std::int32_t k = 1; k <= 3; ++k) a->put(default_upgrade(t, k) + shift, k);
        list->extend(a);
    }
    return list;
}

class ResearchDialogs : public UnitTableTest {
protected:
    // The defaults get deep copies, so no country shares an array with them. Each of countries 1
    // to 65 gets a record whose 26 entries equal the defaults, which later checks against
    // default_upgrade rely on.
    ResearchDialogs() {
        defaults.upgrade_list = model::GAME_LIST<Ref<ARRAY<std::int32_t>>>::make();
        const auto entries = upgrade_list(26, 0);
        for (const auto& a : entries->items()) defaults.upgrade_list->extend(model::deep_copy(a));
        for (std::int32_t id = 1; id <= 65; ++id) {
            auto r = RESEARCH::make();
            r->set_upgrade_list(upgrade_list(26, 0));
            country(campaign(), id).set_research(r);
        }
    }
    // Valid only for the ids the constructor filled, 1 to 65.
    RESEARCH& research(std::int32_t id) { return *country(campaign(), id).research(); }
    // The research dialog over the main window, kept as the country data
    // dialog keeps it.
    int open_research() {
        // The dialog is built once and reused on later opens; schedule queues the driver's steps
        // so that activate plays them.
        if (!research_dialog) research_dialog = std::make_unique<RESEARCH_DIALOG>(&editor.main, editor.context);
        driver.schedule();
        return research_dialog->activate();
    }
    std::unique_ptr<RESEARCH_DIALOG> research_dialog;
    // Runs `steps` in the dialog the next click opens from the current one.
    static void in_next_dialog(platform::HeadlessBackend& headless, Dialog& from, int button,
                               std::function<void(Dialog&)> steps) {
        // The steps must be registered before the click, because the click is what shows the next
        // dialog.
        headless.script_dialog(std::move(steps));
        from.control<platform::PushButton>(button).user_click();
    }
    // Opens the research dialog on a major (list row) and runs the look.
    void in_research(int row, std::function<void(Dialog&)> look) {
        // Row r is country r + 1, as the tests use it. The row is picked before the look runs, and
        // OK then ends the dialog.
        driver.pick(RESEARCH_DIALOG::list_id, row).then(std::move(look)).press_ok();
        open_research();
    }
    // Opens the advanced dialog from the research dialog, on a country row.
    void in_advanced(int row, std::function<void(Dialog&)> look) {
        // The outer steps run in the research dialog and click Advanced. The inner steps then run
        // in the advanced dialog: they pick the row, look, and click button 1, after which the
        // queued OK ends the research dialog.
        driver.then([this, row, look](Dialog& d) {
            in_next_dialog(headless, d, RESEARCH_DIALOG::advanced_id, [row, look](Dialog& a) {
                a.control<platform::ListBox>(ADVANCED_RESEARCH_DIALOG::list_id).user_click(row);
                look(a);
                a.control<platform::PushButton>(1).user_click();
            });
        });
        driver.press_ok();
        open_research();
    }
    // Opens the upgrades dialog through the other two, on a major row and a
    // target row.
    void in_upgrades(int row, int target_row, std::function<void(Dialog&)> look) {
        // The same nesting goes one level deeper. Target t sits on row t - 1, and each dialog is
        // left through button 1 in turn before the research dialog takes OK.
        driver.then([this, row, target_row, look](Dialog& d) {
            in_next_dialog(headless, d, RESEARCH_DIALOG::advanced_id, [this, row, target_row, look](Dialog& a) {
                in_next_dialog(headless, a, ADVANCED_RESEARCH_DIALOG::upgrades_id, [row, target_row, look](Dialog& u) {
                    u.control<platform::ListBox>(UPGRADES_DIALOG::country_list).user_click(row);
                    u.control<platform::ListBox>(UPGRADES_DIALOG::target_list).user_click(target_row);
                    look(u);
                    u.control<platform::PushButton>(1).user_click();
                });
                a.control<platform::PushButton>(1).user_click();
            });
        });
        driver.press_ok();
        open_research();
    }
    static std::string text(Dialog& d, int id) { return d.control<platform::Control>(id).text(); }
    // Sends the scroll code at the bar's current position. Codes other than the arrows write that
    // position as it stands, which several tables below rely on.
    static void click(Dialog& d, int bar, int code) {
        auto& b = d.control<platform::ScrollBar>(bar);
        b.user_request(code, b.position());
    }
    // Works the apply dialog the next button opens: ticks the rows, OK.
    void apply_through(Dialog& d, int button, std::vector<int> countries, std::vector<int> groups) {
        // The two lists are reached through shell::APPLY_DIALOG: the first holds countries, the
        // second holds groups or targets. Each given row is clicked once before OK.
        headless.script_dialog([countries, groups](Dialog& a) {
            auto& apply = static_cast<shell::APPLY_DIALOG&>(a);
            for (int r : countries) apply.apply_list1.user_click(r);
            for (int r : groups) apply.apply_list2.user_click(r);
            apply.id_ok.user_click();
        });
        // This click opens the apply dialog and runs the script registered just above.
        d.control<platform::PushButton>(button).user_click();
    }
};

// Each row gives a multiple, a range of 0 to maximum, a start value and a code. An arrow goes to
// the next multiple its way: 1025 with 50 gives 1050 up or 1000 down, and an exact 1000 goes on to
// 1050. Values outside the range are brought in first, so 1010 with maximum 1000 gives 975 down,
// and 7 with maximum 5 gives 4 down or 5 up. The raw code 2 returns 125 unchanged.
TEST(SnappingSteps, ArrowsGoToTheNextMultipleTheirWay) {
    struct Row {
        std::int32_t multiple, maximum, from;
        int code;
        std::int32_t to;
    };
    const Row rows[] = {
        {50, 10000, 1025, sc::line_up, 1050},  {50, 10000, 1025, sc::line_down, 1000}, {50, 10000, 1000, sc::line_up, 1050},
        {50, 10000, 0, sc::line_down, 0},       {50, 10000, 9990, sc::line_up, 10000},  {50, 10000, 10000, sc::line_up, 10000},
        {25, 1000, 123, sc::line_up, 125},      {25, 1000, 123, sc::line_down, 100},    {25, 1000, 990, sc::line_up, 1000},
        {25, 1000, 1010, sc::line_down, 975},   {25, 1000, 125, 2, 125},                {5, 9995, 123, sc::line_up, 125},
        {5, 9995, 123, sc::line_down, 120},     {1, 5, 7, sc::line_down, 4},            {1, 5, 7, sc::line_up, 5},
    };
    for (const Row& r : rows)
        EXPECT_EQ(dialogs::step_to_multiple(r.multiple, 0, r.maximum, r.from, r.code), r.to)
            << r.multiple << " " << r.from << " " << r.code;
}

TEST(RowForms, TextsPositionsAndStoredValues) {
    // Halves up to 4, fives up to 20, and a 0-to-1000 form whose last field is 25. The cost form
    // accepts "125" but refuses "110", while the fives form accepts "33".
    const RowForm half{0, 4, 0.5, 1}, five{0, 20, 5, 1}, cost{0, 1000, 1, 25};
    // Position 3 of the halves reads "1.5", and position 2 reads "1" with no trailing ".0".
    EXPECT_EQ(half.text_at(3), "1.5");
    EXPECT_EQ(half.text_at(2), "1");
    // 0.75 is 1.5 steps of 0.5, which rounds away from zero to position 2.
    EXPECT_EQ(half.position_of("0.75"), 2) << "halves away from zero";
    // A float widened to double prints in a form that reads back to the same float.
    EXPECT_EQ(half.text_of(double(1.2345678f)), "1.2345678") << "reals read back exactly";
    EXPECT_EQ(five.position_of("33"), 6);
    // -7 lies below the range yet gets position -1 rather than being clamped to 0.
    EXPECT_EQ(five.position_of("-7"), -1);
    EXPECT_EQ(five.text_at(7), "35");
    EXPECT_EQ(cost.value_of("125"), 125.0);
    EXPECT_EQ(cost.value_of("110"), std::nullopt);
    EXPECT_EQ(five.value_of("33"), 33.0);
    // Empty text gives no value at all, unlike "0".
    EXPECT_EQ(five.value_of(""), std::nullopt);
}

// (chits, cost, chits of another technology costing 100, maximum research
// MPP, column, arrow) → the stored value, or the warning with nothing
// changed. The shown technology is 4.
TEST_F(ResearchDialogs, TheBudgetGuardsEveryRaiseOfChitsAndCosts) {
    struct Row {
        const char* what;
        std::int32_t chits, cost, other_chits, max_mpp;
        int column, code;
        std::int32_t stored;  // chits or cost afterwards
        bool warned;
    };
    // Traced rows: 2 chits at 100 with a budget of 1000 go to 3. Ten chits at 100 on technology 7
    // spend all 1000, so a first chit on technology 4 warns. At 5 chits the arrow stops; it warns
    // only when 5 × 200 already fills the 1000. A cost step needs 25 per chit: with 2 chits at 990
    // and a budget of 2000, the raise would need 2 × 1015 = 2030, so it is refused even though 2 ×
    // 1000 fits.
    const Row rows[] = {
        {"room for one more chit", 2, 100, 0, 1000, 3, sc::line_up, 3, false},
        {"no room for another chit", 0, 100, 10, 1000, 3, sc::line_up, 0, true},
        {"chits at 5 with room", 5, 100, 0, 1000, 3, sc::line_up, 5, false},
        {"chits at 5 without room: the budget comes first", 5, 200, 0, 1000, 3, sc::line_up, 5, true},
        {"lowering is never refused", 5, 200, 0, 100, 3, sc::line_down, 4, false},
        {"chits of a cost of 0 over a spent budget", 1, 0, 2, 150, 3, sc::line_up, 1, true},
        {"chits of a cost of 0 within the budget", 1, 0, 2, 200, 3, sc::line_up, 2, false},
        {"a cost with room", 4, 100, 0, 1000, 5, sc::line_up, 125, false},
        {"a cost without room for 25 per chit", 4, 125, 0, 550, 5, sc::line_up, 125, true},
        {"a cost of 990 that fits", 1, 990, 0, 2000, 5, sc::line_up, 1000, false},
        {"a cost of 990 that does not fit", 2, 990, 0, 1990, 5, sc::line_up, 990, true},
        {"a cost of 990 needs room for a full 25 per chit", 2, 990, 0, 2000, 5, sc::line_up, 990, true},
        {"a cost with no chits", 0, 100, 1, 1000, 5, sc::line_up, 125, false},
        {"a cost with no chits over a spent budget", 0, 100, 1, 50, 5, sc::line_up, 100, true},
        {"a cost lowered over a spent budget", 0, 100, 1, 50, 5, sc::line_down, 75, false},
    };
    for (const Row& r : rows) {
        // A fresh record for each row keeps one row's chits and costs out of the next.
        auto fresh = RESEARCH::make();
        fresh->set_upgrade_list(upgrade_list(26, 0));
        country(campaign(), 2).set_research(fresh);
        RESEARCH& re = research(2);
        re.chit_array()->put(r.chits, 4);
        re.chit_array()->put(r.other_chits, 7);
        re.cost_array()->put(r.cost, 4);
        re.set_max_mpp(r.max_mpp);
        // boxes() gathers every box of the test, so only the boxes this row adds are counted.
        const std::size_t boxes_before = boxes().size();
        std::string total;
        // The answer to the expected warning is queued before the dialog opens.
        if (r.warned) headless.answer_box(platform::answer::ok);
        in_research(1, [&](Dialog& d) {
            // Slot (4, column) is technology 4's column: 3 for its chits and 5 for its cost, as
            // read back below.
            click(d, RESEARCH_DIALOG::bar_id(RESEARCH_DIALOG::slot(4, r.column)), r.code);
            // This is read inside the dialog after the click, so the shown current MPP must match
            // the record's chit cost after the step, whether or not it warned.
            total = text(d, RESEARCH_DIALOG::edit_id(RESEARCH_DIALOG::current_mpp_slot));
        });
        const std::int32_t after = r.column == 3 ? re.chit_array()->item(4) : re.cost_array()->item(4);
        EXPECT_EQ(after, r.stored) << r.what;
        EXPECT_EQ(boxes().size() - boxes_before, r.warned ? 1u : 0u) << r.what;
        if (r.warned && !boxes().empty()) {
            EXPECT_EQ(boxes().back().text, warning("#RESEARCH_WARNING=")) << r.what;
        }
        EXPECT_EQ(total, std::to_string(re.total_chit_cost())) << r.what;
    }
}

TEST_F(ResearchDialogs, ANewRecordTakesTenChitsAndNoMore) {
    int warnings = 0;
    // Five answers for the five expected warnings. The clicks run on technologies 0, 1 and 2 in
    // that order, five each.
    for (int i = 0; i < 5; ++i) headless.answer_box(platform::answer::ok);
    in_research(0, [&](Dialog& d) {
        for (int t = 0; t < 3; ++t)
            for (int i = 0; i < 5; ++i) click(d, RESEARCH_DIALOG::bar_id(RESEARCH_DIALOG::slot(t, 3)), sc::line_up);
        warnings = int(boxes().size());
    });
    // Technologies 0 and 1 reach the cap of 5 each, and all five clicks on technology 2 warn, so a
    // new record's budget holds ten chits.
    EXPECT_EQ(research(1).chit_array()->item(0), 5);
    EXPECT_EQ(research(1).chit_array()->item(1), 5);
    EXPECT_EQ(research(1).chit_array()->item(2), 0);
    EXPECT_EQ(warnings, 5);
}

TEST_F(ResearchDialogs, BudgetAndCostStepsStoreEveryValueTheyShow) {
    // 1025 lies off the 50 grid and 123 off the 25 grid. The up arrow stores 1050 and the down
    // arrow stores 100, the same numbers the boxes show.
    research(3).set_max_mpp(1025);
    research(3).cost_array()->put(123, 6);
    std::string shown_mpp, shown_cost;
    in_research(2, [&](Dialog& d) {
        click(d, RESEARCH_DIALOG::bar_id(RESEARCH_DIALOG::max_mpp_slot), sc::line_up);
        click(d, RESEARCH_DIALOG::bar_id(RESEARCH_DIALOG::slot(6, 5)), sc::line_down);
        shown_mpp = text(d, RESEARCH_DIALOG::edit_id(RESEARCH_DIALOG::max_mpp_slot));
        shown_cost = text(d, RESEARCH_DIALOG::edit_id(RESEARCH_DIALOG::slot(6, 5)));
    });
    EXPECT_EQ(shown_mpp, "1050");
    EXPECT_EQ(research(3).max_mpp(), 1050);
    EXPECT_EQ(shown_cost, "100");
    EXPECT_EQ(research(3).cost_array()->item(6), 100);
    // A level above the range: the first arrow starts from the range's end.
    research(3).level_array()->put(7, 2);
    // Level 7 shows as stored, and the down arrow brings it to the range's top of 5 first, which
    // gives 4.
    in_research(2, [&](Dialog& d) {
        EXPECT_EQ(text(d, RESEARCH_DIALOG::edit_id(RESEARCH_DIALOG::slot(2, 1))), "7");
        click(d, RESEARCH_DIALOG::bar_id(RESEARCH_DIALOG::slot(2, 1)), sc::line_down);
    });
    EXPECT_EQ(research(3).level_array()->item(2), 4);
}

TEST_F(ResearchDialogs, ShowingChangesNothingAndOpensOnlyOnMajors) {
    // A real value off its step grid and a cost of 110, off the 25 grid, are stored before
    // anything is shown; merely showing the dialogs must not snap them.
    research(4).combat_target_values_increment_array()->put(1.2345678f, 3);
    research(4).cost_array()->put(110, 1);
    const auto before = model::deep_copy(campaign());
    int row = -2;
    in_research(3, [&](Dialog& d) { row = d.control<platform::ListBox>(RESEARCH_DIALOG::list_id).selection(); });
    // The advanced dialog opens on row 2 and the upgrades dialog on target row 25, the last one,
    // so each of the three dialogs is shown once.
    in_advanced(2, [&](Dialog&) {});
    in_upgrades(3, 25, [&](Dialog&) {});
    // The picked row is still selected when the look runs.
    EXPECT_EQ(row, 3);
    // Research 4 lost nothing; the minors' switch of majors is the one
    // normalisation, and it was false already.
    EXPECT_TRUE(model::deep_equal(before, campaign()));
}

// Restore Defaults and Apply Data of the research dialog: exactly the chosen
// technologies and the budget, raised to the chits' cost after each copy.
TEST_F(ResearchDialogs, ResearchCopiesChosenTechnologiesAndRaisesTheBudget) {
    // Six countries get distinct levels, chits, costs and budgets. For example, country 2's
    // technology 3 has level 5, 2 chits and cost 125, with a budget of 200.
    for (std::int32_t id = 1; id <= 6; ++id) {
        RESEARCH& r = research(id);
        for (std::int32_t t = 0; t < 18; ++t) {
            r.level_array()->put((id + t) % 6, t);
            r.chit_array()->put(id % 3, t);
            r.cost_array()->put(25 * (id + t), t);
        }
        r.set_max_mpp(100 * id);
    }
    // In the apply below, rows 3 and 4 are countries 4 and 5, and groups 3 and 18 are technology 3
    // and the budget.
    std::vector<Ref<RESEARCH>> before;
    for (std::int32_t id = 1; id <= 6; ++id) before.push_back(model::deep_copy(country(campaign(), id).research()));
    // Apply Data from country 2 to countries 4 and 5: technology 3 and the
    // budget.
    in_research(1, [&](Dialog& d) { apply_through(d, RESEARCH_DIALOG::apply_id, {3, 4}, {3, 18}); });
    for (std::int32_t id : {4, 5}) {
        RESEARCH& r = research(id);
        EXPECT_EQ(r.level_array()->item(3), before[1]->level_array()->item(3)) << id;
        EXPECT_EQ(r.cost_array()->item(3), before[1]->cost_array()->item(3)) << id;
        EXPECT_EQ(r.level_array()->item(2), before[std::size_t(id - 1)]->level_array()->item(2)) << id;
        // The copied budget is country 2's 200, raised to the receiver's chit cost when that is
        // higher.
        EXPECT_EQ(r.max_mpp(), std::max(200, r.total_chit_cost())) << id;
    }
    // Countries outside the apply, the source included, stay deep-equal to their snapshots.
    for (std::int32_t id : {1, 2, 3, 6}) EXPECT_TRUE(model::deep_equal(country(campaign(), id).research(), before[std::size_t(id - 1)])) << id;
    // Restore Defaults preselects the shown country; the budget alone
    // becomes 1000, or the chits' cost when that is higher.
    research(6).set_max_mpp(5);
    // Row 5 is country 6, which is preselected, so no country is ticked; group 18 restores the
    // budget alone.
    in_research(5, [&](Dialog& d) { apply_through(d, RESEARCH_DIALOG::restore_id, {}, {18}); });
    EXPECT_EQ(research(6).max_mpp(), std::max(1000, research(6).total_chit_cost()));
    // Restoring a technology zeroes its chits; the budget is never lowered.
    const std::int32_t mpp = research(6).max_mpp();
    // Group 0 restores technology 0 to 0 chits at cost 100, while the budget set above stays.
    in_research(5, [&](Dialog& d) { apply_through(d, RESEARCH_DIALOG::restore_id, {}, {0}); });
    EXPECT_EQ(research(6).chit_array()->item(0), 0);
    EXPECT_EQ(research(6).cost_array()->item(0), 100);
    EXPECT_EQ(research(6).max_mpp(), mpp);
}

// One advanced row case. `row` counts from 1 into rows(), and `stored` is written before showing.
// The box is expected to show `shown`; then `code` is clicked, and `after` and the label's mark
// are checked.
struct AdvancedCase {
    int row;
    const char* stored;  // set in the record before showing
    const char* shown;
    int code;
    const char* after;
    bool marked_after;
};

TEST_F(ResearchDialogs, AdvancedRowsShowStepAndMarkByTheirForm) {
    // Traces: on the halves row, 0.75 rounds to position 2 and the up arrow gives 1.5. On row 18,
    // 12 sits at 10 on the fives grid, so up gives 15, down gives 5 and end_scroll writes 10. On
    // row 33, 50 is brought up to 100 and then stepped to 105.
    const AdvancedCase cases[] = {
        {1, "1.5", "1.5", sc::line_up, "2", true},     {1, "2", "2", sc::line_up, "2", true},
        {1, "0", "0", sc::line_down, "0", true},       {1, "0.75", "0.75", sc::line_up, "1.5", true},
        {1, "0.5", "0.5", sc::line_up, "1", false},    {34, "1", "1", sc::line_down, "0.5", true},
        {15, "1", "1", sc::line_down, "0", false},     {16, "1", "1", sc::line_down, "0", true},
        {17, "99", "99", sc::line_up, "100", true},    {18, "12", "12", sc::line_up, "15", true},
        {18, "12", "12", sc::line_down, "5", true},    {20, "20", "20", sc::line_up, "25", false},
        {27, "0", "0", sc::line_up, "1", false},       {31, "10", "10", sc::line_up, "15", true},
        {33, "100", "100", sc::line_down, "100", false}, {33, "100", "100", sc::line_up, "105", true},
        {33, "50", "50", sc::line_up, "105", true},
        // Any other code writes the spinner's position as it is.
        {18, "12", "12", sc::end_scroll, "10", false},
    };
    for (const AdvancedCase& c : cases) {
        // rows() counts from 0, hence the minus one.
        const auto& row = ADVANCED_RESEARCH_DIALOG::rows()[std::size_t(c.row - 1)];
        // The switch is set before each case because, as the switch test below shows, it enables
        // row 33's spinner.
        research(9).set_upgradeable_minors(true);
        ADVANCED_RESEARCH_DIALOG::set_value(research(9), row, std::stod(c.stored));
        std::string shown, after, label;
        // Row 7 is country 9.
        in_advanced(7, [&](Dialog& a) {
            shown = text(a, row.edit_id);
            click(a, row.bar_id, c.code);
            after = text(a, row.edit_id);
            label = text(a, row.label_id);
        });
        EXPECT_EQ(shown, c.shown) << c.row << " " << c.stored;
        EXPECT_EQ(after, c.after) << c.row << " " << c.stored;
        // The stored value must equal the text shown after the click.
        EXPECT_EQ(ADVANCED_RESEARCH_DIALOG::value_of(research(9), row), std::stod(c.after)) << c.row;
        EXPECT_EQ(!label.empty() && label.back() == '*', c.marked_after) << c.row << " " << label;
        // Resetting to the row's default keeps one case's value out of the next.
        ADVANCED_RESEARCH_DIALOG::set_value(research(9), row, row.default_value);
    }
}

TEST_F(ResearchDialogs, AdvancedTableLabelsAndHiddenRow) {
    std::vector<std::string> labels;
    bool row30_visible = true, row30_written = false;
    // Row 30, index 29, shows the raid multiplier; the value 11 is written into it even though the
    // row stays hidden.
    research(1).set_raid_multiplier(11);
    // Row 0 is country 1.
    in_advanced(0, [&](Dialog& a) {
        for (const auto& r : ADVANCED_RESEARCH_DIALOG::rows()) labels.push_back(text(a, r.label_id));
        row30_visible = a.control<platform::Control>(ADVANCED_RESEARCH_DIALOG::rows()[29].edit_id).visible();
        row30_written = text(a, ADVANCED_RESEARCH_DIALOG::rows()[29].edit_id) == "11";
    });
    EXPECT_EQ(labels[0], "INFANTRY_WEAPONS");
    // Some labels carry a percent suffix, either "(%)" or " %", as the expected texts show.
    EXPECT_EQ(labels[20], "ARTILLERY_WEAPONS (%)");
    EXPECT_EQ(labels[22], "LEVEL-1 (%)");
    EXPECT_EQ(labels[27], "ADVANCED_RESEARCH_TEXT_11 %");
    EXPECT_EQ(labels[29], "ADVANCED_RESEARCH_TEXT_13*");
    EXPECT_EQ(labels[33], "AMPHIBIOUS_WARFARE");
    EXPECT_FALSE(row30_visible);
    EXPECT_TRUE(row30_written);
}

TEST_F(ResearchDialogs, TheMinorsSwitchIsForMinorsAndEnablesTheRelativeCost) {
    // Country 2 on row 1 is a major and country 10 on row 8 is a minor; both start with the switch
    // on.
    research(2).set_upgradeable_minors(true);
    research(10).set_upgradeable_minors(true);
    struct Seen {
        bool enabled, checked, cost_enabled;
        std::string caption;
    };
    const auto look = [this](int row) {
        Seen s{};
        in_advanced(row, [&](Dialog& a) {
            s.enabled = a.control<platform::CheckBox>(ADVANCED_RESEARCH_DIALOG::check_id).enabled();
            s.checked = a.control<platform::CheckBox>(ADVANCED_RESEARCH_DIALOG::check_id).checked();
            s.cost_enabled = a.control<platform::Control>(ADVANCED_RESEARCH_DIALOG::rows()[32].bar_id).enabled();
            s.caption = text(a, ADVANCED_RESEARCH_DIALOG::check_id);
        });
        return s;
    };
    const Seen major = look(1), minor = look(8);
    // Showing a major turns the switch off in the record itself, not only in the dialog.
    EXPECT_FALSE(research(2).upgradeable_minors()) << "showing a major clears it";
    EXPECT_FALSE(major.enabled);
    EXPECT_FALSE(major.checked);
    EXPECT_FALSE(major.cost_enabled);
    EXPECT_EQ(major.caption, "ADVANCED_RESEARCH_TEXT_15");
    EXPECT_TRUE(minor.enabled);
    EXPECT_TRUE(minor.checked);
    EXPECT_TRUE(minor.cost_enabled);
    // When ticked, the switch's caption carries the mark.
    EXPECT_EQ(minor.caption, "ADVANCED_RESEARCH_TEXT_15*");
    // A click unticks it, disables the row and takes the mark away.
    std::string caption;
    bool cost_enabled = true;
    in_advanced(8, [&](Dialog& a) {
        a.control<platform::CheckBox>(ADVANCED_RESEARCH_DIALOG::check_id).user_click();
        caption = text(a, ADVANCED_RESEARCH_DIALOG::check_id);
        cost_enabled = a.control<platform::Control>(ADVANCED_RESEARCH_DIALOG::rows()[32].edit_id).enabled();
        // A disabled spinner sends nothing.
        click(a, ADVANCED_RESEARCH_DIALOG::rows()[32].bar_id, sc::line_up);
    });
    EXPECT_FALSE(research(10).upgradeable_minors());
    EXPECT_EQ(caption, "ADVANCED_RESEARCH_TEXT_15");
    EXPECT_FALSE(cost_enabled);
    // The relative cost keeps the 100 it had before the dialog opened.
    EXPECT_EQ(research(10).relative_cost(), 100);
}

TEST_F(ResearchDialogs, AdvancedGroupsCopyTheirFieldsAndWholeArraysApart) {
    // Countries 1, 8, 9 and 12 get distinct data. For example, country 8's relative cost is 140
    // and its switch is on because 8 is above 7.
    for (std::int32_t id : {1, 8, 9, 12}) {
        RESEARCH& r = research(id);
        for (std::int32_t t = 0; t < 18; ++t) {
            r.combat_target_values_increment_array()->put(0.5f * float((id + t) % 5), t);
            r.increment_array()->put((id * 3 + t) % 7, t);
        }
        for (std::int32_t l = 1; l <= 5; ++l) r.progression_array()->put(id + l, l);
        r.set_artillery_accuracy_loss(id);
        r.set_initial_dive(id + 1);
        r.set_raid_multiplier(id + 2);
        r.set_initial_bombardment(id + 3);
        r.set_relative_cost(100 + 5 * id);
        r.set_upgradeable_minors(id > 7);
    }
    const auto before = [&](std::int32_t id) { return model::deep_copy(country(campaign(), id).research()); };
    // The snapshots are taken before the apply; the checks compare against them, not against the
    // live records.
    const Ref<RESEARCH> source = before(8), nine = before(9), twelve = before(12);
    // Apply Data from country 8 (row 6) to 9 and 12 (rows 7, 10): groups 0,
    // 2, 5 and 8.
    in_advanced(6, [&](Dialog& a) { apply_through(a, ADVANCED_RESEARCH_DIALOG::apply_id, {7, 10}, {0, 2, 5, 8}); });
    // Rows 6, 7 and 10 are countries 8, 9 and 12.
    for (std::int32_t id : {9, 12}) {
        RESEARCH& r = research(id);
        const Ref<RESEARCH> was = id == 9 ? nine : twelve;
        // Whole arrays are copied: equal in value but not the same object, so each receiver owns
        // its own array.
        EXPECT_TRUE(model::deep_equal(r.combat_target_values_increment_array(),
                                      source->combat_target_values_increment_array()));
        EXPECT_NE(r.combat_target_values_increment_array().get(),
                  research(8).combat_target_values_increment_array().get());
        EXPECT_NE(r.progression_array().get(), research(8).progression_array().get());
        EXPECT_TRUE(model::deep_equal(r.progression_array(), source->progression_array()));
        // Only increment entries 7 and 8 come from the source; the other entries keep the
        // receiver's values.
        for (std::int32_t t = 0; t < 18; ++t)
            EXPECT_EQ(r.increment_array()->item(t), (t == 7 || t == 8 ? source : was)->increment_array()->item(t))
                << id << " " << t;
        EXPECT_EQ(r.relative_cost(), source->relative_cost());
        EXPECT_EQ(r.upgradeable_minors(), source->upgradeable_minors());
        // Fields of groups that were not chosen keep the receiver's values.
        EXPECT_EQ(r.artillery_accuracy_loss(), was->artillery_accuracy_loss());
        EXPECT_EQ(r.initial_dive(), was->initial_dive());
        EXPECT_EQ(r.initial_bombardment(), was->initial_bombardment());
    }
    // A later change of the source reaches no copy.
    research(8).progression_array()->put(99, 1);
    // Country 9 still holds the value copied before the source changed.
    EXPECT_EQ(research(9).progression_array()->item(1), source->progression_array()->item(1));
    // Restore Defaults of groups 4, 6 and 7 on country 1 (preselected).
    in_advanced(0, [&](Dialog& a) { apply_through(a, ADVANCED_RESEARCH_DIALOG::restore_id, {}, {4, 6, 7}); });
    // The restored fields are compared with a new record, which holds the defaults.
    const Ref<RESEARCH> fresh = RESEARCH::make();
    EXPECT_EQ(research(1).artillery_accuracy_loss(), fresh->artillery_accuracy_loss());
    EXPECT_EQ(research(1).initial_dive(), fresh->initial_dive());
    EXPECT_EQ(research(1).raid_multiplier(), fresh->raid_multiplier());
    EXPECT_EQ(research(1).initial_bombardment(), fresh->initial_bombardment());
    EXPECT_EQ(research(1).increment_array()->item(6), fresh->increment_array()->item(6));
    EXPECT_EQ(research(1).increment_array()->item(3), fresh->increment_array()->item(3));
    // Country 1 keeps its 100 + 5 × 1.
    EXPECT_EQ(research(1).relative_cost(), 105) << "group 8 was not chosen";
}

// Each row gives a target, how many of its six value rows show, its first three labels, and the
// frame caption; the caption changes from target 19 on.
TEST_F(ResearchDialogs, UpgradeTargetsShowTheirRowsLabelsAndCaption) {
    struct Row {
        int target;
        int visible_rows;
        std::vector<std::string> labels;
        const char* caption;
    };
    const Row rows[] = {
        {1, 3, {"INFANTRY_WEAPONS", "ANTI_TANK_WEAPONS", "MOTORIZATION"}, "UPGRADES_TEXT_3"},
        {5, 3, {"LONG_RANGE_AIRCRAFT", "INFANTRY_WEAPONS", "ANTI_TANK_WEAPONS"}, "UPGRADES_TEXT_3"},
        {7, 2, {"ANTI_AIRCRAFT_RADAR", "MOTORIZATION", ""}, "UPGRADES_TEXT_3"},
        {12, 3, {"ANTI_TANK_WEAPONS", "LONG_RANGE_AIRCRAFT", "GUN_LAYING_RADAR"}, "UPGRADES_TEXT_3"},
        {18, 1, {"ADVANCED_SUBS", "", ""}, "UPGRADES_TEXT_3"},
        {19, 1, {"ANTI_AIRCRAFT_RADAR", "", ""}, "UPGRADES_TEXT_4"},
        {26, 1, {"ANTI_AIRCRAFT_RADAR", "", ""}, "UPGRADES_TEXT_4"},
    };
    for (const Row& r : rows) {
        int visible = 0;
        std::vector<std::string> labels, edits;
        std::string caption;
        // Row 0 is country 1, and the target sits on row target - 1.
        in_upgrades(0, r.target - 1, [&](Dialog& u) {
            for (int k = 1; k <= 6; ++k) {
                if (u.control<platform::Control>(UPGRADES_DIALOG::edit_id(k)).visible()) ++visible;
                if (k <= 3) labels.push_back(text(u, UPGRADES_DIALOG::label_id(k)));
                if (k <= 3) edits.push_back(text(u, UPGRADES_DIALOG::edit_id(k)));
            }
            caption = text(u, UPGRADES_DIALOG::value_frame);
        });
        EXPECT_EQ(visible, r.visible_rows) << r.target;
        EXPECT_EQ(labels, r.labels) << r.target;
        EXPECT_EQ(caption, r.caption) << r.target;
        // Visible boxes show the default entry and hidden ones show empty text. For example,
        // target 7 shows 5 × 8 = 40 and 5 × 9 = 45.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(edits[std::size_t(k - 1)], k <= r.visible_rows ? std::to_string(default_upgrade(r.target, k)) : "")
                << r.target << " " << k;
    }
}

// Steps start from the spinner's position, which is 30 for 33 on the fives grid: up gives 35, down
// 25 and end_scroll 30. 250 is held at 100 and goes to 95 down. -7 gives 5 up and 0 down.
TEST_F(ResearchDialogs, StoredUpgradeValuesStepFromTheirSpinnerPosition) {
    struct Row {
        std::int32_t stored;
        int code;
        const char* after;
    };
    const Row rows[] = {{33, sc::line_up, "35"}, {33, sc::line_down, "25"}, {250, sc::line_up, "100"},
                        {250, sc::line_down, "95"}, {-7, sc::line_up, "5"}, {-7, sc::line_down, "0"},
                        {100, sc::line_up, "100"}, {0, sc::line_down, "0"},
                        // Any other code writes the spinner's position as it is.
                        {33, sc::end_scroll, "30"}, {250, sc::thumb_position, "100"}};
    for (const Row& r : rows) {
        research(3).upgrade_list()->i_th(10)->put(r.stored, 1);
        std::string shown, after, label;
        // Row 2 is country 3, and target row 9 is target 10.
        in_upgrades(2, 9, [&](Dialog& u) {
            shown = text(u, UPGRADES_DIALOG::edit_id(1));
            click(u, UPGRADES_DIALOG::bar_id(1), r.code);
            after = text(u, UPGRADES_DIALOG::edit_id(1));
            label = text(u, UPGRADES_DIALOG::label_id(1));
        });
        EXPECT_EQ(shown, std::to_string(r.stored));
        EXPECT_EQ(after, r.after) << r.stored;
        EXPECT_EQ(research(3).upgrade_list()->i_th(10)->item(1), std::stoi(r.after)) << r.stored;
        // The label is marked when the value differs from default_upgrade(10, 1), which is 5 × 11
        // = 55.
        EXPECT_EQ(label, std::stoi(r.after) == default_upgrade(10, 1) ? "HEAVY_TANKS" : "HEAVY_TANKS*") << r.stored;
    }
}

TEST_F(ResearchDialogs, UpgradesRestoreAndApplyCopyWholeEntries) {
    // Value 3 of entry 6 lies beyond the rows that target 6 shows, so only a whole-entry copy
    // carries it.
    research(2).upgrade_list()->i_th(6)->put(55, 3);  // beyond target 6's rows
    research(2).upgrade_list()->i_th(6)->put(40, 1);
    research(4).upgrade_list()->i_th(20)->put(90, 1);
    // Apply Changes from country 2 to 3 and 4: targets 6 and 20.
    in_upgrades(1, 0, [&](Dialog& u) { apply_through(u, UPGRADES_DIALOG::apply_id, {2, 3}, {5, 19}); });
    // The apply ran from row 1, country 2, to rows 2 and 3, countries 3 and 4; groups 5 and 19 are
    // targets 6 and 20.
    for (std::int32_t id : {3, 4}) {
        EXPECT_TRUE(model::deep_equal(research(id).upgrade_list()->i_th(6), research(2).upgrade_list()->i_th(6))) << id;
        EXPECT_NE(research(id).upgrade_list()->i_th(6).get(), research(2).upgrade_list()->i_th(6).get()) << id;
        // Country 2's entry 20 is still the default, so the copy replaces country 4's 90.
        EXPECT_EQ(research(id).upgrade_list()->i_th(20)->item(1), default_upgrade(20, 1)) << id;
    }
    // Country 5 was not ticked, so its entry keeps the default value.
    EXPECT_EQ(research(5).upgrade_list()->i_th(6)->item(1), default_upgrade(6, 1));
    // Restore Defaults preselects country 4 and target 6: closed at once,
    // it restores exactly that entry.
    in_upgrades(3, 5, [&](Dialog& u) { apply_through(u, UPGRADES_DIALOG::restore_id, {}, {}); });
    // Row 3 is country 4 and target row 5 is target 6. With nothing ticked, the preselection alone
    // decides what is restored.
    EXPECT_TRUE(model::deep_equal(research(4).upgrade_list()->i_th(6), defaults.upgrade_list->i_th(6)));
    // The restored entry is a copy, not the defaults' own array.
    EXPECT_NE(research(4).upgrade_list()->i_th(6).get(), defaults.upgrade_list->i_th(6).get());
    // Country 3 keeps the 55 it received from country 2, because the restore reached country 4
    // only.
    EXPECT_EQ(research(3).upgrade_list()->i_th(6)->item(3), 55);
}

TEST_F(ResearchDialogs, ShortUpgradeListsStayUntilAValueIsWritten) {
    // Countries 1 to 6 get 24 entries, each value one above its default.
    for (std::int32_t id = 1; id <= 6; ++id) research(id).set_upgrade_list(upgrade_list(24, 1));
    const auto before = model::deep_copy(campaign());
    std::vector<std::string> shown;
    // Target rows 24 and 25 are targets 25 and 26, beyond the short list; they show 0, and the
    // deep comparison shows they create nothing.
    in_upgrades(0, 24, [&](Dialog& u) {
        shown.push_back(text(u, UPGRADES_DIALOG::edit_id(1)));
        u.control<platform::ListBox>(UPGRADES_DIALOG::target_list).user_click(25);
        shown.push_back(text(u, UPGRADES_DIALOG::edit_id(1)));
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "0"}));
    EXPECT_TRUE(model::deep_equal(before, campaign()));
    // Writing a value of target 26 extends country 1's list to 26 entries. The new entry gets the
    // stepped 5, entry 25 is all zeros, and entry 24 keeps its 26.
    in_upgrades(0, 25, [&](Dialog& u) { click(u, UPGRADES_DIALOG::bar_id(1), sc::line_up); });
    ASSERT_EQ(research(1).upgrade_list()->count(), 26);
    EXPECT_EQ(research(1).upgrade_list()->i_th(26)->item(1), 5);
    EXPECT_EQ(research(1).upgrade_list()->i_th(25)->item(1), 0);
    EXPECT_EQ(research(1).upgrade_list()->i_th(24)->item(1), default_upgrade(24, 1) + 1);
    // Only the list of the country written to grows.
    EXPECT_EQ(research(2).upgrade_list()->count(), 24);
    // Apply Changes of target 25 from the short list of country 2 gives
    // zeros, and brings the target lists to 26.
    research(3).set_upgrade_list(upgrade_list(26, 0));
    // Row 1 is the source, country 2, whose short list lacks target 25 (group 24); row 2 is
    // country 3.
    in_upgrades(1, 0, [&](Dialog& u) { apply_through(u, UPGRADES_DIALOG::apply_id, {2}, {24}); });
    EXPECT_EQ(research(3).upgrade_list()->i_th(25)->item(2), 0);
    EXPECT_EQ(research(3).upgrade_list()->count(), 26);
}

TEST_F(ResearchDialogs, EscapeAfterAnApplyKeepsTheCopies) {
    // Every mobilised country is ready, so that the country data dialog
    // shows without a question.
    for (std::int32_t id = 1; id <= 65; ++id) {
        COUNTRY& k = country(campaign(), id);
        // Mobilization of 100 marks a country as prepared for war, and such a country gets a
        // capital at (0, 0) if it has none.
        k.set_prepared_for_war(k.mobilization() == 100);
        if (k.mobilization() == 100 && k.capitals_list()->is_empty()) k.capitals_list()->extend(MAP_POSITION::make(0, 0));
    }
    research(1).set_initial_dive(45);
    bool walked = false;
    // Button 1967 of the country data dialog opens the research dialog. The apply there copies
    // group 6 from country 1 to rows 6 and 7, countries 8 and 9, and each dialog is then left by
    // Escape.
    driver.then([&](Dialog& c) {
        in_next_dialog(headless, c, 1967, [&](Dialog& r) {
            in_next_dialog(headless, r, RESEARCH_DIALOG::advanced_id, [&](Dialog& a) {
                apply_through(a, ADVANCED_RESEARCH_DIALOG::apply_id, {6, 7}, {6});
                a.user_press_escape();
                walked = true;
            });
            r.user_press_escape();
        });
    });
    driver.press_escape();
    driver.open(cmd::edit_country_data);
    EXPECT_TRUE(walked);
    // Escape does not undo the copied 45, and country 10, which was not ticked, keeps 20.
    EXPECT_EQ(research(8).initial_dive(), 45);
    EXPECT_EQ(research(9).initial_dive(), 45);
    EXPECT_EQ(research(10).initial_dive(), 20);
    // Escape and the close box on the apply dialog choose nothing.
    driver.then([this](Dialog& d) {
        // A country is ticked and then the apply dialog is escaped, so the restore it belongs to
        // must change nothing.
        headless.script_dialog([](Dialog& a) {
            static_cast<shell::APPLY_DIALOG&>(a).apply_list1.user_click(9);
            a.user_press_escape();
        });
        d.control<platform::PushButton>(RESEARCH_DIALOG::restore_id).user_click();
    });
    // This is set after the steps are queued but before the dialog opens, so it is in place when
    // Restore runs.
    research(1).chit_array()->put(2, 0);
    driver.press_escape();
    open_research();
    // The chits survive, because the escaped apply dialog chose nothing.
    EXPECT_EQ(research(1).chit_array()->item(0), 2);
}

}  // namespace
}  // namespace dialogs_test
