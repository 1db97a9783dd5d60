/*
 * Tests COUNTRY and the tables it owns, plus the weather, economy, morale and other rule records.
 * It covers their defaults, the ordering of their sorted lists, and that their encoded integer and
 * real fields read back what was written while storage holds the encoded form. It also checks that
 * deep_copy and deep_equal reach every table. Helpers read raw attribute storage through the
 * reflected type, so a test can compare what is stored with what an accessor returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>

#include "model/records/country.hpp"
#include "model/records/damage_struct.hpp"
#include "model/deep.hpp"
#include "model/records/economy.hpp"
#include "model/records/morale.hpp"
#include "model/records/reinforce_reformation_struct.hpp"
#include "model/records/resource_struct.hpp"
#include "model/records/terrain_struct.hpp"
#include "model/records/unit.hpp"
#include "model/records/weather.hpp"

using namespace model;

namespace {

// Reads the raw value an attribute holds, bypassing its accessor. V must match the stored type,
// because the address is cast without a check. An unknown name throws logic_error rather than
// dereferencing null.
template <class V>
V stored(const Object& o, const char* attribute) {
    const Attribute* a = o.type().attribute(attribute);
    if (a == nullptr) throw std::logic_error(std::string("no attribute ") + attribute);
    return *static_cast<const V*>(a->address_in(o));
}

// Describes one integer field for the round-trip helper: the name of its stored attribute and
// closures over its setter and getter.
struct IntField {
    const char* attribute;
    std::function<void(std::int32_t)> set;
    std::function<std::int32_t()> get;
};

// The values cover zero, a negative, the 9999 and 10000 edges and both 32-bit extremes. For each
// one the getter must return the value unchanged and the storage must hold E::encoded_integer of
// it, so a field that clamped would fail from 10000 up.
void expect_encoded_round_trips(const Object& o, const std::vector<IntField>& fields) {
    for (const IntField& f : fields)
        for (std::int32_t v : {0, 1, -5, 400, 9999, 10000, -2147483647 - 1, 2147483647}) {
            f.set(v);
            EXPECT_EQ(f.get(), v) << f.attribute << " " << v;
            EXPECT_EQ(stored<std::int32_t>(o, f.attribute), E::encoded_integer(v)) << f.attribute;
        }
}

// Copies the items out, so EXPECT_EQ can compare them with a vector.
std::vector<std::int32_t> items(const Ref<ARRAY<std::int32_t>>& a) { return a->items(); }

}  // namespace

TEST(Country, MakeGivesEmptyListsAndNewTables) {
    auto c = COUNTRY::make(13, 0);
    EXPECT_EQ(c->id(), 13);
    EXPECT_EQ(c->alignment(), 0);
    // Seven empty lists that search by value.
    const Object* lists[] = {c->belligerence_list().get(),       c->mpp_turns_list().get(),
                             c->capitals_list().get(),           c->industrial_centers_list().get(),
                             c->supply_centers_list().get(),     c->initial_units_list().get(),
                             c->production_list().get()};
    // The seven addresses go into a set; a size of 7 proves that each list is its own object.
    std::set<const Object*> distinct(std::begin(lists), std::end(lists));
    EXPECT_EQ(distinct.size(), 7u);
    EXPECT_TRUE(c->capitals_list()->is_empty());
    EXPECT_TRUE(c->production_list()->is_empty());
    EXPECT_TRUE(c->belligerence_list()->object_comparison());
    EXPECT_TRUE(c->mpp_turns_list()->object_comparison());
    EXPECT_TRUE(c->initial_units_list()->object_comparison());
    EXPECT_TRUE(c->production_list()->object_comparison());

    // There are 30 combat target slots, 0 to 29, all null until filled.
    ASSERT_TRUE(c->combat_target_info());
    EXPECT_EQ(c->combat_target_info()->lower(), 0);
    EXPECT_EQ(c->combat_target_info()->upper(), 29);
    for (const auto& entry : c->combat_target_info()->items()) EXPECT_FALSE(entry);

    EXPECT_TRUE(c->losses() && c->unit_build_info() && c->research() && c->diplomacy());
    EXPECT_EQ(c->mpp(), 0);
    EXPECT_EQ(c->mobilization(), 0);
    EXPECT_EQ(c->max_hq_attachment_range(), 0);
    EXPECT_FALSE(c->surrendered() || c->annexed() || c->independent() || c->attachable_minors());
}

TEST(Country, PositionListsSearchByValue) {
    auto c = COUNTRY::make(1, 2);
    c->capitals_list()->extend(MAP_POSITION::make(5, 9));
    EXPECT_TRUE(c->capitals_list()->has(MAP_POSITION::make(5, 9)));
    EXPECT_FALSE(c->capitals_list()->has(MAP_POSITION::make(9, 5)));

    // A placed unit is found with its tile, by the same unit object.
    auto u = UNIT::make(1, 2, 1, 1, 0, 1);
    c->initial_units_list()->extend(DATA_MAP_ENTRY::make(u, 3, 4));
    // An entry with the same unit object and tile is found. An entry that looks the same but holds
    // another unit object is not, so the unit inside an entry is compared by identity.
    EXPECT_TRUE(c->initial_units_list()->has(DATA_MAP_ENTRY::make(u, 3, 4)));
    EXPECT_FALSE(c->initial_units_list()->has(DATA_MAP_ENTRY::make(UNIT::make(1, 2, 1, 1, 0, 1), 3, 4)));
}

TEST(Country, ModifiersAreEncodedAndOnlyMppIsClamped) {
    auto c = COUNTRY::make(12, 1);
    struct Mpp {
        std::int32_t given, read;
    };
    // Reads clamp to 9999 from above, including 10000 and 12000, while -5 is kept. The stored form
    // is the encoding of the clamped value, so the clamp happens on write.
    for (Mpp m : {Mpp{12000, 9999}, Mpp{10000, 9999}, Mpp{9999, 9999}, Mpp{0, 0}, Mpp{-5, -5}}) {
        c->set_mpp(m.given);
        EXPECT_EQ(c->mpp(), m.read) << m.given;
        EXPECT_EQ(stored<std::int32_t>(*c, "mpp_e"), E::encoded_integer(m.read));
    }
// Turns a field name into an IntField. The stored attribute has the suffix _e, and the closures
// capture c by reference.
#define FIELD(name) {#name "_e", [&](std::int32_t v) { c->set_##name(v); }, [&] { return c->name(); }}
    // Unlike mpp, these fields keep even the 32-bit extremes.
    expect_encoded_round_trips(*c, {FIELD(industrial_modifier), FIELD(mobilization),
                                    FIELD(max_occupational_efficiency), FIELD(build_penalty),
                                    FIELD(fortification_delay), FIELD(paratroops_supply), FIELD(max_hq_attachments),
                                    FIELD(max_hq_attachment_range)});
#undef FIELD
}

TEST(UnitTables, BuildStructHasSeparateNameLists) {
    auto b = UNIT_BUILD_STRUCT::make();
    // Limit and cost have 20 slots from index 0, delay runs 0 to 18 and names run 1 to 19.
    EXPECT_EQ(items(b->limit_array()), std::vector<std::int32_t>(20, 0));
    EXPECT_EQ(b->limit_array()->lower(), 0);
    EXPECT_EQ(items(b->cost_array()), std::vector<std::int32_t>(20, 0));
    EXPECT_EQ(b->delay_array()->lower(), 0);
    EXPECT_EQ(b->delay_array()->upper(), 18);
    EXPECT_EQ(b->name_array()->lower(), 1);
    EXPECT_EQ(b->name_array()->upper(), 19);
    EXPECT_TRUE(b->hq_list()->is_empty());

    b->name_array()->item(1)->extend(STRING_8::make(E::encoded_string("Guards")));
    EXPECT_EQ(b->name_array()->item(1)->count(), 1);
    // Adding a name for type 1 leaves types 2 to 19 empty, so each type has its own list.
    for (std::int32_t t = 2; t <= 19; ++t) EXPECT_TRUE(b->name_array()->item(t)->is_empty()) << t;
}

TEST(UnitTables, SortedListsKeepTheirOrder) {
    // Unit names: ascending order of the encoded strings.
    auto names = UNIT_BUILD_STRUCT::make()->name_array()->item(2);
    std::vector<std::string> encoded;
    for (const char* n : {"Kiev", "Alpha", "Zeta", "Moscow"}) {
        encoded.push_back(E::encoded_string(n));
        names->extend(STRING_8::make(encoded.back()));
    }
    // The expected order comes from sorting the encoded forms, so the list orders by the stored
    // text, not by the plain names.
    std::sort(encoded.begin(), encoded.end());
    std::vector<std::string> listed;
    for (const auto& s : *names) listed.push_back(s->text());
    EXPECT_EQ(listed, encoded);

    // HQs: best rating first, ratings stored encoded.
    auto hqs = UNIT_BUILD_STRUCT::make()->hq_list();
    // Ratings go in as 3, 7, 5 and come out as 7, 5, 3 once decoded.
    for (int rating : {3, 7, 5}) hqs->extend(HQ_STRUCT::make(E::encoded_string("HQ"), E::encoded_integer(rating)));
    std::vector<std::int32_t> ratings;
    for (const auto& h : *hqs) ratings.push_back(E::decoded_integer(h->rating()));
    EXPECT_EQ(ratings, (std::vector<std::int32_t>{7, 5, 3}));

    // Production: earliest date first.
    auto queue = COUNTRY::make(1, 2)->production_list();
    // Dates are inserted out of order, and the list keeps them in ascending order.
    for (auto d : {DATE::make(1940, 3, 1), DATE::make(1939, 9, 1), DATE::make(1940, 1, 1)})
        queue->extend(PRODUCTION_STRUCT::make(UNIT::make(1, 1, 1, 1, 0, 1), d, false, MAP_POSITION::make(0, 0)));
    std::vector<std::int32_t> dates;
    for (const auto& p : *queue) dates.push_back(p->date()->ordered_compact_date());
    EXPECT_EQ(dates, (std::vector<std::int32_t>{DATE::compact(1939, 9, 1), DATE::compact(1940, 1, 1),
                                                DATE::compact(1940, 3, 1)}));
    // An entry without a date (a damaged file) sorts first instead of failing.
    queue->extend(PRODUCTION_STRUCT::make(nullptr, nullptr, false, nullptr));
    EXPECT_FALSE(queue->first()->date());
}

TEST(UnitTables, HqNameIsAPrivateCopy) {
    std::string name = E::encoded_string("Rommel");
    auto hq = HQ_STRUCT::make(name, E::encoded_integer(9));
    // Reassigning the source string after make must not alter the record's name.
    name = "changed";
    EXPECT_EQ(E::decoded_string(hq->name()), "Rommel");
    EXPECT_EQ(E::decoded_integer(hq->rating()), 9);
}

TEST(UnitTables, CombatTargetValuesRoundTrip) {
    auto t = COMBAT_TARGET_STRUCT::make();
    EXPECT_EQ(t->sa(), 0.0f);
    EXPECT_EQ(t->ap(), 0);
    // The first float field is stored in encoded form, so the raw float differs from 2.5 while the
    // getter returns 2.5.
    t->set_sa(2.5f);
    EXPECT_EQ(t->sa(), 2.5f);
    EXPECT_EQ(stored<float>(*t, "sa_e"), E::encoded_real(2.5f));
    EXPECT_NE(stored<float>(*t, "sa_e"), 2.5f);

    using Get = float (COMBAT_TARGET_STRUCT::*)() const;
    using Set = void (COMBAT_TARGET_STRUCT::*)(float);
    struct Real {
        Set set;
        Get get;
    };
// Member pointers to fifteen float setter and getter pairs. Each pair gets a different value, 0.5,
// then 1.75 and so on, so a getter reading a field set earlier would fail.
#define R(n) Real{&COMBAT_TARGET_STRUCT::set_##n, &COMBAT_TARGET_STRUCT::n}
    const Real reals[] = {R(sa), R(ta), R(aa), R(ba), R(na), R(ca), R(ua), R(ra),
                          R(sd), R(td), R(ad), R(bd), R(nd), R(cd), R(ud)};
#undef R
    float v = 0.5f;
    for (const Real& r : reals) {
        ((*t).*r.set)(v);
        EXPECT_FLOAT_EQ(((*t).*r.get)(), v);
        v += 1.25f;
    }
#define FIELD(name) {#name "_e", [&](std::int32_t x) { t->set_##name(x); }, [&] { return t->name(); }}
    // The thirteen integer fields of this record round-trip like the country modifiers, without
    // clamping.
    expect_encoded_round_trips(*t, {FIELD(sl), FIELD(sn), FIELD(rm), FIELD(ap), FIELD(sr), FIELD(srk), FIELD(opr),
                                    FIELD(de), FIELD(dm), FIELD(spla), FIELD(spld), FIELD(spna), FIELD(spnd)});
#undef FIELD
    t->set_o(1.5f);
    t->set_d(-0.5f);
    EXPECT_EQ(stored<float>(*t, "o"), 1.5f) << "o and d are plain";
    EXPECT_EQ(stored<float>(*t, "d"), -0.5f);
}

TEST(Research, DefaultsAndChitCost) {
    auto r = RESEARCH::make();
    // There are eighteen research entries: cost 100, level 0, max level 5, no chits, max chits 5
    // and increment 1.0f each.
    EXPECT_EQ(items(r->cost_array()), std::vector<std::int32_t>(18, 100));
    EXPECT_EQ(items(r->level_array()), std::vector<std::int32_t>(18, 0));
    EXPECT_EQ(items(r->max_level_array()), std::vector<std::int32_t>(18, 5));
    EXPECT_EQ(items(r->chit_array()), std::vector<std::int32_t>(18, 0));
    EXPECT_EQ(items(r->max_chits_array()), std::vector<std::int32_t>(18, 5));
    EXPECT_EQ(r->combat_target_values_increment_array()->items(), std::vector<float>(18, 1.0f));
    EXPECT_EQ(items(r->increment_array()),
              (std::vector<std::int32_t>{1, 1, 1, 10, 1, 1, 10, 0, 1, 1, 1, 1, 1, 1, 1, 10, 5, 25}));
    EXPECT_EQ(r->progression_array()->lower(), 1);
    // Progression runs from index 1 to 5, holding 5 down to 1.
    EXPECT_EQ(items(r->progression_array()), (std::vector<std::int32_t>{5, 4, 3, 2, 1}));
    EXPECT_EQ(r->max_mpp(), 1000);
    EXPECT_EQ(r->initial_dive(), 20);
    EXPECT_EQ(r->raid_multiplier(), 10);
    EXPECT_EQ(r->initial_bombardment(), 10);
    EXPECT_EQ(r->artillery_accuracy_loss(), 10);
    EXPECT_EQ(r->rockets_accuracy_loss(), 10);
    EXPECT_EQ(r->relative_cost(), 100);
    EXPECT_FALSE(r->upgradeable_minors());

    EXPECT_EQ(r->total_chit_cost(), 0);
    r->chit_array()->put(2, 4);
    r->chit_array()->put(1, 17);
    // 300 is 2 chits at index 4 plus 1 chit at index 17, each at the default cost of 100: 2 × 100
    // + 1 × 100.
    EXPECT_EQ(r->total_chit_cost(), 300);
    // Values a file may hold: the sum stays within the 32-bit range.
    r->chit_array()->put(std::numeric_limits<std::int32_t>::max(), 4);
    // A product far beyond 32 bits gives the maximum rather than wrapping.
    EXPECT_EQ(r->total_chit_cost(), std::numeric_limits<std::int32_t>::max());
    r->cost_array()->put(std::numeric_limits<std::int32_t>::min(), 4);
    r->cost_array()->put(std::numeric_limits<std::int32_t>::min(), 5);
    r->chit_array()->put(std::numeric_limits<std::int32_t>::min(), 5);
    // Here the terms are about -2^62 at index 4 and +2^62 at index 5. Their exact total plus the
    // 100 at index 17 is 2^31 + 100, which exceeds the 32-bit maximum, and the result is that
    // maximum.
    EXPECT_EQ(r->total_chit_cost(), std::numeric_limits<std::int32_t>::max());
    // Puts back ordinary values before the checks that follow.
    r->chit_array()->put(2, 4);
    r->cost_array()->put(100, 4);
    r->chit_array()->put(0, 5);
    r->cost_array()->put(100, 5);

    // 24 separate upgrade entries.
    ASSERT_EQ(r->upgrade_list()->count(), 24);
    // Writing into entry 1 leaves entries 2 to 24 at three zeros from index 1, so every entry is
    // its own array.
    r->upgrade_list()->i_th(1)->put(7, 2);
    for (std::int32_t i = 2; i <= 24; ++i) {
        EXPECT_EQ(r->upgrade_list()->i_th(i)->lower(), 1);
        EXPECT_EQ(items(r->upgrade_list()->i_th(i)), (std::vector<std::int32_t>{0, 0, 0})) << i;
    }
}

TEST(Diplomacy, DefaultsAndTotal) {
    auto d = DIPLOMACY::make();
    // Chits are indexed by country id, 1 to 65, so index 0 is invalid.
    EXPECT_EQ(d->chit_array()->lower(), 1);
    EXPECT_EQ(d->chit_array()->upper(), 65);
    EXPECT_FALSE(d->chit_array()->valid_index(0));
    EXPECT_EQ(d->max_chits(), 5);
    EXPECT_EQ(d->minor_friendly_cost(), 75);
    EXPECT_EQ(d->minor_enemy_cost(), 75);
    EXPECT_EQ(d->major_friendly_cost(), 150);
    EXPECT_EQ(d->major_enemy_cost(), 150);
    EXPECT_EQ(d->influence(), 5);
    EXPECT_EQ(d->effect_min(), 7);
    EXPECT_EQ(d->effect_max(), 10);
    EXPECT_EQ(d->bonus(), 10);
    EXPECT_EQ(d->bonus_min(), 20);
    EXPECT_EQ(d->bonus_max(), 30);
    EXPECT_EQ(d->total_chits(), 0);
    d->chit_array()->put(3, 65);
    d->chit_array()->put(2, 1);
    // 3 at index 65 plus 2 at index 1 gives 5.
    EXPECT_EQ(d->total_chits(), 5);
}

TEST(Losses, EveryMppListHoldsOneZero) {
    auto l = LOSSES_STRUCT::make();
    EXPECT_EQ(items(l->unit_losses_array()), std::vector<std::int32_t>(22, 0));
    int lists = 0;
    // Every attribute besides the losses array is cast to a list of int32 without a check, so an
    // attribute of another type would have to be skipped here too.
    for (const Attribute& a : l->type().attributes) {
        if (a.name == "unit_losses_array") continue;
        auto* list = static_cast<const Ref<LINKED_LIST<std::int32_t>>*>(a.address_in(*l));
        ASSERT_TRUE(*list) << a.name;
        EXPECT_EQ((*list)->items(), std::vector<std::int32_t>{0}) << a.name;
        ++lists;
    }
    // Fourteen such lists, each its own list holding a single 0.
    EXPECT_EQ(lists, 14);
    EXPECT_EQ(l->mpp_plunder_list()->count(), 1);
}

TEST(Weather, NewZoneHasSeparateZeroRows) {
    auto w = WEATHER::make();
    EXPECT_EQ(w->name(), "");
    EXPECT_TRUE(w->name_string());
    EXPECT_EQ(w->zone(), 0);
    EXPECT_EQ(w->primary() + w->secondary() + w->sea(), 0);
    struct Table {
        const Ref<ARRAY<Ref<ARRAY<std::int32_t>>>>& rows;
        std::int32_t last;
    };
    // Each table has rows 1 to 8. Primary and sea rows hold columns 0 to 2, and secondary rows
    // hold 0 to 3.
    for (const Table& t : {Table{w->primary_seasonal_array(), 2}, Table{w->secondary_seasonal_array(), 3},
                           Table{w->sea_seasonal_array(), 2}}) {
        EXPECT_EQ(t.rows->lower(), 1);
        EXPECT_EQ(t.rows->upper(), 8);
        for (std::int32_t row = 1; row <= 8; ++row) {
            EXPECT_EQ(t.rows->item(row)->lower(), 0);
            EXPECT_EQ(items(t.rows->item(row)), std::vector<std::int32_t>(t.last + 1, 0));
        }
    }
    // Writing into row 1 leaves row 2 at zero, so the rows are separate arrays.
    w->secondary_seasonal_array()->item(1)->put(4, 0);
    EXPECT_EQ(w->secondary_seasonal_array()->item(2)->item(0), 0);

    auto name = STRING_8::make("Europe");
    w->set_name_string(name);
    EXPECT_EQ(w->name_string(), name) << "the zone keeps the string it is given";
}

TEST(RuleRecords, EconomyAndMoraleDefaults) {
    auto e = ECONOMY::make();
    EXPECT_TRUE(e->seasonal());
    EXPECT_TRUE(e->alternate());
    EXPECT_TRUE(e->collect());
    EXPECT_FALSE(e->normalized());
    EXPECT_EQ(e->turn_length(), 1);
    EXPECT_EQ(e->spring_length(), 14);
    EXPECT_EQ(e->summer_length(), 7);
    EXPECT_EQ(e->fall_length(), 14);
    EXPECT_EQ(e->winter_length(), 28);
    EXPECT_EQ(e->normalization_period(), 14);

    auto m = MORALE::make();
    // The expected values are in the order of the reflected attributes, and the list ends with the
    // 50 that initial_morale reports.
    const std::vector<std::int32_t> defaults{10, 20, 10, 20, 20, 30, 20, 30, 5, 15, 5, 15, 5, 15, 5, 15, 25, 40, 50};
    std::vector<std::int32_t> held;
    // Every morale attribute is read as an int32, so they must all be int32 and appear in this
    // order.
    for (const Attribute& a : m->type().attributes) held.push_back(*static_cast<const std::int32_t*>(a.address_in(*m)));
    EXPECT_EQ(held, defaults);
    EXPECT_EQ(m->initial_morale(), 50);
    // A negative value is stored without clamping.
    m->set_initial_morale(-3);
    EXPECT_EQ(m->initial_morale(), -3) << "writers store any value";
}

TEST(RuleRecords, EncodedWritersRoundTrip) {
    auto t = make_ref<TERRAIN_STRUCT>();
    auto r = make_ref<RESOURCE_STRUCT>();
    auto d = make_ref<DAMAGE_STRUCT>();
    auto rr = make_ref<REINFORCE_REFORMATION_STRUCT>();
    EXPECT_EQ(t->tdb(), 0);
    EXPECT_EQ(rr->reformation_delay(), 0);
// The object is a macro argument, so one macro serves all four records.
#define FIELD(o, name) {#name "_e", [&](std::int32_t v) { o->set_##name(v); }, [&] { return o->name(); }}
    expect_encoded_round_trips(*t, {FIELD(t, tdb), FIELD(t, sdb), FIELD(t, adb), FIELD(t, bdb), FIELD(t, ndb),
                                    FIELD(t, cdb), FIELD(t, udb), FIELD(t, me)});
    expect_encoded_round_trips(*r, {FIELD(r, value), FIELD(r, max_strength)});
    expect_encoded_round_trips(*d, {FIELD(d, trigger), FIELD(d, min_strength_loss), FIELD(d, max_strength_loss)});
    expect_encoded_round_trips(*rr, {FIELD(rr, reinforce_cost), FIELD(rr, elite_reinforce_cost), FIELD(rr, min_supply),
                                     FIELD(rr, reformation_cost), FIELD(rr, reformation_delay)});
#undef FIELD
    // This boolean is stored as given, not encoded.
    rr->set_reformable(true);
    EXPECT_TRUE(stored<bool>(*rr, "reformable"));
}

TEST(Country, DeepCopyAndComparisonReachEveryTable) {
    auto c = COUNTRY::make(5, 1);
    c->set_mpp(250);
    c->research()->level_array()->put(2, 3);
    c->diplomacy()->chit_array()->put(1, 12);
    c->belligerence_list()->extend(BELLIGERENCE_STRUCT::make(4, 60));
    c->unit_build_info()->hq_list()->extend(HQ_STRUCT::make(E::encoded_string("Guderian"), E::encoded_integer(8)));
    c->combat_target_info()->put(COMBAT_TARGET_STRUCT::make(), 10);
    auto unit = HQ::make(1, 0, 5, 5, 0, 1);
    c->initial_units_list()->extend(DATA_MAP_ENTRY::make(unit, 2, 2));
    c->production_list()->extend(PRODUCTION_STRUCT::make(unit, DATE::make(1940, 5, 10), true, MAP_POSITION::make(2, 2)));

    auto copy = deep_copy(c);
    // The copy is equal to the original but owns new tables.
    ASSERT_TRUE(deep_equal(c, copy));
    EXPECT_NE(copy->research(), c->research());
    EXPECT_EQ(copy->mpp(), 250);
    // The unit shared by the initial units and the production queue stays shared.
    EXPECT_EQ(copy->initial_units_list()->first()->object(), copy->production_list()->first()->unit());
    // The unit shared by both lists is still one object in the copy, and it is not the original
    // unit.
    EXPECT_NE(copy->production_list()->first()->unit(), unit);

    struct Change {
        const char* what;
        std::function<void(COUNTRY&)> apply;
    };
    const Change changes[] = {
        {"a modifier", [](COUNTRY& k) { k.set_mpp(251); }},
        {"a research level", [](COUNTRY& k) { k.research()->level_array()->put(3, 3); }},
        {"a diplomacy chit", [](COUNTRY& k) { k.diplomacy()->chit_array()->put(0, 12); }},
        {"a belligerence", [](COUNTRY& k) { k.belligerence_list()->first()->set_belligerence(61); }},
        {"an hq rating", [](COUNTRY& k) { k.unit_build_info()->hq_list()->first()->set_rating(E::encoded_integer(9)); }},
        {"a combat value", [](COUNTRY& k) { k.combat_target_info()->item(10)->set_sa(1.0f); }},
        {"a placed unit's strength", [](COUNTRY& k) {
             ref_cast<UNIT>(k.initial_units_list()->first()->object())->set_strength(3);
         }},
        {"a production date", [](COUNTRY& k) { k.production_list()->first()->date()->set_date(1940, 5, 11); }},
    };
    // Each change goes on its own copy. deep_equal must notice a scalar, an array cell, an entry
    // of a sorted list, a unit reached through an entry, or a date inside a production entry.
    for (const Change& change : changes) {
        auto changed = deep_copy(c);
        ASSERT_TRUE(deep_equal(c, changed));
        change.apply(*changed);
        EXPECT_FALSE(deep_equal(c, changed)) << change.what;
    }
}
