// The script checks of a Save: a campaign folder with all 31 script files,
// first with nothing changed since the last load, then with a changed
// 20,000-line offensive plan script checked and loaded for the largest map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "../scripts/offensive_script.hpp"
#include "campaign_files/script_checks.hpp"
#include "texts/ai_script_id_constants.hpp"
#include "texts/event_script_id_constants.hpp"

namespace {

namespace fs = std::filesystem;
using namespace campaign_files;
using scripts::ScriptFamily;

constexpr const char* file_name = "Bench.cgn";
constexpr std::int32_t offensive = 2;

// A program folder holding the campaign folder of Bench.cgn, its stamps set
// to the times of its files: nothing changed since the last load.
struct SavedCampaign {
    fs::path root = fs::temp_directory_path() / "harkmoor_bench_script_checks";
    CampaignFolders folders{root.string() + "/", "Campaigns"};
    bench_scripts::BenchHost host;
    std::int32_t lines = 0;

    SavedCampaign() {
        const fs::path scripts = root / "Campaigns" / "_Bench" / "Scripts";
        fs::create_directories(scripts / "AI");
        fs::create_directories(scripts / "Events");
        for (auto name : texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names)
            std::ofstream(scripts / "AI" / name, std::ios::binary) << "; no plans\n";
        for (auto name : texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names)
            std::ofstream(scripts / "Events" / name, std::ios::binary) << "; no events\n";
        std::ofstream(scripts / "AI" / "offensive.txt", std::ios::binary) << bench_scripts::offensive_script(lines);
        stamp(ScriptFamily::ai, host.campaign().ai_script_stamp_array());
        stamp(ScriptFamily::event, host.campaign().event_script_stamp_array());
    }
    ~SavedCampaign() { fs::remove_all(root); }

    void stamp(ScriptFamily family, const model::Ref<model::ARRAY<std::int32_t>>& stamps) {
        const std::string folder = script_folder(folders, file_name, family);
        for (const auto& k : scripts::script_kinds().family(family))
            stamps->put(*file_modification_time(folder + std::string(k.file_name)), k.id);
    }
    bool checks_pass() {
        return ai_script_integrity_verified(host, folders, file_name) &&
               event_script_integrity_verified(host, folders, file_name);
    }
};

// What a Save does when no script changed: both checks, then both reloads.
void BM_SaveChecksNothingChanged(benchmark::State& state) {
    SavedCampaign c;
    for (auto _ : state) {
        if (!c.checks_pass()) state.SkipWithError("a check failed");
        reload_ai_scripts(c.host, c.folders, file_name);
        reload_event_scripts(c.host, c.folders, file_name);
    }
}
BENCHMARK(BM_SaveChecksNothingChanged)->Unit(benchmark::kMillisecond);

// Both checks with the offensive plans changed: checked and loaded.
void BM_SaveChecksOneChangedOffensive20000Lines(benchmark::State& state) {
    SavedCampaign c;
    for (auto _ : state) {
        c.host.campaign().ai_script_stamp_array()->put(0, offensive);
        if (!c.checks_pass()) state.SkipWithError("a check failed");
    }
    state.counters["lines"] = c.lines;
    state.counters["plans"] = c.host.campaign().master_offensive_event_list()->count();
}
BENCHMARK(BM_SaveChecksOneChangedOffensive20000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
