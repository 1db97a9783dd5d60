// Verifying and loading a 20,000-line purchase script (35 keys a block)
// against the largest map a campaign allows, 512 by 256 tiles.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "offensive_script.hpp"
#include "scripts/ai/ai_scripts.hpp"

namespace {

using namespace scripts;
using bench_scripts::BenchHost;

// Nineteen unit keys, each written once per block. With the 8 head lines and the 10 closing lines,
// a block is 37 lines.
const char* const unit_keys[] = {"#HQ=",         "#CORPS=",       "#ARMY=",          "#COMMANDO=",
                                 "#ENGINEERS=",  "#PARATROOPS=",  "#ANTI_TANK=",     "#ANTI_AIR=",
                                 "#ARTILLERY=",  "#ROCKETS=",     "#TANK_GROUP=",    "#AIR_FLEET=",
                                 "#TACTICAL_BOMBERS=", "#STRATEGIC_BOMBERS=", "#BATTLESHIP=", "#CRUISER=",
                                 "#DESTROYER=",  "#CARRIER=",     "#SUB="};

// Blocks of 37 lines until the file has 20,000 lines; the destination is one
// of the bench host's cities, the friendly positions its land.
std::string purchase_script(std::int32_t& lines) {
    std::string out = "; purchase plans\n";
    // The header line counts as the first line.
    lines = 1;
    // Margins keep positions on the map: x goes up to columns, y up to rows, and cx adds at most 6
    // to x.
    const int columns = bench_scripts::BenchHost::land_columns() - 10, rows = bench::bench_size(256) - 6;
    // Stops before a block would pass the limit. At full size, 1 + 37*540 = 19,981 lines, so 540
    // blocks are written.
    for (int b = 0; lines + 37 <= bench::bench_size(20000); ++b) {
        const int x = 1 + (b * 2) % columns, y = 1 + (b * 3) % rows;
        // Moves x right to the next column where x + y is a multiple of 7. For x = 3 and y = 5, cx
        // = 3 + 6 = 9, and 9 + 5 = 14.
        const int cx = x + (7 - (x + y) % 7) % 7;  // (cx + y) % 7 == 0: a city
        const std::string land = std::to_string(x) + "," + std::to_string(y);
        const std::string city = std::to_string(cx) + "," + std::to_string(y);
        out += "{\n#NAME= Purchase " + std::to_string(b) +
               "\n#POPUP= Buy\n#FLAG= 1\n#TYPE= 1\n#COUNTRY_ID= 5\n#TRIGGER= 60\n#LEVEL= 2\n";
        for (const char* key : unit_keys) out += std::string(key) + " " + std::to_string(b % 100) + " [3]\n";
        out += "#DATE= 1941/6/22\n#DESTINATION_RESOURCE= " + city + "\n#FRIENDLY_POSITION= " + land +
               "\n#VARIABLE_CONDITION= 5 [1] [50] [0]\n#TACTICAL_CONDITION= " + city + " [1]\n#ACTIVATE_POSITION= " +
               land + " [0, 3] [1, 5] [1]\n#CANCEL_POSITION= " + land + " [0, 5] [0, 2] [2]\n#GV= 1[1,100]\n"
               "#LINK= 0[0]\n}\n";
        lines += 37;
    }
    return out;
}

// Writes the script to the temp directory when constructed, records its line count in lines, and
// deletes the file when destroyed.
struct ScriptFile {
    std::string path;
    std::int32_t lines = 0;
    ScriptFile() {
        path = (std::filesystem::temp_directory_path() / "harkmoor_bench_purchase.txt").string();
        std::ofstream(path, std::ios::binary) << purchase_script(lines);
    }
    ~ScriptFile() { std::filesystem::remove(path); }
};

void BM_VerifyPurchase20000Lines(benchmark::State& state) {
    ScriptFile file;
    BenchHost host;
    for (auto _ : state) {
        auto script = PURCHASE_SCRIPT::make();
        // A failed check marks the benchmark as errored, using the script's own error text.
        if (!script.verify(host, file.path)) state.SkipWithError(script.last_error_string()->c_str());
    }
    state.counters["lines"] = file.lines;
}
BENCHMARK(BM_VerifyPurchase20000Lines)->Unit(benchmark::kMillisecond);

// What a save does with a changed script: check it, then load it.
void BM_VerifyAndLoadPurchase20000Lines(benchmark::State& state) {
    ScriptFile file;
    BenchHost host;
    for (auto _ : state) {
        auto script = PURCHASE_SCRIPT::make();
        if (!script.verify(host, file.path)) state.SkipWithError(script.last_error_string()->c_str());
        // Each iteration loads into the same host, after the check.
        script.extract(host, file.path);
    }
    // Read from the host's campaign once, after every iteration has loaded.
    state.counters["plans"] = host.campaign().master_purchase_event_list()->count();
}
BENCHMARK(BM_VerifyAndLoadPurchase20000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
