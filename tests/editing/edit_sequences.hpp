// Random edit sequences on the editor's own window (headless): clicks and
// strokes on every edit layer with palette objects, "+" and "-", removals,
// Delete, moves of units and other objects, boarding transports, unit
// orders, the pop-up dialogs on the map's objects and every campaign
// dialog with its controls pushed to their ends, Map Size growing and
// shrinking, Shift Contents, the map-index import, exports and imports of
// parts, Undo and Redo, Save (mostly with the capitals it asks for set
// first, going on past its script warning), a selection held over a
// change of the map's size followed by what reads it, and (text_percent)
// place names put down or taken away followed by their Undo and Redo. The
// texts are place names of 10 to 25 characters in the text dialog's usual
// sizes, drawn wider than their tile as real names are. After each step the
// campaign must pass the check at the door (what Open accepts) and the
// selection must name only cells of the map; an Undo or Redo keeps every
// selected cell the map still has (none, and no Move waiting, when it ended a
// Move that waited for its target), F5 none; the window's safety net for an
// off-map selection (its warning) is never met. At the end the campaign is
// saved and opened again. Where Save stops at its capital warning, its own steps (the
// tile pictures, the store's repairs, the resource strengths, the convoy
// lists, the script reload) still run, past the warning, on the campaign it
// would have written, and the file they write is what is opened again.
//
// A sequence is a seed and a number of steps: the same two give the same
// steps, so a failure is replayed by its seed alone. Everything random comes
// from the sequence's own generator, the answers to boxes, pop-up menus and
// dialogs included; the place names and their sizes from a second one
// seeded from the same seed, so that names did not change the steps a seed
// drew before.
//
// Every step is of one kind, and each kind is counted twice: when it was
// tried, and when it took effect, as seen on the campaign (it differs from
// before the step, as its journal's mark tells; a unit stands where it was
// placed; the map has the size asked for; the export's files are on disk;
// Save wrote what was unsaved or what its own steps changed; a Select-mode
// click changed the selection, the pointer's tile changed). A
// step that did nothing is counted as such, with its reason in its line
// when HARKMOOR_EDIT_DEBUG is set; a run in which a kind never took effect
// reached less than it says.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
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
#include "reach_table.hpp"
#include "shell/main_window_fixture.hpp"
#include "whole_redraw_probe.hpp"
#include "whole_window_probe.hpp"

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
    // Percent of the steps that are a Save or a selection held over a size
    // change besides the usual one in two hundred each (the gate's rows
    // about them raise it; 0 draws nothing more, so that a seed gives the
    // steps it always gave).
    int save_and_selection_percent = 0;
    // The campaign starts at the largest size the editor allows.
    bool start_largest = false;
    // After every step the map surface, the mini map and the screen's map
    // area are compared with a whole redraw (whole_redraw_probe.hpp).
    bool compare_pictures = false;
    // The campaign starts as a file of land whose tile records each stand
    // at two cells, opposite each other through the map's centre, opened
    // (Open keeps them shared).
    bool shared_tile_records = false;
    // After every step the whole window is compared with a fresh one given
    // the same campaign and state (whole_window_probe.hpp).
    bool compare_whole_window = false;
    // Compared after every so many steps only, and after each of the
    // window's own kinds (a fresh window costs about a second a step in a
    // plain build: the long runs thin it out).
    int compare_whole_window_every = 1;
    // Percent of the steps that are one of the window's own kinds (F4, an
    // Open that corrects, a narrow map with the mini map shown, a Move
    // waiting over Undo, the unit layer chosen again, a click on the mini
    // map); 0 draws nothing more, so that a seed gives the steps it always gave.
    int window_percent = 0;
    // No step changes the map's size (the largest campaign stays the largest).
    bool keep_size = false;
    // Percent of the steps that are a text step: a place name put down, or
    // taken away by a click or by a remove stroke that stays on texts, then
    // the Undo of it and mostly its Redo, each a step of its own (a text is
    // drawn wider than its tile: what its Undo and Redo draw again must
    // reach as far). 0 draws nothing more, so that a seed gives the steps it
    // always gave.
    int text_percent = 0;
    // The steps each sequence of the run takes, where the run tells (0: any
    // number). A sequence shorter than long_sequence steps seldom builds what
    // some kinds need, and a run is judged on those only with longer ones
    // (can_draw).
    int steps = 0;
};

// The fewest steps of a sequence drawn and judged on every kind.
constexpr int long_sequence = 100;
// A sequence known to be shorter than that.
bool short_sequence(const SequenceLimits& limits);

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
    move_object,  // terrain and resources (the other layers move nothing)
    campaign_dialog,
    country_dialog,
    map_size,
    shift_contents,
    map_index_import,
    export_parts,
    import_parts,
    undo,
    redo,
    set_capitals,  // a capital placed for each country with land and none, before a Save
    save,
    save_past_capital_warning,  // Save's own steps past the capital warning it stopped at
    // A selection held beyond the edge of the smaller map across a change of
    // size: an F5 to a smaller map, the Undo of an F5 that made the map
    // larger, the Redo of one that made it smaller, and a Map Size to a
    // smaller map (which empties the history: it has no Undo). F5 and Map
    // Size let the selection go before they change the size, as their rules
    // say: they take effect when the map took its other size and the
    // selection held into them went. Undo and Redo keep it: they take
    // effect when the window's fit met it, cells beyond the map let go and
    // cells on it kept.
    selection_over_import,
    selection_over_undo_import,
    selection_over_redo_import,
    selection_over_map_size,
    // What reads the selection, right after one of the above: the pointer
    // over the map, a Select-mode click, the pop-up menu's commands and F6.
    pointer_over_selection,
    click_over_selection,
    command_over_selection,
    export_over_selection,
    // The text steps (text_percent): a place name put down by a click on the
    // text layer, one taken away by a remove-mode click, texts taken away by
    // a remove stroke that stays a moment on each, and the Undo and Redo
    // that follow one of them (they take effect when the text map changed).
    text_click,
    text_remove,
    text_stroke,
    text_undo,
    text_redo,
    // The window's own kinds (window_percent): F4 to another video mode or
    // back; Open of the campaign written with tile controllers that Open
    // corrects; Map Size to a map 10 to 20 wide with the mini map shown; a
    // Move waiting over the F-keys, Undo and Redo, then its target; the unit
    // layer chosen again (menu or tool bar) while the add-unit dialog holds a
    // unit, then a click that places it; a click on the mini map, then F7.
    video_mode,
    open_corrected,
    narrow_map_size,
    move_over_undo,
    layer_again,
    mini_map_click,
    count
};
const char* step_kind_name(StepKind kind);

// Whether a sequence under these limits can draw steps of the kind, often
// enough for a run to be judged on it: the window's own kinds only with
// window_percent, the text steps only with text_percent, no kind that
// changes the map's size (or holds a selection over such a change) with
// keep_size. A sequence shorter than long_sequence steps imports no parts
// (random_step draws again instead): an import takes effect only where the
// campaign came to differ from the parts exported, which few short
// sequences build (13 of 108 imports in 600 sequences of 25 steps took
// effect). It is not judged on Save's steps past its capital warning
// either: it takes them where a Save stops at the warning, and they are
// counted then, but a Save stops there only where a country holds land and
// no capital, which few short sequences build (3 of 600 met it).
bool can_draw(StepKind kind, const SequenceLimits& limits);
// A reach table under the sequences' name with every kind of step declared
// that a sequence under these limits can draw, and no other: a run judges
// only what it can reach.
harkmoor_test::ReachTable sequence_reach(const SequenceLimits& limits);

class EditSequence {
public:
    explicit EditSequence(std::uint64_t seed, SequenceLimits limits = {});
    ~EditSequence();

    // Runs the steps, the door after each, then Save and Open; answers the
    // first failure (empty when none). The steps taken are in `steps`.
    std::string run(int steps);
    const std::vector<std::string>& steps() const { return steps_; }
    // The steps of each kind tried and taken effect.
    const harkmoor_test::ReachTable& reach() const { return reach_; }
    // The steps of each kind whose pictures were compared with a whole
    // redraw, and how many drew what it draws (null unless compared).
    const harkmoor_test::ReachTable* pictures() const { return pictures_ ? &pictures_->reach() : nullptr; }
    // The steps of each kind compared with a fresh window, and how many of
    // those that took effect showed what it shows (null unless compared).
    const harkmoor_test::ReachTable* whole_window() const { return whole_window_ ? &whole_window_->reach() : nullptr; }
    // The steps taken, one a line, numbered.
    std::string step_list() const;
    // What the campaign holds now: its size, land tiles with an owner,
    // units on the map, initial-unit entries, map texts.
    std::string summary() const;

private:
    // One step: what must follow the last one, or a kind chosen at random;
    // its description goes to `steps_`.
    void step();
    // A kind chosen at random, with the usual weights.
    void random_step();
    // A Save (mostly with the capitals it asks for set first), or a
    // selection held over a change of size and then what reads it.
    void designer_step();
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
    // A Move on the terrain or resource layer: an object in view to a free
    // tile in view.
    void move_terrain_or_resource(int layer);
    void campaign_dialog();
    void map_size();
    void shift_contents();
    void map_index_import();
    void export_parts();
    void import_parts();
    void undo_redo();
    void cancel_move();
    void drop_selection();
    void country_dialog();
    void save_step();
    void set_capitals();
    void save_past_capital_warning();
    void carry_selection();
    void pointer_over_selection();
    void click_over_selection();
    void command_over_selection();
    void export_over_selection();
    // The window's own kinds (edit_sequences_window.cpp).
    void window_step();
    void video_mode();
    void open_corrected();
    void narrow_map_size();
    void move_over_undo();
    void layer_again();
    void mini_map_click();
    // The text steps: one of the edits, then its Undo and Redo queued.
    void text_step();
    void text_click();
    void text_remove();
    void text_stroke();
    void text_undo_redo(bool undo);
    // A place name put down on a tile in view off the border ring, for a
    // removal or a stroke to take; where, or none.
    std::optional<std::pair<std::int32_t, std::int32_t>> put_down_a_name();
    // The tiles that hold a text, row by row; those the view shows.
    std::vector<std::pair<std::int32_t, std::int32_t>> text_tiles() const;
    std::vector<std::pair<std::int32_t, std::int32_t>> text_tiles_in_view();
    // What the text map holds, cell by cell, to tell whether it changed.
    std::vector<const model::Object*> text_map_now() const;
    // The text dialog's prepared text made a place name (names_).
    void prepare_a_name();
    // A palette entry held as picking it in the palette holds it: its copy
    // shown in the current-sprite box.
    void hold(const model::Ref<model::GAME_OBJECT>& entry);
    // The campaign written over the campaign's file and opened (No to
    // saving what is open); whether another campaign is open now.
    bool open_written(const model::Ref<model::CAMPAIGN>& campaign);
    // A unit placed on free land of its country (land of a country laid
    // first where no country but the neutral one has any); where it stands.
    std::optional<std::pair<std::int32_t, std::int32_t>> place_a_unit();
    // The mini map shown (its view switch given when it is off); whether it shows.
    bool show_mini_map();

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
    // What a Save is measured against: the file, and whether something was
    // left unsaved.
    struct SaveBefore {
        std::optional<std::pair<std::filesystem::file_time_type, std::uintmax_t>> stamp;
        std::optional<std::size_t> digest;
        bool unsaved = false;
    };
    SaveBefore save_before();
    // The file was written and nothing is left unsaved (the step took effect
    // when there was something to save or the file's content changed).
    bool saved(const SaveBefore& before);
    // A digest of the campaign file's bytes (none: no file).
    std::optional<std::size_t> file_digest() const;
    // Whether a box since `from` is the capital warning.
    bool capital_warning_since(std::size_t from);
    // Save as the menu gives it, and when it stops at the capital warning,
    // Save's own steps past it; the failure when the file was not written.
    std::string save_through_warnings();

    // ---- The selection over a change of size ----
    // The map made w x h by an F5 import of a map-index file, or by the Map
    // Size dialog (Yes to its question); whether it has that size now.
    bool import_size(std::int32_t w, std::int32_t h);
    bool dialog_size(std::int32_t w, std::int32_t h);
    // The map-index file of a w x h map written and F5 given; false when
    // F5 was not offered.
    bool import_indexes(std::int32_t w, std::int32_t h);
    // The Map Size dialog taken to w x h and accepted; false when the
    // command was not offered. `shown` tells whether the dialog showed.
    bool give_map_size(std::int32_t w, std::int32_t h, bool& shown);
    // Undo or Redo given until the map is w x h (at most `times`).
    bool undo_or_redo_to_size(int id, std::int32_t w, std::int32_t h, int times);
    // A size smaller than the map's in one or both directions, or larger.
    std::pair<std::int32_t, std::int32_t> smaller_size();
    std::pair<std::int32_t, std::int32_t> larger_size();
    // Something to select beyond the w x h corner where the layer holds
    // none there: land on the tile layer, an object of its own on an item
    // layer (drawn in draw mode, as a designer lays it).
    void something_beyond(int layer, std::int32_t w, std::int32_t h);
    // Select mode on the layer, and a few tiles selected, the first beyond
    // the w x h corner; how many of them lie beyond it.
    int select_beyond(int layer, std::int32_t w, std::int32_t h);
    // The selection's cells, in order.
    std::vector<std::pair<std::int32_t, std::int32_t>> selection_cells() const;
    // The first selected cell the map does not have, described (empty: none).
    std::string selection_off_the_map() const;
    // A tile of the map a reader points at: a selected one, an owned land
    // tile, or any.
    std::pair<std::int32_t, std::int32_t> reader_tile();

    // ---- Helpers ----
    // The layer or mode chosen in the menu where it is enabled; whether it
    // is the one checked now.
    bool choose_layer(int layer);
    // Both, in the order given; a refusal is the step's no-effect reason.
    bool choose(int first, int second);
    // The command given as the menu gives it: only while it is enabled
    // (after the tick that keeps Undo, Redo and Save up to date).
    bool menu_command(int id);
    // After an Undo, a Redo or F5 given by menu_command: the selection is
    // what the rule leaves of `before` on the map (w0 x h0 before; `moving`:
    // a Move waited for its target, which Undo and Redo end, letting the
    // selection go); a failure otherwise.
    void kept_selection(int id, const std::vector<std::pair<std::int32_t, std::int32_t>>& before, std::int32_t w0,
                        std::int32_t h0, bool moving);
    bool choose_mode(int mode);
    // One of the candidate layers, mostly one whose map holds an object.
    int layer_with_objects(const int* candidates, std::size_t count);
    // A tile of the map, now and then on its edges.
    std::pair<std::int32_t, std::int32_t> some_tile();
    // The tiles the predicate wants, row by row; those with an owner.
    std::vector<std::pair<std::int32_t, std::int32_t>> tiles_where(const std::function<bool(const model::TILE&)>& wanted) const;
    std::vector<std::pair<std::int32_t, std::int32_t>> owned_tiles() const;
    // A tile that holds an object of the current layer's map when there is one.
    std::pair<std::int32_t, std::int32_t> some_object_tile();
    // The tiles the view shows (a click reaches them), row by row.
    std::vector<std::pair<std::int32_t, std::int32_t>> tiles_in_view();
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
    // The place names a text is given and their sizes, from a generator of
    // their own: every sequence puts down names as wide as real ones, and a
    // seed's steps stay those it drew before names came from here.
    SequenceRandom names_;
    std::vector<std::string> steps_;
    int dialog_depth_ = 0;
    // The pop-up entry to choose where it is offered (0: any).
    int wanted_popup_ = 0;
    // The entry the last pop-up menu was answered with (0: none chosen).
    int popup_chosen_ = 0;
    // The steps that must follow the last one (a Save after its capitals,
    // Save's steps past its capital warning, the readers of a selection
    // held over a change of size), in order.
    std::vector<StepKind> queued_;
    // The layer a selection was held on, for its readers.
    int selection_layer_ = 0;
    // The boxes are answered Yes or OK rather than at random: to go on past
    // a Save's script warning (the failing scripts wiped out), to take the
    // smaller map a size change asks about.
    bool agree_ = false;
    int exports_ = 0;

    harkmoor_test::ReachTable reach_ = sequence_reach(limits_);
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
    std::unique_ptr<WholeWindowProbe> whole_window_;
    // While a fresh window is compared: its boxes, dialogs and pop-ups are
    // answered without the sequence's generator.
    bool probing_ = false;

    platform::HeadlessSession session_;
    platform::Display display_{1280, 1024, 32};
    ProgramFolder program_;
    std::unique_ptr<EditorWindow> window_;
};

}  // namespace editing_test
