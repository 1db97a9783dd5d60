// The check at the door on a campaign built in code: one row per kind of
// value the table refuses, each one value changed.
#include <gtest/gtest.h>

#include <functional>

#include "campaign_files/door_checks.hpp"
#include "model/records/campaign_data_struct.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/records/flags_data_struct.hpp"
#include "model/journal.hpp"
#include "model/records/mobilization_data_struct.hpp"
#include "model/records/modifiers_data_struct.hpp"
#include "model/records/production_struct.hpp"
#include "model/events/unit_event.hpp"
#include "repairs_fixture.hpp"
#include "test_tables.hpp"

using namespace repairs_test;
using campaign_files::door_fault;

namespace {

Ref<CAMPAIGN> sound_campaign() {
    auto c = campaign_files::testing::new_test_campaign(campaign_files::testing::small_default_tables(), W, H);
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x) {
            auto t = make_ref<TILE>();
            t->set_type_id(y < 3 ? 1 : 2);
            t->set_country_id(y < 3 ? 1 : 0);
            t->set_control_id(y < 3 ? 1 : 0);
            c->tile_map()->put_at(t, x, y);
        }
    place(c, 1, 1, unit(1, 1));
    country(c, 1).production_list()->extend(
        PRODUCTION_STRUCT::make(unit(1, 1), DATE::make(1940, 2, 29), false, MAP_POSITION::make(1, 1)));
    return c;
}

UNIT& placed_unit(const Ref<CAMPAIGN>& c) { return static_cast<UNIT&>(*c->unit_map()->item_at(1, 1)); }

struct Row {
    const char* what;
    std::function<void(const Ref<CAMPAIGN>&)> change;
    std::string text;
};

}  // namespace

TEST(DoorChecks, ASoundCampaignPassesAndEachValueOutOfItsRangeIsNamed) {
    const std::vector<Row> rows{
        {"unit type 50", [](auto& c) { placed_unit(c).set_id(50); }, "UNIT.id holds 50, outside 0..21"},
        {"unit type -3", [](auto& c) { placed_unit(c).set_id(-3); }, "UNIT.id holds -3, outside 0..21"},
        {"unit surface 0", [](auto& c) { placed_unit(c).set_type_id(0); }, "UNIT.type_id holds 0, outside 1..3"},
        {"unit picture beyond its sheet", [](auto& c) { placed_unit(c).set_index(1891); },
         "UNIT.index holds 1891, outside 0..1890"},
        {"unit without combat values", [](auto& c) { placed_unit(c).set_combat_target_info(nullptr); },
         "UNIT.combat_target_info is missing"},
        {"a queued unit of type 22",
         [](auto& c) { country(c, 1).production_list()->i_th(1)->unit()->set_id(22); },
         "UNIT.id holds 22, outside 0..21"},
        {"a transport's load of type 50",
         [](auto& c) {
             auto transport = TRANSPORT::make(2, 20, 1, 1, 0, 1);
             auto load = unit(1, 1);
             load->set_id(50);
             transport->set_unit(load);
             place(c, 3, 4, transport);
         },
         "UNIT.id holds 50, outside 0..21"},
        {"an initial unit of surface 0",
         [](auto& c) {
             auto u = unit(1, 1);
             u->set_type_id(0);
             country(c, 1).initial_units_list()->extend(DATA_MAP_ENTRY::make(u, 1, 1));
         },
         "UNIT.type_id holds 0, outside 1..3"},
        {"unit of country 99", [](auto& c) { placed_unit(c).set_country_id(99); },
         "UNIT.country_id holds 99, outside 0..65"},
        {"tile owner 99", [](auto& c) { tile(c, 2, 2).set_country_id(99); }, "TILE.country_id holds 99, outside 0..65"},
        {"tile controller -1687880035", [](auto& c) { tile(c, 2, 2).set_control_id(-1687880035); },
         "TILE.control_id holds -1687880035, outside 0..65"},
        {"parent 99", [](auto& c) { country(c, 3).set_parent_id(99); }, "COUNTRY.parent_id holds 99, outside 0..65"},
        {"alignment 7", [](auto& c) { country(c, 3).set_alignment(7); }, "COUNTRY.alignment holds 7, outside 0..2"},
        {"occupier 200", [](auto& c) { country(c, 3).set_occupier_id(200); },
         "COUNTRY.occupier_id holds 200, outside 0..65"},
        {"mobilisation 5000", [](auto& c) { country(c, 3).set_mobilization(5000); },
         "COUNTRY.mobilization_e holds 5000, outside 0..100"},
        {"industrial modifier -1000000", [](auto& c) { country(c, 3).set_industrial_modifier(-1000000); },
         "COUNTRY.industrial_modifier_e holds -1000000, outside 0..1000"},
        {"build penalty -5", [](auto& c) { country(c, 3).set_build_penalty(-5); },
         "COUNTRY.build_penalty_e holds -5, outside 0..100"},
        {"no research", [](auto& c) { country(c, 4).set_research(nullptr); }, "COUNTRY.research is missing"},
        {"no combat values for destroyers", [](auto& c) { country(c, 4).combat_target_info()->put(nullptr, 16); },
         "COUNTRY.combat_target_info has no entry 16"},
        {"no diplomacy", [](auto& c) { country(c, 4).set_diplomacy(nullptr); }, "COUNTRY.diplomacy is missing"},
        {"progress for four levels",
         [](auto& c) { country(c, 4).research()->set_progression_array(ARRAY<std::int32_t>::make(1, 4)); },
         "RESEARCH.progression_array is not an array of 1..5"},
        {"a missing research table",
         [](auto& c) { country(c, 4).research()->set_combat_target_values_increment_array(nullptr); },
         "RESEARCH.combat_target_values_increment_array is not an array of 0..17"},
        {"an empty upgrade list", [](auto& c) { country(c, 4).research()->upgrade_list()->wipe_out(); },
         "RESEARCH.upgrade_list does not hold 22 arrays of 1..3"},
        {"an empty upgrade entry", [](auto& c) { country(c, 4).research()->upgrade_list()->put_i_th(nullptr, 2); },
         "RESEARCH.upgrade_list entry 2 is not an array of 1..3"},
        {"a short unit cost table", [](auto& c) { country(c, 5).unit_build_info()->cost_array()->force(0, 20); },
         "UNIT_BUILD_STRUCT.cost_array is not an array of 0..19"},
        {"a country array reaching 0 still covers 1 to 65", [](auto& c) { c->country_array()->force(nullptr, 0); },
         ""},
        {"no record for country 9", [](auto& c) { c->country_array()->put(nullptr, 9); },
         "CAMPAIGN.country_array has no entry 9"},
        {"date 1939-13-40", [](auto& c) { c->date()->set_date(1939, 13, 40); },
         "CAMPAIGN.date holds 1939-13-40, not a calendar date of the years 0 to 9999"},
        {"end date -1940-12-0", [](auto& c) { c->end_date()->set_date(-1940, 12, 0); },
         "CAMPAIGN.end_date holds -1940-12-0, not a calendar date of the years 0 to 9999"},
        {"29 February of 1941", [](auto& c) { country(c, 1).production_list()->i_th(1)->date()->set_date(1941, 2, 29); },
         "PRODUCTION_STRUCT.date holds 1941-2-29, not a calendar date of the years 0 to 9999"},
        {"no start date", [](auto& c) { c->set_start_date(nullptr); }, "CAMPAIGN.start_date is missing"},
    };
    // One campaign, each change taken back through the journal.
    const auto c = sound_campaign();
    ASSERT_EQ(door_fault(*c), std::nullopt);
    model::ChangeJournal journal;
    journal.track(c);
    const model::JournalState sound = model::JournalState::keep(journal);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        sound.restore();
        row.change(c);
        const auto fault = door_fault(*c);
        if (row.text.empty()) {
            EXPECT_EQ(fault, std::nullopt);
            continue;
        }
        ASSERT_NE(fault, std::nullopt);
        EXPECT_EQ(fault->text, row.text);
        EXPECT_EQ(fault->field, row.text.substr(0, row.text.find(' ')));
    }
    sound.restore();
    EXPECT_EQ(door_fault(*c), std::nullopt);
    journal.track({});
}

TEST(DoorChecks, ExportRecordsAndPartRootsAreCheckedLikeTheCampaign) {
    auto flags = FLAGS_DATA_STRUCT::make(2, 3, 0, 0, 0, 0, 0);
    EXPECT_EQ(door_fault(*flags), std::nullopt);
    flags = FLAGS_DATA_STRUCT::make(2, 66, 0, 0, 0, 0, 0);
    EXPECT_EQ(door_fault(*flags)->text, "FLAGS_DATA_STRUCT.parent_id holds 66, outside 0..65");
    EXPECT_EQ(door_fault(*MOBILIZATION_DATA_STRUCT::make(101))->text,
              "MOBILIZATION_DATA_STRUCT.mobilization_e holds 101, outside 0..100");
    EXPECT_EQ(door_fault(*MODIFIERS_DATA_STRUCT::make(0, 100, 80, 10, 90, 5, 3, 26))->text,
              "MODIFIERS_DATA_STRUCT.max_hq_attachment_range_e holds 26, outside 0..25");
    auto data = CAMPAIGN_DATA_STRUCT::make(DATE::make(1939, 9, 1), DATE::make(1947, 5, 7), STRING_8::make(""),
                                           STRING_8::make(""), MAP_POSITION::make(0, 0), true, false);
    EXPECT_EQ(door_fault(*data), std::nullopt);
    data->end_date()->set_date(1947, 4, 31);
    EXPECT_EQ(door_fault(*data)->field, "CAMPAIGN_DATA_STRUCT.end_date");

    // A shared record is looked at once, and named.
    auto dates = LINKED_LIST<Ref<DATE>>::make();
    const auto date = DATE::make(1940, 6, 31);
    dates->extend(date);
    dates->extend(date);
    EXPECT_EQ(door_fault(*dates), std::nullopt);  // a list of dates is no field of the table
    data = CAMPAIGN_DATA_STRUCT::make(date, date, STRING_8::make(""), STRING_8::make(""), MAP_POSITION::make(0, 0),
                                      true, false);
    EXPECT_EQ(door_fault(*data)->text,
              "CAMPAIGN_DATA_STRUCT.date holds 1940-6-31, not a calendar date of the years 0 to 9999");
}

TEST(DoorChecks, WhatARepairAnswersIsLeftToIt) {
    // A land unit on the sea: the unit map's repair removes it.
    auto c = sound_campaign();
    place(c, 2, 4, unit(1, 1));
    EXPECT_EQ(door_fault(*c), std::nullopt);
}

TEST(DoorChecks, TheRecordsOfEventsAreNotAskedWhatAMapsRecordsAre) {
    // A unit event's unit as the script loads it has no surface; here it has
    // no combat values either, and the event a date out of the calendar:
    // the event kinds answer for their records themselves.
    auto c = sound_campaign();
    auto event_unit = UNIT::make(0, 4, 5, 5, 0, 1);
    event_unit->set_combat_target_info(nullptr);
    auto units = LINKED_LIST<Ref<UNIT>>::make();
    units->extend(event_unit);
    auto event = make_ref<UNIT_EVENT>();
    event->set_unit_list(units);
    event->set_date(DATE::make(1943, 2, 30));
    c->unit_event_list()->extend(event);
    EXPECT_EQ(door_fault(*c), std::nullopt);

    // The same unit on the map is refused, also while an event shares it.
    place(c, 1, 1, event_unit);
    ASSERT_NE(door_fault(*c), std::nullopt);
    EXPECT_EQ(door_fault(*c)->field, "UNIT.type_id");
}
