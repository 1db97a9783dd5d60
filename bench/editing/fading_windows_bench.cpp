// The fading tool windows on the editor's window with the largest campaign
// (512 by 256 tiles, a unit on every tile): one repaint of the mini-map
// window. The add unit dialog's rows are among the clicks (click_bench.cpp).
//
// Goal: the mini-map repaint under 10 ms.
#include <benchmark/benchmark.h>

#include "editor_bench_window.hpp"

namespace {

using namespace editing_bench;
using namespace model;

void BM_MiniMapWindowRepaints(benchmark::State& state) {
    Editor& e = editor();
    if (!e.window->mini_map().visible()) e.window->mini_map().show();
    editing::MAP_WINDOW* mini = e.window->mini_map().map_window();
    if (!mini || !mini->exists()) {
        state.SkipWithError("no mini-map window");
        return;
    }
    for (auto _ : state) {
        mini->invalidate(true);
        mini->deliver_paint();
    }
    if (!mini->painted()) state.SkipWithError("nothing painted");
}
BENCHMARK(BM_MiniMapWindowRepaints)->Unit(benchmark::kMillisecond);

}  // namespace
