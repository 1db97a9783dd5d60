// The editor's window on the headless backend, answering whatever a campaign
// brings up as a careful user would, with the steps of a visit: Open of a
// crafted file, Import of a crafted part, Save and Open again, and a walk
// through every edit layer and campaign dialog. The door's visit test and
// the sweep of stored fields share it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/parts/campaign_parts.hpp"
#include "dialogs/parts/import_data_dialog.hpp"
#include "editing/campaign_dialog_commands.hpp"
#include "model/deep.hpp"
#include "platform/buttons.hpp"
#include "store/files.hpp"
#include "window_commands_fixture.hpp"
#include "map_fixture.hpp"

namespace editing_test {

class VisitFixture : public WindowCommandsTest {
protected:
    static constexpr int select_all = 3331;
    static constexpr int flags_part = 7;

    // A pop-up dialog of the visit: the layer, the command and the tile.
    struct PopUp {
        int layer, command;
        std::int32_t x, y;
    };

    VisitFixture() {
        session->answer_other_boxes([](const platform::HeadlessBackend::ShownBox& b) {
            switch (b.style & platform::box_style::buttons_mask) {
            case platform::box_style::ok: return platform::answer::ok;
            case platform::box_style::ok_cancel: return platform::answer::cancel;
            default: return platform::answer::no;
            }
        });
        session->script_other_dialogs([](platform::Dialog& d) { leave(d); });
        std::filesystem::create_directories(program.folder.host("Parts/visit"));
        std::filesystem::create_directories(program.folder.host("Parts/out"));
    }

    // Whether each pop-up's object is sure to be there (a repair on the way
    // in may have taken it away).
    bool pop_ups_must_show = true;
    // Whether a command ended the program (it started again after).
    bool ended = false;
    // Whether a warning of Save about the design ends the visit quietly.
    bool save_warnings_stop_the_visit = false;

    // A dialog is left with OK, or with Escape when it refuses.
    static void leave(platform::Dialog& d) {
        d.user_press_enter();
        if (!d.ended()) d.user_press_escape();
        if (!d.ended()) d.terminate(platform::answer::cancel);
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
        session->script_dialog([&](platform::Dialog& d) {
            if (!dynamic_cast<dialogs::IMPORT_DATA_DIALOG*>(&d)) {
                ADD_FAILURE() << "the import dialog did not come: " << d.title();
                return leave(d);
            }
            auto& check = d.control<platform::CheckBox>(part.control_id);
            check.user_click();
            ticked = check.checked();
            if (ticked) d.user_press_enter();
            if (!d.ended()) d.user_press_escape();
        });
        if (!command(texts::command::import_data, what + ", Import")) return Imported::ended;
        shown = boxes_since(from);
        const bool refused = shown.find(test_text("#IMPORT_EXPORT_ERROR_PART_3=")) != std::string::npos;
        if (refused) return Imported::refused;
        return ticked ? Imported::taken : Imported::not_offered;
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

    // Places a unit of country 4 on its land at (2, 2) and moves the corps
    // at (3, 5) to (3, 3); the small map of map_fixture.hpp.
    void place_and_move_a_unit(const std::string& what) {
        namespace cmd = texts::command;
        if (!window->campaign()->tile_map()->valid(3, 5)) return;
        const auto click = [&](std::int32_t x, std::int32_t y) {
            const platform::Point p = tile_point(*window, x, y);
            window->user_left_button_down(0, p);
            window->user_left_button_up(0, p);
        };
        try {
            if (!command(cmd::draw, what + ", draw")) return;
            if (!command(cmd::edit_unit_layer, what + ", unit layer")) return;
            if (const model::Ref<model::UNIT> unit = prepared_unit(*window, 2, 4, "Placed Army")) {
                window->set_last_sprite_selected(unit);
                click(2, 2);
            }
            if (!command(cmd::select_items, what + ", select")) return;
            window->selection_list()->wipe_out();
            click(3, 5);
            if (window->selection_list()->count() == 1) {
                if (!command(cmd::move, what + ", move")) return;
                if (window->moving_object()) click(3, 3);
            }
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

    // How much of the visit: the layers, dialogs and pop-ups and the export
    // of every part; or the layers, dialogs and pop-ups alone; or those with
    // every layer drawn, every view option on the map, and a unit placed and
    // moved (no export).
    enum class Depth { dialogs_and_export, dialogs, full };

    // Chooses every edit layer and opens every dialog of the menus; no
    // failure box comes.
    void visit(const std::string& what, const std::vector<PopUp>& pop_ups, Depth depth = Depth::dialogs_and_export) {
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
            if (!command(commands[i], what + ", command " + std::to_string(commands[i]))) return;
            if (full && i < layers) paint();
            if (full && i + 1 == layers) draw_with_every_view_option(what);
        }
        // The pop-up menu's dialogs on the objects the campaign changes.
        for (const PopUp& p : pop_ups) {
            if (!command(p.layer, what + ", layer " + std::to_string(p.layer))) return;
            if (!window->campaign()->tile_map()->valid(p.x, p.y)) continue;
            window->selection_list()->extend(model::MAP_POSITION::make(p.x, p.y));
            const std::size_t shown = session->modal_dialogs().size();
            if (!command(p.command, what + ", pop-up command " + std::to_string(p.command))) return;
            if (pop_ups_must_show) {
                EXPECT_EQ(session->modal_dialogs().size(), shown + 1) << what << ", pop-up command " << p.command;
            }
            window->selection_list()->wipe_out();
        }
        if (full) place_and_move_a_unit(what);
        const std::size_t dialog_commands = commands.size() - layers;
        if (depth != Depth::dialogs_and_export) {
            EXPECT_GE(session->modal_dialogs().size() - shown_before, dialog_commands) << what;
            const std::string shown = boxes_since(from);
            EXPECT_EQ(shown.find("FAILED("), std::string::npos) << what << ", the visit:\n" << shown;
            return;
        }
        // Every part exported.
        session->answer_folder(program.path() + "Parts/out");
        session->script_dialog([](platform::Dialog& d) {
            d.control<platform::PushButton>(select_all).user_click();
            leave(d);
        });
        if (!command(cmd::export_data, what + ", export")) return;
        // Each dialog command and the export showed its dialog.
        EXPECT_GE(session->modal_dialogs().size() - shown_before, dialog_commands + 1) << what;
        const std::string shown = boxes_since(from);
        EXPECT_EQ(shown.find("FAILED("), std::string::npos) << what << ", the visit:\n" << shown;
    }

    // Save, Open again, the campaign equal to what was saved, and the visit.
    // Open's own checks may correct what an edit left behind (an import of
    // build costs leaves the units' costs to them); what they correct counts
    // as unsaved changes, and a second Save then opens again unchanged.
    void save_open_and_visit(const std::string& what, const std::vector<PopUp>& pop_ups,
                             Depth depth = Depth::dialogs_and_export) {
        const bool full = depth == Depth::full;
        namespace cmd = texts::command;
        for (int round = 1;; ++round) {
            const std::size_t from = session->boxes().size();
            if (!command(cmd::save, what + ", Save")) return;
            // A campaign may break a rule of the design that Save asks the
            // designer to mend (a country that owns land has a capital):
            // its warning is no failure where the value may stand.
            if (save_warnings_stop_the_visit && window->commands().unsaved_changes() &&
                boxes_since(from).find("FAILED(") == std::string::npos)
                return;
            EXPECT_FALSE(window->commands().unsaved_changes()) << what << ": not saved\n" << boxes_since(from);
            const model::Ref<model::CAMPAIGN> saved = model::deep_copy(window->campaign());
            std::string box;
            const Outcome again = open(what + ", Open again", &box);
            if (again == Outcome::ended) return;
            EXPECT_EQ(again, Outcome::opened) << what << ": what Save wrote does not open\n" << box;
            const bool equal = model::deep_equal(window->campaign(), saved);
            model::release_graph(saved);
            if (equal) break;
            if (round == 2 || !window->commands().unsaved_changes()) {
                ADD_FAILURE() << what << ": opened again, not what was saved";
                break;
            }
        }
        visit(what, pop_ups, depth);
        if (full && !ended) {
            // What the visit's edits left is saved and opened again.
            const std::size_t from = session->boxes().size();
            if (!command(cmd::save, what + ", Save after the edits")) return;
            std::string box;
            const Outcome again = open(what + ", Open after the edits", &box);
            if (again == Outcome::ended) return;
            EXPECT_EQ(again, Outcome::opened) << what << ": what Save wrote after the edits does not open\n" << box;
            const std::string shown = boxes_since(from);
            EXPECT_EQ(shown.find("FAILED("), std::string::npos) << what << ", Save after the edits:\n" << shown;
        }
    }
};

}  // namespace editing_test
