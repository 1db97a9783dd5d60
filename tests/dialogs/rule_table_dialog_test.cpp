// The rule table dialogs: the step, mark and display rules as tables, and the
// combat dialog driven as the designer would.
#include "campaign_files/door_checks.hpp"
#include "dialogs/rule_tables/combat_dialog.hpp"
#include "dialogs/framework/rule_fields.hpp"
#include "dialogs/rule_tables/movement_cost_dialog.hpp"
#include "dialogs/rule_tables/naval_damage_dialog.hpp"
#include "dialogs/rule_tables/reinforce_reformation_dialog.hpp"
#include "dialogs/rule_tables/resource_dialog.hpp"
#include "dialogs/rule_tables/terrain_dialog.hpp"
#include "model/records/resource_struct.hpp"
#include "model/records/reinforce_reformation_struct.hpp"
#include "model/records/damage_struct.hpp"
#include "model/records/terrain_struct.hpp"
#include "fixture.hpp"

namespace dialogs_test {
namespace {

using dialogs::COMBAT_DIALOG;
using dialogs::DisplayForm;
namespace sc = platform::scroll_code;

// step_position must clamp the position into the range before moving it, move by one for the two
// arrow codes, and leave the clamped position alone for every other code.
TEST(StepRule, ArrowsMoveOneWithinTheRangeAndOtherCodesKeepThePosition) {
    struct Row {
        std::int32_t minimum, maximum, position;
        int code;
        std::int32_t expected;
    };
    // The out-of-range rows show that clamping comes first. 150 in 0..100 becomes 100, so up stays
    // at 100 and down gives 99. -3 in 0..10 becomes 0, so down stays at 0 and up gives 1. Codes 2
    // to 8 return the position unchanged, even at the maximum.
    const Row rows[] = {
        {0, 20, 10, sc::line_up, 11}, {0, 20, 10, sc::line_down, 9}, {0, 20, 20, sc::line_up, 20},
        {0, 20, 0, sc::line_down, 0}, {0, 100, 150, sc::line_up, 100}, {0, 100, 150, sc::line_down, 99},
        {0, 10, -3, sc::line_down, 0}, {0, 10, -3, sc::line_up, 1}, {0, 5, 5, 2, 5}, {0, 5, 3, 3, 3},
        {0, 5, 3, 4, 3}, {0, 5, 3, 5, 3}, {0, 5, 3, 6, 3}, {0, 5, 3, 7, 3}, {0, 5, 3, 8, 3},
    };
    // Streaming the row into the failure message names the row that failed, since all rows share
    // one assertion.
    for (const Row& r : rows)
        EXPECT_EQ(dialogs::step_position(r.minimum, r.maximum, r.position, r.code), r.expected)
            << r.minimum << ".." << r.maximum << " at " << r.position << " code " << r.code;
}

// marked_label must add the asterisk for a changed value and strip it for an unchanged one, never
// doubling it. differs_from_default must compare a default built with true at float precision, and
// must never report a difference when there is no default.
TEST(MarkRule, OneMarkAtMostAndRealsComparedAsFloats) {
    EXPECT_EQ(dialogs::marked_label("Attack", true), "Attack*");
    EXPECT_EQ(dialogs::marked_label("Attack*", true), "Attack*");
    EXPECT_EQ(dialogs::marked_label("Attack*", false), "Attack");
    EXPECT_EQ(dialogs::marked_label("Attack", false), "Attack");
    // An empty label stays empty whichever way it is marked.
    EXPECT_EQ(dialogs::marked_label("", false), "");
    // 0.1 as a double and as a float differ, but not as the stored float.
    EXPECT_FALSE(dialogs::differs_from_default(double(0.1f), dialogs::DefaultOf::fixed(0.1, true)));
    // 0.15 differs from 0.1 even as a float, so it counts as changed.
    EXPECT_TRUE(dialogs::differs_from_default(0.15, dialogs::DefaultOf::fixed(0.1, true)));
    // A plain integer default of 5 makes 4 a changed value.
    EXPECT_TRUE(dialogs::differs_from_default(4, dialogs::DefaultOf::fixed(5)));
    // With DefaultOf::none() there is nothing to compare against, so no value is reported as
    // differing.
    EXPECT_FALSE(dialogs::differs_from_default(4, dialogs::DefaultOf::none()));
}

// Each row must round-trip. text_of turns the position into the text, value_of reads the text
// back, and position_of lands on the same position. A twentieths form shows position p as p/20, or
// -p/20 when negated, so 11 shows "0.55" and 6 negated shows "-0.3". times(n) shows p·n, so
// times(5) at 3 shows "15".
TEST(DisplayForms, EachFormWritesAndReadsItsTexts) {
    struct Row {
        DisplayForm form;
        std::int32_t position;
        std::string text;
    };
    const Row rows[] = {
        {DisplayForm::twentieths(), 0, "0"},      {DisplayForm::twentieths(), 20, "1"},
        {DisplayForm::twentieths(), 10, "0.5"},   {DisplayForm::twentieths(), 11, "0.55"},
        {DisplayForm::twentieths(), 1, "0.05"},   {DisplayForm::twentieths(true), 1, "-0.05"},
        {DisplayForm::twentieths(true), 20, "-1"}, {DisplayForm::twentieths(true), 6, "-0.3"},
        {DisplayForm::integer(), 7, "7"},         {DisplayForm::times(10), 4, "40"},
        {DisplayForm::times(5), 3, "15"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.form.text_of(r.position), r.text) << r.position;
        // This is an ASSERT and not an EXPECT because the next line dereferences the optional that
        // value_of returns.
        ASSERT_TRUE(r.form.value_of(r.text)) << r.text;
        EXPECT_EQ(r.form.position_of(*r.form.value_of(r.text)), r.position) << r.text;
    }
    // A text_per_value form shows position p as the p-th text of its list, and value_of returns
    // that index as the value.
    DisplayForm words{DisplayForm::Kind::text_per_value, 1, false, {"None", "+ 1", "+ 2"}, 0};
    EXPECT_EQ(words.text_of(2), "+ 2");
    EXPECT_EQ(words.value_of("+ 1"), 1.0);
    // Texts that are no value of the field store nothing.
    for (const char* bad : {"", "abc", "1.5x", "-"}) {
        EXPECT_FALSE(DisplayForm::twentieths().value_of(bad)) << bad;
        EXPECT_FALSE(DisplayForm::integer().value_of(bad)) << bad;
    }
    // The integer form rejects a fractional text instead of rounding it.
    EXPECT_FALSE(DisplayForm::integer().value_of("0.5"));
    // 0.33 sits at the nearest twentieth; the negated form counts the other way.
    EXPECT_EQ(DisplayForm::twentieths().position_of(0.33), 7);
    // The negated form shows position p as -p/20, so the value 0.5 sits at position -10.
    EXPECT_EQ(DisplayForm::twentieths(true).position_of(0.5), -10);
}

// shortest_real must give text that strtof reads back to the very same float, and no longer than
// that needs.
TEST(DisplayForms, RealsShowTheShortestTextThatReadsBackExactly) {
    // The list mixes short values with ones that need many digits. 16777217.0f is already rounded
    // to a float by the literal, so the test compares against the float that is actually held.
    for (float v : {0.35f, 1.0f, -0.5f, 40.0f, 0.123456789f, 1.0f / 3.0f, 16777217.0f, 1e-7f}) {
        const std::string text = dialogs::shortest_real(v);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    }
    // The shortest text drops float noise such as 0.34999999 and prints a whole number without a
    // decimal point.
    EXPECT_EQ(dialogs::shortest_real(0.35f), "0.35");
    EXPECT_EQ(dialogs::shortest_real(-0.5f), "-0.5");
    EXPECT_EQ(dialogs::shortest_real(40.0f), "40");
}

// The default combat table: value i is 0.05 i for the allotments, 9 minus
// the bonus for the rest; the campaign's differs in values 1, 9 and 18.
class CombatDialog : public DialogTest, public dialogs::RuleDefaults {
protected:
    // The fixture builds the 18 default values, and a campaign list equal to them except at
    // indexes 1, 9 and 18. It then installs itself as the defaults provider, so the dialog marks
    // labels against default_tables below.
    CombatDialog() {
        defaults.combat_list = model::GAME_LIST<float>::make();
        auto list = model::LINKED_LIST<float>::make();
        for (int i = 1; i <= 18; ++i) {
            // Worked values: i = 3 gives 0.15, i = 9 gives -0.45, i = 13 gives 1, and i = 18 gives
            // 6.
            const float d = i <= 11 ? (i == 9 || i == 10 ? -0.05f : 0.05f) * float(i) : float(i - 12);
            defaults.combat_list->extend(d);
            list->extend(d);
        }
        // put_i_th takes the value first and a one-based index second. Index 1 becomes 0.5 against
        // its default of 0.05.
        list->put_i_th(0.5f, 1);
        // This value needs nine significant digits to read back exactly, so it tests that showing
        // it does not round it.
        list->put_i_th(0.123456789f, 9);
        list->put_i_th(100.0f, 18);
        campaign()->set_combat_list(list);
        // Without this the dialog would have no defaults to compare against, and no label could be
        // marked.
        editor.context.defaults = this;
    }
    campaign_files::DefaultTables default_tables() override { return defaults; }

    // Indexes are one-based, matching i_th and the dialog's ids.
    float value(int i) { return campaign()->combat_list()->i_th(i); }
    // Label i shows COMBAT_TEXT_(i+2) plus an asterisk when value i differs from its default. For
    // example, label 1 is "COMBAT_TEXT_3".
    std::string label(int i) {
        return driver.control<platform::StaticText>("combat_dialog", COMBAT_DIALOG::label_id(i)).text();
    }
    std::string edit(int i) {
        return driver.control<platform::EditBox>("combat_dialog", COMBAT_DIALOG::edit_id(i)).text();
    }

    campaign_files::DefaultTables defaults;
};

TEST_F(CombatDialog, ShowsValuesUnchangedWithTheirMarks) {
    // The driver queues actions and plays them when the dialog opens, so this escape closes it at
    // once and open returns cancel.
    driver.press_escape();
    EXPECT_EQ(driver.open(cmd::edit_combat_data), platform::answer::cancel);
    EXPECT_EQ(edit(1), "0.5");
    EXPECT_EQ(label(1), "COMBAT_TEXT_3*");
    EXPECT_EQ(label(2), "COMBAT_TEXT_4");
    // Nine digits are kept: showing changes nothing.
    EXPECT_EQ(value(9), 0.123456789f);
    // Value 9 is marked because 0.123456789f differs from the default -0.45.
    EXPECT_EQ(label(9), "COMBAT_TEXT_11*");
    EXPECT_EQ(edit(18), "100");
    // Value 17 equals its default of 5, so it carries no mark.
    EXPECT_EQ(label(17), "COMBAT_TEXT_19");
}

// Stepping value 1 up twelve times from position 10 (0.5) stops at position 20, which shows "1".
// Value 10 is negated, so down moves from position 10 (-0.5) to 0. Value 18 up stays at 100, and
// two steps down give 98.
TEST_F(CombatDialog, FirstAndLastRowsSteppedToBothEnds) {
    // Value 1 from 0.5 up past 1; value 10 (negated) down past 0 and up to -1;
    // value 18 up past 100 and down.
    driver.step(COMBAT_DIALOG::bar_id(1), sc::line_up, 12)
        .then([](platform::Dialog& d) { EXPECT_EQ(d.control<platform::EditBox>(COMBAT_DIALOG::edit_id(1)).text(), "1"); })
        .step(COMBAT_DIALOG::bar_id(10), sc::line_down, 30)
        .step(COMBAT_DIALOG::bar_id(18), sc::line_up)
        .step(COMBAT_DIALOG::bar_id(18), sc::line_down, 2)
        .press_ok();
    driver.open(cmd::edit_combat_data);
    EXPECT_EQ(value(1), 1.0f);
    // 1 still differs from the default 0.05, so the mark stays.
    EXPECT_EQ(label(1), "COMBAT_TEXT_3*");
    EXPECT_EQ(value(10), 0.0f);
    EXPECT_EQ(edit(10), "0");
    // 0 differs from the default -0.5, so label 12 is marked.
    EXPECT_EQ(label(10), "COMBAT_TEXT_12*");
    EXPECT_EQ(value(18), 98.0f);
    EXPECT_EQ(label(18), "COMBAT_TEXT_20*");

    // For the negated value 10, up raises the position, so 25 steps from 0 stop at position 20,
    // which is -1. Value 1 goes down from position 20 to 0.
    driver.step(COMBAT_DIALOG::bar_id(10), sc::line_up, 25).step(COMBAT_DIALOG::bar_id(1), sc::line_down, 25).press_ok();
    driver.open(cmd::edit_combat_data);
    EXPECT_EQ(value(10), -1.0f);
    EXPECT_EQ(edit(10), "-1");
    EXPECT_EQ(value(1), 0.0f);
    EXPECT_EQ(label(1), "COMBAT_TEXT_3*");

    // Back to the default: the mark goes, and only one was ever there.
    driver.step(COMBAT_DIALOG::bar_id(1), sc::line_up).press_ok();
    driver.open(cmd::edit_combat_data);
    // One step up from 0 gives 0.05, which equals the stored default 0.05f, so label 1 loses its
    // asterisk.
    EXPECT_EQ(value(1), 0.05f);
    EXPECT_EQ(label(1), "COMBAT_TEXT_3");
}

// What the dialog offers is what the door takes: every value stepped to
// either end of its bar lands on the end of its row at the door.
TEST_F(CombatDialog, EveryValueSteppedToItsEndsLandsOnTheEndsOfItsDoorRow) {
    // The bounds are taken once from the campaign and used for every row checked below.
    const campaign_files::DoorBounds bounds = campaign_files::door_bounds(*campaign());
    for (const int code : {sc::line_up, sc::line_down}) {
        // Each bar gets 120 steps, which is more than any bar here needs, so every value ends
        // pinned at one end of its bar.
        for (int i = 1; i <= COMBAT_DIALOG::value_count; ++i) driver.step(COMBAT_DIALOG::bar_id(i), code, 120);
        driver.press_ok();
        driver.open(cmd::edit_combat_data);
        for (int i = 1; i <= COMBAT_DIALOG::value_count; ++i) {
            SCOPED_TRACE(i);
            // door_range gives the range accepted for entry i of combat_list. The value shown by
            // the bar's end must equal that range's end.
            const auto range = campaign_files::door_range(model::CAMPAIGN::type_info(), "combat_list", bounds, i);
            ASSERT_TRUE(range);
            // The two values held negative rise toward 0 with the lower arrow.
            const bool negated = i == 9 || i == 10;
            // A plain row reaches its high end with the up arrow. Values 9 and 10 are negated, so
            // for them the down arrow reaches the high end. For example, i = 9 with line_down uses
            // range->high.
            const bool top = (code == sc::line_up) != negated;
            EXPECT_EQ(value(i), float(top ? range->high : range->low));
        }
    }
}

// Every step is stored in the campaign as it happens, so Escape and the close box must keep it
// just as OK does.
TEST_F(CombatDialog, EveryWayOfClosingKeepsTheChangeAndReopeningShowsIt) {
    struct Way {
        const char* name;
        std::function<void(DialogDriver&)> close;
    };
    const Way ways[] = {{"OK", [](DialogDriver& d) { d.press_ok(); }},
                        {"Escape", [](DialogDriver& d) { d.press_escape(); }},
                        {"close box", [](DialogDriver& d) { d.close_box(); }}};
    // The stored value is expected - 11, so the first round expects 13 - 11 = 2.
    int expected = 12;  // value 13 starts at 1 and rises by one each round
    for (const Way& way : ways) {
        driver.step(COMBAT_DIALOG::bar_id(13), sc::line_up, 1);
        // This open plays the queued step and the closing action.
        way.close(driver);
        driver.open(cmd::edit_combat_data);
        ++expected;
        EXPECT_EQ(value(13), float(expected - 11)) << way.name;
        // These checks run inside the reopened dialog. Label 15 (13 + 2) is marked because every
        // value above 1 differs from the default of 1.
        driver.then([&](platform::Dialog& d) {
                  EXPECT_EQ(d.control<platform::EditBox>(COMBAT_DIALOG::edit_id(13)).text(),
                            std::to_string(expected - 11))
                      << way.name;
                  EXPECT_EQ(d.control<platform::StaticText>(COMBAT_DIALOG::label_id(13)).text(), "COMBAT_TEXT_15*")
                      << way.name;
              })
            .press_escape();
        // This open plays the queued checks and the escape. The next round's step is queued
        // afterwards.
        driver.open(cmd::edit_combat_data);
    }
}

// The campaign table has 17 values, one fewer than the dialog needs. The dialog must warn, return
// cancel and change no value.
TEST_F(CombatDialog, AShortTableWarnsAndLeavesTheCampaignAsItWas) {
    auto list = model::LINKED_LIST<float>::make();
    for (int i = 1; i <= 17; ++i) list->extend(0.0f);
    campaign()->set_combat_list(list);
    // The answer is queued in advance so that the single warning box closes without user input.
    headless.answer_box(platform::answer::ok);
    EXPECT_EQ(driver.open(cmd::edit_combat_data), platform::answer::cancel);
    // Exactly one box is shown, so the short table is reported once.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "WARNING:  COMBAT");
    EXPECT_EQ(campaign()->combat_list()->count(), 17);
    for (int i = 1; i <= 17; ++i) EXPECT_EQ(value(i), 0.0f);
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

using dialogs::TERRAIN_DIALOG;
namespace sc = platform::scroll_code;

// Twenty kinds of ground, value k of row r being (r + k) % 9 - 1 in the
// default table; the campaign differs in row 0 value 1 (12, above the range)
// and row 19 value 8.
class TerrainDialog : public DialogTest, public dialogs::RuleDefaults {
protected:
    // The fixture builds 20 default rows, and a campaign copy where row 0's first value is 12 and
    // row 19's last value is 5. It then installs itself as the defaults provider.
    TerrainDialog() {
        defaults.terrain_defence_list = model::GAME_LIST<Ref<model::TERRAIN_STRUCT>>::make();
        auto list = model::LINKED_LIST<Ref<model::TERRAIN_STRUCT>>::make();
        for (int r = 0; r < 20; ++r) {
            defaults.terrain_defence_list->extend(entry(r));
            list->extend(entry(r));
        }
        // i_th is one-based, so i_th(1) is row 0 and i_th(20) is row 19.
        list->i_th(1)->set_tdb(12);
        list->i_th(20)->set_me(5);
        campaign()->set_terrain_defence_list(list);
        editor.context.defaults = this;
    }
    // The seven defence values fall in -1..7 and the last value in 0..8. For example, row 3's
    // first value is (3 + 1) % 9 - 1 = 3, and row 19's last value is 27 % 9 = 0.
    static Ref<model::TERRAIN_STRUCT> entry(int r) {
        auto e = model::make_ref<model::TERRAIN_STRUCT>();
        e->set_tdb((r + 1) % 9 - 1);
        e->set_sdb((r + 2) % 9 - 1);
        e->set_adb((r + 3) % 9 - 1);
        e->set_bdb((r + 4) % 9 - 1);
        e->set_ndb((r + 5) % 9 - 1);
        e->set_cdb((r + 6) % 9 - 1);
        e->set_udb((r + 7) % 9 - 1);
        e->set_me((r + 8) % 9);
        return e;
    }
    campaign_files::DefaultTables default_tables() override { return defaults; }
    // Rows are counted from zero, so one is added for the one-based list.
    model::TERRAIN_STRUCT& row(int r) { return *campaign()->terrain_defence_list()->i_th(r + 1); }
    // This reads the text of a control of any kind, whether edit box, label or check box.
    static std::string text(platform::Dialog& d, int id) { return d.control<platform::Control>(id).text(); }

    campaign_files::DefaultTables defaults;
};

// The first row is selected on opening. Its first value of 12 shows as "12", while the bar is
// clamped to 8, the top of its range. It is marked because row 0's default is 0.
TEST_F(TerrainDialog, OpensOnClearGroundWithItsValuesAndMarks) {
    driver.then([](platform::Dialog& d) {
              auto& list = d.control<platform::ListBox>(TERRAIN_DIALOG::list_id);
              EXPECT_EQ(list.count(), 20);
              EXPECT_EQ(list.selection(), 0);
              EXPECT_EQ(text(d, TERRAIN_DIALOG::edit_id(1)), "12");
              EXPECT_EQ(d.control<platform::ScrollBar>(TERRAIN_DIALOG::bar_id(1)).position(), 8);
              EXPECT_EQ(text(d, TERRAIN_DIALOG::label_id(1)), "TERRAIN_TEXT_3*");
              EXPECT_EQ(text(d, TERRAIN_DIALOG::label_id(2)), "TERRAIN_TEXT_4");
          })
        .press_escape();
    driver.open(cmd::edit_terrain_data);
    // Showing stored the value unchanged, outside the range as it was.
    EXPECT_EQ(row(0).tdb(), 12);
}

// A step down from 12 starts from the clamped position 8 and stores 7. Twelve more steps stop at
// -1. Row 19's value 8 is marked (5 against 0), and its value 1 is unmarked because it equals the
// default (20 % 9 - 1 = 1). Value 8 goes down to 4, then up to the top at 8, and value 7 rises
// from 7 to 8.
TEST_F(TerrainDialog, FirstAndLastRowsSteppedToBothEnds) {
    // Row 0, value 1 at 12: the first step down stores 7; then to -1 and on.
    driver.step(TERRAIN_DIALOG::bar_id(1), sc::line_down)
        .then([this](platform::Dialog&) { EXPECT_EQ(row(0).tdb(), 7); })
        .step(TERRAIN_DIALOG::bar_id(1), sc::line_down, 12)
        .pick(TERRAIN_DIALOG::list_id, 19)
        .then([](platform::Dialog& d) {
            EXPECT_EQ(text(d, TERRAIN_DIALOG::label_id(8)), "TERRAIN_TEXT_10*");
            EXPECT_EQ(text(d, TERRAIN_DIALOG::label_id(1)), "TERRAIN_TEXT_3");
        })
        .step(TERRAIN_DIALOG::bar_id(8), sc::line_down)
        .step(TERRAIN_DIALOG::bar_id(8), sc::line_up, 20)
        .then([](platform::Dialog& d) { EXPECT_EQ(text(d, TERRAIN_DIALOG::label_id(8)), "TERRAIN_TEXT_10*"); })
        .step(TERRAIN_DIALOG::bar_id(7), sc::line_up, 20)
        .press_ok();
    driver.open(cmd::edit_terrain_data);
    EXPECT_EQ(row(0).tdb(), -1);
    // Value 8 ended at the top of its range, 8.
    EXPECT_EQ(row(19).me(), 8);
    EXPECT_EQ(row(19).udb(), 8);
    // Rows between are left as they were.
    for (int r = 1; r < 19; ++r) EXPECT_EQ(row(r).tdb(), entry(r)->tdb()) << r;

    // Back to its default, row 19's entrenchment loses the mark.
    driver.pick(TERRAIN_DIALOG::list_id, 19)
        .step(TERRAIN_DIALOG::bar_id(8), sc::line_down, 8)
        .then([](platform::Dialog& d) { EXPECT_EQ(text(d, TERRAIN_DIALOG::label_id(8)), "TERRAIN_TEXT_10"); })
        .close_box();
    driver.open(cmd::edit_terrain_data);
    // Eight steps down from 8 return row 19's value 8 to its default of 0, and the close box kept
    // that value.
    EXPECT_EQ(row(19).me(), 0);
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

using dialogs::NAVAL_DAMAGE_DIALOG;
namespace sc = platform::scroll_code;

// Seven naval types at trigger 50, losses 2 to 5 by default; the campaign's
// battleship has both losses at 4 and its amphibious transport a trigger of
// 120, above the range.
class NavalDamageDialog : public DialogTest, public dialogs::RuleDefaults {
protected:
    // The fixture builds seven equal rows, and a campaign copy with row 0's losses at 4 and 4 and
    // row 6's trigger at 120. It then installs itself as the defaults provider.
    NavalDamageDialog() {
        defaults.damage_list = model::GAME_LIST<Ref<model::DAMAGE_STRUCT>>::make();
        auto list = model::LINKED_LIST<Ref<model::DAMAGE_STRUCT>>::make();
        for (int r = 0; r < 7; ++r) {
            defaults.damage_list->extend(entry(50, 2, 5));
            list->extend(entry(50, 2, 5));
        }
        list->i_th(1)->set_min_strength_loss(4);
        list->i_th(1)->set_max_strength_loss(4);
        list->i_th(7)->set_trigger(120);
        campaign()->set_damage_list(list);
        editor.context.defaults = this;
    }
    static Ref<model::DAMAGE_STRUCT> entry(int trigger, int least, int most) {
        auto e = model::make_ref<model::DAMAGE_STRUCT>();
        e->set_trigger(trigger);
        e->set_min_strength_loss(least);
        e->set_max_strength_loss(most);
        return e;
    }
    campaign_files::DefaultTables default_tables() override { return defaults; }
    model::DAMAGE_STRUCT& row(int r) { return *campaign()->damage_list()->i_th(r + 1); }
    static std::string text(platform::Dialog& d, int id) { return d.control<platform::Control>(id).text(); }

    campaign_files::DefaultTables defaults;
};

// Bar 0 holds the trigger, bar 1 the least loss and bar 2 the most loss. Row 0's least loss is
// marked because it is 4 against a default of 2.
TEST_F(NavalDamageDialog, TheLeastLossNeverPassesTheMost) {
    using D = NAVAL_DAMAGE_DIALOG;
    driver.then([](platform::Dialog& d) {
              auto& list = d.control<platform::ListBox>(D::list_id);
              ASSERT_EQ(list.count(), 7);
              EXPECT_EQ(list.entry_text(0), "Battleship");
              EXPECT_EQ(list.entry_text(6), "Amphibious Transport");
              EXPECT_EQ(text(d, D::label_ids[1]), "NAVAL_DAMAGE_TEXT_4*");
              EXPECT_EQ(text(d, D::label_ids[0]), "NAVAL_DAMAGE_TEXT_3");
          })
        // Refused both ways while they are equal: the text is rewritten unchanged.
        .step(D::bar_ids[1], sc::line_up)
        .step(D::bar_ids[2], sc::line_down)
        .then([this](platform::Dialog& d) {
            EXPECT_EQ(row(0).min_strength_loss(), 4);
            EXPECT_EQ(row(0).max_strength_loss(), 4);
            // The refused step writes the text back with the unchanged value 4.
            EXPECT_EQ(text(d, D::edit_ids[1]), "4");
        })
        // Accepted once there is room: the most up, then the least follows.
        .step(D::bar_ids[2], sc::line_up, 7)
        .step(D::bar_ids[1], sc::line_up, 9)
        .then([this](platform::Dialog&) {
            // The most loss rises from 4 by seven steps but stops at 10, the top of its range. The
            // least loss then rises to meet it, at 10 too.
            EXPECT_EQ(row(0).max_strength_loss(), 10);
            EXPECT_EQ(row(0).min_strength_loss(), 10);
        })
        // The last row: a trigger above the range steps down to 99.
        .pick(D::list_id, 6)
        .then([](platform::Dialog& d) { EXPECT_EQ(text(d, D::edit_ids[0]), "120"); })
        .step(D::bar_ids[0], sc::line_down)
        .step(D::bar_ids[2], sc::line_down, 9)
        .press_escape();
    driver.open(cmd::edit_naval_damage_data);
    // The trigger of 120 is clamped to 100 before the step, so a single step down stores 99.
    EXPECT_EQ(row(6).trigger(), 99);
    // The most loss of 5 cannot fall below the least loss of 2, so nine steps down stop at 2.
    EXPECT_EQ(row(6).max_strength_loss(), 2);
    EXPECT_EQ(row(6).min_strength_loss(), 2);
    // Rows 1 to 5 keep their default most loss of 5.
    for (int r = 1; r < 6; ++r) EXPECT_EQ(row(r).max_strength_loss(), 5) << r;
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

using D = dialogs::REINFORCE_REFORMATION_DIALOG;
namespace sc = platform::scroll_code;

// Twenty unit types (and the two transports), reformable, costs 50 and 60,
// supply 5, reformation 30 and 40 by default; the campaign's HQ has a
// reinforcement cost of 150 and a reformation delay of 35, its partisans
// are reformable, and its corps are not.
class ReinforceDialog : public DialogTest, public dialogs::RuleDefaults {
protected:
    // The fixture builds 22 default rows, with row 19 not reformable by default. In the campaign
    // copy, row 0 has costs of 150 and 35, and row 1 is not reformable. It then installs itself as
    // the defaults provider. The list shows only the first 20 rows.
    ReinforceDialog() {
        defaults.reinforce_reformation_list = model::GAME_LIST<Ref<model::REINFORCE_REFORMATION_STRUCT>>::make();
        auto list = model::LINKED_LIST<Ref<model::REINFORCE_REFORMATION_STRUCT>>::make();
        for (int r = 0; r < 22; ++r) {
            defaults.reinforce_reformation_list->extend(entry());
            list->extend(entry());
        }
        defaults.reinforce_reformation_list->i_th(20)->set_reformable(false);
        list->i_th(1)->set_reinforce_cost(150);
        list->i_th(1)->set_reformation_delay(35);
        list->i_th(2)->set_reformable(false);
        campaign()->set_reinforce_reformation_list(list);
        editor.context.defaults = this;
    }
    static Ref<model::REINFORCE_REFORMATION_STRUCT> entry() {
        auto e = model::make_ref<model::REINFORCE_REFORMATION_STRUCT>();
        e->set_reformable(true);
        e->set_reinforce_cost(50);
        e->set_elite_reinforce_cost(60);
        e->set_min_supply(5);
        e->set_reformation_cost(30);
        e->set_reformation_delay(40);
        return e;
    }
    campaign_files::DefaultTables default_tables() override { return defaults; }
    model::REINFORCE_REFORMATION_STRUCT& row(int r) { return *campaign()->reinforce_reformation_list()->i_th(r + 1); }
    static std::string text(platform::Dialog& d, int id) { return d.control<platform::Control>(id).text(); }
    static bool enabled(platform::Dialog& d, int id) { return d.control<platform::Control>(id).enabled(); }
    // The function checks that the edit box, bar and label of values 3 to 5 share one enabled
    // state, then returns that state.
    static bool reformation_enabled(platform::Dialog& d) {
        bool all = true, any = false;
        for (int n = 3; n <= 5; ++n)
            for (int id : {D::edit_id(n), D::bar_id(n), D::label_id(n)}) {
                all = all && enabled(d, id);
                any = any || enabled(d, id);
            }
        EXPECT_EQ(all, any) << "the reformation controls are enabled together";
        return all;
    }

    campaign_files::DefaultTables defaults;
};

// The delay of 35 sits at position 3, so one step up gives position 4, shown and stored as 40.
// Because that equals the default, label 5 loses its mark. Ten more steps stop at 100, and the
// reformation cost falls to 0. In row 19, the costs go to 100 and 0.
TEST_F(ReinforceDialog, FirstAndLastRowsSteppedToBothEnds) {
    driver.then([](platform::Dialog& d) {
              EXPECT_EQ(d.control<platform::ListBox>(D::list_id).count(), 20);
              EXPECT_EQ(text(d, D::edit_id(1)), "150");
              EXPECT_EQ(text(d, D::edit_id(5)), "35");
              EXPECT_EQ(text(d, D::label_id(1)), "REINFORCE_REFORMATION_TEXT_4*");
              EXPECT_EQ(text(d, D::label_id(2)), "REINFORCE_REFORMATION_TEXT_5");
          })
        // 150 held at 100: down gives 99; 35 (position 3) up gives 40, the default.
        .step(D::bar_id(1), sc::line_down)
        .step(D::bar_id(5), sc::line_up)
        .then([this](platform::Dialog& d) {
            EXPECT_EQ(row(0).reinforce_cost(), 99);
            EXPECT_EQ(row(0).reformation_delay(), 40);
            EXPECT_EQ(text(d, D::label_id(5)), "REINFORCE_REFORMATION_TEXT_9");
        })
        .step(D::bar_id(5), sc::line_up, 10)
        .step(D::bar_id(4), sc::line_down, 10)
        .pick(D::list_id, 19)
        .step(D::bar_id(1), sc::line_up, 60)
        .step(D::bar_id(2), sc::line_down, 70)
        .press_ok();
    driver.open(cmd::edit_reinforce_reformation_data);
    EXPECT_EQ(row(0).reformation_delay(), 100);
    EXPECT_EQ(row(0).reformation_cost(), 0);
    EXPECT_EQ(row(19).reinforce_cost(), 100);
    EXPECT_EQ(row(19).elite_reinforce_cost(), 0);
    // The transports are never touched.
    EXPECT_EQ(row(20).reinforce_cost(), 50);
    EXPECT_EQ(row(21).reformation_delay(), 40);
}

// Ticking the switch stores reformable at once and enables or disables values 3 to 5. The mark
// follows the default, which is true for row 1. On row 19, the switch and the reformation values
// stay disabled whatever the record holds.
TEST_F(ReinforceDialog, TheSwitchEnablesTheReformationValuesExceptOnPartisans) {
    driver.then([](platform::Dialog& d) { EXPECT_TRUE(reformation_enabled(d)); })
        .pick(D::list_id, 1)
        .then([](platform::Dialog& d) {
            EXPECT_FALSE(d.control<platform::CheckBox>(D::check_id).checked());
            EXPECT_FALSE(reformation_enabled(d));
            EXPECT_EQ(text(d, D::check_id), "REINFORCE_REFORMATION_TEXT_6*");
        })
        .tick(D::check_id)
        .then([this](platform::Dialog& d) {
            EXPECT_TRUE(row(1).reformable());
            EXPECT_TRUE(reformation_enabled(d));
            EXPECT_EQ(text(d, D::check_id), "REINFORCE_REFORMATION_TEXT_6");
        })
        .tick(D::check_id)
        .then([this](platform::Dialog& d) {
            EXPECT_FALSE(row(1).reformable());
            EXPECT_FALSE(reformation_enabled(d));
            // The values stay in the record.
            EXPECT_EQ(row(1).min_supply(), 5);
        })
        // Partisans: reformable in the campaign, yet switch and values disabled;
        // the reinforcement values stay editable.
        .pick(D::list_id, 19)
        .then([](platform::Dialog& d) {
            EXPECT_TRUE(d.control<platform::CheckBox>(D::check_id).checked());
            EXPECT_FALSE(enabled(d, D::check_id));
            EXPECT_FALSE(reformation_enabled(d));
            EXPECT_TRUE(enabled(d, D::edit_id(1)) && enabled(d, D::bar_id(2)));
            EXPECT_EQ(text(d, D::check_id), "REINFORCE_REFORMATION_TEXT_6*");
        })
        .press_escape();
    driver.open(cmd::edit_reinforce_reformation_data);
    // The tick was stored when it happened, so Escape keeps row 1 not reformable.
    EXPECT_FALSE(row(1).reformable());
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

using dialogs::RESOURCE_DIALOG;
namespace sc = platform::scroll_code;

// Seven kinds of resource at value 3, strength 8 by default; the campaign's
// fortress (row 6) holds a strength of 12 and its oil a value of 4.
class ResourceDialog : public DialogTest, public dialogs::RuleDefaults {
protected:
    // The fixture builds seven default rows, and a campaign copy where row 6's strength is 12 and
    // row 1's value is 4. It then installs itself as the defaults provider.
    ResourceDialog() {
        defaults.resource_list = model::GAME_LIST<Ref<model::RESOURCE_STRUCT>>::make();
        auto list = model::LINKED_LIST<Ref<model::RESOURCE_STRUCT>>::make();
        for (int r = 0; r < 7; ++r) {
            defaults.resource_list->extend(entry(3, 8));
            list->extend(entry(3, 8));
        }
        list->i_th(7)->set_max_strength(12);
        list->i_th(2)->set_value(4);
        campaign()->set_resource_list(list);
        editor.context.defaults = this;
    }
    static Ref<model::RESOURCE_STRUCT> entry(int value, int strength) {
        auto e = model::make_ref<model::RESOURCE_STRUCT>();
        e->set_value(value);
        e->set_max_strength(strength);
        return e;
    }
    campaign_files::DefaultTables default_tables() override { return defaults; }
    model::RESOURCE_STRUCT& row(int r) { return *campaign()->resource_list()->i_th(r + 1); }
    static std::string text(platform::Dialog& d, int id) { return d.control<platform::Control>(id).text(); }

    campaign_files::DefaultTables defaults;
};

// label_ids[0] marks the selected row's value. It is marked for row 1 (4 against 3) and unmarked
// again for row 0. The value runs from 0 to 5 and the strength tops out at 10. So in row 0, 3 goes
// down to 0 and 8 goes up to 10. In row 6, 12 is clamped to 10 and one step down gives 9, while
// the value goes up from 3 to 5.
TEST_F(ResourceDialog, MarksFollowTheSelectedKindAndTheEndsHold) {
    using D = RESOURCE_DIALOG;
    driver.then([](platform::Dialog& d) {
              auto& list = d.control<platform::ListBox>(D::list_id);
              ASSERT_EQ(list.count(), 7);
              EXPECT_EQ(list.entry_text(6), "FORTRESS");
              EXPECT_EQ(text(d, D::label_ids[0]), "RESOURCE_TEXT_2");
          })
        .pick(D::list_id, 1)
        .then([](platform::Dialog& d) { EXPECT_EQ(text(d, D::label_ids[0]), "RESOURCE_TEXT_2*"); })
        .pick(D::list_id, 0)
        .then([](platform::Dialog& d) { EXPECT_EQ(text(d, D::label_ids[0]), "RESOURCE_TEXT_2"); })
        // Port: value 3 down past 0, strength up past 10.
        .step(D::bar_ids[0], sc::line_down, 5)
        .step(D::bar_ids[1], sc::line_up, 5)
        // Fortress: 12 held at 10, one step down shows 9.
        .pick(D::list_id, 6)
        .then([](platform::Dialog& d) { EXPECT_EQ(text(d, D::edit_ids[1]), "12"); })
        .step(D::bar_ids[1], sc::line_down)
        .step(D::bar_ids[0], sc::line_up, 5)
        .press_escape();
    driver.open(cmd::edit_resource_data);
    EXPECT_EQ(row(0).value(), 0);
    EXPECT_EQ(row(0).max_strength(), 10);
    EXPECT_EQ(row(6).max_strength(), 9);
    EXPECT_EQ(row(6).value(), 5);
    // Row 5 was never selected, so it keeps its default.
    EXPECT_EQ(row(5).value(), 3);
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

using dialogs::MOVEMENT_COST_DIALOG;
namespace sc = platform::scroll_code;

// Costs 2, penalties and weather 1, percentages 50 by default; the campaign
// holds 12 for the forest and 53 for operational movement.
class MovementCostDialog : public DialogTest, public dialogs::RuleDefaults {
protected:
    // The fixture builds 22 default values: 2 for 1 to 10, 1 for 11 to 19 and 50 for 20 to 22. In
    // the campaign copy, value 1 is 12 and value 20 is 53. It then installs itself as the defaults
    // provider.
    MovementCostDialog() {
        defaults.movement_cost_list = model::GAME_LIST<std::int32_t>::make();
        auto list = model::LINKED_LIST<std::int32_t>::make();
        for (int k = 1; k <= 22; ++k) {
            const std::int32_t d = k <= 10 ? 2 : k <= 19 ? 1 : 50;
            defaults.movement_cost_list->extend(d);
            list->extend(d);
        }
        list->put_i_th(12, 1);
        list->put_i_th(53, 20);
        campaign()->set_movement_cost_list(list);
        editor.context.defaults = this;
    }
    campaign_files::DefaultTables default_tables() override { return defaults; }
    std::int32_t value(int k) { return campaign()->movement_cost_list()->i_th(k); }
    static std::string text(platform::Dialog& d, int id) { return d.control<platform::Control>(id).text(); }

    campaign_files::DefaultTables defaults;
};

// Unlike the combat and terrain tables, opening stores the bar's position. 12 becomes 8, shown as
// "+ 8". 53 becomes 50 on a bar that moves in fives, and it is then unmarked. Stepping value 1
// down shows "+ 2" and drops the mark, then "0", and at -1 the word MOVEMENT_COSTS_TEXT_6. Value
// 19 ends at 0, value 22 at 100, and value 20 gains one step of 5, becoming 55.
TEST_F(MovementCostDialog, BoxesShowWhatTheTableHoldsAndStepToBothEnds) {
    using D = MOVEMENT_COST_DIALOG;
    driver.then([this](platform::Dialog& d) {
              // Brought to the bar's position, and shown as held.
              EXPECT_EQ(value(1), 8);
              EXPECT_EQ(text(d, D::edit_ids[0]), "+ 8");
              EXPECT_EQ(value(20), 50);
              EXPECT_EQ(text(d, D::edit_ids[19]), "50");
              EXPECT_EQ(text(d, D::label_ids[19]), "OPERATIONAL_MOVEMENT (%)");
              EXPECT_EQ(text(d, D::label_ids[0]), "FOREST*");
              EXPECT_EQ(text(d, D::label_ids[1]), "MARSH");
          })
        .step(D::bar_ids[0], sc::line_down, 6)
        .then([](platform::Dialog& d) {
            EXPECT_EQ(text(d, D::edit_ids[0]), "+ 2");
            EXPECT_EQ(text(d, D::label_ids[0]), "FOREST");
        })
        .step(D::bar_ids[0], sc::line_down, 2)
        .then([](platform::Dialog& d) { EXPECT_EQ(text(d, D::edit_ids[0]), "0"); })
        .step(D::bar_ids[0], sc::line_down, 3)
        .then([](platform::Dialog& d) { EXPECT_EQ(text(d, D::edit_ids[0]), "MOVEMENT_COSTS_TEXT_6"); })
        .step(D::bar_ids[18], sc::line_up, 9)
        .step(D::bar_ids[18], sc::line_down, 20)
        .step(D::bar_ids[21], sc::line_up, 15)
        .step(D::bar_ids[19], sc::line_up)
        .press_ok();
    driver.open(cmd::edit_movement_cost_data);
    EXPECT_EQ(value(1), -1);
    EXPECT_EQ(value(19), 0);
    EXPECT_EQ(value(22), 100);
    EXPECT_EQ(value(20), 55);
    // Value 21 was never stepped, so it keeps its default of 50.
    EXPECT_EQ(value(21), 50);
}

}  // namespace
}  // namespace dialogs_test
