/*
 * Lowers each unit's three levels to the research levels of the country whose research it uses,
 * then has the engine rebuild the unit's values and cost. levels_above_research is the shared
 * walk: it takes each level's technology from the engine, reads the research country's level array
 * and hands every level above its bound to a callback. lower_levels writes the bound through that
 * callback, and levels_within_research only notes whether any level was above.
 * unit_research_values_run lowers and rebuilds the units of the map and of the production queues.
 */
#include "campaign_files/unit_research_values.hpp"

#include <array>

#include "campaign_files/unit_changes.hpp"
#include "campaign_files/unit_table_integrity.hpp"
#include "campaign_files/unit_walk.hpp"
#include "engine/unit_research.hpp"
#include "model/unit_rules.hpp"
#include "model/records/research.hpp"

namespace campaign_files {

using namespace unit_walk;
using model::UNIT;

namespace {

// Calls lower(i, held, bound) for each of the unit's levels above the
// research of its research country. The technology bounding each level is
// the engine's (engine::level_technology), so the check lowers exactly the
// levels that the rebuild following it reads.
template <class Lower>
void levels_above_research(const model::CAMPAIGN& campaign, const UNIT& u, Lower&& lower) {
    std::array<std::int32_t, 3> technology{};
    for (int i = 0; i < 3; ++i)
        technology[static_cast<std::size_t>(i)] = engine::level_technology(u.id(), i + 1);
    // A unit with no technology for any level returns here, before its country's research record
    // is needed.
    if (technology == std::array<std::int32_t, 3>{-1, -1, -1}) return;
    const auto& research = country(campaign, research_country_of(campaign, u.country_id())).research();
    if (!research) fail("a country has no research record");
    const auto& levels = layer(research->level_array(), "a country has no research levels");
    const std::int32_t held[3] = {u.level_1(), u.level_2(), u.level_3()};
    for (int i = 0; i < 3; ++i) {
        const std::int32_t t = technology[static_cast<std::size_t>(i)];
        if (t < 0) continue;
        const std::int32_t bound = levels.item(t);
        if (held[i] > bound) lower(i, held, bound);
    }
}

// Lowers the unit's levels to the research of its research country.
void lower_levels(const model::CAMPAIGN& campaign, UNIT& u) {
    levels_above_research(campaign, u, [&](int i, const std::int32_t* held, std::int32_t bound) {
        switch (i) {
        case 0:
            // The picture index moves by the same amount as the level: index 12, held 5, bound 3
            // gives index 10.
            if (model::picture_follows_level_1(u.id())) u.set_index(bound + (u.index() - held[0]));
            u.set_level_1(bound);
            break;
        case 1:
            u.set_level_2(bound);
            break;
        default:
            u.set_level_3(bound);
            break;
        }
    });
}

}  // namespace

std::int32_t research_country_of(const model::CAMPAIGN& campaign, std::int32_t country_id) {
    // A major country is its own research country; any other is answered by the engine.
    if (country_id >= first_country && country_id <= last_major) return country_id;
    return engine::research_country_id(country_id, country(campaign, country_id));
}

bool levels_within_research(const model::CAMPAIGN& campaign, const UNIT& u) {
    bool within = true;
    levels_above_research(campaign, u, [&](int, const std::int32_t*, std::int32_t) { within = false; });
    return within;
}

namespace {
// Only the address of this variable serves as the key of the kept work; its value is never read.
const char research_key = 0;
}  // namespace

void verify_integrity_of_unit_research_values(engine::GAME& game) {
    UnitRebuilds rebuilds(game);
    verify_integrity_of_unit_research_values_sharing(game, rebuilds);
}

void verify_integrity_of_unit_research_values_sharing(engine::GAME& game, UnitRebuilds& rebuilds) {
    // The follower's kept work is looked up only when a list of cells is passed; a null list means
    // a whole run.
    run_followed(game, &research_key, false, [&](const std::vector<std::size_t>* cells) {
        unit_research_values_run(game, rebuilds, cells, cells ? UnitChanges::of(game, &research_key) : nullptr);
    });
}

void unit_research_values_run(engine::GAME& game, UnitRebuilds& rebuilds, const std::vector<std::size_t>* cells,
                              const UnitChanges* follower,
                              const std::unordered_set<const model::UNIT*>* passed_over) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    auto visit = [&](UNIT& u) {
        // A plain transport on the map is passed over, and an amphibious one is rebuilt with a
        // base of zero rather than having its cost settled.
        if (u.id() == unit_type::transport) return;
        if (passed_over && passed_over->count(&u)) return;
        lower_levels(campaign, u);
        if (u.id() == unit_type::amphibious_transport)
            rebuilds.rebuild(u, false, false, 0);
        else
            settle_unit_cost(game, rebuilds, u);
    };
    for_each_checked_unit(game, rebuilds, cells, follower, visit, [&](UNIT& u) {
        lower_levels(campaign, u);
        if (model::transport_type(u.id())) {
            // A transport has no base cost in the tables: its own cost stands
            // as its base, kept as it is.
            rebuilds.rebuild(u, false, false, u.cost());
            return;
        }
        settle_unit_cost(game, rebuilds, u);
    });
}

}  // namespace campaign_files
