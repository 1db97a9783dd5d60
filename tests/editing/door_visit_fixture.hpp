// The editor's window on the headless backend, answering whatever a campaign
// brings up as a careful user would, with the steps of a visit: Open of a
// crafted file, Import of a crafted part, Save and Open again, and a walk
// through every edit layer and campaign dialog. The door's visit test and
// the sweep of stored fields share it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "campaign_files/map_resize.hpp"
#include "dialogs/parts/campaign_parts.hpp"
#include "dialogs/parts/import_data_dialog.hpp"
#include "dialogs/map_tools/map_size_dialog.hpp"
#include "dialogs/map_tools/shift_map_dialog.hpp"
#include "editing/campaign_dialog_commands.hpp"
#include "model/deep.hpp"
#include "platform/buttons.hpp"
#include "store/files.hpp"
#include "design_warnings.hpp"
#include "dialog_ending.hpp"
#include "window_commands_fixture.hpp"
#include "map_fixture.hpp"
#include "reach_table.hpp"

namespace editing_test {

// The kinds of step a visit takes, by name, and what each must change to
// take effect (a step that changed nothing is tried and no more).
namespace visit_kind {
// A dialog ended with its OK button (not with Escape, not by its own work).
inline constexpr std::string_view dialog_left_with_ok = "a dialog left with OK";
// Save wrote the campaign: nothing left unsaved and no box shown. A Save
// stopped by a design warning wrote nothing.
inline constexpr std::string_view save = "Save";
// What Save wrote opened again.
inline constexpr std::string_view open_again = "Open again";
// An edit layer that was not the chosen one became it.
inline constexpr std::string_view edit_layer_chosen = "an edit layer chosen";
// A pop-up menu's dialog came up.
inline constexpr std::string_view pop_up_shown = "a pop-up dialog shown";
// The export dialog ended with OK and wrote part files.
inline constexpr std::string_view export_wrote = "export wrote its parts";
// An offered part imported, and the open campaign changed.
inline constexpr std::string_view import_changed = "Import of an offered part changed the campaign";
// The unit layer became the chosen one; a unit placed on a tile where it
// was not; the corps moved off its tile to another.
inline constexpr std::string_view unit_layer_chosen = "the unit layer chosen";
inline constexpr std::string_view unit_placed = "a unit placed";
inline constexpr std::string_view unit_moved = "a unit moved";
// The tile map after Shift Contents differs from the one before; the map's
// size after Map Size is the size asked for, another than before.
inline constexpr std::string_view shift_contents = "Shift Contents shifted the map";
inline constexpr std::string_view map_size = "Map Size changed the size";
// What the visit's edits left, saved and opened again.
inline constexpr std::string_view save_after_edits = "Save after the edits";
inline constexpr std::string_view open_after_edits = "Open after the edits";
// Every step of the visit ran and nothing ended the program.
inline constexpr std::string_view visit_ended = "a visit ran to its end";
}  // namespace visit_kind

class VisitFixture : public WindowCommandsTest {
protected:
    static constexpr int select_all = 3331;
    static constexpr int flags_part = 7;

    // A pop-up dialog of the visit: the layer, the command and the tile.
    struct PopUp {
        int layer, command;
        std::int32_t x, y;
    };

    // `generator` names the reach table's lines.
    explicit VisitFixture(std::string generator) : reach(std::move(generator)) {
        session->answer_other_boxes([this](const platform::HeadlessBackend::ShownBox& b) {
            switch (b.style & platform::box_style::buttons_mask) {
            case platform::box_style::ok: return platform::answer::ok;
            case platform::box_style::ok_cancel: return platform::answer::cancel;
            default: return yes_to_questions ? platform::answer::yes : platform::answer::no;
            }
        });
        session->script_other_dialogs([this](platform::Dialog& d) { leave(d); });
        std::filesystem::create_directories(program.folder.host("Parts/visit"));
        std::filesystem::create_directories(program.folder.host("Parts/out"));
    }

    // Whether each pop-up's object is sure to be there (a repair on the way
    // in may have taken it away).
    bool pop_ups_must_show = true;
    // Whether a command ended the program (it started again after).
    bool ended = false;
    // Whether the last save_open_and_visit ran to its end, and the last step
    // it began.
    bool finished = false;
    std::string last_step;
    // What every visit of the test reached, each kind of step by name.
    harkmoor_test::ReachTable reach;
    // Whether questions (Yes or No) are answered Yes.
    bool yes_to_questions = false;
    // How often Save stopped at a design warning (and wrote nothing).
    std::size_t design_warning_stops = 0;

    // A dialog is left with its OK button, or with Escape when it refuses.
    // Neither ending it is a trap for the user, and a failure.
    DialogEnd leave(platform::Dialog& d) {
        const std::string title = d.title();
        const DialogEnd end = end_dialog(d, true);
        reach.add(visit_kind::dialog_left_with_ok, end == DialogEnd::ok);
        EXPECT_NE(end, DialogEnd::forced) << last_step << ": the dialog \"" << title
                                          << "\" ended neither with OK nor with Escape";
        return end;
    }

    // The warnings with which Save asks the designer to mend the design
    // itself (a country that owns land has a capital; the scripts pass
    // their checks): a campaign may hold such a design, and its Save is
    // refused with one of these, never with another box.
    static const std::vector<std::string>& design_warnings() {
        static const std::vector<std::string> texts = [] {
            std::vector<std::string> out;
            for (const char* key : design_warning_keys) out.push_back(test_text(key));
            return out;
        }();
        return texts;
    }

    std::string file() const { return program.path() + test_text("#CAMPAIGNS=") + "/Visit.cgn"; }

    // The text of the boxes shown since the count `from`, one a line.
    std::string boxes_since(std::size_t from) {
        std::string out;
        for (std::size_t i = from; i < session->boxes().size(); ++i) out += session->boxes()[i].text + "\n";
        return out;
    }

    // Gives a command; false (and a failure) when it ended the program.
    bool command(int id, const std::string& what) {
        const std::size_t from = session->boxes().size();
        try {
            window->on_menu_command(id);
            return true;
        } catch (const ProgramEnded&) {
            ADD_FAILURE() << what << " ended the program:\n" << boxes_since(from);
            ended = true;
        }
        // The program starts again, for the rows that follow.
        try {
            window.reset();
        } catch (...) {
        }
        start();
        return false;
    }

    enum class Saved { saved, design_warning, refused, ended };

    // Save of the open campaign. A Save that shows a box or leaves unsaved
    // changes is refused (its refusal of a campaign with nothing unsaved
    // leaves none): a failure, unless the first box it showed is one of the
    // design warnings.
    Saved save(const std::string& what, std::string_view step) {
        namespace cmd = texts::command;
        last_step = what + ", " + std::string(step);
        const std::size_t from = session->boxes().size();
        if (!command(cmd::save, last_step)) return Saved::ended;
        const bool saved = !window->commands().unsaved_changes() && session->boxes().size() == from;
        reach.add(step, saved);
        if (saved) return Saved::saved;
        const std::string first = from < session->boxes().size() ? session->boxes()[from].text : std::string();
        for (const std::string& warning : design_warnings())
            if (first.find(warning) != std::string::npos) {
                ++design_warning_stops;
                return Saved::design_warning;
            }
        ADD_FAILURE() << last_step << " was refused:\n" << boxes_since(from);
        return Saved::refused;
    }

    enum class Outcome { refused, opened, ended };

    // Open of the visit file; a refusal is the read error's box.
    Outcome open(const std::string& what, std::string* box = nullptr) {
        const std::size_t from = session->boxes().size();
        session->answer_open_file(file());
        if (!command(texts::command::open, what)) return Outcome::ended;
        const std::string shown = boxes_since(from);
        if (box) *box = shown;
        return shown.find("FAILED(retrieve)") != std::string::npos ? Outcome::refused : Outcome::opened;
    }

    // Writes the part of the box (and the flags part beside it: some parts
    // are offered only with it, and a folder without one of the main parts
    // is no data folder) from the campaign into the visit folder.
    void write_part(const model::CAMPAIGN& campaign, int box) {
        namespace fs = std::filesystem;
        fs::remove_all(program.folder.host("Parts/visit"));
        fs::create_directories(program.folder.host("Parts/visit"));
        for (int written_box : {box, flags_part}) {
            const dialogs::CampaignPart& written = dialogs::campaign_part(written_box);
            const std::string path = program.path() + "Parts/visit/" + std::string(written.file_name);
            const model::Ref<model::Object> root = written.build(campaign);
            ASSERT_TRUE(written.is_map() ? store::independent_store(*root, path) : store::general_store(*root, path));
        }
    }

    enum class Imported { refused, not_offered, taken, ended };

    // Imports the part of the box from the visit folder; the boxes shown in
    // `shown`.
    Imported import_part(int box, const std::string& what, std::string& shown) {
        const dialogs::CampaignPart& part = dialogs::campaign_part(box);
        const std::size_t from = session->boxes().size();
        session->answer_box(platform::answer::yes);
        session->answer_folder(program.path() + "Parts/visit");
        // The part ticked and OK; a part the dialog does not offer (or
        // unticks at once, for its size) is not taken.
        bool ticked = false;
        DialogEnd end = DialogEnd::already;
        session->script_dialog([&](platform::Dialog& d) {
            if (!dynamic_cast<dialogs::IMPORT_DATA_DIALOG*>(&d)) {
                ADD_FAILURE() << "the import dialog did not come: " << d.title();
                leave(d);
                return;
            }
            auto& check = d.control<platform::CheckBox>(part.control_id);
            check.user_click();
            ticked = check.checked();
            end = end_dialog(d, ticked);
        });
        last_step = what + ", Import";
        // (What the import changed, for its reach.)
        const model::Ref<model::CAMPAIGN> before = model::deep_copy(window->campaign());
        const bool given = command(texts::command::import_data, last_step);
        const bool changed = given && !model::deep_equal(window->campaign(), before);
        model::release_graph(before);
        if (!given) return Imported::ended;
        shown = boxes_since(from);
        const bool refused = shown.find(test_text("#IMPORT_EXPORT_ERROR_PART_3=")) != std::string::npos;
        if (refused) return Imported::refused;
        // Taken: the dialog ended with OK and nothing refused the part.
        const bool taken = ticked && end == DialogEnd::ok;
        if (ticked) reach.add(visit_kind::import_changed, taken && changed);
        if (ticked && !taken)
            ADD_FAILURE() << what << ": the import dialog ended with " << dialog_end_name(end) << ":\n" << shown;
        return taken ? Imported::taken : Imported::not_offered;
    }

    void paint() {
        window->drawing()->draw_map_layers_on_map_surface();
        window->drawing()->on_paint();
    }

    // The map drawn with each view option in turn, then with the counters'
    // and units' styles: every option the View and Preferences menus give.
    void draw_with_every_view_option(const std::string& what) {
        namespace cmd = texts::command;
        for (int id : {cmd::grid, cmd::all_layers, cmd::national_colors, cmd::borders, cmd::red_border_style_2,
                       cmd::black_border_style_1, cmd::black_border_style_2, cmd::military_units,
                       cmd::land_counter_partial, cmd::naval_counter_partial, cmd::land_counter_none,
                       cmd::naval_counter_none, cmd::three_d_units, cmd::land_counter_full, cmd::naval_counter_full,
                       cmd::red_border_style_1, cmd::grid, cmd::all_layers, cmd::national_colors, cmd::borders}) {
            if (!command(id, what + ", view command " + std::to_string(id))) return;
            paint();
        }
    }

    // Places a unit of country 4 on its land at (2, 2) (and at (4, 6) where
    // the campaign gives that tile's control to another country) and moves the corps
    // at (3, 5) to (3, 3); the small map of map_fixture.hpp. Each says
    // whether it took effect: a click the editor refuses is no failure
    // (the case may have taken the land or the unit), but a run in which
    // none took effect reached nothing.
    void place_and_move_a_unit(const std::string& what) {
        namespace cmd = texts::command;
        const auto unit_at = [&](std::int32_t x, std::int32_t y) -> model::UNIT* {
            const auto& map = window->campaign()->unit_map();
            return map && map->valid(x, y) ? dynamic_cast<model::UNIT*>(map->item_at(x, y).get()) : nullptr;
        };
        // A click on a tile the view can show; false for one it cannot.
        const auto click = [&](std::int32_t x, std::int32_t y) {
            if (!window->campaign()->tile_map()->valid(x, y)) return false;
            const platform::Point p = tile_point(*window, x, y);
            window->user_left_button_down(0, p);
            window->user_left_button_up(0, p);
            return true;
        };
        last_step = what + ", placing and moving a unit";
        try {
            if (!command(cmd::draw, what + ", draw")) return;
            const bool unit_layer_was = window->main_menu().is_checked(cmd::edit_unit_layer);
            if (!command(cmd::edit_unit_layer, what + ", unit layer")) return;
            reach.add(visit_kind::unit_layer_chosen,
                      !unit_layer_was && window->main_menu().is_checked(cmd::edit_unit_layer));
            if (const model::Ref<model::UNIT> unit = prepared_unit(*window, 2, 4, "Placed Army")) {
                window->set_last_sprite_selected(unit);
                const model::UNIT* was = unit_at(2, 2);
                const bool clicked = click(2, 2);
                const model::UNIT* now = unit_at(2, 2);
                reach.add(visit_kind::unit_placed, clicked && now && now != was && now->name() == "Placed Army");
                // On its land that another major controls, where the
                // placing asks the two countries' belligerence: the click
                // is refused when they are not at war, and counts as no
                // step; what it must not do is end the program.
                const auto& tiles = window->campaign()->tile_map();
                const auto* foreign = tiles->valid(4, 6) ? dynamic_cast<const model::TILE*>(tiles->item_at(4, 6).get())
                                                         : nullptr;
                if (foreign && foreign->control_id() != 4) {
                    window->set_last_sprite_selected(prepared_unit(*window, 2, 4, "Placed Army"));
                    click(4, 6);
                }
            }
            if (!command(cmd::select_items, what + ", select")) return;
            window->selection_list()->wipe_out();
            const model::UNIT* corps = unit_at(3, 5);
            bool moved = false;
            if (corps && click(3, 5) && window->selection_list()->count() == 1) {
                if (!command(cmd::move, what + ", move")) return;
                if (window->moving_object() && click(3, 3)) moved = unit_at(3, 3) == corps && !unit_at(3, 5);
            }
            reach.add(visit_kind::unit_moved, moved);
            window->selection_list()->wipe_out();
        } catch (const ProgramEnded&) {
            ADD_FAILURE() << what << ": placing or moving a unit ended the program";
            ended = true;
            try {
                window.reset();
            } catch (...) {
            }
            start();
        }
    }

    // Moves a spinner's bar to the position, by its arrows (which arrow
    // raises it is the dialog's). A bar at one end of its range does not
    // move for one of them: then the other tells the way.
    static void step_to(platform::ScrollBar& bar, int target) {
        int up = 0;
        for (int i = 0; i < 1200 && bar.position() != target; ++i) {
            const int before = bar.position();
            if (up == 0 || (target > before) == (up > 0)) bar.user_line_up();
            else bar.user_line_down();
            if (bar.position() == before) {
                if (up != 0) return;
                bar.user_line_down();
                if (bar.position() == before) return;
                up = bar.position() > before ? -1 : 1;
                continue;
            }
            if (up == 0) up = bar.position() > before ? 1 : -1;
        }
    }

    // Shift Contents moves the crafted content but the last two columns a
    // column to the right, and
    // Map Size takes two columns and a row off it: each must change the
    // map (the campaign's scripts may keep the shift back with their own
    // warning, a design matter).
    void shift_and_shrink(const std::string& what) {
        namespace cmd = texts::command;
        {
            last_step = what + ", Shift Contents";
            const model::Ref<model::Object> before = model::deep_copy(window->campaign()->tile_map());
            DialogEnd end = DialogEnd::already;
            session->script_dialog([&](platform::Dialog& d) {
                auto* shift = dynamic_cast<dialogs::SHIFT_MAP_DIALOG*>(&d);
                if (!shift) {
                    ADD_FAILURE() << last_step << ": the shift dialog did not come: " << d.title();
                    leave(d);
                    return;
                }
                // A band short of the last two columns, one column to the
                // right: a band of the whole map has no amount to give.
                shift->shift_map_spin3.user_step(-1);
                shift->shift_map_spin3.user_step(-1);
                shift->shift_map_spin1.user_step(1);
                yes_to_questions = true;
                shift->shift_map_x_button.user_click();
                yes_to_questions = false;
                end = end_dialog(d, false);
            });
            const std::size_t from = session->boxes().size();
            if (!command(cmd::shift_contents, last_step)) return;
            const bool shifted = !model::deep_equal(window->campaign()->tile_map(), before);
            model::release_graph(before);
            reach.add(visit_kind::shift_contents, shifted);
            const std::string shown = boxes_since(from);
            if (!shifted && shown.find(test_text("#SHIFT_MAP_ERROR=")) == std::string::npos)
                ADD_FAILURE() << last_step << ": nothing moved, the dialog ended with " << dialog_end_name(end) << "\n"
                              << shown;
        }
        {
            last_step = what + ", Map Size";
            const std::int32_t was_w = window->map_width(), was_h = window->map_height();
            const std::int32_t w = std::max(campaign_files::min_map_width, window->map_width() - 2);
            const std::int32_t h = std::max(campaign_files::min_map_height, window->map_height() - 1);
            DialogEnd end = DialogEnd::already;
            session->script_dialog([&](platform::Dialog& d) {
                auto* size = dynamic_cast<dialogs::MAP_SIZE_DIALOG*>(&d);
                if (!size) {
                    ADD_FAILURE() << last_step << ": the map size dialog did not come: " << d.title();
                    leave(d);
                    return;
                }
                step_to(size->map_size_scrollbar1, w);
                step_to(size->map_size_scrollbar2, h);
                yes_to_questions = true;
                end = end_dialog(d, true);
                yes_to_questions = false;
            });
            const std::size_t from = session->boxes().size();
            if (!command(cmd::edit_map_size, last_step)) return;
            const model::CAMPAIGN& now = *window->campaign();
            const bool resized = now.tile_map()->width() == w && now.tile_map()->height() == h &&
                                 window->map_width() == w && window->map_height() == h;
            reach.add(visit_kind::map_size, resized && (w != was_w || h != was_h));
            EXPECT_TRUE(resized) << last_step << ": the map is " << now.tile_map()->width() << " x "
                                 << now.tile_map()->height() << ", not " << w << " x " << h << "; the dialog ended with "
                                 << dialog_end_name(end) << "\n"
                                 << boxes_since(from);
        }
    }

    // How much of the visit: the layers, dialogs and pop-ups and the export
    // of every part; or the layers, dialogs and pop-ups alone; or those with
    // every layer drawn, every view option on the map, a unit placed and
    // moved, the contents shifted and the map shrunk (no export).
    enum class Depth { dialogs_and_export, dialogs, full };

    // The kinds of step that visits of the depth take (with Import of part
    // files where `imports`), declared up front: a kind never drawn shows
    // in the table, and fails, as one that never took effect does.
    void declare_visit(Depth depth, bool imports) {
        namespace k = visit_kind;
        for (std::string_view kind : {k::save, k::open_again, k::edit_layer_chosen, k::dialog_left_with_ok,
                                      k::pop_up_shown})
            reach.declare(kind);
        if (imports) reach.declare(k::import_changed);
        if (depth == Depth::dialogs_and_export) reach.declare(k::export_wrote);
        if (depth == Depth::full)
            for (std::string_view kind : {k::unit_layer_chosen, k::unit_placed, k::unit_moved, k::shift_contents,
                                          k::map_size, k::save_after_edits, k::open_after_edits})
                reach.declare(kind);
        reach.declare(k::visit_ended);
    }

    // Chooses every edit layer and opens every dialog of the menus; no
    // failure box comes. False when it stopped before its end.
    bool visit(const std::string& what, const std::vector<PopUp>& pop_ups, Depth depth = Depth::dialogs_and_export) {
        const bool full = depth == Depth::full;
        namespace cmd = texts::command;
        const std::size_t from = session->boxes().size();
        const std::size_t shown_before = session->modal_dialogs().size();
        if (full) window->show();
        std::vector<int> commands;
        for (int id = cmd::edit_tile_layer; id <= cmd::edit_weather_layer; ++id) commands.push_back(id);
        const std::size_t layers = commands.size();
        for (const editing::CampaignDialogCommand& row : editing::campaign_dialog_commands()) commands.push_back(row.id);
        for (int id : {cmd::edit_map_size, cmd::shift_contents, cmd::select_map_position}) commands.push_back(id);
        for (std::size_t i = 0; i < commands.size(); ++i) {
            last_step = what + ", command " + std::to_string(commands[i]);
            const bool was_chosen = i < layers && window->main_menu().is_checked(commands[i]);
            if (!command(commands[i], last_step)) return false;
            if (i < layers) reach.add(visit_kind::edit_layer_chosen, !was_chosen && window->main_menu().is_checked(commands[i]));
            if (full && i < layers) paint();
            if (full && i + 1 == layers) draw_with_every_view_option(what);
        }
        // The pop-up menu's dialogs on the objects the campaign changes.
        for (const PopUp& p : pop_ups) {
            last_step = what + ", pop-up command " + std::to_string(p.command) + " at (" + std::to_string(p.x) + ", " +
                        std::to_string(p.y) + ")";
            if (!command(p.layer, last_step)) return false;
            if (!window->campaign()->tile_map()->valid(p.x, p.y)) {
                reach.add(visit_kind::pop_up_shown, false);
                continue;
            }
            window->selection_list()->extend(model::MAP_POSITION::make(p.x, p.y));
            const std::size_t shown = session->modal_dialogs().size();
            if (!command(p.command, last_step)) return false;
            reach.add(visit_kind::pop_up_shown, session->modal_dialogs().size() > shown);
            if (pop_ups_must_show) {
                EXPECT_EQ(session->modal_dialogs().size(), shown + 1) << last_step;
            }
            window->selection_list()->wipe_out();
        }
        if (full) {
            place_and_move_a_unit(what);
            if (ended) return false;
            shift_and_shrink(what);
            if (ended) return false;
        }
        const std::size_t dialog_commands = commands.size() - layers;
        if (depth != Depth::dialogs_and_export) {
            EXPECT_GE(session->modal_dialogs().size() - shown_before, dialog_commands) << what;
            const std::string shown = boxes_since(from);
            EXPECT_EQ(shown.find("FAILED("), std::string::npos) << what << ", the visit:\n" << shown;
            return true;
        }
        // Every part exported: the dialog ends with OK and the parts are
        // written.
        last_step = what + ", export";
        namespace fs = std::filesystem;
        fs::remove_all(program.folder.host("Parts/out"));
        fs::create_directories(program.folder.host("Parts/out"));
        session->answer_folder(program.path() + "Parts/out");
        DialogEnd end = DialogEnd::already;
        session->script_dialog([&](platform::Dialog& d) {
            d.control<platform::PushButton>(select_all).user_click();
            end = end_dialog(d, true);
        });
        if (!command(cmd::export_data, last_step)) return false;
        const bool written = end == DialogEnd::ok && !fs::is_empty(program.folder.host("Parts/out"));
        reach.add(visit_kind::export_wrote, written);
        EXPECT_TRUE(written) << last_step << ": the dialog ended with " << dialog_end_name(end);
        // Each dialog command and the export showed its dialog.
        EXPECT_GE(session->modal_dialogs().size() - shown_before, dialog_commands + 1) << what;
        const std::string shown = boxes_since(from);
        EXPECT_EQ(shown.find("FAILED("), std::string::npos) << what << ", the visit:\n" << shown;
        return true;
    }

    // Open of what Save wrote, which always opens: false when it did not (a
    // failure) or ended the program.
    bool reopen(const std::string& what, std::string_view step) {
        std::string box;
        last_step = what + ", " + std::string(step);
        const Outcome again = open(last_step, &box);
        if (again == Outcome::ended) return false;
        reach.add(step, again == Outcome::opened);
        if (again != Outcome::opened) ADD_FAILURE() << last_step << ": what Save wrote does not open\n" << box;
        return again == Outcome::opened;
    }

    // Save, Open again, the campaign equal to what was saved, and the visit.
    // Open's own checks may correct what an edit left behind (an import of
    // build costs leaves the units' costs to them); what they correct counts
    // as unsaved changes, and a second Save then opens again unchanged. A
    // Save stopped by a design warning leaves nothing to open again: the
    // visit goes on with the campaign as it is. `finished` says whether it
    // ran to its end.
    void save_open_and_visit(const std::string& what, const std::vector<PopUp>& pop_ups,
                             Depth depth = Depth::dialogs_and_export) {
        finished = false;
        const bool full = depth == Depth::full;
        for (int round = 1;; ++round) {
            const Saved saved = save(what, visit_kind::save);
            if (saved == Saved::ended || saved == Saved::refused) return;
            if (saved == Saved::design_warning) break;
            const model::Ref<model::CAMPAIGN> copy = model::deep_copy(window->campaign());
            if (!reopen(what, visit_kind::open_again)) {
                model::release_graph(copy);
                return;
            }
            const bool equal = model::deep_equal(window->campaign(), copy);
            model::release_graph(copy);
            if (equal) break;
            if (round == 2 || !window->commands().unsaved_changes()) {
                ADD_FAILURE() << what << ": opened again, not what was saved";
                break;
            }
        }
        if (!visit(what, pop_ups, depth)) return;
        if (full && !ended) {
            // What the visit's edits left is saved and opened again.
            const std::size_t from = session->boxes().size();
            const Saved saved = save(what, visit_kind::save_after_edits);
            if (saved == Saved::ended || saved == Saved::refused) return;
            if (saved == Saved::saved && !reopen(what, visit_kind::open_after_edits)) return;
            const std::string shown = boxes_since(from);
            EXPECT_EQ(shown.find("FAILED("), std::string::npos) << what << ", Save after the edits:\n" << shown;
        }
        finished = !ended;
        reach.add(visit_kind::visit_ended, finished);
    }
};

}  // namespace editing_test
