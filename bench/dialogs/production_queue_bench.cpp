// The production queue dialog on a campaign of 512 by 256 tiles with 20,000
// units on the map, on the headless backend.
//
// Goals: filling the name list of a unit type under 16 ms (the names in use
// are found in one walk of the map, not one walk per name); opening the
// dialog (country, types with their counts, names, the prepared unit, the
// queue lines) under 16 ms.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "../bench_size.hpp"
#include "bench_main_window.hpp"
#include "dialogs/framework/dialog_context.hpp"
#include "dialogs/production/production_queue_dialog.hpp"
#include "engine/game.hpp"
#include "model/e.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "platform/frame_window.hpp"
#include "platform/headless_backend.hpp"
#include "shell/main_window_services.hpp"
#include "texts/application_settings_text.hpp"

using namespace model;

namespace {

const std::int32_t width = bench::bench_size(512), height = bench::bench_size(256),
                   units_on_map = bench::bench_area(20000);
constexpr std::int32_t names_per_type = 400;

// The queue's dates read the settings, so this window has some.
class QueueBenchWindow : public dialogs_bench::BenchWindow {
public:
    texts::SETTINGS_TEXT& settings() override { return settings_; }

private:
    texts::APPLICATION_SETTINGS_TEXT settings_;
};

// Every country with full tables, names for every unit type (400 each for
// the first country) and a queue of ten; 20,000 units on the map, half of them corps of the first country
// bearing every other of its corps names.
Ref<CAMPAIGN> queue_campaign() {
    using ObjectMap = MAP<Ref<GAME_OBJECT>>;
    using IntegerMap = MAP<std::int32_t>;
    // Made with bounds 1 and 65, the ids the loop below puts each country at.
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) {
        auto c = COUNTRY::make(id, id % 3);
        // Ids 1 to 6 are their own parents; every later country has country 1 as parent.
        c->set_parent_id(id <= 6 ? id : 1);
        c->set_mobilization(100);
        for (std::int32_t t = 0; t <= 29; ++t) c->combat_target_info()->put(COMBAT_TARGET_STRUCT::make(), t);
        auto& build = *c->unit_build_info();
        // Unit types 0 to 19 each get a limit of 20000 and a cost of 100 plus the type, both
        // passed through E's integer encoding.
        for (std::int32_t t = 0; t <= 19; ++t) {
            build.limit_array()->put(E::encoded_integer(20000), t);
            build.cost_array()->put(E::encoded_integer(100 + t), t);
        }
        // Names start at type 1, so type 0 gets none; country 1 gets names_per_type names per
        // type, the others 20.
        for (std::int32_t t = 1; t <= 19; ++t)
            for (std::int32_t k = 0; k < (id == 1 ? names_per_type : 20); ++k)
                build.name_array()->item(t)->extend(STRING_8::make(E::encoded_string("Name " + std::to_string(k))));
        for (std::int32_t k = 0; k < 50; ++k)
            build.hq_list()->extend(HQ_STRUCT::make(E::encoded_string("HQ " + std::to_string(k)), E::encoded_integer(k % 6)));
        // Ten queued units per country, of types 1 to 13 by k % 13, dated in months 1 to 10 of one
        // year.
        for (std::int32_t k = 0; k < 10; ++k) {
            auto u = UNIT::make(1, 1 + k % 13, id, id, 0, 1);
            u->set_name("Queued " + std::to_string(k));
            c->production_list()->extend(PRODUCTION_STRUCT::make(u, DATE::make(1940, 1 + k, 1), false, {}));
        }
        countries->put(c, id);
    }
    // Each call makes a new map of the campaign's size, so the eleven object maps and six integer
    // maps are separate objects.
    auto om = [] { return ObjectMap::make(width, height); };
    auto im = [] { return IntegerMap::make(width, height); };
    auto campaign = CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                                   MAP<Ref<MAP_TEXT>>::make(width, height), im(), im(), im(), im(), im(), im(),
                                   MAP<Ref<PLAN_EVENT>>::make(width, height),
                                   MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(width, height),
                                   DATE::make(1939, 9, 1), DATE::make(1939, 9, 1), DATE::make(1945, 12, 31),
                                   STRING_8::make("Queue"), STRING_8::make(""), STRING_8::make(""),
                                   MAP_POSITION::make(0, 0));
    // Every tile is type 1, owned and controlled by country 1.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            auto t = make_ref<TILE>();
            t->set_type_id(1);
            t->set_country_id(1);
            t->set_control_id(1);
            campaign->tile_map()->put_at(t, x, y);
        }
    // Spread over the map, a unit on every sixth tile or so.
    for (std::int32_t n = 0; n < units_on_map; ++n) {
        // Cells step by width * height / units_on_map in integer division, so at full size 131072
        // / 20000 gives 6 and the last unit, n = 19999, lands on cell 119994, inside the 131072
        // cells; the column is cell % width and the row is cell / width.
        const std::int32_t cell = n * (width * height / units_on_map);
        const bool corps = n % 2 == 0;
        // Corps all belong to country 1; the other units take countries 1 to 65 by n % 65 and
        // types 2 to 13.
        const std::int32_t country = corps ? 1 : 1 + n % 65;
        auto u = corps ? LAND_UNIT::make(1, 1, country, country, 0, 2) : LAND_UNIT::make(1, 2 + n % 12, country, country, 0, 3);
        // n / 2 * 2 rounds n down to even, so every unit bears an even-numbered name: corps (even
        // n) take n % 400, giving 0, 2 … 398, and unit n = 7 takes "Name 6"; of country 1's 400
        // names per type, the odd-numbered ones stay unused.
        u->set_name("Name " + std::to_string((n / 2 * 2) % names_per_type));
        u->set_strength(10);
        campaign->unit_map()->put_at(u, cell % width, cell / width);
    }
    return campaign;
}

class Editor : public dialogs::OpenCampaign,
               public dialogs::MapSelection,
               public dialogs::MenuChecks,
               public dialogs::MapEdits,
               public dialogs::ToolWindowHost {
public:
    // campaign_ is declared before game_ and prototypes_, so it is built first and the body can
    // hand it to game_.make.
    Editor() : campaign_(queue_campaign()), prototypes_(PrototypeList::make()) {
        game_.make(campaign_, engine::OPTIONS::make(), "/nonexistent\\");
        // Eight blocks of 45 slots give 360 prototypes, each indexed block * 100 + slot.
        for (std::int32_t block = 1; block <= 8; ++block)
            for (std::int32_t slot = 1; slot <= 45; ++slot) {
                std::int32_t t = slot - 1;
                // Slots 1 to 10 map to types 0 to 9, slots 11 to 34 to types 10 to 13 in runs of
                // six, and slots 35 to 45 to types 14 to 24; slot 17 gives 10 + 6 / 6 = 11, and
                // block 3's slot 17 gets index 317.
                if (slot >= 11 && slot <= 34) t = 10 + (slot - 11) / 6;
                if (slot >= 35) t = slot - 21;
                const std::int32_t index = block * 100 + slot;
                // Type 0 becomes an HQ and type 17 a carrier; every other type is a land unit
                // whose first argument is 2 from type 14 up and 1 below.
                if (t == 0) prototypes_->extend(HQ::make(1, 0, 0, 0, 0, index));
                else if (t == 17) prototypes_->extend(CARRIER::make(2, 17, 0, 0, 0, index));
                else prototypes_->extend(LAND_UNIT::make(t >= 14 ? 2 : 1, t, 0, 0, 0, index));
            }
    }
    CAMPAIGN* campaign() const override { return campaign_.get(); }
    engine::GAME* game() const override { return &game_; }
    PositionList* selection_list() const override { return selection_.get(); }
    std::int32_t map_width() const override { return width; }
    std::int32_t map_height() const override { return height; }
    std::int32_t map_offset_x() const override { return 0; }
    std::int32_t map_offset_y() const override { return 0; }
    std::int32_t max_visible_horizontal_tiles() override { return 12; }
    std::int32_t max_visible_vertical_tiles() override { return 14; }
    bool is_checked(int) override { return false; }
    void set_owner_controller(std::int32_t, std::int32_t) override {}
    void set_weather_map_data(std::int32_t) override {}
    platform::Rect map_rect() const override { return {0, 0, 1000, 700}; }
    Ref<PrototypeList> unit_sprite_data_list() override { return prototypes_; }
    void hold_object(const Ref<GAME_OBJECT>&) override {}
    void center_map_on_map_position(const MAP_POSITION&, bool) override {}
    void empty_history() override {}

    platform::HeadlessSession session;
    QueueBenchWindow main;
    // The fifth role is left null; this editor fills the sixth, the tool window host it derives
    // from.
    dialogs::DialogContext context{*this, *this, *this, *this, nullptr, this};
    dialogs::PRODUCTION_QUEUE_DIALOG dialog{&main, context};

private:
    Ref<CAMPAIGN> campaign_;
    // Handed out by the context's const `game()`, as the window hands out its own.
    mutable engine::GAME game_;
    Ref<PrototypeList> prototypes_;
    Ref<PositionList> selection_ = PositionList::make();
};

// The editor, and so the whole campaign, is built on the first call and shared by both benchmarks.
// Neither benchmark resets it between runs.
Editor& editor() {
    static Editor e;
    return e;
}

void BM_FillNameListOfCorps(benchmark::State& state) {
    Editor& e = editor();
    // The scripted actions run inside the open dialog. Entry 1 of the unit combo is chosen once,
    // and only the rebuild of the name list is timed.
    e.session->script_dialog([&](platform::Dialog& d) {
        auto& dialog = static_cast<dialogs::PRODUCTION_QUEUE_DIALOG&>(d);
        d.control<platform::ComboBox>(dialogs::PRODUCTION_QUEUE_DIALOG::unit_combo).user_select(1);
        for (auto _ : state) dialog.set_name_list();
        // The corps take the even-numbered names, so the list is expected to hold the others. An
        // empty list marks the run as an error rather than a fast result.
        if (dialog.name_data_list().empty()) state.SkipWithError("no free names");
        d.user_press_escape();
    });
    e.dialog.activate();
}
BENCHMARK(BM_FillNameListOfCorps)->Unit(benchmark::kMillisecond);

void BM_OpenProductionQueue(benchmark::State& state) {
    Editor& e = editor();
    for (auto _ : state) {
        // Each showing blocks until the dialog closes, so an Escape is scripted anew before every
        // activation. The timing then covers one full open and close.
        e.session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        benchmark::DoNotOptimize(e.dialog.activate());
    }
}
BENCHMARK(BM_OpenProductionQueue)->Unit(benchmark::kMillisecond);

}  // namespace
