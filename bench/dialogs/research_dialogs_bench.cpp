// The research dialogs on the largest campaign (bench/model/largest_campaign.hpp),
// on the headless backend.
//
// Goals: opening the research dialog under 16 ms; Apply Data of all nine
// groups of the advanced research dialog to the other 63 countries under
// 16 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "../model/largest_campaign.hpp"
#include "fresh_start.hpp"
#include "bench_main_window.hpp"
#include "dialogs/per_country/advanced_research_dialog.hpp"
#include "dialogs/per_country/research_dialog.hpp"
#include "model/records/country.hpp"
#include "platform/buttons.hpp"
#include "platform/frame_window.hpp"
#include "platform/headless_backend.hpp"
#include "platform/list_box.hpp"
#include "shell/apply_dialog.hpp"
#include "shell/main_window_services.hpp"

using namespace model;

namespace {

// The roles the research dialogs use, over the largest campaign.
class ResearchEditor : public dialogs::OpenCampaign,
                       public dialogs::MapSelection,
                       public dialogs::MenuChecks,
                       public dialogs::MapEdits,
                       public dialogs::RuleDefaults {
public:
    CAMPAIGN* campaign() const override { return bench_campaign::campaign().get(); }
    engine::GAME* game() const override { return nullptr; }
    PositionList* selection_list() const override { return selection.get(); }
    std::int32_t map_width() const override { return bench_campaign::width; }
    std::int32_t map_height() const override { return bench_campaign::height; }
    std::int32_t map_offset_x() const override { return 0; }
    std::int32_t map_offset_y() const override { return 0; }
    std::int32_t max_visible_horizontal_tiles() override { return 12; }
    std::int32_t max_visible_vertical_tiles() override { return 14; }
    bool is_checked(int) override { return false; }
    void set_owner_controller(std::int32_t, std::int32_t) override {}
    void set_weather_map_data(std::int32_t) override {}
    campaign_files::DefaultTables default_tables() override { return {}; }
    Ref<PositionList> selection = PositionList::make();

    platform::HeadlessSession session;
    dialogs_bench::BenchWindow main;
    dialogs::DialogContext context{*this, *this, *this, *this, this};
    dialogs::RESEARCH_DIALOG research{&main, context};
};

ResearchEditor& editor() {
    static ResearchEditor e;
    // The campaign is made before the first timing.
    bench_campaign::campaign();
    return e;
}

// Each benchmark starts from the campaign as this file's editor set it up.
void start_afresh(const benchmark::State&) {
    dialogs_bench::start_from_the_built_campaign("research", [] { editor(); });
}

void BM_OpenResearch(benchmark::State& state) {
    ResearchEditor& e = editor();
    for (auto _ : state) {
        e.session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        benchmark::DoNotOptimize(e.research.activate());
    }
}
BENCHMARK(BM_OpenResearch)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// Apply Data from country 1, shown at opening, to every other listed
// country, all nine groups; the apply dialog's OK starts the copies.
void BM_AdvancedApplyAllGroups(benchmark::State& state) {
    ResearchEditor& e = editor();
    auto& advanced = e.research.advanced_research_dialog();
    std::vector<int> countries;
    for (int r = 1; r < 64; ++r) countries.push_back(r);
    for (auto _ : state) {
        state.PauseTiming();
        e.session->script_dialog([&](platform::Dialog& d) {
            e.session->script_dialog([&](platform::Dialog& a) {
                auto& apply = static_cast<shell::APPLY_DIALOG&>(a);
                for (int r : countries) apply.apply_list1.user_click(r);
                for (int g = 0; g < dialogs::ADVANCED_RESEARCH_DIALOG::group_count; ++g) apply.apply_list2.user_click(g);
                state.ResumeTiming();
                apply.id_ok.user_click();
            });
            d.control<platform::PushButton>(dialogs::ADVANCED_RESEARCH_DIALOG::apply_id).user_click();
            state.PauseTiming();
            d.user_press_escape();
        });
        benchmark::DoNotOptimize(advanced.activate());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AdvancedApplyAllGroups)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

}  // namespace
