// Loading and shifting the war entry, victory, territory and annexation
// scripts: every field of each record, the list replaced whole, a refused
// file that harms nothing else, and the positions that follow the map.
#include <gtest/gtest.h>

#include "scripts/event/annexation_script.hpp"
#include "scripts/event/territory_script.hpp"
#include "scripts/event/victory_script.hpp"
#include "scripts/event/war_entry_script.hpp"
#include "scripts/event_fixture.hpp"
#include "scripts/fake_host.hpp"

using namespace scripts;
using namespace model;
using scripts::testing::edited;
using scripts::testing::Edit;
using scripts::testing::event_fixture;
using scripts::testing::FakeHost;
using scripts::testing::variant_file;

namespace {

using Positions = std::vector<std::pair<int, int>>;
Positions positions(const Ref<LINKED_LIST<Ref<Object>>>& list) {
    Positions out;
    for (const auto& o : list->items()) {
        const auto p = ref_cast<MAP_POSITION>(o);
        out.emplace_back(p->x(), p->y());
    }
    return out;
}

struct Condition {
    int country_id, alignment, mobilization;
    bool flag;
    friend bool operator==(const Condition&, const Condition&) = default;
};
std::vector<Condition> conditions(const Ref<LINKED_LIST<Ref<Object>>>& list) {
    std::vector<Condition> out;
    for (const auto& o : list->items()) {
        const auto c = ref_cast<VARIABLE_CONDITION_EVENT_STRUCT>(o);
        out.push_back({c->country_id(), c->alignment(), c->mobilization(), c->flag()});
    }
    return out;
}

std::array<int, 3> ymd(const Ref<DATE>& d) { return {d->year(), d->month(), d->day()}; }
std::array<int, 3> gv(const GAME_EVENT& e) {
    return {e.global_variable()->v(), e.global_variable()->min(), e.global_variable()->max()};
}
std::array<int, 2> link(const GAME_EVENT& e) { return {e.link()->decision(), e.link()->flag()}; }

template <class Script>
void load_file(FakeHost& host, const std::string& file) {
    auto script = Script::make();
    ASSERT_TRUE(script.verify(host, file)) << script.last_error_string().value_or("");
    script.extract(host, file);
}

}  // namespace

TEST(EventLoading, WarEntryGivesEveryFieldWithTheHeadsConversions) {
    FakeHost host;
    host.open_campaign->war_entry_event_list()->extend(make_ref<WAR_ENTRY_EVENT>());
    load_file<WAR_ENTRY_SCRIPT>(host, event_fixture("war_entry_valid"));
    const auto& list = host.open_campaign->war_entry_event_list();
    ASSERT_EQ(list->count(), 5) << "the records loaded before are gone";
    EXPECT_EQ(host.last_progress, "<#SCRIPT_WAR_ENTRY=>  (EXTRACT):  5");

    const WAR_ENTRY_EVENT& a = *list->i_th(1);
    EXPECT_EQ(a.name(), " Italy joins the Axis") << "the name keeps its blank";
    EXPECT_EQ(a.popup(), "Italy declares war") << "popup, image and sound are trimmed";
    EXPECT_EQ(a.image(), "italy.bmp");
    EXPECT_EQ(a.sound(), "march.wav");
    EXPECT_TRUE(a.flag());
    EXPECT_EQ(a.event_type(), 2);
    EXPECT_EQ(a.ai(), 4);
    EXPECT_EQ(a.country_id(), 8);
    EXPECT_EQ(a.trigger(), 100);
    EXPECT_EQ(a.alignment(), 1);
    EXPECT_EQ(ymd(a.date()), (std::array<int, 3>{1940, 2, 29}));
    EXPECT_EQ(conditions(a.list()), (std::vector<Condition>{{5, 1, 50, false}, {65, 2, 100, true}}));
    EXPECT_EQ(a.level(), -7);
    EXPECT_EQ(gv(a), (std::array<int, 3>{1, 1, 100}));
    EXPECT_EQ(link(a), (std::array<int, 2>{1000, 1000}));

    const WAR_ENTRY_EVENT& b = *list->i_th(2);
    EXPECT_EQ(b.name(), "Second");
    EXPECT_EQ(b.popup(), "");
    EXPECT_FALSE(b.flag());
    EXPECT_EQ(b.country_id(), 6);
    EXPECT_EQ(b.alignment(), 2) << "\"2abc\" counts as its leading digits";
    EXPECT_EQ(conditions(b.list()), (std::vector<Condition>{{1, 0, 0, false}}));
    EXPECT_EQ(b.level(), 99999);
    EXPECT_EQ(gv(b), (std::array<int, 3>{10, 5, 5}));
    EXPECT_EQ(link(b), (std::array<int, 2>{0, 0}));
    EXPECT_EQ(list->i_th(5)->country_id(), 9) << "blocks in file order";
}

TEST(EventLoading, VictoryGivesItsPositionsInLineOrder) {
    FakeHost host;
    load_file<VICTORY_SCRIPT>(host, event_fixture("victory_valid"));
    const auto& list = host.open_campaign->victory_event_list();
    ASSERT_EQ(list->count(), 2);
    const VICTORY_EVENT& a = *list->i_th(1);
    EXPECT_EQ(positions(a.list()), (Positions{{3, 4}, {9, 4}, {8, 9}}));
    EXPECT_EQ(a.name(), " Paris");
    EXPECT_EQ(a.popup(), "Paris has fallen");
    EXPECT_EQ(a.alignment(), 1);
    EXPECT_EQ(a.trigger(), 100);
    EXPECT_EQ(a.ai(), 3);
    EXPECT_EQ(ymd(a.date()), (std::array<int, 3>{1940, 6, 14}));
    EXPECT_EQ(a.level(), 2);
    EXPECT_EQ(link(a), (std::array<int, 2>{7, 1}));
    const VICTORY_EVENT& b = *list->i_th(2);
    EXPECT_EQ(positions(b.list()), (Positions{{1, 8}}));
    EXPECT_EQ(b.alignment(), 2);
    EXPECT_EQ(b.level(), -3);
    EXPECT_EQ(gv(b), (std::array<int, 3>{3, 10, 20}));
}

TEST(EventLoading, TerritoryGivesItsCountriesAndPositionsComparedByValue) {
    FakeHost host;
    load_file<TERRITORY_SCRIPT>(host, event_fixture("territory_valid"));
    const auto& list = host.open_campaign->territory_event_list();
    ASSERT_EQ(list->count(), 2);
    const TERRITORY_EVENT& a = *list->i_th(1);
    EXPECT_EQ(positions(a.list()), (Positions{{3, 4}, {4, 4}, {0, 9}}));
    EXPECT_TRUE(a.list()->object_comparison());
    EXPECT_TRUE(a.list()->has(MAP_POSITION::make(4, 4)));
    EXPECT_EQ(a.country_id(), 7);
    EXPECT_EQ(a.transfer_id(), 5);
    EXPECT_EQ(ymd(a.date()), (std::array<int, 3>{1938, 10, 1}));
    EXPECT_EQ(a.level(), -1);
    EXPECT_EQ(a.event_type(), 2);
    const TERRITORY_EVENT& b = *list->i_th(2);
    EXPECT_EQ(positions(b.list()), (Positions{{1, 1}}));
    EXPECT_EQ(b.country_id(), 65);
    EXPECT_EQ(b.transfer_id(), 8);
}

TEST(EventLoading, AnnexationHasAnEmptyListAndTheFirstTransferLine) {
    FakeHost host;
    load_file<ANNEXATION_SCRIPT>(host, event_fixture("annexation_valid"));
    const auto& list = host.open_campaign->annexation_event_list();
    ASSERT_EQ(list->count(), 2);
    const ANNEXATION_EVENT& a = *list->i_th(1);
    EXPECT_EQ(a.country_id(), 8);
    EXPECT_EQ(a.transfer_id(), 5);
    EXPECT_EQ(ymd(a.date()), (std::array<int, 3>{1938, 3, 12}));
    EXPECT_EQ(a.level(), -2);
    EXPECT_TRUE(a.list() && a.list()->is_empty());
    const ANNEXATION_EVENT& b = *list->i_th(2);
    EXPECT_EQ(b.transfer_id(), 65) << "the first of two lines, blanks around its digits";
    EXPECT_TRUE(b.list() && b.list()->is_empty());
    EXPECT_NE(a.list(), b.list()) << "a new list for every record";
}

TEST(EventLoading, ARefusedFileLoadsWithoutHarmingOtherLists) {
    FakeHost host;
    const auto kept = make_ref<VICTORY_EVENT>();
    host.open_campaign->victory_event_list()->extend(kept);
    // Keys missing, numbers and conditions that no check accepted.
    const std::string refused =
        variant_file("war_entry_valid", {{1, "#DATE=", std::nullopt},
                                         {1, "#ALIGNMENT=", "#ALIGNMENT= 99999999999999999999"},
                                         {2, "#VARIABLE_CONDITION=", "#VARIABLE_CONDITION= ]0,[1][2"},
                                         {3, "#GV=", "#GV= ]["},
                                         {4, "#LINK=", std::nullopt}});
    auto script = WAR_ENTRY_SCRIPT::make();
    ASSERT_FALSE(script.verify(host, refused));
    script.extract(host, refused);
    const auto& list = host.open_campaign->war_entry_event_list();
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->i_th(1)->alignment(), INT32_MAX) << "saturated, never wrapped";
    ASSERT_EQ(host.open_campaign->victory_event_list()->count(), 1);
    EXPECT_EQ(host.open_campaign->victory_event_list()->i_th(1), kept);

    // Braces that pair into no blocks: nothing is loaded, the list stays.
    support::write_file_replacing(refused, "{\n#NAME= x\n{\n}\n");
    script.extract(host, refused);
    EXPECT_EQ(list->count(), 5);
}

TEST(EventShift, VictoryAndTerritoryPositionsMoveEveryOtherByteStays) {
    const std::string victory = variant_file("victory_valid", {}, "victory.txt");
    VICTORY_SCRIPT::make().x_shift_positions(victory, 2, 2, 8);
    EXPECT_EQ(support::read_file_bytes(victory),
              edited(support::read_file_bytes(event_fixture("victory_valid")),
                     {{1, "#MAP_POSITION= 3,4", "#MAP_POSITION= 5,4"},
                      {1, "#MAP_POSITION=  8", "#MAP_POSITION= 10,9"}}));

    const std::string territory = variant_file("territory_valid", {}, "territory.txt");
    TERRITORY_SCRIPT::make().y_shift_positions(territory, 1, 0, 4);
    EXPECT_EQ(support::read_file_bytes(territory),
              edited(support::read_file_bytes(event_fixture("territory_valid")),
                     {{1, "#MAP_POSITION= 3,4", "#MAP_POSITION= 3,5"},
                      {1, "#MAP_POSITION= 4,4", "#MAP_POSITION= 4,5"},
                      {1, "#MAP_POSITION=  0", "#MAP_POSITION= 0,9"},
                      {2, "#MAP_POSITION= 1,1", "#MAP_POSITION= 1,2"}}))
        << "a position outside the band is written in its standard form";
}

TEST(EventShift, WarEntryAndAnnexationHaveNoPositions) {
    EXPECT_TRUE(war_entry_kind().shift_keys.empty());
    EXPECT_TRUE(annexation_kind().shift_keys.empty());
    // A stray position line in either file stays as it is.
    for (const auto& [kind, fixture] :
         {std::pair{&war_entry_kind(), "war_entry_valid"}, std::pair{&annexation_kind(), "annexation_valid"}}) {
        const std::string file = variant_file(fixture, {{1, "#NAME=", "#NAME= #MAP_POSITION= 3,4"}}, "stray.txt");
        const std::string before = support::read_file_bytes(file);
        ScriptObject(*kind).x_shift_positions(file, 2, 0, 100);
        ScriptObject(*kind).y_shift_positions(file, 2, 0, 100);
        EXPECT_EQ(support::read_file_bytes(file), before) << fixture;
    }
}
