// The check at the door on the largest campaign, 512 by 256 tiles with every
// layer filled and a unit on every tile (bench/model/largest_campaign.hpp):
// Open and Save ask it once each.
//
// Goal: under 100 ms, a small part of what reading or writing the campaign
// costs.
#include <benchmark/benchmark.h>

#include "../model/largest_campaign.hpp"
#include "campaign_files/door_checks.hpp"

namespace {

void BM_DoorCheckOfTheLargestCampaign(benchmark::State& state) {
    const model::CAMPAIGN& c = *bench_campaign::campaign();
    if (campaign_files::door_fault(c)) state.SkipWithError("the largest campaign does not pass the door");
    for (auto _ : state) benchmark::DoNotOptimize(campaign_files::door_fault(c));
}
BENCHMARK(BM_DoorCheckOfTheLargestCampaign)->Unit(benchmark::kMillisecond);

}  // namespace
