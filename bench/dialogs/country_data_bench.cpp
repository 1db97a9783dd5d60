// The country data dialog on the largest campaign (bench/model/largest_campaign.hpp),
// on the headless backend, inside the open dialog.
//
// Goals: Apply Data of all four groups from a minor to all 58 minors (the
// apply dialog's showing, the copies and the dialog's new showing) under
// 16 ms; a major's alignment change with its dependants (two occupied
// countries and ten minors it is the parent of, both questions answered Yes,
// the resets, the renewed belligerence lists and the closing steps) under
// 10 ms.
#include <benchmark/benchmark.h>

#include "../model/largest_campaign.hpp"
#include "fresh_start.hpp"
#include "bench_main_window.hpp"
#include "dialogs/country/country_data_dialog.hpp"
#include "dialogs/provide_dialogs.hpp"
#include "engine/game.hpp"
#include "model/journal.hpp"
#include "platform/codes.hpp"
#include "platform/headless_backend.hpp"
#include "shell/apply_dialog.hpp"

using namespace model;
using D = dialogs::COUNTRY_DATA_DIALOG;

namespace {

// The roles the country data dialog reads: the campaign and its engine, the
// map's size and the menu's checks.
class CountryEditor : public dialogs::OpenCampaign,
                      public dialogs::MapSelection,
                      public dialogs::MenuChecks,
                      public dialogs::MapEdits {
public:
    CountryEditor() {
        bench_campaign::journal();
        game_.make(bench_campaign::campaign(), engine::OPTIONS::make(), "/nonexistent\\");
        dialogs::provide_dialogs(registry, context);
    }
    CAMPAIGN* campaign() const override { return bench_campaign::campaign().get(); }
    engine::GAME* game() const override { return &game_; }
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

    COUNTRY& country(std::int32_t id) { return *campaign()->country_array()->item(id); }

    platform::HeadlessSession session;
    // Handed out by the context's const `game()`, as the window hands out its own.
    mutable engine::GAME game_;
    Ref<PositionList> selection = PositionList::make();
    dialogs_bench::BenchWindow main;
    dialogs::DialogContext context{*this, *this, *this, *this};
    shell::DialogRegistry registry{main};
};

CountryEditor& editor() {
    static CountryEditor e;
    return e;
}

// Each benchmark starts from the campaign as this file's editor set it up.
void start_afresh(const benchmark::State&) {
    dialogs_bench::start_from_the_built_campaign("country data", [] { editor(); });
}

void BM_ApplyDataOfEveryGroupToEveryMinor(benchmark::State& state) {
    CountryEditor& e = editor();
    auto& dialog = e.registry.modal_dialog("country_data_dialog");
    e.session->script_dialog([&e, &state](platform::Dialog& d) {
        d.control<platform::ListBox>(D::country_list).user_click(12);  // country 14
        auto& apply_button = d.control<platform::PushButton>(D::apply_data_button);
        for (auto _ : state) {
            e.session->script_dialog(dialogs_bench::choose_every_entry);
            apply_button.user_click();
        }
        d.user_press_escape();
    });
    dialog.activate();
}
BENCHMARK(BM_ApplyDataOfEveryGroupToEveryMinor)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

// Germany (5) goes from axis to allied and back, each time occupying the
// majors 2 and 4 and parenting the minors 20 to 29 again beforehand.
void BM_AlignmentChangeWithItsDependants(benchmark::State& state) {
    CountryEditor& e = editor();
    for (std::int32_t id = 1; id <= 6; ++id) {
        e.country(id).set_alignment(id <= 4 ? 2 : 1);
        e.country(id).set_mobilization(100);
        if (e.country(id).capitals_list()->is_empty()) e.country(id).capitals_list()->extend(MAP_POSITION::make(1, 1));
    }
    auto& dialog = e.registry.modal_dialog("country_data_dialog");
    e.session->script_dialog([&e, &state](platform::Dialog& d) {
        d.control<platform::ListBox>(D::country_list).user_click(4);
        auto& alignment = d.control<platform::ComboBox>(D::alignment_combo);
        const std::size_t shown = e.session->boxes().size();
        std::int32_t next = 2;
        for (auto _ : state) {
            state.PauseTiming();
            for (std::int32_t id : {2, 4}) e.country(id).set_occupier_id(5);
            for (std::int32_t id = 20; id <= 29; ++id) e.country(id).set_axis_parent_id(5);
            e.session->answer_box(platform::answer::yes);
            e.session->answer_box(platform::answer::yes);
            state.ResumeTiming();
            alignment.user_select(next);
            next = next == 2 ? 1 : 2;
        }
        // Both questions were asked at every change.
        state.counters["questions"] = benchmark::Counter(static_cast<double>(e.session->boxes().size() - shown),
                                                         benchmark::Counter::kAvgIterations);
        d.user_press_escape();
    });
    dialog.activate();
}
BENCHMARK(BM_AlignmentChangeWithItsDependants)->Unit(benchmark::kMillisecond)->Setup(start_afresh);

}  // namespace
