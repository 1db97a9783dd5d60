// Verifying and loading 20,000-line event scripts against the largest map a
// campaign allows, 512 by 256 tiles.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "offensive_script.hpp"
#include "scripts/event/convoy_script.hpp"
#include "scripts/event/popup_script.hpp"
#include "scripts/event/supply_script.hpp"
#include "scripts/event/unit_script.hpp"
#include "scripts/event/territory_script.hpp"

namespace {

using namespace scripts;
using bench_scripts::BenchHost;

// The map the scripts' positions fall on: land up to column 500 of 512
// columns, 256 rows (a sixteenth of each in a smoke run).
std::int32_t land() { return BenchHost::land_columns(); }
std::int32_t rows() { return bench::bench_size(256) - 2; }
std::int32_t lines_up_to() { return bench::bench_size(20000); }

// Blocks of territory events, each with the head keys and ten owned
// positions spread over the map, up to 20,000 lines.
std::string territory_script(std::int32_t& lines) {
    std::string text;
    lines = 0;
    for (std::int32_t b = 0; lines + 26 <= lines_up_to(); ++b) {
        text += "{\n#NAME= Event " + std::to_string(b) +
                "\n#POPUP= A territory changes hands\n#IMAGE= map.bmp\n#SOUND= drums.wav\n#FLAG= 1\n#TYPE= 0\n"
                "#AI= 0\n#COUNTRY_ID= 5\n#TRANSFER_ID= 4\n#TRIGGER= 100\n#DATE= 1940/6/22\n";
        for (std::int32_t i = 0; i < 10; ++i)
            text += "#MAP_POSITION= " + std::to_string((b * 37 + i * 41) % land()) + "," +
                    std::to_string((b * 13 + i * 7) % rows()) + "\n";
        text += "#LEVEL= 1\n#GV= 1[1,100]\n#LINK= 0[0]\n}\n";
        lines += 26;
    }
    return text;
}

// Blocks of popup events, each with the head keys, two variable conditions
// and six condition positions spread over the map, up to 20,000 lines.
std::string popup_script(std::int32_t& lines) {
    std::string text;
    lines = 0;
    for (std::int32_t b = 0; lines + 24 <= lines_up_to(); ++b) {
        text += "{\n#NAME= Event " + std::to_string(b) +
                "\n#POPUP= A message\n#IMAGE= news.bmp\n#SOUND= bell.wav\n#FLAG= 1\n#TYPE= 0\n#AI= 0\n"
                "#COUNTRY_ID= 5\n#TRIGGER= 100\n#DISPLAY_ORDER= 1\n#DATE= 1940/6/22\n"
                "#VARIABLE_CONDITION= 5 [1] [100] [0]\n#VARIABLE_CONDITION= 4 [2] [50] [0]\n";
        for (std::int32_t i = 0; i < 6; ++i)
            text += "#CONDITION_POSITION= " + std::to_string((b * 37 + i * 41) % bench::bench_size(512)) + "," +
                    std::to_string((b * 13 + i * 7) % rows()) + " [0, 5] [1, 10] [1] [" + std::to_string(i + 1) +
                    "]\n";
        text += "#LEVEL= 1\n#GV= 1[1,100]\n#LINK= 0[0]\n}\n";
        lines += 24;
    }
    return text;
}

// A city of the bench map: both coordinates multiples of 7, on land.
std::string city_of_block(std::int32_t b, std::int32_t i) {
    return std::to_string((b * 14 + i * 35) % (land() / 7 * 7)) + "," +
           std::to_string((b * 21 + i * 7) % (rows() / 7 * 7));
}

// Blocks of unit events, each with the head keys, a city as destination, a
// condition position and eight units, up to 20,000 lines.
std::string unit_script(std::int32_t& lines) {
    std::string text;
    lines = 0;
    for (std::int32_t b = 0; lines + 28 <= lines_up_to(); ++b) {
        text += "{\n#NAME= Event " + std::to_string(b) +
                "\n#POPUP= Units arrive\n#IMAGE= tanks.bmp\n#SOUND= engines.wav\n#FLAG= 1\n#TYPE= 0\n#AI= 0\n"
                "#COUNTRY_ID= 5\n#TRIGGER= 100\n#FULL_RESEARCH= 1\n#DESTINATION_RESOURCE= " +
                city_of_block(b, 0) +
                "\n#DATE= 1940/6/22\n#FAILSAFE_DATE= 1941/6/22\n#VARIABLE_CONDITION= 5 [1] [100] [0]\n"
                "#CONDITION_POSITION= " +
                city_of_block(b, 1) + " [0, 5] [1, 10] [1] [4]\n";
        for (std::int32_t i = 0; i < 8; ++i)
            text += "#UNIT= " + std::to_string(i) + " [" + std::to_string(5 + i) + "] [" + std::to_string(i % 5) +
                    ".5] [Corps " + std::to_string(b * 8 + i) + "]\n";
        text += "#LEVEL= 1\n#GV= 1[1,100]\n#LINK= 0[0]\n}\n";
        lines += 28;
    }
    return text;
}

// Blocks of supply events, each with the head keys, four sources (one
// without a position) and four destination cities, up to 20,000 lines.
std::string supply_script(std::int32_t& lines) {
    std::string text;
    lines = 0;
    for (std::int32_t b = 0; lines + 27 <= lines_up_to(); ++b) {
        text += "{\n#NAME= Event " + std::to_string(b) +
                "\n#POPUP= Supply arrives\n#IMAGE= ship.bmp\n#SOUND= horn.wav\n#FLAG= 1\n#TYPE= 0\n#AI= 0\n"
                "#COUNTRY_ID= 5\n#FLAG_ID= 4\n#TRIGGER= 100\n#SEASON_FLAG= 2\n#DATE= 1940/6/22\n"
                "#SOURCE_POSITION=\n";
        for (std::int32_t i = 0; i < 3; ++i)
            text += "#SOURCE_POSITION= " + std::to_string((b * 37 + i * 41) % bench::bench_size(512)) + "," +
                    std::to_string((b * 13 + i * 7) % rows()) + " [" + std::to_string(i) + "]\n";
        for (std::int32_t i = 0; i < 4; ++i) text += "#DESTINATION_RESOURCE= " + city_of_block(b, i) + " [1, 9]\n";
        text += "#VARIABLE_CONDITION= 5 [1] [100] [0]\n#VARIABLE_CONDITION= 4 [2] [50] [0]\n#LEVEL= 1\n"
                "#GV= 1[1,100]\n#LINK= 0[0]\n}\n";
        lines += 27;
    }
    return text;
}

struct ScriptFile {
    std::string path;
    std::int32_t lines = 0;
    ScriptFile(const char* name, std::string (*script)(std::int32_t&)) {
        path = (std::filesystem::temp_directory_path() / name).string();
        std::ofstream(path, std::ios::binary) << script(lines);
    }
    ~ScriptFile() { std::filesystem::remove(path); }
};

// What a save does with a changed script: check it, then load it.
void BM_VerifyAndLoadTerritory20000Lines(benchmark::State& state) {
    ScriptFile file("harkmoor_bench_territory.txt", territory_script);
    BenchHost host;
    for (auto _ : state) {
        auto script = TERRITORY_SCRIPT::make();
        if (!script.verify(host, file.path)) state.SkipWithError(script.last_error_string()->c_str());
        script.extract(host, file.path);
    }
    state.counters["lines"] = file.lines;
    state.counters["events"] = host.campaign().territory_event_list()->count();
}
BENCHMARK(BM_VerifyAndLoadTerritory20000Lines)->Unit(benchmark::kMillisecond);

void BM_VerifyAndLoadPopup20000Lines(benchmark::State& state) {
    ScriptFile file("harkmoor_bench_popup.txt", popup_script);
    BenchHost host;
    for (auto _ : state) {
        auto script = POPUP_SCRIPT::make();
        if (!script.verify(host, file.path)) state.SkipWithError(script.last_error_string()->c_str());
        script.extract(host, file.path);
    }
    state.counters["lines"] = file.lines;
    state.counters["events"] = host.campaign().popup_event_list()->count();
}
BENCHMARK(BM_VerifyAndLoadPopup20000Lines)->Unit(benchmark::kMillisecond);

// Blocks of convoy events between major countries, each with both ports in
// the sea beyond column 500 and five waypoints there, up to 20,000 lines.
std::string convoy_script(std::int32_t& lines) {
    std::string text;
    lines = 0;
    for (std::int32_t b = 0; lines + 30 <= lines_up_to(); ++b) {
        const std::string row = std::to_string((b * 13) % rows()), port = std::to_string(land() + 4);
        text += "{\n#NAME= Convoy " + std::to_string(b) +
                "\n#POPUP= A convoy sails\n#IMAGE= ships.bmp\n#SOUND= horn.wav\n#FLAG= 1\n#TYPE= 0\n#AI= 0\n"
                "#COUNTRY_ID= 5\n#TRANSFER_ID= 4\n#COUNTRY_ID_TRIGGER= 100\n#TRANSFER_ID_TRIGGER= 100\n"
                "#PERCENTAGE= 20\n#MAX_PERCENTAGE= 40\n#SPRING_REDUCTION= 0\n#SUMMER_REDUCTION= 10\n"
                "#FALL_REDUCTION= 20\n#WINTER_REDUCTION= 30\n#SOURCE_PORT= " + port + "," + row +
                "\n#DESTINATION_PORT= " + port + "," + std::to_string((b * 13 + 100) % rows()) + "\n";
        for (std::int32_t i = 0; i < 5; ++i)
            text += "#WAYPOINT= " + std::to_string(land() + 1 + i * 2) + "," +
                    std::to_string((b * 13 + i * 7) % rows()) + "\n";
        text += "#LEVEL= 1\n#GV= 1[1,100]\n#LINK= 0[0]\n}\n";
        lines += 30;
    }
    return text;
}

// The bench map with a port on every tile of column 504.
class ConvoyHost : public BenchHost {
public:
    std::optional<std::int32_t> resource_id(std::int32_t x, std::int32_t y) const override {
        if (x == land() + 4) return 0;
        return BenchHost::resource_id(x, y);
    }
};

void BM_VerifyAndLoadConvoy20000Lines(benchmark::State& state) {
    ScriptFile file("harkmoor_bench_convoy.txt", convoy_script);
    ConvoyHost host;
    for (auto _ : state) {
        auto script = CONVOY_SCRIPT::make();
        if (!script.verify(host, file.path)) state.SkipWithError(script.last_error_string()->c_str());
        script.extract(host, file.path);
    }
    state.counters["lines"] = file.lines;
    state.counters["events"] = host.campaign().convoy_event_list()->count();
}
BENCHMARK(BM_VerifyAndLoadConvoy20000Lines)->Unit(benchmark::kMillisecond);

void BM_VerifyAndLoadUnit20000Lines(benchmark::State& state) {
    ScriptFile file("harkmoor_bench_unit.txt", unit_script);
    BenchHost host;
    for (auto _ : state) {
        auto script = UNIT_SCRIPT::make();
        if (!script.verify(host, file.path)) state.SkipWithError(script.last_error_string()->c_str());
        script.extract(host, file.path);
    }
    state.counters["lines"] = file.lines;
    state.counters["events"] = host.campaign().unit_event_list()->count();
}
BENCHMARK(BM_VerifyAndLoadUnit20000Lines)->Unit(benchmark::kMillisecond);

void BM_VerifyAndLoadSupply20000Lines(benchmark::State& state) {
    ScriptFile file("harkmoor_bench_supply.txt", supply_script);
    BenchHost host;
    for (auto _ : state) {
        auto script = SUPPLY_SCRIPT::make();
        if (!script.verify(host, file.path)) state.SkipWithError(script.last_error_string()->c_str());
        script.extract(host, file.path);
    }
    state.counters["lines"] = file.lines;
    state.counters["events"] = host.campaign().supply_event_list()->count();
}
BENCHMARK(BM_VerifyAndLoadSupply20000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
