// Speed of the engine's map computations on the largest map a campaign
// allows (512 by 256 tiles) and on a quarter of it: the seven connection
// maps, a convoy leg that has to sail round a long wall of land, map control
// and the initial resource strengths of both sides. The connection maps and
// the convoy legs are measured both on a campaign left as it is and after a
// one-tile edit, which makes them read the campaign again.
#include <benchmark/benchmark.h>

#include <random>

#include "../bench_size.hpp"
#include "engine/game.hpp"
#include "model/records/campaign.hpp"
#include "model/records/map_object.hpp"
#include "model/records/resource_struct.hpp"
#include "model/records/unit.hpp"

namespace {

using namespace model;

// Islands and lakes from smoothed noise, coasts of land and water tiles with
// coastline flags, the land split among majors and minors of both sides,
// resources, units and rails; and down the middle a wall of land from the top
// to near the bottom, so that a convoy from one side of it to the other has
// to sail round its end.
Ref<CAMPAIGN> world(std::int32_t w, std::int32_t h) {
    std::mt19937 random(12345);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; };
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) {
        auto c = COUNTRY::make(id, id <= 6 ? 1 + (id + 1) % 2 : (id == 7 ? 0 : 1 + id % 2));
        c->set_parent_id(id <= 6 ? id : 1 + id % 2);
        c->set_mobilization(id == 7 ? 0 : 100);
        c->set_cooperative(true);
        c->set_max_occupational_efficiency(60);
        countries->put(c, id);
    }
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            if ((a + b) % 2 == 1) countries->item(a)->belligerence_list()->extend(BELLIGERENCE_STRUCT::make(b, 100));
    auto om = [&] { return MAP<Ref<GAME_OBJECT>>::make(w, h); };
    auto im = [&] { return MAP<std::int32_t>::make(w, h); };
    auto c = CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                            MAP<Ref<MAP_TEXT>>::make(w, h), im(), im(), im(), im(), im(), im(),
                            MAP<Ref<PLAN_EVENT>>::make(w, h), MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(w, h),
                            DATE::make(1939, 9, 1), DATE::make(1939, 9, 1), DATE::make(1945, 12, 31),
                            STRING_8::make("bench"), STRING_8::make(""), STRING_8::make(""), MAP_POSITION::make(0, 0));
    for (int kind = 1; kind <= 7; ++kind) {
        auto r = make_ref<RESOURCE_STRUCT>();
        r->set_max_strength(kind % 2 ? 10 : 5);
        c->resource_list()->extend(r);
    }

    std::vector<int> land(static_cast<std::size_t>(w * h));
    for (auto& v : land) v = chance(0.45);
    for (int pass = 0; pass < 4; ++pass) {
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
                next[static_cast<std::size_t>(y * w + x)] = 2 * n > count;
            }
        land = next;
    }
    // The wall, and open water along both sides of it.
    const int wall = w / 2;
    for (int y = 0; y < h; ++y)
        for (int x = wall - 6; x <= wall + 7; ++x) land[static_cast<std::size_t>(y * w + x)] = 0;
    for (int y = 0; y < h - 6; ++y)
        for (int x = wall; x <= wall + 1; ++x) land[static_cast<std::size_t>(y * w + x)] = 1;

    const int owners[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 7};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto t = make_ref<TILE>();
            const int owner = owners[((x * 6 / w) * 3 + (y * 3 / h)) % 11];
            t->set_movement_cost(1 + static_cast<int>(random() % 3));
            const bool in_wall = x >= wall && x <= wall + 1 && y < h - 6;
            if (land[static_cast<std::size_t>(y * w + x)]) {
                const bool coast = !in_wall && chance(0.2);
                t->set_type_id(coast ? 3 : 1);
                t->set_country_id(owner);
                t->set_control_id(chance(0.05) ? owners[random() % 11] : owner);
                if (coast) t->set_edge_id(static_cast<std::int32_t>(random() & 0x0F0F));
            } else {
                t->set_type_id(2);
            }
            c->tile_map()->put_at(t, x, y);
            if (t->type_id() != 2 && chance(0.02)) {
                auto r = make_ref<RESOURCE>();
                r->set_id(static_cast<std::int32_t>(random() % 8));
                r->set_type_id(1);
                c->resource_map()->put_at(r, x, y);
            }
            if (t->type_id() != 2 && chance(0.01))
                c->unit_map()->put_at(UNIT::make(1, 1, t->control_id(), t->control_id(), 0, 1), x, y);
            if (t->type_id() != 2 && chance(0.5)) {
                auto rail = make_ref<TERRAIN>();
                rail->set_edge_id(0xFF);
                c->rail_map()->put_at(rail, x, y);
            }
        }
    for (int id = 1; id <= 6; ++id)
        for (int k = 0; k < 8; ++k) {
            const int x = static_cast<int>(random() % static_cast<unsigned>(w));
            const int y = static_cast<int>(random() % static_cast<unsigned>(h));
            auto list = k == 0 ? c->country_array()->item(id)->capitals_list()
                               : c->country_array()->item(id)->industrial_centers_list();
            list->extend(MAP_POSITION::make(x, y));
        }
    return c;
}

struct Fixture {
    explicit Fixture(std::int32_t w, std::int32_t h) : campaign(world(w, h)) {
        game.make(campaign, engine::OPTIONS::make(), "/nonexistent\\");
    }
    Ref<CAMPAIGN> campaign;
    engine::GAME game{engine::EngineServices{nullptr, [](const std::string&) {}}};
};

std::int32_t width_of(const benchmark::State& state) { return static_cast<std::int32_t>(state.range(0)); }

// A one-tile edit, which the next computation must see: the movement cost of
// a corner tile goes back and forth.
void edit_one_tile(Fixture& f) {
    auto& corner = static_cast<TILE&>(*f.campaign->tile_map()->item_at(0, 0));
    corner.set_movement_cost(corner.movement_cost() == 1 ? 2 : 1);
}

void seven_connection_maps(engine::GAME& game) {
    game.calculate_land_connection_map_without_neutral_tiles();
    game.calculate_land_connection_map_with_neutral_tiles();
    game.calculate_land_connection_map_with_full_mobilization();
    game.calculate_land_connection_map_without_enemy_tiles();
    game.calculate_naval_connection_map_without_blocking_tiles_and_ports();
    game.calculate_naval_connection_map_with_blocking_tiles();
    game.calculate_naval_connection_map_with_blocking_tiles_and_ports();
}

// The seven maps again and again on a campaign nobody edits: the reading of
// the campaign is taken once and kept.
void connection_maps(benchmark::State& state) {
    Fixture f(width_of(state), width_of(state) / 2);
    for (auto _ : state) seven_connection_maps(f.game);
    state.counters["tiles"] = static_cast<double>(width_of(state)) * (width_of(state) / 2);
}

// The seven maps after an edit: the first reads the campaign, the other six
// share its reading.
void connection_maps_after_edit(benchmark::State& state) {
    Fixture f(width_of(state), width_of(state) / 2);
    for (auto _ : state) {
        edit_one_tile(f);
        seven_connection_maps(f.game);
    }
}

// Engine set-up, which builds all seven maps from one reading of the campaign
// (and creates the work maps).
void engine_set_up(benchmark::State& state) {
    Fixture f(width_of(state), width_of(state) / 2);
    for (auto _ : state) f.game.make(f.campaign, engine::OPTIONS::make(), "/nonexistent\\");
}

// A leg and its walk back, the edge list dropped after it; with `edit`, a
// one-tile edit before each, so that every leg reads the campaign afresh;
// with `wide`, tiles whose movement costs do not fit the search's compact
// cells (the same costs times 1000), so that it runs on its wide cells.
void convoy_legs(benchmark::State& state, bool edit, bool wide = false) {
    const std::int32_t w = width_of(state), h = w / 2;
    Fixture f(w, h);
    if (wide)
        for (const auto& tile : f.campaign->tile_map()->items()) {
            auto& t = static_cast<TILE&>(*tile);
            t.set_movement_cost(t.movement_cost() * 1000);
        }
    // From one side of the wall to the other, near the top: round its foot.
    auto start = MAP_POSITION::make(w / 2 - 4, 2), end = MAP_POSITION::make(w / 2 + 5, 2);
    std::size_t route = 0, taken = 0;
    for (auto _ : state) {
        if (edit) edit_one_tile(f);
        auto edges = f.game.calculate_naval_convoy_path_list(*start, *end);
        auto path = f.game.calculate_shortest_path(*start, *end, *edges);
        route = static_cast<std::size_t>(path->count());
        taken = static_cast<std::size_t>(edges->count());
        benchmark::DoNotOptimize(path);
    }
    state.counters["route"] = static_cast<double>(route);
    state.counters["taken"] = static_cast<double>(taken);
}

// The leg alone, as the editor's convoy routes take it: the search and its
// walk back, without the edge list's objects.
void convoy_leg_without_edge_list(benchmark::State& state) {
    const std::int32_t w = width_of(state), h = w / 2;
    Fixture f(w, h);
    auto start = MAP_POSITION::make(w / 2 - 4, 2), end = MAP_POSITION::make(w / 2 + 5, 2);
    std::size_t route = 0;
    for (auto _ : state) {
        auto path = f.game.calculate_naval_convoy_leg(*start, *end);
        route = static_cast<std::size_t>(path->count());
        benchmark::DoNotOptimize(path);
    }
    state.counters["route"] = static_cast<double>(route);
}

void convoy_leg(benchmark::State& state) { convoy_legs(state, false); }
void convoy_leg_after_edit(benchmark::State& state) { convoy_legs(state, true); }
void convoy_leg_wide_cells(benchmark::State& state) { convoy_legs(state, false, true); }

void map_control(benchmark::State& state) {
    Fixture f(width_of(state), width_of(state) / 2);
    for (auto _ : state) f.game.calculate_and_clean_map_control();
}

void resource_strength(benchmark::State& state) {
    Fixture f(width_of(state), width_of(state) / 2);
    f.campaign->set_rail_resource_supply(state.range(1) != 0);
    for (auto _ : state) {
        f.game.calculate_initial_axis_resource_strength();
        f.game.calculate_initial_allied_resource_strength();
    }
}

}  // namespace

using bench::bench_size;

BENCHMARK(connection_maps)->Arg(bench_size(256))->Arg(bench_size(512))->Unit(benchmark::kMillisecond);
BENCHMARK(connection_maps_after_edit)->Arg(bench_size(256))->Arg(bench_size(512))->Unit(benchmark::kMillisecond);
BENCHMARK(engine_set_up)->Arg(bench_size(256))->Arg(bench_size(512))->Unit(benchmark::kMillisecond);
BENCHMARK(convoy_leg)->Arg(bench_size(256))->Arg(bench_size(512))->Unit(benchmark::kMillisecond);
BENCHMARK(convoy_leg_without_edge_list)->Arg(bench_size(256))->Arg(bench_size(512))->Unit(benchmark::kMillisecond);
BENCHMARK(convoy_leg_after_edit)->Arg(bench_size(256))->Arg(bench_size(512))->Unit(benchmark::kMillisecond);
BENCHMARK(convoy_leg_wide_cells)->Arg(bench_size(512))->Unit(benchmark::kMillisecond);
BENCHMARK(map_control)
    ->Arg(bench_size(128))
    ->Arg(bench_size(256))
    ->Arg(bench_size(384))
    ->Arg(bench_size(512))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(resource_strength)
    ->Args({bench_size(128), 0})
    ->Args({bench_size(256), 0})
    ->Args({bench_size(384), 0})
    ->Args({bench_size(512), 0})
    ->Args({bench_size(512), 1})
    ->Unit(benchmark::kMillisecond);
