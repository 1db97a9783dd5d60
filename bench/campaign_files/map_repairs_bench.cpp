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
        campaign_files::run_repairs(campaign_files::EditKind::tile_drawn, *made.game, {width, height, false});
        campaign_files::verify_integrity_of_tile_map(*made.game, width, height);
        for (std::int32_t id = 1; id <= 65; ++id) {
            COUNTRY& c = *made.campaign->country_array()->item(id);
            if (c.capitals_list()->is_empty()) c.capitals_list()->extend(MAP_POSITION::make(1, 1));
        }
        return made;
    }();
    return r;
}

// How many units stand on the map the repairs walk.
double units_on_map(const CAMPAIGN& c) {
    double n = 0;
    for (const auto& u : c.unit_map()->items()) n += u ? 1 : 0;
    return n;
}

void full_repair(benchmark::State& state) {
    Repaired& r = repaired();
    const std::uint64_t before = model::edit_revision();
    for (auto _ : state) campaign_files::run_repairs(campaign_files::EditKind::tile_drawn, *r.game, {width, height, false});
    state.counters["edits"] = static_cast<double>(model::edit_revision() - before);
    state.counters["units"] = units_on_map(*r.campaign);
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

// The query's longest walk: every tile but the last belongs to the neutral
// country, and the last one's owner has a capital.
void country_capitals_verified_whole_map(benchmark::State& state) {
    static const Ref<CAMPAIGN> c = [] {
        Ref<CAMPAIGN> made = CAMPAIGN::make(
            campaign()->country_array(), ObjectMap::make(width, height), ObjectMap::make(1, 1),
            ObjectMap::make(1, 1), ObjectMap::make(1, 1), ObjectMap::make(1, 1), ObjectMap::make(1, 1),
            ObjectMap::make(1, 1), ObjectMap::make(1, 1), ObjectMap::make(1, 1), ObjectMap::make(1, 1),
            ObjectMap::make(1, 1), MAP<Ref<MAP_TEXT>>::make(1, 1), IntegerMap::make(1, 1), IntegerMap::make(1, 1),
            IntegerMap::make(1, 1), IntegerMap::make(1, 1), IntegerMap::make(1, 1), IntegerMap::make(1, 1),
            MAP<Ref<PLAN_EVENT>>::make(1, 1), MAP<Ref<Positions>>::make(1, 1), DATE::make(1939, 9, 1),
            DATE::make(1939, 9, 1), DATE::make(1945, 12, 31), text(""), text(""), text(""), MAP_POSITION::make(0, 0));
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x) {
                auto tile = make_ref<TILE>();
                tile->set_type_id(1);
                tile->set_country_id(x == width - 1 && y == height - 1 ? 1 : 7);
                made->tile_map()->put_at(tile, x, y);
            }
        return made;
    }();
    for (auto _ : state) benchmark::DoNotOptimize(campaign_files::country_capitals_verified(*c, width, height));
}
BENCHMARK(country_capitals_verified_whole_map)->Unit(benchmark::kMillisecond);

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
    for (auto _ : state)
        campaign_files::run_repairs(campaign_files::EditKind::resource_drawn, *r.game, {width, height, false});
}
BENCHMARK(centre_repair)->Unit(benchmark::kMillisecond);

}  // namespace
