// The build limit and name check against the rule as written: every
// country's count of every type asked of the engine, and every name looked
// up in its list one by one. The check reads the units once and keeps its
// own tallies and name tables; on campaigns with transports, HQs, queued
// units of other countries, names already filed, a unit on two cells and
// units on loop circuits, both leave the same campaign, run once and run
// again.
#include <gtest/gtest.h>

#include <functional>

#include "campaign_files/unit_table_integrity.hpp"
#include "model/deep.hpp"
#include "model/events/loop_circuit.hpp"
#include "model/events/loop_struct.hpp"
#include "unit_fixture.hpp"

using namespace campaign_files::testing;

namespace {

constexpr std::int32_t land = 1, naval = 2;

std::int32_t hq_rating(const UNIT& u) {
    const auto* l = dynamic_cast<const LAND_UNIT*>(&u);
    return l ? l->hq_rating() : 0;
}

void file_literally(engine::GAME& game, const Ref<CAMPAIGN>& c, std::int32_t k, const UNIT& u) {
    const std::string name = u.name();
    if (name.empty()) return;
    UNIT_BUILD_STRUCT& build = *country(c, k).unit_build_info();
    if (u.id() != 0 && !(build.name_array() && build.name_array()->valid_index(u.id()))) return;
    if (game.build_list_has_unit_name(k, u.id(), name)) return;
    if (u.id() == 0 && u.type_id() == 1)
        build.hq_list()->extend(HQ_STRUCT::make(u.name_e(), E::encoded_integer(hq_rating(u))));
    else
        build.name_array()->item(u.id())->extend(STRING_8::make(u.name_e()));
}

// The rule as written.
void build_info_literally(engine::GAME& game) {
    const Ref<CAMPAIGN> c = game.campaign();
    for (std::int32_t k = 1; k <= 65; ++k)
        for (std::int32_t type = 0; type <= 19; ++type) {
            const std::int32_t count = game.number_of_unit_type(k, type);
            const auto& limits = country(c, k).unit_build_info()->limit_array();
            if (count > 0 && E::decoded_integer(limits->item(type)) < count)
                limits->put(E::encoded_integer(count), type);
        }
    for (std::int32_t y = 0; y < game.map_height(); ++y)
        for (std::int32_t x = 0; x < game.map_width(); ++x) {
            const auto* u = dynamic_cast<const UNIT*>(c->unit_map()->item_at(x, y).get());
            if (!u) continue;
            if (const auto* t = dynamic_cast<const TRANSPORT*>(u)) {
                if (t->unit()) file_literally(game, c, u->country_id(), *t->unit());
                continue;
            }
            file_literally(game, c, u->country_id(), *u);
        }
    for (std::int32_t k = 1; k <= 65; ++k)
        for (const auto& entry : country(c, k).production_list()->items())
            if (entry && entry->unit()) file_literally(game, c, entry->unit()->country_id(), *entry->unit());
}

// Sets a reference the records give no setter for (the loop circuits',
// which the editor never makes) on a record of no graph yet.
void link(Object& holder, const char* attribute, Object* value) {
    for (const auto& a : holder.type().attributes)
        if (a.name == attribute) a.slot.set_ref(a.address_in(holder), value);
}

void limit(UnitCampaign& f, std::int32_t k, std::int32_t type, std::int32_t value) {
    country(f.c, k).unit_build_info()->limit_array()->put(E::encoded_integer(value), type);
}

// Units of two countries: limits below, at and above the counts, transports
// carrying another type and their own, a queued unit in another country's
// queue, HQs of two countries, names repeated and names already filed.
void mixed(UnitCampaign& f) {
    limit(f, 1, 2, 1);
    limit(f, 1, 3, 2);
    limit(f, 2, 6, 5);
    for (std::int32_t x = 0; x < 4; ++x) f.place(x, 0, land, 2, 1)->set_name(x % 2 ? "Alpha" : "Bravo");
    f.place(0, 1, land, 3, 1)->set_name("Alpha");
    f.place(1, 1, land, 3, 2)->set_name("Alpha");
    auto hq = f.place<LAND_UNIT>(2, 1, land, 0, 1);
    hq->set_name("Rook");
    hq->set_hq_rating(3);
    auto twin = f.place<LAND_UNIT>(3, 1, land, 0, 1);
    twin->set_name("Rook");
    f.place<LAND_UNIT>(4, 1, land, 0, 2)->set_name("Knight");
    auto ferry = f.place<TRANSPORT>(0, 2, naval, 20, 2);
    auto cargo = f.unit(land, 6, 1);
    cargo->set_name("Charlie");
    ferry->set_unit(cargo);
    auto same = f.place<TRANSPORT>(1, 2, naval, 20, 1);
    same->set_unit(f.unit(naval, 20, 1));
    f.place<TRANSPORT>(2, 2, naval, 21, 1)->set_name("Empty");
    f.queue(1, land, 2)->set_name("Delta");
    f.queue(1, land, 3)->set_name("Alpha");
    auto stranger = f.unit(land, 3, 2);
    stranger->set_name("Echo");
    country(f.c, 1).production_list()->extend(
        PRODUCTION_STRUCT::make(stranger, DATE::make(1940, 1, 1), false, MAP_POSITION::make(0, 0)));
    country(f.c, 1).unit_build_info()->name_array()->item(2)->extend(STRING_8::make(E::encoded_string("Alpha")));
    country(f.c, 1).unit_build_info()->hq_list()->extend(
        HQ_STRUCT::make(E::encoded_string("Knight"), E::encoded_integer(1)));
    // A unit standing on two cells, and units on a loop circuit (counted,
    // never filed): one of country 1's type 2, a transport of country 2
    // carrying a type 6.
    f.c->unit_map()->put_at(f.c->unit_map()->item_at(0, 0), 5, 0);
    auto looping = f.unit(land, 2, 1);
    looping->set_name("Foxtrot");
    auto carrier = f.unit<TRANSPORT>(naval, 20, 2);
    carrier->set_unit(f.unit(land, 6, 2));
    auto circuit = make_ref<LOOP_CIRCUIT>();
    auto travelling = LINKED_LIST<Ref<LOOP_STRUCT>>::make();
    for (const Ref<UNIT>& u : {Ref<UNIT>(looping), Ref<UNIT>(carrier)}) {
        auto entry = make_ref<LOOP_STRUCT>();
        link(*entry, "unit", u.get());
        travelling->extend(entry);
    }
    link(*circuit, "unit_list", travelling.get());
    f.c->loop_list()->extend(circuit);
}

// Every tile filled, the limits all zero: every count raises a limit.
void crowded(UnitCampaign& f) {
    for (std::int32_t y = 0; y < 6; ++y)
        for (std::int32_t x = 0; x < 6; ++x) {
            const std::int32_t type = (x + 2 * y) % 8;
            auto u = type == 0 ? Ref<UNIT>(f.place<LAND_UNIT>(x, y, land, 0, 1 + (x + y) % 3))
                               : Ref<UNIT>(f.place(x, y, land, type, 1 + (x + y) % 3));
            u->set_name("N" + std::to_string((x * y) % 5));
        }
}

}  // namespace

TEST(UnitBuildInfoAgainstTheRule, SameLimitsAndNamesOnceAndAgain) {
    const std::pair<const char*, std::function<void(UnitCampaign&)>> campaigns[] = {
        {"empty", [](UnitCampaign&) {}},
        {"mixed", mixed},
        {"crowded", crowded},
    };
    for (const auto& [what, fill] : campaigns) {
        UnitCampaign fast, literal;
        fill(fast);
        fill(literal);
        for (int run = 1; run <= 2; ++run) {
            campaign_files::verify_integrity_of_unit_build_info(fast.game());
            build_info_literally(literal.game());
            EXPECT_TRUE(deep_equal(fast.c, literal.c)) << what << ", run " << run;
        }
    }
}
