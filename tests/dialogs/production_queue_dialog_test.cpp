// The production queue dialog: the arrival date, the queue lines, the level
// rows of a unit's research country, the unit it prepares and what Add/Edit
// and Remove do to the queue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/production/production_dates.hpp"
#include "dialogs/production/production_line.hpp"
#include "dialogs/production/production_queue_dialog.hpp"
#include "dialogs/production/queued_unit.hpp"
#include "dialogs/production/unit_levels.hpp"
#include "fading_fixture.hpp"
#include "model/e.hpp"

namespace dialogs_test {
namespace {

using dialogs::PRODUCTION_QUEUE_DIALOG;
using dialogs::ProductionDates;
using platform::CheckBox;
using platform::ComboBox;
using platform::EditBox;
using platform::ListBox;
using platform::PushButton;
using platform::ScrollBar;
namespace scroll = platform::scroll_code;

// Checks the production queue dialog and its helpers: a date that keeps its day within the month,
// the text of one queue line, the research country that supplies a unit's level rows, the
// experience limit on strengths, level sprites and prototype slots. The fixture gives countries 1
// and 8 build limits, costs, an HQ name and unit names. Each dialog test then opens one
// fixture-owned dialog, drives its controls through simulated user actions and ends it with the
// close box. The assertions read the controls, the prepared unit and the country's production
// list, which stays in date order. Because the dialog object outlives one opening, a second open
// shows how the dialog fills its lists again.
TEST(ProductionDates, TheDayStaysWithinItsMonthWhateverChanges) {
    // Each case starts from a date, applies one change through the setters, and gives the year,
    // month, day and last day expected afterwards; what names the case in the failure output.
    struct Case {
        const char* what;
        ProductionDates start;
        std::function<void(ProductionDates&)> change;
        std::int32_t year, month, day, last_day;
    };
    // A month or year change pulls the day down to the month's last day: 29 January 1941 moved to
    // February becomes 28, and 1900 gives 28 because a century year is leap only when divisible by
    // 400. The rejected set_day values (0, 32, and 29 in February 1941) return false and leave the
    // date alone, and month 13 is ignored. A start of 31 February 1941 already reads 28 after
    // construction.
    const Case cases[] = {
        {"29 February chosen with the month combo in a non-leap year", {1941, 1, 29},
         [](ProductionDates& d) { d.set_month(2); }, 1941, 2, 28, 28},
        {"the same in a leap year keeps the 29th", {1940, 1, 29}, [](ProductionDates& d) { d.set_month(2); }, 1940, 2,
         29, 29},
        {"typed year 1941 over 29 February", {1940, 2, 29}, [](ProductionDates& d) { d.set_year(1941); }, 1941, 2, 28,
         28},
        {"typed year 1944 over 29 February", {1940, 2, 29}, [](ProductionDates& d) { d.set_year(1944); }, 1944, 2, 29,
         29},
        {"day 31 and then April", {1942, 3, 31}, [](ProductionDates& d) { d.set_month(4); }, 1942, 4, 30, 30},
        {"1900 is no leap year", {1904, 2, 29}, [](ProductionDates& d) { d.set_year(1900); }, 1900, 2, 28, 28},
        {"typing 0 leaves the date", {1942, 3, 12}, [](ProductionDates& d) { EXPECT_FALSE(d.set_day(0)); }, 1942, 3,
         12, 31},
        {"typing 32 leaves the date", {1942, 3, 12}, [](ProductionDates& d) { EXPECT_FALSE(d.set_day(32)); }, 1942, 3,
         12, 31},
        {"the 29th of a non-leap February is not taken", {1941, 2, 3},
         [](ProductionDates& d) { EXPECT_FALSE(d.set_day(29)); }, 1941, 2, 3, 28},
        {"a month outside the year is not taken", {1941, 5, 3}, [](ProductionDates& d) { d.set_month(13); }, 1941, 5,
         3, 31},
        {"a damaged date becomes a real one", {1941, 2, 31}, [](ProductionDates&) {}, 1941, 2, 28, 28},
    };
    for (const Case& c : cases) {
        ProductionDates d = c.start;
        // The lambdas check the setter results where they matter, so the loop compares only the
        // resulting state.
        c.change(d);
        EXPECT_EQ(d.year(), c.year) << c.what;
        EXPECT_EQ(d.month(), c.month) << c.what;
        EXPECT_EQ(d.day(), c.day) << c.what;
        EXPECT_EQ(d.last_day(), c.last_day) << c.what;
        // The DATE held inside must match the fields: its compact value has to equal the one built
        // from the expected year, month and day.
        EXPECT_EQ(d.date()->ordered_compact_date(), DATE::compact(c.year, c.month, c.day)) << c.what;
    }
}

// Builds a queue entry from a unit, an arrival date and the max-research flag, and leaves the last
// argument empty.
Ref<PRODUCTION_STRUCT> entry_of(Ref<UNIT> unit, Ref<DATE> date, bool max_research) {
    return PRODUCTION_STRUCT::make(std::move(unit), std::move(date), max_research, {});
}

TEST(ProductionLine, LinesInBothDateForms) {
    // Only types 1 and 17 get real names and every other type reads "?"; the 22 entries cover both
    // indices the cases use.
    std::vector<std::string> types(22, "?");
    types[1] = "Corps";
    types[17] = "Carrier";
    // Month m is shown as months[m-1]: month 9 gives September. The damaged month 13 gives an
    // empty name, which leaves two spaces in "6.  1944".
    const std::vector<std::string> months = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
    auto corps = UNIT::make(1, 1, 1, 1, 0, 1);
    corps->set_strength(10);
    corps->set_experience(0);
    corps->set_level_1(1);
    corps->set_level_2(2);
    corps->set_level_3(0);
    // A carrier line shows its aircraft strength before its own strength, as (5,8,1.5).
    auto carrier = CARRIER::make(2, 17, 1, 1, 0, 1);
    carrier->set_name("Able");
    carrier->set_carrier_strength(5);
    carrier->set_strength(8);
    carrier->set_experience(1.5f);
    carrier->set_level_1(3);
    auto named = UNIT::make(1, 1, 1, 1, 0, 1);
    named->set_strength(7);
    named->set_experience(2.25f);
    named->set_name("1st Corps");
    struct Case {
        Ref<PRODUCTION_STRUCT> entry;
        double setting;
        const char* line;
    };
    // Settings 1 and 1.9 put the day first ("1. September 1939"), while 0, 2 and -0.5 put the
    // month first ("September 1, 1939"). A max-research entry shows (-,-,-) in place of its
    // levels. A named unit adds its name in brackets and an unnamed one adds no bracket. An entry
    // without a unit shows only the arrow and the date.
    const Case cases[] = {
        {entry_of(corps, DATE::make(1939, 9, 1), false), 1, "Corps (10,0) (1,2,0) -> 1. September 1939"},
        {entry_of(corps, DATE::make(1939, 9, 1), false), 0, "Corps (10,0) (1,2,0) -> September 1, 1939"},
        {entry_of(carrier, DATE::make(1939, 9, 1), true), 0, "Carrier (5,8,1.5) (-,-,-) (Able) -> September 1, 1939"},
        {entry_of(named, DATE::make(1944, 6, 6), false), 1.9, "Corps (7,2.25) (0,0,0) (1st Corps) -> 6. June 1944"},
        {entry_of(named, DATE::make(1944, 6, 6), false), 2, "Corps (7,2.25) (0,0,0) (1st Corps) -> June 6, 1944"},
        {entry_of(named, DATE::make(1944, 6, 6), false), -0.5, "Corps (7,2.25) (0,0,0) (1st Corps) -> June 6, 1944"},
        // A damaged entry shows what it holds.
        {entry_of(corps, DATE::make(1944, 13, 6), false), 1, "Corps (10,0) (1,2,0) -> 6.  1944"},
        {entry_of({}, DATE::make(1944, 6, 6), false), 1, " -> 6. June 1944"},
    };
    // The setting is streamed so a failure shows which date form went wrong.
    for (const Case& c : cases)
        EXPECT_EQ(dialogs::production_line(*c.entry, types, months, c.setting), c.line) << c.setting;
}

TEST(UnitLevels, TheResearchCountryAndTheRowsItAllows) {
    // Countries 3, 20, 21 and 22 all get country 3 as parent, so 3 is its own parent and the
    // parent of three minors.
    auto c = campaign_of(4, 4);
    for (std::int32_t id : {3, 20, 21, 22}) country(c, id).set_parent_id(3);
    country(c, 3).set_mobilization(40);
    // Sets a minor's mobilization and the upgradeable-minors flag on that minor's own research.
    auto set_minor = [&](std::int32_t id, std::int32_t mobilization, bool upgradeable) {
        country(c, id).set_mobilization(mobilization);
        country(c, id).research()->set_upgradeable_minors(upgradeable);
    };
    // Country 20 is fully mobilized and upgradeable. Country 21 falls one point short at 99.
    // Country 22 is fully mobilized but not upgradeable.
    set_minor(20, 100, true);
    set_minor(21, 99, true);
    set_minor(22, 100, false);
    struct Rule {
        std::int32_t country, research_country;
    };
    // Only country 20 draws on its parent's research. Countries 21 and 22 keep their own, and the
    // parent 3 maps to itself.
    for (const Rule& r : {Rule{3, 3}, Rule{20, 3}, Rule{21, 21}, Rule{22, 22}})
        EXPECT_EQ(dialogs::research_country_id(*c, r.country), r.research_country) << r.country;

    // The parent has infantry weapons 0, anti-tank weapons 0, motorization
    // 2, heavy tanks 4, advanced subs 1 and gun laying radar 3.
    auto& levels = *country(c, 3).research()->level_array();
    // put takes the level first and the technology second, so the pair {10, 2} sets technology 10
    // to level 2.
    for (auto [t, l] : {std::pair{10, 2}, {1, 4}, {6, 1}, {4, 3}, {2, 0}, {5, 2}, {11, 0}}) levels.put(l, t);
    struct Rows {
        std::int32_t country, type;
        std::vector<std::pair<int, int>> rows;  // (technology, level) or (-1, 0) for none
    };
    // Each case gives the three rows expected for a unit of one type built by one country. Types
    // 0, 19, 20 and 21 get no rows at all. Country 20 sees the parent's levels through its
    // research country, while 21 uses its own research and gets no row for the same type 1. Types
    // 12 and 17 name technologies 4 and 5 in opposite rows.
    const Rows cases[] = {
        {3, 1, {{-1, 0}, {-1, 0}, {10, 2}}},
        {20, 1, {{-1, 0}, {-1, 0}, {10, 2}}},
        {21, 1, {{-1, 0}, {-1, 0}, {-1, 0}}},
        {3, 10, {{1, 4}, {10, 2}, {-1, 0}}},
        {3, 18, {{6, 1}, {-1, 0}, {-1, 0}}},
        {3, 17, {{-1, 0}, {4, 3}, {5, 2}}},
        {3, 12, {{-1, 0}, {5, 2}, {4, 3}}},
        {3, 0, {{-1, 0}, {-1, 0}, {-1, 0}}},
        {3, 19, {{-1, 0}, {-1, 0}, {-1, 0}}},
        {3, 20, {{-1, 0}, {-1, 0}, {-1, 0}}},
        {3, 21, {{-1, 0}, {-1, 0}, {-1, 0}}},
    };
    for (const Rows& r : cases) {
        // The unit is built and controlled by the case's country, so its rows follow that
        // country's research country.
        auto unit = UNIT::make(1, r.type, r.country, r.country, 0, 1);
        const auto rows = dialogs::unit_levels(*c, *unit);
        for (std::size_t n = 0; n < 3; ++n) {
            const auto want = r.rows[n];
            // Presence is asserted first, so the value checks below never read an empty row.
            ASSERT_EQ(rows[n].has_value(), want.first >= 0) << r.country << " type " << r.type << " row " << n + 1;
            if (rows[n]) {
                EXPECT_EQ(rows[n]->technology, want.first) << r.type << " row " << n + 1;
                EXPECT_EQ(rows[n]->researched, want.second) << r.type << " row " << n + 1;
            }
        }
    }
}

TEST(QueuedUnit, StrengthLimitAndSpritesFollowTheirValues) {
    // Across the tests, experience 0.9 allows strength 10, 1.5 allows 11 and 2.5 allows 12.
    // Setting the experience cuts down any strength above that allowance, here from 12 to 10.
    auto corps = UNIT::make(1, 1, 1, 1, 0, 1);
    corps->set_strength(12);
    dialogs::set_queued_experience(*corps, 0.9f);
    EXPECT_EQ(corps->strength(), 10);
    EXPECT_FLOAT_EQ(corps->experience(), 0.9f);
    // A carrier's two strengths are both held to the allowance: 11 stays, and the aircraft
    // strength 12 falls to 11.
    auto carrier = CARRIER::make(2, 17, 1, 1, 0, 1);
    carrier->set_strength(11);
    carrier->set_carrier_strength(12);
    dialogs::set_queued_experience(*carrier, 1.5f);
    EXPECT_EQ(carrier->strength(), 11);
    EXPECT_EQ(carrier->carrier_strength(), 11);
    struct Sprite {
        std::int32_t type, level, index;
    };
    // From the base 110, types 10, 11, 12, 13 and 17 add their level, held between 0 and 5: level
    // 7 gives 115 and level -1 gives 110. Types 1 and 14 stay at the base whatever the level.
    for (const Sprite& s : {Sprite{10, 3, 113}, Sprite{13, 5, 115}, Sprite{11, 7, 115}, Sprite{12, -1, 110},
                            Sprite{1, 3, 110}, Sprite{17, 2, 112}, Sprite{14, 2, 110}})
        EXPECT_EQ(dialogs::level_sprite_index(110, s.type, s.level), s.index) << s.type << " " << s.level;
    // Countries 1 to 7 keep their own slot, while 8 and above, such as 65, share slot 7.
    for (auto [country, slot] : {std::pair{1, 1}, {6, 6}, {7, 7}, {8, 7}, {65, 7}})
        EXPECT_EQ(dialogs::queue_prototype_slot(country), slot) << country;
}

// --- the dialog ---------------------------------------------------------

constexpr std::int32_t allied = 2;

// Makes countries 1 and 8 allied, fully mobilized children of country 1. Each can build five units
// of every type 0 to 19 at cost 100, has one HQ name, and has five names for types 1, 10 and 17.
class ProductionQueue : public FadingDialogTest {
protected:
    ProductionQueue() {
        for (std::int32_t id : {1, 8}) {
            COUNTRY& k = country(campaign(), id);
            k.set_alignment(allied);
            k.set_mobilization(100);
            k.set_parent_id(1);
            auto& build = *k.unit_build_info();
            // Types 0 to 19 are the twenty entries that the type combo offers.
            for (std::int32_t t = 0; t <= 19; ++t) {
                build.limit_array()->put(E::encoded_integer(5), t);
                build.cost_array()->put(E::encoded_integer(100), t);
            }
            for (std::int32_t t = 0; t <= 29; ++t) k.combat_target_info()->put(COMBAT_TARGET_STRUCT::make(), t);
            // The single HQ entry has rating 4. It appears as "Montgomery(4)" and gives the
            // prepared HQ its name and rating.
            build.hq_list()->extend(HQ_STRUCT::make(E::encoded_string("Montgomery"), E::encoded_integer(4)));
            // The same five names serve corps (1), tanks (10) and carriers (17); the dialog leaves
            // out names already on the map or in the queue.
            for (const char* n : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
                for (std::int32_t t : {1, 10, 17}) build.name_array()->item(t)->extend(STRING_8::make(E::encoded_string(n)));
        }
        // Infantry weapons 2, heavy tanks 5, motorization 1.
        auto& levels = *country(campaign(), 1).research()->level_array();
        // Only country 1 gets these research levels, and put again takes the level first; country
        // 8 gets none here.
        levels.put(2, 0);
        levels.put(5, 1);
        levels.put(1, 10);
    }
    // Opens the dialog, runs the steps on it and ends it with the close box.
    void open(std::function<void(PRODUCTION_QUEUE_DIALOG&)> steps) {
        // The steps run against the dialog while it is active. The cast is needed because the
        // driver passes the base dialog.
        driver.then([steps](platform::Dialog& d) {
            steps(dynamic_cast<PRODUCTION_QUEUE_DIALOG&>(d));
            // on_close ends the dialog as the close box would, so whatever the steps queued is
            // kept.
            d.on_close();
        });
        driver.schedule();
        // The steps have already run when activate returns, so a test can check the queue straight
        // after open.
        queue_dialog.activate();
    }
    static void pick_type(PRODUCTION_QUEUE_DIALOG& d, int t) { d.control<ComboBox>(PRODUCTION_QUEUE_DIALOG::unit_combo).user_select(t); }
    // Each call sends the scroll code with the bar's current position, as one arrow press would.
    // In these tests line_up raises a value and line_down lowers it.
    static void arrow(PRODUCTION_QUEUE_DIALOG& d, int bar, int code, int times = 1) {
        auto& b = d.control<ScrollBar>(bar);
        for (int i = 0; i < times; ++i) b.user_request(code, b.position());
    }
    static std::string shown(PRODUCTION_QUEUE_DIALOG& d, int edit) { return d.control<EditBox>(edit).text(); }
    // Collects every entry of a list box in display order.
    static std::vector<std::string> lines(PRODUCTION_QUEUE_DIALOG& d, int list_id) {
        auto& list = d.control<ListBox>(list_id);
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); ++i) out.push_back(list.entry_text(i));
        return out;
    }
    // Returns the country's production list, which stays in date order; its i_th counts from 1.
    SORTED_TWO_WAY_LIST<Ref<PRODUCTION_STRUCT>>& queue(std::int32_t id = 1) {
        return *country(campaign(), id).production_list();
    }
    // Kept between openings, as the country data dialog keeps it.
    PRODUCTION_QUEUE_DIALOG queue_dialog{&editor.main, editor.context};
    // Queues a named type-1 unit of strength 10 for a country at a date, without max research,
    // before the dialog opens.
    void queue_corps(std::int32_t id, const char* name, std::int32_t year, std::int32_t month, std::int32_t day) {
        auto u = UNIT::make(1, 1, id, id, 0, 1);
        u->set_name(name);
        u->set_strength(10);
        queue(id).extend(entry_of(u, DATE::make(year, month, day), false));
    }
};

TEST_F(ProductionQueue, OpeningShowsTheCountryItsTypesNamesAndQueue) {
    // A corps named Bravo on the map removes that name from the offered names and counts against
    // the corps limit.
    place_unit(campaign(), 1, 1, 1, 1, 1)->set_name("Bravo");
    auto& build = *country(campaign(), 1).unit_build_info();
    // Type 2 gets limit -1 and type 3 limit 3; five units placed below push type 3 over its limit.
    build.limit_array()->put(E::encoded_integer(-1), 2);
    build.limit_array()->put(E::encoded_integer(3), 3);
    for (std::int32_t x = 2; x < 7; ++x) place_unit(campaign(), x, 1, 1, 3, 1);
    queue_corps(1, "Delta", 1940, 5, 10);
    open([](PRODUCTION_QUEUE_DIALOG& d) {
        EXPECT_EQ(d.title(), "PRODUCTION_QUEUE");
        // The list holds 64 countries; row 6 is ABYSSINIA, which the minor test clicks.
        EXPECT_EQ(d.control<ListBox>(PRODUCTION_QUEUE_DIALOG::country_list).count(), 64);
        EXPECT_EQ(d.control<ListBox>(PRODUCTION_QUEUE_DIALOG::country_list).entry_text(6), "ABYSSINIA");
        EXPECT_EQ(d.control<ListBox>(PRODUCTION_QUEUE_DIALOG::country_list).entry_text(63), "YUGOSLAVIA");
        EXPECT_EQ(d.current_country(), 1);
        EXPECT_EQ(d.control<platform::Control>(PRODUCTION_QUEUE_DIALOG::status_label).text(), "PA_ALLIED:100%");
        auto& types = d.control<ComboBox>(PRODUCTION_QUEUE_DIALOG::unit_combo);
        ASSERT_EQ(types.count(), 20) << "transports are never offered";
        // The HQ shows its full limit of 5, since none is placed or queued.
        EXPECT_EQ(types.entry_text(0), "HQ (5)");
        // Limit 5, less the Bravo on the map and the queued Delta, leaves 3.
        EXPECT_EQ(types.entry_text(1), "CORPS (3)") << "one on the map, one queued";
        EXPECT_EQ(types.entry_text(2), "ARMY (0)") << "a type that cannot be built";
        EXPECT_EQ(types.entry_text(3), "COMMANDO (-2)") << "more units than the limit";
        EXPECT_EQ(lines(d, PRODUCTION_QUEUE_DIALOG::name_list), std::vector<std::string>{"Montgomery(4)"});
        EXPECT_EQ(lines(d, PRODUCTION_QUEUE_DIALOG::queue_list),
                  std::vector<std::string>{"CORPS (10,0) (0,0,0) (Delta) -> MAY 10, 1940"});
        // The default arrival date is 1 September 1939. The month combo counts from 0, so 8 is
        // September, and the day bar's maximum of 30 is that month's last day.
        EXPECT_EQ(shown(d, PRODUCTION_QUEUE_DIALOG::day_edit), "1");
        EXPECT_EQ(d.control<ComboBox>(PRODUCTION_QUEUE_DIALOG::month_combo).selection(), 8);
        EXPECT_EQ(shown(d, PRODUCTION_QUEUE_DIALOG::year_edit), "1939");
        EXPECT_EQ(d.control<ScrollBar>(PRODUCTION_QUEUE_DIALOG::year_bar).maximum(), 1945);
        EXPECT_EQ(d.control<ScrollBar>(PRODUCTION_QUEUE_DIALOG::day_bar).maximum(), 30);

        // Picking the corps refills the name list for type 1.
        pick_type(d, 1);
        EXPECT_EQ(lines(d, PRODUCTION_QUEUE_DIALOG::name_list), (std::vector<std::string>{"Alpha", "Charlie", "Echo"}))
            << "names on the map and in the queue are not offered";
        // The name data are the 1-based places of the offered names among the five: Alpha 1,
        // Charlie 3, Echo 5.
        EXPECT_EQ(d.name_data_list(), (std::vector<std::int32_t>{1, 3, 5}));
    });
}

// The dialog opens on type 0 and prepares an HQ at once from the first free HQ name. With the same
// cost of 100, rating 4 costs 120 here and rating 3 costs 115 in the next test.
TEST_F(ProductionQueue, AnHqOfRatingFourAndCostOneHundredCostsOneHundredTwenty) {
    open([](PRODUCTION_QUEUE_DIALOG& d) {
        ASSERT_TRUE(d.unit());
        const auto* hq = dynamic_cast<const HQ*>(d.unit().get());
        ASSERT_TRUE(hq);
        EXPECT_EQ(hq->name(), "Montgomery");
        EXPECT_EQ(hq->hq_rating(), 4);
        EXPECT_EQ(hq->cost(), 120);
        EXPECT_EQ(hq->strength(), 10);
        EXPECT_EQ(hq->country_id(), 1);
        EXPECT_EQ(hq->control_id(), 1);
        // An HQ has no level rows, so the max-research box and the level edits stay hidden.
        EXPECT_FALSE(d.control<CheckBox>(PRODUCTION_QUEUE_DIALOG::max_research_check).visible()) << "no levels to maximise";
        for (int n = 0; n < 3; ++n)
            EXPECT_FALSE(d.control<EditBox>(PRODUCTION_QUEUE_DIALOG::level_edits[n]).visible()) << n;
    });
}

// Placing an HQ named Montgomery leaves no free HQ name. The prepared HQ then falls back to rating
// 3 with an empty name and a cost of 115.
TEST_F(ProductionQueue, AnHqWithoutAFreeNameHasRatingThreeAndNoName) {
    place_unit<HQ>(campaign(), 1, 1, 1, 0, 1)->set_name("Montgomery");
    open([](PRODUCTION_QUEUE_DIALOG& d) {
        EXPECT_EQ(d.control<ListBox>(PRODUCTION_QUEUE_DIALOG::name_list).count(), 0);
        EXPECT_EQ(d.name(), "");
        EXPECT_EQ(d.rating(), 3);
        const auto* hq = dynamic_cast<const HQ*>(d.unit().get());
        ASSERT_TRUE(hq);
        EXPECT_EQ(hq->name(), "");
        EXPECT_EQ(hq->hq_rating(), 3);
        EXPECT_EQ(hq->cost(), 115);
    });
}

// A carrier shows three value rows: own strength, aircraft strength and experience. A corps shows
// two rows, with experience on the second.
TEST_F(ProductionQueue, ExperienceBoundsTheStrengthsShownAndStored) {
    open([](PRODUCTION_QUEUE_DIALOG& d) {
        pick_type(d, 17);
        ASSERT_TRUE(d.unit());
        auto* carrier = dynamic_cast<CARRIER*>(d.unit().get());
        ASSERT_TRUE(carrier);
        for (int n = 0; n < 3; ++n) EXPECT_TRUE(d.control<EditBox>(PRODUCTION_QUEUE_DIALOG::value_edits[n]).visible());
        EXPECT_EQ(d.control<platform::Control>(PRODUCTION_QUEUE_DIALOG::value_labels[0]).text(),
                  "PRODUCTION_QUEUE_TEXT_11 (CARRIER)");
        EXPECT_EQ(d.control<platform::Control>(PRODUCTION_QUEUE_DIALOG::value_labels[1]).text(),
                  "PRODUCTION_QUEUE_TEXT_11 (PROPERTIES_TEXT_6)");
        const int own = PRODUCTION_QUEUE_DIALOG::value_bars[0], aircraft = PRODUCTION_QUEUE_DIALOG::value_bars[1],
                  experience = PRODUCTION_QUEUE_DIALOG::value_bars[2];
        // Twenty-five steps of 0.1 from 0 give 2.5.
        arrow(d, experience, scroll::line_up, 25);
        EXPECT_EQ(shown(d, PRODUCTION_QUEUE_DIALOG::value_edits[2]), "2.5");
        EXPECT_FLOAT_EQ(carrier->experience(), 2.5f);
        // Three steps from 10 would reach 13, but experience 2.5 caps the own strength at 12. One
        // aircraft step gives 11.
        arrow(d, own, scroll::line_up, 3);
        arrow(d, aircraft, scroll::line_up, 1);
        EXPECT_EQ(carrier->strength(), 12) << "2.5 experience allows 12";
        EXPECT_EQ(carrier->carrier_strength(), 11) << "the aircraft row changes only the aircraft";
        // Sixteen steps down from 2.5 reach 0.9, whose allowance of 10 pulls both strengths down
        // and updates their edits.
        arrow(d, experience, scroll::line_down, 16);
        EXPECT_EQ(shown(d, PRODUCTION_QUEUE_DIALOG::value_edits[2]), "0.9");
        EXPECT_EQ(shown(d, PRODUCTION_QUEUE_DIALOG::value_edits[0]), "10");
        EXPECT_EQ(shown(d, PRODUCTION_QUEUE_DIALOG::value_edits[1]), "10");
        EXPECT_EQ(carrier->strength(), 10);
        EXPECT_EQ(carrier->carrier_strength(), 10);

        // A newly picked corps starts again at experience 0, and its experience bar is the second
        // one.
        pick_type(d, 1);
        UNIT& corps = *d.unit();
        EXPECT_FALSE(d.control<EditBox>(PRODUCTION_QUEUE_DIALOG::value_edits[2]).visible());
        // Twelve steps give 1.2, which lets five strength steps stop at 11. Five steps back give
        // 0.7, and the strength returns to 10.
        arrow(d, PRODUCTION_QUEUE_DIALOG::value_bars[1], scroll::line_up, 12);
        arrow(d, own, scroll::line_up, 5);
        EXPECT_EQ(corps.strength(), 11);
        arrow(d, PRODUCTION_QUEUE_DIALOG::value_bars[1], scroll::line_down, 5);
        EXPECT_EQ(shown(d, PRODUCTION_QUEUE_DIALOG::value_edits[0]), "10") << "every type, not only carriers";
        EXPECT_EQ(corps.strength(), 10);
        EXPECT_FLOAT_EQ(corps.experience(), 0.7f);
    });
}

// Within the tank group's six sprites, the tanks' sprite index moves from 111 with the first
// level. The level bar stops at the country's level 5, so the index never passes 116.
TEST_F(ProductionQueue, TheSpriteFollowsTheFirstLevelThroughMaxResearch) {
    open([](PRODUCTION_QUEUE_DIALOG& d) {
        pick_type(d, 10);
        ASSERT_TRUE(d.unit());
        UNIT& tanks = *d.unit();
        const std::int32_t first = tanks.index();
        EXPECT_EQ(first, 111) << "block 1, the first of the tank group's six sprites";
        // The label names the technology with the country's level, and that level becomes the
        // bar's maximum.
        EXPECT_EQ(d.control<platform::Control>(PRODUCTION_QUEUE_DIALOG::level_labels[0]).text(), "HEAVY_TANKS (5)");
        EXPECT_EQ(d.control<ScrollBar>(PRODUCTION_QUEUE_DIALOG::level_bars[0]).maximum(), 5);
        const int level_1 = PRODUCTION_QUEUE_DIALOG::level_bars[0];
        arrow(d, level_1, scroll::line_up, 3);
        EXPECT_EQ(tanks.level_1(), 3);
        EXPECT_EQ(tanks.index(), first + 3);
        auto& box = d.control<CheckBox>(PRODUCTION_QUEUE_DIALOG::max_research_check);
        // Ticking max research sets the first level to 0, returns the sprite to 111 and disables
        // the level bar; unticking enables the bar again.
        box.user_click();
        EXPECT_EQ(tanks.level_1(), 0);
        EXPECT_EQ(tanks.index(), first) << "the reset brings the sprite back";
        EXPECT_EQ(shown(d, PRODUCTION_QUEUE_DIALOG::level_edits[0]), "0");
        EXPECT_FALSE(d.control<ScrollBar>(level_1).enabled());
        box.user_click();
        EXPECT_TRUE(d.control<ScrollBar>(level_1).enabled());
        arrow(d, level_1, scroll::line_up, 5);
        EXPECT_EQ(tanks.level_1(), 5);
        EXPECT_EQ(tanks.index(), first + 5) << "never past the type's six sprites";
        // Two more steps past level 5 change nothing.
        arrow(d, level_1, scroll::line_up, 2);
        EXPECT_EQ(tanks.index(), first + 5);
    });
}

// The two entries are queued out of date order, and the list sorts Yankee (October 1939) ahead of
// Zulu (January 1940).
TEST_F(ProductionQueue, AddEditQueuesCopiesInDateOrderAndMovesToTheNextName) {
    queue_corps(1, "Zulu", 1940, 1, 1);
    queue_corps(1, "Yankee", 1939, 10, 1);
    open([this](PRODUCTION_QUEUE_DIALOG& d) {
        pick_type(d, 1);
        ASSERT_TRUE(d.unit());
        EXPECT_EQ(d.unit()->name(), "Alpha");
        arrow(d, PRODUCTION_QUEUE_DIALOG::level_bars[0], scroll::line_up, 2);
        d.control<EditBox>(PRODUCTION_QUEUE_DIALOG::day_edit).user_type_over("15");
        // Counting from 0, entry 10 is November.
        d.control<ComboBox>(PRODUCTION_QUEUE_DIALOG::month_combo).user_select(10);  // November
        const UNIT* prepared = d.unit().get();
        d.control<PushButton>(PRODUCTION_QUEUE_DIALOG::add_button).user_click();
        // The new entry, dated 15 November 1939, lands in place 2, between Yankee and Zulu.
        ASSERT_EQ(queue().count(), 3);
        const auto& added = queue().i_th(2);
        EXPECT_EQ(added->date()->ordered_compact_date(), DATE::compact(1939, 11, 15));
        EXPECT_EQ(added->unit()->name(), "Alpha");
        EXPECT_EQ(added->unit()->level_1(), 2);
        EXPECT_NE(added->unit().get(), prepared) << "the queue holds its own copy";
        EXPECT_FALSE(added->destination_position());
        EXPECT_EQ(lines(d, PRODUCTION_QUEUE_DIALOG::queue_list)[1], "CORPS (10,0) (2,0,0) (Alpha) -> NOVEMBER 15, 1939");
        // Limit 5 less three queued corps leaves 2.
        EXPECT_EQ(d.control<ComboBox>(PRODUCTION_QUEUE_DIALOG::unit_combo).entry_text(1), "CORPS (2)");
        ASSERT_TRUE(d.unit());
        EXPECT_EQ(d.unit()->name(), "Bravo") << "the next free name";
        EXPECT_EQ(d.production_date().day(), 15) << "the date is kept for the next entry";

        // Two more Adds on the same date use Bravo and then Charlie, which makes five queued corps
        // and meets the limit.
        d.control<PushButton>(PRODUCTION_QUEUE_DIALOG::add_button).user_click();
        d.control<PushButton>(PRODUCTION_QUEUE_DIALOG::add_button).user_click();
        ASSERT_EQ(queue().count(), 5);
        EXPECT_EQ(queue().i_th(3)->unit()->name(), "Bravo") << "equal dates keep the order they were added in";
        EXPECT_EQ(queue().i_th(4)->unit()->name(), "Charlie");
        // With no corps left to build, no unit is prepared, and its value, level and max-research
        // controls are hidden.
        EXPECT_FALSE(d.unit()) << "the build limit is reached";
        for (int n = 0; n < 3; ++n) {
            EXPECT_FALSE(d.control<EditBox>(PRODUCTION_QUEUE_DIALOG::value_edits[n]).visible()) << n;
            EXPECT_FALSE(d.control<EditBox>(PRODUCTION_QUEUE_DIALOG::level_edits[n]).visible()) << n;
        }
        EXPECT_FALSE(d.control<CheckBox>(PRODUCTION_QUEUE_DIALOG::max_research_check).visible());
        d.control<PushButton>(PRODUCTION_QUEUE_DIALOG::add_button).user_click();
        EXPECT_EQ(queue().count(), 5) << "Add/Edit without a prepared unit does nothing";
    });
}

TEST_F(ProductionQueue, MaxResearchEntriesAndTheirResearchValues) {
    // A level of infantry weapons prices the corps 10 % more.
    auto& upgrade = *country(campaign(), 1).research()->upgrade_list()->i_th(1);
    upgrade.put(10, 1);
    open([this](PRODUCTION_QUEUE_DIALOG& d) {
        pick_type(d, 1);
        ASSERT_TRUE(d.unit());
        // At level 0 the corps costs its base of 100.
        EXPECT_EQ(d.unit()->cost(), 100);
        arrow(d, PRODUCTION_QUEUE_DIALOG::level_bars[0], scroll::line_up, 2);
        // Two infantry levels at 10 % each price the first entry at 120.
        d.control<PushButton>(PRODUCTION_QUEUE_DIALOG::add_button).user_click();
        // The box is ticked before the second Add, so that entry is saved with max research, costs
        // 100 and shows (-,-,-). Both entries fall on 1 September 1939 and keep the order they
        // were added in.
        d.control<CheckBox>(PRODUCTION_QUEUE_DIALOG::max_research_check).user_click();
        d.control<PushButton>(PRODUCTION_QUEUE_DIALOG::add_button).user_click();
        ASSERT_EQ(queue().count(), 2);
        EXPECT_EQ(queue().i_th(1)->unit()->cost(), 120) << "the saved entry is priced at the levels it shows";
        EXPECT_FALSE(queue().i_th(1)->max_research());
        EXPECT_TRUE(queue().i_th(2)->max_research());
        EXPECT_EQ(queue().i_th(2)->unit()->cost(), 100);
        EXPECT_EQ(lines(d, PRODUCTION_QUEUE_DIALOG::queue_list)[1], "CORPS (10,0) (-,-,-) (Bravo) -> SEPTEMBER 1, 1939");
    });
}

TEST_F(ProductionQueue, RemoveTakesTheSelectedLinesEntries) {
    // Four corps on one date stay in queued order, One to Four, in the list.
    for (const char* n : {"One", "Two", "Three", "Four"}) queue_corps(1, n, 1940, 1, 1);
    open([this](PRODUCTION_QUEUE_DIALOG& d) {
        auto& list = d.control<ListBox>(PRODUCTION_QUEUE_DIALOG::queue_list);
        ASSERT_EQ(list.count(), 4);
        // Counting from 0, rows 1 and 3 are Two and Four, and both stay selected, so one Remove
        // takes two entries.
        list.user_click(1);
        list.user_click(3);
        d.control<PushButton>(PRODUCTION_QUEUE_DIALOG::remove_button).user_click();
        ASSERT_EQ(queue().count(), 2);
        EXPECT_EQ(queue().i_th(1)->unit()->name(), "One");
        EXPECT_EQ(queue().i_th(2)->unit()->name(), "Three");
        // Remove rebuilds the list and clears its selection, so the second Remove finds nothing to
        // take.
        EXPECT_EQ(list.count(), 2);
        EXPECT_EQ(list.selected_count(), 0);
        d.control<PushButton>(PRODUCTION_QUEUE_DIALOG::remove_button).user_click();
        EXPECT_EQ(queue().count(), 2) << "nothing selected, nothing removed";
    });
}

TEST_F(ProductionQueue, TheCloseBoxKeepsWhatWasQueued) {
    // Two Adds on the default date queue Alpha and then Bravo before the close box ends the
    // dialog.
    open([](PRODUCTION_QUEUE_DIALOG& d) {
        pick_type(d, 1);
        d.control<PushButton>(PRODUCTION_QUEUE_DIALOG::add_button).user_click();
        d.control<PushButton>(PRODUCTION_QUEUE_DIALOG::add_button).user_click();
    });
    // These checks run after open has returned, against the country's list itself.
    ASSERT_EQ(queue().count(), 2);
    EXPECT_EQ(queue().i_th(1)->unit()->name(), "Alpha");
    EXPECT_EQ(queue().i_th(2)->unit()->name(), "Bravo");
    // The next opening shows the same country anew, its lists filled again.
    open([](PRODUCTION_QUEUE_DIALOG& d) {
        EXPECT_EQ(d.current_country(), 1);
        EXPECT_EQ(d.control<ComboBox>(PRODUCTION_QUEUE_DIALOG::unit_combo).count(), 20);
        EXPECT_EQ(d.control<ListBox>(PRODUCTION_QUEUE_DIALOG::queue_list).count(), 2);
        EXPECT_EQ(d.control<ComboBox>(PRODUCTION_QUEUE_DIALOG::unit_combo).selection(), 0)
            << "the opening chooses the first type again";
        EXPECT_EQ(lines(d, PRODUCTION_QUEUE_DIALOG::name_list), std::vector<std::string>{"Montgomery(4)"});
    });
}

TEST_F(ProductionQueue, TheDateControlsKeepARealDate) {
    // The campaign date 29 January 1940 becomes the dialog's opening date.
    campaign()->date()->set_date(1940, 1, 29);
    open([](PRODUCTION_QUEUE_DIALOG& d) {
        auto& day = d.control<EditBox>(PRODUCTION_QUEUE_DIALOG::day_edit);
        auto& month = d.control<ComboBox>(PRODUCTION_QUEUE_DIALOG::month_combo);
        auto& year = d.control<EditBox>(PRODUCTION_QUEUE_DIALOG::year_edit);
        auto& day_bar = d.control<ScrollBar>(PRODUCTION_QUEUE_DIALOG::day_bar);
        EXPECT_EQ(day.text(), "29");
        // The year is typed before the month, so February is checked against 1941 rather than
        // 1940.
        year.user_type_over("1941");
        month.user_select(1);
        EXPECT_EQ(day.text(), "28") << "February of 1941, not of the campaign's 1940";
        EXPECT_EQ(day_bar.maximum(), 28);
        // 1944 is a leap year, so the day bar reaches 29 and one step takes the day there.
        year.user_type_over("1944");
        EXPECT_EQ(day_bar.maximum(), 29);
        arrow(d, PRODUCTION_QUEUE_DIALOG::day_bar, scroll::line_up);
        EXPECT_EQ(day.text(), "29");
        // One step down on the year gives 1943, whose February pulls the day from 29 back to 28.
        arrow(d, PRODUCTION_QUEUE_DIALOG::year_bar, scroll::line_down);
        EXPECT_EQ(year.text(), "1943");
        EXPECT_EQ(day.text(), "28") << "the year spinner bounds the day";
        EXPECT_EQ(d.production_date().date()->ordered_compact_date(), DATE::compact(1943, 2, 28));
        // The day edit keeps text it cannot accept, while the date keeps 28.
        day.user_edit("32");
        EXPECT_EQ(day.text(), "32") << "the text stays";
        EXPECT_EQ(d.production_date().day(), 28) << "but is not taken";
        // 1950 lies past the bar's top of 1945 and is ignored. The year bar's top and bottom give
        // 1940 and 1945 here.
        year.user_type_over("1950");
        EXPECT_EQ(d.production_date().year(), 1943) << "a year beyond the campaign's end is not taken";
        arrow(d, PRODUCTION_QUEUE_DIALOG::year_bar, scroll::top);
        EXPECT_EQ(d.production_date().year(), 1940);
        arrow(d, PRODUCTION_QUEUE_DIALOG::year_bar, scroll::bottom);
        EXPECT_EQ(d.production_date().year(), 1945);
    });
}

TEST_F(ProductionQueue, AMinorUsesTheCommonSlotAndItsChoiceIsKeptAcrossCountries) {
    open([](PRODUCTION_QUEUE_DIALOG& d) {
        pick_type(d, 1);
        // Row 6 (ABYSSINIA) is country 8, a minor. Its prepared corps uses the shared prototype
        // slot 7, the slot queue_prototype_slot gives for 8, and the type chosen for country 1
        // stays selected.
        d.control<ListBox>(PRODUCTION_QUEUE_DIALOG::country_list).user_click(6);
        EXPECT_EQ(d.current_country(), 8);
        ASSERT_TRUE(d.unit());
        EXPECT_EQ(d.unit()->index(), 702) << "slot 7, whatever the minor";
        EXPECT_EQ(d.unit()->country_id(), 8);
        EXPECT_EQ(d.control<ComboBox>(PRODUCTION_QUEUE_DIALOG::unit_combo).selection(), 1);
    });
}

}  // namespace
}  // namespace dialogs_test
