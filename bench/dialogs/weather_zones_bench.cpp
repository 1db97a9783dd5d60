// Weather zones on the largest map, 512 by 256 tiles, with 20 zones, each
// linked to its neighbours in the list and every tile in one of them or in
// none.
//
// Goals: removing a zone (the weather map renumbered and every zone's links
// mended) under 16 ms; opening the weather zone dialog (its lists filled and
// the empty form shown) and closing it under 16 ms. The select weather zone
// dialog's OK on 10,000 tiles is measured with the other map tool dialogs
// (dialogs_bench.cpp).
#include <benchmark/benchmark.h>

#include "../bench_size.hpp"
#include "bench_main_window.hpp"
#include "dialogs/provide_dialogs.hpp"
#include "dialogs/weather/weather_zones.hpp"
#include "model/records/weather.hpp"
#include "platform/headless_backend.hpp"
#include "shell/dialog_registry.hpp"

using namespace model;

namespace {

const std::int32_t width = bench::bench_size(512), height = bench::bench_size(256);
constexpr std::int32_t zone_count = 20;

// A campaign holding only what the weather zones use.
Ref<CAMPAIGN> zoned_campaign() {
    auto c = make_ref<CAMPAIGN>();
    c->set_weather_map(MAP<std::int32_t>::make(width, height));
    c->set_weather_zone_list(LINKED_LIST<Ref<WEATHER>>::make());
    for (std::int32_t n = 1; n <= zone_count; ++n) {
        Ref<WEATHER> w = WEATHER::make();
        w->set_name("Zone " + std::to_string(n));
        w->set_zone(n % 3);
        if (n > 1) w->adjacent_zone_list()->extend(n - 1);
        if (n < zone_count) w->adjacent_zone_list()->extend(n + 1);
        c->weather_zone_list()->extend(w);
    }
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) c->weather_map()->put_at((x / 16 + y / 16) % (zone_count + 1), x, y);
    return c;
}

// Zone 5 of 20 removed, the campaign laid anew between the measured runs.
void BM_RemoveWeatherZone(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Ref<CAMPAIGN> c = zoned_campaign();
        state.ResumeTiming();
        dialogs::remove_weather_zone(*c, 5, width, height);
        benchmark::DoNotOptimize(c->weather_zone_list()->count());
    }
}
BENCHMARK(BM_RemoveWeatherZone)->Unit(benchmark::kMillisecond);

using dialogs_bench::BenchWindow;

// What the weather zone dialog asks of the editor.
class Editor : public dialogs::OpenCampaign,
               public dialogs::MapSelection,
               public dialogs::MenuChecks,
               public dialogs::MapEdits {
public:
    Editor() { dialogs::provide_dialogs(registry, context); }
    CAMPAIGN* campaign() const override { return campaign_.get(); }
    engine::GAME* game() const override { return nullptr; }
    PositionList* selection_list() const override { return selection.get(); }
    std::int32_t map_width() const override { return width; }
    std::int32_t map_height() const override { return height; }
    std::int32_t map_offset_x() const override { return bench::bench_size(100); }
    std::int32_t map_offset_y() const override { return bench::bench_size(50); }
    std::int32_t max_visible_horizontal_tiles() override { return 12; }
    std::int32_t max_visible_vertical_tiles() override { return 14; }
    bool is_checked(int) override { return false; }
    void set_owner_controller(std::int32_t, std::int32_t) override {}
    void set_weather_map_data(std::int32_t) override {}

    platform::HeadlessSession session;
    Ref<CAMPAIGN> campaign_ = zoned_campaign();
    Ref<PositionList> selection = PositionList::make();
    BenchWindow main;
    dialogs::DialogContext context{*this, *this, *this, *this};
    shell::DialogRegistry registry{main};
};

void BM_OpenWeatherZone(benchmark::State& state) {
    Editor e;
    auto& dialog = e.registry.modal_dialog("weather_zone_dialog");
    for (auto _ : state) {
        e.session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        benchmark::DoNotOptimize(dialog.activate());
    }
}
BENCHMARK(BM_OpenWeatherZone)->Unit(benchmark::kMillisecond);

}  // namespace
