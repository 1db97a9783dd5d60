/*
 * Tests loading land plan scripts into the campaign held by a FakeHost. A checked garrison file
 * fills every field of its records, and the fortification and offensive kinds set values of their
 * own. A load replaces its kind's list whole or leaves it untouched, and unchecked or padded files
 * load without throwing. Each test calls extract on a GARRISON_SCRIPT, FORTIFICATION_SCRIPT or
 * OFFENSIVE_SCRIPT object with fixture files, then reads the resulting PLAN_EVENT records back
 * through the campaign's list getters with i_th, which counts from 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/deep.hpp"
#include "scripts/fake_host.hpp"
#include "scripts/land_plan/land_plan_scripts.hpp"
#include "support/failure.hpp"

using namespace scripts;
using namespace model;
using scripts::testing::FakeHost;

namespace {

std::string fixture(const std::string& name) {
    // Gives the path of a .txt file under scripts/land_plan in the test data folder; callers pass
    // the name without its extension.
    return std::string(HARKMOOR_TEST_DATA) + "/scripts/land_plan/" + name + ".txt";
}

using Positions = std::vector<std::pair<int, int>>;
// Returns (x, y) pairs in list order, so the comparisons also check the order in which entries
// were loaded.
Positions positions(const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& list) {
    Positions out;
    for (const auto& p : list->items()) out.emplace_back(p->x(), p->y());
    return out;
}

// Takes a pointer to one of CAMPAIGN's list getters, so one helper reads any plan list of the
// host's open campaign; i counts from 1.
const Ref<PLAN_EVENT>& record(FakeHost& host, const Ref<LINKED_LIST<Ref<PLAN_EVENT>>>& (CAMPAIGN::*list)() const,
                              int i) {
    return ((*host.open_campaign).*list)()->i_th(i);
}

}  // namespace

TEST(LandPlanLoading, AGarrisonBlockGivesEveryFieldOfItsRecord) {
    FakeHost host;
    auto script = GARRISON_SCRIPT::make();
    // extract returns nothing, so its results are read back from the host's campaign.
    ASSERT_TRUE(script.verify(host, fixture("garrison_valid")));
    script.extract(host, fixture("garrison_valid"));
    const auto& list = host.open_campaign->master_garrison_event_list();
    ASSERT_EQ(list->count(), 2);
    // The last progress text shows the block count, 2, with the operation shown as EXTRACT.
    EXPECT_EQ(host.last_progress, "<#SCRIPT_GARRISON=>  (EXTRACT):  2");

    const Ref<PLAN_EVENT>& r = list->i_th(1);
    EXPECT_EQ(r->name(), " Hold the Rhine") << "untrimmed";
    EXPECT_EQ(r->popup(), "Hold the line") << "trimmed";
    EXPECT_EQ(r->image(), "");
    EXPECT_EQ(r->sound(), "");
    EXPECT_TRUE(r->flag());
    EXPECT_EQ(r->trigger(), 50);
    EXPECT_EQ(r->event_type(), 0);
    EXPECT_EQ(r->ai(), 0);
    EXPECT_EQ(r->level(), 2);
    EXPECT_EQ(r->country_id(), 5);
    // Fields that only other kinds fill stay 0 in a garrison record, id included. The
    // fortification and offensive records below get ids 1 and 2.
    EXPECT_EQ(r->id(), 0);
    EXPECT_EQ(r->size(), 0);
    EXPECT_EQ(r->build_length(), 0);
    EXPECT_EQ(r->length(), 0);
    EXPECT_EQ(r->edge_id(), 0);
    EXPECT_EQ(r->steal(), 0);
    EXPECT_EQ(r->initial_size(), 0);
    EXPECT_EQ(r->turns_passed(), 0);
    EXPECT_EQ(r->start_ratio(), 0.0f);
    EXPECT_EQ(r->cancel_ratio(), 0.0f);
    EXPECT_EQ(r->tactical_defence(), 0.0f);
    EXPECT_EQ(r->tactical_threat(), 0.0f);
    EXPECT_EQ(r->date()->ordered_compact_date(), 127076609);
    EXPECT_EQ(positions(r->goal_position_list()), (Positions{{9, 4}})) << "an empty goal line adds no position";
    EXPECT_EQ(positions(r->friendly_position_list()), (Positions{{9, 4}, {3, 4}}));
    ASSERT_EQ(r->list()->count(), 1);
    // The condition list holds a common base type, and ref_cast gives a non-null result only when
    // the record is a variable condition.
    const auto vc = ref_cast<VARIABLE_CONDITION_EVENT_STRUCT>(r->list()->i_th(1));
    ASSERT_TRUE(vc);
    EXPECT_EQ(vc->country_id(), 5);
    EXPECT_EQ(vc->alignment(), 1);
    EXPECT_EQ(vc->mobilization(), 50);
    EXPECT_FALSE(vc->flag());
    ASSERT_EQ(r->tactical_condition_list()->count(), 1);
    EXPECT_EQ(r->tactical_condition_list()->i_th(1)->map_position()->x(), 9);
    EXPECT_EQ(r->tactical_condition_list()->i_th(1)->id(), 2);
    ASSERT_EQ(r->activate_list()->count(), 1);
    const auto& a = r->activate_list()->i_th(1);
    EXPECT_EQ(a->map_position()->x(), 5);
    EXPECT_EQ(a->map_position()->y(), 6);
    EXPECT_EQ(a->min_distance(), 0);
    EXPECT_EQ(a->max_distance(), 3);
    EXPECT_EQ(a->min_units(), 1);
    EXPECT_EQ(a->max_units(), 5);
    EXPECT_EQ(a->alignment(), 2);
    EXPECT_EQ(a->country_id(), 0);
    const auto& c = r->cancel_list()->i_th(1);
    EXPECT_EQ(c->min_distance(), 5);
    // A negative min_units is kept as written.
    EXPECT_EQ(c->min_units(), -3);
    EXPECT_EQ(c->alignment(), 1);
    EXPECT_EQ(r->global_variable()->v(), 3);
    EXPECT_EQ(r->global_variable()->min(), 10);
    EXPECT_EQ(r->global_variable()->max(), 20);
    EXPECT_EQ(r->link()->decision(), 7);
    EXPECT_EQ(r->link()->flag(), 1);

    const Ref<PLAN_EVENT>& second = list->i_th(2);
    EXPECT_EQ(positions(second->goal_position_list()), (Positions{{9, 4}, {1, 8}}));
    EXPECT_EQ(positions(second->friendly_position_list()), (Positions{{9, 4}, {3, 4}}));
    ASSERT_EQ(second->list()->count(), 2);
    const auto first_vc = ref_cast<VARIABLE_CONDITION_EVENT_STRUCT>(second->list()->i_th(1));
    EXPECT_EQ(first_vc->country_id(), 8);
    EXPECT_TRUE(first_vc->flag());
    EXPECT_EQ(second->tactical_condition_list()->count(), 2);
    // Nothing is shared between records.
    EXPECT_NE(r->image_string(), second->image_string());
    EXPECT_NE(r->image_string(), r->sound_string());
    EXPECT_NE(r->date(), second->date());
}

TEST(LandPlanLoading, EachKindFixesItsOwnValues) {
    FakeHost host;
    auto fortification = FORTIFICATION_SCRIPT::make();
    ASSERT_TRUE(fortification.verify(host, fixture("fortification_valid")));
    fortification.extract(host, fixture("fortification_valid"));
    const auto f1 = record(host, &CAMPAIGN::master_fortification_event_list, 1);
    EXPECT_EQ(f1->id(), 1);
    EXPECT_EQ(f1->size(), 1);
    // edge_id is a bit mask of the entries: entries 0 and 2 give 1 + 4 = 5.
    EXPECT_EQ(f1->edge_id(), 5) << "entries 0 and 2";
    EXPECT_EQ(record(host, &CAMPAIGN::master_fortification_event_list, 2)->edge_id(), 1)
        << "0 twice sets one bit; an empty entry changes nothing";

    auto offensive = OFFENSIVE_SCRIPT::make();
    ASSERT_TRUE(offensive.verify(host, fixture("offensive_valid")));
    offensive.extract(host, fixture("offensive_valid"));
    const auto o1 = record(host, &CAMPAIGN::master_offensive_event_list, 1);
    EXPECT_EQ(o1->id(), 2);
    EXPECT_EQ(o1->size(), 3);
    EXPECT_EQ(o1->build_length(), 2);
    EXPECT_EQ(o1->length(), 10);
    EXPECT_EQ(o1->steal(), 3);
    EXPECT_EQ(o1->edge_id(), 0);
    const auto o2 = record(host, &CAMPAIGN::master_offensive_event_list, 2);
    EXPECT_EQ(o2->size(), 0);
    // 2147483647 is the largest 32-bit signed value.
    EXPECT_EQ(o2->build_length(), 2147483647);
    EXPECT_EQ(positions(o2->goal_position_list()), (Positions{{4, 4}, {3, 3}}));

    EXPECT_EQ(host.open_campaign->master_garrison_event_list()->count(), 0) << "only the kind's own list changes";
}

TEST(LandPlanLoading, ALoadReplacesTheListWholeAndLeavesItAloneWhenItCannotLoad) {
    FakeHost host;
    auto script = GARRISON_SCRIPT::make();
    // extract runs here with no verify before it.
    script.extract(host, fixture("garrison_valid"));
    // The CRLF copy is the second file loaded, so the count of 2 holds only if it replaced the
    // first file's two records.
    script.extract(host, fixture("garrison_valid_crlf"));
    const auto& list = host.open_campaign->master_garrison_event_list();
    ASSERT_EQ(list->count(), 2) << "loading again replaces, never appends";
    EXPECT_EQ(list->i_th(1)->name(), " Hold the Rhine") << "no carriage return in a CRLF file's values";
    // The Ref is kept so that, after the failing loads, identity shows the list was not rebuilt.
    const Ref<PLAN_EVENT> before = list->i_th(1);

    // These two files fail their brace check, and the missing file throws support::Failure; none
    // of them touches the list.
    script.extract(host, fixture("brace_second_opening"));
    script.extract(host, fixture("brace_open_at_end"));
    EXPECT_THROW(script.extract(host, fixture("no_such_file")), support::Failure);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->i_th(1), before);

    // An empty file pairs its braces with no block, so the load goes ahead and leaves the list
    // empty.
    script.extract(host, fixture("empty"));
    EXPECT_EQ(list->count(), 0) << "a file without blocks empties the list";
}

TEST(LandPlanLoading, AFileThatFailedItsCheckStillLoadsWithoutHarm) {
    // Callers load only checked files; a file that skipped its check must not
    // break anything either.
    FakeHost host;
    auto script = OFFENSIVE_SCRIPT::make();
    // The offensive object is given files that fail their checks or belong to other kinds. Each
    // load replaces the list, and after the last one the list holds 2 records.
    for (const char* f : {"offensive_missing_length", "fortification_edge_huge", "garrison_variable_format",
                          "garrison_tactical_format"})
        EXPECT_NO_THROW(script.extract(host, fixture(f))) << f;
    EXPECT_EQ(host.open_campaign->master_offensive_event_list()->count(), 2);
}

TEST(LandPlanLoading, EmptyConditionLinesAddNoRecord) {
    // A condition line with nothing after its key is passed over like an empty
    // position line, never loaded as a condition at (0, 0).
    namespace fs = std::filesystem;
    // A folder named after the run's random seed keeps runs apart in the shared temp directory.
    const fs::path folder = fs::temp_directory_path() /
                            ("harkmoor_load_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(folder);
    // Binary mode keeps the fixture's line ends byte for byte, so only the inserted text differs.
    std::ifstream in(fixture("garrison_valid"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The insertion point is right after the first block's name line. The ASSERT stops the test if
    // the fixture no longer has that exact line.
    const std::string first_key = "#NAME= Hold the Rhine\n";
    const auto at = text.find(first_key);
    ASSERT_NE(at, std::string::npos);
    // Four condition lines with no value: one bare, one followed by two spaces, one bare, and one
    // followed by a tab. Both empty and blank-only values are covered.
    text.insert(at + first_key.size(),
                "#VARIABLE_CONDITION=\n#TACTICAL_CONDITION=  \n#ACTIVATE_POSITION=\n#CANCEL_POSITION=\t\n");
    const std::string path = (folder / "garrison.txt").string();
    std::ofstream(path, std::ios::binary) << text;

    FakeHost plain, padded;
    GARRISON_SCRIPT::make().extract(plain, fixture("garrison_valid"));
    // Two hosts load the plain and the padded file, so neither load replaces the other's records.
    GARRISON_SCRIPT::make().extract(padded, path);
    // The folder is removed as soon as both loads are done, before any record is compared.
    fs::remove_all(folder);
    const auto& a = record(plain, &CAMPAIGN::master_garrison_event_list, 1);
    const auto& b = record(padded, &CAMPAIGN::master_garrison_event_list, 1);
    EXPECT_EQ(b->list()->count(), a->list()->count());
    EXPECT_EQ(b->tactical_condition_list()->count(), a->tactical_condition_list()->count());
    EXPECT_EQ(b->activate_list()->count(), a->activate_list()->count());
    EXPECT_EQ(b->cancel_list()->count(), a->cancel_list()->count());
    // deep_equal compares the whole record tree, so every other field must match too, not just the
    // four counts.
    EXPECT_TRUE(model::deep_equal(a, b));
}
