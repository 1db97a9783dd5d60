/*
 * Tests units, headquarters and map objects. Factories must set ids and create empty sub-records.
 * Integer, real and name fields must be stored encoded and read back decoded. Headquarters lists
 * must find positions by value, and a transport's deep copy must copy its carried unit. IntField
 * pairs an attribute name with setter and getter closures. expect_encoded_round_trips runs a fixed
 * set of values through every field, checking the decoded getter and the raw stored attribute.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"

using namespace model;

namespace {

// The value a record holds in one of its attributes, read through the
// descriptor (the stored form, not the decoded one).
template <class V>
V stored(const Object& o, const char* attribute) {
    const Attribute* a = o.type().attribute(attribute);
    if (a == nullptr) throw std::logic_error(std::string("no attribute ") + attribute);
    return *static_cast<const V*>(a->address_in(o));
}

// attribute names the raw stored attribute, which stored() reads, while set and get go through the
// record's decoded accessors.
struct IntField {
    const char* attribute;
    std::function<void(std::int32_t)> set;
    std::function<std::int32_t()> get;
};

// Every encoded integer reads back what was set, and holds the encoded form.
void expect_encoded_round_trips(const Object& o, const std::vector<IntField>& fields) {
    for (const IntField& f : fields)
        for (std::int32_t v : {0, 1, -5, 37, 9999, 123456}) {
            f.set(v);
            EXPECT_EQ(f.get(), v) << f.attribute;
            EXPECT_EQ(stored<std::int32_t>(o, f.attribute), E::encoded_integer(v)) << f.attribute;
        }
}

}  // namespace

TEST(Units, MakeGivesIdsAndFreshRecords) {
    // The six arguments are type id, id, country, control, edge and index, as the checks below
    // read them back.
    auto u = UNIT::make(1, 2, 5, 5, 0, 3);
    EXPECT_EQ(u->type_id(), 1);
    EXPECT_EQ(u->id(), 2);
    EXPECT_EQ(u->country_id(), 5);
    EXPECT_EQ(u->control_id(), 5);
    EXPECT_EQ(u->edge_id(), 0);
    EXPECT_EQ(u->index(), 3);
    EXPECT_EQ(u->name(), "");
    // The raw name attribute holds an empty string object, not a null Ref.
    EXPECT_TRUE(stored<Ref<STRING_8>>(*u, "name_e")) << "an empty string, not a missing one";
    EXPECT_EQ(u->strength(), 0);
    EXPECT_EQ(u->experience(), 0.0f);
    EXPECT_EQ(u->morale(), 0.0f);
    ASSERT_TRUE(u->battle_honours());
    EXPECT_TRUE(u->battle_honours()->is_empty());
    ASSERT_TRUE(u->kills());
    EXPECT_EQ(u->kills()->army_kills(), 0);
    ASSERT_TRUE(u->combat_target_info());
    EXPECT_EQ(u->combat_target_info()->sa(), 0.0f);
    EXPECT_FALSE(u->asleep());

    // Every kind is made the same way; its own references start empty.
    auto t = TRANSPORT::make(2, 20, 1, 1, 0, 7);
    EXPECT_EQ(t->id(), 20);
    // A transport starts with no unit, and an engineer's date and position start null. An
    // engineer's kills record, however, is created.
    EXPECT_FALSE(t->unit());
    auto e = ENGINEERS::make(1, 4, 3, 3, 0, 1);
    EXPECT_FALSE(e->fortification_start_date());
    EXPECT_FALSE(e->hq_position());
    EXPECT_TRUE(e->kills());
}

TEST(Units, NameIsStoredEncoded) {
    auto u = UNIT::make(1, 1, 1, 1, 0, 1);
    u->set_name("1st Armoured");
    EXPECT_EQ(u->name(), "1st Armoured");
    // The encoded name has the same length as the plain name but different content, and it matches
    // encoded_string.
    EXPECT_EQ(u->name_e().size(), std::string("1st Armoured").size());
    EXPECT_NE(u->name_e(), "1st Armoured");
    EXPECT_EQ(u->name_e(), E::encoded_string("1st Armoured"));
}

TEST(Units, EncodedFieldsRoundTrip) {
    auto c = CARRIER::make(2, 17, 1, 1, 0, 1);
    std::vector<IntField> fields;
// FIELD(strength) expands to the attribute "strength_e", a setter calling set_strength and a
// getter calling strength(). The lambdas capture c by reference, so fields must not outlive c.
#define FIELD(name) {#name "_e", [&](std::int32_t v) { c->set_##name(v); }, [&] { return c->name(); }}
    fields = {FIELD(strength), FIELD(action_points), FIELD(strikes),         FIELD(supply),
              FIELD(level_1),  FIELD(level_2),       FIELD(level_3),         FIELD(exceeded_builds),
              FIELD(cost),     FIELD(carrier_strength)};
#undef FIELD
    expect_encoded_round_trips(*c, fields);

    auto l = HQ::make(1, 0, 1, 1, 0, 1);
    expect_encoded_round_trips(*l, {{"entrenchment_e", [&](std::int32_t v) { l->set_entrenchment(v); },
                                     [&] { return l->entrenchment(); }},
                                    {"hq_rating_e", [&](std::int32_t v) { l->set_hq_rating(v); },
                                     [&] { return l->hq_rating(); }}});

    for (float v : {0.0f, 1.5f, -2.25f, 87.3f}) {
        c->set_experience(v);
        c->set_morale(v);
        EXPECT_FLOAT_EQ(c->experience(), v);
        EXPECT_FLOAT_EQ(c->morale(), v);
        // Only morale's raw stored form is checked; experience is checked through its getter.
        EXPECT_EQ(stored<float>(*c, "morale_e"), E::encoded_real(v));
    }
}

TEST(Units, HqListsSearchByValue) {
    auto hq = HQ::make(1, 0, 5, 5, 0, 1);
    ASSERT_TRUE(hq->attached_unit_list());
    ASSERT_TRUE(hq->attachment_range_list());
    EXPECT_NE(hq->attached_unit_list(), hq->attachment_range_list());
    EXPECT_TRUE(hq->attached_unit_list()->is_empty());
    hq->attached_unit_list()->extend(MAP_POSITION::make(4, 6));
    // The same position is added twice, so the list accepts duplicates.
    hq->attached_unit_list()->extend(MAP_POSITION::make(4, 6));
    // A new MAP_POSITION with equal coordinates is found, so has() compares by value, not by
    // identity. (6, 4) is not found because the coordinates are swapped.
    EXPECT_TRUE(hq->attached_unit_list()->has(MAP_POSITION::make(4, 6)));
    EXPECT_FALSE(hq->attached_unit_list()->has(MAP_POSITION::make(6, 4)));
    EXPECT_TRUE(hq->attachment_range_list()->object_comparison());
}

TEST(Units, LandUnitTypes) {
    // 0, 11, 13 and 19 are valid land unit ids, while 14, 17, 18, 20, 21 and -1 are not.
    for (int t : {0, 11, 13, 19}) EXPECT_TRUE(LAND_UNIT::valid_land_unit_id(t)) << t;
    for (int t : {14, 17, 18, 20, 21, -1}) EXPECT_FALSE(LAND_UNIT::valid_land_unit_id(t)) << t;
}

TEST(Units, DeepCopyOfATransportCopiesTheCarriedUnit) {
    auto cargo = HQ::make(1, 0, 5, 5, 0, 3);
    cargo->set_name("7th Army");
    cargo->set_strength(8);
    cargo->attached_unit_list()->extend(MAP_POSITION::make(3, 4));
    auto t = TRANSPORT::make(2, 20, 5, 5, 0, 1);
    t->set_unit(cargo);

    auto copy = deep_copy(t);
    ASSERT_TRUE(copy->unit());
    // The copied transport holds a new cargo object, not the original one.
    EXPECT_NE(copy->unit(), cargo);
    EXPECT_EQ(copy->unit()->name(), "7th Army");
    auto copied_cargo = ref_cast<HQ>(copy->unit());
    ASSERT_TRUE(copied_cargo) << "the copy keeps the class of the carried unit";
    EXPECT_EQ(copied_cargo->strength(), 8);
    EXPECT_NE(copied_cargo->attached_unit_list(), cargo->attached_unit_list());
    // The copied list keeps the object comparison mode of the original.
    EXPECT_TRUE(copied_cargo->attached_unit_list()->object_comparison());
    EXPECT_TRUE(deep_equal(t, copy));

    // A change inside the carried unit makes the transports unequal, so the comparison reaches
    // into the cargo.
    copied_cargo->set_strength(7);
    EXPECT_FALSE(deep_equal(t, copy));
}

TEST(MapObjects, ResourcesAndFortifications) {
    auto f = make_ref<FORTIFICATION>();
    EXPECT_EQ(f->strength(), 0);
    EXPECT_EQ(f->level(), 0);
    EXPECT_FALSE(f->destroy_on_overrun());
    f->set_id(6);
    f->set_name("Maginot");
    f->set_destroy_on_overrun(true);
    f->set_movement_cost(3);
    f->set_type_id(1);
    expect_encoded_round_trips(*f, {{"strength_e", [&](std::int32_t v) { f->set_strength(v); },
                                     [&] { return f->strength(); }},
                                    {"level_e", [&](std::int32_t v) { f->set_level(v); }, [&] { return f->level(); }}});
    EXPECT_EQ(f->id(), 6);
    EXPECT_EQ(f->name(), "Maginot");
    EXPECT_EQ(f->movement_cost(), 3);
    EXPECT_TRUE(f->destroy_on_overrun());

    auto tile = make_ref<TILE>();
    tile->set_country_id(5);
    tile->set_control_id(4);
    EXPECT_EQ(tile->country_id(), 5);
    EXPECT_EQ(tile->control_id(), 4);

    // A terrain's name is a copy of the text given.
    auto terrain = make_ref<TERRAIN>();
    std::string name = "Forest";
    terrain->set_name(name);
    // Changing the source string after set_name leaves the terrain's name unchanged.
    name[0] = 'X';
    EXPECT_EQ(terrain->name(), "Forest");
}
