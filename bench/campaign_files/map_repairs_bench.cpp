// The repairs that run after every tile click, on the largest campaign: the
// full repair, the tile map's repair and the capital query, each on a map
// that an earlier run has already brought into line (the state a click
// leaves behind), so that what is timed is the walk itself.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "../model/largest_campaign.hpp"
#include "campaign_files/follow_path.hpp"
#include "campaign_files/map_repairs.hpp"
#include "campaign_files/unit_map_integrity.hpp"
#include "engine/game.hpp"
#include "model/deep.hpp"
#include "model/journal.hpp"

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

// The largest campaign, repaired, whose tile records each lie on two cells:
// the tile of every cell of the map's west half lies on the cell half the
// map's width east of it too. In a journal with a kept state, as the open
// campaign is in the editor, so that the unit map's repair follows the
// touched cells.
struct PairedTiles {
    PairedTiles() : campaign(deep_copy(repaired().campaign)), game(std::make_unique<engine::GAME>()) {
        ObjectMap& tiles = *campaign->tile_map();
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width / 2; ++x) tiles.put_at(tiles.item_at(x, y), x + width / 2, y);
        game->make(campaign, engine::OPTIONS::make(), "/nowhere/");
        campaign_files::verify_integrity_of_unit_map(*game, width, height);
        for (std::int32_t k = 0; k < 64; ++k)
            cells.emplace_back(1 + (k * 37) % (width / 2 - 2), 1 + (k * 53) % (height - 2));
    }
    ChangeJournal journal;  // made first: it outlives the campaign
    Ref<CAMPAIGN> campaign;
    std::unique_ptr<engine::GAME> game;
    JournalState kept;
    // The 64 cells the edits touch, spread over the west half.
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;
};

PairedTiles& paired_tiles() {
    static PairedTiles p;
    return p;
}

// The unit map's repair walking the whole paired campaign: what a follow
// must never cost more than.
void unit_map_paired_tiles(benchmark::State& state) {
    PairedTiles& p = paired_tiles();
    for (auto _ : state) campaign_files::verify_integrity_of_unit_map(*p.game, width, height);
}
BENCHMARK(unit_map_paired_tiles)->Unit(benchmark::kMillisecond);

// The unit map's repair following an edit of the 64 cells' tiles on the
// paired campaign, timed alone. Argument 0, copies given: a copy of each
// tile is put on its cell (the record stays on its other cell), and the
// originals are put back on the next round. Argument 1, records written in
// place: each tile's controller is written, on both its cells at once, and
// written back on the next round. Two rounds go first, so that what the
// repair removes for good is gone before the timing. Argument 2, the
// repair's own whole walk over the same campaign, making the indexes of
// the units and tiles it keeps for the next follow: a research level of a
// country written in place (a record the follow cannot place) with the
// controllers of argument 1.
void unit_map_follow_paired_tiles(benchmark::State& state) {
    PairedTiles& p = paired_tiles();
    ObjectMap& tiles = *p.campaign->tile_map();
    const bool in_place = state.range(0) != 0, whole = state.range(0) == 2;
    std::vector<Ref<GAME_OBJECT>> originals, copies;
    for (const auto& [x, y] : p.cells) {
        originals.push_back(tiles.item_at(x, y));
        copies.push_back(deep_copy(tiles.item_at(x, y)));
    }
    p.kept = JournalState{};
    p.journal.track(p.campaign);
    p.kept = JournalState::keep(p.journal);
    campaign_files::repair_unit_map(*p.game, width, height);
    bool edited = false;
    const auto edit = [&] {
        edited = !edited;
        for (std::size_t k = 0; k < p.cells.size(); ++k) {
            const auto [x, y] = p.cells[k];
            if (!in_place) {
                tiles.put_at(edited ? copies[k] : originals[k], x, y);
                continue;
            }
            auto& tile = static_cast<TILE&>(*originals[k]);
            tile.set_control_id(edited ? 7 : tile.country_id());
        }
        if (whole) p.campaign->country_array()->item(5)->research()->level_array()->put(edited ? 2 : 1, 0);
    };
    for (int round = 0; round < 2; ++round) {
        edit();
        campaign_files::repair_unit_map(*p.game, width, height);
    }
    double followed = 0, runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit();
        state.ResumeTiming();
        campaign_files::repair_unit_map(*p.game, width, height);
        state.PauseTiming();
        runs += 1;
        followed += campaign_files::last_follow(*p.game, campaign_files::Follower::unit_map).path ==
                    campaign_files::FollowPath::followed;
        state.ResumeTiming();
    }
    // The originals back where they were, for the next argument.
    if (edited) {
        edit();
        campaign_files::repair_unit_map(*p.game, width, height);
    }
    p.kept = JournalState{};
    p.journal.track(nullptr);
    state.counters["followed"] = runs > 0 ? followed / runs : 0;
    if (followed != (whole ? 0 : runs)) state.SkipWithError(whole ? "a run followed" : "a run walked whole");
}
BENCHMARK(unit_map_follow_paired_tiles)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void centre_repair(benchmark::State& state) {
    Repaired& r = repaired();
    for (auto _ : state)
        campaign_files::run_repairs(campaign_files::EditKind::resource_drawn, *r.game, {width, height, false});
}
BENCHMARK(centre_repair)->Unit(benchmark::kMillisecond);

}  // namespace
