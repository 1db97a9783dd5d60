// A small land campaign for the unit and rule checks: every country holds
// combat target defaults for every unit type, base costs and a research
// record; an engine is made for it.
#pragma once

#include "engine/fixture.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/records/production_struct.hpp"
#include "model/records/research.hpp"
#include "model/records/unit_build_struct.hpp"
#include "support/combat_target_defaults.hpp"

namespace campaign_files::testing {

using namespace engine_test;

// Owns a 6-by-6 campaign and the engine built on it; c is declared before e, so the campaign
// exists when the constructor body fills it.
struct UnitCampaign {
    Ref<CAMPAIGN> c = campaign_of(6, 6);
    std::unique_ptr<Engine> e;

    // Fills every country's records before making the engine, so the engine is built on the
    // finished campaign.
    UnitCampaign() {
        draw(c, {"LLLLLL", "LLLLLL", "LLLLLL", "LLLLLL", "LLLLLL", "LLLLLL"});
        for (std::int32_t id = 1; id <= 65; ++id) {
            auto defaults = test_support::combat_target_defaults();
            country(c, id).set_combat_target_info(defaults);
            for (std::int32_t t = 0; t <= 19; ++t) set_base_cost(id, t, 100);
        }
        e = std::make_unique<Engine>(c);
    }

    engine::GAME& game() { return *e->game; }
    RESEARCH& research(std::int32_t id) { return *country(c, id).research(); }
    // Stores the cost encoded in the type slot of the cost array; the constructor puts 100 in
    // slots 0 to 19 for each of the 65 countries.
    void set_base_cost(std::int32_t id, std::int32_t type, std::int32_t cost) {
        country(c, id).unit_build_info()->cost_array()->put(E::encoded_integer(cost), type);
    }
    // Writes the level as given, without the encoding the costs get.
    void set_research(std::int32_t id, std::int32_t technology, std::int32_t level) {
        research(id).level_array()->put(level, technology);
    }

    // Makes a unit with owner passed for two arguments and an empty combat target record; it sits
    // nowhere until place or queue puts it somewhere.
    template <class U = UNIT>
    Ref<U> unit(std::int32_t type_id, std::int32_t type, std::int32_t owner) {
        auto u = U::make(type_id, type, owner, owner, 0, 1);
        u->set_combat_target_info(COMBAT_TARGET_STRUCT::make());
        return u;
    }
    template <class U = UNIT>
    Ref<U> place(std::int32_t x, std::int32_t y, std::int32_t type_id, std::int32_t type, std::int32_t owner) {
        auto u = unit<U>(type_id, type, owner);
        c->unit_map()->put_at(u, x, y);
        return u;
    }
    // The unit goes only into the country's production list, at map position (0, 0), not onto the
    // unit map.
    template <class U = UNIT>
    Ref<U> queue(std::int32_t country_id, std::int32_t type_id, std::int32_t type) {
        auto u = unit<U>(type_id, type, country_id);
        country(c, country_id).production_list()->extend(
            PRODUCTION_STRUCT::make(u, DATE::make(1940, 1, 1), false, MAP_POSITION::make(0, 0)));
        return u;
    }
};

}  // namespace campaign_files::testing
