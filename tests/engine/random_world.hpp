// Random campaigns for comparing the engine's map computations with their
// literal versions: islands and lakes, coasts with random coastline flags,
// several countries of both sides and neutrals, occupied land, resources,
// units, rails and impassable terrain.
#pragma once

#include <random>

#include "fixture.hpp"
#include "model/events/resource_event.hpp"
#include "model/records/resource_struct.hpp"

namespace engine_test {

// Every draw comes from the one generator seeded here, in a fixed order, so a seed gives the same
// world with the same standard library. Adding, removing or reordering any draw changes every
// world built after that point, including those the tests pick by seed.
inline Ref<CAMPAIGN> random_world(std::uint32_t seed, std::int32_t w, std::int32_t h) {
    std::mt19937 random(seed);
    // True with probability p. The draw lies in [0, 1), so chance(0) is always false and chance(1)
    // always true.
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; };
    // Both bounds are included: pick(1, 3) gives 1, 2 or 3.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto c = campaign_of(w, h);

    // Countries: majors 1 to 6 of both sides, minors 8 to 20, the neutral 7.
    for (int id = 1; id <= 6; ++id) side(c, id, id % 2 == 1 ? 1 : 2, chance(0.85) ? 100 : 80);
    // Minors take any alignment from 0 to 2, so some are neutral, and their parents, occupier and
    // flags are drawn independently of one another.
    for (int id = 8; id <= 20; ++id) {
        side(c, id, pick(0, 2), chance(0.7) ? 100 : 50);
        // Alignment 2 gets an even major (2, 4 or 6) and any other alignment an odd one (1, 3 or
        // 5). For example, pick(1, 3) = 2 gives parent 4 for alignment 2 and 3 otherwise.
        country(c, id).set_parent_id(country(c, id).alignment() == 2 ? 2 * pick(1, 3) : 2 * pick(1, 3) - 1);
        country(c, id).set_axis_parent_id(2 * pick(1, 3) - 1);
        country(c, id).set_allied_parent_id(2 * pick(1, 3));
        country(c, id).set_surrendered(chance(0.1));
        country(c, id).set_annexed(chance(0.1));
        // Any major may be the occupier, whether or not the minor surrendered.
        country(c, id).set_occupier_id(pick(1, 6));
    }
    for (int id = 1; id <= 20; ++id) {
        country(c, id).set_cooperative(chance(0.85));
        country(c, id).set_max_occupational_efficiency(pick(0, 100));
    }
    // Each ordered pair is drawn on its own, so a war entry can exist in one direction only. The
    // neutral 7 gets no entries, and about one entry in ten holds 99, which is not war.
    for (int a = 1; a <= 20; ++a)
        for (int b = 1; b <= 20; ++b)
            if (a != b && a != 7 && b != 7 && chance(0.25)) at_war(c, a, b, chance(0.9) ? 100 : 99);
    c->set_axis_turn(chance(0.5));
    c->set_rail_resource_supply(chance(0.25));

    // Land and sea: random cells smoothed into islands and lakes.
    std::vector<int> land(static_cast<std::size_t>(w * h));
    for (auto& v : land) v = chance(0.5);
    // Three passes of a majority vote over a window five cells wide and three high, centre
    // included, clipped at the border. Inside, the window holds 15 cells; at a corner it holds 3
    // by 2 = 6. Ties need an even count (12, 10, 8 or 6, all near the border) and are settled by a
    // coin.
    for (int pass = 0; pass < 3; ++pass) {
        // Each pass reads only the previous pass's cells and writes into next, so no update sees a
        // neighbour's update from the same pass.
        std::vector<int> next(land);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int n = 0, count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        n += land[static_cast<std::size_t>(ny * w + nx)];
                        ++count;
                    }
                next[static_cast<std::size_t>(y * w + x)] = 2 * n > count ? 1 : (2 * n == count ? chance(0.5) : 0);
            }
        land = next;
    }
    // The first sixteen entries serve the 4 by 4 zones, so by zone only majors 1 to 6 and minors 8
    // to 12 own land. Countries 13 to 20 and the neutral 7 appear only through the random picks
    // over all 26 entries.
    const int countries[] = {1, 2, 3, 4, 5, 6, 1, 8, 2, 9, 3, 10, 4, 11, 5, 12, 6, 13, 14, 15, 16, 17, 18, 19, 20, 7};
    auto random_flags = [&](double p) {
        std::int32_t e = 0;
        for (int k = 0; k < 16; ++k)
            if (chance(p)) e |= 1 << k;
        return e;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            TILE& t = tile(c, x, y);
            // Column band times 4 plus row band. On 24 by 16, x = 13 and y = 5 give 2 * 4 + 1 = 9,
            // so the owner is countries[9] = 9.
            const int zone = (x * 4 / w) * 4 + (y * 4 / h);
            const int owner = chance(0.9) ? countries[zone] : countries[pick(0, 25)];
            int controller = owner;
            // The controller is redrawn on about 15% of tiles, and the draw can still land on the
            // owner itself.
            if (chance(0.15)) controller = countries[pick(0, 25)];
            t.set_movement_cost(pick(1, 4));
            if (land[static_cast<std::size_t>(y * w + x)]) {
                t.set_type_id(chance(0.25) ? 3 : 1);
                t.set_country_id(owner);
                t.set_control_id(controller);
                // Type 3 land always gets flags; plain land gets them only 15% of the time.
                t.set_edge_id(t.type_id() == 3 ? random_flags(0.3) : (chance(0.15) ? random_flags(0.2) : 0));
            } else {
                // Sea that is not owned gets country and controller 0.
                const bool owned = chance(0.15);
                t.set_type_id(chance(0.08) ? 3 : 2);
                t.set_country_id(owned ? owner : 0);
                t.set_control_id(owned ? controller : 0);
                t.set_edge_id(t.type_id() == 3 || chance(0.1) ? random_flags(0.25) : 0);
            }
        }

    // Resources, units, rails and impassable terrain.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // This is a second pass, so every tile's type and controller are final before anything
            // is placed on it.
            const TILE& t = tile(c, x, y);
            if (chance(0.12)) {
                // Tiles of type 2 get only id 0 and resource type 2. Id 6 is a FORTIFICATION half
                // the time.
                const int id = t.type_id() == 2 ? 0 : pick(0, 7);
                Ref<RESOURCE> r = id == 6 && chance(0.5) ? Ref<RESOURCE>(make_ref<FORTIFICATION>()) : make_ref<RESOURCE>();
                r->set_id(id);
                r->set_type_id(t.type_id() == 2 ? 2 : 1);
                r->set_strength(77);
                c->resource_map()->put_at(r, x, y);
            }
            // A tile with controller 0 gives the unit controller 1.
            if (chance(0.05)) place_unit(c, x, y, t.type_id() == 2 ? 2 : 1, t.type_id() == 2 ? 14 : 1, t.control_id() == 0 ? 1 : t.control_id());
            if (t.type_id() != 2 && chance(0.6)) {
                auto rail = make_ref<TERRAIN>();
                rail->set_id(12);
                // Rails keep only the low eight of the sixteen flag bits.
                rail->set_edge_id(random_flags(0.5) & 0xFF);
                c->rail_map()->put_at(rail, x, y);
            }
            if (t.type_id() == 1 && chance(0.05)) {
                auto mountain = make_ref<TERRAIN>();
                mountain->set_id(6);
                mountain->set_movement_cost(-1);
                c->terrain_map()->put_at(mountain, x, y);
            }
        }

    // Rule records and the majors' centres.
    for (int kind = 1; kind <= 7; ++kind) {
        auto r = make_ref<RESOURCE_STRUCT>();
        // Even kinds get 5 and odd kinds get 10 - kind % 3, so kinds 1, 3, 5 and 7 give 9, 10, 8
        // and 9.
        r->set_max_strength(kind % 2 == 0 ? 5 : 10 - kind % 3);
        c->resource_list()->extend(r);
    }
    // Centres mostly on land the major controls.
    auto land_position = [&](int controller) {
        for (int tries = 0; tries < 400; ++tries) {
            const int x = pick(0, w - 1), y = pick(0, h - 1);
            if (tile(c, x, y).type_id() != 2 && (tries > 300 || tile(c, x, y).control_id() == controller))
                return at(x, y);
        }
        return at(0, 0);
    };
    for (int id = 1; id <= 6; ++id) {
        if (chance(0.9)) country(c, id).capitals_list()->extend(land_position(id));
        for (int k = pick(0, 3); k > 0; --k) country(c, id).industrial_centers_list()->extend(land_position(id));
        for (int k = pick(0, 3); k > 0; --k) country(c, id).supply_centers_list()->extend(land_position(id));
        // A capital exists only 90% of the time, hence the emptiness check before reusing it as a
        // supply centre.
        if (chance(0.3) && !country(c, id).capitals_list()->is_empty())
            country(c, id).supply_centers_list()->extend(country(c, id).capitals_list()->first());
    }
    for (int k = pick(0, 2); k > 0; --k) {
        auto positions = LINKED_LIST<Ref<Object>>::make();
        for (int n = pick(1, 4); n > 0; --n) positions->extend(land_position(0));
        auto event = RESOURCE_EVENT::make(positions, STRING_8::make("e"), STRING_8::make(""), STRING_8::make(""),
                                          STRING_8::make(""), 0, chance(0.8), 0, 0, 0, 1,
                                          chance(0.7) ? DATE::make(1940, 1, 1) : DATE::make(1939, 1, 1), nullptr,
                                          nullptr, nullptr, nullptr);
        c->resource_event_list()->extend(event);
    }
    return c;
}

}  // namespace engine_test
