// The check at the door on a campaign built in code: one row per kind of
// value the table refuses, each one value changed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "campaign_files/door_checks.hpp"
#include "model/records/campaign_data_struct.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/records/diplomacy.hpp"
#include "model/records/map_text.hpp"
#include "model/records/weather.hpp"
#include "model/records/belligerence_struct.hpp"
#include "model/e.hpp"
#include "model/records/flags_data_struct.hpp"
#include "model/journal.hpp"
#include "model/records/mobilization_data_struct.hpp"
#include "model/records/modifiers_data_struct.hpp"
#include "model/records/production_struct.hpp"
#include "model/events/unit_event.hpp"
#include "door_fixture.hpp"
#include "repairs_fixture.hpp"
#include "test_tables.hpp"

using namespace repairs_test;
using campaign_files::door_fault;

namespace {

// A campaign that passes the door: the land-and-sea campaign, plus a unit of country 1 at (1, 1)
// and one production entry dated 29 February 1940. That is a real date because 1940 is a leap
// year, while the row that moves it to 1941 is refused.
Ref<CAMPAIGN> sound_campaign() {
    auto c = door_test::land_and_sea_campaign();
    place(c, 1, 1, unit(1, 1));
    country(c, 1).production_list()->extend(
        PRODUCTION_STRUCT::make(unit(1, 1), DATE::make(1940, 2, 29), false, MAP_POSITION::make(1, 1)));
    return c;
}

// The cast is unchecked, so it needs the UNIT that sound_campaign puts at (1, 1).
UNIT& placed_unit(const Ref<CAMPAIGN>& c) { return static_cast<UNIT&>(*c->unit_map()->item_at(1, 1)); }

// A transport on the sea carrying a land unit of the owner, of the type.
void place_transport(const Ref<CAMPAIGN>& c, std::int32_t load_owner, std::int32_t load_type) {
    // The transport goes to (3, 4). Its load is a new unit whose id is then overwritten with
    // load_type, so a row can give the load any id, including kinds no transport carries.
    auto transport = TRANSPORT::make(2, 20, 1, 1, 0, 1);
    auto load = unit(1, load_owner);
    load->set_id(load_type);
    transport->set_unit(load);
    place(c, 3, 4, transport);
}

// The sound campaign with something in every table the rows below look at:
// a river, a resource, an HQ, a map text, a capital, an initial unit and
// one weather zone, named on the weather map.
Ref<CAMPAIGN> furnished_campaign() {
    // Each getter below reads one cell or entry set here: the river at (2, 1), the resource at (2,
    // 2), the HQ at (3, 1), the map text at (4, 1), and the first capital and initial unit of
    // country 1.
    auto c = sound_campaign();
    c->river_map()->put_at(terrain(1, 3), 2, 1);
    c->resource_map()->put_at(resource(4), 2, 2);
    place(c, 3, 1, HQ::make(1, 0, 1, 1, 0, 1));
    c->text_map()->put_at(MAP_TEXT::make(STRING_8::make("Somme"), FONT::make(STRING_8::make("Sans"), 10, 400, false),
                                         0, 0, KRO_COLOR_REF::make(0), KRO_COLOR_REF::make(0xFFFFFF), false, false,
                                         false, false),
                          4, 1);
    country(c, 1).capitals_list()->extend(MAP_POSITION::make(2, 2));
    country(c, 1).initial_units_list()->extend(DATA_MAP_ENTRY::make(unit(1, 1), 1, 1));
    c->weather_zone_list()->extend(WEATHER::make());
    // Puts zone number 1 in cell (2, 3). With one zone in the list the door allows 0..1, and the
    // rows that empty the list find this cell named.
    c->weather_map()->put_at(1, 2, 3);
    return c;
}

TERRAIN& river(const Ref<CAMPAIGN>& c) { return static_cast<TERRAIN&>(*c->river_map()->item_at(2, 1)); }
RESOURCE& resource_at(const Ref<CAMPAIGN>& c) { return static_cast<RESOURCE&>(*c->resource_map()->item_at(2, 2)); }
HQ& hq(const Ref<CAMPAIGN>& c) { return static_cast<HQ&>(*c->unit_map()->item_at(3, 1)); }
MAP_TEXT& map_text(const Ref<CAMPAIGN>& c) { return static_cast<MAP_TEXT&>(*c->text_map()->item_at(4, 1)); }
MAP_POSITION& capital(const Ref<CAMPAIGN>& c) { return *country(c, 1).capitals_list()->i_th(1); }
DATA_MAP_ENTRY& initial_entry(const Ref<CAMPAIGN>& c) { return *country(c, 1).initial_units_list()->i_th(1); }
// Country k's build table, the one the cost, limit, delay, name and HQ rows change.
UNIT_BUILD_STRUCT& build(const Ref<CAMPAIGN>& c, std::int32_t k) { return *country(c, k).unit_build_info(); }

template <class E>
Ref<LINKED_LIST<E>> list_of(std::int32_t n, E value) {
    // Holds n entries of the same value; the movement and combat parts below are built with it.
    auto l = LINKED_LIST<E>::make();
    for (std::int32_t i = 0; i < n; ++i) l->extend(value);
    return l;
}

// Takes away a reference that only the object store writes.
void clear_reference(Object& record, std::string_view name) {
    // Goes through the type's attribute table rather than a setter, so it reaches references no
    // setter writes. A name that matches no attribute leaves the record as it was.
    for (const auto& a : record.type().attributes)
        if (a.name == name) a.slot.set_ref(a.address_in(record), nullptr);
}

// The door writes this value as "not a number" in its texts.
constexpr float not_a_number = std::numeric_limits<float>::quiet_NaN();

struct Row {
    // Labels the trace. change alters the campaign, and text is the expected fault, empty when the
    // change must pass.
    const char* what;
    std::function<void(const Ref<CAMPAIGN>&)> change;
    std::string text;
};

// Each row's change made to the campaign, which the door takes, and taken
// back through the journal: the door names the row's text (its first word
// the field), or passes where the text is empty.
void expect_rows(const Ref<CAMPAIGN>& c, const std::vector<Row>& rows) {
    // The campaign must pass before any row, or each row would see the campaign's own fault
    // instead of its change.
    ASSERT_EQ(door_fault(*c), std::nullopt);
    model::ChangeJournal journal;
    journal.track(c);
    // The snapshot is taken once. Restoring it before each row undoes the previous row's change,
    // so each row meets the sound campaign with only its own change.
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
        // An ASSERT, so a campaign that passes ends the row before fault is dereferenced.
        ASSERT_NE(fault, std::nullopt);
        EXPECT_EQ(fault->text, row.text);
        // The field is the text up to its first space: "UNIT.id holds 50, outside 0..21" gives
        // "UNIT.id".
        EXPECT_EQ(fault->field, row.text.substr(0, row.text.find(' ')));
    }
    // A last restore and check show that the journal undid every row. Tracking an empty reference
    // then ends the journal's hold on the campaign.
    sound.restore();
    EXPECT_EQ(door_fault(*c), std::nullopt);
    journal.track({});
}

}  // namespace

TEST(DoorChecks, ASoundCampaignPassesAndEachValueOutOfItsRangeIsNamed) {
    // The rows cover ids and enumerations (unit types 0..21, countries 0..65, alignment 0..2),
    // references that must be present, arrays of fixed index ranges, and calendar dates. For
    // example, 1940-2-29 in the sound queue passes, while 1941-2-29 is refused because 1941 is no
    // leap year.
    const std::vector<Row> rows{
        {"unit type 50", [](auto& c) { placed_unit(c).set_id(50); }, "UNIT.id holds 50, outside 0..21"},
        {"unit type -3", [](auto& c) { placed_unit(c).set_id(-3); }, "UNIT.id holds -3, outside 0..21"},
        {"an empty industrial centre", [](auto& c) { country(c, 2).industrial_centers_list()->extend(nullptr); },
         "COUNTRY.industrial_centers_list has no entry 1"},
        {"an empty supply centre", [](auto& c) { country(c, 3).supply_centers_list()->extend(nullptr); },
         "COUNTRY.supply_centers_list has no entry 1"},
        {"an HQ that is no land unit", [](auto& c) { placed_unit(c).set_id(UNIT_ID_CONSTANTS::hq); },
         "UNIT.id holds 0 (an HQ) in a UNIT, which is no land unit"},
        {"unit surface 0", [](auto& c) { placed_unit(c).set_type_id(0); }, "UNIT.type_id holds 0, outside 1..3"},
        {"unit picture beyond its sheet", [](auto& c) { placed_unit(c).set_index(1891); },
         "UNIT.index holds 1891, outside 0..1890"},
        {"unit without combat values", [](auto& c) { placed_unit(c).set_combat_target_info(nullptr); },
         "UNIT.combat_target_info is missing"},
        {"a queued unit of type 22",
         [](auto& c) { country(c, 1).production_list()->i_th(1)->unit()->set_id(22); },
         "UNIT.id holds 22, outside 0..21"},
        {"a transport's load of type 50", [](auto& c) { place_transport(c, 1, 50); },
         "UNIT.id holds 50, outside 0..21"},
        {"a transport's load that is a transport",
         [](auto& c) { place_transport(c, 1, UNIT_ID_CONSTANTS::amphibious_transport); },
         "TRANSPORT.unit holds a unit whose id is 21, a kind no transport carries"},
        {"a transport's load of rockets", [](auto& c) { place_transport(c, 1, UNIT_ID_CONSTANTS::rockets); },
         "TRANSPORT.unit holds a unit whose id is 9, a kind no transport carries"},
        {"a transport's load of an air fleet", [](auto& c) { place_transport(c, 1, UNIT_ID_CONSTANTS::air_fleet); },
         "TRANSPORT.unit holds a unit whose id is 11, a kind no transport carries"},
        {"a transport's load of partisans", [](auto& c) { place_transport(c, 1, UNIT_ID_CONSTANTS::partisans); }, ""},
        {"a transport's load of a tank group", [](auto& c) { place_transport(c, 1, UNIT_ID_CONSTANTS::tank_group); },
         ""},
        {"a transport's load of no country", [](auto& c) { place_transport(c, 0, UNIT_ID_CONSTANTS::corps); },
         "TRANSPORT.unit holds a unit whose country_id is 0, of no country"},
        {"a queued unit of no country",
         [](auto& c) { country(c, 1).production_list()->i_th(1)->unit()->set_country_id(0); },
         "PRODUCTION_STRUCT.unit holds a unit whose country_id is 0, of no country"},
        {"a tile on the unit map", [](auto& c) { c->unit_map()->put_at(c->tile_map()->item_at(2, 3), 2, 3); },
         "CAMPAIGN.unit_map cell (2, 3) holds a TILE, not a unit"},
        {"an initial unit of surface 0",
         [](auto& c) {
             // A second initial unit, built apart with surface 0 and then appended, shows that the
             // door looks inside the initial-unit entries.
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
        // The dialogs look a country up again by its id.
        {"countries 7 and 8 in each other's places",
         [](auto& c) {
             // The seventh country is held before its place is overwritten, so the two swap rather
             // than 8 appearing twice. Each then holds the other's id in the wrong place.
             const Ref<COUNTRY> seventh = c->country_array()->item(7);
             c->country_array()->put(c->country_array()->item(8), 7);
             c->country_array()->put(seventh, 8);
         },
         "COUNTRY.id of CAMPAIGN.country_array entry 7 holds 8, not 7, its place in the array"},
        // The levels index the research tables and move the pictures.
        {"unit level 6", [](auto& c) { placed_unit(c).set_level_1(6); }, "UNIT.level_1_e holds 6, outside 0..5"},
        {"unit third level -1", [](auto& c) { placed_unit(c).set_level_3(-1); },
         "UNIT.level_3_e holds -1, outside 0..5"},
        {"date 1939-13-40", [](auto& c) { c->date()->set_date(1939, 13, 40); },
         "CAMPAIGN.date holds 1939-13-40, not a calendar date of the years 0 to 9999"},
        {"end date -1940-12-0", [](auto& c) { c->end_date()->set_date(-1940, 12, 0); },
         "CAMPAIGN.end_date holds -1940-12-0, not a calendar date of the years 0 to 9999"},
        {"29 February of 1941", [](auto& c) { country(c, 1).production_list()->i_th(1)->date()->set_date(1941, 2, 29); },
         "PRODUCTION_STRUCT.date holds 1941-2-29, not a calendar date of the years 0 to 9999"},
        {"no start date", [](auto& c) { c->set_start_date(nullptr); }, "CAMPAIGN.start_date is missing"},
    };
    expect_rows(sound_campaign(), rows);
}

// Every list whose readers take each entry for a record (the war
// questions, the unit counts, the centre lists' walks, the zone dialogs)
// holds no empty entry; the lists whose readers pass an empty one over may.
TEST(DoorChecks, AnEmptyEntryInAListItsReadersWalkIsNamed) {
    // Returns a reference to country 1's queue, so a row can insert straight into it.
    const auto production = [](const Ref<CAMPAIGN>& c) -> LINKED_LIST<Ref<PRODUCTION_STRUCT>>& {
        return *country(c, 1).production_list();
    };
    // Entries are counted from 1, as in the lists' i_th.
    const std::vector<Row> rows{
        {"a belligerence entry", [](auto& c) { country(c, 8).belligerence_list()->extend(nullptr); },
         "COUNTRY.belligerence_list has no entry 1"},
        {"a belligerence entry after a sound one",
         [](auto& c) {
             // One sound entry comes first, so the empty one is entry 2.
             country(c, 9).belligerence_list()->extend(make_ref<BELLIGERENCE_STRUCT>());
             country(c, 9).belligerence_list()->extend(nullptr);
         },
         "COUNTRY.belligerence_list has no entry 2"},
        {"a capital", [](auto& c) { country(c, 1).capitals_list()->put_front(nullptr); },
         "COUNTRY.capitals_list has no entry 1"},
        {"an industrial centre", [](auto& c) { country(c, 2).industrial_centers_list()->extend(nullptr); },
         "COUNTRY.industrial_centers_list has no entry 1"},
        {"a supply centre", [](auto& c) { country(c, 3).supply_centers_list()->extend(nullptr); },
         "COUNTRY.supply_centers_list has no entry 1"},
        {"a queue entry", [production](auto& c) { production(c).insert_at(nullptr, 2); },
         "COUNTRY.production_list has no entry 2"},
        {"a named HQ", [](auto& c) { build(c, 4).hq_list()->extend(nullptr); },
         "UNIT_BUILD_STRUCT.hq_list has no entry 1"},
        {"a unit name",
         [](auto& c) {
             // Entry 3 of name_array is cast to a linked list to put an empty name in front. The
             // fault names both levels: entry 3, and entry 1 inside it.
             static_cast<LINKED_LIST<Ref<STRING_8>>&>(*build(c, 5).name_array()->item(3)).put_front(nullptr);
         },
         "UNIT_BUILD_STRUCT.name_array entry 3 has no entry 1"},
        {"a weather zone", [](auto& c) { c->weather_zone_list()->put_front(nullptr); },
         "CAMPAIGN.weather_zone_list has no entry 1"},
        {"no belligerence list", [](auto& c) { country(c, 8).set_belligerence_list(nullptr); },
         "COUNTRY.belligerence_list is missing"},
        {"no capitals list", [](auto& c) { country(c, 8).set_capitals_list(nullptr); },
         "COUNTRY.capitals_list is missing"},
        // Passed over by their readers.
        {"an initial-unit entry", [](auto& c) { country(c, 1).initial_units_list()->extend(nullptr); }, ""},
        {"a loop circuit", [](auto& c) { c->loop_list()->extend(nullptr); }, ""},
        {"a text colour", [](auto& c) { c->text_color_list()->extend(nullptr); }, ""},
    };
    // The furnished campaign gives these lists real entries, such as a capital and an initial
    // unit, beside the empty ones the rows add.
    const auto c = furnished_campaign();
    expect_rows(c, rows);

    // A part file of belligerence lists, one per country, is asked the same.
    auto lists = LINKED_LIST<Ref<LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>>>::make();
    // 65 lists, one per country in order, so list 12 stands for country 12.
    for (int k = 1; k <= 65; ++k) lists->extend(LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>::make());
    // The bounds come from the campaign the part would go into.
    const campaign_files::DoorBounds bounds = campaign_files::door_bounds(*c);
    // The final true makes each entry count as one country's belligerence_list. The empty entry
    // then added to list 12 is named "of country 12".
    EXPECT_EQ(campaign_files::door_fault_as(*lists, bounds, COUNTRY::type_info(), "belligerence_list", true),
              std::nullopt);
    lists->i_th(12)->extend(nullptr);
    const auto fault = campaign_files::door_fault_as(*lists, bounds, COUNTRY::type_info(), "belligerence_list", true);
    ASSERT_NE(fault, std::nullopt);
    EXPECT_EQ(fault->text, "COUNTRY.belligerence_list of country 12 has no entry 1");
}

TEST(DoorChecks, ExportRecordsAndPartRootsAreCheckedLikeTheCampaign) {
    // With the second argument 3 the record passes. With 66 the door names parent_id, one above
    // the country range 0..65.
    auto flags = FLAGS_DATA_STRUCT::make(2, 3, 0, 0, 0, 0, 0);
    EXPECT_EQ(door_fault(*flags), std::nullopt);
    flags = FLAGS_DATA_STRUCT::make(2, 66, 0, 0, 0, 0, 0);
    EXPECT_EQ(door_fault(*flags)->text, "FLAGS_DATA_STRUCT.parent_id holds 66, outside 0..65");
    EXPECT_EQ(door_fault(*MOBILIZATION_DATA_STRUCT::make(101))->text,
              "MOBILIZATION_DATA_STRUCT.mobilization_e holds 101, outside 0..100");
    // The last argument, 26, is named max_hq_attachment_range_e and lies one above its range
    // 0..25.
    EXPECT_EQ(door_fault(*MODIFIERS_DATA_STRUCT::make(0, 100, 80, 10, 90, 5, 3, 26))->text,
              "MODIFIERS_DATA_STRUCT.max_hq_attachment_range_e holds 26, outside 0..25");
    // The record's dates, 1939-9-1 and 1947-5-7, are real, so it passes. Setting the end date to
    // 31 April is refused on that field.
    auto data = CAMPAIGN_DATA_STRUCT::make(DATE::make(1939, 9, 1), DATE::make(1947, 5, 7), STRING_8::make(""),
                                           STRING_8::make(""), MAP_POSITION::make(0, 0), true, false);
    EXPECT_EQ(door_fault(*data), std::nullopt);
    data->end_date()->set_date(1947, 4, 31);
    EXPECT_EQ(door_fault(*data)->field, "CAMPAIGN_DATA_STRUCT.end_date");

    // A shared record is looked at once, and named.
    auto dates = LINKED_LIST<Ref<DATE>>::make();
    // 31 June is no calendar date. A list of such dates still passes, because its type is not a
    // field the door checks.
    const auto date = DATE::make(1940, 6, 31);
    dates->extend(date);
    dates->extend(date);
    EXPECT_EQ(door_fault(*dates), std::nullopt);  // a list of dates is no field of the table
    // With the same date object as both date and end_date, the door names only date, the field it
    // reaches first.
    data = CAMPAIGN_DATA_STRUCT::make(date, date, STRING_8::make(""), STRING_8::make(""), MAP_POSITION::make(0, 0),
                                      true, false);
    EXPECT_EQ(door_fault(*data)->text,
              "CAMPAIGN_DATA_STRUCT.date holds 1940-6-31, not a calendar date of the years 0 to 9999");
}

TEST(DoorChecks, WhatARepairAnswersIsLeftToIt) {
    // A land unit on the sea: the unit map's repair removes it.
    auto c = sound_campaign();
    place(c, 2, 4, unit(1, 1));
    // The door still passes, so this campaign is left for the repair instead of being refused.
    EXPECT_EQ(door_fault(*c), std::nullopt);
}

TEST(DoorChecks, TheRecordsOfEventsAreNotAskedWhatAMapsRecordsAre) {
    // A unit event's unit as the script loads it has no surface; here it has
    // no combat values either, and the event a date out of the calendar:
    // the event kinds answer for their records themselves.
    auto c = sound_campaign();
    // This unit has no combat values, and the event's date of 30 February 1943 is no calendar
    // date. Neither is refused while the unit belongs only to the event.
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

// Each row that depends on a value's range: the value at its bound passes,
// just beyond it is refused with the field and the value named.
TEST(DoorChecks, EachValueAtItsBoundPassesAndJustBeyondIsNamed) {
    using Change = std::function<void(const Ref<CAMPAIGN>&)>;
    // Each bound pairs a change that puts a value exactly at its bound with one that puts it just
    // past. Both start from the same furnished state, and text is the fault for the second.
    struct Bound {
        const char* what;
        Change at_bound, beyond;
        std::string text;
    };
    // W and H are both 6 here, as the texts show: columns and rows run 0..5, and the tile map is 6
    // by 6.
    const std::vector<Bound> bounds{
        // Positions on the map: the capitals and other centre lists, the
        // initial units' places, the map's centre.
        {"a capital in the last column", [](auto& c) { capital(c).set_x(W - 1); },
         [](auto& c) { capital(c).set_x(W); }, "MAP_POSITION.x holds 6, outside 0..5 (the map's columns)"},
        {"a supply centre in the first row", [](auto& c) { country(c, 2).supply_centers_list()->extend(MAP_POSITION::make(1, 0)); },
         [](auto& c) { country(c, 2).supply_centers_list()->extend(MAP_POSITION::make(1, -1)); },
         "MAP_POSITION.y holds -1, outside 0..5 (the map's rows)"},
        {"an industrial centre in the last row",
         [](auto& c) { country(c, 3).industrial_centers_list()->extend(MAP_POSITION::make(1, H - 1)); },
         [](auto& c) { country(c, 3).industrial_centers_list()->extend(MAP_POSITION::make(1, 100000)); },
         "MAP_POSITION.y holds 100000, outside 0..5 (the map's rows)"},
        {"the map's centre in the far corner", [](auto& c) { c->set_center_position(MAP_POSITION::make(W - 1, H - 1)); },
         [](auto& c) { c->set_center_position(MAP_POSITION::make(-1, H - 1)); },
         "MAP_POSITION.x holds -1, outside 0..5 (the map's columns)"},
        {"no map centre", [](auto&) {}, [](auto& c) { c->set_center_position(nullptr); },
         "CAMPAIGN.center_position is missing"},
        {"an initial unit in the last row", [](auto& c) { initial_entry(c).set_y(H - 1); },
         [](auto& c) { initial_entry(c).set_y(H); }, "DATA_MAP_ENTRY.y holds 6, outside 0..5 (the map's rows)"},

        // Layers of the tile map's size.
        {"a river map of the tile map's size", [](auto& c) { c->set_river_map(MAP<Ref<GAME_OBJECT>>::make(W, H)); },
         [](auto& c) { c->set_river_map(MAP<Ref<GAME_OBJECT>>::make(W, H - 1)); },
         "CAMPAIGN.river_map is a map of 6 by 5, not of the tile map's 6 by 6"},
        {"a naval map of the tile map's size", [](auto&) {}, [](auto& c) { c->naval_map()->resize_map(W + 1, H); },
         "CAMPAIGN.naval_map is a map of 7 by 6, not of the tile map's 6 by 6"},
        {"no text map", [](auto&) {}, [](auto& c) { c->set_text_map(nullptr); }, "CAMPAIGN.text_map is missing"},

        // Weather zone numbers against the zones.
        {"the last weather zone", [](auto& c) { c->weather_map()->put_at(1, 0, 0); },
         [](auto& c) { c->weather_map()->put_at(2, 0, 0); },
         "CAMPAIGN.weather_map cell (0, 0) holds 2, outside 0..1 (the weather zones)"},
        {"no zones and no zone named", [](auto& c) {
             // Sets zone 0 in the cell that held 1, then empties the list. With no zones, 0 is the
             // only number allowed; the change past the bound keeps the 1 and is refused with
             // 0..0.
             c->weather_map()->put_at(0, 2, 3);
             c->weather_zone_list()->wipe_out();
         },
         [](auto& c) { c->weather_zone_list()->wipe_out(); },
         "CAMPAIGN.weather_map cell (2, 3) holds 1, outside 0..0 (the weather zones)"},
        {"a negative zone number", [](auto&) {}, [](auto& c) { c->weather_map()->put_at(-1, 5, 5); },
         "CAMPAIGN.weather_map cell (5, 5) holds -1, outside 0..1 (the weather zones)"},
        {"a desert zone", [](auto& c) { c->weather_zone_list()->i_th(1)->set_zone(2); },
         [](auto& c) { c->weather_zone_list()->i_th(1)->set_zone(3); }, "WEATHER.zone holds 3, outside 0..2"},
        {"no weather zone list", [](auto&) {},
         [](auto& c) {
             // Clears the zone number in (2, 3) before taking the list away; the door then names
             // the list itself as missing.
             c->weather_map()->put_at(0, 2, 3);
             c->set_weather_zone_list(nullptr);
         },
         "CAMPAIGN.weather_zone_list is missing"},

        // Rule tables read by position, and their values.
        {"22 movement costs", [](auto& c) { c->movement_cost_list()->extend(3); },
         [](auto& c) { c->movement_cost_list()->remove_i_th(22); },
         "CAMPAIGN.movement_cost_list holds 21 entries, fewer than 22"},
        {"a movement cost of 100", [](auto& c) { c->movement_cost_list()->put_i_th(100, 4); },
         [](auto& c) { c->movement_cost_list()->put_i_th(101, 4); },
         "CAMPAIGN.movement_cost_list entry 4 holds 101, outside -1..100"},
        {"an impassable movement cost", [](auto& c) { c->movement_cost_list()->put_i_th(-1, 5); },
         [](auto& c) { c->movement_cost_list()->put_i_th(-5, 5); },
         "CAMPAIGN.movement_cost_list entry 5 holds -5, outside -1..100"},
        {"18 combat values", [](auto&) {}, [](auto& c) { c->combat_list()->remove_i_th(18); },
         "CAMPAIGN.combat_list holds 17 entries, fewer than 18"},
        // Each combat value within what its dialog offers.
        {"a whole experience allotment", [](auto& c) { c->combat_list()->put_i_th(1.0f, 3); },
         [](auto& c) { c->combat_list()->put_i_th(not_a_number, 3); },
         "CAMPAIGN.combat_list entry 3 holds not a number, outside 0..1"},
        {"an HQ's whole loss of experience", [](auto& c) { c->combat_list()->put_i_th(-1.0f, 10); },
         [](auto& c) { c->combat_list()->put_i_th(0.05f, 10); }, "CAMPAIGN.combat_list entry 10 holds 0.05, outside -1..0"},
        {"a maximum unit experience of 5", [](auto& c) { c->combat_list()->put_i_th(5.0f, 12); },
         [](auto& c) { c->combat_list()->put_i_th(100.0f, 12); },
         "CAMPAIGN.combat_list entry 12 holds 100, outside 0..5"},
        {"combat losses of 10", [](auto& c) { c->combat_list()->put_i_th(10.0f, 16); },
         [](auto& c) { c->combat_list()->put_i_th(-1.0f, 13); }, "CAMPAIGN.combat_list entry 13 holds -1, outside 0..10"},
        {"a readiness bonus of 100", [](auto& c) { c->combat_list()->put_i_th(100.0f, 18); },
         [](auto& c) { c->combat_list()->put_i_th(101.0f, 18); },
         "CAMPAIGN.combat_list entry 18 holds 101, outside 0..100"},
        {"20 terrain defences, none missing", [](auto&) {}, [](auto& c) { c->terrain_defence_list()->put_i_th(nullptr, 5); },
         "CAMPAIGN.terrain_defence_list has no entry 5"},
        {"7 resource values", [](auto&) {}, [](auto& c) { c->resource_list()->remove_i_th(7); },
         "CAMPAIGN.resource_list holds 6 entries, fewer than 7"},
        {"no morale table", [](auto&) {}, [](auto& c) { c->set_morale(nullptr); }, "CAMPAIGN.morale is missing"},
        {"a spring turn of a year", [](auto& c) { c->economy()->set_spring_length(365); },
         [](auto& c) { c->economy()->set_spring_length(std::numeric_limits<std::int32_t>::max()); },
         "ECONOMY.spring_length holds 2147483647, outside -2147483648..365"},

        // A country's build table and the values later arithmetic takes.
        {"no build table", [](auto&) {}, [](auto& c) { country(c, 4).set_unit_build_info(nullptr); },
         "COUNTRY.unit_build_info is missing"},
        {"no capitals list", [](auto& c) { country(c, 4).set_capitals_list(LINKED_LIST<Ref<MAP_POSITION>>::make()); },
         [](auto& c) { country(c, 4).set_capitals_list(nullptr); }, "COUNTRY.capitals_list is missing"},
        {"no belligerence list", [](auto&) {}, [](auto& c) { country(c, 5).set_belligerence_list(nullptr); },
         "COUNTRY.belligerence_list is missing"},
        {"a base cost of 9995", [](auto& c) { build(c, 2).cost_array()->put(E::encoded_integer(9995), 3); },
         [](auto& c) { build(c, 2).cost_array()->put(E::encoded_integer(1898308872), 3); },
         "UNIT_BUILD_STRUCT.cost_array entry 3 holds 1898308872, outside 0..9995"},
        {"no build limit", [](auto& c) { build(c, 2).limit_array()->put(E::encoded_integer(-1), 0); },
         [](auto& c) { build(c, 2).limit_array()->put(E::encoded_integer(256), 0); },
         "UNIT_BUILD_STRUCT.limit_array entry 0 holds 256, outside -1..255"},
        {"a delay of 60", [](auto& c) { build(c, 2).delay_array()->put(E::encoded_integer(60), 18); },
         [](auto& c) { build(c, 2).delay_array()->put(E::encoded_integer(61), 18); },
         "UNIT_BUILD_STRUCT.delay_array entry 18 holds 61, outside 0..60"},
        {"a name list for every named unit type", [](auto&) {},
         [](auto& c) { build(c, 2).name_array()->put(nullptr, 19); }, "UNIT_BUILD_STRUCT.name_array has no entry 19"},
        {"name lists of the named unit types", [](auto&) {},
         [](auto& c) { build(c, 2).set_name_array(ARRAY<Ref<SORTED_TWO_WAY_LIST<Ref<STRING_8>>>>::make(1, 0)); },
         "UNIT_BUILD_STRUCT.name_array is not an array of 1..19"},
        {"named HQs, none missing", [](auto&) {},
         [](auto& c) {
             // Emptied and given one empty entry, so the fault names entry 1.
             build(c, 2).hq_list()->wipe_out();
             build(c, 2).hq_list()->extend(nullptr);
         },
         "UNIT_BUILD_STRUCT.hq_list has no entry 1"},
        {"a named HQ's rating of 100", [](auto& c) { build(c, 2).hq_list()->i_th(1)->set_rating(E::encoded_integer(100)); },
         [](auto& c) { build(c, 2).hq_list()->i_th(1)->set_rating(E::encoded_integer(101)); },
         "HQ_STRUCT.rating holds 101, outside 0..100"},
        {"an HQ on the map of rating 100", [](auto& c) { hq(c).set_hq_rating(100); },
         [](auto& c) { hq(c).set_hq_rating(-1); }, "LAND_UNIT.hq_rating_e holds -1, outside 0..100"},
        {"chits toward every country", [](auto& c) { country(c, 3).diplomacy()->set_chit_array(ARRAY<std::int32_t>::make(0, 70)); },
         [](auto& c) { country(c, 3).diplomacy()->set_chit_array(ARRAY<std::int32_t>::make(1, 3)); },
         "DIPLOMACY.chit_array does not hold the indexes 1..65"},
        {"research level 5", [](auto& c) { country(c, 2).research()->level_array()->put(5, 16); },
         [](auto& c) { country(c, 2).research()->level_array()->put(6, 16); },
         "RESEARCH.level_array entry 16 holds 6, outside 0..5"},
        {"an increment of 100 per cent", [](auto& c) { country(c, 2).research()->increment_array()->put(100, 16); },
         [](auto& c) { country(c, 2).research()->increment_array()->put(101, 16); },
         "RESEARCH.increment_array entry 16 holds 101, outside 0..100"},

        // Ids within their tables, edge masks of eight directions.
        {"terrain 12", [](auto& c) { river(c).set_id(12); }, [](auto& c) { river(c).set_id(13); },
         "TERRAIN.id holds 13, outside 0..12"},
        {"resource 7", [](auto& c) { resource_at(c).set_id(7); }, [](auto& c) { resource_at(c).set_id(8); },
         "RESOURCE.id holds 8, outside 0..7"},
        {"a river towards every direction", [](auto& c) { river(c).set_edge_id(255); },
         [](auto& c) { river(c).set_edge_id(1000000); }, "TERRAIN.edge_id holds 1000000, outside 0..255"},

        // Units.
        {"strength 100", [](auto& c) { placed_unit(c).set_strength(100); },
         [](auto& c) { placed_unit(c).set_strength(-1); }, "UNIT.strength_e holds -1, outside 0..100"},
        {"experience 5", [](auto& c) { placed_unit(c).set_experience(5.0f); },
         [](auto& c) { placed_unit(c).set_experience(not_a_number); },
         "UNIT.experience_e holds not a number, outside 0..5"},
        {"experience 5, not 95 (whose strength could reach 105)", [](auto& c) { placed_unit(c).set_experience(5.0f); },
         [](auto& c) { placed_unit(c).set_experience(95.0f); }, "UNIT.experience_e holds 95, outside 0..5"},
        // A unit whose picture follows its first level holds its level-0
        // picture plus the level, on the sheet.
        {"a tank group at level 3 on its level-0 picture 0",
         [](auto& c) {
             // Level 3 on picture 3 gives a level-0 picture of 3 − 3 = 0, the first on the sheet.
             placed_unit(c).set_id(UNIT_ID_CONSTANTS::tank_group);
             placed_unit(c).set_level_1(3);
             placed_unit(c).set_index(3);
         },
         [](auto& c) {
             // Picture 2 at level 3 gives 2 − 3 = −1, below 0..1885. That range leaves room for
             // five levels above the level-0 picture on a sheet of 0..1890.
             placed_unit(c).set_id(UNIT_ID_CONSTANTS::tank_group);
             placed_unit(c).set_level_1(3);
             placed_unit(c).set_index(2);
         },
         "UNIT.index holds 2 with level_1 3: its level-0 picture -1 lies outside 0..1885 (the picture follows the "
         "first level)"},
        {"a queued carrier whose level 5 would take its last picture",
         [](auto& c) {
             // A queued carrier at level 0 on picture 1885. At level 5 it would show 1890, the
             // sheet's last picture.
             auto& u = *country(c, 1).production_list()->i_th(1)->unit();
             u.set_id(UNIT_ID_CONSTANTS::carrier);
             u.set_index(1885);
         },
         [](auto& c) {
             // Picture 1886 would show 1891 at level 5, past the sheet, so 1886 itself is refused.
             auto& u = *country(c, 1).production_list()->i_th(1)->unit();
             u.set_id(UNIT_ID_CONSTANTS::carrier);
             u.set_index(1886);
         },
         "UNIT.index holds 1886 with level_1 0: its level-0 picture 1886 lies outside 0..1885 (the picture follows the "
         "first level)"},
        {"a corps keeps any picture of the sheet at any level",
         [](auto& c) {
             // A corps at level 5 on picture 0 passes, because its picture does not follow its
             // level. Its index is bounded by the sheet alone, 0..1890.
             placed_unit(c).set_level_1(5);
             placed_unit(c).set_index(0);
         },
         [](auto& c) { placed_unit(c).set_index(1891); }, "UNIT.index holds 1891, outside 0..1890"},
        {"a morale beyond every bound", [](auto& c) { placed_unit(c).set_morale(-2.5f); },
         [](auto& c) { placed_unit(c).set_morale(std::numeric_limits<float>::infinity()); },
         "UNIT.morale_e holds infinity, outside -2147483648..2147483647"},

        // Map texts.
        {"a text without font", [](auto&) {}, [](auto& c) { map_text(c).set_font(nullptr); }, "MAP_TEXT.font is missing"},
        {"a text without string", [](auto&) {}, [](auto& c) { map_text(c).set_text(nullptr); }, "MAP_TEXT.text is missing"},
        {"a text far below its tile", [](auto& c) { map_text(c).set_vertical(32767); },
         [](auto& c) { map_text(c).set_vertical(std::numeric_limits<std::int32_t>::max()); },
         "MAP_TEXT.vertical holds 2147483647, outside -32767..32767"},
        {"a text far left of its tile", [](auto& c) { map_text(c).set_horizontal(-32767); },
         [](auto& c) { map_text(c).set_horizontal(-32768); }, "MAP_TEXT.horizontal holds -32768, outside -32767..32767"},

        // The tile map: a tile in every cell.
        {"a tile in every cell", [](auto&) {}, [](auto& c) { c->tile_map()->put_at(nullptr, 2, 3); },
         "CAMPAIGN.tile_map has no cell (2, 3)"},
        {"a map of two rows", [](auto&) {}, [](auto& c) { c->tile_map()->resize_map(W, 1); },
         "CAMPAIGN.tile_map is a map of height 1, outside 2..2147483647"},
    };
    // The furnished campaign must pass before any bound is tried.
    const auto c = furnished_campaign();
    ASSERT_EQ(door_fault(*c), std::nullopt);
    model::ChangeJournal journal;
    journal.track(c);
    // The same journal pattern as expect_rows, but each bound restores twice: before the change at
    // the bound and before the change past it, so neither sees the other.
    const model::JournalState furnished = model::JournalState::keep(journal);
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.what);
        furnished.restore();
        b.at_bound(c);
        EXPECT_EQ(door_fault(*c), std::nullopt);
        furnished.restore();
        b.beyond(c);
        const auto fault = door_fault(*c);
        ASSERT_NE(fault, std::nullopt);
        EXPECT_EQ(fault->text, b.text);
        // The field is the text up to its first space, as in expect_rows.
        EXPECT_EQ(fault->field, b.text.substr(0, b.text.find(' ')));
    }
    // Leaves the campaign furnished again and ends the journal's tracking.
    furnished.restore();
    journal.track({});
}

// The lists and stamps a campaign is always made with, which only the object
// store could leave out: each one missing is named.
TEST(DoorChecks, EveryCampaignHoldsItsLoopAndConvoyListsAndScriptStamps) {
    for (const char* field : {"loop_list", "convoy_event_list", "ai_script_stamp_array", "event_script_stamp_array"}) {
        SCOPED_TRACE(field);
        // A fresh sound campaign for each field, so each case clears exactly one reference.
        const auto c = sound_campaign();
        clear_reference(*c, field);
        const auto fault = door_fault(*c);
        ASSERT_NE(fault, std::nullopt);
        EXPECT_EQ(fault->text, "CAMPAIGN." + std::string(field) + " is missing");
    }
}

// A part file's root meets the rows of the campaign field it stands for,
// measured against the campaign it goes into; what the import's own steps
// answer (positions off the map, short chit arrays) is left to them.
TEST(DoorChecks, APartMeetsTheRowsOfTheFieldItStandsFor) {
    const auto c = furnished_campaign();
    // Bounds read from the furnished campaign: its map of W by H and its one weather zone.
    campaign_files::DoorBounds bounds = campaign_files::door_bounds(*c);
    EXPECT_EQ(bounds.map_width, W);
    EXPECT_EQ(bounds.map_height, H);
    EXPECT_EQ(bounds.weather_zones, 1);
    // Marks the bounds as belonging to a part. The chit array and off-map capital below pass only
    // in this mode.
    bounds.part = true;
    const TypeInfo& campaign = CAMPAIGN::type_info();

    // A movement part of 22 costs, one of them beyond the table's range.
    auto costs = list_of<std::int32_t>(22, 2);
    // 22 costs of 2 each pass. Entry 5 set to 1000000000 then lies outside -1..100.
    EXPECT_EQ(campaign_files::door_fault_as(*costs, bounds, campaign, "movement_cost_list", false), std::nullopt);
    costs->put_i_th(1000000000, 5);
    EXPECT_EQ(campaign_files::door_fault_as(*costs, bounds, campaign, "movement_cost_list", false)->text,
              "CAMPAIGN.movement_cost_list entry 5 holds 1000000000, outside -1..100");
    // A combat part of two values is measured against the table's 18 entries.
    EXPECT_EQ(campaign_files::door_fault_as(*list_of<float>(2, 1.0f), bounds, campaign, "combat_list", false)->text,
              "CAMPAIGN.combat_list holds 2 entries, fewer than 18");

    // Per-country parts: each entry is its country's field.
    auto cost_part = LINKED_LIST<Ref<ARRAY<std::int32_t>>>::make();
    // One cost array per country, in order, so entry 2 of the part is country 2's.
    for (std::int32_t k = 1; k <= 65; ++k) cost_part->extend(model::deep_copy(build(c, k).cost_array()));
    const TypeInfo& build_type = UNIT_BUILD_STRUCT::type_info();
    EXPECT_EQ(campaign_files::door_fault_as(*cost_part, bounds, build_type, "cost_array", true), std::nullopt);
    // 9996 is one above the base cost bound of 9995. The text names the country before the entry.
    cost_part->i_th(2)->put(E::encoded_integer(9996), 3);
    EXPECT_EQ(campaign_files::door_fault_as(*cost_part, bounds, build_type, "cost_array", true)->text,
              "UNIT_BUILD_STRUCT.cost_array of country 2 entry 3 holds 9996, outside 0..9995");
    auto diplomacy_part = LINKED_LIST<Ref<DIPLOMACY>>::make();
    for (std::int32_t k = 1; k <= 65; ++k) diplomacy_part->extend(DIPLOMACY::make());
    // A chit array of 1..3 is refused on a campaign country but passes in a part.
    diplomacy_part->i_th(4)->set_chit_array(ARRAY<std::int32_t>::make(1, 3));
    EXPECT_EQ(campaign_files::door_fault_as(*diplomacy_part, bounds, COUNTRY::type_info(), "diplomacy", true),
              std::nullopt);
    auto capitals = LINKED_LIST<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make();
    // A capital at column W + 5, far off the map, passes the part check even with bounds.
    capitals->extend(list_of<Ref<MAP_POSITION>>(1, MAP_POSITION::make(W + 5, 0)));
    EXPECT_EQ(campaign_files::door_fault(*capitals, bounds), std::nullopt);

    // A weather map part, and the campaign's own weather map against the
    // zones an import brings alone.
    auto weather = MAP<std::int32_t>::make(W, H);
    weather->put_at(1, 1, 1);
    // Zone number 1 is within 0..1 while the campaign's one zone counts.
    EXPECT_EQ(campaign_files::door_fault_as(*weather, bounds, campaign, "weather_map", false), std::nullopt);
    // With no zones in the import, the campaign's own cell (2, 3), holding 1, lies beyond 0..0.
    bounds.weather_zones = 0;
    EXPECT_EQ(campaign_files::door_fault_as(*c->weather_map(), bounds, campaign, "weather_map", false)->text,
              "CAMPAIGN.weather_map cell (2, 3) holds 1, outside 0..0 (the weather zones)");

    // Looked at alone, a part knows no map: positions and sizes pass.
    EXPECT_EQ(campaign_files::door_fault(*capitals), std::nullopt);
}
