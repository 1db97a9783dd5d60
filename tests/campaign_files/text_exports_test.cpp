/*
 * Tests the turn-dates export and the map-positions export. dated_campaign builds a 2 by 2
 * campaign with a chosen date and turn settings. The tests check that dates_lines lists each
 * turn's date and side and stops at the first date in 1948. store_dates and store_map_positions
 * append to the file the host returns. Their file requests, cursor, status and delays are checked,
 * and failures are checked to go to the error log and error boxes instead of escaping.
 */
#include <gtest/gtest.h>

#include "campaign_files/text_exports.hpp"
#include "fixture.hpp"
#include "test_tables.hpp"

using namespace campaign_files;
using namespace campaign_files::testing;

namespace {

struct Turns {
    // The defaults give alternating 14-day turns, with the Axis to move and the Axis having
    // started. The season lengths matter only when seasonal is set.
    bool alternate = true, seasonal = false, axis_turn = true, axis_started = true;
    std::int32_t turn = 14, spring = 14, summer = 7, fall = 14, winter = 28;
};

Ref<CAMPAIGN> dated_campaign(std::int32_t y, std::int32_t m, std::int32_t d, const Turns& turns) {
    // Built once, on the first call, and shared by every campaign after it.
    static const auto tables = small_default_tables();
    auto c = new_test_campaign(tables, 2, 2);
    c->set_date(DATE::make(y, m, d));
    c->set_axis_turn(turns.axis_turn);
    c->set_axis_started(turns.axis_started);
    auto& e = *c->economy();
    e.set_alternate(turns.alternate);
    e.set_seasonal(turns.seasonal);
    e.set_turn_length(turns.turn);
    e.set_spring_length(turns.spring);
    e.set_summer_length(turns.summer);
    e.set_fall_length(turns.fall);
    e.set_winter_length(turns.winter);
    return c;
}

// Keeps at most n lines; a shorter list is returned whole.
std::vector<std::string> first(std::vector<std::string> lines, std::size_t n) {
    lines.resize(std::min(n, lines.size()));
    return lines;
}

Ref<LINKED_LIST<Ref<MAP_POSITION>>> positions(std::initializer_list<std::pair<int, int>> xy) {
    auto list = LINKED_LIST<Ref<MAP_POSITION>>::make();
    for (auto [x, y] : xy) list->extend(MAP_POSITION::make(x, y));
    return list;
}

}  // namespace

TEST(DatesExport, TurnsOfBothSidesOrOfTheOpener) {
    struct Case {
        const char* what;
        Turns turns;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"alternating", {}, {"1939/9/1 AXIS", "1939/9/15 ALLIED", "1939/9/29 AXIS"}},
        {"the Axis opens every cycle", {.alternate = false}, {"1939/9/1 AXIS", "1939/9/15 AXIS", "1939/9/29 AXIS"}},
        {"the Allies open, the Axis to move", {.alternate = false, .axis_started = false},
         {"1939/9/1 AXIS", "1939/9/15 ALLIED", "1939/9/29 ALLIED"}},
        {"the Allies to move", {.axis_turn = false}, {"1939/9/1 ALLIED", "1939/9/15 AXIS", "1939/9/29 ALLIED"}},
        {"across the year's end", {.turn = 61}, {"1939/9/1 AXIS", "1939/11/1 ALLIED", "1940/1/1 AXIS"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(first(dates_lines(*dated_campaign(1939, 9, 1, c.turns)), 3), c.expected) << c.what;
}

TEST(DatesExport, SeasonOfTheStepsFirstDay) {
    // The cases place the season changes on the 21st of March, June, September and December. Each
    // step uses its first day's season length: 3/20 is winter, so 28 days gives 4/17.
    const Turns seasonal{.seasonal = true, .turn = 1, .spring = 14, .summer = 7, .fall = 10, .winter = 28};
    const std::pair<std::array<int, 3>, std::string> cases[] = {
        {{1940, 3, 20}, "1940/4/17 ALLIED"},   // winter
        {{1940, 3, 21}, "1940/4/4 ALLIED"},    // spring
        {{1940, 6, 21}, "1940/6/28 ALLIED"},   // summer
        {{1940, 9, 21}, "1940/10/1 ALLIED"},   // fall
        {{1940, 12, 21}, "1941/1/18 ALLIED"},  // winter again
        {{1940, 2, 28}, "1940/3/27 ALLIED"},   // a leap year
    };
    for (const auto& [date, second] : cases)
        EXPECT_EQ(dates_lines(*dated_campaign(date[0], date[1], date[2], seasonal)).at(1), second);
}

TEST(DatesExport, EndsWithTheFirstDateAfter1947) {
    // With 30-day turns the list runs past 1947, and only its last line falls in 1948.
    const auto lines = dates_lines(*dated_campaign(1939, 9, 1, {.turn = 30}));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back().substr(0, 5), "1948/");
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 5), "1947/");
    // A start already in 1948 gives just that one line, while 1947/12/31 gives one more.
    EXPECT_EQ(dates_lines(*dated_campaign(1948, 1, 1, {})), std::vector<std::string>{"1948/1/1 AXIS"});
    EXPECT_EQ(dates_lines(*dated_campaign(1947, 12, 31, {})),
              (std::vector<std::string>{"1947/12/31 AXIS", "1948/1/14 ALLIED"}));
}

TEST(DatesExport, LengthsThatNeverEndAndDatesThatAreNone) {
    struct Case {
        Turns turns;
        std::array<int, 3> date;
        std::string message;
    };
    const Case cases[] = {
        {{.turn = 0}, {1939, 9, 1}, "The turn length is 0 days: the dates of the turns cannot be listed"},
        {{.turn = -7}, {1939, 9, 1}, "The turn length is -7 days: the dates of the turns cannot be listed"},
        {{.seasonal = true, .summer = 0}, {1940, 5, 1},
         "The summer turn length is 0 days: the dates of the turns cannot be listed"},
        {{}, {1939, 2, 30}, "The campaign date 1939/2/30 is not a calendar date"},
        {{}, {1939, 13, 1}, "The campaign date 1939/13/1 is not a calendar date"},
    };
    for (const auto& c : cases) {
        try {
            dates_lines(*dated_campaign(c.date[0], c.date[1], c.date[2], c.turns));
            // Reached only if no Failure was thrown.
            ADD_FAILURE() << c.message;
        } catch (const support::Failure& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(DatesExport, StoreDatesAddsToTheChosenFile) {
    ProgramFolder p;
    const auto campaign = dated_campaign(1947, 12, 1, {});
    p.host.chosen_file = p.temp.file("out\\DATES.txt");
    // The host is given a backslash path while the test writes with "/". Both name the same file,
    // whose earlier line must survive.
    p.temp.write("out/DATES.txt", "earlier\r\n");
    store_dates(p.context(), *campaign);
    store_dates(p.context(), *campaign);
    // From 1947/12/1 the list steps 14 days at a time, and it ends with the first 1948 date, 1/12.
    const std::string list = "1947/12/1 AXIS\r\n1947/12/15 ALLIED\r\n1947/12/29 AXIS\r\n1948/1/12 ALLIED\r\n";
    EXPECT_EQ(p.temp.read("out/DATES.txt"), "earlier\r\n" + list + list);
    EXPECT_EQ(campaign->date()->ordered_compact_date(), DATE::compact(1947, 12, 1)) << "the campaign's own date stays";

    // Each call asks for a file, so two calls give two requests and two wait/arrow pairs.
    ASSERT_EQ(p.host.requests.size(), 2u);
    const auto& r = p.host.requests[0];
    EXPECT_EQ(r.initial_name, "DATES.txt");
    EXPECT_EQ(r.filter_name, "(*.txt)");
    EXPECT_EQ(r.filter_pattern, "*.txt");
    EXPECT_EQ(r.default_extension, "txt");
    EXPECT_EQ(r.initial_folder, p.folders.execution_path());
    EXPECT_TRUE(r.keep_current_folder);
    EXPECT_EQ(p.host.cursor, (std::vector<std::string>{"wait", "arrow", "wait", "arrow"}));
}

TEST(DatesExport, CancelWritesNothingAndFailuresAreReportedNotFatal) {
    ProgramFolder p;
    // With no chosen file the request counts as cancelled, and the cursor is never set.
    store_dates(p.context(), *dated_campaign(1939, 9, 1, {}));
    EXPECT_TRUE(p.host.cursor.empty()) << "cancelled";

    p.host.chosen_file = p.temp.file("DATES.txt");
    // A 0-day turn length fails before anything is written. The failure becomes a log line and one
    // error box, and the cursor is still set back to arrow.
    store_dates(p.context(), *dated_campaign(1939, 9, 1, {.turn = 0}));
    EXPECT_FALSE(p.temp.exists("DATES.txt")) << "nothing is written for a list that cannot end";
    EXPECT_NE(p.error_log().find("FAILED(store_dates):  The turn length is 0 days"), std::string::npos);
    EXPECT_EQ(p.log_host.error_boxes.size(), 1u);
    EXPECT_EQ(p.host.cursor.back(), "arrow");

    p.host.chosen_file = p.temp.file("missing\\folder\\DATES.txt");
    // A folder that does not exist gives a second error box and no throw.
    store_dates(p.context(), *dated_campaign(1939, 9, 1, {}));
    EXPECT_EQ(p.log_host.error_boxes.size(), 2u);
}

TEST(MapPositionsExport, SelectedTilesInListOrder) {
    ProgramFolder p;
    p.host.chosen_file = p.temp.file("map_positions.txt");
    const auto selection = positions({{3, 4}, {0, 10}});
    store_map_positions(p.context(), *selection, true);
    // Positions keep the list's order, one "#MAP_POSITION= x,y" line each, ending in CR LF.
    EXPECT_EQ(p.temp.read("map_positions.txt"), "#MAP_POSITION= 3,4\r\n#MAP_POSITION= 0,10\r\n");
    ASSERT_EQ(p.host.requests.size(), 1u);
    EXPECT_EQ(p.host.requests[0].initial_name, "map_positions.txt");
    EXPECT_EQ(p.host.status, std::vector<std::string>{"Export map positions..."});
    EXPECT_EQ(p.host.delays, std::vector<std::int32_t>{500});
    EXPECT_EQ(p.host.cursor, (std::vector<std::string>{"wait", "arrow"}));

    // A second export appends to the same file.
    store_map_positions(p.context(), *positions({{7, 1}}), true);
    EXPECT_EQ(p.temp.read("map_positions.txt"),
              "#MAP_POSITION= 3,4\r\n#MAP_POSITION= 0,10\r\n#MAP_POSITION= 7,1\r\n");
}

TEST(MapPositionsExport, OnlyForASelectionOnTheTileLayer) {
    ProgramFolder p;
    p.host.chosen_file = p.temp.file("map_positions.txt");
    // The false flag and the empty selection each lead to no file request and no file.
    store_map_positions(p.context(), *positions({{3, 4}}), false);
    store_map_positions(p.context(), *positions({}), true);
    EXPECT_TRUE(p.host.requests.empty());
    EXPECT_FALSE(p.temp.exists("map_positions.txt"));

    p.host.chosen_file = p.temp.file("missing\\map_positions.txt");
    // A path into a missing folder is logged under store_map_positions's name.
    store_map_positions(p.context(), *positions({{3, 4}}), true);
    EXPECT_NE(p.error_log().find("FAILED(store_map_positions)"), std::string::npos);
}
