#include "campaign_files/rule_table_integrity.hpp"

#include <optional>
#include <vector>

#include "campaign_files/unit_walk.hpp"
#include "model/records/map_object.hpp"
#include "model/records/research.hpp"

namespace campaign_files {

using namespace unit_walk;

namespace {

constexpr std::int32_t first_costed_terrain = 1;
constexpr std::int32_t last_costed_terrain = 10;
constexpr std::int32_t maximum_experience_entry = 12;
constexpr std::int32_t anti_aircraft_radar = 12;

// Calls visit(x, y) for every tile, rows in the outer loop.
template <class Visit>
void for_each_tile(const engine::GAME& game, Visit&& visit) {
    const std::int32_t w = game.map_width(), h = game.map_height();
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) visit(x, y);
}

}  // namespace

void verify_integrity_of_movement_cost_values(engine::GAME& game) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    const auto& terrain = layer(campaign.terrain_map(), "the campaign has no terrain map");
    const auto& costs = layer(campaign.movement_cost_list(), "the campaign has no movement cost table");
    // The table's entries, read when first needed.
    std::optional<std::int32_t> entry[last_costed_terrain + 1];
    for_each_tile(game, [&](std::int32_t x, std::int32_t y) {
        auto* t = as<model::TERRAIN>(terrain.item_at(x, y));
        if (!t || t->id() < first_costed_terrain || t->id() > last_costed_terrain) return;
        std::optional<std::int32_t>& known = entry[t->id()];
        if (!known) known = costs.i_th(t->id());
        const std::int32_t cost = *known;
        if (t->movement_cost() != cost) t->set_movement_cost(cost);
    });
}

void verify_integrity_of_combat_values(engine::GAME& game) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    const float maximum =
        layer(campaign.combat_list(), "the campaign has no combat table").i_th(maximum_experience_entry);
    for_each_map_unit(game, [&](model::UNIT& u) {
        if (maximum < u.experience()) u.set_experience(maximum);
    });
}

void verify_integrity_of_resource_research_values(engine::GAME& game) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    const auto& tiles = layer(campaign.tile_map(), "the campaign has no tile map");
    const auto& resources = layer(campaign.resource_map(), "the campaign has no resource map");
    // Each controller's bound, read when first needed.
    std::vector<std::optional<std::int32_t>> bounds(last_country + 1);
    const std::int32_t w = game.map_width();
    for_each_tile(game, [&](std::int32_t x, std::int32_t y) {
        // The records of a map lie apart: ask for those a few cells ahead.
        if (x + fetch_distance < w) {
            fetch_ahead(resources.item_at(x + fetch_distance, y).get());
            fetch_ahead(tiles.item_at(x + fetch_distance, y).get());
        }
        auto* r = as<model::RESOURCE>(resources.item_at(x, y));
        if (!r) return;
        const auto* tile = as<model::TILE>(tiles.item_at(x, y));
        if (!tile) fail("a tile with a resource holds no tile record");
        // The sea has no research to bound a level by.
        const std::int32_t k = tile->control_id();
        if (k == 0) return;
        std::optional<std::int32_t>* known =
            k > 0 && k <= last_country ? &bounds[static_cast<std::size_t>(k)] : nullptr;
        if (!known || !*known) {
            const auto& research = country(campaign, k).research();
            if (!research) fail("a country has no research record");
            const std::int32_t bound =
                layer(research->level_array(), "a country has no research levels").item(anti_aircraft_radar);
            if (!known) {
                if (r->level() > bound) r->set_level(bound);
                return;
            }
            *known = bound;
        }
        if (r->level() > **known) r->set_level(**known);
    });
}

}  // namespace campaign_files
