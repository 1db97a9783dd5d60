// How countries depend on one another, and the change list the window reads
// after the country data dialog: queries as (state -> list) rows, resets by
// the fields they leave, and the invariants of the belligerence rebuild.
#include "dialogs/country/country_changes.hpp"
#include "dialogs/country/country_dependencies.hpp"
#include "fixture.hpp"
#include "model/deep.hpp"

namespace dialogs_test {
namespace {

using dialogs::CountryIds;
// The alignment values that side() takes and alignment() returns; the rebuild test treats 0 as
// neutral, since it checks that no entry points at a country of alignment 0.
constexpr int allied = 2, axis = 1;

// Each test gets one Engine. c and campaign name the same campaign, so Ref-taking helpers and the
// dialogs functions that take CAMPAIGN& act on one object.
class Dependencies : public ::testing::Test {
protected:
    Engine engine{campaign_of(8, 8)};
    Ref<CAMPAIGN> c = engine.campaign;
    CAMPAIGN& campaign = *engine.campaign;
};

// Each row builds its own Engine from campaign_of(4, 4), so no row inherits another's wars or
// parents. The fixture's campaign is unused here. Results are compared with EXPECT_EQ, so both
// order and repeats are checked.
TEST_F(Dependencies, QueriesListTheDependantsInTheOrderFound) {
    struct Row {
        const char* what;
        std::function<void(const Ref<CAMPAIGN>&)> state;
        std::function<CountryIds(const CAMPAIGN&)> query;
        CountryIds expected;
    };
    const std::vector<Row> rows = {
        {"a minor has no belligerence dependants", [](auto& c) { at_war(c, 8, 1); },
         [](auto& c) { return dialogs::belligerence_dependancy_list(c, 8); }, {}},
        {"a major: its own wars first, then warring minors ascending; entries at 0 do not count",
         [](auto& c) {
             // Worked case for major 1. Its own list gives 6 and 12, and 5 is dropped because it
             // is at 0. Then the countries holding an entry for 1 are taken by ascending id: 9,
             // then 20, with 10 dropped at 0. The result is {6, 12, 9, 20}.
             at_war(c, 1, 6);
             at_war(c, 1, 5, 0);
             at_war(c, 1, 12);
             at_war(c, 20, 1);
             at_war(c, 9, 1);
             at_war(c, 10, 1, 0);
         },
         [](auto& c) { return dialogs::belligerence_dependancy_list(c, 1); }, {6, 12, 9, 20}},
        {"a minor found in both steps appears twice",
         [](auto& c) {
             // 9 is in 1's own list and also holds an entry for 1, so each step adds it and
             // nothing removes the repeat.
             at_war(c, 1, 9);
             at_war(c, 9, 1);
         },
         [](auto& c) { return dialogs::belligerence_dependancy_list(c, 1); }, {9, 9}},
        {"warring minors of a major: any entry at 100, listed once",
         [](auto& c) {
             // Of the minors parented by 2, 8 has two entries at 100 but is listed once. 9 has
             // only an entry at 0, and 10 has none. 11 is at war but was never given parent 2.
             for (int i : {8, 9, 10}) country(c, i).set_parent_id(2);
             at_war(c, 8, 5);
             at_war(c, 8, 6);
             at_war(c, 9, 5, 0);
             at_war(c, 11, 5);
         },
         [](auto& c) { return dialogs::minor_belligerence_dependancy_list(c, 2); }, {8}},
        {"occupied countries, all kinds",
         [](auto& c) {
             // With both flags false, annexed 12 is still listed beside 2 and 9.
             for (int i : {2, 9, 12}) country(c, i).set_occupier_id(5);
             country(c, 12).set_annexed(true);
         },
         [](auto& c) { return dialogs::occupier_dependancy_list(c, 5, false, false); }, {2, 9, 12}},
        {"occupied countries without annexed ones and minors",
         [](auto& c) {
             // With both flags true, annexed 3 and minor 9 are left out, and only major 2 remains.
             for (int i : {2, 3, 9}) country(c, i).set_occupier_id(5);
             country(c, 3).set_annexed(true);
         },
         [](auto& c) { return dialogs::occupier_dependancy_list(c, 5, true, true); }, {2}},
        {"parents of any kind, never the country itself",
         [](auto& c) {
             // Each of the three parent fields counts on its own, so 9, 10 and 11 are each found
             // through a different field.
             country(c, 9).set_allied_parent_id(1);
             country(c, 10).set_axis_parent_id(1);
             country(c, 11).set_parent_id(1);
         },
         [](auto& c) { return dialogs::parent_dependancy_list(c, 1); }, {9, 10, 11}},
    };
    for (const Row& row : rows) {
        Engine e(campaign_of(4, 4));
        row.state(e.campaign);
        // The row's text labels the failure, so a broken row can be told apart within the one
        // test.
        EXPECT_EQ(row.query(*e.campaign), row.expected) << row.what;
    }
}

// The lookup falls back to the parents: for 9 and 10 it checks whether 9's parent 2 holds an entry
// for 10's parent 5.
TEST_F(Dependencies, BelligerenceEntryIsFoundDirectlyOrThroughTheParents) {
    country(c, 9).set_parent_id(2);
    country(c, 10).set_parent_id(5);
    EXPECT_FALSE(dialogs::has_belligerence_entry(campaign, 9, 10));
    at_war(c, 2, 5, 0);  // the parent of 9 has one for the parent of 10, at any value
    EXPECT_TRUE(dialogs::has_belligerence_entry(campaign, 9, 10));
    // The lookup is directional: 2's list holds 5, but 5's list holds nothing for 2, so 10 toward
    // 9 is still false.
    EXPECT_FALSE(dialogs::has_belligerence_entry(campaign, 10, 9));
    at_war(c, 10, 2);  // a minor b: an entry for b's parent counts
    EXPECT_TRUE(dialogs::has_belligerence_entry(campaign, 10, 9));
}

TEST_F(Dependencies, ResetsReleaseExactlyTheDependants) {
    // Parents: the allied majors 1, 2 and 3; a mobilised minor of 1 becomes
    // neutral, an unmobilised one keeps its parent; both move to major 2.
    for (int m : {1, 2, 3}) side(c, m, allied, 0);
    side(c, 9, allied);
    country(c, 9).set_parent_id(1);
    country(c, 9).set_allied_parent_id(1);
    country(c, 9).set_occupier_id(5);
    country(c, 9).set_surrendered_once(true);
    country(c, 10).set_parent_id(1);
    country(c, 10).set_allied_parent_id(1);
    side(c, 6, axis, 0);
    country(c, 11).set_axis_parent_id(6);
    dialogs::reset_parent_dependancy_list(campaign, 1);
    // 9 was mobilised, so releasing it clears parent, alignment, mobilisation, occupier and
    // surrendered_once together.
    EXPECT_EQ(country(c, 9).parent_id(), 7);
    EXPECT_EQ(country(c, 9).alignment(), 0);
    EXPECT_EQ(country(c, 9).mobilization(), 0);
    EXPECT_EQ(country(c, 9).occupier_id(), 0);
    EXPECT_FALSE(country(c, 9).surrendered_once());
    // The allied parent moves to 2, not 3, when both other allied majors are available.
    EXPECT_EQ(country(c, 9).allied_parent_id(), 2);
    // 10 is not mobilised, so it keeps parent_id 1 while its allied parent still moves to 2.
    EXPECT_EQ(country(c, 10).parent_id(), 1);
    EXPECT_EQ(country(c, 10).allied_parent_id(), 2);
    // The only axis major: the axis parent stays.
    dialogs::reset_parent_dependancy_list(campaign, 6);
    EXPECT_EQ(country(c, 11).axis_parent_id(), 6);

    // Occupation.
    country(c, 2).set_occupier_id(5);
    country(c, 2).set_surrendered(true);
    country(c, 2).set_annexed(true);
    country(c, 12).set_occupier_id(5);
    // With both flags false, occupier, surrendered and annexed are all cleared on 2 and 12 alike,
    // annexed 2 included.
    dialogs::reset_occupier_dependancy_list(campaign, 5, false, false);
    for (int i : {2, 12}) {
        EXPECT_EQ(country(c, i).occupier_id(), 0);
        EXPECT_FALSE(country(c, i).surrendered());
        EXPECT_FALSE(country(c, i).annexed());
    }

    // Wars: a country without an entry for X keeps even its occupier.
    at_war(c, 13, 4);
    country(c, 13).set_occupier_id(4);
    at_war(c, 4, 13);
    country(c, 14).set_occupier_id(6);
    // Only listed countries that hold an entry for 4 are touched. 13's entry drops to 0 and its
    // occupier is cleared. 14 has no entry, so it keeps occupier 6.
    dialogs::reset_belligerence_dependancy_list(campaign, 4, {13, 14});
    EXPECT_EQ(country(c, 13).belligerence_list()->first()->belligerence(), 0);
    EXPECT_EQ(country(c, 13).occupier_id(), 0);
    EXPECT_EQ(country(c, 14).occupier_id(), 6);
    EXPECT_EQ(country(c, 4).belligerence_list()->first()->belligerence(), 100) << "X's own list is not touched";
    // Restoring sets both sides to 100 and creates nothing.
    country(c, 4).belligerence_list()->first()->set_belligerence(0);
    // Restore only sets entries that already exist, so 14, which has none, stays empty.
    dialogs::restore_belligerence_dependancy_list(campaign, 4, {13, 14});
    EXPECT_EQ(country(c, 4).belligerence_list()->first()->belligerence(), 100);
    EXPECT_EQ(country(c, 13).belligerence_list()->first()->belligerence(), 100);
    EXPECT_TRUE(country(c, 14).belligerence_list()->is_empty());
}

TEST_F(Dependencies, BelligerenceRebuildKeepsItsInvariants) {
    side(c, 1, allied);
    side(c, 3, allied, 50);
    side(c, 5, axis);
    side(c, 6, axis, 0);
    side(c, 8, axis);  // a mobilised minor of 5
    country(c, 8).set_parent_id(5);
    side(c, 9, allied);  // annexed: its list goes
    country(c, 9).set_annexed(true);
    at_war(c, 9, 5);
    at_war(c, 6, 1);     // not mobilised: emptied
    at_war(c, 1, 3);     // same side: removed
    at_war(c, 1, 20);    // neutral: removed
    at_war(c, 1, 6);     // an unmobilised enemy: set to 0
    at_war(c, 8, 1);     // the minor's war becomes its parent's
    // The rebuild reads the campaign together with the engine's game.
    dialogs::reset_belligerence_lists(campaign, *engine.game);
    // Collects (id, belligerence) pairs in list order, so the checks below also pin down the order
    // of entries.
    auto entries = [&](int id) {
        std::vector<std::pair<int, int>> v;
        for (const auto& e : country(c, id).belligerence_list()->items()) v.emplace_back(e->id(), e->belligerence());
        return v;
    };

    EXPECT_EQ(entries(6), (std::vector<std::pair<int, int>>{{1, 0}, {3, 0}})) << "emptied, then given the majors";
    EXPECT_TRUE(country(c, 9).belligerence_list()->is_empty());
    EXPECT_TRUE(country(c, 20).belligerence_list()->is_empty());
    // The invariants are checked over every id from 1 to 65. No entry points at a neutral or
    // same-side country, and an entry at 100 only points at a country mobilised to 100.
    for (int i = 1; i <= 65; ++i) {
        const COUNTRY& owner = country(c, i);
        for (const auto& e : owner.belligerence_list()->items()) {
            const COUNTRY& other = country(c, e->id());
            EXPECT_NE(other.alignment(), 0) << i;
            EXPECT_NE(other.alignment(), owner.alignment()) << i;
            if (e->belligerence() == 100) {
                EXPECT_EQ(other.mobilization(), 100) << i;
            }
        }
    }
    // 1 keeps its entry for 6 at 0 and gains 5, at war through the minor 8.
    EXPECT_EQ(entries(1), (std::vector<std::pair<int, int>>{{6, 0}, {5, 100}}));
    // 5 gets 1 at 100 because 1 is at 100. It gets 3 at 0 because 3 stands at 50.
    EXPECT_EQ(entries(5), (std::vector<std::pair<int, int>>{{1, 100}, {3, 0}}));
    // 8 has 1; the entry for 3 exists through its parent 5.
    EXPECT_EQ(entries(8), (std::vector<std::pair<int, int>>{{1, 100}}));
}

// The five fields are mobilisation, surrendered, annexed, occupier and parent. Mobilisation counts
// only when it crosses 100, and a parent change counts only for a country at 100.
TEST_F(Dependencies, UpdateListComparesTheFiveFieldsAcross100) {
    struct Row {
        const char* what;
        std::function<void(COUNTRY&)> before, after;
        bool listed;
    };
    const std::vector<Row> rows = {
        {"100 to 99", [](COUNTRY& k) { k.set_mobilization(100); }, [](COUNTRY& k) { k.set_mobilization(99); }, true},
        {"50 to 100", [](COUNTRY& k) { k.set_mobilization(50); }, [](COUNTRY& k) { k.set_mobilization(100); }, true},
        {"99 to 50 stays below", [](COUNTRY& k) { k.set_mobilization(99); },
         [](COUNTRY& k) { k.set_mobilization(50); }, false},
        {"surrenders", [](COUNTRY&) {}, [](COUNTRY& k) { k.set_surrendered(true); }, true},
        {"surrender ends", [](COUNTRY& k) { k.set_surrendered(true); }, [](COUNTRY& k) { k.set_surrendered(false); },
         true},
        {"annexed", [](COUNTRY&) {}, [](COUNTRY& k) { k.set_annexed(true); }, true},
        {"annexation ends", [](COUNTRY& k) { k.set_annexed(true); }, [](COUNTRY& k) { k.set_annexed(false); }, true},
        {"new occupier", [](COUNTRY&) {}, [](COUNTRY& k) { k.set_occupier_id(5); }, true},
        {"new parent, mobilised", [](COUNTRY& k) { k.set_mobilization(100); }, [](COUNTRY& k) { k.set_parent_id(2); },
         true},
        {"new parent at 80", [](COUNTRY& k) { k.set_mobilization(80); }, [](COUNTRY& k) { k.set_parent_id(2); },
         false},
        {"changed and changed back", [](COUNTRY&) {},
         [](COUNTRY& k) {
             k.set_surrendered(true);
             k.set_surrendered(false);
         },
         false},
        {"other fields", [](COUNTRY&) {}, [](COUNTRY& k) { k.set_mpp(300); k.set_alignment(1); }, false},
    };
    // Each row gets a fresh campaign. The snapshot is taken between before and after, so only the
    // after edit can list country 12.
    for (const Row& row : rows) {
        Engine e(campaign_of(2, 2));
        row.before(country(e.campaign, 12));
        auto snapshot = dialogs::original_country_array(*e.campaign);
        row.after(country(e.campaign, 12));
        EXPECT_EQ(dialogs::set_update_list(snapshot.get(), *e.campaign), row.listed ? CountryIds{12} : CountryIds{})
            << row.what;
    }
    // Several countries, each once and ascending; the snapshot is deep.
    auto snapshot = dialogs::original_country_array(campaign);
    country(c, 40).set_occupier_id(1);
    country(c, 3).set_surrendered(true);
    country(c, 3).set_annexed(true);
    country(c, 7).set_mobilization(100);
    // 3 changed two fields but is listed once, and the list is ascending even though 40 was edited
    // first.
    EXPECT_EQ(dialogs::set_update_list(snapshot.get(), campaign), (CountryIds{3, 7, 40}));
    EXPECT_TRUE(dialogs::set_update_list(nullptr, campaign).empty()) << "no snapshot, no list";
}

}  // namespace
}  // namespace dialogs_test
