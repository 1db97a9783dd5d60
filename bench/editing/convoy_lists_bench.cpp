// The convoy lists on the largest campaign (bench/model/largest_campaign.hpp),
// with 50 convoy events of two waypoints each sailing the campaign's
// north-south sea lanes.
//
// Goal: the pair of rebuilds under 16 ms when nothing the routes read has
// changed since the last rebuild. The cold figure (every leg searched, as on
// Open) is reported beside it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../model/largest_campaign.hpp"
#include "document/convoy_lists.hpp"
#include "engine/game.hpp"
#include "model/events/convoy_event.hpp"

using namespace model;
using bench_campaign::campaign;

namespace {

std::int32_t owner(std::int32_t x, std::int32_t y) {
    return static_cast<const TILE&>(*campaign()->tile_map()->item_at(x, y)).country_id();
}
std::int32_t alignment(std::int32_t id) { return campaign()->country_array()->item(id)->alignment(); }

// 50 convoys, each down an odd column (water from top to bottom) between
// ports of two countries of one side, through two waypoints; as many
// different senders as the sides hold, so that most convoys get a route.
void add_convoys(const Ref<CAMPAIGN>& c) {
    const std::int32_t height = bench_campaign::height;
    std::vector<bool> sending(66, false);
    std::int32_t x = 1;
    for (std::int32_t i = 0; i < bench::bench_size(50); ++i, x += 10) {
        std::int32_t from = 5, to = height - 6;
        const std::int32_t last_from = bench::bench_size(60);
        while (from < last_from &&
               (alignment(owner(x, from)) == 0 || sending[static_cast<std::size_t>(owner(x, from))]))
            ++from;
        if (from == last_from) from = 5;
        while (alignment(owner(x, from)) == 0) ++from;
        while (alignment(owner(x, to)) != alignment(owner(x, from))) --to;
        sending[static_cast<std::size_t>(owner(x, from))] = true;
        auto e = make_ref<CONVOY_EVENT>();
        e->set_flag(true);
        e->set_country_id(owner(x, from));
        e->set_transfer_id(owner(x, to));
        e->set_source_position(MAP_POSITION::make(x, from));
        e->set_destination_position(MAP_POSITION::make(x, to));
        auto waypoints = LINKED_LIST<Ref<Object>>::make();
        waypoints->extend(MAP_POSITION::make(x, from + (to - from) / 3));
        waypoints->extend(MAP_POSITION::make(x, from + 2 * (to - from) / 3));
        e->set_list(waypoints);
        c->convoy_event_list()->extend(e);
    }
}

engine::GAME& game() {
    static const std::unique_ptr<engine::GAME> g = [] {
        auto made = std::make_unique<engine::GAME>(
            engine::EngineServices{[] { return engine::LocalTime{2010, 4, 22, 14, 5, 9}; }, [](const std::string&) {}});
        add_convoys(campaign());
        made->make(campaign(), engine::OPTIONS::make(), "/nonexistent\\");
        return made;
    }();
    return *g;
}

std::int32_t routes_laid(engine::GAME& g) {
    std::int32_t n = 0;
    for (const auto& list : {g.active_convoy_event_path_list(), g.inactive_convoy_event_path_list()})
        for (const auto& route : list->items()) n += route->is_empty() ? 0 : 1;
    return n;
}

void BM_ConvoyListsUnchanged(benchmark::State& state) {
    engine::GAME& g = game();
    document::handle_convoy_event_lists(g);
    for (auto _ : state) document::handle_convoy_event_lists(g);
    state.counters["routes"] = routes_laid(g);
}
BENCHMARK(BM_ConvoyListsUnchanged)->Unit(benchmark::kMillisecond);

// Every rebuild after an edit elsewhere on the map: all legs searched again.
void BM_ConvoyListsCold(benchmark::State& state) {
    engine::GAME& g = game();
    auto& far_tile = static_cast<TILE&>(*campaign()->tile_map()->item_at(0, 0));
    for (auto _ : state) {
        far_tile.set_index(far_tile.index());
        document::handle_convoy_event_lists(g);
    }
    state.counters["routes"] = routes_laid(g);
}
BENCHMARK(BM_ConvoyListsCold)->Unit(benchmark::kMillisecond);

}  // namespace
