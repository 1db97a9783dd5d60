// The centre frames of the country data dialog: Add and Remove between the
// candidate towns and the capitals, industrial and supply centres, Up and
// Down on the capitals, and the first position that never moves.
#include "dialogs/country/country_data_dialog.hpp"
#include "fixture.hpp"
#include "platform/cursor.hpp"
#include "model/deep.hpp"

namespace dialogs_test {
namespace {

using D = dialogs::COUNTRY_DATA_DIALOG;
using Positions = std::vector<std::pair<std::int32_t, std::int32_t>>;

class CentresTest : public DialogTest {
protected:
    // Country 20 owns villages at (1..7, 2); towns 1 to 5 are its capitals.
    CentresTest() {
        // Seven towns at (1..7, 2), named T1 to T7, on tiles owned by country 20.
        for (std::int32_t x = 1; x <= 7; ++x) {
            place_resource(campaign(), x, 2, 3)->set_name("T" + std::to_string(x));
            tile(campaign(), x, 2).set_country_id(20);
        }
    }
    COUNTRY& r() { return country(campaign(), 20); }
    static Positions positions(const LINKED_LIST<Ref<MAP_POSITION>>& list) {
        Positions v;
        for (const auto& p : list.items()) v.emplace_back(p->x(), p->y());
        return v;
    }
    void capitals(std::initializer_list<std::int32_t> xs) {
        for (std::int32_t x : xs) r().capitals_list()->extend(MAP_POSITION::make(x, 2));
    }
    // Selects rows of a list box as the user's clicks would.
    static void select(platform::Dialog& d, int id, std::initializer_list<int> rows) {
        auto& list = d.control<platform::ListBox>(id);
        // Each click toggles its row, so calls add up. Selecting {1} and then {2} leaves two rows
        // selected, and {1, 2} clears them again.
        for (int row : rows) list.user_click(row);
    }
    void run(std::function<void(D&)> steps) {
        // Row 18 of the country list is country 20, using the same row mapping as copy() below.
        // The steps run inside the open dialog, then OK closes it.
        driver.pick(D::country_list, 18).then([steps](platform::Dialog& d) { steps(static_cast<D&>(d)); }).press_ok();
        driver.open(cmd::edit_country_data);
    }
};

TEST_F(CentresTest, RemoveKeepsTheFirstPositionAndRemovesTheOtherSelectedRows) {
    capitals({1, 2, 3, 4, 5});
    run([&](D& d) {
        // Capitals 1 to 5. Rows 0, 2 and 3 are towns 1, 3 and 4.
        select(d, D::capitals, {0, 2, 3});
        // Button 1958 removes the selected capitals.
        d.control<platform::PushButton>(1958).user_click();
        EXPECT_EQ(positions(*r().capitals_list()), (Positions{{1, 2}, {2, 2}, {5, 2}}));
        // The removed towns 3 and 4 return to the candidates, sorted in among 6 and 7 rather than
        // appended.
        EXPECT_EQ(d.current_city_list1(), (Positions{{3, 2}, {4, 2}, {6, 2}, {7, 2}}));
        select(d, D::capitals, {0});
        d.control<platform::PushButton>(1958).user_click();
        EXPECT_EQ(positions(*r().capitals_list()).size(), 3u) << "row 0 alone: nothing goes";
    });
}

TEST_F(CentresTest, AddAppendsInRowOrderAndNeverStartsAList) {
    // Town 1 is the only supply centre, so the right candidates are towns 2 to 7.
    r().supply_centers_list()->extend(MAP_POSITION::make(1, 2));
    run([&](D& d) {
        // The right candidates: towns 2 to 7.
        select(d, D::cities_right, {1, 3, 4});
        // Button 1981 adds the selected candidates. Rows 1, 3 and 4 are towns 3, 5 and 6, and they
        // are appended after town 1 in row order.
        d.control<platform::PushButton>(1981).user_click();
        EXPECT_EQ(positions(*r().supply_centers_list()), (Positions{{1, 2}, {3, 2}, {5, 2}, {6, 2}}));
        EXPECT_EQ(d.current_city_list2(), (Positions{{2, 2}, {4, 2}, {7, 2}}));
        EXPECT_EQ(d.control<platform::ListBox>(D::cities_right).count(), 3);
        // No industrial centre yet: Add is refused and nothing changes.
        select(d, D::cities_right, {0});
        // Dismisses the warning box that the refused Add raises.
        headless.answer_box(platform::answer::ok);
        // Button 1959 adds to the empty industrial centres. It is refused because Add never starts
        // a list.
        d.control<platform::PushButton>(1959).user_click();
        EXPECT_TRUE(r().industrial_centers_list()->is_empty());
        EXPECT_EQ(d.current_city_list2().size(), 3u);
    });
    // The refused Add is the only box raised during the whole run.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, warning("#COUNTRY_DATA_WARNING_5="));
}

TEST_F(CentresTest, UpAndDownMoveOneCapitalButNeverTheFirst) {
    capitals({1, 2, 3});
    run([&](D& d) {
        auto& up = d.control<platform::Control>(D::up_button);
        auto& down = d.control<platform::Control>(D::down_button);
        // Row 1 cannot move up because the capital in row 0 stays first. It can still move down.
        select(d, D::capitals, {1});
        EXPECT_FALSE(up.enabled());
        EXPECT_TRUE(down.enabled());
        d.control<platform::PushButton>(D::down_button).user_click();
        EXPECT_EQ(positions(*r().capitals_list()), (Positions{{1, 2}, {3, 2}, {2, 2}}));
        // The selection follows the moved capital to row 2. Up becomes enabled, and Down is
        // disabled because row 2 is the last row.
        EXPECT_TRUE(d.control<platform::ListBox>(D::capitals).is_selected(2));
        EXPECT_TRUE(up.enabled());
        EXPECT_FALSE(down.enabled());
        d.control<platform::PushButton>(D::up_button).user_click();
        EXPECT_EQ(positions(*r().capitals_list()), (Positions{{1, 2}, {2, 2}, {3, 2}}));
        select(d, D::capitals, {2});
        EXPECT_FALSE(up.enabled()) << "two rows selected";
        EXPECT_FALSE(down.enabled());
        select(d, D::capitals, {1, 2});
        select(d, D::capitals, {0});
        EXPECT_FALSE(up.enabled()) << "the first capital";
        EXPECT_FALSE(down.enabled());
    });
}

// Each button on rows {0} and {2, 3}, from five capitals and five
// candidate towns: the first capital stays first, Up and Down move nothing
// while they are disabled, and Add takes the candidates in row order.
TEST_F(CentresTest, EachButtonOnTheFirstRowAndOnTwoRows) {
    // Towns 8 to 10 join the candidates, so the left list holds towns 6 to 10, and rows 2 and 3
    // are towns 8 and 9.
    for (std::int32_t x = 8; x <= 10; ++x) {
        place_resource(campaign(), x, 2, 3)->set_name("T" + std::to_string(x));
        tile(campaign(), x, 2).set_country_id(20);
    }
    struct Row {
        int button;
        int list;  // where the rows are selected
        std::initializer_list<int> rows;
        Positions capitals;
    };
    const Positions five = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}};
    const Row table[] = {
        {1958, D::capitals, {0}, five},
        {1958, D::capitals, {2, 3}, {{1, 2}, {2, 2}, {5, 2}}},
        {D::up_button, D::capitals, {0}, five},
        {D::up_button, D::capitals, {2, 3}, five},
        {D::down_button, D::capitals, {0}, five},
        {D::down_button, D::capitals, {2, 3}, five},
        {1957, D::cities_left, {0}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
        {1957, D::cities_left, {2, 3}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {8, 2}, {9, 2}}},
    };
    for (const Row& row : table) {
        // Each row starts again from capitals 1 to 5.
        r().capitals_list()->wipe_out();
        capitals({1, 2, 3, 4, 5});
        run([&](D& d) {
            select(d, row.list, row.rows);
            d.control<platform::PushButton>(row.button).user_click();
        });
        EXPECT_EQ(positions(*r().capitals_list()), row.capitals) << row.button << " on " << *row.rows.begin();
    }
    // No row of the table raises a box.
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

using D = dialogs::COUNTRY_DATA_DIALOG;

class CountryApplyTest : public DialogTest {
protected:
    // Opens the dialog on a country, presses a copy button and answers the
    // apply dialog by ticking rows of its two lists.
    void copy(std::int32_t id, int button, std::vector<int> countries, std::vector<int> groups, bool ok = true) {
        preselected.clear();
        // Maps a country id to its row in the country list. Ids 1 to 6 use rows 0 to 5, id 7 has
        // no row, and id 8 and above shift down by two, so id 20 is row 18.
        const int row = id <= 6 ? id - 1 : id - 2;
        driver.pick(D::country_list, row).then([&, button](platform::Dialog& d) {
            // Queued before the click, this runs when the apply dialog opens during the button
            // press.
            headless.script_dialog([&, ok](platform::Dialog& a) {
                auto& apply = static_cast<shell::APPLY_DIALOG&>(a);
                cursor_while_asked = platform::current_cursor().system_id();
                offered = apply.apply_list1.count();
                // Records the rows already ticked before the test's clicks. Since clicks toggle,
                // ticking a preselected row would untick it.
                for (int r = 0; r < apply.apply_list1.count(); ++r)
                    if (apply.apply_list1.is_selected(r)) preselected.push_back(r);
                for (int r : countries) apply.apply_list1.user_click(r);
                for (int g : groups) apply.apply_list2.user_click(g);
                if (ok) apply.id_ok.user_click();
                else apply.user_press_escape();
            });
            // Sets the "no" cursor before the click, so that the wait and arrow cursors seen later
            // can only come from the button's handling.
            platform::set_cursor(platform::Cursor::system(platform::system_cursor::no));
            d.control<platform::PushButton>(button).user_click();
            cursor_after = platform::current_cursor().system_id();
        });
        driver.press_ok();
        driver.open(cmd::edit_country_data);
    }
    int offered = 0;
    std::vector<int> preselected;
    // The cursor while the apply dialog asks, and once the copy is done.
    int cursor_while_asked = -1, cursor_after = -1;
};

TEST_F(CountryApplyTest, RestoreDefaultsWritesTheDefaultRecordsGroups) {
    country(campaign(), 5).set_industrial_modifier(300);
    country(campaign(), 5).set_alignment(2);
    country(campaign(), 5).set_surrendered(true);
    country(campaign(), 1).set_mpp(400);
    // Group 3 for majors 1 and 5 (row 4 is preselected as the shown country).
    copy(5, 4715, {0}, {3, 1});
    EXPECT_EQ(offered, 6);
    EXPECT_EQ(preselected, (std::vector<int>{4}));
    EXPECT_EQ(cursor_while_asked, platform::system_cursor::wait);
    EXPECT_EQ(cursor_after, platform::system_cursor::arrow);
    for (std::int32_t id : {1, 5}) {
        const COUNTRY& k = country(campaign(), id);
        EXPECT_EQ(k.industrial_modifier(), 100);
        EXPECT_EQ(k.fortification_delay(), 90);
        EXPECT_EQ(k.build_penalty(), 10);
        EXPECT_EQ(k.mpp(), 0);
        // Mobilisation comes from group 1. Industrial modifier, fortification delay and build
        // penalty come from group 3.
        EXPECT_EQ(k.mobilization(), 100) << "group 1: the default record of 1 and 5 is mobilised";
        EXPECT_FALSE(k.surrendered());
    }
    EXPECT_EQ(country(campaign(), 5).alignment(), 2) << "group 0 was not chosen";
    // Escape on the apply dialog copies nothing.
    country(campaign(), 8).set_build_penalty(70);
    copy(8, 4715, {}, {3}, false);
    // When the shown country is a minor, the list offers the minors, and the shown country is
    // preselected.
    EXPECT_EQ(preselected, (std::vector<int>{0})) << "country 8 is row 0 of the minors";
    // Escape leaves the build penalty at 70.
    EXPECT_EQ(country(campaign(), 8).build_penalty(), 70);
}

// The default record holds the fortification delay a new campaign has and the
// mark compares with, so a restored country shows no mark.
TEST_F(CountryApplyTest, RestoredFortificationDelayIsShownUnmarked) {
    // 60 differs from the default 90, so control 1920 shows its label with "*" before the restore.
    country(campaign(), 20).set_fortification_delay(60);
    std::string before, after;
    driver.pick(D::country_list, 18).then([&](platform::Dialog& d) {
        before = d.control<platform::Control>(1920).text();
        headless.script_dialog([](platform::Dialog& a) {
            auto& apply = static_cast<shell::APPLY_DIALOG&>(a);
            apply.apply_list2.user_click(3);
            apply.id_ok.user_click();
        });
        d.control<platform::PushButton>(D::restore_defaults_button).user_click();
        after = d.control<platform::Control>(1920).text();
    });
    driver.press_ok();
    driver.open(cmd::edit_country_data);
    EXPECT_EQ(country(campaign(), 20).fortification_delay(), 90);
    EXPECT_EQ(before, "COUNTRY_DATA_TEXT_20*");
    EXPECT_EQ(after, "COUNTRY_DATA_TEXT_20");
}

// Only the chosen groups' fields change: each target afterwards equals a
// copy of it taken before with exactly those fields set (its belligerence
// list aside, which every showing renews). A major restored, and minors
// given the shown minor's status.
TEST_F(CountryApplyTest, OnlyTheChosenGroupsFieldsChange) {
    // The four countries start with the same mobilisation, war readiness and mpp. Countries 9, 20
    // and 30 also get parent 7.
    for (std::int32_t id : {3, 9, 20, 30}) {
        COUNTRY& k = country(campaign(), id);
        k.set_mobilization(0);
        k.set_prepared_for_war(false);
        k.set_mpp(0);
        if (id >= 8) k.set_parent_id(7);
    }
    COUNTRY& major = country(campaign(), 3);
    major.set_industrial_modifier(300);
    major.set_fortification_delay(12);
    major.set_max_hq_attachments(9);
    major.set_mirrored_units(true);
    major.set_build_flag(1);
    COUNTRY& source = country(campaign(), 20);
    source.set_mobilization(40);
    source.set_surrendered(true);
    source.set_occupier_id(5);
    source.set_cooperative(true);
    source.set_build_flag(2);
    // before() takes a deep copy from the array. same() first copies the live belligerence list
    // into the expected record, so that field never decides the comparison.
    const auto before = [&](std::int32_t id) { return model::deep_copy(campaign()->country_array()->item(id)); };
    const auto same = [&](const Ref<COUNTRY>& expected, std::int32_t id) {
        const Ref<COUNTRY>& actual = campaign()->country_array()->item(id);
        expected->set_belligerence_list(actual->belligerence_list());
        return model::deep_equal(expected, actual);
    };

    // The expected record is country 3 as it was, with only group 3's fields set to the default
    // record's values.
    Ref<COUNTRY> expected = before(3);
    expected->set_mpp(0);
    expected->set_industrial_modifier(100);
    expected->set_max_occupational_efficiency(80);
    expected->set_build_penalty(10);
    expected->set_fortification_delay(90);
    expected->set_paratroops_supply(5);
    expected->set_max_hq_attachments(5);
    expected->set_max_hq_attachment_range(5);
    copy(3, 4715, {}, {3});
    EXPECT_TRUE(same(expected, 3)) << "group 3 of the default record, nothing else";

    // Minors 9 and 30 are expected to take country 20's group 1 fields, annexed included, and
    // nothing else.
    std::vector<Ref<COUNTRY>> minors = {before(9), before(30)};
    for (const Ref<COUNTRY>& m : minors) {
        m->set_mobilization(40);
        m->set_surrendered(true);
        m->set_annexed(source.annexed());
        m->set_cooperative(true);
        m->set_occupier_id(5);
    }
    // Button 4716 applies data. Rows 1 and 22 of the offered list are countries 9 and 30.
    copy(20, 4716, {1, 22}, {1});
    EXPECT_TRUE(same(minors[0], 9)) << "group 1 of country 20, nothing else";
    EXPECT_TRUE(same(minors[1], 30));
}

TEST_F(CountryApplyTest, ApplyDataCopiesTheShownCountrysGroupsAsACopy) {
    COUNTRY& source = country(campaign(), 20);
    source.set_alignment(1);
    source.set_allied_parent_id(3);
    source.set_axis_parent_id(6);
    source.set_aircraft_operation_flag(1);
    source.set_mirrored_units(true);
    // Gives country 9 a parent value that the copy must leave alone.
    country(campaign(), 9).set_parent_id(9);
    // Groups 0 and 2 are copied from country 20 to rows 1, 2 and 12. Rows 1 and 2 are countries 9
    // and 10.
    copy(20, 4716, {1, 2, 12}, {0, 2});
    EXPECT_EQ(offered, 58);
    EXPECT_TRUE(preselected.empty());
    for (std::int32_t id : {9, 10, 20}) {
        const COUNTRY& k = country(campaign(), id);
        EXPECT_EQ(k.alignment(), 1) << id;
        EXPECT_EQ(k.allied_parent_id(), 3) << id;
        EXPECT_EQ(k.axis_parent_id(), 6) << id;
        EXPECT_TRUE(k.mirrored_units()) << id;
    }
    EXPECT_EQ(country(campaign(), 9).parent_id(), 9) << "the parent is not copied";
    // The aircraft operation flag is in neither chosen group, so country 9 keeps 0.
    EXPECT_EQ(country(campaign(), 9).aircraft_operation_flag(), 0);
    // Changing the source after the copy leaves country 9 at 3, which shows the fields were copied
    // by value.
    source.set_allied_parent_id(1);
    EXPECT_EQ(country(campaign(), 9).allied_parent_id(), 3) << "values, not shared records";
}

}  // namespace
}  // namespace dialogs_test
