/*
 * Tests the factory functions of the event records and of the records exported with campaign data.
 * Each test builds one record and reads its arguments back, to show that every positional argument
 * lands in the field of its name. Small helpers make fresh empty lists and strings for the
 * arguments a test does not care about. stored() reads an attribute's raw value through the type
 * descriptor. Other tests check that records keep the objects they are given rather than copies of
 * them, and that renaming drops a shared string without changing it. They also check that a deep
 * copy keeps the classes of the items in a mixed list and that the modifiers record caps mpp.
 */
#include <gtest/gtest.h>

#include "model/records/advanced_data_struct.hpp"
#include "model/records/campaign_data_struct.hpp"
#include "model/events/convoy_event.hpp"
#include "model/events/decision_event.hpp"
#include "model/deep.hpp"
#include "model/events/diplomacy_event.hpp"
#include "model/records/modifiers_data_struct.hpp"
#include "model/events/plan_event.hpp"
#include "model/events/popup_event.hpp"
#include "model/events/purchase_event.hpp"
#include "model/events/victory_event.hpp"

using namespace model;

namespace {

// Each call makes a new object, so records built from separate calls never share these arguments.
Ref<STRING_8> text(const char* s) { return STRING_8::make(s); }
Ref<LINKED_LIST<Ref<Object>>> objects() { return LINKED_LIST<Ref<Object>>::make(); }
Ref<LINKED_LIST<Ref<MAP_POSITION>>> positions() { return LINKED_LIST<Ref<MAP_POSITION>>::make(); }
Ref<LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>> m2() {
    return LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>::make();
}
Ref<LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>> tactical() {
    return LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>::make();
}

template <class V>
V stored(const Object& o, const char* attribute) {
    // The attribute is looked up by name in the object's runtime type. A misspelt name throws
    // instead of reading an unrelated address.
    const Attribute* a = o.type().attribute(attribute);
    if (a == nullptr) throw std::logic_error(std::string("no attribute ") + attribute);
    // The raw address is cast to V, so the caller must name the type the attribute is really
    // stored as.
    return *static_cast<const V*>(a->address_in(o));
}

Ref<PLAN_EVENT> garrison(Ref<STRING_8> name) {
    // trigger 3, flag true, event type 1, country 5 and level 2 are the values the first test
    // reads back. The last two records give a variable of 1 within 0 to 5 and a link to decision
    // 12 with flag 1.
    return PLAN_EVENT::make(objects(), std::move(name), text(""), 3, true, 1, 5, 2, /*id*/ 0, /*size*/ 0,
                            /*build_length*/ 0, /*length*/ 0, /*edge_id*/ 0, positions(), DATE::make(1939, 9, 1),
                            /*steal*/ 0, positions(), tactical(), m2(), m2(), GLOBAL_VARIABLE_STRUCT::make(1, 0, 5),
                            LINK_STRUCT::make(12, 1));
}

}  // namespace

TEST(Events, AiRecordsHaveTwoDistinctEmptyStringsAndNoAi) {
    auto p = garrison(text("Hold the Rhine"));
    EXPECT_EQ(p->name(), "Hold the Rhine");
    EXPECT_TRUE(p->image_string());
    EXPECT_TRUE(p->sound_string());
    // Both strings exist and are separate objects, even though each is empty.
    EXPECT_NE(p->image_string(), p->sound_string());
    EXPECT_EQ(p->image(), "");
    EXPECT_EQ(p->sound(), "");
    EXPECT_EQ(p->ai(), 0);
    EXPECT_EQ(p->trigger(), 3);
    EXPECT_TRUE(p->flag());
    EXPECT_EQ(p->event_type(), 1);
    EXPECT_EQ(p->country_id(), 5);
    EXPECT_EQ(p->level(), 2);
    EXPECT_EQ(p->link()->decision(), 12);
    EXPECT_EQ(p->link()->flag(), 1);
    // The fields that belong to the game's running of a plan stay 0.
    EXPECT_EQ(p->initial_size() + p->turns_passed(), 0);
    EXPECT_EQ(p->start_ratio() + p->cancel_ratio() + p->tactical_defence() + p->tactical_threat(), 0.0f);

    auto fortification =
        PLAN_EVENT::make(objects(), text("Westwall"), text(""), 0, false, 0, 5, 0, 1, 1, 0, 0, 0x11, positions(),
                         DATE::make(1939, 9, 1), 0, positions(), tactical(), m2(), m2(), nullptr, nullptr);
    EXPECT_EQ(fortification->id(), 1);
    EXPECT_EQ(fortification->size(), 1);
    EXPECT_EQ(fortification->edge_id(), 0x11);

    auto d = DIPLOMACY_EVENT::make(objects(), text("d"), text(""), 0, false, 0, 3, 0, 42, DATE::make(1940, 1, 1),
                                   positions(), tactical(), m2(), m2(), nullptr, nullptr);
    EXPECT_EQ(d->diplomacy_id(), 42);
    EXPECT_EQ(d->country_id(), 3);
    EXPECT_EQ(d->ai(), 0);
}

TEST(Events, PurchaseTableCoversUnitTypesUpToSubs) {
    // The bounds 0 and 18 are both inclusive, which gives 19 slots, one per unit type.
    auto table = ARRAY<Ref<ARRAY<std::int32_t>>>::make(0, 18);
    for (std::int32_t t = 0; t <= 18; ++t) table->put(ARRAY<std::int32_t>::make(0, 4), t);
    auto p = PURCHASE_EVENT::make(objects(), text("buy"), text(""), 0, false, 0, 1, 0, table, DATE::make(1940, 1, 1),
                                  MAP_POSITION::make(3, 3), positions(), tactical(), m2(), m2(), nullptr, nullptr);
    // The record holds the array it was given rather than a copy of it.
    EXPECT_EQ(p->unit_array(), table);
    EXPECT_EQ(p->unit_array()->count(), 19);
    EXPECT_EQ(p->map_position()->x(), 3);
}

TEST(Events, ConvoyStoresTheCommonTriggerAsCountryIdTrigger) {
    auto seasons = ARRAY<std::int32_t>::make(1, 4);
    auto c = CONVOY_EVENT::make(objects(), text("convoy"), text(""), text(""), text(""), 5, 6, true, 0, 1, 0, 3, 1,
                                MAP_POSITION::make(1, 2), MAP_POSITION::make(8, 9), 40, 60, seasons, nullptr, nullptr);
    EXPECT_EQ(c->country_id_trigger(), 5);
    EXPECT_EQ(c->transfer_id_trigger(), 6);
    EXPECT_EQ(stored<std::int32_t>(*c, "country_id_trigger"), 5);
    // attribute() returns nullptr for a name the type does not have. The common trigger argument
    // is therefore stored only under country_id_trigger.
    EXPECT_EQ(c->type().attribute("trigger"), nullptr) << "a convoy has no attribute trigger";
    EXPECT_EQ(c->country_id(), 3);
    EXPECT_EQ(c->transfer_id(), 1);
    EXPECT_EQ(c->percentage(), 40);
    EXPECT_EQ(c->max_percentage(), 60);
    EXPECT_EQ(c->destination_position()->y(), 9);
    EXPECT_EQ(c->season_decrease_array(), seasons);
}

TEST(Events, InterleavedCommonArguments) {
    auto d = DECISION_EVENT::make(objects(), text("decide"), text("pop"), text("img"), text("snd"), text("ai says"),
                                  /*trigger*/ 4, /*flag*/ false, /*display_first*/ true, /*type*/ 2, /*ai*/ 1,
                                  /*level*/ 3, /*ai_response*/ 7, /*decision*/ 8, /*mpp*/ 150, /*mpp_turns*/ 4,
                                  text("150 MPP"), /*country_id*/ 6, DATE::make(1941, 6, 22), MAP_POSITION::make(4, 4),
                                  LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>::make(), nullptr, nullptr);
    EXPECT_TRUE(d->display_first());
    // display_first is true and flag is false. Swapping the two arguments would make both checks
    // fail.
    EXPECT_FALSE(d->flag());
    EXPECT_EQ(d->event_type(), 2);
    EXPECT_EQ(d->trigger(), 4);
    EXPECT_EQ(d->ai(), 1);
    EXPECT_EQ(d->level(), 3);
    EXPECT_EQ(d->ai_response_popup(), "ai says");
    EXPECT_EQ(d->ai_response(), 7);
    EXPECT_EQ(d->decision(), 8);
    EXPECT_EQ(d->mpp(), 150);
    EXPECT_EQ(d->mpp_turns(), 4);
    EXPECT_EQ(d->mpp_text(), "150 MPP");
    EXPECT_EQ(d->country_id(), 6);
    EXPECT_EQ(d->image(), "img");
    EXPECT_EQ(d->sound(), "snd");

    auto p = POPUP_EVENT::make(objects(), text("p"), text("pop"), text(""), text(""), 1, true, false, 9, 0, 0, 2,
                               DATE::make(1942, 1, 1), LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>::make(),
                               nullptr, nullptr);
    // The popup reverses the two switches, so a swap in its own factory shows up as well.
    EXPECT_TRUE(p->flag());
    EXPECT_FALSE(p->display_first());
    EXPECT_EQ(p->event_type(), 9);
    EXPECT_EQ(p->country_id(), 2);
}

TEST(Events, SmallRecordsStoreWhatTheyAreGiven) {
    auto gv = GLOBAL_VARIABLE_STRUCT::make(3, 9, 2);
    EXPECT_EQ(gv->v(), 3);
    EXPECT_EQ(gv->min(), 9);
    // max 2 is smaller than min 9 and is still stored as given.
    EXPECT_EQ(gv->max(), 2) << "no range check here";
    auto vc = VARIABLE_CONDITION_EVENT_STRUCT::make(12, 2, 80, true);
    EXPECT_EQ(vc->country_id(), 12);
    EXPECT_EQ(vc->alignment(), 2);
    EXPECT_EQ(vc->mobilization(), 80);
    EXPECT_TRUE(vc->flag());
    auto pos = MAP_POSITION::make(5, 6);
    auto m = MOBILIZATION_2_CONDITION_EVENT_STRUCT::make(pos, 1, 4, 2, 9, 1, 5);
    EXPECT_EQ(m->map_position(), pos) << "kept, not copied";
    EXPECT_EQ(m->max_units(), 9);
    EXPECT_EQ(m->country_id(), 5);
}

TEST(Events, RecordsShareAStringUntilOneIsRenamed) {
    auto name = text("Operation");
    auto a = garrison(name);
    auto b = garrison(name);
    EXPECT_EQ(a->name_string(), b->name_string());
    // set_name gives a a new string and leaves the shared one alone, so b's name and its string
    // object stay the same.
    a->set_name("Renamed");
    EXPECT_EQ(a->name(), "Renamed");
    EXPECT_EQ(b->name(), "Operation");
    EXPECT_EQ(b->name_string(), name);
}

TEST(Events, AnyListHoldsObjectsOfAnyClass) {
    auto victory = VICTORY_EVENT::make(objects(), text("v"), text(""), text(""), text(""), 0, false, 0, 0, 0, 1,
                                       DATE::make(1945, 5, 8), nullptr, nullptr);
    victory->list()->extend(MAP_POSITION::make(1, 1));
    // The list's item type is Ref<Object>, so a position and a string can sit in it side by side.
    victory->list()->extend(STRING_8::make("anything"));
    EXPECT_EQ(victory->alignment(), 1);
    auto copy = deep_copy(victory);
    ASSERT_EQ(copy->list()->count(), 2);
    // ref_cast succeeds only if the copied item kept its runtime class.
    EXPECT_TRUE(ref_cast<MAP_POSITION>(copy->list()->first()));
    EXPECT_TRUE(deep_equal(victory, copy));
    ref_cast<MAP_POSITION>(copy->list()->first())->set_x(2);
    EXPECT_FALSE(deep_equal(victory, copy));
}

TEST(ExportParts, ModifiersClampMppOnly) {
    struct Case {
        std::int32_t given, read;
    };
    // 12000 reads back as 9999, while -5 and 400 come back unchanged. Only mpp is capped:
    // industrial_modifier keeps the 10000 it was given.
    for (Case c : {Case{12000, 9999}, Case{-5, -5}, Case{400, 400}}) {
        auto m = MODIFIERS_DATA_STRUCT::make(c.given, 10000, 3, 4, 5, 6, 7, 8);
        EXPECT_EQ(m->mpp(), c.read);
        // The stored form holds the encoding of the capped value. For 12000 that is the encoding
        // of 9999.
        EXPECT_EQ(stored<std::int32_t>(*m, "mpp_e"), E::encoded_integer(c.read));
        EXPECT_EQ(m->industrial_modifier(), 10000);
        EXPECT_EQ(m->max_hq_attachment_range(), 8);
        EXPECT_EQ(stored<std::int32_t>(*m, "max_hq_attachment_range_e"), E::encoded_integer(8));
    }
}

TEST(ExportParts, AdvancedSwitchesLandInTheFieldsOfTheirNames) {
    // Every switch true except the two chit switches, which differ, so that a
    // swap shows.
    auto a = ADVANCED_DATA_STRUCT::make(/*countdown_start*/ 12, true, true, true, true, true, true, true, true, true,
                                        true, true, true, true, true, /*supply minimums*/ 1, 2, 3, 4, true, true, true,
                                        true, /*consumable_research_chits*/ true,
                                        /*consumable_diplomacy_chits*/ false, true, /*randomized_tiles*/ false,
                                        /*rail_resource_supply*/ true);
    EXPECT_TRUE(a->consumable_research_chits());
    EXPECT_FALSE(a->consumable_diplomacy_chits());
    EXPECT_FALSE(a->randomized_tiles());
    EXPECT_TRUE(a->rail_resource_supply());
    EXPECT_EQ(a->countdown_start(), 12);
    EXPECT_EQ(a->min_land_operational_supply(), 1);
    EXPECT_EQ(a->min_land_connection_operational_supply(), 2);
    EXPECT_EQ(a->min_air_operational_supply(), 3);
    EXPECT_EQ(a->min_air_connection_operational_supply(), 4);
}

TEST(ExportParts, CampaignDataKeepsTheObjectsItIsGiven) {
    // c->date() must return this very object, so the test keeps a Ref to compare against.
    auto date = DATE::make(1940, 5, 10);
    auto author = text("someone");
    auto c = CAMPAIGN_DATA_STRUCT::make(date, DATE::make(1945, 5, 8), text("desc"), author, MAP_POSITION::make(1, 2),
                                        true, false);
    EXPECT_EQ(c->date(), date);
    EXPECT_EQ(c->author_string(), author);
    EXPECT_EQ(c->description(), "desc");
    EXPECT_TRUE(c->axis_turn());
    EXPECT_FALSE(c->scenario());
}
