// Random edit sequences on the editor's window: the campaign passes the
// check at the door after every step and opens again as it was saved. The
// gate runs a few fixed seeds and every seed that once found a fault;
// tests/fuzz/edits_long.sh runs many more (the disabled test below).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "campaign_files/door_checks.hpp"
#include "dialogs/map_tools/map_size_dialog.hpp"
#include "map_size_steps.hpp"
#include "edit_sequences.hpp"
#include "map_editing_fixture.hpp"
#include "platform/scroll_bar.hpp"

using namespace editing_test;
using namespace model;
namespace cmd = texts::command;
namespace answer = platform::answer;

namespace {

// At least so many steps of a kind took effect.
struct Reached {
    StepKind kind;
    std::int64_t at_least;
};

struct Row {
    std::uint64_t seed;
    int steps;
    // What the seed once found, for the reader; empty for a plain row.
    const char* found;
    // The kinds the row is about, each with the least number of steps that
    // took effect.
    std::vector<Reached> reached;
    // For a row that replays a fault: the kind of the step that met it and
    // a piece of that step's line (its last step), so that a generator that
    // has grown and no longer takes that step fails the row.
    std::optional<StepKind> fault_kind = std::nullopt;
    const char* fault_step = "";
    // Percent of steps that are a Save or a selection held over a size
    // change, besides the usual few (SequenceLimits).
    int save_and_selection_percent = 0;
};

// The row's sequence runs clean and reaches what it is about; its reach is
// added to `reach` when one is given.
void run_row(const Row& row, harkmoor_test::ReachTable* reach = nullptr) {
    SCOPED_TRACE("seed " + std::to_string(row.seed));
    SequenceLimits limits;
    limits.save_and_selection_percent = row.save_and_selection_percent;
    EditSequence sequence(row.seed, limits);
    const std::string failure = sequence.run(row.steps);
    if (reach) reach->merge(sequence.reach());
    EXPECT_EQ(failure, "") << (row.found[0] ? std::string("(once: ") + row.found + ")\n" : std::string())
                           << sequence.step_list();
    for (const Reached& r : row.reached)
        EXPECT_GE(sequence.reach()[step_kind_name(r.kind)].took_effect, r.at_least)
            << step_kind_name(r.kind) << " took effect too rarely\n" << sequence.reach().table() << sequence.step_list();
    if (row.fault_kind) {
        ASSERT_EQ(sequence.steps().size(), std::size_t(row.steps) + 1) << sequence.step_list();
        EXPECT_NE(sequence.steps()[std::size_t(row.steps) - 1].find(row.fault_step), std::string::npos)
            << "the step that met the fault is not taken any more\n" << sequence.step_list();
        EXPECT_GE(sequence.reach()[step_kind_name(*row.fault_kind)].tried, 1) << step_kind_name(*row.fault_kind);
    }
}

TEST(EditSequences, EveryStepLeavesACampaignTheDoorAcceptsAndSaveOpensIt) {
    const Row rows[] = {
        {11, 80, "", {{StepKind::export_parts, 1}, {StepKind::import_parts, 1}, {StepKind::map_size, 4},
                      {StepKind::shift_contents, 2}, {StepKind::save, 1}}},
        {59, 80, "", {{StepKind::draw_click, 6}, {StepKind::place_unit, 1}, {StepKind::plus_minus, 1},
                      {StepKind::remove, 3}, {StepKind::import_parts, 1}}},
        {16, 80, "", {{StepKind::draw_stroke, 4}, {StepKind::right_click_menu, 1}, {StepKind::country_dialog, 3},
                      {StepKind::campaign_dialog, 3}, {StepKind::undo, 2}, {StepKind::redo, 1}}},
        {600003, 72, "", {{StepKind::place_unit, 1}, {StepKind::move_unit, 1}}},
        {12, 44, "", {{StepKind::move_object, 1}}},
        // Saves, with the capitals they ask for or past the warning, and
        // selections held over changes of size with what reads them.
        {14, 80, "", {{StepKind::save, 2}, {StepKind::save_past_capital_warning, 1}, {StepKind::set_capitals, 1},
                      {StepKind::selection_over_import, 1}, {StepKind::selection_over_undo_import, 1},
                      {StepKind::selection_over_redo_import, 1}, {StepKind::selection_over_map_size, 1},
                      {StepKind::pointer_over_selection, 1}, {StepKind::click_over_selection, 1},
                      {StepKind::command_over_selection, 1}, {StepKind::export_over_selection, 1}},
         std::nullopt, "", 40},
    };
    // Every kind of step these rows can draw took effect in some row; the
    // window's own kinds (drawn only with window_percent) are the fresh-window
    // row's to reach.
    harkmoor_test::ReachTable reach = sequence_reach(SequenceLimits{});
    for (const Row& row : rows) run_row(row, &reach);
    EXPECT_EQ(reach.every_kind_took_effect(), "");
}

// After every step of a few seeds, the map surface, the mini map and the
// screen's map area are what a whole redraw draws (the long runs compare
// them with HARKMOOR_EDIT_PICTURES=1).
TEST(EditSequences, EveryStepDrawsWhatAWholeRedrawDraws) {
    SequenceLimits limits;
    limits.compare_pictures = true;
    struct PictureRow {
        std::uint64_t seed;
        int steps;
        std::vector<Reached> compared;  // steps of the kind that took effect and whose pictures were equal
        // The campaign starts with tile records at two cells (SequenceLimits).
        bool shared_tile_records = false;
        // A fault's replay: the step that met it changed the selection and
        // the view, not the campaign; `compared` counts the steps tried.
        bool replay = false;
        // Percent of the steps that are text steps (SequenceLimits).
        int text_percent = 0;
        // The campaign starts at the largest size and keeps it.
        bool largest = false;
    };
    const PictureRow rows[] = {
        {27, 80, {{StepKind::draw_click, 6}, {StepKind::draw_stroke, 4}, {StepKind::plus_minus, 2}, {StepKind::remove, 2},
                  {StepKind::select_and_command, 3}, {StepKind::undo, 3}, {StepKind::redo, 1}}},
        // Tile records at two cells far apart: a new owner given at one
        // shows at the other (step 20 sets one, step 22 undoes it, step 23
        // sets another before a shift); shifts and an import of the tile
        // map (step 26) follow.
        {60, 28, {{StepKind::select_and_command, 2}, {StepKind::undo, 1}, {StepKind::shift_contents, 2}}, true},
        {43, 28, {{StepKind::shift_contents, 2}, {StepKind::import_parts, 1}}, true},
        // Once: a tile shown by centring the view drew the selection's
        // marks a second time, over the grid.
        {5046, 27, {{StepKind::select_and_command, 1}}, false, true},
        {5066, 2, {{StepKind::select_and_command, 1}}, false, true},
        // Place names drawn wider than their tile, put down, taken away by a
        // click and by a remove stroke that stays on each, then undone and
        // redone: what Undo and Redo draw again reaches as far as the names.
        // Once: the Redo of the stroke (step 3) left 173 pixels of its two
        // names, Undo and Redo drawing a text's cell again at the cell alone.
        {30, 20, {{StepKind::text_click, 1}, {StepKind::text_remove, 1}, {StepKind::text_stroke, 2},
                  {StepKind::text_undo, 4}, {StepKind::text_redo, 3}}, false, false, 30},
        // The same on the largest campaign, with names far from its origin.
        // Once: the Redo of a removal at (501, 247) (step 7) left 1,293 pixels.
        {26, 14, {{StepKind::text_click, 1}, {StepKind::text_remove, 1}, {StepKind::text_stroke, 1},
                  {StepKind::text_undo, 3}, {StepKind::text_redo, 2}}, false, false, 30, true},
    };
    for (const PictureRow& row : rows) {
        SCOPED_TRACE("seed " + std::to_string(row.seed));
        limits.shared_tile_records = row.shared_tile_records;
        limits.text_percent = row.text_percent;
        limits.start_largest = limits.keep_size = row.largest;
        EditSequence sequence(row.seed, limits);
        EXPECT_EQ(sequence.run(row.steps), "") << sequence.step_list();
        ASSERT_TRUE(sequence.pictures());
        for (const Reached& r : row.compared) {
            const auto count = (*sequence.pictures())[step_kind_name(r.kind)];
            EXPECT_GE(row.replay ? count.tried : count.took_effect, r.at_least)
                << step_kind_name(r.kind) << "\n" << sequence.pictures()->table();
        }
    }
}

// After every step of a few short seeds, most of their steps the window's
// own kinds, the whole window shows what a fresh window given the same
// campaign and state shows, and the keyboard stays with the main window
// (the long runs compare with HARKMOOR_EDIT_WINDOW=1). A fresh window a step
// costs about a quarter of a second under the sanitizers: the rows are short.
TEST(EditSequences, EveryStepShowsWhatAFreshWindowShows) {
    SequenceLimits limits;
    limits.compare_whole_window = true;
    limits.window_percent = 70;
    struct WindowRow {
        std::uint64_t seed;
        int steps;
        const char* found;  // what the row found before the window was mended
        int window_percent = 70;  // of the steps, the window's own kinds
    };
    const WindowRow rows[] = {
        {106, 8, "F4 left the palette column and the grey areas black (559,293 pixels); Open drew before its corrections (617 pixels, the mini map 2)"},
        {127, 8, "the unit layer chosen again emptied what the add-unit dialog held"},
        // As the long runs draw the steps.
        {241064, 21, "Set Owner/Occupier over a unit redrew the mini map's picture but not its window (6 pixels)", 15},
    };
    harkmoor_test::ReachTable compared("whole window");
    for (const StepKind k : {StepKind::video_mode, StepKind::open_corrected, StepKind::narrow_map_size,
                             StepKind::move_over_undo, StepKind::layer_again, StepKind::mini_map_click})
        compared.declare(step_kind_name(k));
    for (const WindowRow& row : rows) {
        SCOPED_TRACE("seed " + std::to_string(row.seed) + " (once: " + row.found + ")");
        limits.window_percent = row.window_percent;
        EditSequence sequence(row.seed, limits);
        EXPECT_EQ(sequence.run(row.steps), "") << sequence.step_list();
        ASSERT_TRUE(sequence.whole_window());
        compared.merge(*sequence.whole_window());
    }
    // Each of the window's own kinds took effect and was compared equal.
    for (const StepKind k : {StepKind::video_mode, StepKind::open_corrected, StepKind::narrow_map_size,
                             StepKind::move_over_undo, StepKind::layer_again, StepKind::mini_map_click})
        EXPECT_GE(compared[step_kind_name(k)].took_effect, 1) << step_kind_name(k) << "\n" << compared.table();
}

// Seeds that once found a fault, each replaying the kind of step that met it.
TEST(EditSequences, SeedsThatFoundAFaultReplayIt) {
    const char* const weather = "Cancel in a weather pop-up offered draw and remove mode on the weather layer";
    const char* const late = "a dialog script whose dialog a cancelled box kept from showing answered a later dialog";
    const char* const waiting = "the check took an Undo that ended a waiting Move (a right click off the view left it "
                                "waiting at step 26) for one that dropped the selection it must keep";
    const Row rows[] = {
        {104, 26, weather, {}, StepKind::right_click_menu, "right click on the weather layer at (14, 12) [pop-up 40070]"},
        {118, 6, weather, {}, StepKind::right_click_menu, "right click on the weather layer at (3, 4) [pop-up 40070]"},
        {104, 14, late, {{StepKind::export_parts, 1}}, StepKind::import_parts, "import from 1"},
        {119, 22, late, {}, StepKind::country_dialog, "country data"},
        {701051, 28, waiting, {}, StepKind::undo, "undo x1 (a Move waiting)"},
    };
    for (const Row& row : rows) run_row(row);
}

// A number from the environment; a text that is no number fails the run
// rather than running nothing.
std::uint64_t number(const char* name, std::uint64_t otherwise) {
    const char* text = std::getenv(name);
    if (!text || !*text) return otherwise;
    char* end = nullptr;
    const std::uint64_t value = std::strtoull(text, &end, 10);
    if (*end != '\0' || text[0] == '-') {
        ADD_FAILURE() << name << " is no number: '" << text << "'";
        return 0;
    }
    return value;
}

// Many seeds, for tests/fuzz/edits_long.sh: HARKMOOR_EDIT_FIRST_SEED,
// HARKMOOR_EDIT_SEEDS (how many), HARKMOOR_EDIT_STEPS (per seed),
// HARKMOOR_EDIT_SECONDS (no seed starts after them),
// HARKMOOR_EDIT_SAVE_SELECTION_PERCENT (SequenceLimits);
// HARKMOOR_EDIT_PICTURES=1 compares the pictures with a whole redraw after
// every step, HARKMOOR_EDIT_LARGEST=1 starts each campaign at the largest
// size, HARKMOOR_EDIT_SHARED=1 with tile records at two cells. It prints the reach of the whole run, and fails when a kind of step
// never took effect, unless HARKMOOR_EDIT_REACH_BY_CALLER=1 leaves that to
// the caller (the long-run script adds up the reach of its programs).
TEST(EditSequences, DISABLED_ManySeeds) {
    const std::uint64_t first = number("HARKMOOR_EDIT_FIRST_SEED", 1000);
    const std::uint64_t seeds = number("HARKMOOR_EDIT_SEEDS", 100);
    const int steps = int(number("HARKMOOR_EDIT_STEPS", 200));
    const auto seconds = std::chrono::seconds(number("HARKMOOR_EDIT_SECONDS", 3600));
    SequenceLimits limits;
    limits.steps = steps;
    // Sequences shorter than long_sequence steps draw the Saves and the
    // selections held over a change of size in 10 percent of their steps by
    // default: at the usual one step in a hundred, some of their kinds took
    // effect only 7 to 15 times in 600 sequences of 25 steps (window steps
    // among them), so that a run of 120 would often miss one.
    limits.save_and_selection_percent =
        int(number("HARKMOOR_EDIT_SAVE_SELECTION_PERCENT", steps < long_sequence ? 10 : 0));
    ASSERT_GT(seeds, 0u);
    ASSERT_GT(steps, 0);
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t run = 0, failed = 0;
    std::size_t total_steps = 0;
    limits.compare_pictures = number("HARKMOOR_EDIT_PICTURES", 0) != 0;
    limits.start_largest = number("HARKMOOR_EDIT_LARGEST", 0) != 0;
    limits.shared_tile_records = number("HARKMOOR_EDIT_SHARED", 0) != 0;
    // HARKMOOR_EDIT_WINDOW=1 compares the whole window with a fresh one after
    // every step and draws the window's own kinds in
    // HARKMOOR_EDIT_WINDOW_PERCENT (15) percent of the steps;
    // HARKMOOR_EDIT_WINDOW_EVERY=n compares after every n-th step only (and
    // after each of the window's own kinds);
    // HARKMOOR_EDIT_KEEP_SIZE=1 keeps the map at the size it starts with.
    limits.compare_whole_window = number("HARKMOOR_EDIT_WINDOW", 0) != 0;
    limits.window_percent = int(number("HARKMOOR_EDIT_WINDOW_PERCENT", limits.compare_whole_window ? 15 : 0));
    limits.keep_size = number("HARKMOOR_EDIT_KEEP_SIZE", 0) != 0;
    // HARKMOOR_EDIT_TEXT_PERCENT=n makes n percent of the steps a text step
    // (a place name put down or taken away, then its Undo and Redo); 10 by
    // default where the pictures are compared, which judge what those draw.
    limits.text_percent = int(number("HARKMOOR_EDIT_TEXT_PERCENT", limits.compare_pictures ? 10 : 0));
    limits.compare_whole_window_every = int(number("HARKMOOR_EDIT_WINDOW_EVERY", 1));
    // The reach of the kinds these limits can draw, and no other: a run
    // without the window's own kinds is not judged on them.
    harkmoor_test::ReachTable reach = sequence_reach(limits);
    WholeRedrawProbe pictures;
    harkmoor_test::ReachTable whole_window("whole window");
    for (int k = 0; k < int(StepKind::count); ++k)
        if (can_draw(StepKind(k), limits)) {
            pictures.declare(step_kind_name(StepKind(k)));
            whole_window.declare(step_kind_name(StepKind(k)));
        }
    for (std::uint64_t seed = first; seed < first + seeds; ++seed) {
        if (run > 0 && std::chrono::steady_clock::now() - start > seconds) break;
        std::printf("seed %llu\n", static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        EditSequence sequence(seed, limits);
        const std::string failure = sequence.run(steps);
        ++run;
        total_steps += sequence.steps().size();
        reach.merge(sequence.reach());
        if (sequence.pictures()) pictures.merge(*sequence.pictures());
        if (sequence.whole_window()) whole_window.merge(*sequence.whole_window());
        if (std::getenv("HARKMOOR_EDIT_PRINT")) std::printf("%s", sequence.step_list().c_str());
        std::printf("seed %llu ends: %s\n", static_cast<unsigned long long>(seed), sequence.summary().c_str());
        std::string took;
        for (int k = 0; k < int(StepKind::count); ++k)
            if (const auto c = sequence.reach()[step_kind_name(StepKind(k))]; c.took_effect > 0)
                took += std::string(" ") + step_kind_name(StepKind(k)) + "=" + std::to_string(c.took_effect);
        std::printf("seed %llu took effect:%s\n", static_cast<unsigned long long>(seed), took.c_str());
        if (!failure.empty()) {
            ++failed;
            ADD_FAILURE() << "seed " << seed << ": " << failure << "\n" << sequence.step_list();
        }
    }
    const auto spent = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    std::printf("%s", reach.table().c_str());
    if (limits.compare_pictures) std::printf("%s", pictures.reach().table().c_str());
    if (limits.compare_whole_window) std::printf("%s", whole_window.table().c_str());
    std::printf("edit sequences: %llu seeds from %llu, %zu steps, %llu failed, %lld s\n",
                static_cast<unsigned long long>(run), static_cast<unsigned long long>(first), total_steps,
                static_cast<unsigned long long>(failed), static_cast<long long>(spent.count()));
    // Programs run side by side, each on a few seeds, leave the reach to
    // their caller, which judges it over all of them.
    if (number("HARKMOOR_EDIT_REACH_BY_CALLER", 0) != 0) return;
    EXPECT_EQ(reach.every_kind_took_effect(), "");
    if (limits.compare_pictures) {
        EXPECT_EQ(pictures.reach().every_kind_took_effect(), "");
    }
}

}  // namespace

// ---- What the sequences found, as the designer met it ----


namespace {

class FoundBySequences : public MapEditingTest {
protected:
    // The Map Size dialog taken to the size and accepted.
    void map_size(std::int32_t width, std::int32_t height) { accept_map_size(session, *window, width, height); }
};

TEST_F(FoundBySequences, ANeutralCountrysInitialUnitBeyondTheNewEdgeGoesWithTheShrink) {
    map_size(12, 12);
    // Land of the neutral country near the right edge, a corps of it there.
    auto land = ref_cast<TILE>(surface(window->tile_sprite_data_list(), 1));
    land->set_country_id(7);
    land->set_control_id(7);
    campaign().tile_map()->put_at(land, 10, 5);
    layer(cmd::edit_unit_layer);
    hold(prepared_unit(*window, 1, 7, "Garrison"));
    click(10, 5);
    ASSERT_TRUE(campaign().unit_map()->item_at(10, 5));
    const auto& entries = *country(campaign(), 7).initial_units_list();
    ASSERT_EQ(entries.count(), 1);
    map_size(10, 12);
    EXPECT_EQ(entries.count(), 0) << "the entry beyond the edge goes with the unit";
    const auto fault = campaign_files::door_fault(campaign());
    EXPECT_FALSE(fault) << fault->text;
}

}  // namespace

namespace {

// Cancel in a pop-up menu enables the Map menu again, after a move or
// without one: the modes the edit layer refuses stay greyed (a remove on
// the weather layer would take the tile itself off the map).
TEST_F(FoundBySequences, CancelInAPopUpLeavesTheModesTheLayerRefusesGreyed) {
    struct Row {
        int layer;
        std::vector<int> greyed;
    };
    for (const Row& r : {Row{cmd::edit_weather_layer, {cmd::draw, cmd::remove_items}},
                         Row{cmd::edit_text_layer, {cmd::select_items}},
                         Row{cmd::edit_symbol_layer, {cmd::select_items}}}) {
        SCOPED_TRACE(r.layer);
        layer(cmd::edit_tile_layer);
        window->on_menu_command(cmd::draw);
        layer(r.layer);
        if (r.layer != cmd::edit_weather_layer) window->on_menu_command(cmd::draw);
        if (r.layer == cmd::edit_weather_layer) {
            session->answer_popup(cmd::cancel);
            window->user_right_button_down(platform::mouse_keys::right_button, tile_point(*window, 2, 2));
        } else {
            window->on_menu_command(cmd::cancel);
        }
        for (int mode : r.greyed) EXPECT_FALSE(window->main_menu().is_enabled(mode)) << mode;
    }
    EXPECT_TRUE(session->scripts_used_up());
}

}  // namespace
