// The set owner and occupier dialog: the occupiers each owner state offers,
// and the dialog driven as the designer would.
#include "dialogs/map_tools/set_owner_controller_dialog.hpp"
#include "fixture.hpp"
#include "model/deep.hpp"

namespace dialogs_test {
namespace {

using dialogs::SET_OWNER_CONTROLLER_DIALOG;
// Side numbers passed to side(); the tables below use 1 and 2 as opposing sides.
constexpr int allied = 2, axis = 1;

// Marks country id as surrendered and records the country that occupies it.
void surrender(const Ref<CAMPAIGN>& c, std::int32_t id, std::int32_t occupier) {
    country(c, id).set_surrendered(true);
    country(c, id).set_occupier_id(occupier);
}

// Each row starts from a fresh campaign_of(4, 4), so no row's state reaches the next. The expected
// ids are compared in order and are listed ascending in every row.
TEST(OccupierRules, EachOwnerStateOffersItsOccupiers) {
    struct Row {
        const char* what;
        std::int32_t owner;
        std::function<void(const Ref<CAMPAIGN>&)> state;
        std::vector<std::int32_t> offered;
    };
    const std::vector<Row> rows = {
        {"the sea: the neutral country only", 0, [](auto&) {}, {7}},
        {"the neutral country: itself only", 7, [](auto&) {}, {7}},
        {"an unsurrendered major: its parent, mobilised or not (4)", 1, [](auto&) {}, {1}},
        {"a major whose parent is no major: none", 1, [](auto& c) { country(c, 1).set_parent_id(8); }, {}},
        {"a mobilised major: the other side's majors at war with it (3) and its parent", 5,
         [](auto& c) {
             side(c, 5, axis);
             side(c, 1, allied);
             side(c, 4, allied);
             side(c, 6, axis);
             at_war(c, 5, 1);
             at_war(c, 5, 4);
             // Country 6 is at war with 5 but on 5's own side, and it is not offered.
             at_war(c, 5, 6);
         },
         {1, 4, 5}},
        {"a surrendered major: its occupier of the other side (2) and its side's majors at war with it (1)", 1,
         [](auto& c) {
             side(c, 1, allied);
             side(c, 3, allied);
             side(c, 2, allied);
             side(c, 5, axis);
             surrender(c, 1, 5);
             // Country 2 is on the allied side with no war set against 5, and it is left out,
             // while 3, which is at war with 5, is offered.
             at_war(c, 3, 5);
         },
         {3, 5}},
        {"a minor neither mobilised, surrendered nor annexed: the neutral country (10)", 8,
         [](auto& c) { country(c, 8).set_parent_id(1); }, {7}},
        {"a mobilised minor: its parent (5)", 8,
         [](auto& c) {
             side(c, 8, allied);
             country(c, 8).set_parent_id(1);
         },
         {1}},
        {"an annexed minor under an unmobilised occupier: that occupier (6)", 8,
         [](auto& c) {
             country(c, 8).set_annexed(true);
             country(c, 8).set_occupier_id(5);
         },
         {5}},
        {"an annexed minor under a mobilised occupier: it (9) and its enemies of the other side (8)", 8,
         [](auto& c) {
             country(c, 8).set_annexed(true);
             country(c, 8).set_occupier_id(5);
             side(c, 5, axis);
             side(c, 1, allied);
             at_war(c, 5, 1);
         },
         {1, 5}},
        {"an annexed minor under a surrendered mobilised occupier: that side's mobilised majors (7)", 8,
         [](auto& c) {
             country(c, 8).set_annexed(true);
             country(c, 8).set_occupier_id(5);
             side(c, 5, axis);
             surrender(c, 5, 1);
             side(c, 6, axis);
             // Country 2 is put on the axis side with a further argument of 50 and is not offered,
             // while 6 is.
             side(c, 2, axis, 50);
         },
         {6}},
    };
    for (const Row& row : rows) {
        auto c = campaign_of(4, 4);
        row.state(c);
        Engine engine(c);
        // occupier_ids is static: it takes the campaign, the engine and an owner id, and ids()
        // gives the offered countries.
        EXPECT_EQ(SET_OWNER_CONTROLLER_DIALOG::occupier_ids(*c, *engine, row.owner).ids(), row.offered) << row.what;
    }
}

class SetOwnerController : public DialogTest {
protected:
    SET_OWNER_CONTROLLER_DIALOG& dialog() {
        return dynamic_cast<SET_OWNER_CONTROLLER_DIALOG&>(editor.registry.dialog("set_owner_controller_dialog"));
    }
    // Sets the tile's owner (country id) and its controller (control id).
    void own(std::int32_t x, std::int32_t y, std::int32_t owner, std::int32_t controller) {
        tile(campaign(), x, y).set_country_id(owner);
        tile(campaign(), x, y).set_control_id(controller);
    }
    std::vector<std::int32_t> stamps() {
        std::vector<std::int32_t> out;
        // Collects event script stamps 0 to 19 inclusive, 20 entries.
        for (std::int32_t i = 0; i <= 19; ++i) out.push_back(campaign()->event_script_stamp_array()->item(i));
        return out;
    }
    void stamp_all(std::int32_t value) {
        for (std::int32_t i = 0; i <= 19; ++i) campaign()->event_script_stamp_array()->put(value, i);
    }
};

TEST_F(SetOwnerController, AMinorsTileSelectsItsRowAndItsController) {
    // Owner 8 with controller 7, the neutral country.
    own(2, 2, 8, 7);  // a minor, neither mobilised nor annexed: the neutral country occupies
    editor.select(2, 2);
    driver.then([](platform::Dialog& d) {
              auto& owners = d.control<platform::ListBox>(3803);
              auto& occupiers = d.control<platform::ListBox>(3804);
              EXPECT_EQ(d.title(), "SET_OWNER_CONTROLLER");
              EXPECT_EQ(d.control<platform::GroupBox>(3801).text(), "SET_OWNER_CONTROLLER_TEXT_1");
              // Sixty-four owner rows. Row 6 holds the tile's owner 8, and row 0 gives id 1, as
              // the assignment below shows.
              ASSERT_EQ(owners.count(), 64);
              EXPECT_EQ(owners.entry_text(0), "UK");
              EXPECT_EQ(owners.entry_text(6), "ABYSSINIA");
              EXPECT_EQ(owners.entry_text(63), "YUGOSLAVIA");
              EXPECT_EQ(owners.selection(), 6);
              ASSERT_EQ(occupiers.count(), 1);
              EXPECT_EQ(occupiers.entry_text(0), "NEUTRAL");
              EXPECT_EQ(occupiers.selection(), 0);
          })
        .pick(3803, 0)  // the UK, whose parent is itself
        .pick(3803, 0)  // the same row again rebuilds the list
        .then([](platform::Dialog& d) {
            auto& occupiers = d.control<platform::ListBox>(3804);
            ASSERT_EQ(occupiers.count(), 1);
            EXPECT_EQ(occupiers.entry_text(0), "UK");
            EXPECT_EQ(occupiers.selection(), 0);
        })
        .press_ok();
    EXPECT_EQ(driver.open(cmd::set_tile_owner_controller), platform::answer::ok);
    // Each assignment is an (owner, controller) pair, so picking the UK and its one occupier gives
    // (1, 1).
    EXPECT_EQ(editor.assignments, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}}));
}

TEST_F(SetOwnerController, ASeaTileOffersTheNeutralCountryAndOkWithoutOwnerChoosesTheFirst) {
    own(0, 0, 0, 7);
    editor.select(0, 0);
    driver.then([](platform::Dialog& d) {
              // A sea tile's owner 0 has no row in the list, so no owner is selected.
              EXPECT_EQ(d.control<platform::ListBox>(3803).selection(), -1);
              EXPECT_EQ(d.control<platform::ListBox>(3804).entry_text(0), "NEUTRAL");
              EXPECT_EQ(d.control<platform::ListBox>(3804).selection(), 0) << "the tile's controller";
          })
        .answer_next_box(platform::answer::ok)
        .press_ok()
        .then([](platform::Dialog& d) {
            // The first OK, without an owner, raises the warning; answered with OK, it leaves the
            // dialog open with row 0 selected and the UK offered. The second OK then assigns (1,
            // 1).
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.control<platform::ListBox>(3803).selection(), 0);
            EXPECT_EQ(d.control<platform::ListBox>(3804).entry_text(0), "UK");
            EXPECT_EQ(d.control<platform::ListBox>(3804).selection(), 0);
        })
        .press_ok();
    EXPECT_EQ(driver.open(cmd::set_tile_owner_controller), platform::answer::ok);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, warning("#SET_OWNER_CONTROLLER_WARNING="));
    EXPECT_EQ(editor.assignments, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}}));
}

TEST_F(SetOwnerController, AControllerNotOfferedSelectsNoRowAndOkGivesTheFirst) {
    own(1, 1, 8, 3);
    country(campaign(), 8).set_parent_id(2);
    // Controller 3 is not among the offered occupiers (the parent 2), so no occupier row is
    // selected, and OK assigns the first one: (8, 2).
    side(campaign(), 8, 0);  // mobilised: its parent occupies
    editor.select(1, 1);
    driver.then([](platform::Dialog& d) { EXPECT_EQ(d.control<platform::ListBox>(3804).selection(), -1); }).press_ok();
    driver.open(cmd::set_tile_owner_controller);
    EXPECT_EQ(editor.assignments, (std::vector<std::pair<std::int32_t, std::int32_t>>{{8, 2}}));
}

TEST_F(SetOwnerController, AnOwnerNoOneCouldOccupyIsRefusedWithNothingWritten) {
    // Owner 1's parent 8 is no major, so no occupier can be offered and the list is empty.
    country(campaign(), 1).set_parent_id(8);
    own(1, 1, 1, 1);
    editor.select(1, 1);
    // A deep copy taken before the run proves the campaign is untouched after the refusal and
    // cancel.
    const Ref<CAMPAIGN> before = deep_copy(campaign());
    driver.then([](platform::Dialog& d) { EXPECT_EQ(d.control<platform::ListBox>(3804).count(), 0); })
        .answer_next_box(platform::answer::ok)
        .press_ok()
        .then([](platform::Dialog& d) { EXPECT_FALSE(d.ended()); })
        .press_cancel();
    EXPECT_EQ(driver.open(cmd::set_tile_owner_controller), platform::answer::cancel);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, warning("#SET_OWNER_CONTROLLER_WARNING="));
    EXPECT_TRUE(editor.assignments.empty());
    EXPECT_TRUE(deep_equal(campaign(), before));
}

// Reopening with the same owner and controller keeps every stamp at 5. Picking China (id 2)
// changes the tile, and only stamps 1, 6, 7 and 9 are reset to 0.
TEST_F(SetOwnerController, OnlyAChangedTileMapResetsTheOwnerScriptsStamps) {
    own(1, 1, 1, 1);
    editor.select(1, 1);
    stamp_all(5);
    // The same owner and controller again: nothing changed.
    driver.press_ok();
    driver.open(cmd::set_tile_owner_controller);
    EXPECT_EQ(stamps(), std::vector<std::int32_t>(20, 5));

    driver.pick(3803, 1).press_ok();  // China, whose parent is itself
    driver.open(cmd::set_tile_owner_controller);
    std::vector<std::int32_t> expected(20, 5);
    for (int kind : {1, 6, 7, 9}) expected[std::size_t(kind)] = 0;
    EXPECT_EQ(stamps(), expected);
    EXPECT_EQ(tile(campaign(), 1, 1).country_id(), 2);
}

TEST_F(SetOwnerController, EscapeCloseBoxAndCancelAssignNothing) {
    own(1, 1, 1, 1);
    editor.select(1, 1);
    // Each way out follows a pick of row 3, yet the tile's owner stays 1 and nothing is assigned.
    for (auto leave : {&DialogDriver::press_escape, &DialogDriver::close_box, &DialogDriver::press_cancel}) {
        driver.pick(3803, 3);
        (driver.*leave)();
        EXPECT_EQ(driver.open(cmd::set_tile_owner_controller), platform::answer::cancel);
    }
    EXPECT_TRUE(editor.assignments.empty());
    EXPECT_EQ(tile(campaign(), 1, 1).country_id(), 1);
}

}  // namespace
}  // namespace dialogs_test
