// The diplomacy dialog: the arrows' refusals, the derived lines, the two
// groups Restore Defaults and Apply Data copy, and the dialog driven from
// its lists and buttons.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/diplomacy_dialog.hpp"
#include "engine/fixture.hpp"
#include "platform/codes.hpp"

namespace dialogs_test {
namespace {

using dialogs::DiplomacyArrow;
using model::DIPLOMACY;
namespace rows = dialogs::diplomacy_rows;
namespace sc = platform::scroll_code;
using Outcome = DiplomacyArrow::Outcome;

// The fake texts of the dialog tests: a key without its "#" and "=".
std::string key_text(std::string_view key) { return std::string(key.substr(1, key.size() - 2)); }

// Every value of a record, the chits toward 1 to 65 last.
std::vector<std::int32_t> fields_of(const DIPLOMACY& d) {
    std::vector<std::int32_t> v;
    for (std::size_t row = rows::max_chits; row < rows::count; ++row) v.push_back(dialogs::row_value(d, row, 0));
    for (std::int32_t id = 1; id <= 65; ++id) v.push_back(dialogs::chits_toward(d, id));
    return v;
}

constexpr std::int32_t chosen = 34;

TEST(DiplomacyArrows, RefusalsAndStepsFollowTheRecordAndTheBars) {
    struct Case {
        const char* state;
        std::function<void(DIPLOMACY&)> set;
        std::size_t row;
        int code;
        Outcome outcome;
        std::int32_t position;
    };
    auto chits = [](std::int32_t max, std::int32_t here, std::int32_t elsewhere) {
        return [=](DIPLOMACY& d) {
            d.set_max_chits(max);
            dialogs::set_chits_toward(d, chosen, here);
            dialogs::set_chits_toward(d, 3, elsewhere);
        };
    };
    auto value = [](std::size_t row, std::int32_t v) {
        return [=](DIPLOMACY& d) { dialogs::set_row_value(d, row, chosen, v); };
    };
    auto range = [](std::size_t low_row, std::int32_t low, std::int32_t high) {
        return [=](DIPLOMACY& d) {
            dialogs::set_row_value(d, low_row, chosen, low);
            dialogs::set_row_value(d, low_row + 1, chosen, high);
        };
    };
    const Case cases[] = {
        {"all chits assigned", chits(5, 3, 2), rows::chits, sc::line_up, Outcome::refused, 3},
        {"one chit left", chits(5, 3, 1), rows::chits, sc::line_up, Outcome::moved, 4},
        {"no chits to give", chits(0, 0, 0), rows::chits, sc::line_up, Outcome::refused, 0},
        {"chits at 0", chits(5, 0, 2), rows::chits, sc::line_down, Outcome::moved, 0},
        {"chits down", chits(5, 3, 2), rows::chits, sc::line_down, Outcome::moved, 2},
        {"limit equals chits", chits(5, 3, 2), rows::max_chits, sc::line_down, Outcome::warned, 5},
        {"limit 0, no chits", chits(0, 0, 0), rows::max_chits, sc::line_down, Outcome::warned, 0},
        {"limit above chits", chits(5, 0, 0), rows::max_chits, sc::line_down, Outcome::moved, 4},
        {"limit up at 100", chits(100, 0, 0), rows::max_chits, sc::line_up, Outcome::moved, 100},
        {"limit up, chits full", chits(5, 3, 2), rows::max_chits, sc::line_up, Outcome::moved, 6},
        {"cost 75 up", value(2, 75), 2, sc::line_up, Outcome::moved, 100},
        {"cost 75 down", value(3, 75), 3, sc::line_down, Outcome::moved, 50},
        {"cost 10 down", value(4, 10), 4, sc::line_down, Outcome::moved, 0},
        {"cost 990 up", value(5, 990), 5, sc::line_up, Outcome::moved, 1000},
        {"cost 1000 up", value(5, 1000), 5, sc::line_up, Outcome::moved, 1000},
        {"cost 0 down", value(2, 0), 2, sc::line_down, Outcome::moved, 0},
        {"cost 30 snaps up", value(2, 30), 2, sc::line_up, Outcome::moved, 50},
        {"cost 30 snaps down", value(2, 30), 2, sc::line_down, Outcome::moved, 25},
        {"influence 100 up", value(rows::influence, 100), rows::influence, sc::line_up, Outcome::moved, 100},
        {"influence 0 down", value(rows::influence, 0), rows::influence, sc::line_down, Outcome::moved, 0},
        {"effect min at max", range(rows::effect_min, 8, 8), rows::effect_min, sc::line_up, Outcome::refused, 8},
        {"effect max at min", range(rows::effect_min, 8, 8), rows::effect_max, sc::line_down, Outcome::refused, 8},
        {"effect min down", range(rows::effect_min, 8, 8), rows::effect_min, sc::line_down, Outcome::moved, 7},
        {"effect max up", range(rows::effect_min, 8, 8), rows::effect_max, sc::line_up, Outcome::moved, 9},
        {"effect min below max", range(rows::effect_min, 7, 8), rows::effect_min, sc::line_up, Outcome::moved, 8},
        {"bonus min at max", range(rows::bonus_min, 25, 25), rows::bonus_min, sc::line_up, Outcome::refused, 25},
        {"bonus max at min", range(rows::bonus_min, 25, 25), rows::bonus_max, sc::line_down, Outcome::refused, 25},
        {"bonus max up", range(rows::bonus_min, 25, 25), rows::bonus_max, sc::line_up, Outcome::moved, 26},
        {"bonus is no range end", value(rows::bonus, 30), rows::bonus, sc::line_up, Outcome::moved, 31},
        {"page code", value(rows::influence, 5), rows::influence, sc::page_up, Outcome::refused, 5},
        {"thumb code", chits(5, 0, 0), rows::max_chits, sc::thumb_position, Outcome::refused, 5},
    };
    for (const Case& c : cases) {
        const auto record = DIPLOMACY::make();
        c.set(*record);
        dialogs::DiplomacyPositions positions{};
        for (std::size_t row = 0; row < rows::count; ++row)
            positions[row] = dialogs::row_value(*record, row, chosen);
        const DiplomacyArrow arrow = dialogs::diplomacy_arrow(*record, c.row, positions, c.code);
        EXPECT_EQ(arrow.outcome, c.outcome) << c.state;
        EXPECT_EQ(arrow.position, c.position) << c.state;
    }
}

TEST(DiplomacyArrows, ChitsBeyondAnyLimitNeverOverflowTheSum) {
    const auto record = DIPLOMACY::make();
    dialogs::set_chits_toward(*record, 1, 2'000'000'000);
    dialogs::set_chits_toward(*record, 2, 2'000'000'000);
    record->set_max_chits(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(dialogs::chits_in_all(*record), 4'000'000'000LL);
    dialogs::DiplomacyPositions positions{};
    EXPECT_EQ(dialogs::diplomacy_arrow(*record, rows::chits, positions, sc::line_up).outcome, Outcome::refused);
    EXPECT_EQ(dialogs::diplomacy_arrow(*record, rows::max_chits, positions, sc::line_down).outcome, Outcome::warned);
    // A record without chits, or with a shorter array, reads 0 and gets
    // room for the chits it is given.
    record->set_chit_array({});
    EXPECT_EQ(dialogs::chits_in_all(*record), 0);
    dialogs::set_chits_toward(*record, 65, 4);
    record->set_chit_array(model::ARRAY<std::int32_t>::make(1, 10));
    dialogs::set_chits_toward(*record, 34, 3);
    EXPECT_EQ(dialogs::chits_toward(*record, 34), 3);
    EXPECT_EQ(dialogs::chits_in_all(*record), 3);
}

class DiplomacyLinesTest : public ::testing::Test {
protected:
    DiplomacyLinesTest() {
        engine_test::side(campaign, 5, 1, 100);
        engine_test::side(campaign, 34, 1, 40);
        engine_test::country(campaign, 34).set_axis_parent_id(5);
        engine_test::country(campaign, 34).set_allied_parent_id(1);
        engine_test::side(campaign, 27, 2, 100);
        engine_test::country(campaign, 27).set_axis_parent_id(5);
        engine_test::country(campaign, 27).set_allied_parent_id(1);
        // An inactive minor: neutral, not mobilised, with parents all the same.
        engine_test::side(campaign, 55, 0, 0);
        engine_test::country(campaign, 55).set_axis_parent_id(5);
        engine_test::country(campaign, 55).set_allied_parent_id(1);
        engine_test::country(campaign, 5).set_axis_parent_id(6);
        DIPLOMACY& uk = dialogs::diplomacy_of(*campaign, 1);
        dialogs::set_chits_toward(uk, 34, 3);
        uk.set_influence(5);
        uk.set_max_chits(5);
    }
    dialogs::DiplomacyLines lines(std::int32_t major, std::int32_t country) {
        return dialogs::diplomacy_lines(*campaign, major, country, key_text);
    }
    model::Ref<model::CAMPAIGN> campaign = engine_test::campaign_of(4, 4);
};

TEST_F(DiplomacyLinesTest, AMajorShowsItsAlignmentOnly) {
    const auto l = lines(1, 5);
    EXPECT_EQ(l.status, "DIPLOMACY_TEXT_3 (GERMANY)");
    EXPECT_EQ(l.alignment, "DIPLOMACY_TEXT_4:  PA_AXIS");
    EXPECT_EQ(l.activation, "DIPLOMACY_TEXT_5:  100%");
    EXPECT_EQ(l.net_effect, "DIPLOMACY_TEXT_6 (0DIPLOMACY_TEXT_7)");
    EXPECT_EQ(l.remaining, "2 DIPLOMACY_TEXT_17");
}

TEST_F(DiplomacyLinesTest, AnAlignedMinorNamesTheMajorItFollowsOnItsSide) {
    auto l = lines(1, 34);
    EXPECT_EQ(l.status, "DIPLOMACY_TEXT_3 (ITALY)");
    EXPECT_EQ(l.alignment, "DIPLOMACY_TEXT_4:  PA_AXIS -> GERMANY");
    EXPECT_EQ(l.activation, "DIPLOMACY_TEXT_5:  40%");
    EXPECT_EQ(l.net_effect, "DIPLOMACY_TEXT_6 (15DIPLOMACY_TEXT_7)");
    EXPECT_EQ(l.remaining, "2 DIPLOMACY_TEXT_17");
    EXPECT_EQ(lines(1, 27).alignment, "DIPLOMACY_TEXT_4:  PA_ALLIED -> UK");
    // Another major's record: no chits toward Italy, its own limit.
    dialogs::diplomacy_of(*campaign, 3).set_max_chits(9);
    l = lines(3, 34);
    EXPECT_EQ(l.net_effect, "DIPLOMACY_TEXT_6 (0DIPLOMACY_TEXT_7)");
    EXPECT_EQ(l.remaining, "9 DIPLOMACY_TEXT_17");
}

TEST_F(DiplomacyLinesTest, AnInactiveNeutralMinorShowsNoParent) {
    const auto l = lines(2, 55);
    EXPECT_EQ(l.status, "DIPLOMACY_TEXT_3 (SWITZERLAND)");
    EXPECT_EQ(l.alignment, "DIPLOMACY_TEXT_4:  PA_NEUTRAL");
    EXPECT_EQ(l.activation, "DIPLOMACY_TEXT_5:  0%");
    EXPECT_EQ(l.remaining, "5 DIPLOMACY_TEXT_17");
    // An alignment no side stands for (a damaged file) names no side and
    // no major.
    engine_test::country(campaign, 55).set_alignment(7);
    EXPECT_EQ(lines(2, 55).alignment, "DIPLOMACY_TEXT_4:  ");
}

TEST(DiplomacyCopies, EachGroupChangesItsOwnFieldsThenTheLimitFollowsTheChits) {
    auto source = DIPLOMACY::make();
    source->set_influence(8);
    source->set_max_chits(4);
    source->set_bonus_max(44);
    dialogs::set_chits_toward(*source, 10, 4);
    auto target = [] {
        auto t = DIPLOMACY::make();
        t->set_minor_enemy_cost(300);
        dialogs::set_chits_toward(*t, 20, 7);
        t->set_max_chits(12);
        return t;
    };
    // Fields in the order of fields_of: general values 0..10, chits of id k at 10 + k.
    const std::size_t max_chits = 0, minor_enemy_cost = 2, influence = 5, bonus_max = 10;
    auto chit = [](std::int32_t id) { return std::size_t(10 + id); };
    {
        auto t = target();
        std::vector<std::int32_t> expected = fields_of(*t);
        dialogs::copy_diplomacy_group(*source, *t, dialogs::general_values_group);
        expected[minor_enemy_cost] = 75;
        expected[influence] = 8;
        expected[bonus_max] = 44;
        expected[max_chits] = 7;  // the source's 4, raised to the 7 chits assigned
        EXPECT_EQ(fields_of(*t), expected);
    }
    {
        auto t = target();
        std::vector<std::int32_t> expected = fields_of(*t);
        dialogs::copy_diplomacy_group(*source, *t, dialogs::chits_group);
        expected[chit(20)] = 0;
        expected[chit(10)] = 4;
        EXPECT_EQ(fields_of(*t), expected);
        // An independent copy.
        dialogs::set_chits_toward(*source, 10, 1);
        EXPECT_EQ(dialogs::chits_toward(*t, 10), 4);
        dialogs::set_chits_toward(*source, 10, 4);
    }
    {
        // Restore of both groups, in row order, on 12 chits: the limit
        // goes back to 5, is raised to 12, then the chits are cleared.
        auto t = target();
        dialogs::set_chits_toward(*t, 21, 5);
        const auto defaults = DIPLOMACY::make();
        dialogs::copy_diplomacy_group(*defaults, *t, dialogs::general_values_group);
        EXPECT_EQ(t->max_chits(), 12);
        EXPECT_EQ(t->minor_enemy_cost(), 75);
        dialogs::copy_diplomacy_group(*defaults, *t, dialogs::chits_group);
        EXPECT_EQ(dialogs::chits_in_all(*t), 0);
        EXPECT_EQ(t->max_chits(), 12);
    }
    {
        // A record copied onto itself stays as it was.
        const std::vector<std::int32_t> before = fields_of(*source);
        dialogs::copy_diplomacy_group(*source, *source, dialogs::general_values_group);
        dialogs::copy_diplomacy_group(*source, *source, dialogs::chits_group);
        EXPECT_EQ(fields_of(*source), before);
    }
}

}  // namespace
}  // namespace dialogs_test
