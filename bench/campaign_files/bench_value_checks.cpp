// The unit value checks and the mirror status check on the largest campaign,
// 512 by 256 tiles with every layer filled and a unit on every tile
// (bench/model/largest_campaign.hpp).
//
// Goals, for the checks after an edit (the ...AfterAnEdit and
// ...AfterPlacingAUnit benchmarks: what a designer meets, each check
// following what the edit changed): each value check under 3 ms, the checks
// the country data dialog runs after it closes together under 10 ms, the
// mirror status after placing or removing a unit under 2 ms. The checks of
// the whole campaign from nothing (the others) are what the followers fall
// back to, and have no goal of their own.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "../model/largest_campaign.hpp"
#include "campaign_files/rule_table_integrity.hpp"
#include "campaign_files/unit_mirror_status.hpp"
#include "campaign_files/unit_research_values.hpp"
#include "campaign_files/unit_table_integrity.hpp"
#include "engine/game.hpp"
#include "model/e.hpp"
#include "model/journal.hpp"

using namespace model;
using bench_campaign::campaign;

namespace {

engine::GAME& game() {
    static const std::unique_ptr<engine::GAME> g = [] {
        auto made = std::make_unique<engine::GAME>(
            engine::EngineServices{[] { return engine::LocalTime{2010, 4, 22, 14, 5, 9}; }, [](const std::string&) {}});
        made->make(campaign(), engine::OPTIONS::make(), "/nonexistent\\");
        return made;
    }();
    return *g;
}

void run(benchmark::State& state, const std::function<void(engine::GAME&)>& check) {
    engine::GAME& g = game();
    check(g);  // the first run repairs; the ones measured find a settled campaign
    for (auto _ : state) check(g);
}

void BM_UnitResearchValues(benchmark::State& state) {
    run(state, campaign_files::verify_integrity_of_unit_research_values);
}
BENCHMARK(BM_UnitResearchValues)->Unit(benchmark::kMillisecond);

void BM_MovementCostValues(benchmark::State& state) {
    run(state, campaign_files::verify_integrity_of_movement_cost_values);
}
BENCHMARK(BM_MovementCostValues)->Unit(benchmark::kMillisecond);

void BM_CombatValues(benchmark::State& state) { run(state, campaign_files::verify_integrity_of_combat_values); }
BENCHMARK(BM_CombatValues)->Unit(benchmark::kMillisecond);

void BM_ResourceResearchValues(benchmark::State& state) {
    run(state, campaign_files::verify_integrity_of_resource_research_values);
}
BENCHMARK(BM_ResourceResearchValues)->Unit(benchmark::kMillisecond);

void BM_UnitCostValues(benchmark::State& state) { run(state, campaign_files::verify_integrity_of_unit_cost_values); }
BENCHMARK(BM_UnitCostValues)->Unit(benchmark::kMillisecond);

void BM_UnitCombatTargetInfo(benchmark::State& state) {
    run(state, campaign_files::verify_integrity_of_unit_combat_target_info);
}
BENCHMARK(BM_UnitCombatTargetInfo)->Unit(benchmark::kMillisecond);

void BM_UnitBuildInfo(benchmark::State& state) { run(state, campaign_files::verify_integrity_of_unit_build_info); }
BENCHMARK(BM_UnitBuildInfo)->Unit(benchmark::kMillisecond);

void BM_AfterCountryDataDialog(benchmark::State& state) {
    run(state, campaign_files::verify_integrity_after_country_data);
}
BENCHMARK(BM_AfterCountryDataDialog)->Unit(benchmark::kMillisecond);

void BM_MirrorStatus(benchmark::State& state) {
    const bool three_d = state.range(0) != 0;
    run(state, [three_d](engine::GAME& g) { campaign_files::verify_mirror_status_of_unit_map(g, three_d); });
}
BENCHMARK(BM_MirrorStatus)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The check as the editor runs it after a unit is placed or removed: the
// campaign in a journal with a kept state, as the undo history keeps it,
// and one unit taken off or put back on a tile in the middle of the map
// before each run. A journal lives only in this benchmark: the campaign
// leaves it at the end, for the benchmarks after it.
void BM_MirrorStatusAfterPlacingAUnit(benchmark::State& state) {
    engine::GAME& g = game();
    const Ref<CAMPAIGN>& c = g.campaign();
    auto& units = *c->unit_map();
    const std::int32_t x = g.map_width() / 2, y = g.map_height() / 2;
    const Ref<GAME_OBJECT> unit = units.item_at(x, y);
    {
        ChangeJournal journal;
        journal.track(c);
        const JournalState kept = JournalState::keep(journal);
        campaign_files::verify_mirror_status_of_unit_map(g, true);
        bool placed = true;
        for (auto _ : state) {
            units.put_at(placed ? Ref<GAME_OBJECT>{} : unit, x, y);
            placed = !placed;
            campaign_files::verify_mirror_status_of_unit_map(g, true);
        }
        units.put_at(unit, x, y);
        campaign_files::verify_mirror_status_of_unit_map(g, true);
    }
}
BENCHMARK(BM_MirrorStatusAfterPlacingAUnit)->Unit(benchmark::kMillisecond);

// A check as the editor runs it after a designer's edit of a country: the
// campaign in a journal with a kept state, as the undo history keeps it,
// and before each run one country's research level and one base cost
// changed (country 5's, used by the units of one country in 65). With the
// argument 0 the campaign is in no journal, so every run is a whole one,
// as every run was before the checks followed the edits.
void edit_a_country(engine::GAME& g, bool& turn) {
    const Ref<CAMPAIGN>& c = g.campaign();
    const auto& k = c->country_array()->item(5);
    k->research()->level_array()->put(turn ? 2 : 1, 0);
    k->unit_build_info()->cost_array()->put(E::encoded_integer(turn ? 120 : 100), 3);
    turn = !turn;
}

void run_after_an_edit(benchmark::State& state, const std::function<void(engine::GAME&)>& check) {
    engine::GAME& g = game();
    const Ref<CAMPAIGN>& c = g.campaign();
    bool turn = true;
    std::unique_ptr<ChangeJournal> journal;
    std::unique_ptr<JournalState> kept;
    if (state.range(0) != 0) {
        journal = std::make_unique<ChangeJournal>();
        journal->track(c);
        kept = std::make_unique<JournalState>(JournalState::keep(*journal));
    }
    check(g);
    for (auto _ : state) {
        state.PauseTiming();
        edit_a_country(g, turn);
        state.ResumeTiming();
        check(g);
    }
    // Back as it was, for the benchmarks after this one.
    if (!turn) edit_a_country(g, turn);
    check(g);
    kept.reset();
}

void BM_UnitResearchValuesAfterAnEdit(benchmark::State& state) {
    run_after_an_edit(state, campaign_files::verify_integrity_of_unit_research_values);
}
BENCHMARK(BM_UnitResearchValuesAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UnitCostValuesAfterAnEdit(benchmark::State& state) {
    run_after_an_edit(state, campaign_files::verify_integrity_of_unit_cost_values);
}
BENCHMARK(BM_UnitCostValuesAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UnitCombatTargetInfoAfterAnEdit(benchmark::State& state) {
    run_after_an_edit(state, campaign_files::verify_integrity_of_unit_combat_target_info);
}
BENCHMARK(BM_UnitCombatTargetInfoAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UnitBuildInfoAfterAnEdit(benchmark::State& state) {
    run_after_an_edit(state, campaign_files::verify_integrity_of_unit_build_info);
}
BENCHMARK(BM_UnitBuildInfoAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AfterCountryDataDialogAfterAnEdit(benchmark::State& state) {
    run_after_an_edit(state, campaign_files::verify_integrity_after_country_data);
}
BENCHMARK(BM_AfterCountryDataDialogAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same checks after the research has moved on: every country with
// research level 1 and non-zero increments in every technology, every unit
// on the map at level 1. A unit's values then differ from its country's
// defaults, so the combat target check hands every unit a record the
// research check has to rebuild. Registered last: it changes the campaign
// the benchmarks above share.
void researched(engine::GAME& g) {
    static const bool done = [&g] {
        const Ref<CAMPAIGN>& c = g.campaign();
        for (std::int32_t k = 1; k <= 65; ++k) {
            const auto& research = c->country_array()->item(k)->research();
            for (std::int32_t t = 0; t <= 16; ++t) {
                research->level_array()->put(1, t);
                research->increment_array()->put(1, t);
                research->combat_target_values_increment_array()->put(0.25f * static_cast<float>(1 + t % 3), t);
            }
        }
        for (std::int32_t y = 0; y < g.map_height(); ++y)
            for (std::int32_t x = 0; x < g.map_width(); ++x)
                if (auto* u = dynamic_cast<UNIT*>(c->unit_map()->item_at(x, y).get())) u->set_level_1(1);
        return true;
    }();
    (void)done;
}

void BM_AfterCountryDataDialogResearched(benchmark::State& state) {
    researched(game());
    run(state, campaign_files::verify_integrity_after_country_data);
}
BENCHMARK(BM_AfterCountryDataDialogResearched)->Unit(benchmark::kMillisecond);

void BM_UnitResearchValuesResearched(benchmark::State& state) {
    researched(game());
    run(state, campaign_files::verify_integrity_of_unit_research_values);
}
BENCHMARK(BM_UnitResearchValuesResearched)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_UnitResearchValuesResearchedAfterAnEdit(benchmark::State& state) {
    researched(game());
    run_after_an_edit(state, campaign_files::verify_integrity_of_unit_research_values);
}
BENCHMARK(BM_UnitResearchValuesResearchedAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AfterCountryDataDialogResearchedAfterAnEdit(benchmark::State& state) {
    researched(game());
    run_after_an_edit(state, campaign_files::verify_integrity_after_country_data);
}
BENCHMARK(BM_AfterCountryDataDialogResearchedAfterAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
