/*
 * Tests the registry that maps a script family and id to the kind that checks and loads it. The
 * built-in registry is compared with the program's AI and event file-name tables and its
 * localization keys. Each kind's wipe_out_list is run on a campaign whose 31 plan and event lists
 * each hold one record. An empty registry is then fed kinds that disagree with those tables.
 * list_counts and fill_every_list cover the same lists in the registry's order, AI family first,
 * so the k-th count belongs to the k-th registered kind.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/records/campaign.hpp"
#include "scripts/land_plan/land_plan_scripts.hpp"
#include "scripts/script_kinds.hpp"
#include "scripts/test_campaign.hpp"
#include "texts/ai_script_id_constants.hpp"
#include "texts/event_script_id_constants.hpp"
#include "texts/localization_keys.hpp"

using namespace scripts;

namespace {

// The number of records in every list that a kind loads, AI kinds first.
std::vector<std::int32_t> list_counts(const model::CAMPAIGN& c) {
    // The eight master lists are walked through pointers to their Refs. With purchase, diplomacy
    // and research after them they make the first 11 counts, and the 20 event lists follow, 31 in
    // all. Changing this order would pair the positions checked in EachKindEmptiesItsOwnListOnly
    // with the wrong kinds.
    std::vector<std::int32_t> n;
    for (const auto* l : {&c.master_garrison_event_list(), &c.master_fortification_event_list(),
                          &c.master_offensive_event_list(), &c.master_amphibious_event_list(),
                          &c.master_transport_event_list(), &c.master_amphibious_minor_event_list(),
                          &c.master_transport_minor_event_list(), &c.master_fleet_event_list()})
        n.push_back((*l)->count());
    n.push_back(c.master_purchase_event_list()->count());
    n.push_back(c.master_diplomacy_event_list()->count());
    n.push_back(c.master_research_event_list()->count());
    for (std::int32_t count :
         {c.convoy_event_list()->count(), c.resource_event_list()->count(), c.supply_event_list()->count(),
          c.strength_event_list()->count(), c.unit_event_list()->count(), c.free_unit_event_list()->count(),
          c.partisan_event_list()->count(), c.territory_event_list()->count(), c.annexation_event_list()->count(),
          c.surrender_1_event_list()->count(), c.surrender_2_event_list()->count(),
          c.war_entry_event_list()->count(), c.mobilization_1_event_list()->count(),
          c.mobilization_2_event_list()->count(), c.mobilization_3_event_list()->count(),
          c.belligerence_event_list()->count(), c.loop_event_list()->count(), c.victory_event_list()->count(),
          c.popup_event_list()->count(), c.decision_event_list()->count()})
        n.push_back(count);
    return n;
}

// One record in each of the 31 lists.
void fill_every_list(model::CAMPAIGN& c) {
    // Works for every list type: the record type is taken from what i_th returns, and one default
    // record of that type is appended.
    const auto add = [](const auto& list) {
        using Record = typename std::decay_t<decltype(list->i_th(1))>::element_type;
        list->extend(model::make_ref<Record>());
    };
    add(c.master_garrison_event_list());
    add(c.master_fortification_event_list());
    add(c.master_offensive_event_list());
    add(c.master_amphibious_event_list());
    add(c.master_transport_event_list());
    add(c.master_amphibious_minor_event_list());
    add(c.master_transport_minor_event_list());
    add(c.master_fleet_event_list());
    add(c.master_purchase_event_list());
    add(c.master_diplomacy_event_list());
    add(c.master_research_event_list());
    add(c.convoy_event_list());
    add(c.resource_event_list());
    add(c.supply_event_list());
    add(c.strength_event_list());
    add(c.unit_event_list());
    add(c.free_unit_event_list());
    add(c.partisan_event_list());
    add(c.territory_event_list());
    add(c.annexation_event_list());
    add(c.surrender_1_event_list());
    add(c.surrender_2_event_list());
    add(c.war_entry_event_list());
    add(c.mobilization_1_event_list());
    add(c.mobilization_2_event_list());
    add(c.mobilization_3_event_list());
    add(c.belligerence_event_list());
    add(c.loop_event_list());
    add(c.victory_event_list());
    add(c.popup_event_list());
    add(c.decision_event_list());
}

}  // namespace

TEST(KindRegistry, ListsEveryKindWithTheProgramsFileAndAKnownTitle) {
    const KindRegistry& r = script_kinds();
    const auto& ai_files = texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names;
    const auto& event_files = texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names;
    ASSERT_EQ(r.family(ScriptFamily::ai).size(), ai_files.size());
    ASSERT_EQ(r.family(ScriptFamily::event).size(), event_files.size());
    for (ScriptFamily f : {ScriptFamily::ai, ScriptFamily::event}) {
        // Within each family the kinds are expected in id order, starting at 0 and with no gaps.
        std::int32_t id = 0;
        for (const RegisteredKind& k : r.family(f)) {
            SCOPED_TRACE(std::string(k.file_name));
            EXPECT_EQ(k.family, f);
            EXPECT_EQ(k.id, id);
            // Both branches of the conditional must have one type, so the event table is turned
            // into a span. The id then picks the program's file name for that kind.
            EXPECT_EQ(k.file_name, (f == ScriptFamily::ai ? ai_files : std::span<const std::string_view>(event_files))
                                       [static_cast<std::size_t>(id)]);
            // A position above zero means the title key is one of the known localization keys.
            EXPECT_GT(texts::localization_key_position(k.title_key), 0) << k.title_key;
            ASSERT_NE(k.kind, nullptr) << "every kind has its checks and loading";
            EXPECT_EQ(k.kind->file_name, k.file_name);
            EXPECT_EQ(k.kind->script_id, id);
            ++id;
        }
    }
    // The first three AI ids belong to the land plan kinds. Event id 9 is the surrender 1 kind:
    // counting the event lists in list_counts from convoy at 0, surrender_1 is the tenth.
    EXPECT_EQ(r.kind(ScriptFamily::ai, 0).kind, &garrison_kind());
    EXPECT_EQ(r.kind(ScriptFamily::ai, 1).kind, &fortification_kind());
    EXPECT_EQ(r.kind(ScriptFamily::ai, 2).kind, &offensive_kind());
    EXPECT_EQ(r.kind(ScriptFamily::event, 9).title_key, "#SCRIPT_SURRENDER_#1=");
}

TEST(KindRegistry, EachKindEmptiesItsOwnListOnly) {
    const KindRegistry& r = script_kinds();
    std::size_t place = 0;
    for (ScriptFamily f : {ScriptFamily::ai, ScriptFamily::event})
        for (const RegisteredKind& k : r.family(f)) {
            SCOPED_TRACE(std::string(k.file_name));
            // A new campaign for each kind keeps earlier wipes from changing the counts.
            auto campaign = scripts::testing::small_campaign();
            fill_every_list(*campaign);
            std::vector<std::int32_t> expected(31, 1);
            // place advances once per kind in registry order. Only that kind's own list is
            // expected at 0, and the other 30 stay at 1.
            expected[place++] = 0;
            k.wipe_out_list(*campaign);
            EXPECT_EQ(list_counts(*campaign), expected);
        }
}

TEST(KindRegistry, RefusesATableThatNamesNoKindOrAKindTwice) {
    KindRegistry r;
    // An empty registry has empty families, and looking up any kind throws out_of_range.
    EXPECT_TRUE(r.family(ScriptFamily::ai).empty());
    EXPECT_THROW(r.kind(ScriptFamily::ai, 0), std::out_of_range);
    // Walked by id, whatever the order they were registered in.
    r.add(offensive_kind());
    // Garrison is added after offensive, yet the family lists it first.
    r.add(garrison_kind());
    ASSERT_EQ(r.family(ScriptFamily::ai).size(), 2u);
    EXPECT_EQ(r.family(ScriptFamily::ai)[0].kind, &garrison_kind());
    EXPECT_EQ(r.family(ScriptFamily::ai)[1].kind, &offensive_kind());
    // kind() looks up by id rather than by position. Only two kinds are present, and id 2 is the
    // offensive one.
    EXPECT_EQ(r.kind(ScriptFamily::ai, 2).file_name, offensive_kind().file_name);
    EXPECT_TRUE(r.family(ScriptFamily::event).empty());
    // Adding a kind whose family and id are already taken throws logic_error.
    EXPECT_THROW(r.add(garrison_kind()), std::logic_error) << "twice";

    // Each copy below changes one field of the fortification kind so that it no longer matches the
    // program's tables: another kind's title key, a file name that is not in the table, the event
    // family, or id 11.
    ScriptKind wrong_title = fortification_kind();
    wrong_title.title_key = "#SCRIPT_GARRISON=";
    EXPECT_THROW(r.add(wrong_title), std::logic_error);

    ScriptKind wrong_file = fortification_kind();
    wrong_file.file_name = "fortification_plans.txt";
    EXPECT_THROW(r.add(wrong_file), std::logic_error);
    ScriptKind wrong_family = fortification_kind();
    wrong_family.family = ScriptFamily::event;
    EXPECT_THROW(r.add(wrong_family), std::logic_error);
    ScriptKind no_such_id = fortification_kind();
    no_such_id.script_id = 11;
    EXPECT_THROW(r.add(no_such_id), std::logic_error);
    // Refused kinds leave nothing behind, so the family still holds only garrison and offensive.
    EXPECT_EQ(r.family(ScriptFamily::ai).size(), 2u) << "a refused table registers nothing";
}
