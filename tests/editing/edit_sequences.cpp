#include "edit_sequences.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "campaign_files/door_checks.hpp"
#include "campaign_files/map_resize.hpp"
#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "dialogs/map_tools/map_size_dialog.hpp"
#include "dialogs/map_tools/shift_map_dialog.hpp"
#include "dialogs/map_tools/text_dialog.hpp"
#include "dialogs/parts/campaign_parts.hpp"
#include "dialogs/parts/export_data_dialog.hpp"
#include "dialogs/parts/import_data_dialog.hpp"
#include "document/draw_branches.hpp"
#include "document/edit_layers.hpp"
#include "editing/campaign_dialog_commands.hpp"
#include "model/deep.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "model/records/unit.hpp"
#include "platform/buttons.hpp"
#include "platform/combo_box.hpp"
#include "platform/dialog.hpp"
#include "platform/edit_box.hpp"
#include "platform/list_box.hpp"
#include "platform/menu.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/up_down.hpp"
#include "store/files.hpp"
#include "texts/command_ids.hpp"

namespace editing_test {

using namespace model;
namespace cmd = texts::command;
namespace answer = platform::answer;
namespace fs = std::filesystem;

namespace {

// The edit layers in menu order.
constexpr int layers[] = {cmd::edit_tile_layer,     cmd::edit_river_layer,  cmd::edit_terrain_layer,
                          cmd::edit_road_layer,     cmd::edit_rail_layer,   cmd::edit_resource_layer,
                          cmd::edit_symbol_layer,   cmd::edit_text_layer,   cmd::edit_unit_layer,
                          cmd::edit_weather_layer};

// The layers whose selection is of the objects on their map.
// (The symbol and text layers have no select mode.)
constexpr int item_layers[] = {cmd::edit_river_layer, cmd::edit_terrain_layer,  cmd::edit_road_layer,
                               cmd::edit_rail_layer,  cmd::edit_resource_layer, cmd::edit_unit_layer};

const char* layer_name(int layer) {
    switch (layer) {
    case cmd::edit_tile_layer: return "tile";
    case cmd::edit_river_layer: return "river";
    case cmd::edit_terrain_layer: return "terrain";
    case cmd::edit_road_layer: return "road";
    case cmd::edit_rail_layer: return "rail";
    case cmd::edit_resource_layer: return "resource";
    case cmd::edit_symbol_layer: return "symbol";
    case cmd::edit_text_layer: return "text";
    case cmd::edit_unit_layer: return "unit";
    default: return "weather";
    }
}

// The texts a number box is given: its ends and beyond them, and some that
// are no number at all.
const char* const typed_values[] = {"0",          "-1",          "1",          "5",           "100",
                                    "101",        "255",         "365",        "9995",        "9999",
                                    "10000",      "65535",       "2147483647", "2147483648",  "-2147483648",
                                    "99999999999", "",           "abc",        "1e9",         "0.5"};

// The entries of a menu and its sub-menus that may be chosen.
void enabled_commands(const platform::Menu& menu, std::vector<int>& out) {
    for (const platform::Menu::Entry& e : menu.entries()) {
        if (e.kind == platform::Menu::EntryKind::separator || !e.enabled) continue;
        if (e.submenu) {
            enabled_commands(*e.submenu, out);
        } else if (e.id != 0) {
            out.push_back(e.id);
        }
    }
}

// Steps a spinner's bar toward `target`, whichever of its arrows moves it
// which way, at most `steps` times.
void step_bar_to(platform::ScrollBar& bar, int target, int steps) {
    for (int i = 0; i < steps && bar.position() != target; ++i) {
        const int before = bar.position();
        bar.user_line_up();
        if (bar.position() == before) {
            bar.user_line_down();
            if (bar.position() == before) return;
            if ((bar.position() > before) != (target > before)) {
                bar.user_line_up();
                bar.user_line_up();
            }
        } else if ((bar.position() > before) != (target > before)) {
            bar.user_line_down();
            bar.user_line_down();
        }
        if (bar.position() == before) return;
    }
}

bool debug() { return std::getenv("HARKMOOR_EDIT_DEBUG") != nullptr; }

std::string tile_text(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

// ---- The reach ----------------------------------------------------------------------

const char* step_kind_name(StepKind kind) {
    switch (kind) {
    case StepKind::draw_click: return "draw_click";
    case StepKind::place_unit: return "place_unit";
    case StepKind::draw_stroke: return "draw_stroke";
    case StepKind::plus_minus: return "plus_minus";
    case StepKind::remove: return "remove";
    case StepKind::select_and_command: return "select_and_command";
    case StepKind::right_click_menu: return "right_click_menu";
    case StepKind::move_unit: return "move_unit";
    case StepKind::move_object: return "move_object";
    case StepKind::campaign_dialog: return "campaign_dialog";
    case StepKind::country_dialog: return "country_dialog";
    case StepKind::map_size: return "map_size";
    case StepKind::shift_contents: return "shift_contents";
    case StepKind::map_index_import: return "map_index_import";
    case StepKind::export_parts: return "export_parts";
    case StepKind::import_parts: return "import_parts";
    case StepKind::undo: return "undo";
    case StepKind::redo: return "redo";
    case StepKind::set_capitals: return "set_capitals";
    case StepKind::save: return "save";
    case StepKind::save_past_capital_warning: return "save_past_capital_warning";
    case StepKind::selection_over_import: return "selection_over_import";
    case StepKind::selection_over_undo_import: return "selection_over_undo_import";
    case StepKind::selection_over_redo_import: return "selection_over_redo_import";
    case StepKind::selection_over_map_size: return "selection_over_map_size";
    case StepKind::pointer_over_selection: return "pointer_over_selection";
    case StepKind::click_over_selection: return "click_over_selection";
    case StepKind::command_over_selection: return "command_over_selection";
    case StepKind::export_over_selection: return "export_over_selection";
    case StepKind::text_click: return "text_click";
    case StepKind::text_remove: return "text_remove";
    case StepKind::text_stroke: return "text_stroke";
    case StepKind::text_undo: return "text_undo";
    case StepKind::text_redo: return "text_redo";
    case StepKind::video_mode: return "video_mode";
    case StepKind::open_corrected: return "open_corrected";
    case StepKind::narrow_map_size: return "narrow_map_size";
    case StepKind::move_over_undo: return "move_over_undo";
    case StepKind::layer_again: return "layer_again";
    case StepKind::mini_map_click: return "mini_map_click";
    case StepKind::count: break;
    }
    return "?";
}

bool short_sequence(const SequenceLimits& limits) { return limits.steps > 0 && limits.steps < long_sequence; }

bool can_draw(StepKind kind, const SequenceLimits& limits) {
    if (kind >= StepKind::video_mode && limits.window_percent == 0) return false;
    if (kind >= StepKind::text_click && kind <= StepKind::text_redo && limits.text_percent == 0) return false;
    if ((kind == StepKind::import_parts || kind == StepKind::save_past_capital_warning) && short_sequence(limits))
        return false;
    if (!limits.keep_size) return true;
    switch (kind) {
    // A campaign that keeps its size: random_step draws again instead of
    // these, designer_step holds no selection over a change of size, and
    // window_step clicks the mini map instead of narrowing the map.
    case StepKind::map_size:
    case StepKind::map_index_import:
    case StepKind::selection_over_import:
    case StepKind::selection_over_undo_import:
    case StepKind::selection_over_redo_import:
    case StepKind::selection_over_map_size:
    case StepKind::pointer_over_selection:
    case StepKind::click_over_selection:
    case StepKind::command_over_selection:
    case StepKind::export_over_selection:
    case StepKind::narrow_map_size: return false;
    default: return true;
    }
}

harkmoor_test::ReachTable sequence_reach(const SequenceLimits& limits) {
    harkmoor_test::ReachTable reach("edit sequences");
    for (int k = 0; k < int(StepKind::count); ++k)
        if (can_draw(StepKind(k), limits)) reach.declare(step_kind_name(StepKind(k)));
    return reach;
}

// ---- The sequence -------------------------------------------------------------------

EditSequence::EditSequence(std::uint64_t seed, SequenceLimits limits)
    : seed_(seed), limits_(limits), random_(seed), names_(seed ^ 0x6E616D6573ull) {
    session_->set_screen({1280, 1024}, 32);
    display_.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
    // The script editor is a program that does nothing.
    std::string ini = good_editor_ini;
    ini.replace(ini.find("#SHELL= xdg-open"), 16, "#SHELL= true");
    program_.folder.write("editor.ini", ini);
    session_->answer_other_boxes([this](const platform::HeadlessBackend::ShownBox& b) {
        return probing_ ? answer::ok : answer_box(b);
    });
    session_->answer_other_popups([this](const platform::Menu& m) { return probing_ ? 0 : answer_popup(m); });
    session_->script_other_dialogs([this](platform::Dialog& d) {
        if (probing_) return d.terminate(answer::cancel);
        fiddle(d, true);
    });
    fs::create_directories(program_.folder.host("Parts"));
    window_ = std::make_unique<EditorWindow>(program_.path(), display_);
    window_->make();
    window_->show();
    window_->set_focus();
    // A new campaign of the size the map size dialog is left at, named, so
    // that the commands that need a file take it.
    session_->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
    window_->on_menu_command(cmd::new_campaign);
    if (limits_.start_largest) window_->map_commands().resize_maps(campaign_files::max_map_width, campaign_files::max_map_height);
    if (limits_.compare_pictures) {
        pictures_ = std::make_unique<WholeRedrawProbe>();
        for (int k = 0; k < int(StepKind::count); ++k)
            if (can_draw(StepKind(k), limits_)) pictures_->declare(step_kind_name(StepKind(k)));
    }
    if (limits_.compare_whole_window) {
        whole_window_ = std::make_unique<WholeWindowProbe>(session_.backend(), program_.path(),
                                                           program_.path() + test_text("#CAMPAIGNS=") + "/Fresh.cgn", display_);
        for (int k = 0; k < int(StepKind::count); ++k)
            if (can_draw(StepKind(k), limits_)) whole_window_->declare(step_kind_name(StepKind(k)));
    }
    session_->answer_save_file(campaign_file());
    window_->on_menu_command(cmd::save_as);
    if (!fs::exists(campaign_file()) || window_->commands().unsaved_changes())
        failure_ = "the new campaign was not saved under its name:\n" + boxes_since(0);
    if (limits_.shared_tile_records && failure_.empty()) {
        // Land of the palette's first kinds, in bands of rows; each record
        // laid at (x, y) and at the cell opposite it through the map's
        // centre, far from it (a redraw of a cell and its neighbours misses
        // the other).
        auto& tiles = *window_->campaign()->tile_map();
        const auto& palette = *window_->tile_sprite_data_list();
        std::vector<std::int32_t> land;
        for (std::int32_t i = 1; i <= palette.count() && land.size() < 3; ++i)
            if (palette.i_th(i) && palette.i_th(i)->type_id() != 2) land.push_back(i);
        const std::int32_t w = tiles.width(), h = tiles.height();
        for (std::int32_t i = 0; i <= (w * h - 1) / 2 && !land.empty(); ++i) {
            const std::int32_t x = i % w, y = i / w;
            const auto record = deep_copy(palette.i_th(land[std::size_t(y / 3) % land.size()]));
            tiles.put_at(record, x, y);
            tiles.put_at(record, w - 1 - x, h - 1 - y);
        }
        // Open mends what was laid behind the window's back (the owners'
        // controllers and the like): saved once more, it opens unmended.
        for (int round = 0; round < 2 && failure_.empty(); ++round) {
            if (std::string refused = save_through_warnings(); !refused.empty()) failure_ = refused;
            session_->answer_open_file(campaign_file());
            window_->on_menu_command(cmd::open);
        }
        // The steps' pictures are judged from a whole redraw: what Open
        // itself draws is not theirs to judge (its mini map is drawn before
        // its own checks end).
        differences_from_whole_redraw(*window_);
        const auto& opened = *window_->campaign()->tile_map();
        if (opened.item_at(0, 0).get() != opened.item_at(opened.width() - 1, opened.height() - 1).get())
            failure_ = "the campaign opened keeps no tile record at two cells:\n" + boxes_since(0);
    }
}

EditSequence::~EditSequence() {
    try {
        if (window_) window_->destroy();
    } catch (...) {
    }
    window_.reset();
}

std::string EditSequence::campaign_file() const {
    return program_.path() + test_text("#CAMPAIGNS=") + "/Sequence.cgn";
}

void EditSequence::log(std::string text) { steps_.push_back(std::move(text)); }

std::string EditSequence::step_list() const {
    std::ostringstream out;
    out << "seed " << seed_ << ", " << steps_.size() << " steps:\n";
    for (std::size_t i = 0; i < steps_.size(); ++i) out << "  " << i + 1 << ". " << steps_[i] << "\n";
    return out.str();
}

std::string EditSequence::summary() const {
    const CAMPAIGN& c = *window_->campaign();
    const auto& tiles = *c.tile_map();
    std::int32_t owned = 0, units = 0, texts = 0, entries = 0;
    for (std::int32_t y = 0; y < tiles.height(); ++y)
        for (std::int32_t x = 0; x < tiles.width(); ++x) {
            const auto* t = dynamic_cast<const TILE*>(tiles.item_at(x, y).get());
            owned += t && t->type_id() != 2 && t->country_id() != 0;
            units += c.unit_map()->item_at(x, y) != nullptr;
            texts += c.text_map()->item_at(x, y) != nullptr;
        }
    for (std::int32_t id = 1; id <= 65; ++id)
        if (const auto& k = c.country_array()->item(id); k && k->initial_units_list()) entries += k->initial_units_list()->count();
    return std::to_string(tiles.width()) + " x " + std::to_string(tiles.height()) + ", " + std::to_string(owned) +
           " owned land tiles, " + std::to_string(units) + " units, " + std::to_string(entries) +
           " initial-unit entries, " + std::to_string(texts) + " texts";
}

int EditSequence::answer_box(const platform::HeadlessBackend::ShownBox& b) {
    // The window's safety net: a selection that named a cell the map lacks
    // reached what reads it. The window never keeps one, so the net is never
    // needed: meeting it fails the step that met it.
    if (b.text.find("The selection held the tile") != std::string::npos && failure_.empty())
        failure_ = "step " + std::to_string(steps_.size()) + " met the safety net's warning: " + b.text;
    if (agree_) {
        const int buttons = b.style & platform::box_style::buttons_mask;
        return buttons == platform::box_style::ok || buttons == platform::box_style::ok_cancel ? answer::ok : answer::yes;
    }
    switch (b.style & platform::box_style::buttons_mask) {
    case platform::box_style::ok: return answer::ok;
    case platform::box_style::ok_cancel: return random_.chance(70) ? answer::ok : answer::cancel;
    case platform::box_style::yes_no_cancel: {
        const int r = random_.below(10);
        return r < 6 ? answer::yes : r < 8 ? answer::no : answer::cancel;
    }
    default: return random_.chance(70) ? answer::yes : answer::no;
    }
}

int EditSequence::answer_popup(const platform::Menu& menu) {
    std::vector<int> ids;
    enabled_commands(menu, ids);
    if (wanted_popup_ && std::find(ids.begin(), ids.end(), wanted_popup_) != ids.end()) {
        steps_.back() += " [pop-up " + std::to_string(wanted_popup_) + "]";
        return popup_chosen_ = wanted_popup_;
    }
    // Cancel and no choice now and then; the entries that act mostly.
    if (ids.empty() || random_.chance(5)) return popup_chosen_ = 0;
    if (ids.size() > 1 && random_.chance(90)) ids.erase(std::remove(ids.begin(), ids.end(), cmd::cancel), ids.end());
    const int chosen = ids[random_.below(ids.size())];
    steps_.back() += " [pop-up " + std::to_string(chosen) + "]";
    return popup_chosen_ = chosen;
}

// ---- Dialogs ------------------------------------------------------------------------

void EditSequence::fiddle(platform::Dialog& d, bool modal) {
    ++dialog_depth_;
    if (!steps_.empty()) steps_.back() += " {" + d.title() + "}";
    else steps_.push_back("{" + d.title() + "}");
    const auto& controls = d.controls();
    const int acts = controls.empty() ? 0 : 1 + random_.below(8);
    for (int a = 0; a < acts && !d.ended(); ++a) {
        platform::Control& c = *controls[random_.below(controls.size())];
        if (!c.enabled() || !c.visible()) continue;
        switch (c.kind()) {
        case platform::ControlKind::scroll_bar: {
            auto& bar = static_cast<platform::ScrollBar&>(c);
            const int r = random_.below(4);
            const int target = r == 0 ? bar.minimum() : r == 1 ? bar.maximum()
                                                               : random_.between(bar.minimum(), bar.maximum());
            step_bar_to(bar, target, r < 2 ? 12000 : 30);
            break;
        }
        case platform::ControlKind::up_down: {
            auto& spin = static_cast<platform::UpDown&>(c);
            const int direction = random_.chance(50) ? 1 : -1;
            const int steps = random_.chance(40) ? 12000 : 1 + random_.below(4);
            for (int i = 0; i < steps && !d.ended(); ++i) {
                const std::int32_t before = spin.position();
                spin.user_step(direction);
                if (spin.position() == before) break;
            }
            break;
        }
        case platform::ControlKind::edit: {
            if (c.has_style(platform::control_style::read_only)) break;
            auto& box = static_cast<platform::EditBox&>(c);
            box.user_focus();
            box.user_edit(typed_values[random_.below(std::size(typed_values))]);
            // Leaving the box takes what was typed.
            if (random_.chance(70))
                if (platform::Control* ok = d.find_control(1)) ok->user_focus();
            break;
        }
        case platform::ControlKind::check_box: static_cast<platform::CheckBox&>(c).user_click(); break;
        case platform::ControlKind::radio_button: static_cast<platform::RadioButton&>(c).user_click(); break;
        case platform::ControlKind::combo_box: {
            auto& combo = static_cast<platform::ComboBox&>(c);
            if (combo.count() > 0) combo.user_select(random_.chance(30) ? combo.count() - 1 : random_.below(combo.count()));
            break;
        }
        case platform::ControlKind::list_box: {
            auto& list = static_cast<platform::ListBox&>(c);
            if (list.count() == 0) break;
            const int at = random_.chance(30) ? list.count() - 1 : random_.below(list.count());
            if (random_.chance(20)) list.user_double_click(at);
            else list.user_click(at);
            break;
        }
        case platform::ControlKind::push_button:
            // The buttons besides OK and Cancel: apply, restore, add,
            // remove, and the dialogs they open (one level deep).
            if (modal && c.id() != answer::ok && c.id() != answer::cancel && dialog_depth_ <= 2 && random_.chance(50))
                static_cast<platform::PushButton&>(c).user_click();
            break;
        default: break;
        }
    }
    if (modal) end(d, random_.chance(80));
    --dialog_depth_;
}

DialogEnd EditSequence::end(platform::Dialog& d, bool with_ok) {
    const std::string title = d.title();
    const DialogEnd how = end_dialog(d, with_ok);
    // The step's own dialog, not one its buttons opened.
    if (!dialog_end_ && dialog_depth_ <= 1) {
        dialog_end_ = how;
        dialog_title_ = title;
    }
    return how;
}

bool EditSequence::script_is_late(std::size_t serial, platform::Dialog& d) {
    if (steps_.size() == serial) return false;
    if (failure_.empty())
        failure_ = "the dialog script of step " + std::to_string(serial) + " was given {" + d.title() + "} at step " +
                   std::to_string(steps_.size());
    d.terminate(answer::cancel);
    return true;
}

void EditSequence::no_effect(std::string why) {
    if (why_not_.empty()) why_not_ = std::move(why);
}

bool EditSequence::campaign_changed() {
    // Another campaign opened is a change. A mark that lost its journal (the
    // journal took another graph) cannot tell: nothing is claimed then, and
    // a kind that only ever meets that shows in the reach as never taking
    // effect.
    if (window_->campaign().get() != campaign_before_) return true;
    if (!mark_.valid()) {
        no_effect("the journal's mark was lost: whether the campaign changed is not known");
        return false;
    }
    return mark_.differs();
}

void EditSequence::effect_if_changed(const std::string& otherwise) {
    if (campaign_changed()) {
        effect_ = true;
        return;
    }
    std::string why = otherwise;
    if (dialog_end_) why += std::string(", {") + dialog_title_ + "} ended: " + dialog_end_name(*dialog_end_);
    no_effect(why);
}

std::optional<std::pair<fs::file_time_type, std::uintmax_t>> EditSequence::file_stamp() const {
    std::error_code error;
    const auto time = fs::last_write_time(campaign_file(), error);
    if (error) return std::nullopt;
    const auto size = fs::file_size(campaign_file(), error);
    if (error) return std::nullopt;
    return std::pair{time, size};
}

std::string EditSequence::boxes_since(std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < session_->boxes().size(); ++i) out += "  box: " + session_->boxes()[i].text + "\n";
    return out;
}

std::string EditSequence::refused_save(std::size_t from) {
    for (std::size_t i = from; i < session_->boxes().size(); ++i)
        for (const char* key : design_warning_keys)
            if (session_->boxes()[i].text.find(test_text(key)) != std::string::npos) return {};
    return "Save refused the campaign:\n" + boxes_since(from);
}

EditSequence::SaveBefore EditSequence::save_before() {
    window_->update_command_states();
    return {file_stamp(), file_digest(), window_->commands().unsaved_changes()};
}

bool EditSequence::saved(const SaveBefore& before) {
    window_->update_command_states();
    if (file_stamp() == before.stamp || window_->commands().unsaved_changes()) return false;
    // Written, and nothing is left unsaved: an effect when there was
    // something to save, or Save's own steps changed what the file holds.
    if (before.unsaved || file_digest() != before.digest) {
        effect_ = true;
        return true;
    }
    no_effect("Save wrote the file as it was: nothing to save");
    return true;
}

std::optional<std::size_t> EditSequence::file_digest() const {
    std::ifstream in(campaign_file(), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::hash<std::string>{}(bytes.str());
}

bool EditSequence::capital_warning_since(std::size_t from) {
    for (std::size_t i = from; i < session_->boxes().size(); ++i)
        if (session_->boxes()[i].text.find(test_text("#COUNTRY_CAPITAL_WARNING=")) != std::string::npos) return true;
    return false;
}

std::string EditSequence::save_through_warnings() {
    const std::size_t from = session_->boxes().size();
    const auto stamp = file_stamp();
    agree_ = true;
    window_->on_menu_command(cmd::save);
    // Save stops at a missing capital, which is the designer's to mend:
    // its own steps then run past the warning, on the campaign as it is.
    if (file_stamp() == stamp && capital_warning_since(from)) window_->commands().save_past_capitals();
    agree_ = false;
    if (file_stamp() != stamp && !window_->commands().unsaved_changes()) return {};
    return "Save did not write the campaign:\n" + boxes_since(from);
}

// ---- The map view ---------------------------------------------------------------------

std::pair<std::int32_t, std::int32_t> EditSequence::some_tile() {
    const std::int32_t w = window_->map_width(), h = window_->map_height();
    const auto edge = [&](std::int32_t n) {
        const std::int32_t r = random_.below(4);
        return r == 0 ? 0 : r == 1 ? 1 : r == 2 ? n - 2 : n - 1;
    };
    const std::int32_t x = random_.chance(25) ? edge(w) : random_.below(w);
    const std::int32_t y = random_.chance(25) ? edge(h) : random_.below(h);
    return {x, y};
}

std::vector<std::pair<std::int32_t, std::int32_t>> EditSequence::tiles_where(
    const std::function<bool(const TILE&)>& wanted) const {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    const auto& tiles = *window_->campaign()->tile_map();
    for (std::int32_t y = 0; y < tiles.height(); ++y)
        for (std::int32_t x = 0; x < tiles.width(); ++x)
            if (const auto* t = dynamic_cast<const TILE*>(tiles.item_at(x, y).get()); t && wanted(*t))
                out.emplace_back(x, y);
    return out;
}

std::vector<std::pair<std::int32_t, std::int32_t>> EditSequence::owned_tiles() const {
    return tiles_where([](const TILE& t) { return t.country_id() != 0; });
}

std::pair<std::int32_t, std::int32_t> EditSequence::some_object_tile() {
    const auto& map = window_->current_map();
    if (map && random_.chance(80)) {
        std::vector<std::pair<std::int32_t, std::int32_t>> held;
        for (std::int32_t y = 0; y < map->height(); ++y)
            for (std::int32_t x = 0; x < map->width(); ++x)
                if (map->item_at(x, y)) held.emplace_back(x, y);
        if (!held.empty()) return held[random_.below(held.size())];
    }
    return some_tile();
}

std::optional<platform::Point> EditSequence::point_of(std::int32_t x, std::int32_t y) {
    if (!window_->drawing()) return std::nullopt;
    const platform::Rect area = window_->map_rect();
    const std::int32_t cx = area.left + (x - window_->map_offset_x()) * 64,
                       cy = area.top + (y - window_->map_offset_y()) * 64;
    for (std::int32_t dy = -64; dy <= 96; dy += 4)
        for (std::int32_t dx = -64; dx <= 96; dx += 4) {
            const std::int32_t px = cx + dx, py = cy + dy;
            if (px <= area.left || py <= area.top || px >= area.right || py >= area.bottom) continue;
            const auto at = window_->drawing()->map_mouse_position(px, py);
            if (at && at->x() == x && at->y() == y) return platform::Point{px, py};
        }
    return std::nullopt;
}

std::optional<platform::Point> EditSequence::show_tile(std::int32_t x, std::int32_t y) {
    if (auto p = point_of(x, y)) return p;
    if (window_->drawing()) window_->drawing()->center_map_on_map_position(*MAP_POSITION::make(x, y), true);
    return point_of(x, y);
}

std::string EditSequence::not_shown(std::int32_t x, std::int32_t y) {
    const platform::Rect area = window_->map_rect();
    return "tile " + tile_text(x, y) + " could not be shown (view at " +
           tile_text(window_->map_offset_x(), window_->map_offset_y()) + ", area " + std::to_string(area.left) + " " +
           std::to_string(area.top) + " " + std::to_string(area.right) + " " + std::to_string(area.bottom) + ")";
}

bool EditSequence::left_click(std::int32_t x, std::int32_t y) {
    const auto p = show_tile(x, y);
    if (!p) {
        no_effect(not_shown(x, y));
        return false;
    }
    window_->user_mouse_move(0, *p);
    session_->set_key_down(platform::virtual_key::left_button, true);
    window_->user_left_button_down(platform::mouse_keys::left_button, *p);
    session_->set_key_down(platform::virtual_key::left_button, false);
    window_->user_left_button_up(0, *p);
    return true;
}

bool EditSequence::right_click(std::int32_t x, std::int32_t y) {
    const auto p = show_tile(x, y);
    if (!p) {
        no_effect(not_shown(x, y));
        return false;
    }
    window_->user_mouse_move(0, *p);
    window_->user_right_button_down(platform::mouse_keys::right_button, *p);
    return true;
}

bool EditSequence::menu_command(int id) {
    window_->update_command_states();
    if (window_->main_menu().has_command(id) && !window_->main_menu().is_enabled(id)) {
        steps_.back() += " (not offered)";
        no_effect("command " + std::to_string(id) + " not offered");
        return false;
    }
    const auto selected = selection_cells();
    const std::int32_t w0 = window_->map_width(), h0 = window_->map_height();
    const bool moving = window_->moving_object();
    if (moving && (id == cmd::undo || id == cmd::redo)) steps_.back() += " (a Move waiting)";
    window_->on_menu_command(id);
    if (id == cmd::undo || id == cmd::redo || id == cmd::import_map_indexes) kept_selection(id, selected, w0, h0, moving);
    return true;
}

void EditSequence::kept_selection(int id, const std::vector<std::pair<std::int32_t, std::int32_t>>& before,
                                  std::int32_t w0, std::int32_t h0, bool moving) {
    if (!failure_.empty() || !window_->campaign()) return;
    const std::int32_t w = window_->map_width(), h = window_->map_height();
    const char* const name = id == cmd::undo ? "Undo" : id == cmd::redo ? "Redo" : "F5";
    // Undo and Redo end a Move that waited for its target, as a right click
    // ends it: the move waits no more.
    if (moving && id != cmd::import_map_indexes && window_->moving_object()) {
        failure_ = std::string(name) + " left the Move that waited for its target waiting";
        return;
    }
    // F5 replaces every tile: it lets the whole selection go, at any size.
    // Undo and Redo keep every selected cell the map still has, in order,
    // unless they ended a waiting Move, which lets the selection go with it.
    // (An F5 that kept the size may have been refused: it is judged where it
    // changed the size.)
    if (id == cmd::import_map_indexes && w0 == w && h0 == h) return;
    std::vector<std::pair<std::int32_t, std::int32_t>> kept;
    if (id != cmd::import_map_indexes && !moving)
        for (const auto& c : before)
            if (c.first < w && c.second < h) kept.push_back(c);
    if (selection_cells() == kept) return;
    const auto text = [](const std::vector<std::pair<std::int32_t, std::int32_t>>& cells) {
        std::string out;
        for (const auto& [x, y] : cells) out += (out.empty() ? "" : " ") + tile_text(x, y);
        return out.empty() ? std::string("none") : out;
    };
    failure_ = std::string(name) + " from " + std::to_string(w0) + " x " + std::to_string(h0) + " to " +
               std::to_string(w) + " x " + std::to_string(h) + (moving ? ", a Move waiting," : "") +
               " left the selection " + text(selection_cells()) + " where it held " + text(before) + ": expected " +
               text(kept);
}

bool EditSequence::choose_layer(int layer) {
    if (!window_->main_menu().is_checked(layer) && window_->main_menu().is_enabled(layer)) window_->on_menu_command(layer);
    if (window_->main_menu().is_checked(layer)) return true;
    no_effect(std::string("the ") + layer_name(layer) + " layer could not be chosen");
    return false;
}
bool EditSequence::choose_mode(int mode) {
    if (!window_->main_menu().is_checked(mode) && window_->main_menu().is_enabled(mode)) window_->on_menu_command(mode);
    if (window_->main_menu().is_checked(mode)) return true;
    no_effect("mode " + std::to_string(mode) + " could not be chosen");
    return false;
}
bool EditSequence::choose(int first, int second) {
    const auto one = [&](int id) {
        for (int layer : layers)
            if (layer == id) return choose_layer(id);
        return choose_mode(id);
    };
    return one(first) && one(second);
}

void EditSequence::hold_something(int layer) {
    if (layer == cmd::edit_unit_layer) {
        // The add-unit dialog prepares the unit: a country, a type and a name chosen in it.
        auto* d = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&window_->add_unit_dialog());
        if (!d || !d->visible()) return no_effect("the add-unit dialog is not shown");
        // The country first: choosing it fills the type list.
        // Mostly a country that owns land here, where its land units may stand.
        std::vector<bool> owns(66, false);
        const auto& tiles = *window_->campaign()->tile_map();
        for (std::int32_t y = 0; y < tiles.height(); ++y)
            for (std::int32_t x = 0; x < tiles.width(); ++x)
                if (const auto* t = dynamic_cast<const TILE*>(tiles.item_at(x, y).get()); t && t->country_id() >= 1 && t->country_id() <= 65)
                    owns[std::size_t(t->country_id())] = true;
        std::vector<std::int32_t> owners;
        for (std::int32_t id = 1; id <= 65; ++id)
            if (owns[std::size_t(id)] && id != 7) owners.push_back(id);  // the neutral country places none
        if (d->add_unit_list1.count() > 0 && random_.chance(80)) {
            if (!owners.empty() && random_.chance(75)) {
                const std::int32_t wanted = owners[random_.below(owners.size())];
                for (int row = 0; row < d->add_unit_list1.count() && d->current_country() != wanted; ++row)
                    d->add_unit_list1.user_click(row);
            } else {
                d->add_unit_list1.user_click(random_.below(d->add_unit_list1.count()));
            }
        }
        // A type and a name, mostly: without them the dialog holds no unit.
        if (d->add_unit_combo1.count() > 0 && random_.chance(90))
            d->add_unit_combo1.user_select(random_.below(d->add_unit_combo1.count()));
        if (d->add_unit_list2.count() > 0 && random_.chance(90))
            d->add_unit_list2.user_click(random_.below(d->add_unit_list2.count()));
        steps_.back() += " (country " + std::to_string(d->current_country()) + ", type " +
                         std::to_string(d->last_selected_unit()) + ")";
        if (debug())
            steps_.back() += dynamic_cast<const UNIT*>(window_->last_sprite_selected().get()) ? " [held]" : " [none held]";
        return;
    }
    if (layer == cmd::edit_text_layer) {
        auto* d = dynamic_cast<dialogs::TEXT_DIALOG*>(&window_->text_dialog());
        if (d && d->visible() && random_.chance(50)) fiddle(*d, false);
        // A place name typed over what the controls were left with.
        prepare_a_name();
        return;
    }
    const auto& palette = window_->current_sprite_data_list();
    if (!palette || palette->count() == 0) return;
    std::int32_t i = 1 + random_.below(palette->count());
    // Mostly land on the tile layer.
    if (layer == cmd::edit_tile_layer && random_.chance(70))
        for (int tries = 0; tries < 20 && palette->i_th(i) && palette->i_th(i)->type_id() == 2; ++tries)
            i = 1 + random_.below(palette->count());
    // A click on the palette: it shows the layer's entries only while the
    // layer is chosen (a waiting Move, say, keeps another one).
    if (const Ref<GAME_OBJECT>& entry = palette->i_th(i); entry && window_->main_menu().is_checked(layer)) {
        hold(deep_copy(entry));
        steps_.back() += " (palette " + std::to_string(i) + ")";
    }
}

// ---- The selection over a change of size -------------------------------------------

std::vector<std::pair<std::int32_t, std::int32_t>> EditSequence::selection_cells() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    if (const auto& list = window_->selection_list())
        for (std::int32_t i = 1; i <= list->count(); ++i)
            if (const auto& p = list->i_th(i)) out.emplace_back(p->x(), p->y());
    return out;
}

std::string EditSequence::selection_off_the_map() const {
    if (!window_->campaign()) return {};
    const auto& tiles = *window_->campaign()->tile_map();
    for (const auto& [x, y] : selection_cells())
        if (x < 0 || y < 0 || x >= tiles.width() || y >= tiles.height())
            return "the selection holds " + tile_text(x, y) + ", outside the " + std::to_string(tiles.width()) + " x " +
                   std::to_string(tiles.height()) + " map";
    return {};
}

std::pair<std::int32_t, std::int32_t> EditSequence::smaller_size() {
    const std::int32_t w0 = window_->map_width(), h0 = window_->map_height();
    const std::int32_t min_w = campaign_files::min_map_width, min_h = campaign_files::min_map_height;
    std::int32_t w = w0 > min_w && random_.chance(70) ? random_.between(min_w, w0 - 1) : w0;
    std::int32_t h = h0 > min_h && (w == w0 || random_.chance(50)) ? random_.between(min_h, h0 - 1) : h0;
    if (w == w0 && h == h0 && w0 > min_w) w = random_.between(min_w, w0 - 1);
    return {w, h};
}

std::pair<std::int32_t, std::int32_t> EditSequence::larger_size() {
    const std::int32_t w0 = window_->map_width(), h0 = window_->map_height();
    const auto grow = [&](std::int32_t n, std::int32_t usual, std::int32_t high) {
        return n < usual ? random_.between(n + 1, usual) : std::min(high, n + 1 + random_.below(4));
    };
    std::int32_t w = random_.chance(70) ? grow(w0, limits_.usual_width, campaign_files::max_map_width) : w0;
    std::int32_t h = w == w0 || random_.chance(50) ? grow(h0, limits_.usual_height, campaign_files::max_map_height) : h0;
    return {w, h};
}

bool EditSequence::import_size(std::int32_t w, std::int32_t h) {
    steps_.back() += " [F5 to " + std::to_string(w) + " x " + std::to_string(h) + "]";
    return choose_layer(cmd::edit_tile_layer) && import_indexes(w, h) && window_->map_width() == w && window_->map_height() == h;
}

bool EditSequence::dialog_size(std::int32_t w, std::int32_t h) {
    steps_.back() += " [Map Size " + std::to_string(w) + " x " + std::to_string(h) + "]";
    bool shown = false;
    return give_map_size(w, h, shown) && window_->map_width() == w && window_->map_height() == h;
}

bool EditSequence::undo_or_redo_to_size(int id, std::int32_t w, std::int32_t h, int times) {
    for (int i = 0; i < times && (window_->map_width() != w || window_->map_height() != h); ++i) {
        steps_.back() += id == cmd::undo ? " [Undo]" : " [Redo]";
        if (!menu_command(id)) return false;
    }
    return window_->map_width() == w && window_->map_height() == h;
}

// Something to select beyond the corner (w, h), drawn there when the layer
// holds none: land on the tile layer, an object of the layer's own on an
// item layer. The weather layer selects any cell.
void EditSequence::something_beyond(int layer, std::int32_t w, std::int32_t h) {
    if (layer == cmd::edit_weather_layer) return;
    const bool tiles_layer = layer == cmd::edit_tile_layer;
    const auto& tiles = *window_->campaign()->tile_map();
    const auto objects =
        tiles_layer ? nullptr : document::layer_map(*window_->campaign(), document::EditLayer(layer - cmd::edit_tile_layer));
    const auto holds = [&](std::int32_t x, std::int32_t y) {
        if (!tiles_layer) return objects && objects->item_at(x, y) != nullptr;
        const auto* t = dynamic_cast<const TILE*>(tiles.item_at(x, y).get());
        return t && t->country_id() != 0;
    };
    for (std::int32_t y = 0; y < tiles.height(); ++y)
        for (std::int32_t x = 0; x < tiles.width(); ++x)
            if ((x >= w || y >= h) && holds(x, y)) return;
    if (!tiles_layer) {
        // Objects stand on land: on the land beyond the corner, laid first
        // where there is none.
        const auto land_beyond = [&] {
            std::vector<std::pair<std::int32_t, std::int32_t>> land;
            for (std::int32_t y = 0; y < tiles.height(); ++y)
                for (std::int32_t x = 0; x < tiles.width(); ++x)
                    if ((x >= w || y >= h) && !(x % 2 != 0 && y == tiles.height() - 1))
                        if (const auto* t = dynamic_cast<const TILE*>(tiles.item_at(x, y).get()); t && t->country_id() != 0)
                            land.emplace_back(x, y);
            return land;
        };
        auto land = land_beyond();
        if (land.empty()) {
            something_beyond(cmd::edit_tile_layer, w, h);
            land = land_beyond();
        }
        if (land.empty() || !choose(layer, cmd::draw)) return;
        for (int n = 1 + random_.below(3); n > 0; --n) {
            hold_something(layer);
            const auto [x, y] = land[random_.below(land.size())];
            steps_.back() += std::string(" [") + layer_name(layer) + " at " + tile_text(x, y) + "]";
            left_click(x, y);
            if (debug()) steps_.back() += holds(x, y) ? " [drawn]" : " [not drawn]";
        }
        return;
    }
    if (!choose(layer, cmd::draw)) return;
    const auto& palette = *window_->tile_sprite_data_list();
    for (int n = 1 + random_.below(3); n > 0; --n) {
        std::int32_t i = 1 + random_.below(palette.count());
        for (int tries = 0; tries < 30 && palette.i_th(i) && palette.i_th(i)->type_id() == 2; ++tries)
            i = 1 + random_.below(palette.count());
        if (!palette.i_th(i)) continue;
        hold(deep_copy(palette.i_th(i)));
        // A cell beyond the corner: to the right of it or below it.
        const bool right = w < tiles.width() && (h >= tiles.height() || random_.chance(50));
        const std::int32_t x = right ? random_.between(w, tiles.width() - 1) : random_.below(tiles.width());
        const std::int32_t y = right ? random_.below(tiles.height()) : random_.between(h, tiles.height() - 1);
        steps_.back() += " [land at " + tile_text(x, y) + "]";
        left_click(x, y);
    }
}

int EditSequence::select_beyond(int layer, std::int32_t w, std::int32_t h) {
    if (!choose(layer, cmd::select_items)) return 0;
    drop_selection();
    const bool tiles_layer = layer == cmd::edit_tile_layer;
    const auto& tiles = *window_->campaign()->tile_map();
    const auto owner = [&](std::int32_t x, std::int32_t y) {
        const auto* t = dynamic_cast<const TILE*>(tiles.item_at(x, y).get());
        return t ? t->country_id() : 0;
    };
    // An item layer's objects: only the cells that hold one are selected.
    const auto objects = layer == cmd::edit_tile_layer || layer == cmd::edit_weather_layer
                             ? nullptr
                             : document::layer_map(*window_->campaign(), document::EditLayer(layer - cmd::edit_tile_layer));
    const auto takes = [&](std::int32_t x, std::int32_t y) {
        if (tiles_layer) return owner(x, y) != 0;
        return !objects || (objects->valid(x, y) && objects->item_at(x, y) != nullptr);
    };
    // On the tile layer only owned tiles, all of the first one's owner.
    std::vector<std::pair<std::int32_t, std::int32_t>> beyond, within;
    for (std::int32_t y = 0; y < tiles.height(); ++y)
        for (std::int32_t x = 0; x < tiles.width(); ++x)
            if (takes(x, y)) (x >= w || y >= h ? beyond : within).emplace_back(x, y);
    if (beyond.empty()) {
        no_effect("nothing beyond " + std::to_string(w) + " x " + std::to_string(h) + " to select");
        return 0;
    }
    const auto first = beyond[random_.below(beyond.size())];
    const std::int32_t first_owner = owner(first.first, first.second);
    beyond.erase(std::find(beyond.begin(), beyond.end(), first));
    const auto same = [&](std::vector<std::pair<std::int32_t, std::int32_t>>& cells) {
        if (tiles_layer)
            cells.erase(std::remove_if(cells.begin(), cells.end(),
                                       [&](const auto& c) { return owner(c.first, c.second) != first_owner; }),
                        cells.end());
    };
    same(beyond);
    same(within);
    steps_.back() += " [select " + tile_text(first.first, first.second);
    left_click(first.first, first.second);
    // A few more, each once.
    for (int n = random_.below(4); n > 0 && !(beyond.empty() && within.empty()); --n) {
        auto& from = within.empty() || (!beyond.empty() && random_.chance(70)) ? beyond : within;
        const std::size_t at = std::size_t(random_.below(from.size()));
        const auto c = from[at];
        from.erase(from.begin() + std::ptrdiff_t(at));
        steps_.back() += " " + tile_text(c.first, c.second);
        left_click(c.first, c.second);
    }
    // A cell that stays on the map, when none was chosen above (drawing
    // nothing from the generator, so that a seed keeps its steps).
    const auto stays = [&](const auto& c) { return c.first < w && c.second < h; };
    if (const auto chosen = selection_cells(); !within.empty() && std::none_of(chosen.begin(), chosen.end(), stays)) {
        steps_.back() += " " + tile_text(within.front().first, within.front().second);
        left_click(within.front().first, within.front().second);
    }
    steps_.back() += "]";
    int count = 0;
    for (const auto& [x, y] : selection_cells()) count += x >= w || y >= h;
    if (count == 0) no_effect("no tile beyond " + std::to_string(w) + " x " + std::to_string(h) + " was selected");
    return count;
}

void EditSequence::carry_selection() {
    constexpr StepKind kinds[] = {StepKind::selection_over_import, StepKind::selection_over_undo_import,
                                  StepKind::selection_over_redo_import, StepKind::selection_over_map_size};
    const StepKind k = kinds[random_.below(std::size(kinds))];
    kind(k);
    // Map Size empties the history: a selection is held across it alone.
    const bool by_import = k != StepKind::selection_over_map_size;
    const bool undo = k == StepKind::selection_over_undo_import;
    const bool direct = k == StepKind::selection_over_import || k == StepKind::selection_over_map_size;
    // F5 is the tile layer's: a selection is held over it on that layer.
    // The others hold one on any layer: the weather layer's, or the objects
    // of an item layer.
    const int layer = k == StepKind::selection_over_import || random_.chance(80) ? cmd::edit_tile_layer
                      : random_.chance(50) ? cmd::edit_weather_layer
                                           : layer_with_objects(item_layers, std::size(item_layers));
    selection_layer_ = layer;
    log(std::string("a selection on the ") + layer_name(layer) + " layer held over " +
        (k == StepKind::selection_over_import     ? "an F5 to a smaller map"
         : k == StepKind::selection_over_map_size ? "a Map Size to a smaller map"
         : undo                                   ? "the Undo of an F5 to a larger map"
                                                  : "the Redo of an F5 to a smaller map"));
    const auto resize = [&](std::int32_t w, std::int32_t h) { return by_import ? import_size(w, h) : dialog_size(w, h); };
    // Yes to the questions a smaller map asks.
    agree_ = true;
    struct Agreed {
        bool& agree;
        ~Agreed() { agree = false; }
    } agreed{agree_};
    // A map at its smallest grows first, so that a smaller one may follow.
    if (!undo && window_->map_width() == campaign_files::min_map_width &&
        window_->map_height() == campaign_files::min_map_height) {
        const auto [w, h] = larger_size();
        if (!dialog_size(w, h)) return no_effect("the map did not grow first");
    }
    const std::int32_t w0 = window_->map_width(), h0 = window_->map_height();
    int beyond = 0;
    // The size before the act that changes it last, and the campaign then
    // (an Undo gives back the campaign the step began with).
    std::vector<std::pair<std::int32_t, std::int32_t>> held;
    const auto before_last_act = [&] {
        mark_ = model::JournalMark::open(*window_->campaign());
        campaign_before_ = window_->campaign().get();
        held = selection_cells();
        return std::pair{window_->map_width(), window_->map_height()};
    };
    std::pair<std::int32_t, std::int32_t> last_size{};
    if (undo) {
        // Larger first, tiles selected beyond the old corner, then Undo.
        const auto [w, h] = larger_size();
        if (!resize(w, h)) return no_effect("the map did not grow to " + std::to_string(w) + " x " + std::to_string(h));
        something_beyond(layer, w0, h0);
        beyond = select_beyond(layer, w0, h0);
        if (beyond == 0) return;
        last_size = before_last_act();
        if (!undo_or_redo_to_size(cmd::undo, w0, h0, 6)) return no_effect("Undo did not give the smaller map back");
    } else {
        const auto [w, h] = smaller_size();
        something_beyond(layer, w, h);
        if (direct) {
            beyond = select_beyond(layer, w, h);
            if (beyond == 0) return;
            last_size = before_last_act();
            if (!resize(w, h)) return no_effect("the map did not shrink to " + std::to_string(w) + " x " + std::to_string(h));
        } else {
            // Smaller, Undo to the larger map, tiles selected beyond the
            // smaller one, then Redo.
            if (!resize(w, h)) return no_effect("the map did not shrink to " + std::to_string(w) + " x " + std::to_string(h));
            if (!undo_or_redo_to_size(cmd::undo, w0, h0, 4)) return no_effect("Undo did not give the larger map back");
            beyond = select_beyond(layer, w, h);
            if (beyond == 0) return;
            last_size = before_last_act();
            if (!undo_or_redo_to_size(cmd::redo, w, h, 4)) return no_effect("Redo did not give the smaller map back");
        }
    }
    steps_.back() += " (" + std::to_string(beyond) + " selected beyond)";
    const std::int32_t w = window_->map_width(), h = window_->map_height();
    if (last_size == std::pair{w, h} || !campaign_changed()) return no_effect("the map kept its size");
    if (direct) {
        // F5 and Map Size let the selection go before they change the size,
        // as their rules say: they never reach the fit with a selection.
        // Took effect: the map took its other size, and the selection held
        // into the command was let go.
        if (!held.empty() && selection_cells().empty()) effect_ = true;
        else no_effect(held.empty() ? "no selection was held into the command" : "the selection was kept");
        return;
    }
    // Undo and Redo keep the selection: took effect when the fit met it,
    // letting go of cells beyond the map and keeping cells on it (which
    // menu_command checks are still selected).
    int kept = 0, let_go = 0;
    for (const auto& [x, y] : held) ++(x < w && y < h ? kept : let_go);
    steps_.back() += " (" + std::to_string(kept) + " kept, " + std::to_string(let_go) + " let go)";
    if (kept > 0 && let_go > 0) effect_ = true;
    else no_effect(let_go == 0 ? "no selected cell lay beyond the map" : "no selected cell lay on the map");
}

std::pair<std::int32_t, std::int32_t> EditSequence::reader_tile() {
    const std::int32_t w = window_->map_width(), h = window_->map_height();
    std::vector<std::pair<std::int32_t, std::int32_t>> selected;
    for (const auto& c : selection_cells())
        if (c.first >= 0 && c.second >= 0 && c.first < w && c.second < h) selected.push_back(c);
    if (!selected.empty() && random_.chance(50)) return selected[random_.below(selected.size())];
    const auto owned = owned_tiles();
    if (!owned.empty() && random_.chance(80)) return owned[random_.below(owned.size())];
    return some_tile();
}

void EditSequence::pointer_over_selection() {
    kind(StepKind::pointer_over_selection);
    log("the pointer over the map, a selection held");
    const auto where = [&]() -> std::optional<std::pair<std::int32_t, std::int32_t>> {
        const auto& at = window_->last_map_position();
        if (!at) return std::nullopt;
        return std::pair{at->x(), at->y()};
    };
    const auto before = where();
    std::optional<std::pair<std::int32_t, std::int32_t>> last;
    for (int n = 1 + random_.below(4); n > 0; --n) {
        const auto [x, y] = reader_tile();
        const auto p = show_tile(x, y);
        if (!p) continue;
        steps_.back() += " " + tile_text(x, y);
        window_->user_mouse_move(0, *p);
        last = {x, y};
    }
    // Took effect: the window's pointer feedback followed it onto another tile.
    if (last && where() == last && before != last) effect_ = true;
    else no_effect(!last ? "no tile could be shown" : where() != last ? "the window did not follow the pointer"
                                                                     : "the pointer stayed on its tile");
}

void EditSequence::click_over_selection() {
    kind(StepKind::click_over_selection);
    if (!choose(selection_layer_, cmd::select_items)) return;
    const auto [x, y] = reader_tile();
    log(std::string("a Select-mode click on the ") + layer_name(selection_layer_) + " layer at " + tile_text(x, y) +
        ", a selection held");
    const auto before = selection_cells();
    if (!left_click(x, y)) return;
    if (selection_cells() != before) effect_ = true;
    else no_effect("the selection stayed");
}

void EditSequence::command_over_selection() {
    kind(StepKind::command_over_selection);
    if (!choose(selection_layer_, cmd::select_items)) return;
    const auto [x, y] = reader_tile();
    const bool tiles_layer = selection_layer_ == cmd::edit_tile_layer;
    const bool weather_layer = selection_layer_ == cmd::edit_weather_layer;
    // An item layer's menu: Move, Remove or Properties, as the selection
    // allows.
    constexpr int item_commands[] = {cmd::move, cmd::delete_item, cmd::properties};
    wanted_popup_ = !random_.chance(85) ? cmd::cancel
                    : tiles_layer       ? cmd::set_tile_owner_controller
                    : weather_layer     ? cmd::set_weather_zone
                                        : item_commands[random_.below(std::size(item_commands))];
    log(std::string("a right click on the ") + layer_name(selection_layer_) + " layer at " + tile_text(x, y) +
        ", a selection held");
    const bool held = !selection_cells().empty();
    popup_chosen_ = -1;
    const bool shown = right_click(x, y);
    wanted_popup_ = 0;
    if (!shown) return;
    if (popup_chosen_ < 0) return no_effect("no pop-up menu showed");
    const int chosen = popup_chosen_;
    if (window_->moving_object()) {
        // A Move chosen in the pop-up: a target.
        const auto [tx, ty] = some_tile();
        steps_.back() += " move to " + tile_text(tx, ty);
        left_click(tx, ty);
        cancel_move();
    }
    // Took effect: the command changed the campaign, or Cancel let a
    // selection go. The tile the right click itself selects for its menu,
    // and the right click that ends a waiting move, are not the command's.
    if (chosen == cmd::cancel && held && selection_cells().empty() && !campaign_changed()) effect_ = true;
    else effect_if_changed(chosen == 0 ? "the pop-up was closed without a choice" : "the command changed nothing");
}

void EditSequence::export_over_selection() {
    kind(StepKind::export_over_selection);
    const std::string file = program_.path() + "positions-" + std::to_string(steps_.size() + 1) + ".txt";
    log("F6, a selection held");
    // The pointer over the map first, as the hand goes to the key.
    const auto [x, y] = reader_tile();
    if (const auto p = show_tile(x, y)) window_->user_mouse_move(0, *p);
    session_->answer_save_file(file);
    if (!menu_command(cmd::export_map_positions)) return;
    std::ifstream in(file);
    if (!in) return no_effect("no file was written");
    // Every position exported is a cell of the map.
    const std::int32_t w = window_->map_width(), h = window_->map_height();
    const std::string key = "#MAP_POSITION=";
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find(key);
        if (at == std::string::npos) continue;
        ++lines;
        int x = -1, y = -1;
        if (std::sscanf(line.c_str() + at + key.size(), " %d , %d", &x, &y) != 2 || x < 0 || y < 0 || x >= w || y >= h) {
            if (failure_.empty())
                failure_ = "F6 exported \"" + line + "\" on the " + std::to_string(w) + " x " + std::to_string(h) + " map";
            break;
        }
    }
    steps_.back() += " (" + std::to_string(lines) + " positions)";
    if (lines > 0) effect_ = true;
    else no_effect("the file holds no position");
}

// ---- The edits ---------------------------------------------------------------------------

namespace {

// The layers a draw, "+"/"-" or remove acts on: the weather layer takes
// none of those modes (it is edited in select mode, select_and_command).
constexpr int drawn_layers[] = {cmd::edit_tile_layer,     cmd::edit_river_layer, cmd::edit_terrain_layer,
                                cmd::edit_road_layer,     cmd::edit_rail_layer,  cmd::edit_resource_layer,
                                cmd::edit_symbol_layer,   cmd::edit_text_layer,  cmd::edit_unit_layer};

// The mode a right click or a move is given on a layer: select where the
// layer offers it, draw on the text and symbol layers.
int pointing_mode(int layer) {
    return layer == cmd::edit_text_layer || layer == cmd::edit_symbol_layer ? cmd::draw : cmd::select_items;
}

}  // namespace

int EditSequence::layer_with_objects(const int* candidates, std::size_t count) {
    int layer = candidates[random_.below(count)];
    if (!random_.chance(85)) return layer;
    std::vector<int> held;
    for (std::size_t i = 0; i < count; ++i) {
        const int c = candidates[i];
        if (c == cmd::edit_tile_layer || c == cmd::edit_weather_layer) continue;  // every tile holds a tile
        const auto map = document::layer_map(*window_->campaign(), document::EditLayer(c - cmd::edit_tile_layer));
        bool any = false;
        for (std::int32_t y = 0; map && y < map->height() && !any; ++y)
            for (std::int32_t x = 0; x < map->width() && !any; ++x) any = map->item_at(x, y) != nullptr;
        if (any) held.push_back(c);
    }
    if (!held.empty()) layer = held[random_.below(held.size())];
    return layer;
}

void EditSequence::click_or_stroke() {
    // Land and units most, as a designer lays a map.
    const int r = random_.below(10);
    const int layer = r < 3 ? cmd::edit_tile_layer : r < 6 ? cmd::edit_unit_layer
                                                           : drawn_layers[random_.below(std::size(drawn_layers))];
    kind(StepKind::draw_click);
    log(std::string("draw on the ") + layer_name(layer) + " layer");
    const bool chosen = choose(layer, cmd::draw);
    hold_something(layer);
    auto [x, y] = some_tile();
    // A unit mostly on its own country's land (inside the border ring).
    if (layer == cmd::edit_unit_layer && random_.chance(90)) {
        auto* d = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&window_->add_unit_dialog());
        const auto& tiles = *window_->campaign()->tile_map();
        std::vector<std::pair<std::int32_t, std::int32_t>> own;
        for (std::int32_t ty = 1; d && ty + 1 < tiles.height(); ++ty)
            for (std::int32_t tx = 1; tx + 1 < tiles.width(); ++tx)
                if (const auto* t = dynamic_cast<const TILE*>(tiles.item_at(tx, ty).get()); t && t->country_id() == d->current_country())
                    own.emplace_back(tx, ty);
        if (!own.empty()) std::tie(x, y) = own[random_.below(own.size())];
    }
    if (random_.chance(60)) {
        if (layer == cmd::edit_unit_layer) kind(StepKind::place_unit);
        steps_.back() += " click " + tile_text(x, y);
        const Object* before = layer == cmd::edit_unit_layer ? window_->campaign()->unit_map()->item_at(x, y).get() : nullptr;
        if (!chosen || !left_click(x, y)) return;
        if (layer != cmd::edit_unit_layer) return effect_if_changed("the click changed nothing");
        // A unit placed: another one stands on the tile.
        const Object* after = window_->campaign()->unit_map()->item_at(x, y).get();
        if (after && after != before && campaign_changed()) effect_ = true;
        else no_effect(after ? "the unit on the tile stayed" : "no unit was placed");
        return;
    }
    // A stroke over a few neighbouring tiles in view.
    kind(StepKind::draw_stroke);
    const auto start = show_tile(x, y);
    if (!start) return no_effect(not_shown(x, y));
    if (!chosen) return;
    steps_.back() += " stroke from " + tile_text(x, y);
    window_->user_mouse_move(0, *start);
    session_->set_key_down(platform::virtual_key::left_button, true);
    window_->user_left_button_down(platform::mouse_keys::left_button, *start);
    platform::Point last = *start;
    std::int32_t sx = x, sy = y;
    const int length = 1 + random_.below(6);
    for (int i = 0; i < length; ++i) {
        sx = std::clamp(sx + random_.between(-1, 1), 0, window_->map_width() - 1);
        sy = std::clamp(sy + random_.between(-1, 1), 0, window_->map_height() - 1);
        if (const auto p = point_of(sx, sy)) {
            window_->user_mouse_move(platform::mouse_keys::left_button, *p);
            last = *p;
            steps_.back() += " " + tile_text(sx, sy);
        }
    }
    session_->set_key_down(platform::virtual_key::left_button, false);
    window_->user_left_button_up(0, last);
    effect_if_changed("the stroke changed nothing");
}

void EditSequence::plus_minus() {
    // The keys step the object under the cursor through the palette: an
    // owned land tile or a terrain, mostly.
    const int r = random_.below(10);
    const int layer = r < 5 ? cmd::edit_tile_layer : r < 8 ? cmd::edit_terrain_layer
                                                           : drawn_layers[random_.below(std::size(drawn_layers))];
    kind(StepKind::plus_minus);
    const bool chosen = choose(layer, cmd::draw);
    auto [x, y] = some_object_tile();
    if (layer == cmd::edit_tile_layer && random_.chance(80)) {
        const auto owned = owned_tiles();
        if (!owned.empty()) std::tie(x, y) = owned[random_.below(owned.size())];
    }
    const char key = random_.chance(50) ? '+' : '-';
    log(std::string("'") + key + "' on the " + layer_name(layer) + " layer at " + tile_text(x, y));
    const auto p = show_tile(x, y);
    if (!p) return no_effect(not_shown(x, y));
    const int times = random_.chance(20) ? 1 + random_.below(30) : 1;
    if (!chosen) return;
    window_->user_mouse_move(0, *p);
    for (int i = 0; i < times; ++i) window_->user_char(key);
    effect_if_changed("the key changed nothing");
}

void EditSequence::remove_click() {
    const int layer = layer_with_objects(drawn_layers, std::size(drawn_layers));
    kind(StepKind::remove);
    // Either order: a layer chosen in remove mode keeps the mode where the
    // menu lets it.
    const bool chosen = random_.chance(50) ? choose(layer, cmd::remove_items) : choose(cmd::remove_items, layer);
    const auto [x, y] = some_object_tile();
    log(std::string("remove on the ") + layer_name(layer) + " layer at " + tile_text(x, y));
    if (chosen && left_click(x, y)) effect_if_changed("the remove changed nothing");
}

void EditSequence::select_and_command() {
    const int layer = random_.chance(75) ? cmd::edit_tile_layer : cmd::edit_weather_layer;
    kind(StepKind::select_and_command);
    const bool chosen = choose(layer, cmd::select_items);
    log(std::string("select on the ") + layer_name(layer) + " layer");
    // Land mostly: an owner is set on land only.
    const auto land = tiles_where([](const TILE& t) { return t.type_id() != 2; });
    const int n = 1 + random_.below(5);
    bool shown = true;
    std::pair<std::int32_t, std::int32_t> last{};
    for (int i = 0; i < n; ++i) {
        last = !land.empty() && random_.chance(80) ? land[random_.below(land.size())] : some_tile();
        steps_.back() += " " + tile_text(last.first, last.second);
        if (chosen) shown = left_click(last.first, last.second) && shown;
    }
    // The pop-up menu of the layer offers what the selection allows: a
    // right click on the selection mostly.
    const auto [x, y] = random_.chance(85) ? last : some_tile();
    steps_.back() += " then a right click at " + tile_text(x, y);
    wanted_popup_ = layer == cmd::edit_weather_layer ? cmd::set_weather_zone
                    : random_.chance(75)             ? cmd::set_tile_owner_controller
                                                     : cmd::properties;
    if (chosen) shown = right_click(x, y) && shown;
    wanted_popup_ = 0;
    if (chosen && shown) effect_if_changed("the command changed nothing");
}

void EditSequence::right_click_menu() {
    const int layer = layer_with_objects(layers, std::size(layers));
    kind(StepKind::right_click_menu);
    const bool chosen = choose(layer, pointing_mode(layer));
    drop_selection();
    const auto [x, y] = some_object_tile();
    log(std::string("right click on the ") + layer_name(layer) + " layer at " + tile_text(x, y));
    bool shown = true;
    if (random_.chance(50) && chosen && pointing_mode(layer) == cmd::select_items) shown = left_click(x, y);
    if (chosen) shown = right_click(x, y) && shown;
    if (window_->moving_object()) {
        // A Move chosen in the pop-up: a target.
        const auto [tx, ty] = some_tile();
        steps_.back() += " move to " + tile_text(tx, ty);
        left_click(tx, ty);
        cancel_move();
    }
    if (chosen && shown) effect_if_changed("the pop-up changed nothing");
}

void EditSequence::move_object() {
    // Besides units, a Move takes terrain and resources elsewhere: the
    // river, road and rail layers offer Move but take no target, and the
    // symbol and text layers offer none.
    constexpr int movable[] = {cmd::edit_terrain_layer, cmd::edit_resource_layer};
    const int layer = random_.chance(70) ? cmd::edit_unit_layer : layer_with_objects(movable, std::size(movable));
    if (layer != cmd::edit_unit_layer) return move_terrain_or_resource(layer);
    kind(StepKind::move_unit);
    const bool chosen = choose(layer, pointing_mode(layer));
    drop_selection();
    const auto [x, y] = some_object_tile();
    log(std::string("move on the ") + layer_name(layer) + " layer from " + tile_text(x, y));
    const Object* unit = window_->campaign()->unit_map()->item_at(x, y).get();
    // A unit mostly onto its own country's land.
    std::vector<std::pair<std::int32_t, std::int32_t>> own;
    if (const auto* u = dynamic_cast<const UNIT*>(unit)) {
        const auto& tiles = *window_->campaign()->tile_map();
        for (std::int32_t ty = 0; ty < tiles.height(); ++ty)
            for (std::int32_t tx = 0; tx < tiles.width(); ++tx)
                if (const auto* t = dynamic_cast<const TILE*>(tiles.item_at(tx, ty).get());
                    t && t->country_id() == u->country_id() && (tx != x || ty != y))
                    own.emplace_back(tx, ty);
    }
    if (!chosen) return;
    left_click(x, y);
    // Move in the pop-up menu, where it is offered.
    wanted_popup_ = cmd::move;
    right_click(x, y);
    wanted_popup_ = 0;
    if (!window_->moving_object()) no_effect("no move was offered");
    for (int attempt = 0; attempt < 3 && window_->moving_object(); ++attempt) {
        const auto [tx, ty] = !own.empty() && random_.chance(80) ? own[random_.below(own.size())] : some_tile();
        steps_.back() += " to " + tile_text(tx, ty);
        left_click(tx, ty);
    }
    cancel_move();
    // A unit moved: it left its tile (for another, or a transport).
    if (unit && window_->campaign()->unit_map()->item_at(x, y).get() != unit && campaign_changed()) effect_ = true;
    else no_effect(unit ? "the unit stayed" : "no unit on the tile");
}

std::vector<std::pair<std::int32_t, std::int32_t>> EditSequence::tiles_in_view() {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    const std::int32_t x0 = window_->map_offset_x(), y0 = window_->map_offset_y();
    const std::int32_t x1 = std::min(window_->map_width(), x0 + window_->max_visible_horizontal_tiles() + 1),
                       y1 = std::min(window_->map_height(), y0 + window_->max_visible_vertical_tiles() + 1);
    for (std::int32_t y = y0; y < y1; ++y)
        for (std::int32_t x = x0; x < x1; ++x)
            if (point_of(x, y)) out.emplace_back(x, y);
    return out;
}

void EditSequence::move_terrain_or_resource(int layer) {
    kind(StepKind::move_object);
    log(std::string("move on the ") + layer_name(layer) + " layer");
    const CAMPAIGN& c = *window_->campaign();
    const auto surface_of = [&](std::int32_t tx, std::int32_t ty) {
        const auto* t = dynamic_cast<const TILE*>(c.tile_map()->item_at(tx, ty).get());
        return t ? t->type_id() : 0;
    };
    const auto owner_of = [&](std::int32_t tx, std::int32_t ty) {
        const auto* t = dynamic_cast<const TILE*>(c.tile_map()->item_at(tx, ty).get());
        return t ? t->country_id() : 0;
    };
    // A layer that holds nothing gets an object first, as a designer lays
    // one to move it: a palette entry drawn on a free tile in view of its
    // surface. The move is measured from there.
    const auto holds_any = [](const auto& objects) {
        for (std::int32_t y = 0; y < objects.height(); ++y)
            for (std::int32_t x = 0; x < objects.width(); ++x)
                if (objects.item_at(x, y)) return true;
        return false;
    };
    if (const auto map = document::layer_map(c, document::EditLayer(layer - cmd::edit_tile_layer)); map && !holds_any(*map)) {
        if (!choose(layer, cmd::draw)) return;
        const auto& palette = window_->current_sprite_data_list();
        if (!palette || palette->count() == 0) return no_effect("the palette is empty");
        // An entry of a surface the view shows.
        const auto view = tiles_in_view();
        std::vector<Ref<GAME_OBJECT>> entries;
        for (std::int32_t i = 1; i <= palette->count(); ++i)
            if (const Ref<GAME_OBJECT>& e = palette->i_th(i))
                if (std::any_of(view.begin(), view.end(), [&](const auto& t) { return surface_of(t.first, t.second) == e->type_id(); }))
                    entries.push_back(e);
        if (entries.empty()) return no_effect("no palette entry is of a surface the view shows");
        const Ref<GAME_OBJECT> entry = entries[random_.below(entries.size())];
        hold(deep_copy(entry));
        std::vector<std::pair<std::int32_t, std::int32_t>> fit;
        for (const auto& [tx, ty] : view)
            if (surface_of(tx, ty) == entry->type_id()) fit.emplace_back(tx, ty);
        const auto [dx, dy] = fit[random_.below(fit.size())];
        steps_.back() += " (laid first at " + tile_text(dx, dy) + ")";
        if (!left_click(dx, dy) || !map->item_at(dx, dy)) return no_effect("the object drawn first was not laid");
        mark_ = model::JournalMark::open(*window_->campaign());
    }
    const bool chosen = choose(layer, cmd::select_items);
    drop_selection();
    const auto& map = window_->current_map();
    // An object the view shows, as a designer picks one; one elsewhere
    // (the view then goes to it) where the view shows none.
    std::vector<std::pair<std::int32_t, std::int32_t>> objects, shown;
    for (std::int32_t y = 0; map && y < map->height(); ++y)
        for (std::int32_t x = 0; x < map->width(); ++x)
            if (map->item_at(x, y)) objects.emplace_back(x, y);
    for (const auto& cell : tiles_in_view())
        if (map && map->item_at(cell.first, cell.second)) shown.push_back(cell);
    if (!chosen) return;
    if (objects.empty()) return no_effect(std::string("the ") + layer_name(layer) + " layer holds nothing");
    const auto [x, y] = !shown.empty() ? shown[random_.below(shown.size())] : objects[random_.below(objects.size())];
    const GAME_OBJECT* object = map->item_at(x, y).get();
    steps_.back() += " from " + tile_text(x, y);
    if (!left_click(x, y)) return;
    wanted_popup_ = cmd::move;
    right_click(x, y);
    wanted_popup_ = 0;
    if (!window_->moving_object()) return no_effect("no move was offered");
    // Mostly a free tile in view of the object's surface (a capital's within
    // its country), where it may stand; now and then any tile in view, which
    // the move may refuse (it then waits for another target).
    const auto* resource = dynamic_cast<const RESOURCE*>(object);
    std::vector<std::pair<std::int32_t, std::int32_t>> free, any = tiles_in_view();
    for (const auto& [tx, ty] : any) {
        if (map->item_at(tx, ty)) continue;
        const std::int32_t surface = surface_of(tx, ty);
        if (surface != object->type_id() && !(layer == cmd::edit_terrain_layer && surface == 3)) continue;
        // A resource on land of a country (a capital within its own).
        if (resource && (owner_of(tx, ty) == 0 || (resource->id() == 5 && owner_of(tx, ty) != owner_of(x, y)))) continue;
        free.emplace_back(tx, ty);
    }
    for (int attempt = 0; attempt < 3 && window_->moving_object(); ++attempt) {
        const auto& from = !free.empty() && random_.chance(85) ? free : any;
        if (from.empty()) break;
        const auto [tx, ty] = from[random_.below(from.size())];
        steps_.back() += " to " + tile_text(tx, ty);
        left_click(tx, ty);
    }
    cancel_move();
    // The object moved: it left its tile for another.
    if (map->item_at(x, y).get() != object && campaign_changed()) effect_ = true;
    else no_effect(free.empty() ? "no free tile of its surface in view: nothing moved" : "nothing moved");
}

// Empties the selection as the pop-up menu's Cancel does, with its marks: a
// list emptied behind the window's back would leave them drawn, which no
// designer can do.
void EditSequence::drop_selection() {
    if (const auto& list = window_->selection_list(); list && !list->is_empty()) window_->on_menu_command(cmd::cancel);
}

void EditSequence::cancel_move() {
    // A right press cancels the move.
    if (!window_->moving_object()) return;
    const auto [x, y] = some_tile();
    right_click(x, y);
}

void EditSequence::campaign_dialog() {
    const auto& rows = editing::campaign_dialog_commands();
    const editing::CampaignDialogCommand& row = rows[random_.below(rows.size())];
    kind(StepKind::campaign_dialog);
    log("campaign dialog " + std::to_string(row.id));
    if (menu_command(row.id)) effect_if_changed("the dialog changed nothing");
}

void EditSequence::country_dialog() {
    kind(StepKind::country_dialog);
    log("country data");
    if (menu_command(cmd::edit_country_data)) effect_if_changed("the dialog changed nothing");
}

void EditSequence::map_size() {
    kind(StepKind::map_size);
    const bool largest = random_.below(std::max(1, limits_.largest_map_one_in)) == 0;
    const auto pick = [&](std::int32_t low, std::int32_t usual, std::int32_t high) {
        if (largest) return high;
        const int r = random_.below(5);
        return r == 0 ? low : random_.between(low, std::max(low, usual));
    };
    const std::int32_t old_w = window_->map_width(), old_h = window_->map_height();
    std::int32_t w = pick(campaign_files::min_map_width, limits_.usual_width, campaign_files::max_map_width);
    std::int32_t h = pick(campaign_files::min_map_height, limits_.usual_height, campaign_files::max_map_height);
    // Another size than the map has: the same one would change nothing.
    if (w == old_w && h == old_h) w = w > campaign_files::min_map_width ? w - 1 : w + 1;
    log("map size " + std::to_string(w) + " x " + std::to_string(h));
    bool shown = false;
    if (!give_map_size(w, h, shown)) return;
    if (!shown) return no_effect("the Map Size dialog did not show");
    if (window_->map_width() == w && window_->map_height() == h && campaign_changed()) {
        effect_ = true;
        return;
    }
    std::string why = "the map stayed " + std::to_string(window_->map_width()) + " x " + std::to_string(window_->map_height());
    if (dialog_end_) why += std::string(", the dialog ended: ") + dialog_end_name(*dialog_end_);
    no_effect(why);
}

bool EditSequence::give_map_size(std::int32_t w, std::int32_t h, bool& shown) {
    session_->script_dialog([&, serial = steps_.size()](platform::Dialog& d) {
        if (script_is_late(serial, d)) return;
        auto* size = dynamic_cast<dialogs::MAP_SIZE_DIALOG*>(&d);
        if (!size) return fiddle(d, true);
        shown = true;
        step_bar_to(size->map_size_scrollbar1, w, 1000);
        step_bar_to(size->map_size_scrollbar2, h, 1000);
        if (size->map_size_scrollbar1.position() != w || size->map_size_scrollbar2.position() != h)
            no_effect("the bars stopped at " + std::to_string(size->map_size_scrollbar1.position()) + " x " +
                      std::to_string(size->map_size_scrollbar2.position()));
        end(d, true);
    });
    return menu_command(cmd::edit_map_size);
}

void EditSequence::shift_contents() {
    kind(StepKind::shift_contents);
    const bool columns = random_.chance(50);
    log(std::string("shift ") + (columns ? "columns" : "rows"));
    bool shown = false, shifted = false;
    session_->script_dialog([&, serial = steps_.size()](platform::Dialog& d) {
        if (script_is_late(serial, d)) return;
        auto* shift = dynamic_cast<dialogs::SHIFT_MAP_DIALOG*>(&d);
        if (!shift) return fiddle(d, true);
        shown = true;
        platform::UpDown& amount = columns ? shift->shift_map_spin1 : shift->shift_map_spin4;
        platform::UpDown& first = columns ? shift->shift_map_spin2 : shift->shift_map_spin5;
        platform::UpDown& last = columns ? shift->shift_map_spin3 : shift->shift_map_spin6;
        platform::PushButton& button = columns ? shift->shift_map_x_button : shift->shift_map_y_button;
        const std::int32_t size = columns ? window_->map_width() : window_->map_height();
        // A band short of the whole map, then an amount that keeps it inside.
        const auto press = [&](platform::UpDown& spin, int direction, int times) {
            for (int i = 0; i < times && spin.enabled(); ++i) spin.user_step(direction);
        };
        press(first, 1, random_.below(std::max(1, size / 2)));
        press(last, -1, random_.below(std::max(1, size / 2)));
        if (first.position() == 0 && last.position() == size - 1) {
            if (random_.chance(50)) press(first, 1, 1);
            else press(last, -1, 1);
        }
        const int direction = random_.chance(50) ? 1 : -1, times = 1 + random_.below(std::max(1, size / 3));
        press(amount, direction, times);
        if (amount.position() == 0) press(amount, -direction, times);
        steps_.back() += " band " + std::to_string(first.position()) + ".." + std::to_string(last.position()) +
                         " by " + std::to_string(amount.position());
        if (button.enabled()) {
            // Yes to the question what the shift overwrites, mostly.
            const bool yes = random_.chance(90);
            session_->answer_box(yes ? answer::yes : answer::no);
            button.user_click();
            if (yes) shifted = true;
            else no_effect("No to the question");
        } else {
            no_effect("the Shift button was not enabled");
        }
        end(d, true);
    });
    const std::size_t from = session_->boxes().size();
    const auto stamp = file_stamp();
    if (!menu_command(cmd::shift_contents)) return;
    if (!shown) return no_effect("the Shift Contents dialog did not show");
    if (!shifted) return;
    effect_if_changed("nothing shifted");
    // The shift stores the campaign: a refusal is Save's.
    if (effect_ && file_stamp() == stamp)
        if (std::string refused = refused_save(from); !refused.empty()) failure_ = "after a shift, the file was not stored: " + refused;
}

void EditSequence::map_index_import() {
    kind(StepKind::map_index_import);
    const bool largest = random_.below(std::max(1, limits_.largest_map_one_in)) == 0;
    const std::int32_t w = largest ? campaign_files::max_map_width
                                   : random_.between(campaign_files::min_map_width, limits_.usual_width);
    const std::int32_t h = largest ? campaign_files::max_map_height
                                   : random_.between(campaign_files::min_map_height, limits_.usual_height);
    log("map-index import " + std::to_string(w) + " x " + std::to_string(h));
    if (import_indexes(w, h)) effect_if_changed("the import changed nothing");
}

bool EditSequence::import_indexes(std::int32_t w, std::int32_t h) {
    const std::int32_t tiles = window_->tile_sprite_data_list()->count();
    std::string text = std::to_string(w) + "\r\n" + std::to_string(h) + "\r\n";
    text.reserve(std::size_t(w) * h * 4);
    // Mostly a few kinds of tile in patches, as a real map has.
    // Sea and, mostly, land.
    const auto& palette = *window_->tile_sprite_data_list();
    const auto some_kind = [&](bool land) {
        std::int32_t i = 1 + random_.below(tiles);
        for (int tries = 0; tries < 30 && palette.i_th(i) && (palette.i_th(i)->type_id() == 2) == land; ++tries)
            i = 1 + random_.below(tiles);
        return i;
    };
    const std::int32_t kinds[] = {some_kind(false), some_kind(true), some_kind(true), some_kind(true)};
    for (std::int32_t i = 0; i < w * h; ++i) text += std::to_string(kinds[(i / 7 + i / (w * 3)) % 4]) + "\r\n";
    program_.folder.write("indexes.txt", text);
    session_->answer_open_file(program_.path() + "indexes.txt");
    return menu_command(cmd::import_map_indexes);
}

void EditSequence::export_parts() {
    kind(StepKind::export_parts);
    const std::string folder = program_.path() + "Parts/" + std::to_string(++exports_);
    fs::create_directories(folder);
    log("export to " + std::to_string(exports_));
    session_->answer_folder(folder);
    bool shown = false;
    session_->script_dialog([&, serial = steps_.size()](platform::Dialog& d) {
        if (script_is_late(serial, d)) return;
        if (!dynamic_cast<dialogs::EXPORT_DATA_DIALOG*>(&d)) return fiddle(d, true);
        shown = true;
        // Every part, now and then only some.
        if (random_.chance(80)) {
            if (auto* all = dynamic_cast<platform::PushButton*>(d.find_control(3331))) all->user_click();
        } else {
            for (const dialogs::CampaignPart& part : dialogs::campaign_parts())
                if (auto* box = dynamic_cast<platform::CheckBox*>(d.find_control(part.control_id)); box && random_.chance(50))
                    box->user_click();
        }
        end(d, true);
    });
    if (!menu_command(cmd::export_data)) return;
    if (!shown) return no_effect("the export dialog did not show");
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file();
    steps_.back() += " (" + std::to_string(files) + " files)";
    if (files > 0) effect_ = true;
    else no_effect(std::string("no file was written, the dialog ended: ") + dialog_end_name(dialog_end_.value_or(DialogEnd::already)));
}

void EditSequence::import_parts() {
    if (exports_ == 0) return export_parts();
    kind(StepKind::import_parts);
    const int from = 1 + random_.below(exports_);
    log("import from " + std::to_string(from));
    session_->answer_folder(program_.path() + "Parts/" + std::to_string(from));
    bool shown = false, ticked = false;
    session_->script_dialog([&, serial = steps_.size()](platform::Dialog& d) {
        if (script_is_late(serial, d)) return;
        if (!dynamic_cast<dialogs::IMPORT_DATA_DIALOG*>(&d)) return fiddle(d, true);
        shown = true;
        // Some parts ticked, now and then all of them.
        const bool all = random_.chance(15);
        for (const dialogs::CampaignPart& part : dialogs::campaign_parts()) {
            auto* box = dynamic_cast<platform::CheckBox*>(d.find_control(part.control_id));
            if (!box || !box->enabled() || !(all || random_.chance(15))) continue;
            box->user_click();
            if (box->checked()) {
                steps_.back() += " " + std::string(part.file_name);
                ticked = true;
            }
        }
        end(d, true);
    });
    if (!menu_command(cmd::import_data)) return;
    if (!shown) return no_effect("the import dialog did not show");
    if (!ticked) return no_effect("no part was ticked");
    effect_if_changed("the import changed nothing");
}

void EditSequence::undo_redo() {
    const bool undo = random_.chance(60);
    kind(undo ? StepKind::undo : StepKind::redo);
    const int times = 1 + random_.below(random_.chance(20) ? 12 : 2);
    log(std::string(undo ? "undo" : "redo") + " x" + std::to_string(times));
    window_->update_command_states();
    if (!undo && !window_->main_menu().is_enabled(cmd::redo) && window_->main_menu().is_enabled(cmd::undo)) {
        // Something to redo first: an undo, not counted as the redo.
        steps_.back() += " after an undo";
        menu_command(cmd::undo);
        mark_ = model::JournalMark::open(*window_->campaign());
        campaign_before_ = window_->campaign().get();
    }
    bool given = false;
    for (int i = 0; i < times; ++i) given = menu_command(undo ? cmd::undo : cmd::redo) || given;
    if (given) {
        why_not_.clear();  // a later press not offered is the end of the history
        effect_if_changed(undo ? "the undo changed nothing" : "the redo changed nothing");
    }
}

void EditSequence::save_step() {
    kind(StepKind::save);
    // Mostly on past the script warning, as a designer who wants the file.
    agree_ = random_.chance(85);
    log(agree_ ? "save (going on past a script warning)" : "save");
    const std::size_t from = session_->boxes().size();
    const SaveBefore before = save_before();
    const bool given = menu_command(cmd::save);
    agree_ = false;
    if (!given) return;
    if (saved(before)) return;
    const std::string refused = refused_save(from);
    if (!refused.empty()) failure_ = refused;
    // Stopped for a missing capital: Save's own steps run past it next.
    if (capital_warning_since(from)) queued_.insert(queued_.begin(), StepKind::save_past_capital_warning);
    no_effect("Save stopped at a design warning:\n" + boxes_since(from));
}

void EditSequence::save_past_capital_warning() {
    kind(StepKind::save_past_capital_warning);
    log("Save's steps past the capital warning");
    const std::size_t from = session_->boxes().size();
    const SaveBefore before = save_before();
    agree_ = true;
    window_->commands().save_past_capitals();
    agree_ = false;
    if (saved(before)) return;
    failure_ = "Save's steps past the capital warning did not write the file:\n" + boxes_since(from);
}

void EditSequence::set_capitals() {
    kind(StepKind::set_capitals);
    log("capitals");
    // The capital is the resource layer's palette entry of id 5.
    constexpr std::int32_t capital = 5;
    if (!choose(cmd::edit_resource_layer, cmd::draw)) return;
    // One entry for each surface; a capital stands on its own surface.
    const auto& palette = window_->current_sprite_data_list();
    std::vector<Ref<GAME_OBJECT>> entries;
    for (std::int32_t i = 1; palette && i <= palette->count(); ++i)
        if (const auto* r = dynamic_cast<const RESOURCE*>(palette->i_th(i).get()); r && r->id() == capital)
            entries.push_back(palette->i_th(i));
    if (entries.empty()) return no_effect("the resource palette has no capital");
    // The land of each country that needs one (not the neutral country, not
    // an annexed one), inside the border ring.
    const CAMPAIGN& c = *window_->campaign();
    const auto& tiles = *c.tile_map();
    std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> land(66);
    for (std::int32_t y = 1; y + 1 < tiles.height(); ++y)
        for (std::int32_t x = 1; x + 1 < tiles.width(); ++x)
            if (const auto* t = dynamic_cast<const TILE*>(tiles.item_at(x, y).get());
                t && t->type_id() != 2 && t->country_id() >= 1 && t->country_id() <= 65 && t->country_id() != 7)
                land[std::size_t(t->country_id())].emplace_back(x, y);
    int wanted = 0;
    for (std::int32_t id = 1; id <= 65; ++id) {
        const auto& country = c.country_array()->item(id);
        if (land[std::size_t(id)].empty() || !country || country->annexed() ||
            (country->capitals_list() && !country->capitals_list()->is_empty()))
            continue;
        ++wanted;
        auto& cells = land[std::size_t(id)];
        // A few of its tiles, until one takes the capital.
        for (int tries = 0; tries < 4 && !cells.empty(); ++tries) {
            const std::size_t at = std::size_t(random_.below(cells.size()));
            const auto [x, y] = cells[at];
            cells.erase(cells.begin() + std::ptrdiff_t(at));
            const std::int32_t surface = static_cast<const TILE&>(*tiles.item_at(x, y)).type_id();
            const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e->type_id() == surface; });
            if (entry == entries.end()) continue;
            hold(deep_copy(*entry));
            steps_.back() += " " + std::to_string(id) + "@" + tile_text(x, y);
            if (!left_click(x, y)) continue;
            if (const auto& k = c.country_array()->item(id); k->capitals_list() && !k->capitals_list()->is_empty()) break;
        }
    }
    if (wanted == 0) return no_effect("every country with land has a capital");
    effect_if_changed("no capital was placed");
}

// ---- The text steps ----------------------------------------------------------------

void EditSequence::prepare_a_name() {
    auto* d = dynamic_cast<dialogs::TEXT_DIALOG*>(&window_->text_dialog());
    if (!d || !d->visible()) return no_effect("the text dialog is not shown");
    // Names of 10 to 25 characters, as a map's towns, crossings and
    // harbours have: drawn in the dialog's usual sizes they reach a tile or
    // more beyond their own on both sides.
    static const char* const before[] = {"North ", "South ", "Upper ", "Lower ", "Old ", "New ", "Fort ", "Port ", "", ""};
    static const char* const stems[] = {"Harrowfield", "Kalvenburg", "Dremmington", "Ostravel",    "Belmora", "Tarnwick",
                                        "Vellegrad",   "Sorrenby",   "Marrowgate",  "Brackenmoor", "Ludvany", "Eskerholm"};
    static const char* const after[] = {" Heights", " Crossing", " Junction", " Harbour", " Bridge",
                                        " Pass",    " Ridge",    " Landing",  "",         ""};
    std::string name;
    for (int tries = 0; tries < 20 && (name.size() < 10 || name.size() > 25); ++tries)
        name = std::string(before[names_.below(std::size(before))]) + stems[names_.below(std::size(stems))] +
               after[names_.below(std::size(after))];
    if (name.size() < 10 || name.size() > 25) name = "Brackenmoor Crossing";
    // Mostly the sizes a map's names take; now and then the dialog's ends.
    const int r = names_.below(10);
    const std::int32_t size = r == 0 ? names_.between(8, 15) : r == 9 ? names_.between(33, 48) : names_.between(16, 32);
    step_bar_to(d->text_scrollbar1, size, 60);
    d->text_edit1.user_focus();
    d->text_edit1.user_type_over(name);
    steps_.back() += " (\"" + name + "\", size " + std::to_string(d->current_size()) + ")";
    if (debug() && d->map_text())
        steps_.back() += " [" + std::to_string(dialogs::TEXT_DIALOG::text_extent(name, d->map_text()->font()->face_name(),
                                                                                 d->current_size(), d->current_weight(),
                                                                                 d->map_text()->font()->italic())
                                                       .width) +
                         " pixels wide]";
}

std::vector<std::pair<std::int32_t, std::int32_t>> EditSequence::text_tiles() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    const auto& texts = *window_->campaign()->text_map();
    for (std::int32_t y = 0; y < texts.height(); ++y)
        for (std::int32_t x = 0; x < texts.width(); ++x)
            if (texts.item_at(x, y)) out.emplace_back(x, y);
    return out;
}

std::vector<std::pair<std::int32_t, std::int32_t>> EditSequence::text_tiles_in_view() {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    const auto& texts = *window_->campaign()->text_map();
    for (const auto& [x, y] : tiles_in_view())
        if (texts.item_at(x, y)) out.emplace_back(x, y);
    return out;
}

std::vector<const Object*> EditSequence::text_map_now() const {
    std::vector<const Object*> out;
    const auto& texts = *window_->campaign()->text_map();
    for (std::int32_t y = 0; y < texts.height(); ++y)
        for (std::int32_t x = 0; x < texts.width(); ++x) out.push_back(texts.item_at(x, y).get());
    return out;
}

namespace {

// A tile of those given where a text may stand (off the border ring), or none.
std::optional<std::pair<std::int32_t, std::int32_t>> text_place(SequenceRandom& random,
                                                                const std::vector<std::pair<std::int32_t, std::int32_t>>& tiles,
                                                                std::int32_t w, std::int32_t h) {
    std::vector<std::pair<std::int32_t, std::int32_t>> fit;
    for (const auto& [x, y] : tiles)
        if (!document::on_border_ring(x, y, w, h)) fit.emplace_back(x, y);
    if (fit.empty()) return std::nullopt;
    return fit[random.below(fit.size())];
}

}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> EditSequence::put_down_a_name() {
    if (!choose(cmd::edit_text_layer, cmd::draw)) return std::nullopt;
    prepare_a_name();
    const auto at = text_place(random_, tiles_in_view(), window_->map_width(), window_->map_height());
    if (!at) {
        no_effect("no tile in view takes a text");
        return std::nullopt;
    }
    steps_.back() += " (put down first at " + tile_text(at->first, at->second) + ")";
    if (!left_click(at->first, at->second) || !window_->campaign()->text_map()->item_at(at->first, at->second)) {
        no_effect("the name put down first was not laid");
        return std::nullopt;
    }
    return at;
}

void EditSequence::text_step() {
    const int r = random_.below(10);
    if (r < 4) text_click();
    else if (r < 7) text_remove();
    else text_stroke();
    // Its Undo next, and mostly the Redo after that, each judged as a step
    // of its own: what they draw again must reach as far as the name did.
    if (!effect_) return;
    queued_.push_back(StepKind::text_undo);
    if (random_.chance(80)) queued_.push_back(StepKind::text_redo);
}

void EditSequence::text_click() {
    kind(StepKind::text_click);
    log("a place name put down");
    if (!choose(cmd::edit_text_layer, cmd::draw)) return;
    hold_something(cmd::edit_text_layer);
    // A tile in view, now and then one whose text the name replaces.
    const auto texts = text_tiles_in_view();
    const auto at = !texts.empty() && random_.chance(30)
                        ? std::optional(texts[random_.below(texts.size())])
                        : text_place(random_, tiles_in_view(), window_->map_width(), window_->map_height());
    if (!at) return no_effect("no tile in view takes a text");
    steps_.back() += " at " + tile_text(at->first, at->second);
    if (left_click(at->first, at->second)) effect_if_changed("the click changed nothing");
}

void EditSequence::text_remove() {
    kind(StepKind::text_remove);
    log("a place name taken away");
    if (text_tiles().empty()) {
        if (!put_down_a_name()) return;
        mark_ = model::JournalMark::open(*window_->campaign());
    }
    // Either order, as remove_click chooses them.
    if (!(random_.chance(50) ? choose(cmd::edit_text_layer, cmd::remove_items)
                             : choose(cmd::remove_items, cmd::edit_text_layer)))
        return;
    // One the view shows mostly, as a designer points at it; else the view goes to one.
    const auto shown = text_tiles_in_view();
    const auto all = text_tiles();
    const auto [x, y] = !shown.empty() && random_.chance(85) ? shown[random_.below(shown.size())]
                                                             : all[random_.below(all.size())];
    steps_.back() += " at " + tile_text(x, y);
    if (left_click(x, y)) effect_if_changed("the remove changed nothing");
}

void EditSequence::text_stroke() {
    kind(StepKind::text_stroke);
    log("a remove stroke over place names");
    // Two texts in view at least, put down first where the view shows fewer.
    bool laid = false;
    for (int n = 0; n < 2 && text_tiles_in_view().size() < 2; ++n) {
        if (!put_down_a_name()) return;
        laid = true;
    }
    if (laid) mark_ = model::JournalMark::open(*window_->campaign());
    if (!choose(cmd::edit_text_layer, cmd::remove_items)) return;
    auto texts = text_tiles_in_view();
    if (texts.empty()) return no_effect("no text in view");
    // Up to three of them, in a random order.
    std::vector<std::pair<std::int32_t, std::int32_t>> passed;
    for (int n = 1 + random_.below(3); n > 0 && !texts.empty(); --n) {
        const std::size_t at = std::size_t(random_.below(texts.size()));
        passed.push_back(texts[at]);
        texts.erase(texts.begin() + std::ptrdiff_t(at));
    }
    // Another point of the same tile: the pointer stays on it a moment.
    const auto again = [&](std::int32_t x, std::int32_t y, platform::Point p) -> std::optional<platform::Point> {
        const platform::Rect area = window_->map_rect();
        for (const int d : {6, -6, 12, -12, 3, -3})
            for (const platform::Point q : {platform::Point{p.x + d, p.y}, platform::Point{p.x, p.y + d}}) {
                if (q.x <= area.left || q.y <= area.top || q.x >= area.right || q.y >= area.bottom) continue;
                const auto on = window_->drawing()->map_mouse_position(q.x, q.y);
                if (on && on->x() == x && on->y() == y) return q;
            }
        return std::nullopt;
    };
    // Pressed on a tile beside the first text (its own when none beside it
    // shows): the press itself takes no text then.
    const std::int32_t w = window_->map_width(), h = window_->map_height();
    auto [sx, sy] = passed.front();
    std::optional<platform::Point> start;
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        const std::int32_t nx = std::clamp(passed.front().first + dx, 0, w - 1),
                           ny = std::clamp(passed.front().second + dy, 0, h - 1);
        if (window_->campaign()->text_map()->item_at(nx, ny)) continue;
        if ((start = point_of(nx, ny))) {
            std::tie(sx, sy) = std::pair{nx, ny};
            break;
        }
    }
    if (!start) start = point_of(sx, sy);
    if (!start) return no_effect(not_shown(sx, sy));
    steps_.back() += " from " + tile_text(sx, sy);
    window_->user_mouse_move(0, *start);
    session_->set_key_down(platform::virtual_key::left_button, true);
    window_->user_left_button_down(platform::mouse_keys::left_button, *start);
    platform::Point last = *start;
    for (const auto& [x, y] : passed) {
        const auto p = point_of(x, y);
        if (!p) continue;
        window_->user_mouse_move(platform::mouse_keys::left_button, *p);
        last = *p;
        steps_.back() += " " + tile_text(x, y);
        // Mostly it stays, which takes the text; passing over one leaves it.
        if (random_.chance(80))
            if (const auto q = again(x, y, *p)) {
                window_->user_mouse_move(platform::mouse_keys::left_button, *q);
                last = *q;
                steps_.back() += " (stays)";
            }
    }
    session_->set_key_down(platform::virtual_key::left_button, false);
    window_->user_left_button_up(0, last);
    effect_if_changed("the stroke took no text away");
}

void EditSequence::text_undo_redo(bool undo) {
    kind(undo ? StepKind::text_undo : StepKind::text_redo);
    log(std::string(undo ? "undo" : "redo") + " of the text step");
    const auto before = text_map_now();
    if (!menu_command(undo ? cmd::undo : cmd::redo)) return;
    if (text_map_now() != before) effect_ = true;
    else no_effect("the text map stayed as it was");
}

void EditSequence::step() {
    // What the step is measured against.
    mark_ = model::JournalMark::open(*window_->campaign());
    campaign_before_ = window_->campaign().get();
    effect_ = false;
    why_not_.clear();
    dialog_end_.reset();
    if (!queued_.empty()) {
        const StepKind next = queued_.front();
        queued_.erase(queued_.begin());
        switch (next) {
        case StepKind::save: save_step(); break;
        case StepKind::save_past_capital_warning: save_past_capital_warning(); break;
        case StepKind::pointer_over_selection: pointer_over_selection(); break;
        case StepKind::click_over_selection: click_over_selection(); break;
        case StepKind::command_over_selection: command_over_selection(); break;
        case StepKind::text_undo: text_undo_redo(true); break;
        case StepKind::text_redo: text_undo_redo(false); break;
        default: export_over_selection(); break;
        }
    } else if (limits_.window_percent > 0 && random_.below(100) < limits_.window_percent) {
        window_step();
    } else if (limits_.text_percent > 0 && random_.below(100) < limits_.text_percent) {
        text_step();
    } else if (limits_.save_and_selection_percent > 0 && random_.below(100) < limits_.save_and_selection_percent) {
        designer_step();
    } else {
        random_step();
    }
    // The window's ticks come between the user's actions.
    window_->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
    if (!effect_ && why_not_.empty()) why_not_ = "no effect";
    reach_.add(step_kind_name(kind_), effect_);
    if (debug()) steps_.back() += effect_ ? " [took effect]" : " [no effect: " + why_not_ + "]";
}

void EditSequence::designer_step() {
    // A Save, mostly with the capitals it asks for set first; or a
    // selection held over a change of size, then what reads it.
    if (limits_.keep_size || random_.chance(50)) {
        if (random_.chance(80)) {
            set_capitals();
            queued_.push_back(StepKind::save);
        } else {
            save_step();
        }
        return;
    }
    carry_selection();
    constexpr StepKind readers[] = {StepKind::pointer_over_selection, StepKind::click_over_selection,
                                    StepKind::command_over_selection, StepKind::export_over_selection};
    for (int n = 1 + random_.below(3); n > 0; --n) queued_.push_back(readers[random_.below(std::size(readers))]);
}

void EditSequence::random_step() {
    int r = random_.below(100);
    // A campaign that keeps its size: Map Size and F5 give way to the
    // others; a short sequence: the import of parts (can_draw).
    while ((limits_.keep_size && ((r >= 78 && r < 82) || (r >= 84 && r < 86))) ||
           (short_sequence(limits_) && r >= 88 && r < 91))
        r = random_.below(100);
    if (r < 30) click_or_stroke();
    else if (r < 34) plus_minus();
    else if (r < 38) remove_click();
    else if (r < 49) select_and_command();
    else if (r < 58) right_click_menu();
    else if (r < 66) move_object();
    else if (r < 75) campaign_dialog();
    else if (r < 78) country_dialog();
    else if (r < 82) map_size();
    else if (r < 84) shift_contents();
    else if (r < 86) map_index_import();
    else if (r < 88) export_parts();
    else if (r < 91) import_parts();
    else if (r < 99) undo_redo();
    else designer_step();
}

std::optional<std::string> EditSequence::after_step() {
    if (!failure_.empty()) return failure_;
    if (!window_->campaign()) return "no campaign is open";
    if (const auto fault = campaign_files::door_fault(*window_->campaign())) return "the door refuses: " + fault->text;
    // The weather layer is edited in select mode only, the text layer never in it.
    const platform::Menu& menu = window_->main_menu();
    if (menu.is_checked(cmd::edit_weather_layer) && !menu.is_checked(cmd::select_items))
        return "the weather layer is edited in another mode than select";
    if (menu.is_checked(cmd::edit_weather_layer) && (menu.is_enabled(cmd::draw) || menu.is_enabled(cmd::remove_items)))
        return "the weather layer offers draw or remove mode";
    if (menu.is_checked(cmd::edit_text_layer) && menu.is_checked(cmd::select_items))
        return "the text layer is edited in select mode";
    // The selection names only cells of the map, whatever follows.
    if (const std::string off = selection_off_the_map(); !off.empty()) return off;
    // Every cell of the tile map keeps a tile.
    const auto& tiles = *window_->campaign()->tile_map();
    for (std::int32_t y = 0; y < tiles.height(); ++y)
        for (std::int32_t x = 0; x < tiles.width(); ++x)
            if (!dynamic_cast<const TILE*>(tiles.item_at(x, y).get()))
                return "no tile at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    if (pictures_ && !steps_.empty())
        if (auto failure = pictures_->after_step(*window_, step_kind_name(kind_), effect_)) return failure;
    if (whole_window_ && !steps_.empty() &&
        (kind_ >= StepKind::video_mode || steps_.size() % std::size_t(std::max(1, limits_.compare_whole_window_every)) == 0)) {
        probing_ = true;
        struct Probing {
            bool& probing;
            ~Probing() { probing = false; }
        } probing{probing_};
        return whole_window_->after_step(*window_, step_kind_name(kind_), effect_);
    }
    return std::nullopt;
}

std::string EditSequence::save_and_open() {
    log("save and open again");
    if (std::string refused = save_through_warnings(); !refused.empty()) return refused;
    for (int round = 1;; ++round) {
        const Ref<CAMPAIGN> saved = deep_copy(window_->campaign());
        const CAMPAIGN* open_before = window_->campaign().get();
        const std::size_t before_open = session_->boxes().size();
        // What is stored is in the file: the question about unsaved changes
        // is answered No.
        window_->update_command_states();
        const bool asks = window_->commands().unsaved_changes();
        if (asks) session_->answer_box(answer::no);
        session_->answer_open_file(campaign_file());
        window_->on_menu_command(cmd::open);
        if (window_->campaign().get() == open_before || !window_->campaign()) {
            release_graph(saved);
            return "Open refused what was saved:\n" + boxes_since(before_open);
        }
        const bool equal = deep_equal(window_->campaign(), saved);
        release_graph(saved);
        if (equal) return {};
        // Open's own checks may mend what the edits left (as they would
        // on any Open); saved once more, the campaign opens unchanged.
        if (round == 2) return "opened again, not what was saved";
        if (std::string refused = save_through_warnings(); !refused.empty()) return "saved again after Open: " + refused;
    }
}

std::string EditSequence::run(int steps) {
    std::size_t boxes_before = 0;
    // The boxes the failing step showed (the fatal report's among them).
    const auto shown = [&] {
        std::string out;
        for (std::size_t i = boxes_before; i < session_->boxes().size(); ++i)
            out += "\n  box: " + session_->boxes()[i].text;
        return out;
    };
    try {
        if (const auto failure = after_step()) return "the new campaign: " + *failure;
        for (int i = 0; i < steps; ++i) {
            boxes_before = session_->boxes().size();
            step();
            // A box answered with Cancel may have kept a step's dialog or
            // chooser from showing: what was given for it answers nothing later.
            session_->forget_unused_answers();
            if (const auto failure = after_step()) return "after step " + std::to_string(steps_.size()) + ": " + *failure;
        }
        return save_and_open();
    } catch (const ProgramEnded& e) {
        return "after step " + std::to_string(steps_.size()) + ": the program ended (" + std::to_string(e.exit_code) + ")" + shown();
    } catch (const platform::ScriptFault& e) {
        return "after step " + std::to_string(steps_.size()) + ": " + e.message + shown();
    } catch (const std::exception& e) {
        return "after step " + std::to_string(steps_.size()) + ": " + e.what() + shown();
    }
}

}  // namespace editing_test
