// The add unit dialog: the prototype it copies, the lines it offers and the
// unit it prepares, driven as the designer would.
#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "fading_fixture.hpp"
#include "model/records/production_struct.hpp"
#include "shell/fade_steps.hpp"

namespace dialogs_test {
namespace {

using dialogs::ADD_UNIT_DIALOG;
namespace E = model::E;
// Alignment values as COUNTRY::make and set_alignment take them; the prototype rows also use 0 for
// a neutral minor.
constexpr int axis = 1, allied = 2;

// Major id 4 maps to block 4. A minor at 40 % maps to block 7 whatever its side. At full
// mobilisation only the axis minor moves on, to block 8; allied and neutral minors stay at 7.
TEST(AddUnitPrototypes, EachCountryStateTakesItsBlock) {
    struct Row {
        const char* what;
        std::int32_t id, alignment, mobilization;
        std::int32_t block;
    };
    // Each row gives a label for the failure message, the country id, its alignment, its
    // mobilisation percentage and the block it should map to.
    for (const Row& r : {Row{"a major: its own block", 4, axis, 30, 4},
                         Row{"a minor at 40 %, axis", 20, axis, 40, 7},
                         Row{"a minor at 40 %, allied", 20, allied, 40, 7},
                         Row{"a fully mobilised axis minor", 20, axis, 100, 8},
                         Row{"a fully mobilised allied minor", 20, allied, 100, 7},
                         Row{"a fully mobilised neutral minor", 20, 0, 100, 7}}) {
        auto k = COUNTRY::make(r.id, r.alignment);
        k->set_mobilization(r.mobilization);
        EXPECT_EQ(ADD_UNIT_DIALOG::prototype_block(*k), r.block) << r.what;
    }
    struct Slot {
        std::int32_t block, type, position;
    };
    // Positions are not one flat run: in block 1, types 0 to 9 take slots 1 to 10, types 11 to 13
    // step by six (17, 23, 29) and type 19 takes 40. Other blocks give their own numbers, such as
    // block 8, type 17 at 353.
    for (const Slot& s : {Slot{1, 0, 1}, Slot{1, 9, 10}, Slot{2, 10, 56}, Slot{1, 11, 17}, Slot{1, 12, 23},
                          Slot{1, 13, 29}, Slot{3, 14, 125}, Slot{1, 19, 40}, Slot{8, 17, 353}})
        EXPECT_EQ(ADD_UNIT_DIALOG::prototype_position(s.block, s.type), s.position) << s.block << " " << s.type;
}

// Annexed is shown over surrendered when both are set. Otherwise the line is the side's label, a
// colon and the mobilisation with a percent sign, such as "Axis:35%".
TEST(AddUnitLines, StatusLineAndCost) {
    struct Status {
        bool annexed, surrendered;
        std::int32_t mobilization;
        std::string line;
    };
    for (const Status& s : {Status{true, true, 100, "annexed"}, Status{false, true, 100, "surrendered"},
                            Status{false, false, 100, "Axis:100%"}, Status{false, false, 35, "Axis:35%"}}) {
        auto k = COUNTRY::make(3, axis);
        k->set_annexed(s.annexed);
        k->set_surrendered(s.surrendered);
        k->set_mobilization(s.mobilization);
        EXPECT_EQ(ADD_UNIT_DIALOG::status_line(*k, "annexed", "surrendered", "Axis"), s.line);
    }
    struct Cost {
        std::int32_t base;
        bool hq;
        std::int32_t rating, increment, level, cost;
    };
    // Inputs are the base cost, whether the unit is an HQ, its rating, and the research increment
    // and level. An HQ's rating raises the cost (70 with rating 3 becomes 81), and a nonzero level
    // lowers it (100 becomes 90). The expected values fix the rounding.
    for (const Cost& c : {Cost{100, true, 4, 5, 2, 110}, Cost{100, false, 4, 5, 2, 90}, Cost{250, false, 0, 5, 1, 237},
                          Cost{70, true, 3, 0, 0, 81}, Cost{30, false, 0, 5, 3, 25}})
        EXPECT_EQ(ADD_UNIT_DIALOG::unit_cost(c.base, c.hq, c.rating, c.increment, c.level), c.cost)
            << c.base << " " << c.rating;
}

// Countries 1 and 8 are both allied, fully mobilised and parented to 1. Each allows 5 units of
// every type 0 to 19, priced at 100 plus the type, and gets 30 blank combat targets, two HQ names,
// three corps names for type 1, and research increment 5 at level 2 in slot 16.
class AddUnit : public FadingDialogTest {
protected:
    AddUnit() {
        for (std::int32_t id : {1, 8}) {
            COUNTRY& k = country(campaign(), id);
            k.set_alignment(allied);
            k.set_mobilization(100);
            k.set_parent_id(id == 8 ? 1 : 1);
            auto& build = *k.unit_build_info();
            for (std::int32_t t = 0; t <= 19; ++t) {
                build.limit_array()->put(E::encoded_integer(5), t);
                build.cost_array()->put(E::encoded_integer(100 + t), t);
            }
            for (std::int32_t t = 0; t <= 29; ++t) k.combat_target_info()->put(COMBAT_TARGET_STRUCT::make(), t);
            build.hq_list()->extend(HQ_STRUCT::make(E::encoded_string("Montgomery"), E::encoded_integer(4)));
            build.hq_list()->extend(HQ_STRUCT::make(E::encoded_string("Alexander"), E::encoded_integer(3)));
            for (const char* n : {"1st Corps", "2nd Corps", "3rd Corps"})
                build.name_array()->item(1)->extend(STRING_8::make(E::encoded_string(n)));
            k.research()->increment_array()->put(5, 16);
            k.research()->level_array()->put(2, 16);
        }
        // Only country 1's corps target differs, so averaging its attack values (3 and 1) gives
        // the 2 checked later.
        auto& targets = *country(campaign(), 1).combat_target_info();
        targets.item(1)->set_sa(3);
        targets.item(1)->set_ta(1);
    }
    // A reference dynamic_cast throws std::bad_cast if the registry entry is not an
    // ADD_UNIT_DIALOG.
    ADD_UNIT_DIALOG& dialog() { return dynamic_cast<ADD_UNIT_DIALOG&>(editor.registry.dialog("add_unit_dialog")); }
    void open() { dialog().activate(); }
    // Null both when nothing is held and when the held object is not a UNIT.
    const UNIT* held() const { return dynamic_cast<const UNIT*>(tools.held.get()); }
    // Goes through the combo's user path, so the dialog reacts as it would to a real choice.
    void pick_type(int t) { dialog().add_unit_combo1.user_select(t); }
};

TEST_F(AddUnit, FirstOpeningPreparesTheFirstCountrysFirstFreeHq) {
    open();
    ADD_UNIT_DIALOG& d = dialog();
    ASSERT_TRUE(d.exists());
    EXPECT_EQ(d.title(), "ADD_UNIT");
    EXPECT_EQ(d.add_unit_static1.text(), "ADD_UNIT_TEXT_1");
    const platform::Rect r = d.window_rect();
    // The expected position assumes a 1280 by 1024 screen.
    EXPECT_EQ(r.left, 1280 / 2 - r.width() / 2) << "centred on the screen";
    EXPECT_EQ(r.top, 1024 / 2 - r.height() / 2);
    ASSERT_EQ(d.add_unit_list1.count(), 64);
    EXPECT_EQ(d.add_unit_list1.entry_text(5), "JAPAN");
    EXPECT_EQ(d.add_unit_list1.selection(), 0);
    EXPECT_EQ(d.add_unit_static4.text(), "PA_ALLIED:100%");
    // Twenty entries are offered even though the fixture sets limits for types 0 to 19.
    ASSERT_EQ(d.add_unit_combo1.count(), 20) << "transports are never offered";
    // The count in brackets is what is left to place: the limit of 5, with nothing on the map or
    // in production.
    EXPECT_EQ(d.add_unit_combo1.entry_text(0), "HQ (5)");
    EXPECT_EQ(d.add_unit_combo1.selection(), 0);
    // Both fixture HQ names are free, so both are listed, each with its rating in brackets.
    ASSERT_EQ(d.add_unit_list2.count(), 2);
    EXPECT_EQ(d.add_unit_list2.entry_text(0), "Montgomery(4)");
    EXPECT_EQ(d.add_unit_list2.selection(), 0);

    const auto* hq = dynamic_cast<const HQ*>(held());
    ASSERT_TRUE(hq);
    EXPECT_EQ(hq->index(), 101) << "block 1, slot 1";
    EXPECT_EQ(hq->name(), "Montgomery");
    EXPECT_EQ(hq->hq_rating(), 4);
    EXPECT_EQ(hq->strength(), 10);
    EXPECT_EQ(hq->country_id(), 1);
    EXPECT_EQ(hq->control_id(), 1);
    EXPECT_EQ(hq->cost(), 110) << "100 + 20 - 10";
    EXPECT_NE(tools.held.get(), tools.prototypes->i_th(1).get()) << "a copy of the prototype";
}

// Country 8 already has a unit called "2nd Corps" on the map.
TEST_F(AddUnit, CountryTypeAndNameChoicesPrepareTheirUnit) {
    place_unit(campaign(), 3, 3, 1, 1, 8)->set_name("2nd Corps");
    open();
    ADD_UNIT_DIALOG& d = dialog();
    // List entry 6 is country 8, so the dialog switches country before a type is chosen.
    d.add_unit_list1.user_click(6);
    EXPECT_EQ(d.current_country(), 8);
    pick_type(1);
    EXPECT_EQ(d.last_selected_unit(), 1);
    // One corps of the limit of 5 is already placed, so 4 remain.
    EXPECT_EQ(d.add_unit_combo1.entry_text(1), "CORPS (4)");
    ASSERT_EQ(d.add_unit_list2.count(), 2) << "the name in use is not offered";
    EXPECT_EQ(d.add_unit_list2.entry_text(1), "3rd Corps");
    // Holds the 1-based positions, in the country's name array, of the names still offered: 1st
    // and 3rd Corps.
    EXPECT_EQ(d.name_data_list(), (std::vector<std::int32_t>{1, 3}));
    d.add_unit_list2.user_click(1);
    ASSERT_TRUE(held());
    EXPECT_EQ(held()->name(), "3rd Corps");
    // The index reads as block times 100 plus the slot, as with 101 for block 1.
    EXPECT_EQ(held()->index(), 702) << "an allied minor takes block 7";
    EXPECT_EQ(held()->country_id(), 8);
    // Type 1 costs 101, less 10 from research level 2 at increment 5.
    EXPECT_EQ(held()->cost(), 101 - 10);

    // The UK's corps averages its own copy of the country's values.
    d.add_unit_list1.user_click(0);
    ASSERT_TRUE(held());
    EXPECT_EQ(held()->id(), 1) << "the type chosen stays";
    // The average of the fixture's sa 3 and ta 1 for country 1's corps.
    EXPECT_FLOAT_EQ(held()->combat_target_info()->o(), 2);
    EXPECT_NE(held()->combat_target_info().get(), country(campaign(), 1).combat_target_info()->item(1).get());

    // A focus change of a list runs its branch too.
    const int preparations = tools.held_count;
    // Sending the notification by hand, without a click, still prepares a unit, which the held
    // counter shows.
    d.notify(d.add_unit_list2, platform::notification::list_set_focus);
    EXPECT_EQ(tools.held_count, preparations + 1);
}

TEST_F(AddUnit, ATypeAtItsLimitPreparesNothing) {
    // These two corps and the one queued in production all count against the corps limit.
    place_unit(campaign(), 3, 3, 1, 1, 1);
    place_unit(campaign(), 4, 3, 1, 1, 1);
    country(campaign(), 1).production_list()->extend(
        PRODUCTION_STRUCT::make(UNIT::make(1, 1, 1, 1, 0, 1), DATE::make(1940, 1, 1), false, MAP_POSITION::make(1, 1)));
    // With the army limit lowered to 2, the two armies placed next use it up.
    country(campaign(), 1).unit_build_info()->limit_array()->put(E::encoded_integer(2), 2);
    place_unit(campaign(), 5, 3, 1, 2, 1);
    place_unit(campaign(), 6, 3, 1, 2, 1);
    open();
    ADD_UNIT_DIALOG& d = dialog();
    EXPECT_EQ(d.add_unit_combo1.entry_text(1), "CORPS (2)") << "limit 5, two on the map, one in production";
    EXPECT_EQ(d.add_unit_combo1.entry_text(2), "ARMY (0)");
    pick_type(2);
    // At zero the dialog clears the held unit instead of preparing one.
    EXPECT_EQ(d.available(), 0);
    EXPECT_FALSE(tools.held) << "nothing left to place";
    // Choosing a type that still has room prepares a unit again.
    pick_type(1);
    EXPECT_TRUE(held());
}

TEST_F(AddUnit, RefreshAfterAPlacementPreparesTheNextUnit) {
    open();
    ADD_UNIT_DIALOG& d = dialog();
    pick_type(1);
    // Kept so it can be told apart from the unit that refresh prepares next.
    const Ref<GAME_OBJECT> first = tools.held;
    ASSERT_TRUE(first);
    // The window puts the unit on the map and asks again.
    campaign()->unit_map()->put_at(first, 3, 3);
    d.refresh(1);
    EXPECT_EQ(d.add_unit_combo1.entry_text(1), "CORPS (4)");
    ASSERT_TRUE(held());
    EXPECT_NE(tools.held.get(), first.get());
    // "1st Corps" is now on the map, so the next free name is taken.
    EXPECT_EQ(held()->name(), "2nd Corps") << "the placed name is taken";
    // The same while the window is closed: nothing is prepared.
    d.terminate(platform::answer::ok);
    const int preparations = tools.held_count;
    d.refresh(1);
    // The held counter is unchanged, showing that refresh prepared nothing.
    EXPECT_EQ(tools.held_count, preparations);
}

TEST_F(AddUnit, AReplacedCampaignIsReadAtTheNextUse) {
    open();
    pick_type(1);
    // Undo puts another campaign in place, where the country's names differ.
    auto replaced = deep_copy(campaign());
    // Names are replaced only in the copy. If the dialog kept the old campaign, "1st Corps" would
    // come back.
    country(replaced, 1).unit_build_info()->name_array()->item(1)->wipe_out();
    country(replaced, 1).unit_build_info()->name_array()->item(1)->extend(STRING_8::make(E::encoded_string("Anzac")));
    editor.engine.campaign = replaced;
    // The engine's game is rebuilt on the copy, so the next refresh reads only the replaced data.
    editor.engine.game->make(replaced, engine::OPTIONS::make(), "/nonexistent\\");
    dialog().refresh(1);
    ASSERT_TRUE(held());
    EXPECT_EQ(held()->name(), "Anzac");
}

TEST_F(AddUnit, AMovedDialogComesBackWhereItsFrameWas) {
    open();
    dialog().user_moved({200, 150});
    dialog().terminate(platform::answer::ok);
    open();
    EXPECT_EQ(dialog().window_rect().top_left(), (platform::Point{200, 150}));
    // The chosen country is also kept across closing.
    EXPECT_EQ(dialog().current_country(), 1);
}

// Away from the dialog, alpha falls by 25 a tick and stops at 180. Over the caption it climbs back
// to 255. Once the dialog no longer covers the map, it jumps straight to full.
TEST_F(AddUnit, FadesOverTheMapOnly) {
    open();
    ADD_UNIT_DIALOG& d = dialog();
    EXPECT_EQ(d.alpha(), 255);
    const platform::Rect r = d.window_rect();
    // Each call delivers one fade timer tick and returns the alpha that results.
    const auto tick = [&] {
        d.deliver_timer(shell::fade_timer_id);
        return d.alpha();
    };
    headless.set_cursor_position({0, 0});
    std::vector<int> away;
    for (int i = 0; i < 4; ++i) away.push_back(tick());
    EXPECT_EQ(away, (std::vector<int>{230, 205, 180, 180}));
    EXPECT_EQ(d.opacity(), 180);
    headless.set_cursor_position({r.left + 10, r.top + 5});  // over the caption
    std::vector<int> back;
    for (int i = 0; i < 4; ++i) back.push_back(tick());
    EXPECT_EQ(back, (std::vector<int>{205, 230, 255, 255}));
    headless.set_cursor_position({0, 0});
    // One tick away brings alpha down to 230 again before the map rectangle is shrunk.
    tick();
    tools.map = {0, 0, 10, 10};  // the dialog no longer lies over the map
    // The jump is from 230 to 255 in a single tick, not a 25-step climb.
    EXPECT_EQ(tick(), 255);
    EXPECT_EQ(d.opacity(), 255);
    EXPECT_EQ(tick(), 255);
}

}  // namespace
}  // namespace dialogs_test
