// Random edit sequences on the editor's own window (headless): clicks and
// strokes on every edit layer with palette objects, "+" and "-", removals,
// Delete, moves of units and other objects, boarding transports, unit
// orders, the pop-up dialogs on the map's objects and every campaign
// dialog with its controls pushed to their ends, Map Size growing and
// shrinking, Shift Contents, the map-index import, exports and imports of
// parts, Undo and Redo. After each step the campaign must pass the check at
// the door (what Open accepts); at the end it is saved and opened again.
//
// A sequence is a seed and a number of steps: the same two give the same
// steps, so a failure is replayed by its seed alone. Everything random comes
// from the sequence's own generator, the answers to boxes, pop-up menus and
// dialogs included.
//
// Every step is of one kind, and each kind is counted twice: when it was
// tried, and when it took effect, as seen on the campaign (it differs from
// before the step; a unit stands where it was placed; the map has the size
// asked for; the export's files are on disk; Save left nothing unsaved). A
// step that did nothing is counted as such, with its reason in its line
// when HARKMOOR_EDIT_DEBUG is set; a run in which a kind never took effect
// reached less than it says.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialog_ending.hpp"
#include "design_warnings.hpp"
#include "editor_window_fixture.hpp"
#include "model/journal.hpp"
#include "platform/headless_backend.hpp"
#include "platform/direct_draw.hpp"
#include "shell/main_window_fixture.hpp"
#include "whole_redraw_probe.hpp"

namespace platform {
class Dialog;
class Menu;
}  // namespace platform

namespace editing_test {

// A small generator of its own, so that a seed gives the same sequence with
// any standard library.
class SequenceRandom {
public:
    explicit SequenceRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1 (0 for n <= 0).
    std::int32_t below(std::int64_t n) { return n <= 0 ? 0 : std::int32_t(next() % std::uint64_t(n)); }
    // low to high, both included.
    std::int32_t between(std::int64_t low, std::int64_t high) {
        return high < low ? std::int32_t(low) : std::int32_t(low + std::int64_t(next() % std::uint64_t(high - low + 1)));
    }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t state_;
};

// What a sequence may do besides its edits.
struct SequenceLimits {
    // The largest map the Map Size dialog and the map-index import choose
    // besides the largest one the editor allows, which they choose now and then.
    std::int32_t usual_width = 40, usual_height = 30;
    // One step in so many sizes the map to the largest size the editor allows.
    int largest_map_one_in = 40;
    // The campaign starts at the largest size the editor allows.
    bool start_largest = false;
    // After every step the map surface, the mini map and the screen's map
    // area are compared with a whole redraw (whole_redraw_probe.hpp).
    bool compare_pictures = false;
};

// The kinds of step, in the order the reach table shows them.
enum class StepKind {
    draw_click,
    place_unit,  // a click on the unit layer in draw mode
    draw_stroke,
    plus_minus,
    remove,
    select_and_command,
    right_click_menu,
    move_unit,
    move_object,  // on the other layers
    campaign_dialog,
    country_dialog,
    map_size,
    shift_contents,
    map_index_import,
    export_parts,
    import_parts,
    undo,
    redo,
    save,
    count
};
const char* step_kind_name(StepKind kind);

// How many steps of each kind were tried and how many took effect.
class Reach {
public:
    struct Count {
        std::int64_t tried = 0, took_effect = 0;
    };
    void add(StepKind kind, bool took_effect);
    void merge(const Reach& other);
    const Count& operator[](StepKind kind) const { return counts_[std::size_t(kind)]; }
    // The kinds that were never tried or never took effect, by name.
    std::vector<std::string> never_took_effect() const;
    // One line a kind: "reach: <kind> <tried> <took effect>", the form
    // tests/fuzz/edits_long.sh adds up.
    std::string table() const;

private:
    std::array<Count, std::size_t(StepKind::count)> counts_{};
};

class EditSequence {
public:
    explicit EditSequence(std::uint64_t seed, SequenceLimits limits = {});
    ~EditSequence();

    // Runs the steps, the door after each, then Save and Open; answers the
    // first failure (empty when none). The steps taken are in `steps`.
    std::string run(int steps);
    const std::vector<std::string>& steps() const { return steps_; }
    // The steps of each kind tried and taken effect.
    const Reach& reach() const { return reach_; }
    // The steps of each kind whose pictures were compared with a whole
    // redraw, and how many drew what it draws (null unless compared).
    const harkmoor_test::ReachTable* pictures() const { return pictures_ ? &pictures_->reach() : nullptr; }
    // The steps taken, one a line, numbered.
    std::string step_list() const;
    // What the campaign holds now: its size, land tiles with an owner,
    // units on the map, initial-unit entries, map texts.
    std::string summary() const;

private:
    // One step of a kind chosen at random; its description goes to `steps_`.
    void step();
    // The door and the program's state after a step; the failure's text.
    std::optional<std::string> after_step();
    std::string save_and_open();

    // ---- The edits ----
    void click_or_stroke();
    void plus_minus();
    void remove_click();
    void select_and_command();
    void right_click_menu();
    void move_object();
    void campaign_dialog();
    void map_size();
    void shift_contents();
    void map_index_import();
    void export_parts();
    void import_parts();
    void undo_redo();
    void cancel_move();
    void country_dialog();
    void save_step();

    // ---- What a step did ----
    // The step's kind, set as it starts (the last one set counts).
    void kind(StepKind kind) { kind_ = kind; }
    // The step took no effect, and why (shown with HARKMOOR_EDIT_DEBUG).
    void no_effect(std::string why);
    // The campaign differs from what it was before the step (another one
    // opened counts).
    bool campaign_changed();
    // Took effect when the campaign changed; otherwise no effect, for the
    // reason given (how the step's dialog ended is added).
    void effect_if_changed(const std::string& otherwise);
    // A step's dialog script given a dialog of a later step (a box of its
    // own step answered Cancel kept its dialog from showing, and its script
    // was not forgotten): a failure, the dialog ended with Cancel. The
    // script must not touch the step's locals then.
    bool script_is_late(std::size_t serial, platform::Dialog& d);
    // When and how large the campaign file was written last (none: no file).
    std::optional<std::pair<std::filesystem::file_time_type, std::uintmax_t>> file_stamp() const;
    // The boxes shown since `from`, one a line.
    std::string boxes_since(std::size_t from);
    // A Save just given, whose boxes start at `from`, that left the campaign
    // unsaved: empty when a design warning stopped it, the failure otherwise.
    std::string refused_save(std::size_t from);

    // ---- Helpers ----
    // The layer or mode chosen in the menu where it is enabled; whether it
    // is the one checked now.
    bool choose_layer(int layer);
    // Both, in the order given; a refusal is the step's no-effect reason.
    bool choose(int first, int second);
    // The command given as the menu gives it: only while it is enabled
    // (after the tick that keeps Undo, Redo and Save up to date).
    bool menu_command(int id);
    bool choose_mode(int mode);
    // One of the candidate layers, mostly one whose map holds an object.
    int layer_with_objects(const int* candidates, std::size_t count);
    // A tile of the map, now and then on its edges.
    std::pair<std::int32_t, std::int32_t> some_tile();
    // A tile that holds an object of the current layer's map when there is one.
    std::pair<std::int32_t, std::int32_t> some_object_tile();
    // The view moved so that the tile shows; its client point.
    std::optional<platform::Point> show_tile(std::int32_t x, std::int32_t y);
    std::optional<platform::Point> point_of(std::int32_t x, std::int32_t y);
    // Why the tile could not be shown, with where the view is.
    std::string not_shown(std::int32_t x, std::int32_t y);
    // False (and the step's reason) when the tile cannot be shown.
    bool left_click(std::int32_t x, std::int32_t y);
    bool right_click(std::int32_t x, std::int32_t y);
    // The held object of the current layer: a palette entry, or what the
    // add-unit and text dialogs prepare.
    void hold_something(int layer);
    // The dialog's controls set at random, many at their ends; a modal
    // dialog then ends with OK or Escape.
    void fiddle(platform::Dialog& d, bool modal);
    // Ends a modal dialog of the step (end_dialog); the step's first dialog
    // notes how it ended.
    DialogEnd end(platform::Dialog& d, bool with_ok);
    int answer_box(const platform::HeadlessBackend::ShownBox& box);
    int answer_popup(const platform::Menu& menu);
    void log(std::string text);
    std::string campaign_file() const;

    std::uint64_t seed_;
    SequenceLimits limits_;
    SequenceRandom random_;
    std::vector<std::string> steps_;
    int dialog_depth_ = 0;
    // The pop-up entry to choose where it is offered (0: any).
    int wanted_popup_ = 0;
    int exports_ = 0;

    Reach reach_;
    StepKind kind_ = StepKind::draw_click;
    bool effect_ = false;
    std::string why_not_;
    // How the step's first dialog ended, when one showed.
    std::optional<DialogEnd> dialog_end_;
    std::string dialog_title_;
    // A failure a step found (a refused Save).
    std::string failure_;
    model::JournalMark mark_;
    const model::CAMPAIGN* campaign_before_ = nullptr;

    std::unique_ptr<WholeRedrawProbe> pictures_;

    platform::HeadlessSession session_;
    platform::Display display_{1280, 1024, 32};
    ProgramFolder program_;
    std::unique_ptr<EditorWindow> window_;
};

}  // namespace editing_test
