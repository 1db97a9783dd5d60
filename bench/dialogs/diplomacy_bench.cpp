// The diplomacy dialog on the largest campaign, 512 by 256 tiles with every
// layer filled (bench/model/largest_campaign.hpp), on the headless backend.
//
// Goals: opening the dialog (both lists filled, the first major shown, every
// value written back and the lines derived) under 16 ms; one spinner step
// with its store, marks and lines under 1 ms; Apply Data of both groups to
// all six majors under 16 ms. None of them looks at the map.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "../model/largest_campaign.hpp"
#include "fresh_start.hpp"
#include "bench_main_window.hpp"
#include "dialogs/per_country/diplomacy_dialog.hpp"
#include "model/journal.hpp"
#include "platform/codes.hpp"
#include "platform/frame_window.hpp"
#include "platform/headless_backend.hpp"
#include "shell/apply_dialog.hpp"
#include "shell/main_window_services.hpp"

using namespace model;

namespace {

// The roles the dialog reads: the largest campaign and nothing of the map.
class DiplomacyEditor : public dialogs::OpenCampaign,
                        public dialogs::MapSelection,
                        public dialogs::MenuChecks,
                        public dialogs::MapEdits {
public:
    DiplomacyEditor() {
        bench_campaign::journal();
        // Every major has chits toward a few countries, so the sums and the
        // lines have something to add.
        for (std::int32_t major = 1; major <= 6; ++major) {
            DIPLOMACY& d = dialogs::diplomacy_of(*campaign(), major);
            d.set_max_chits(20);
            for (std::int32_t id = 8; id < 8 + 3 * major; id += 3) dialogs::set_chits_toward(d, id, 1);
        }
    }
    CAMPAIGN* campaign() const override { return bench_campaign::campaign().get(); }
    engine::GAME* game() const override { return nullptr; }
    PositionList* selection_list() const override { return nullptr; }
    std::int32_t map_width() const override { return bench_campaign::width; }
    std::int32_t map_height() const override { return bench_campaign::height; }
    std::int32_t map_offset_x() const override { return 0; }
    std::int32_t map_offset_y() const override { return 0; }
    std::int32_t max_visible_horizontal_tiles() override { return 12; }
    std::int32_t max_visible_vertical_tiles() override { return 14; }
    bool is_checked(int) override { return false; }
    void set_owner_controller(std::int32_t, std::int32_t) override {}
    void set_weather_map_data(std::int32_t) override {}

    platform::HeadlessSession session;
    dialogs_bench::BenchWindow main;
    dialogs::DialogContext context{*this, *this, *this, *this};
    dialogs::DIPLOMACY_DIALOG dialog{&main, context};
};

DiplomacyEditor& editor() {
    static DiplomacyEditor e;
    return e;
}

// Each benchmark starts from the campaign as this file's editor set it up.
void start_afresh(const benchmark::State&) {
    dialogs_bench::start_from_the_built_campaign("diplomacy", [] { editor(); });
}

void BM_OpenDiplomacy(benchmark::State& state) {
    DiplomacyEditor& e = editor();
    for (auto _ : state) {
        e.session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        benchmark::DoNotOptimize(e.dialog.activate());
    }
}
BENCHMARK(BM_OpenDiplomacy)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// The influence up and down in turn, inside the open dialog.
void BM_DiplomacyStep(benchmark::State& state) {
    DiplomacyEditor& e = editor();
    e.session->script_dialog([&state](platform::Dialog& d) {
        auto& bar = d.control<platform::ScrollBar>(3037);
        int code = platform::scroll_code::line_up;
        for (auto _ : state) {
            bar.user_request(code, bar.position());
            code = code == platform::scroll_code::line_up ? platform::scroll_code::line_down : platform::scroll_code::line_up;
        }
        d.user_press_escape();
    });
    e.dialog.activate();
}
BENCHMARK(BM_DiplomacyStep)->Unit(benchmark::kMicrosecond)->Setup(start_afresh);

// Apply Data with every major and both groups chosen, inside the open
// dialog: the apply dialog's showing, 12 copies and the showing after.
void BM_ApplyDiplomacyToEveryMajor(benchmark::State& state) {
    DiplomacyEditor& e = editor();
    e.session->script_dialog([&e, &state](platform::Dialog& d) {
        auto& apply_button = d.control<platform::PushButton>(dialogs::DIPLOMACY_DIALOG::apply_id);
        for (auto _ : state) {
            e.session->script_dialog(dialogs_bench::choose_every_entry);
            apply_button.user_click();
        }
        d.user_press_escape();
    });
    e.dialog.activate();
}
BENCHMARK(BM_ApplyDiplomacyToEveryMajor)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

}  // namespace
