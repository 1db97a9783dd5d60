// Verifying and loading a 20,000-line amphibious plan script against the
// largest map a campaign allows, 512 by 256 tiles, with the real rules
// engine's coast search and grid distance.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "../bench_size.hpp"
#include "engine/game.hpp"
#include "model/records/campaign.hpp"
#include "model/records/map_object.hpp"
#include "scripts/frame/campaign_host.hpp"
#include "scripts/sea_plan/sea_plan_scripts.hpp"

namespace {

using namespace model;
using namespace scripts;

// Every map layer below and every position the script writes are kept inside these bounds.
const std::int32_t width = bench::bench_size(512);
const std::int32_t height = bench::bench_size(256);

// Land of country 5 cut by a sea channel every eighth column, with a city two
// columns east of each channel on every fourth row: each city finds the coast
// a step away.
Ref<CAMPAIGN> coast_world() {
    // Countries are indexed 1 to 65. Ids 1 to 6 get 1 + id % 2 as their second value (id 1 gets 2,
    // id 2 gets 1), and the rest get 0.
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) countries->put(COUNTRY::make(id, id <= 6 ? 1 + id % 2 : 0), id);
    // Each call makes a new map of the full size, so every layer passed below is its own object.
    auto om = [] { return MAP<Ref<GAME_OBJECT>>::make(width, height); };
    auto im = [] { return MAP<std::int32_t>::make(width, height); };
    auto c = CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                            MAP<Ref<MAP_TEXT>>::make(width, height), im(), im(), im(), im(), im(), im(),
                            MAP<Ref<PLAN_EVENT>>::make(width, height),
                            MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(width, height), DATE::make(1939, 9, 1),
                            DATE::make(1939, 9, 1), DATE::make(1945, 12, 31), STRING_8::make("bench"),
                            STRING_8::make(""), STRING_8::make(""), MAP_POSITION::make(0, 0));
    // The last column and last row are sea as well as each column where x % 8 == 0. At width 512
    // that means columns 0, 8, …, 504 and 511. Every other tile is land of country 5, controlled
    // by 5, with movement cost 1.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            auto t = make_ref<TILE>();
            const bool sea = x % 8 == 0 || x == width - 1 || y == height - 1;
            t->set_type_id(sea ? 2 : 1);
            t->set_country_id(sea ? 0 : 5);
            t->set_control_id(sea ? 0 : 5);
            t->set_movement_cost(1);
            c->tile_map()->put_at(t, x, y);
            // Cities sit at x % 8 == 2 on rows where y % 4 == 1, for example (10, 1) and (10, 5).
            // Each has a land column (9) between it and the sea column at 8.
            if (x % 8 == 2 && y % 4 == 1) {
                auto city = make_ref<RESOURCE>();
                city->set_id(4);
                city->set_type_id(1);
                c->resource_map()->put_at(city, x, y);
            }
        }
    return c;
}

// The campaign-backed answers come from the base class; only progress and text are supplied here.
class EngineHost : public CampaignScriptHost {
public:
    using CampaignScriptHost::CampaignScriptHost;
    void show_progress(std::string_view text) override { last_.assign(text); }
    std::string localized_text(std::string_view) override { return "Amphibious"; }

private:
    std::string last_;
};

// Blocks of 26 lines until the file has 20,000 lines, each landing at one of
// the cities from the channel beside it.
std::string amphibious_script(std::int32_t& lines) {
    std::string out = "; amphibious plans\n";
    lines = 1;
    // At 512 by 256 this gives 62 channels and 63 city rows. Subtracting 16 keeps goals away from
    // column 2 beside the edge and away from the east end.
    const int channels = (width - 16) / 8, city_rows = (height - 4) / 4;
    for (int b = 0; lines + 26 <= bench::bench_size(20000); ++b) {
        // For b = 0 this is (10, 1), and for b = 61 it is (498, 245). gx always lands on a city
        // column and gy on a city row.
        const int gx = 8 * (1 + b % channels) + 2, gy = 4 * (b % city_rows) + 1;
        const std::string goal = std::to_string(gx) + "," + std::to_string(gy);
        // The coast position is the channel column on the goal's row, and land is the tile just
        // east of the city.
        const std::string coast = std::to_string(gx - 2) + "," + std::to_string(gy);
        const std::string land = std::to_string(gx + 1) + "," + std::to_string(gy);
        out += "{\n#NAME= Landing " + std::to_string(b) +
               "\n#POPUP= Ashore\n#FLAG= 1\n#TYPE= 1\n#COUNTRY_ID= 5\n#TRIGGER= 60\n#LEVEL= 2\n#SIZE= 4\n"
               "#LENGTH= 12\n#BUILD_LENGTH= 3\n#GOAL_POSITION= " + goal + "\n#GOAL_POSITION= " + coast +
               "\n#COASTAL_POSITION= " + coast + "\n#DATE= 1941/6/22\n#STEAL= 1\n#FRIENDLY_POSITION= " + land +
               "\n#FRIENDLY_POSITION= " + goal +
               "\n#VARIABLE_CONDITION= 5 [1] [50] [0]\n#TACTICAL_CONDITION= " + goal + " [1]\n#ACTIVATE_POSITION= " +
               land + " [0, 3] [1, 5] [1]\n#CANCEL_POSITION= " + land + " [0, 5] [0, 2] [2]\n#GV= 1[1,100]\n"
               "#LINK= 0[0]\n}\n";
        lines += 26;
    }
    return out;
}

struct Fixture {
    // Members are built in declaration order: campaign, then game, then host. So the campaign
    // exists before the host takes it, and the game exists before the host takes its address.
    Fixture() : campaign(coast_world()), host(campaign, {}, &game) {
        // Runs in the constructor body, after host already holds &game.
        game.make(campaign, engine::OPTIONS::make(), "/nonexistent\\");
        path = (std::filesystem::temp_directory_path() / "harkmoor_bench_amphibious.txt").string();
        std::ofstream(path, std::ios::binary) << amphibious_script(lines);
    }
    ~Fixture() { std::filesystem::remove(path); }

    Ref<CAMPAIGN> campaign;
    // Messages sent through the callback are dropped.
    engine::GAME game{engine::EngineServices{nullptr, [](const std::string&) {}}};
    EngineHost host;
    std::string path;
    std::int32_t lines = 0;
};

void BM_VerifyAmphibious20000Lines(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        auto script = AMPHIBIOUS_SCRIPT::make();
        if (!script.verify(f.host, f.path)) state.SkipWithError(script.last_error_string()->c_str());
    }
    state.counters["lines"] = f.lines;
}
BENCHMARK(BM_VerifyAmphibious20000Lines)->Unit(benchmark::kMillisecond);

// What a save does with a changed script: check it, then load it.
void BM_VerifyAndLoadAmphibious20000Lines(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        auto script = AMPHIBIOUS_SCRIPT::make();
        if (!script.verify(f.host, f.path)) state.SkipWithError(script.last_error_string()->c_str());
        script.extract(f.host, f.path);
    }
    // The host was built over this campaign, so this count is read from the campaign that the host
    // answers with.
    state.counters["plans"] = f.campaign->master_amphibious_event_list()->count();
}
BENCHMARK(BM_VerifyAndLoadAmphibious20000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
