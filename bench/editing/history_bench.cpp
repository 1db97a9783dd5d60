// The editor's tick and its undo points on a campaign of the largest map,
// 512 by 256 tiles, with the tile, river and resource layers filled.
//
// The tick asks for unsaved changes every 55 ms: without an edit since the
// last answer it must not walk the campaign (goal: well under 1 ms). An undo
// point copies the whole campaign and estimates the copy's size for the
// memory budget; the estimate should cost a fraction of the copy.
#include <benchmark/benchmark.h>

#include "editing/saved_state.hpp"
#include "editing/undo_history.hpp"
#include "model/campaign.hpp"
#include "model/map_object.hpp"

using namespace model;

namespace {

constexpr std::int32_t width = 512;
constexpr std::int32_t height = 256;

Ref<CAMPAIGN> largest_campaign() {
    using ObjectMap = MAP<Ref<GAME_OBJECT>>;
    using IntegerMap = MAP<std::int32_t>;
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) countries->put(COUNTRY::make(id, 0), id);
    auto om = [] { return ObjectMap::make(width, height); };
    auto im = [] { return IntegerMap::make(width, height); };
    auto c = CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                            MAP<Ref<MAP_TEXT>>::make(width, height), im(), im(), im(), im(), im(), im(),
                            MAP<Ref<PLAN_EVENT>>::make(width, height),
                            MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(width, height), DATE::make(1939, 9, 1),
                            DATE::make(1939, 9, 1), DATE::make(1947, 5, 7), STRING_8::make("largest"),
                            STRING_8::make(""), STRING_8::make(""), MAP_POSITION::make(0, 0));
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            auto t = make_ref<TILE>();
            t->set_type_id(1 + (x + y) % 2);
            t->set_country_id(1 + x % 65);
            t->set_control_id(1 + x % 65);
            c->tile_map()->put_at(t, x, y);
            auto r = make_ref<TERRAIN>();
            r->set_id(0);
            r->set_index(1 + x % 16);
            c->river_map()->put_at(r, x, y);
            auto s = make_ref<RESOURCE>();
            s->set_id(x % 8);
            s->set_index(1 + x % 8);
            c->resource_map()->put_at(s, x, y);
        }
    return c;
}

const Ref<CAMPAIGN>& campaign() {
    static const Ref<CAMPAIGN> c = largest_campaign();
    return c;
}

void BM_TickWithoutEdit(benchmark::State& state) {
    editing::SavedState saved;
    saved.mark_saved(campaign());
    saved.unsaved_changes(campaign());
    for (auto _ : state) benchmark::DoNotOptimize(saved.unsaved_changes(campaign()));
}
BENCHMARK(BM_TickWithoutEdit);

void BM_TickAfterEdit(benchmark::State& state) {
    editing::SavedState saved;
    saved.mark_saved(campaign());
    for (auto _ : state) {
        note_edit();
        benchmark::DoNotOptimize(saved.unsaved_changes(campaign()));
    }
    state.SetLabel("one deep comparison");
}
BENCHMARK(BM_TickAfterEdit)->Unit(benchmark::kMillisecond);

void BM_EstimatedSize(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) bytes = editing::UndoHistory::estimated_size(*campaign());
    state.counters["MiB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_EstimatedSize)->Unit(benchmark::kMillisecond);

void BM_UndoPoint(benchmark::State& state) {
    editing::UndoHistory history;
    for (auto _ : state) {
        history.set_undo_point(campaign());
        history.set_redo_point(campaign());
        state.PauseTiming();
        history.clear();
        state.ResumeTiming();
    }
    state.SetLabel("undo and redo copy");
}
BENCHMARK(BM_UndoPoint)->Unit(benchmark::kMillisecond);

}  // namespace
