// The repairs that run after every tile click, on the largest campaign: the
// full repair, the tile map's repair and the capital query, each on a map
// that an earlier run has already brought into line (the state a click
// leaves behind), so that what is timed is the walk itself.
#include <benchmark/benchmark.h>

#include <memory>

#include "../model/largest_campaign.hpp"
#include "campaign_files/map_repairs.hpp"
#include "engine/game.hpp"
#include "model/deep.hpp"

namespace {

using namespace bench_campaign;

struct Repaired {
    Ref<CAMPAIGN> campaign;
    std::unique_ptr<engine::GAME> game;
};

// The largest campaign after one full repair and one tile map repair, with
// a capital given back to every country that lost its own.
Repaired& repaired() {
    static Repaired r = [] {
        Repaired made;
        made.campaign = deep_copy(campaign());
        made.game = std::make_unique<engine::GAME>();
        made.game->make(made.campaign, engine::OPTIONS::make(), "/nowhere/");
        campaign_files::full_repair(*made.game, width, height);
        campaign_files::verify_integrity_of_tile_map(*made.game, width, height);
        for (std::int32_t id = 1; id <= 65; ++id) {
            COUNTRY& c = *made.campaign->country_array()->item(id);
            if (c.capitals_list()->is_empty()) c.capitals_list()->extend(MAP_POSITION::make(1, 1));
        }
        return made;
    }();
    return r;
}

void full_repair(benchmark::State& state) {
    Repaired& r = repaired();
    for (auto _ : state) campaign_files::full_repair(*r.game, width, height);
}
BENCHMARK(full_repair)->Unit(benchmark::kMillisecond);

void verify_integrity_of_tile_map(benchmark::State& state) {
    Repaired& r = repaired();
    for (auto _ : state) campaign_files::verify_integrity_of_tile_map(*r.game, width, height);
}
BENCHMARK(verify_integrity_of_tile_map)->Unit(benchmark::kMillisecond);

void country_capitals_verified(benchmark::State& state) {
    Repaired& r = repaired();
    for (auto _ : state) benchmark::DoNotOptimize(campaign_files::country_capitals_verified(*r.campaign, width, height));
}
BENCHMARK(country_capitals_verified)->Unit(benchmark::kMillisecond);

// The parts of the full repair, to see where its time goes.
void layer_checks(benchmark::State& state) {
    Repaired& r = repaired();
    for (auto _ : state) {
        campaign_files::verify_integrity_of_river_map(*r.campaign, width, height);
        campaign_files::verify_integrity_of_terrain_map(*r.campaign, width, height);
        campaign_files::verify_integrity_of_road_map(*r.campaign, width, height);
        campaign_files::verify_integrity_of_rail_map(*r.campaign, width, height);
        campaign_files::verify_integrity_of_resource_map(*r.campaign, width, height);
        campaign_files::verify_integrity_of_weather_map(*r.campaign, width, height);
    }
}
BENCHMARK(layer_checks)->Unit(benchmark::kMillisecond);

void unit_map(benchmark::State& state) {
    Repaired& r = repaired();
    for (auto _ : state) campaign_files::verify_integrity_of_unit_map(*r.game, width, height);
}
BENCHMARK(unit_map)->Unit(benchmark::kMillisecond);

void centre_repair(benchmark::State& state) {
    Repaired& r = repaired();
    for (auto _ : state) campaign_files::centre_repair(*r.campaign, width, height);
}
BENCHMARK(centre_repair)->Unit(benchmark::kMillisecond);

}  // namespace
