// The edit sequences' steps about the window itself rather than the
// campaign: the video mode, Open's corrections, narrow maps with the mini map
// shown, a Move left waiting over other commands, the add-unit dialog over a
// second choice of its layer, and the keyboard after a click on the mini map.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <tuple>

#include "campaign_files/campaign_file_store.hpp"
#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "edit_sequences.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "platform/buttons.hpp"
#include "platform/dialog.hpp"
#include "platform/list_box.hpp"
#include "platform/menu.hpp"
#include "shell/video_mode_dialog.hpp"
#include "support/error_log_line.hpp"
#include "texts/command_ids.hpp"

namespace editing_test {

using namespace model;
namespace cmd = texts::command;
namespace answer = platform::answer;
namespace key = platform::virtual_key;
namespace fs = std::filesystem;

namespace {

// Runs the edit sequences' steps that exercise the window rather than the campaign. window_step
// picks one of them at random. Each step first names its kind and logs its line, then appends
// details to steps_.back(). It ends by setting effect_ or calling no_effect with a reason, so the
// reach tables count what took effect. Dialogs and boxes are answered through session_ scripts set
// up before the key or command that opens them. open_written and place_a_unit are shared helpers:
// they write a changed deep copy over campaign_file() and open it, and place a unit on free land
// of its own country.
std::string tile_at(std::int32_t x, std::int32_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// What an object is, to tell whether the one a Move put down is the one chosen.
std::string object_text(const GAME_OBJECT* o) {
    // A null object reads "nothing", so a failure text can still name an empty target.
    if (!o) return "nothing";
    std::string out = std::string(o->type().class_name) + " " + std::to_string(o->type_id());
    // Units also carry their country and name, so two units of one type but different countries
    // give different texts.
    if (const auto* unit = dynamic_cast<const UNIT*>(o))
        out += " of country " + std::to_string(unit->country_id()) + " named " + unit->name();
    return out;
}

// The control characters user_char receives for Ctrl+Z (26) and Ctrl+Y (25).
constexpr int ctrl_z = 'Z' - 'A' + 1, ctrl_y = 'Y' - 'A' + 1;

}  // namespace

// below(6) draws 0 to 5, and only case 5 falls to the default. So a mini map click has one chance
// in six, or two with keep_size, where case 2 would otherwise change the map's size.
void EditSequence::window_step() {
    switch (random_.below(6)) {
    case 0: return video_mode();
    case 1: return open_corrected();
    case 2: return limits_.keep_size ? mini_map_click() : narrow_map_size();
    case 3: return move_over_undo();
    case 4: return layer_again();
    default: return mini_map_click();
    }
}

// Writes the campaign to campaign_file() and opens it with the Open command, answering the file
// dialog with that path. The result is false, with a reason recorded, when writing fails or Open
// keeps the old campaign.
bool EditSequence::open_written(const Ref<CAMPAIGN>& campaign) {
    // Collects the store's errors so the no_effect reason says why nothing was written.
    struct Log : support::ErrorReporter {
        std::string errors;
        void log_error(const std::string& name, const std::string& text) override { errors += name + ": " + text + "\n"; }
    } written;
    if (!campaign_files::independent_store(written, *campaign, campaign_file())) {
        no_effect("not written: " + written.errors);
        return false;
    }
    const CAMPAIGN* before = window_->campaign().get();
    window_->update_command_states();
    // The command states are brought up to date first, so unsaved_changes() is current; with
    // unsaved changes, the box that Open then shows is answered No.
    if (window_->commands().unsaved_changes()) session_->answer_box(answer::no);
    session_->answer_open_file(campaign_file());
    if (!menu_command(cmd::open)) return false;
    // Open only counts when the window holds a different campaign object than before.
    if (window_->campaign().get() != before) return true;
    no_effect("Open refused the file");
    return false;
}

// Makes entry the held sprite and, when a drawing exists, its current sprite too.
void EditSequence::hold(const Ref<GAME_OBJECT>& entry) {
    window_->set_last_sprite_selected(entry);
    if (window_->drawing()) window_->drawing()->draw_current_sprite(entry.get());
}

std::optional<std::pair<std::int32_t, std::int32_t>> EditSequence::place_a_unit() {
    // Free land of a country: tiles inside the one-cell border ring, with a type_id other than 2,
    // owned by that country and with no unit on them.
    const auto free_land = [&](std::int32_t country) {
        std::vector<std::pair<std::int32_t, std::int32_t>> own;
        const auto& tiles = *window_->campaign()->tile_map();
        for (std::int32_t ty = 1; ty + 1 < tiles.height(); ++ty)
            for (std::int32_t tx = 1; tx + 1 < tiles.width(); ++tx)
                if (const auto* t = dynamic_cast<const TILE*>(tiles.item_at(tx, ty).get());
                    t && t->type_id() != 2 && t->country_id() == country && !window_->campaign()->unit_map()->item_at(tx, ty))
                    own.emplace_back(tx, ty);
        return own;
    };
    // Land of a country that places units: where there is none, the
    // designer opens the campaign with a few tiles of a country's land.
    if (tiles_where([](const TILE& t) { return t.type_id() != 2 && t.country_id() != 0 && t.country_id() != 7; }).empty()) {
        const auto& palette = *window_->tile_sprite_data_list();
        std::vector<std::int32_t> land;
        for (std::int32_t i = 1; i <= palette.count(); ++i)
            if (const auto* t = dynamic_cast<const TILE*>(palette.i_th(i).get()); t && t->type_id() != 2) land.push_back(i);
        // The palette has no tile whose type_id is not 2, so no land can be laid.
        if (land.empty()) return std::nullopt;
        // Released frees the copy's graph on every return path, including the early nullopt after
        // a failed Open.
        const Ref<CAMPAIGN> copy = deep_copy(window_->campaign());
        struct Released {
            Ref<CAMPAIGN> copy;
            ~Released() { release_graph(copy); }
        } released{copy};
        // 1 + below(64) gives 1 to 64, and values from 7 up shift by one, so the result is 1 to 6
        // or 8 to 65 and never 7.
        std::int32_t country = 1 + random_.below(64);
        if (country >= 7) ++country;
        // The patch is at most 3 by 3 and stops before the last row and column. For a width of 12,
        // x0 is 1 to 8 and x stays below min(x0 + 3, 11).
        const std::int32_t x0 = random_.between(1, std::max(1, window_->map_width() - 4)),
                           y0 = random_.between(1, std::max(1, window_->map_height() - 4));
        for (std::int32_t y = y0; y < std::min(y0 + 3, window_->map_height() - 1); ++y)
            for (std::int32_t x = x0; x < std::min(x0 + 3, window_->map_width() - 1); ++x) {
                const auto tile = ref_cast<TILE>(deep_copy(palette.i_th(land[random_.below(land.size())])));
                tile->set_country_id(country);
                tile->set_control_id(country);
                copy->tile_map()->put_at(tile, x, y);
            }
        steps_.back() += " [opened with land of " + std::to_string(country) + " at " + tile_at(x0, y0) + "]";
        if (!open_written(copy)) return std::nullopt;
    }
    if (!choose(cmd::edit_unit_layer, cmd::draw)) return std::nullopt;
    // The dialog's choices made until it holds a unit of a country with free land.
    const UNIT* held = nullptr;
    // Up to four tries, stopping as soon as the held unit's country has free land.
    for (int tries = 0; tries < 4 && !(held && !free_land(held->country_id()).empty()); ++tries) {
        hold_something(cmd::edit_unit_layer);
        held = dynamic_cast<const UNIT*>(window_->last_sprite_selected().get());
    }
    if (!held) return std::nullopt;
    const auto own = free_land(held->country_id());
    if (own.empty()) return std::nullopt;
    const auto at = own[random_.below(own.size())];
    steps_.back() += " [unit at " + tile_at(at.first, at.second) + "]";
    // The click must both succeed and leave a unit on the tile; otherwise no placement is
    // reported.
    if (!left_click(at.first, at.second) || !window_->campaign()->unit_map()->item_at(at.first, at.second)) return std::nullopt;
    return at;
}

// The Mini Map command is sent only while it is unchecked. The result says whether the mini map's
// window exists and is visible.
bool EditSequence::show_mini_map() {
    window_->update_command_states();
    if (!window_->main_menu().is_checked(cmd::mini_map)) menu_command(cmd::mini_map);
    editing::MiniMapWindow* mini = window_->mini_map().window();
    return mini && mini->window().exists() && mini->window().visible();
}

void EditSequence::video_mode() {
    kind(StepKind::video_mode);
    const auto settings = [&] {
        return std::tuple{window_->main_window_width(), window_->main_window_height(), window_->full_screen()};
    };
    const auto before = settings();
    // Away from the mode the window started in, or back to it.
    const bool back = before != std::tuple{1280, 1024, false};
    log(back ? "F4 back to 1280 x 1024 in a window" : "F4 to another video mode");
    // The step's serial lets script_is_late drop this script when it is met by a dialog of a later
    // step.
    session_->script_dialog([&, serial = steps_.size()](platform::Dialog& d) {
        if (script_is_late(serial, d)) return;
        auto* v = dynamic_cast<shell::VIDEO_MODE_DIALOG*>(&d);
        // Any other dialog is fiddled with and ended instead.
        if (!v) return fiddle(d, true);
        const auto& modes = v->video_mode_list();
        const auto row_of = [&](const std::string& text) {
            // A mode missing from the list yields modes.size(), which the check below rejects.
            return int(std::find(modes.begin(), modes.end(), text) - modes.begin());
        };
        if (back) {
            if (const int row = row_of("1280x1024x32"); row < int(modes.size()) && v->video_mode_selection_list.selection() != row)
                v->video_mode_selection_list.user_click(row);
            if (v->video_mode_check1.checked()) v->video_mode_check1.user_click();
        } else {
            // r = 0 changes only the mode, r = 1 only the full-screen check, and r = 2 both.
            const int r = random_.below(3);
            if (r != 1 && v->video_mode_selection_list.count() > 1) {
                // The offset of 1 to count - 1 never lands on the current selection. For count 4
                // and selection 2, the sums 3, 4 and 5 give rows 3, 0 and 1.
                const int row = (v->video_mode_selection_list.selection() + 1 + random_.below(v->video_mode_selection_list.count() - 1)) %
                                v->video_mode_selection_list.count();
                v->video_mode_selection_list.user_click(row);
                steps_.back() += " " + modes[std::size_t(row)];
            }
            if (r != 0) {
                v->video_mode_check1.user_click();
                steps_.back() += v->video_mode_check1.checked() ? " full screen" : " in a window";
            }
        }
        end(d, true);
    });
    // F4 brings up the dialog, which the script above answers.
    window_->user_key_down(key::f4);
    // The step took effect only if width, height or full-screen changed.
    if (settings() != before) effect_ = true;
    else no_effect("the video mode stayed");
}

void EditSequence::open_corrected() {
    kind(StepKind::open_corrected);
    log("Open of the campaign written with tile controllers Open corrects");
    // The campaign as it stands, some land given another controller than
    // Open leaves it, written over the campaign's file.
    const Ref<CAMPAIGN> copy = deep_copy(window_->campaign());
    struct Released {
        Ref<CAMPAIGN> copy;
        ~Released() { release_graph(copy); }
    } released{copy};
    const auto& tiles = *copy->tile_map();
    std::vector<std::pair<std::int32_t, std::int32_t>> land;
    // Unlike the other scans, this one includes the border ring.
    for (std::int32_t y = 0; y < tiles.height(); ++y)
        for (std::int32_t x = 0; x < tiles.width(); ++x)
            if (const auto* t = dynamic_cast<const TILE*>(tiles.item_at(x, y).get()); t && t->type_id() != 2 && t->country_id() != 0)
                land.emplace_back(x, y);
    if (land.empty()) return no_effect("no land to give another controller");
    // One to three changes, and the same tile may be drawn again. A controller drawn in 1 to 65
    // that equals the current one is skipped, so fewer tiles may change.
    for (int n = 1 + random_.below(3); n > 0; --n) {
        const auto [x, y] = land[random_.below(land.size())];
        // tiles belongs to the copy, so the window's own campaign stays untouched until Open.
        auto* t = dynamic_cast<TILE*>(tiles.item_at(x, y).get());
        const std::int32_t other = 1 + random_.below(65);
        if (other == t->control_id()) continue;
        t->set_control_id(other);
        steps_.back() += " " + tile_at(x, y) + " controlled by " + std::to_string(other);
    }
    if (!open_written(copy)) return;
    window_->update_command_states();
    // Open's corrections count as unsaved changes.
    if (window_->commands().unsaved_changes()) effect_ = true;
    else no_effect("Open corrected nothing");
}

void EditSequence::narrow_map_size() {
    kind(StepKind::narrow_map_size);
    // Width 10 to 20 and height 10 to usual_height, with the mini map shown, so a narrow map meets
    // the mini map.
    const std::int32_t w = random_.between(10, 20), h = random_.between(10, limits_.usual_height);
    log("Map Size " + std::to_string(w) + " x " + std::to_string(h) + ", the mini map shown");
    if (!show_mini_map()) steps_.back() += " (no mini map)";
    const std::pair before{window_->map_width(), window_->map_height()};
    // Yes to the question a smaller map asks.
    agree_ = true;
    bool shown = false;
    give_map_size(w, h, shown);
    agree_ = false;
    if (before != std::pair{w, h} && window_->map_width() == w && window_->map_height() == h) effect_ = true;
    else no_effect(before == std::pair{w, h} ? "the map had that size" : "the map did not take the size");
}

void EditSequence::move_over_undo() {
    kind(StepKind::move_over_undo);
    constexpr int others[] = {cmd::edit_river_layer, cmd::edit_terrain_layer, cmd::edit_road_layer,
                              cmd::edit_rail_layer,  cmd::edit_resource_layer};
    // The unit layer 70 percent of the time, otherwise one of the listed layers that has objects.
    const int layer = random_.chance(70) ? cmd::edit_unit_layer : layer_with_objects(others, std::size(others));
    log("a Move waiting over Undo");
    // Mostly a unit placed just before, which an Undo takes away again.
    std::optional<std::pair<std::int32_t, std::int32_t>> placed;
    if (layer == cmd::edit_unit_layer && random_.chance(70)) placed = place_a_unit();
    if (!choose(layer, cmd::select_items)) return;
    drop_selection();
    const auto [x, y] = placed ? *placed : some_object_tile();
    steps_.back() += " from " + tile_at(x, y);
    const auto& map = window_->current_map();
    // The object is read before the clicks, so the Move can be compared with what was chosen.
    const GAME_OBJECT* chosen_object = map ? map->item_at(x, y).get() : nullptr;
    const std::string chosen = object_text(chosen_object);
    // The object put down is the one chosen: a unit of the same country whose
    // name begins with the chosen one's (a land unit moved onto the sea is
    // put down in a transport named after it), or an object of the same kind.
    const auto* chosen_unit = dynamic_cast<const UNIT*>(chosen_object);
    const std::int32_t chosen_country = chosen_unit ? chosen_unit->country_id() : -1;
    const std::string chosen_name = chosen_unit ? chosen_unit->name() : "";
    const auto is_chosen = [&](const GAME_OBJECT* o) {
        if (!chosen_unit) return object_text(o) == chosen;
        const auto* u = dynamic_cast<const UNIT*>(o);
        // A unit counts as chosen when its country matches and its name starts with the chosen
        // name (rfind at 0).
        return u && u->country_id() == chosen_country && u->name().rfind(chosen_name, 0) == 0;
    };
    left_click(x, y);
    // wanted_popup_ is set only for this right click, so the pop-up script picks Move there and
    // nowhere else.
    wanted_popup_ = cmd::move;
    right_click(x, y);
    wanted_popup_ = 0;
    if (!window_->moving_object()) return no_effect("no move was offered");
    steps_.back() += " " + chosen;
    // The F-keys that change nothing of the campaign, then Undo and Redo.
    for (int n = random_.below(3); n > 0; --n) {
        if (random_.chance(50)) {
            steps_.back() += " F3";
            window_->user_key_down(key::f3);
        } else {
            steps_.back() += " F7";
            // Each F7 gets a path named after the step count, so the steps write distinct files.
            session_->answer_save_file(program_.path() + "dates-" + std::to_string(steps_.size()) + ".txt");
            window_->user_key_down(key::f7);
        }
    }
    // The mark is taken before Undo and Redo. The step took effect if the campaign object was
    // replaced, the mark became invalid, or the journal differs.
    auto journal = model::JournalMark::open(*window_->campaign());
    const CAMPAIGN* open_before = window_->campaign().get();
    // One to three keystrokes, Undo 65 percent of the time, each after an editor timer tick.
    for (int n = 1 + random_.below(3); n > 0; --n) {
        const bool undo = random_.chance(65);
        steps_.back() += undo ? " Ctrl+Z" : " Ctrl+Y";
        window_->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
        window_->user_char(undo ? ctrl_z : ctrl_y);
    }
    if (window_->campaign().get() != open_before || !journal.valid() || journal.differs()) effect_ = true;
    else no_effect("Undo and Redo changed nothing");
    // Undo or Redo may have ended the Move, and then there is no target to try.
    if (!window_->moving_object()) return;
    // A target: the object put down there is the one chosen, or nothing moves.
    const auto [tx, ty] = some_tile();
    steps_.back() += " to " + tile_at(tx, ty);
    const auto& now = window_->current_map();
    const GAME_OBJECT* there = now ? now->item_at(tx, ty).get() : nullptr;
    left_click(tx, ty);
    const auto& after = window_->current_map();
    const GAME_OBJECT* put = after ? after->item_at(tx, ty).get() : nullptr;
    // An object that was already on the target does not count. Only the first failure of the
    // sequence is kept.
    if (put && put != there && !is_chosen(put) && failure_.empty())
        failure_ = "the Move chosen on " + chosen + " at " + tile_at(x, y) + " put down " + object_text(put) + " at " + tile_at(tx, ty);
    // No Move is left waiting for the next step.
    cancel_move();
}

void EditSequence::layer_again() {
    kind(StepKind::layer_again);
    const bool tool_bar = random_.chance(50);
    log(std::string("the unit layer chosen again from the ") + (tool_bar ? "tool bar" : "menu") + ", a unit held");
    // A unit placed first: land for it, and the dialog's choices.
    if (!place_a_unit() && !dynamic_cast<const UNIT*>(window_->last_sprite_selected().get()))
        return no_effect("no unit could be placed");
    if (!choose(cmd::edit_unit_layer, cmd::draw)) return;
    for (int tries = 0; tries < 3 && !dynamic_cast<const UNIT*>(window_->last_sprite_selected().get()); ++tries)
        hold_something(cmd::edit_unit_layer);
    const auto* held = dynamic_cast<const UNIT*>(window_->last_sprite_selected().get());
    if (!held) return no_effect("the add-unit dialog holds no unit");
    const std::int32_t country = held->country_id();
    // The second choice of the unit layer comes from the tool bar or the menu, with the unit still
    // held.
    if (tool_bar) window_->on_control_id_command(cmd::edit_unit_layer);
    else window_->on_menu_command(cmd::edit_unit_layer);
    // Its own land, inside the border ring, where no unit stands.
    std::vector<std::pair<std::int32_t, std::int32_t>> own;
    const auto& tiles = *window_->campaign()->tile_map();
    // Unlike free_land, this scan accepts any tile type_id.
    for (std::int32_t ty = 1; ty + 1 < tiles.height(); ++ty)
        for (std::int32_t tx = 1; tx + 1 < tiles.width(); ++tx)
            if (const auto* t = dynamic_cast<const TILE*>(tiles.item_at(tx, ty).get());
                t && t->country_id() == country && !window_->campaign()->unit_map()->item_at(tx, ty))
                own.emplace_back(tx, ty);
    if (own.empty()) return no_effect("no free land of country " + std::to_string(country));
    const auto [x, y] = own[random_.below(own.size())];
    steps_.back() += " click " + tile_at(x, y);
    if (!left_click(x, y)) return;
    // The tile was free: a unit on it is the one the click placed.
    if (window_->campaign()->unit_map()->item_at(x, y)) effect_ = true;
    else no_effect("no unit was placed");
}

// F7 after a click on the mini map must still reach a window; the written file is the evidence.
void EditSequence::mini_map_click() {
    kind(StepKind::mini_map_click);
    log("a click on the mini map, then F7");
    if (!show_mini_map()) return no_effect("the mini map does not show");
    platform::Window& mini = window_->mini_map().window()->window();
    const platform::Size size = mini.client_size();
    // max(1, …) keeps below() above zero when the client area is empty.
    const platform::Point p{random_.below(std::max(1, size.width)), random_.below(std::max(1, size.height))};
    const std::pair view{window_->map_offset_x(), window_->map_offset_y()};
    // The click makes the mini map the active window, as the window system does.
    mini.set_focus();
    // The left button reads as down during button-down and up before button-up, as a real press
    // reports.
    session_->set_key_down(key::left_button, true);
    mini.user_left_button_down(platform::mouse_keys::left_button, p);
    session_->set_key_down(key::left_button, false);
    mini.user_left_button_up(0, p);
    steps_.back() += " at " + std::to_string(p.x) + "," + std::to_string(p.y);
    if (std::pair{window_->map_offset_x(), window_->map_offset_y()} != view) steps_.back() += " (the view moved)";
    // The key goes where the keyboard is.
    const std::string file = program_.path() + "dates-" + std::to_string(steps_.size()) + ".txt";
    session_->answer_save_file(file);
    platform::Window* at = platform::Window::active_window();
    (at ? *at : *window_).user_key_down(key::f7);
    if (fs::exists(file)) effect_ = true;
    else no_effect("F7 wrote nothing");
}

}  // namespace editing_test
