/*
 * Exercise editing::delete_map_entries on one layer at a time over a campaign that the Delete
 * fixture builds fresh for each test. The fixture fills the inner 8 by 8 tiles with land of the
 * minor 12 under the control of 7, places two alike corps at (2, 2) and (4, 2), each with an
 * initial-unit entry, and sets every AI and event script stamp to 100, so that a stamp the delete
 * zeroes stands out. A test adds positions to the selection and calls run, then checks the layer,
 * the minor's entries and lists, the boxes and answers of the Window, the zeroed stamps and the
 * undo history. The history is cleared at the end of SetUp, so that each delete is counted as
 * exactly one step.
 */
#include <gtest/gtest.h>

#include "campaign_files/map_repairs.hpp"
#include "campaign_files/unit_mirror_status.hpp"
#include "command_fixture.hpp"
#include "editing/delete_map_entries.hpp"
#include "fixture.hpp"
#include "model/deep.hpp"
#include "model/records/unit.hpp"
#include "platform/codes.hpp"

using namespace editing_test;
namespace answer = platform::answer;

namespace {

using PositionList = LINKED_LIST<Ref<MAP_POSITION>>;

// A new campaign whose middle is land of the minor 12, neutral and not
// mobilised, with two identical corps under neutral control, each recorded
// as an initial unit.
struct Delete : ::testing::Test {
    // The Window fills all four roles of the commands and keeps the boxes shown and the queued
    // answers.
    Window w;
    editing::CampaignCommands c{w, w, w, w};
    Ref<PositionList> selection = PositionList::make();
    Ref<UNIT> first, second;

    void SetUp() override {
        // The commands are attached before the new campaign is made.
        w.attach(c);
        c.new_campaign();
        const Ref<CAMPAIGN> campaign = c.campaign();
        // Only the inner cells 1 to 8 of the 10 by 10 map become land; the border is left as the
        // new campaign has it.
        for (std::int32_t y = 1; y < 9; ++y)
            for (std::int32_t x = 1; x < 9; ++x) {
                tile(campaign, x, y).set_type_id(1);
                tile(campaign, x, y).set_country_id(12);
                tile(campaign, x, y).set_control_id(7);
            }
        COUNTRY& minor = country(12);
        minor.set_alignment(0);
        minor.set_parent_id(7);
        minor.set_mobilization(0);
        minor.set_annexed(false);
        minor.set_surrendered(false);
        minor.set_occupier_id(0);
        // Both units are made with the same arguments and the same name, so the checks tell them
        // apart only by object identity.
        first = UNIT::make(1, 1, 12, 7, 0, 2);
        second = UNIT::make(1, 1, 12, 7, 0, 2);
        first->set_name("Corps");
        second->set_name("Corps");
        // Each unit is placed on the unit map and also recorded at its position in the minor's
        // initial units.
        for (auto [unit, x] : {std::pair{first, 2}, {second, 4}}) {
            campaign->unit_map()->put_at(unit, x, 2);
            minor.initial_units_list()->extend(DATA_MAP_ENTRY::make(unit, x, 2));
        }
        // AI kinds 0 to 10 and event kinds 0 to 19 all start at 100, so a zero can only come from
        // the delete.
        for (std::int32_t kind = 0; kind <= 10; ++kind) campaign->ai_script_stamp_array()->put(100, kind);
        for (std::int32_t kind = 0; kind <= 19; ++kind) campaign->event_script_stamp_array()->put(100, kind);
        // Clearing the history makes undo_count count only the delete.
        c.history().clear();
    }
    COUNTRY& country(std::int32_t id) { return *c.campaign()->country_array()->item(id); }
    void select(std::int32_t x, std::int32_t y) { selection->extend(MAP_POSITION::make(x, y)); }
    void run(const Ref<ObjectMap>& layer) {
        editing::delete_map_entries(c, w, *selection, *layer);
    }
    // The positions of the minor's initial-unit entries, in list order.
    std::vector<std::pair<int, int>> entries() {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : country(12).initial_units_list()->items()) out.emplace_back(e->x(), e->y());
        return out;
    }
    std::vector<std::int32_t> zeroed_event_stamps() {
        std::vector<std::int32_t> out;
        for (std::int32_t kind = 0; kind <= 19; ++kind)
            if (c.campaign()->event_script_stamp_array()->item(kind) == 0) out.push_back(kind);
        return out;
    }
};

}  // namespace

TEST_F(Delete, AUnitTakesOnlyItsOwnInitialEntry) {
    select(2, 2);
    run(c.campaign()->unit_map());
    // Only the selected unit goes; the other one stays as the same object.
    EXPECT_FALSE(c.campaign()->unit_map()->item_at(2, 2));
    EXPECT_EQ(c.campaign()->unit_map()->item_at(4, 2).get(), second.get());
    EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{4, 2}}));
    EXPECT_TRUE(selection->is_empty());
    EXPECT_EQ(c.history().undo_count(), 1u);
    EXPECT_TRUE(zeroed_event_stamps().empty()) << "no tile, terrain or resource changed";

    // The tile map's repair keeps the other unit and its entry, and does not
    // bring the deleted one back.
    campaign_files::verify_integrity_of_tile_map(*c.game(), 10, 10);
    EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{4, 2}}));
    EXPECT_FALSE(c.campaign()->unit_map()->item_at(2, 2));
    EXPECT_EQ(c.campaign()->unit_map()->item_at(4, 2).get(), second.get());

    // Undo puts the unit back, and its entry returns ahead of the other one.
    c.undo();
    EXPECT_TRUE(c.campaign()->unit_map()->item_at(2, 2));
    EXPECT_EQ(entries(), (std::vector<std::pair<int, int>>{{2, 2}, {4, 2}}));
}

TEST_F(Delete, AnEmptySelectionIsStillOneStepAndChangesNoStamp) {
    // The units' facings as the mirror status that ends every delete sets them.
    campaign_files::verify_mirror_status_of_unit_map(*c.game(), c.three_d_units());
    // The snapshot is taken after the mirror pass, so that the delete's own pass leaves it equal.
    const Ref<CAMPAIGN> before = deep_copy(c.campaign());
    run(c.campaign()->unit_map());
    EXPECT_EQ(c.history().undo_count(), 1u);
    EXPECT_TRUE(deep_equal(before, c.campaign()));
}

TEST_F(Delete, ACapitalGoesOnlyOnYesAndTakesTheOwnersLists) {
    // A resource with id 5 at (3, 3), and a deep copy with id 4 at (5, 5); the test expects a
    // question only for the first.
    auto capital = make_ref<RESOURCE>();
    capital->set_type_id(1);
    capital->set_id(5);
    c.campaign()->resource_map()->put_at(capital, 3, 3);
    auto city = deep_copy(capital);
    city->set_id(4);
    c.campaign()->resource_map()->put_at(city, 5, 5);
    // The minor's capital, industrial-center and supply-center lists all name (3, 3).
    for (const auto* list : {&country(12).capitals_list(), &country(12).industrial_centers_list(),
                             &country(12).supply_centers_list()})
        (*list)->extend(MAP_POSITION::make(3, 3));

    // No keeps it; the position still leaves the selection.
    select(3, 3);
    // The answers are taken in order by the boxes the delete shows.
    w.answers = {answer::no};
    run(c.campaign()->resource_map());
    EXPECT_TRUE(selection->is_empty());
    EXPECT_TRUE(c.campaign()->resource_map()->item_at(3, 3));
    // No leaves the resource, asks once, and changes no stamp.
    EXPECT_EQ(w.boxes.size(), 1u);
    EXPECT_NE(w.boxes[0].text.find(w.texts.localized_text("#CAPITALS_WARNING=")), std::string::npos);
    EXPECT_TRUE(zeroed_event_stamps().empty());

    // Yes deletes it and empties the owner's three lists; a city goes
    // without a question.
    select(3, 3);
    select(5, 5);
    // A single Yes is enough, because the city at (5, 5) raises no second box.
    w.answers = {answer::yes};
    run(c.campaign()->resource_map());
    EXPECT_FALSE(c.campaign()->resource_map()->item_at(3, 3));
    EXPECT_FALSE(c.campaign()->resource_map()->item_at(5, 5));
    EXPECT_EQ(w.boxes.size(), 2u);
    EXPECT_TRUE(country(12).capitals_list()->is_empty());
    EXPECT_TRUE(country(12).industrial_centers_list()->is_empty());
    EXPECT_TRUE(country(12).supply_centers_list()->is_empty());
    // The resource map changed: its stamps and the map-wide ones.
    EXPECT_EQ(zeroed_event_stamps(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 6, 7, 9}));
    for (std::int32_t kind = 0; kind <= 10; ++kind) EXPECT_EQ(c.campaign()->ai_script_stamp_array()->item(kind), 0);
}
