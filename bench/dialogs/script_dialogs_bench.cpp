// The AI script dialog over a campaign folder with all 31 script files, on a
// host that answers for the largest map (512 by 256 tiles).
//
// Goals: an activation in which no file changed (31 file times, nothing
// read) under 10 ms; Update All over 100,000 lines in all (a 20,000-line
// offensive plan script whose plans all pass, and 80,000 comment lines
// spread over the other 30 files, each read line by line like any other)
// under 300 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../scripts/offensive_script.hpp"
#include "bench_main_window.hpp"
#include "campaign_files/campaign_folders.hpp"
#include "campaign_files/script_checks.hpp"
#include "dialogs/provide_dialogs.hpp"
#include "dialogs/script_lists/script_list_dialog.hpp"
#include "platform/headless_backend.hpp"
#include "texts/ai_script_id_constants.hpp"
#include "texts/event_script_id_constants.hpp"

namespace {

namespace fs = std::filesystem;
using scripts::ScriptFamily;

constexpr const char* file_name = "Bench.cgn";
const std::int32_t all_lines = bench::bench_size(100'000);

// The one host of the benchmark, handed out as the window hands out its own.
class SharedHost : public scripts::ScriptHost {
public:
    explicit SharedHost(bench_scripts::BenchHost& host) : h_(host) {}
    void show_progress(std::string_view text) override { h_.show_progress(text); }
    std::string localized_text(std::string_view key) override { return h_.localized_text(key); }
    std::int32_t map_width() const override { return h_.map_width(); }
    std::int32_t map_height() const override { return h_.map_height(); }
    std::int32_t tile_type_id(std::int32_t x, std::int32_t y) const override { return h_.tile_type_id(x, y); }
    std::int32_t tile_country_id(std::int32_t x, std::int32_t y) const override { return h_.tile_country_id(x, y); }
    std::optional<std::int32_t> resource_id(std::int32_t x, std::int32_t y) const override {
        return h_.resource_id(x, y);
    }
    const std::vector<scripts::ResourcePiece>& resource_pieces() const override { return h_.resource_pieces(); }
    model::CAMPAIGN& campaign() override { return h_.campaign(); }
    bool coastal_position_within(std::int32_t x, std::int32_t y, std::int32_t steps) const override {
        return h_.coastal_position_within(x, y, steps);
    }
    float distance_between(std::int32_t x, std::int32_t y, std::int32_t tx, std::int32_t ty) const override {
        return h_.distance_between(x, y, tx, ty);
    }
    bool country_active(std::int32_t id) const override { return h_.country_active(id); }
    bool country_has_capital(std::int32_t id) const override { return h_.country_has_capital(id); }
    std::optional<CountryTies> country_ties(std::int32_t id) const override { return h_.country_ties(id); }
    std::optional<TerrainPiece> terrain_at(std::int32_t x, std::int32_t y) const override {
        return h_.terrain_at(x, y);
    }

private:
    bench_scripts::BenchHost& h_;
};

// The editor's roles the script dialogs use, over a saved campaign whose
// stamps are the times of its files.
class Editor : public dialogs::OpenCampaign,
               public dialogs::MapSelection,
               public dialogs::MenuChecks,
               public dialogs::MapEdits,
               public dialogs::ScriptFiles {
public:
    Editor() {
        const fs::path scripts = root / "Campaigns" / "_Bench" / "Scripts";
        fs::create_directories(scripts / "AI");
        fs::create_directories(scripts / "Events");
        std::int32_t offensive_lines = 0;
        const std::string offensive = bench_scripts::offensive_script(offensive_lines);
        const std::int32_t per_file = (all_lines - offensive_lines) / 30;
        std::string comments;
        for (std::int32_t i = 0; i < per_file; ++i) comments += "; a comment line of the bench\n";
        lines = offensive_lines + 30 * per_file;
        for (auto name : texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names)
            std::ofstream(scripts / "AI" / name, std::ios::binary) << (name == "offensive.txt" ? offensive : comments);
        for (auto name : texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names)
            std::ofstream(scripts / "Events" / name, std::ios::binary) << comments;
        for (ScriptFamily family : {ScriptFamily::ai, ScriptFamily::event}) {
            const auto& stamps = family == ScriptFamily::ai ? host.campaign().ai_script_stamp_array()
                                                            : host.campaign().event_script_stamp_array();
            const std::string folder = campaign_files::script_folder(folders, file_name, family);
            for (const auto& k : scripts::script_kinds().family(family))
                stamps->put(*campaign_files::file_modification_time(folder + std::string(k.file_name)), k.id);
        }
        context.scripts = this;
        dialogs::provide_dialogs(registry, context);
    }
    ~Editor() override { fs::remove_all(root); }

    model::CAMPAIGN* campaign() const override { return open_; }
    engine::GAME* game() const override { return nullptr; }
    PositionList* selection_list() const override { return selection.get(); }
    std::int32_t map_width() const override { return host.map_width(); }
    std::int32_t map_height() const override { return host.map_height(); }
    std::int32_t map_offset_x() const override { return 0; }
    std::int32_t map_offset_y() const override { return 0; }
    std::int32_t max_visible_horizontal_tiles() override { return 12; }
    std::int32_t max_visible_vertical_tiles() override { return 14; }
    bool is_checked(int) override { return false; }
    void set_owner_controller(std::int32_t, std::int32_t) override {}
    void set_weather_map_data(std::int32_t) override {}
    std::unique_ptr<scripts::ScriptHost> script_host() override { return std::make_unique<SharedHost>(host); }
    const campaign_files::CampaignFolders& campaign_folders() override { return folders; }
    std::string campaign_file_name() override { return file_name; }
    void clear_progress() override {}

    platform::HeadlessSession session;
    fs::path root = fs::temp_directory_path() / "harkmoor_bench_script_dialogs";
    campaign_files::CampaignFolders folders{root.string() + "/", "Campaigns"};
    bench_scripts::BenchHost host;
    model::CAMPAIGN* open_ = &host.campaign();
    model::Ref<PositionList> selection = PositionList::make();
    std::int32_t lines = 0;
    dialogs_bench::BenchWindow main;
    dialogs::DialogContext context{*this, *this, *this, *this};
    shell::DialogRegistry registry{main};
};

// The window activated again with nothing changed: every kind's file time
// compared with its stamp, the lists rebuilt, nothing read.
void BM_ScriptDialogActivationNothingChanged(benchmark::State& state) {
    Editor e;
    e.session->script_dialog([&state](platform::Dialog& d) {
        for (auto _ : state) {
            platform::Window::activate_window(nullptr);
            d.user_activated();
        }
        d.user_press_escape();
    });
    e.registry.modal_dialog("ai_script_dialog").activate();
}
BENCHMARK(BM_ScriptDialogActivationNothingChanged)->Unit(benchmark::kMillisecond);

// Update All over every AI kind, then the same over the event kinds: 31
// files, 100,000 lines, all checked and loaded.
void BM_ScriptDialogsUpdateAll100000Lines(benchmark::State& state) {
    Editor e;
    auto& ai = e.registry.modal_dialog("ai_script_dialog");
    auto& events = e.registry.modal_dialog("event_script_dialog");
    for (auto _ : state) {
        for (platform::ModalDialog* dialog : {&ai, &events}) {
            e.session->script_dialog([](platform::Dialog& d) {
                d.control<platform::PushButton>(dialogs::ScriptListDialog::script_button3).user_click();
                d.user_press_escape();
            });
            // The showing's own activation reads nothing: the stamps are
            // the files' times again after each Update All.
            dialog->activate();
        }
    }
    state.counters["lines"] = e.lines;
    state.counters["offensive plans"] = e.host.campaign().master_offensive_event_list()->count();
}
BENCHMARK(BM_ScriptDialogsUpdateAll100000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
