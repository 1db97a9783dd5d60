// Verifying (and loading) a 20,000-line offensive plan script against the
// largest map a campaign allows, 512 by 256 tiles.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "offensive_script.hpp"
#include "scripts/land_plan/land_plan_scripts.hpp"

namespace {

using namespace scripts;
using bench_scripts::BenchHost;
using bench_scripts::offensive_script;

// Writes the generated script to one fixed temporary file when made and deletes it when destroyed,
// so the file is written outside the timed loop; lines holds the count that offensive_script wrote
// through its reference argument.
struct ScriptFile {
    std::string path;
    std::int32_t lines = 0;
    ScriptFile() {
        path = (std::filesystem::temp_directory_path() / "harkmoor_bench_offensive.txt").string();
        std::ofstream(path, std::ios::binary) << offensive_script(lines);
    }
    ~ScriptFile() { std::filesystem::remove(path); }
};

void BM_VerifyOffensive20000Lines(benchmark::State& state) {
    ScriptFile file;
    BenchHost host;
    for (auto _ : state) {
        // A new script object is made on each iteration, so each timed pass includes making the
        // object as well as checking the file.
        auto script = OFFENSIVE_SCRIPT::make();
        // A failed check marks the run as an error with the script's own message.
        if (!script.verify(host, file.path)) state.SkipWithError(script.last_error_string()->c_str());
    }
    state.counters["lines"] = file.lines;
}
BENCHMARK(BM_VerifyOffensive20000Lines)->Unit(benchmark::kMillisecond);

// What a save does with a changed script: check it, then load it.
void BM_VerifyAndLoadOffensive20000Lines(benchmark::State& state) {
    ScriptFile file;
    BenchHost host;
    for (auto _ : state) {
        auto script = OFFENSIVE_SCRIPT::make();
        if (!script.verify(host, file.path)) state.SkipWithError(script.last_error_string()->c_str());
        script.extract(host, file.path);
    }
    // Read once after the loop, from the campaign that the host answers with and that extract
    // loaded into.
    state.counters["plans"] = host.campaign().master_offensive_event_list()->count();
}
BENCHMARK(BM_VerifyAndLoadOffensive20000Lines)->Unit(benchmark::kMillisecond);

void BM_ShiftOffensive20000Lines(benchmark::State& state) {
    ScriptFile file;
    for (auto _ : state) {
        auto script = OFFENSIVE_SCRIPT::make();
        // Shifts by 2 over columns 0 to width − 1. The second call shifts back by 2 over the range
        // the first one moved into. For example, column 10 goes to 12 and then back to 10, so each
        // iteration starts from the same file.
        script.x_shift_positions(file.path, 2, 0, bench::bench_size(512) - 1);
        script.x_shift_positions(file.path, -2, 2, bench::bench_size(512) + 1);
    }
}
BENCHMARK(BM_ShiftOffensive20000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
