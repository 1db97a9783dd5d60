// Loading and shifting the event scripts: every field of each record, the
// list replaced whole, a refused file that harms nothing else, and the
// positions that follow the map.
#include <gtest/gtest.h>

#include "scripts/event_fixture.hpp"
#include "scripts/fake_host.hpp"

using namespace scripts;
using namespace model;
using scripts::testing::edited;
using scripts::testing::Edit;
using scripts::testing::event_fixture;
using scripts::testing::FakeHost;
using scripts::testing::variant_file;
using scripts::testing::with_crlf;

namespace {

using Positions = std::vector<std::pair<int, int>>;
// Reads each item of the list as a MAP_POSITION and returns its (x, y) pairs in list order, so a
// whole list compares with one brace literal. It is a template so that it also reads the
// belligerence pair list, whose pairs are stored as positions.
template <class E>
Positions positions(const Ref<LINKED_LIST<E>>& list) {
    Positions out;
    for (const auto& o : list->items()) {
        const auto p = ref_cast<MAP_POSITION>(o);
        out.emplace_back(p->x(), p->y());
    }
    return out;
}

// The four fields of a variable condition as a plain value. The defaulted == compares them field
// by field, so a vector of them works with EXPECT_EQ; brace rows list country_id, alignment,
// mobilization and flag in that order.
struct Condition {
    int country_id, alignment, mobilization;
    bool flag;
    friend bool operator==(const Condition&, const Condition&) = default;
};
// Reads each item as a VARIABLE_CONDITION_EVENT_STRUCT in list order. For example, {5, 1, 50,
// false} is country 5, alignment 1, mobilization 50 with the flag off.
template <class E>
std::vector<Condition> conditions(const Ref<LINKED_LIST<E>>& list) {
    std::vector<Condition> out;
    for (const auto& o : list->items()) {
        const auto c = ref_cast<VARIABLE_CONDITION_EVENT_STRUCT>(o);
        out.push_back({c->country_id(), c->alignment(), c->mobilization(), c->flag()});
    }
    return out;
}

// x, y, ranges, units, alignment and country of each condition position.
using ConditionPositions = std::vector<std::array<int, 8>>;
// Flattens each MOBILIZATION_2_CONDITION_EVENT_STRUCT into eight ints. For example, {4, 4, 0, 3,
// 1, 5, 1, 0} is position 4,4, range 0 to 3, units 1 to 5, alignment 1 and country 0. Unlike the
// other readers here, it only takes a list of Ref<Object>.
ConditionPositions condition_positions(const Ref<LINKED_LIST<Ref<Object>>>& list) {
    ConditionPositions out;
    for (const auto& o : list->items()) {
        const auto c = ref_cast<MOBILIZATION_2_CONDITION_EVENT_STRUCT>(o);
        out.push_back({c->map_position()->x(), c->map_position()->y(), c->min_distance(), c->max_distance(),
                       c->min_units(), c->max_units(), c->alignment(), c->country_id()});
    }
    return out;
}

// A date as {year, month, day}, so that it compares with one array literal.
std::array<int, 3> ymd(const Ref<DATE>& d) { return {d->year(), d->month(), d->day()}; }
// The event's global variable as {v, min, max}. The second war entry record loads {10, 5, 5}, so
// min and max may be equal.
std::array<int, 3> gv(const GAME_EVENT& e) {
    return {e.global_variable()->v(), e.global_variable()->min(), e.global_variable()->max()};
}
// The event's link as {decision, flag}.
std::array<int, 2> link(const GAME_EVENT& e) { return {e.link()->decision(), e.link()->flag()}; }

// Extracts only after a passing check. A failed ASSERT_TRUE returns from this helper alone, which
// skips the extract; the test goes on, so callers follow with ASSERT_EQ on the list count before
// indexing.
template <class Script>
void load_file(FakeHost& host, const std::string& file) {
    auto script = Script::make();
    ASSERT_TRUE(script.verify(host, file)) << script.last_error_string().value_or("");
    script.extract(host, file);
}

}  // namespace

TEST(EventLoading, WarEntryGivesEveryFieldWithTheHeadsConversions) {
    FakeHost host;
    // A record placed in the list before the load must not survive it. Extract replaces the list
    // whole, so the count is the fixture's five blocks and not six.
    host.open_campaign->war_entry_event_list()->extend(make_ref<WAR_ENTRY_EVENT>());
    load_file<WAR_ENTRY_SCRIPT>(host, event_fixture("war_entry_valid"));
    const auto& list = host.open_campaign->war_entry_event_list();
    ASSERT_EQ(list->count(), 5) << "the records loaded before are gone";
    // The last progress text the host received: the kind's title key in angle brackets, the
    // EXTRACT phase and the number of records loaded.
    EXPECT_EQ(host.last_progress, "<#SCRIPT_WAR_ENTRY=>  (EXTRACT):  5");

    // i_th counts from 1, as every list in these tests does.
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
    // 1940 is a leap year, so the date 1940/2/29 loads exactly as written.
    EXPECT_EQ(ymd(a.date()), (std::array<int, 3>{1940, 2, 29}));
    // Two condition lines in block 1 give two entries, in line order; the second has country 65
    // and its flag set.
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

// Positions keep the order of their lines, not a sorted order. 9,4 comes before 8,9 in the first
// record.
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
    // The territory list compares its items by value. That is why has() finds a freshly made
    // MAP_POSITION 4,4 that is not the stored object.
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
    // Even with no positions, each annexation record gets a non-null, empty list of its own. The
    // last check proves the two records hold distinct list objects.
    EXPECT_TRUE(a.list() && a.list()->is_empty());
    const ANNEXATION_EVENT& b = *list->i_th(2);
    EXPECT_EQ(b.transfer_id(), 65) << "the first of two lines, blanks around its digits";
    EXPECT_TRUE(b.list() && b.list()->is_empty());
    EXPECT_NE(a.list(), b.list()) << "a new list for every record";
}

TEST(EventLoading, ARefusedFileLoadsWithoutHarmingOtherLists) {
    FakeHost host;
    // The victory record is the control. Extracting the war entry file must leave this very object
    // in the victory list, with a count of one.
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
    // The check must refuse the file. Extract is still called, to show what loading makes of keys
    // that are missing, oversized or malformed.
    ASSERT_FALSE(script.verify(host, refused));
    script.extract(host, refused);
    const auto& list = host.open_campaign->war_entry_event_list();
    ASSERT_EQ(list->count(), 5);
    // Block 1's alignment was replaced by a twenty-digit number, far beyond int32. It loads as
    // INT32_MAX.
    EXPECT_EQ(list->i_th(1)->alignment(), INT32_MAX) << "saturated, never wrapped";
    ASSERT_EQ(host.open_campaign->victory_event_list()->count(), 1);
    EXPECT_EQ(host.open_campaign->victory_event_list()->i_th(1), kept);

    // Braces that pair into no blocks: nothing is loaded, the list stays.
    support::write_file_replacing(refused, "{\n#NAME= x\n{\n}\n");
    // The same script object and path are reused. The count of five left afterwards is the first
    // extract's result, untouched by the file of unpaired braces.
    script.extract(host, refused);
    EXPECT_EQ(list->count(), 5);
}

TEST(EventShift, VictoryAndTerritoryPositionsMoveEveryOtherLineStays) {
    const std::string victory = variant_file("victory_valid", {}, "victory.txt");
    // Shift x by 2 over columns 2 to 8, both ends included. 3,4 becomes 5,4 and 8,9 becomes 10,9,
    // while 9,4 lies above the band and stays. The rewritten file has CR LF line ends, hence
    // with_crlf on the expected text.
    VICTORY_SCRIPT::make().x_shift_positions(victory, 2, 2, 8);
    EXPECT_EQ(support::read_file_bytes(victory),
              with_crlf(edited(support::read_file_bytes(event_fixture("victory_valid")),
                               {{1, "#MAP_POSITION= 3,4", "#MAP_POSITION= 5,4"},
                                {1, "#MAP_POSITION=  8", "#MAP_POSITION= 10,9"}})));

    const std::string territory = variant_file("territory_valid", {}, "territory.txt");
    // Shift y by 1 over rows 0 to 4. Each y of 4 or 1 rises by one. The 0,9 line keeps its values
    // because 9 is above the band, but its text is rewritten as 0,9.
    TERRITORY_SCRIPT::make().y_shift_positions(territory, 1, 0, 4);
    EXPECT_EQ(support::read_file_bytes(territory),
              with_crlf(edited(support::read_file_bytes(event_fixture("territory_valid")),
                               {{1, "#MAP_POSITION= 3,4", "#MAP_POSITION= 3,5"},
                                {1, "#MAP_POSITION= 4,4", "#MAP_POSITION= 4,5"},
                                {1, "#MAP_POSITION=  0", "#MAP_POSITION= 0,9"},
                                {2, "#MAP_POSITION= 1,1", "#MAP_POSITION= 1,2"}})))
        << "a position outside the band is written in its standard form";
}

TEST(EventShift, WarEntryAndAnnexationHaveNoPositions) {
    EXPECT_TRUE(war_entry_kind().shift_keys.empty());
    EXPECT_TRUE(annexation_kind().shift_keys.empty());
    // A stray position line in either file stays as it is.
    for (const auto& [kind, fixture] :
         {std::pair{&war_entry_kind(), "war_entry_valid"}, std::pair{&annexation_kind(), "annexation_valid"}}) {
        // The name value is made to contain a position line's text, to tempt a shift that matches
        // anywhere on a line.
        const std::string file = variant_file(fixture, {{1, "#NAME=", "#NAME= #MAP_POSITION= 3,4"}}, "stray.txt");
        const std::string before = support::read_file_bytes(file);
        // Both axes are shifted with a wide band. The file must match byte for byte afterwards, so
        // its LF line ends are not even turned into CR LF.
        ScriptObject(*kind).x_shift_positions(file, 2, 0, 100);
        ScriptObject(*kind).y_shift_positions(file, 2, 0, 100);
        EXPECT_EQ(support::read_file_bytes(file), before) << fixture;
    }
}

TEST(EventLoading, BelligerenceGivesItsConditionsPairsAndDates) {
    FakeHost host;
    load_file<BELLIGERENCE_SCRIPT>(host, event_fixture("belligerence_valid"));
    const auto& list = host.open_campaign->belligerence_event_list();
    ASSERT_EQ(list->count(), 2);
    const BELLIGERENCE_EVENT& a = *list->i_th(1);
    EXPECT_EQ(a.name(), " Barbarossa");
    EXPECT_EQ(a.popup(), "Germany attacks");
    EXPECT_EQ(a.trigger(), 40) << "position 8";
    EXPECT_EQ(a.country_id(), 5) << "position 9";
    EXPECT_EQ(a.belligerence_id(), 4);
    EXPECT_EQ(ymd(a.date()), (std::array<int, 3>{1941, 6, 22}));
    EXPECT_EQ(ymd(a.failsafe_date()), (std::array<int, 3>{1941, 1, 1})) << "independent of the date";
    EXPECT_EQ(conditions(a.variable_condition_list()),
              (std::vector<Condition>{{5, 1, 100, false}, {8, 2, 100, true}}));
    EXPECT_EQ(positions(a.belligerence_condition_list()), (Positions{{1, 12}, {3, 8}})) << "pairs as positions";
    // The second condition position has min range 5 above max range 2 and units -3 to -1. Loading
    // keeps these values as written.
    EXPECT_EQ(condition_positions(a.list()),
              (ConditionPositions{{4, 4, 0, 3, 1, 5, 1, 0}, {8, 9, 5, 2, -3, -1, 2, 65}}));
    EXPECT_EQ(a.level(), -4);
    EXPECT_EQ(positions(list->i_th(2)->belligerence_condition_list()), (Positions{{0, 65}, {7, 7}}));
}

TEST(EventLoading, SecondSurrenderGivesItsTransferAndConditions) {
    FakeHost host;
    load_file<SURRENDER_2_SCRIPT>(host, event_fixture("surrender_2_valid"));
    const auto& list = host.open_campaign->surrender_2_event_list();
    ASSERT_EQ(list->count(), 2);
    const SURRENDER_2_EVENT& a = *list->i_th(1);
    EXPECT_EQ(a.country_id(), 12);
    EXPECT_EQ(a.transfer_id(), 5);
    EXPECT_EQ(a.trigger(), 40);
    EXPECT_EQ(a.sound(), "taps.wav");
    EXPECT_EQ(ymd(a.date()), (std::array<int, 3>{1940, 6, 22}));
    // Three condition lines, in line order. The last one has country 65 and alignment 0.
    EXPECT_EQ(condition_positions(a.list()),
              (ConditionPositions{{10, 2, 0, 5, 1, 99, 2, 0}, {3, 4, 2, 1, 0, 0, 1, 5}, {2, 9, 0, 1, 1, 1, 0, 65}}));
    EXPECT_EQ(conditions(a.variable_condition_list()),
              (std::vector<Condition>{{12, 1, 50, false}, {5, 1, 100, false}}));
    EXPECT_EQ(list->i_th(2)->transfer_id(), 1);
}

TEST(EventLoading, PopupGivesItsDisplayOrderAndConditions) {
    FakeHost host;
    // Five empty records are placed first. After the load the list holds only the fixture's two.
    for (int i = 0; i < 5; ++i) host.open_campaign->popup_event_list()->extend(make_ref<POPUP_EVENT>());
    load_file<POPUP_SCRIPT>(host, event_fixture("popup_valid"));
    const auto& list = host.open_campaign->popup_event_list();
    ASSERT_EQ(list->count(), 2);
    const POPUP_EVENT& a = *list->i_th(1);
    EXPECT_EQ(a.country_id(), 0) << "a message for no country";
    EXPECT_TRUE(a.display_first());
    EXPECT_TRUE(a.flag());
    EXPECT_EQ(a.trigger(), 30);
    EXPECT_EQ(condition_positions(a.list()), (ConditionPositions{{4, 4, 0, 3, 1, 5, 1, 0},
                                                                  {11, 0, 0, 3, 1, 5, 0, 4},
                                                                  {0, 9, 5, 2, -1, 0, 2, 65}}));
    EXPECT_EQ(conditions(a.variable_condition_list()), (std::vector<Condition>{{4, 2, 100, false}}));
    const POPUP_EVENT& b = *list->i_th(2);
    EXPECT_FALSE(b.display_first());
    EXPECT_EQ(b.country_id(), 65);
    EXPECT_EQ(b.level(), -9);
}

TEST(EventLoading, DecisionGivesItsOwnFieldsAndOnlyTheFirstFriendlyPosition) {
    FakeHost host;
    load_file<DECISION_SCRIPT>(host, event_fixture("decision_valid"));
    const auto& list = host.open_campaign->decision_event_list();
    ASSERT_EQ(list->count(), 2);
    const DECISION_EVENT& a = *list->i_th(1);
    EXPECT_EQ(a.popup(), "Send aid?");
    EXPECT_EQ(a.country_id(), 3);
    EXPECT_TRUE(a.display_first());
    EXPECT_EQ(a.decision(), 100);
    EXPECT_EQ(a.mpp(), -9999);
    EXPECT_EQ(a.mpp_turns(), 99);
    EXPECT_EQ(a.mpp_text(), "  Aid for Britain ") << "kept as found";
    EXPECT_EQ(a.ai_response(), 100);
    EXPECT_EQ(a.ai_response_popup(), "The aid is sent") << "trimmed";
    EXPECT_EQ(ymd(a.date()), (std::array<int, 3>{1941, 3, 11}));
    EXPECT_EQ(std::make_pair(a.map_position()->x(), a.map_position()->y()), std::make_pair(5, 7))
        << "the first friendly line only";
    EXPECT_EQ(conditions(a.variable_condition_list()),
              (std::vector<Condition>{{1, 2, 100, false}, {3, 2, 50, false}}));
    // The third entry is position 0,9 with range 5 down to 2, units -1 to 0, alignment 0 and
    // country 6, all loaded unchanged.
    EXPECT_EQ(condition_positions(a.list()), (ConditionPositions{{10, 3, 0, 3, 1, 5, 1, 0},
                                                                  {4, 4, 0, 3, 1, 5, 2, 65},
                                                                  {0, 9, 5, 2, -1, 0, 0, 6}}));
    EXPECT_EQ(a.level(), 2);
    const DECISION_EVENT& b = *list->i_th(2);
    EXPECT_EQ(b.mpp_text(), "");
    EXPECT_EQ(b.ai_response_popup(), "");
    EXPECT_FALSE(b.display_first());
    EXPECT_EQ(b.level(), 99999);
}

namespace {
// A golden pair of files: the script before a shift, and after it.
void expect_shift_gives(const ScriptKind& kind, const std::string& name, Axis axis, std::int32_t shift,
                        std::int32_t low, std::int32_t high) {
    // The _before fixture is copied to the temporary folder, so the shift writes to the copy. The
    // shifted copy must then equal the _after fixture byte for byte.
    const std::string file = ::testing::TempDir() + name + ".txt";
    support::write_file_replacing(file, support::read_file_bytes(event_fixture(name + "_before")));
    if (axis == Axis::x)
        ScriptObject(kind).x_shift_positions(file, shift, low, high);
    else
        ScriptObject(kind).y_shift_positions(file, shift, low, high);
    EXPECT_EQ(support::read_file_bytes(file), support::read_file_bytes(event_fixture(name + "_after"))) << name;
}
}  // namespace

TEST(EventShift, PopupAndDecisionPositionsFollowTheMap) {
    // x shift 3 over columns 5 to 40 for popups, and y shift -2 over rows 4 to 8 for decisions,
    // each checked against its golden pair.
    expect_shift_gives(popup_kind(), "popup_shift", Axis::x, 3, 5, 40);
    expect_shift_gives(decision_kind(), "decision_shift", Axis::y, -2, 4, 8);
}

TEST(EventShift, BelligerencePairsAreNoPositions) {
    // Each of these two kinds has exactly one shift key.
    EXPECT_EQ(belligerence_kind().shift_keys.size(), 1u);
    EXPECT_EQ(surrender_2_kind().shift_keys.size(), 1u);
    const std::string file = variant_file("belligerence_valid", {}, "belligerence.txt");
    // A shift of 2 on x and then on y, over 0 to 100, moves every condition position by 2,2: 4,4
    // becomes 6,6, 8,9 becomes 10,11 and block 2's line becomes 3,10. Each moved line is rewritten
    // in standard form.
    BELLIGERENCE_SCRIPT::make().x_shift_positions(file, 2, 0, 100);
    BELLIGERENCE_SCRIPT::make().y_shift_positions(file, 2, 0, 100);
    EXPECT_EQ(support::read_file_bytes(file),
              with_crlf(edited(support::read_file_bytes(event_fixture("belligerence_valid")),
                               {{1, "#CONDITION_POSITION= 4,4", "#CONDITION_POSITION= 6,6 [0, 3] [1, 5] [1] [0]"},
                                {1, "#CONDITION_POSITION=  8", "#CONDITION_POSITION= 10,11 [5, 2] [-3, -1] [2] [65]  "},
                                {2, "#CONDITION_POSITION=", "#CONDITION_POSITION= 3,10 [0, 0] [0, 0] [0] [6]"}})))
        << "the pairs [1, 12], [3,8], [0, 65] and [7, 7] stay";
}
