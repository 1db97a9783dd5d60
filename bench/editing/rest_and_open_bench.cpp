// The editor at rest and the commands that replace its campaign, headless at
// 1920 by 1080 in a copy of the program folder, each ending with the drawn
// map (the window's pending paints done): the window's ticks with the
// largest campaign open and nothing happening, New, Open of a small campaign
// and of the largest one (512 by 256, every layer), the display switch, and
// the start-up to the main window. Each reports the resident memory after it
// (rss_MiB) and the highest it reached during it (peak_MiB); the ticks
// report the share of one core they would take (core_percent: one scroll
// tick and the 1.8 editor's ticks of 100 ms) and the paints they asked for.
//
// Goals: idle below 1 % of one core with no paint; New to the drawn map
// under 300 ms; Open of a small campaign under 300 ms, of the largest under
// 1.5 s; the display switch under 300 ms; start-up under 300 ms; resident
// memory with a small campaign open under 200 MB; a second Open of the
// largest peaks no higher than the first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "editor_bench_window.hpp"
#include "model/object_arena.hpp"

namespace {

using namespace editing_bench;

// VmRSS or VmHWM of this process, in MiB.
double status_mib(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0;
}
// The peak starts again from the present size.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }
void report_memory(benchmark::State& state) {
    state.counters["rss_MiB"] = status_mib("VmRSS:");
    state.counters["peak_MiB"] = status_mib("VmHWM:");
}

// A small campaign (New's 10 by 10) saved beside the largest.
const std::string& small_campaign() {
    static const std::string file = [] {
        Editor& e = editor();
        const std::string path = (e.folder / "Campaigns" / "small.cgn").string();
        if (e.window->commands().unsaved_changes()) e.session->answer_box(platform::answer::no);
        e.session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        e.window->on_menu_command(cmd::new_campaign);
        e.session->answer_save_file(path);
        e.window->on_menu_command(cmd::save_as);
        return path;
    }();
    return file;
}
std::string largest_campaign() { return (editor().folder / "Campaigns" / "largest.cgn").string(); }

void open_to_drawn_map(Editor& e, const std::string& file) {
    if (e.window->commands().unsaved_changes()) e.session->answer_box(platform::answer::no);
    e.session->answer_open_file(file);
    e.window->on_menu_command(cmd::open);
    e.session->paint_all();
}

void BM_IdleTicksWithTheLargestCampaignOpen(benchmark::State& state) {
    Editor& e = editor();
    small_campaign();
    open_to_drawn_map(e, largest_campaign());
    if (!e.window->main_menu().is_checked(cmd::unlock_scroll)) e.window->on_menu_command(cmd::unlock_scroll);
    e.window->set_focus();
    e.session->set_cursor_position({900, 500});
    e.session->paint_all();
    const int paints = e.session->paints();
    const std::uint64_t screen = e.display.buffer()->version();
    std::chrono::nanoseconds spent{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        e.window->on_timer(shell::STRATEGY_GAME_WINDOW::scroll_timer);
        e.window->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
        e.window->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
        e.session->paint_all();
        spent += std::chrono::steady_clock::now() - start;
    }
    // Two editor's ticks stand for the 1.8 of 100 ms: a slight overstatement.
    state.counters["core_percent"] =
        100.0 * std::chrono::duration<double>(spent).count() / (0.1 * double(state.iterations()));
    state.counters["paints"] = e.session->paints() - paints;
    state.counters["screen_drawn"] = double(e.display.buffer()->version() - screen);
    report_memory(state);
}
BENCHMARK(BM_IdleTicksWithTheLargestCampaignOpen)->Unit(benchmark::kMicrosecond);

void BM_NewToTheDrawnMap(benchmark::State& state) {
    Editor& e = editor();
    small_campaign();
    for (auto _ : state) {
        if (e.window->commands().unsaved_changes()) e.session->answer_box(platform::answer::no);
        e.session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        e.window->on_menu_command(cmd::new_campaign);
        e.session->paint_all();
    }
    report_memory(state);
}
BENCHMARK(BM_NewToTheDrawnMap)->Unit(benchmark::kMillisecond);

void BM_OpenOfASmallCampaignToTheDrawnMap(benchmark::State& state) {
    Editor& e = editor();
    const std::string& file = small_campaign();
    for (auto _ : state) open_to_drawn_map(e, file);
    report_memory(state);
}
BENCHMARK(BM_OpenOfASmallCampaignToTheDrawnMap)->Unit(benchmark::kMillisecond);

// The largest campaign opened over a small one, then over itself: the
// second Open should peak no higher than the first.
void BM_OpenOfTheLargestCampaignToTheDrawnMap(benchmark::State& state) {
    Editor& e = editor();
    const std::string& small = small_campaign();
    double first_peak = 0, second_peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        open_to_drawn_map(e, small);
        reset_peak();
        state.ResumeTiming();
        open_to_drawn_map(e, largest_campaign());
        state.PauseTiming();
        first_peak = status_mib("VmHWM:");
        reset_peak();
        state.ResumeTiming();
        open_to_drawn_map(e, largest_campaign());
        state.PauseTiming();
        second_peak = status_mib("VmHWM:");
        state.ResumeTiming();
    }
    state.counters["first_peak_MiB"] = first_peak;
    state.counters["second_peak_MiB"] = second_peak;
    report_memory(state);
    // After the largest, a small one: memory comes back near the small
    // campaign's own figure.
    open_to_drawn_map(e, small);
    state.counters["small_after_MiB"] = status_mib("VmRSS:");
}
BENCHMARK(BM_OpenOfTheLargestCampaignToTheDrawnMap)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::bench_iterations(3));

// The display switch with the largest campaign open (the surfaces dropped
// and made again, the map recomposed).
void BM_DisplaySwitchWithTheLargestCampaignOpen(benchmark::State& state) {
    Editor& e = editor();
    small_campaign();
    open_to_drawn_map(e, largest_campaign());
    for (auto _ : state) {
        e.window->change_cooperative_level();
        e.session->paint_all();
    }
    report_memory(state);
}
BENCHMARK(BM_DisplaySwitchWithTheLargestCampaignOpen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::bench_iterations(5));

// File > Save of the largest campaign: the script checks and reloads, the
// repairs and engine calculations Save runs, and the store. It must save
// without a word (a campaign the editor made would) and open again the same
// way.
void BM_SaveOfTheLargestCampaign(benchmark::State& state) {
    Editor& e = editor();
    small_campaign();
    open_to_drawn_map(e, largest_campaign());
    const std::size_t boxes = e.session->boxes().size();
    for (auto _ : state) {
        e.window->on_menu_command(cmd::save);
        e.session->paint_all();
    }
    if (e.session->boxes().size() != boxes || e.window->commands().unsaved_changes()) {
        const std::string said = e.session->boxes().size() > boxes ? e.session->boxes().back().text : "";
        state.SkipWithError(("the largest campaign was not saved: " + said).c_str());
        return;
    }
    open_to_drawn_map(e, largest_campaign());
    if (e.session->boxes().size() != boxes || e.window->file_name() != largest_campaign())
        state.SkipWithError("the largest campaign, saved, does not open again");
    report_memory(state);
}
BENCHMARK(BM_SaveOfTheLargestCampaign)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(3));

// A second program window on the same folder, made and shown with its
// start-up menu and drawn; it goes after each run.
void BM_StartUpToTheMainWindow(benchmark::State& state) {
    Editor& e = editor();
    for (auto _ : state) {
        platform::Display display{1920, 1080, 32};
        display.set_modes({{1920, 1080, 32}});
        BenchWindow window(e.folder.string() + "/", display);
        window.make();
        window.show();
        e.session->paint_all();
        state.PauseTiming();
        window.destroy();
        state.ResumeTiming();
    }
    report_memory(state);
}
BENCHMARK(BM_StartUpToTheMainWindow)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(5));

}  // namespace
