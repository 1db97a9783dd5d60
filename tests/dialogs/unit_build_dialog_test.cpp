// The unit build dialog: limits against the units built, the name and HQ
// lists as the designer edits them, and Restore Defaults and Apply Data of
// limits and lists with the integrity check's warning.
#include "dialogs/per_country/unit_build_dialog.hpp"
#include "model/e.hpp"
#include "model/records/unit.hpp"
#include "model/records/unit_build_struct.hpp"
#include "platform/static_controls.hpp"
#include "unit_table_fixture.hpp"

namespace dialogs_test {
namespace {

using dialogs::UNIT_BUILD_DIALOG;
using model::HQ_STRUCT;
using model::STRING_8;
using model::UNIT_BUILD_STRUCT;
namespace E = model::E;
namespace sc = platform::scroll_code;
using D = UNIT_BUILD_DIALOG;

// The index of the Corps unit type in the limit and name arrays.
constexpr std::int32_t corps = 1;

// Defaults per country: limit of type t is (country + t) % 5 (2 of Corps for
// country 1); Corps names Alpha and Bravo, one HQ "Main" rated 8.
Ref<UNIT_BUILD_STRUCT> build_info(std::int32_t country) {
    auto b = UNIT_BUILD_STRUCT::make();
    // Every type from 0 to 19 gets a limit stored in encoded form; country 1 has 2 for Corps, and
    // country 4 has 3 for type 4.
    for (std::int32_t t = 0; t <= 19; ++t) b->limit_array()->put(E::encoded_integer((country + t) % 5), t);
    for (const char* n : {"Alpha", "Bravo"}) b->name_array()->item(corps)->extend(STRING_8::make(E::encoded_string(n)));
    b->hq_list()->extend(HQ_STRUCT::make(E::encoded_string("Main"), E::encoded_integer(8)));
    return b;
}

class UnitBuild : public UnitTableTest {
protected:
    UnitBuild() {
        // The defaults and the campaign each get their own build_info for every country from 1 to
        // 65, so edits to the campaign leave the defaults as they were.
        defaults.unit_build_list = model::GAME_LIST<Ref<UNIT_BUILD_STRUCT>>::make();
        for (std::int32_t id = 1; id <= 65; ++id) {
            defaults.unit_build_list->extend(build_info(id));
            country(campaign(), id).set_unit_build_info(build_info(id));
        }
    }
    int open() { return UnitTableTest::open("unit_build_dialog"); }
    UNIT_BUILD_STRUCT& info(std::int32_t id) { return *country(campaign(), id).unit_build_info(); }
    // Limits are stored encoded, so this helper and set_limit convert through E.
    std::int32_t limit(std::int32_t id, std::int32_t t) { return E::decoded_integer(info(id).limit_array()->item(t)); }
    void set_limit(std::int32_t id, std::int32_t t, std::int32_t v) { info(id).limit_array()->put(E::encoded_integer(v), t); }
    std::vector<std::string> names(std::int32_t id, std::int32_t t) {
        std::vector<std::string> out;
        // Names are decoded one by one in list order, so the tests can compare plain strings.
        for (const auto& n : info(id).name_array()->item(t)->items()) out.push_back(E::decoded_string(n->text()));
        return out;
    }
    std::vector<std::string> hqs(std::int32_t id) {
        std::vector<std::string> out;
        for (const auto& h : info(id).hq_list()->items())
            out.push_back(E::decoded_string(h->name()) + " " + std::to_string(E::decoded_integer(h->rating())));
        return out;
    }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        // rows reads the dialog's name list as the driver left it, with the markers included.
        auto& list = driver.control<platform::ListBox>("unit_build_dialog", D::name_list);
        for (int i = 0; i < list.count(); ++i) out.push_back(list.entry_text(i));
        return out;
    }
    Ref<model::UNIT> unit(std::int32_t x, std::int32_t y, std::int32_t type, const std::string& name, std::int32_t owner = 1) {
        // Each unit belongs to country 1 unless owner says otherwise.
        auto u = place_unit<model::LAND_UNIT>(campaign(), x, y, 1, type, owner);
        u->set_name(name);
        return u;
    }
};

TEST_F(UnitBuild, LowerArrowIsRefusedAtTheUnitsBuilt) {
    struct Row {
        int built;
        std::int32_t limit;
        int code;
        std::string text;  // shown after the step
        bool refused;
    };
    // A step down is refused when it would go below the units already built: with 3 built, a limit
    // of 3 or 2 stays where it is and shows a warning, while 4 steps down to 3; an empty box
    // stands for -1, no limit; 255 is the ceiling.
    const Row rows[] = {
        {0, 0, sc::line_down, "", false},   {0, -1, sc::line_down, "", false}, {0, -1, sc::line_up, "0", false},
        {3, 3, sc::line_down, "3", true},   {3, 2, sc::line_down, "2", true},  {3, 4, sc::line_down, "3", false},
        {3, 255, sc::line_up, "255", false}, {1, 1, sc::line_down, "1", true}, {1, 2, sc::line_down, "1", false},
    };
    for (const Row& r : rows) {
        // A fresh unit map for each row keeps units from earlier rows out of the built count.
        campaign()->set_unit_map(model::MAP<Ref<model::GAME_OBJECT>>::make(80, 40));
        for (int i = 0; i < r.built; ++i) unit(2 * i, 3, corps, "");
        set_limit(1, corps, r.limit);
        const std::size_t boxes_before = boxes().size();
        // The first row of the country list is country 1.
        driver.pick(D::country_list, 0);
        if (r.refused) driver.answer_next_box(platform::answer::ok);
        // The driver queues the pick, the step and OK, and open() then plays them inside the
        // dialog.
        driver.step(D::bar_id(corps), r.code).press_ok();
        open();
        const std::string what = std::to_string(r.built) + " built, limit " + std::to_string(r.limit);
        EXPECT_EQ(driver.control<platform::EditBox>("unit_build_dialog", D::edit_id(corps)).text(), r.text) << what;
        // The box and the stored limit must agree, with an empty box read as -1.
        EXPECT_EQ(limit(1, corps), r.text.empty() ? -1 : std::stoi(r.text)) << what;
        ASSERT_EQ(boxes().size(), boxes_before + (r.refused ? 1 : 0)) << what;
        if (r.refused) {
            EXPECT_EQ(boxes().back().text, warning("#UNIT_BUILD_WARNING_2=")) << what;
        }
    }
}

TEST_F(UnitBuild, EmptyBoxIsNoLimitAndMarkedAgainstTheDefault) {
    // For country 2, the default for type 5 is also -1, so an empty box there matches the default
    // and gets no star.
    defaults.unit_build_list->i_th(2)->limit_array()->put(E::encoded_integer(-1), 5);
    set_limit(2, 5, -1);
    set_limit(2, 6, -1);
    driver.pick(D::country_list, 1).press_ok();
    open();
    EXPECT_EQ(driver.control<platform::EditBox>("unit_build_dialog", D::edit_id(5)).text(), "");
    EXPECT_EQ(driver.control<platform::StaticText>("unit_build_dialog", D::label_id(5)).text(), "PARATROOPS");
    // Type 6's default for country 2 is (2 + 6) % 5 = 3, so the campaign's -1 differs from it and
    // its label is marked.
    EXPECT_EQ(driver.control<platform::StaticText>("unit_build_dialog", D::label_id(6)).text(), "ANTI_TANK*");
    EXPECT_EQ(limit(2, 6), -1) << "showing keeps the value";
}

TEST_F(UnitBuild, NameOperations) {
    struct Row {
        const char* what;
        int unit_row;
        std::vector<int> selected;  // rows of the name list the user clicks
        std::string typed;
        int button;
        std::vector<std::string> names;  // the list afterwards (Corps names or HQs)
        std::string first_corps_name;    // the unit at (0, 0) afterwards
        std::string box;                 // the name box afterwards
        bool warned;
    };
    // Names are cleaned of spaces and stars before they are compared; a duplicate, or a name that
    // is empty after cleaning, keeps the box's text; a rename reaches only the first unit with the
    // old name; HQs stay sorted by rating, highest first.
    const Row rows[] = {
        {"add a name", corps, {}, "Charlie", D::add_button, {"Alpha", "Bravo", "Charlie"}, "Alpha", "", false},
        {"a name held already", corps, {}, "Alpha", D::add_button, {"Alpha", "Bravo"}, "Alpha", "Alpha", false},
        {"held once cleaned", corps, {}, " Alpha*", D::add_button, {"Alpha", "Bravo"}, "Alpha", "Alpha", false},
        {"stored cleaned", corps, {}, "*Delta *", D::add_button, {"Alpha", "Bravo", "Delta"}, "Alpha", "", false},
        {"nothing left after clean-up", corps, {}, " ** ", D::add_button, {"Alpha", "Bravo"}, "Alpha", " ** ", true},
        {"edit renames the unit on the map", corps, {0}, "Echo", D::add_button, {"Echo", "Bravo"}, "Echo", "", false},
        {"edit to another entry's name", corps, {0}, "Bravo", D::add_button, {"Alpha", "Bravo"}, "Alpha", "Bravo", false},
        {"remove both", corps, {0, 1}, "", D::remove_button, {}, "", "", false},
        {"HQ in rating order", 0, {}, "North", D::add_button, {"Main 8", "North 7", "Low 5"}, "Alpha", "", false},
        {"HQ held already", 0, {}, "Main", D::add_button, {"Main 8", "Low 5"}, "Alpha", "", false},
        {"HQ edit re-sorts", 0, {1}, "Low", D::add_button, {"Low 9", "Main 8"}, "Alpha", "", false},
    };
    for (const Row& r : rows) {
        // Each row restores country 1's lists and a fresh map holding two units named Alpha.
        country(campaign(), 1).set_unit_build_info(build_info(1));
        // A second HQ, Low rated 5, gives the HQ list two entries to sort.
        info(1).hq_list()->extend(HQ_STRUCT::make(E::encoded_string("Low"), E::encoded_integer(5)));
        campaign()->set_unit_map(model::MAP<Ref<model::GAME_OBJECT>>::make(80, 40));
        auto first = unit(0, 0, corps, "Alpha");
        auto second = unit(2, 0, corps, "Alpha");
        const std::size_t boxes_before = boxes().size();
        std::string box;
        // Row 0 of the unit list shows the HQ list; the Corps row shows the Corps names.
        driver.pick(D::country_list, 0).pick(D::unit_list, r.unit_row);
        for (int s : r.selected) driver.pick(D::name_list, s);
        // The name first: the lists' focus notifications show the country
        // again, rating 10. Then an HQ's rating: 7 for a new one, 9 for the
        // edited one (rated 5).
        driver.type(D::name_edit, r.typed);
        // Three steps down from 10 give a new HQ the rating 7.
        if (r.unit_row == 0 && r.selected.empty()) driver.step(D::rating_scrollbar, sc::line_down, 3);
        // Four steps up from the edited HQ's 5 give 9, which moves Low above Main.
        if (r.unit_row == 0 && !r.selected.empty()) driver.step(D::rating_scrollbar, sc::line_up, 4);
        if (r.warned) driver.answer_next_box(platform::answer::ok);
        driver.press(r.button);
        // The name box is read before OK closes the dialog.
        driver.then([&](platform::Dialog& d) { box = d.control<platform::EditBox>(D::name_edit).text(); });
        driver.press_ok();
        open();
        EXPECT_EQ(r.unit_row == 0 ? hqs(1) : names(1, corps), r.names) << r.what;
        EXPECT_EQ(first->name(), r.first_corps_name) << r.what;
        EXPECT_EQ(second->name(), "Alpha") << r.what << ": only the first unit is renamed";
        EXPECT_EQ(box, r.box) << r.what;
        EXPECT_EQ(boxes().size(), boxes_before + (r.warned ? 1 : 0)) << r.what;
        if (r.warned) {
            EXPECT_EQ(boxes().back().text, warning("#UNIT_BUILD_TEXT_4=")) << r.what;
        }
    }
}

TEST_F(UnitBuild, ListRowsMarkWhatTheDefaultsLack) {
    // Zulu is missing from the defaults, so its row is marked with a star.
    info(1).name_array()->item(corps)->extend(STRING_8::make(E::encoded_string("Zulu")));
    driver.pick(D::country_list, 0).pick(D::unit_list, corps).press_ok();
    open();
    std::vector<std::string> shown = rows();
    // The rows are sorted because this check is about the markers, not the order.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Alpha", "Bravo", "Zulu*"}));
    info(1).hq_list()->extend(HQ_STRUCT::make(E::encoded_string("Main"), E::encoded_integer(3)));
    info(1).hq_list()->extend(HQ_STRUCT::make(E::encoded_string("Far"), E::encoded_integer(9)));
    driver.pick(D::country_list, 0).press_ok();
    open();
    // HQ rows show the rating in brackets, highest first; only Far gets a star, while the second
    // Main is not starred even though its rating of 3 differs from the default's 8.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Far (9)*", "Main (8)", "Main (3)"}));
    // When the HQ list is shown, the rating box shows 10.
    EXPECT_EQ(driver.control<platform::EditBox>("unit_build_dialog", D::rating_edit).text(), "10");
}

TEST_F(UnitBuild, RestoreAndApplyCopyLimitsAndListsWithOneWarning) {
    // Country 2 has a named Corps unit its default lists lack, and custom
    // limits; country 1 is shown.
    set_limit(2, 3, 77);
    set_limit(1, 4, 66);
    info(2).name_array()->item(corps)->extend(STRING_8::make(E::encoded_string("Kept")));
    unit(4, 4, corps, "Kept", 2);
    unit(6, 4, corps, "Other", 2);
    const std::size_t before = boxes().size();
    // Restore the lists of countries 1 and 2 (row 1 ticked besides the
    // preselected row 0): the names of units on the map are kept, once warned.
    driver.pick(D::country_list, 0).answer_next_box(platform::answer::ok);
    // Here the second index list picks part 1, the lists; the apply below picks part 0, the
    // limits, and an empty list picks no part.
    through_apply_dialog(D::reset_button, {1}, {1});
    driver.press_ok();
    open();
    // Restoring only the lists leaves country 2's custom limit of 77 in place.
    EXPECT_EQ(limit(2, 3), 77) << "limits not chosen";
    std::vector<std::string> n2 = names(2, corps);
    std::sort(n2.begin(), n2.end());
    // The restored defaults Alpha and Bravo are joined by Kept and Other, the names of country 2's
    // Corps units on the map.
    EXPECT_EQ(n2, (std::vector<std::string>{"Alpha", "Bravo", "Kept", "Other"}));
    ASSERT_EQ(boxes().size(), before + 1);
    EXPECT_EQ(boxes().back().text, warning("#UNIT_BUILD_WARNING_1="));
    // The restored lists are copies, so later edits cannot reach the defaults.
    EXPECT_NE(info(2).name_array().get(), defaults.unit_build_list->i_th(2)->name_array().get()) << "a deep copy";
    // Apply country 1's limits to country 3: no repair, no warning; a part
    // not chosen copies nothing.
    driver.pick(D::country_list, 0);
    through_apply_dialog(D::apply_button, {2}, {0});
    driver.pick(D::country_list, 0);
    through_apply_dialog(D::apply_button, {3}, {});
    driver.press_ok();
    open();
    // Country 3 receives country 1's custom limit of 66 and its other limits.
    EXPECT_EQ(limit(3, 4), 66);
    EXPECT_EQ(limit(3, 0), limit(1, 0));
    // Country 4 was not part of either apply, so it keeps its default of (4 + 4) % 5 = 3.
    EXPECT_EQ(limit(4, 4), (4 + 4) % 5);
    EXPECT_EQ(boxes().size(), before + 1);
}

}  // namespace
}  // namespace dialogs_test
