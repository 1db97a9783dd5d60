// The map shift and the map resize on the largest campaign, 512 by 256 tiles
// with every layer filled (bench/model/largest_campaign.hpp).
//
// Goals: a column shift by an odd amount with its script files and the
// reload of the rewritten kinds under 200 ms, with a 20,000-line offensive
// plan script; a resize to 256 by 128 and back under 100 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string_view>

#include "../model/largest_campaign.hpp"
#include "../scripts/offensive_script.hpp"
#include "campaign_files/map_resize.hpp"
#include "campaign_files/map_shift.hpp"
#include "campaign_files/script_checks.hpp"
#include "engine/game.hpp"
#include "model/deep.hpp"
#include "texts/ai_script_id_constants.hpp"
#include "texts/event_script_id_constants.hpp"
#include "texts/localization_text.hpp"

namespace {

namespace fs = std::filesystem;
using namespace campaign_files;

// Names the campaign for script_folder; restore dereferences every file time it reads there, so
// the folders ShiftedCampaign writes by hand must be the ones this name leads to.
constexpr const char* file_name = "Bench.cgn";

// Answers the file operations with no window: every message box returns 0, no save name is ever
// given, and cursors, status text and delays do nothing, so a shift runs with no one to ask.
class NoHost : public CampaignFilesHost {
public:
    int message_box(const std::string&, const std::string&, std::uint32_t) override { return 0; }
    void set_status_text(const std::string&) override {}
    std::optional<std::string> save_file_name(const SaveFileRequest&) override { return std::nullopt; }
    void change_cursot_to_wait() override {}
    void change_cursor_to_default() override {}
    void delay(std::int32_t) override {}
};

// Drops every error it is given.
class NoLog : public support::ErrorReporter {
public:
    void log_error(const std::string&, const std::string&) override {}
};

// Offers no localization keys at all.
class NoTexts : public texts::LOCALIZATION_TEXT {
public:
    std::span<const std::string_view> localization_keys() const override { return {}; }
};

// The bench host's map, read through the largest campaign: land with a city
// on every tile up to column 500, so that the shifted plans pass again.
class ShiftHost : public bench_scripts::BenchHost {
public:
    // Every tile answers resource 4, whatever its column or row and whatever the campaign's own
    // resource layer holds.
    std::optional<std::int32_t> resource_id(std::int32_t, std::int32_t) const override { return 4; }
    // Overrides the host's campaign, so the stamps restore writes and the maps the shift reads and
    // writes all belong to campaign_.
    model::CAMPAIGN& campaign() override { return *campaign_; }
    model::Ref<model::CAMPAIGN> campaign_ = bench_campaign::largest_campaign();
};

struct ShiftedCampaign {
    // root comes first among the members: ai and folders are built from it, and members start in
    // the order they are written.
    fs::path root = fs::temp_directory_path() / "harkmoor_bench_map_shift";
    fs::path ai = root / "Campaigns" / "_Bench" / "Scripts" / "AI";
    CampaignFolders folders{root.string() + "/", "Campaigns"};
    NoHost host;
    NoLog log;
    NoTexts texts;
    ShiftHost script_host;
    std::string offensive;

    ShiftedCampaign() {
        const fs::path events = root / "Campaigns" / "_Bench" / "Scripts" / "Events";
        fs::create_directories(ai);
        fs::create_directories(events);
        for (auto name : texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names)
            std::ofstream(ai / name, std::ios::binary) << "; no plans\n";
        for (auto name : texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names)
            std::ofstream(events / name, std::ios::binary) << "; no events\n";
        std::int32_t lines = 0;
        offensive = bench_scripts::offensive_script(lines);
        // Called last, once every script file of both families exists, since it reads the
        // modification time of each one.
        restore();
    }
    ~ShiftedCampaign() { fs::remove_all(root); }

    // The script as written before the shift, loaded: the campaign's stamps
    // equal its files' times.
    void restore() {
        // Overwrites what the shift wrote, and the stamps are taken only after the write, so each
        // stamp equals the time the file now has and the next shift starts from plans unchanged
        // since the load.
        std::ofstream(ai / "offensive.txt", std::ios::binary | std::ios::trunc) << offensive;
        for (auto family : {scripts::ScriptFamily::ai, scripts::ScriptFamily::event}) {
            auto& stamps = family == scripts::ScriptFamily::ai ? script_host.campaign().ai_script_stamp_array()
                                                               : script_host.campaign().event_script_stamp_array();
            const std::string folder = script_folder(folders, file_name, family);
            for (const auto& k : scripts::script_kinds().family(family))
                stamps->put(*file_modification_time(folder + std::string(k.file_name)), k.id);
        }
    }
};

void BM_ColumnShiftByOneWithScriptsAndReload(benchmark::State& state) {
    ShiftedCampaign c;
    const auto& tiles = c.script_host.campaign().tile_map();
    // The map's measures and a deep copy of tile (1, 1), taken once: the record handed to every
    // shift is not one lying on the map.
    const ShiftedMap map{file_name, tiles->width(), tiles->height(), model::deep_copy(tiles->item_at(1, 1))};
    const CampaignFilesContext context{c.host, c.texts, c.log, c.folders};
    // Only the shift is timed; restore puts back the scripts and stamps but not the map, so each
    // run shifts the map the run before it left.
    for (auto _ : state) {
        // A false result marks the run with an error, but the loop goes on.
        if (!shift_map(context, c.script_host, map, {ShiftAxis::x, 1, 1, bench_campaign::width - 3}))
            state.SkipWithError("the shifted plans did not pass");
        state.PauseTiming();
        c.restore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColumnShiftByOneWithScriptsAndReload)->Unit(benchmark::kMillisecond);

// Each iteration halves both sides, for example 512 by 256 to 256 by 128, then grows them back
// with default_tile, so every iteration starts from the full measures.
void BM_ResizeToHalfAndBack(benchmark::State& state) {
    model::Ref<model::CAMPAIGN> campaign = bench_campaign::largest_campaign();
    engine::GAME game(
        engine::EngineServices{[] { return engine::LocalTime{2010, 4, 22, 14, 5, 9}; }, [](const std::string&) {}});
    // The game is made around this campaign, and resize_maps changes the campaign's maps through
    // it.
    game.make(campaign, engine::OPTIONS::make(), "/nonexistent\\");
    const auto default_tile = model::deep_copy(campaign->tile_map()->item_at(1, 1));
    for (auto _ : state) {
        resize_maps(game, bench_campaign::width / 2, bench_campaign::height / 2, default_tile, nullptr);
        resize_maps(game, bench_campaign::width, bench_campaign::height, default_tile, nullptr);
    }
}
BENCHMARK(BM_ResizeToHalfAndBack)->Unit(benchmark::kMillisecond);

}  // namespace
