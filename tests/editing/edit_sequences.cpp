#include "edit_sequences.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <tuple>

#include "campaign_files/door_checks.hpp"
#include "campaign_files/map_resize.hpp"
#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "dialogs/map_tools/map_size_dialog.hpp"
#include "dialogs/map_tools/text_dialog.hpp"
#include "dialogs/parts/campaign_parts.hpp"
#include "dialogs/parts/export_data_dialog.hpp"
#include "dialogs/parts/import_data_dialog.hpp"
#include "editing/campaign_dialog_commands.hpp"
#include "model/deep.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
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

}  // namespace

EditSequence::EditSequence(std::uint64_t seed, SequenceLimits limits)
    : seed_(seed), limits_(limits), random_(seed) {
    session_->set_screen({1280, 1024}, 32);
    display_.set_modes({{1280, 1024, 32}, {1024, 768, 32}});
    // The script editor is a program that does nothing.
    std::string ini = good_editor_ini;
    ini.replace(ini.find("#SHELL= xdg-open"), 16, "#SHELL= true");
    program_.folder.write("editor.ini", ini);
    session_->answer_other_boxes([this](const platform::HeadlessBackend::ShownBox& b) { return answer_box(b); });
    session_->answer_other_popups([this](const platform::Menu& m) { return answer_popup(m); });
    session_->script_other_dialogs([this](platform::Dialog& d) { fiddle(d, true); });
    fs::create_directories(program_.folder.host("Parts"));
    window_ = std::make_unique<EditorWindow>(program_.path(), display_);
    window_->make();
    window_->show();
    window_->set_focus();
    // A new campaign of the size the map size dialog is left at, named, so
    // that the commands that need a file take it.
    session_->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
    window_->on_menu_command(cmd::new_campaign);
    session_->answer_save_file(campaign_file());
    window_->on_menu_command(cmd::save_as);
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
        return wanted_popup_;
    }
    // Cancel and no choice now and then; the entries that act mostly.
    if (ids.empty() || random_.chance(5)) return 0;
    if (ids.size() > 1 && random_.chance(90)) ids.erase(std::remove(ids.begin(), ids.end(), cmd::cancel), ids.end());
    const int chosen = ids[random_.below(ids.size())];
    steps_.back() += " [pop-up " + std::to_string(chosen) + "]";
    return chosen;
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
    if (modal && !d.ended()) {
        if (random_.chance(80)) d.user_press_enter();
        if (!d.ended()) d.user_press_escape();
        if (!d.ended()) d.terminate(answer::cancel);
    }
    --dialog_depth_;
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

void EditSequence::left_click(std::int32_t x, std::int32_t y) {
    const auto p = show_tile(x, y);
    if (!p) return;
    window_->user_mouse_move(0, *p);
    session_->set_key_down(platform::virtual_key::left_button, true);
    window_->user_left_button_down(platform::mouse_keys::left_button, *p);
    session_->set_key_down(platform::virtual_key::left_button, false);
    window_->user_left_button_up(0, *p);
}

void EditSequence::right_click(std::int32_t x, std::int32_t y) {
    const auto p = show_tile(x, y);
    if (!p) return;
    window_->user_mouse_move(0, *p);
    window_->user_right_button_down(platform::mouse_keys::right_button, *p);
}

bool EditSequence::menu_command(int id) {
    window_->update_command_states();
    if (window_->main_menu().has_command(id) && !window_->main_menu().is_enabled(id)) {
        steps_.back() += " (not offered)";
        return false;
    }
    window_->on_menu_command(id);
    return true;
}

bool EditSequence::choose_layer(int layer) {
    if (!window_->main_menu().is_checked(layer) && window_->main_menu().is_enabled(layer)) window_->on_menu_command(layer);
    return window_->main_menu().is_checked(layer);
}
bool EditSequence::choose_mode(int mode) {
    if (!window_->main_menu().is_checked(mode) && window_->main_menu().is_enabled(mode)) window_->on_menu_command(mode);
    return window_->main_menu().is_checked(mode);
}

void EditSequence::hold_something(int layer) {
    if (layer == cmd::edit_unit_layer) {
        // The add-unit dialog prepares the unit: a country, a type and a name chosen in it.
        auto* d = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&window_->add_unit_dialog());
        if (!d || !d->visible()) return;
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
        if (d->add_unit_combo1.count() > 0 && random_.chance(70))
            d->add_unit_combo1.user_select(random_.below(d->add_unit_combo1.count()));
        if (d->add_unit_list2.count() > 0 && random_.chance(50))
            d->add_unit_list2.user_click(random_.below(d->add_unit_list2.count()));
        steps_.back() += " (country " + std::to_string(d->current_country()) + ", type " +
                         std::to_string(d->last_selected_unit()) + ")";
        if (std::getenv("HARKMOOR_EDIT_DEBUG"))
            steps_.back() += dynamic_cast<const UNIT*>(window_->last_sprite_selected().get()) ? " [held]" : " [none held]";
        return;
    }
    if (layer == cmd::edit_text_layer) {
        auto* d = dynamic_cast<dialogs::TEXT_DIALOG*>(&window_->text_dialog());
        if (d && d->visible() && random_.chance(50)) fiddle(*d, false);
        return;
    }
    const auto& palette = window_->current_sprite_data_list();
    if (!palette || palette->count() == 0) return;
    std::int32_t i = 1 + random_.below(palette->count());
    // Mostly land on the tile layer.
    if (layer == cmd::edit_tile_layer && random_.chance(70))
        for (int tries = 0; tries < 20 && palette->i_th(i) && palette->i_th(i)->type_id() == 2; ++tries)
            i = 1 + random_.below(palette->count());
    if (const Ref<GAME_OBJECT>& entry = palette->i_th(i)) {
        window_->set_last_sprite_selected(deep_copy(entry));
        steps_.back() += " (palette " + std::to_string(i) + ")";
    }
}

// ---- The edits ---------------------------------------------------------------------------

void EditSequence::click_or_stroke() {
    // Land and units most, as a designer lays a map.
    const int r = random_.below(10);
    const int layer = r < 3 ? cmd::edit_tile_layer : r < 6 ? cmd::edit_unit_layer : layers[random_.below(std::size(layers))];
    log(std::string("draw on the ") + layer_name(layer) + " layer");
    choose_mode(cmd::draw);
    choose_layer(layer);
    hold_something(layer);
    auto [x, y] = some_tile();
    // A unit mostly on its own country's land (inside the border ring).
    if (layer == cmd::edit_unit_layer && random_.chance(70)) {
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
        steps_.back() += " click (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        left_click(x, y);
        if (std::getenv("HARKMOOR_EDIT_DEBUG") && layer == cmd::edit_unit_layer)
            steps_.back() += window_->campaign()->unit_map()->item_at(x, y) ? " [placed]" : " [not placed]";
        return;
    }
    // A stroke over a few neighbouring tiles in view.
    const auto start = show_tile(x, y);
    if (!start) return;
    steps_.back() += " stroke from (" + std::to_string(x) + ", " + std::to_string(y) + ")";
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
            steps_.back() += " (" + std::to_string(sx) + ", " + std::to_string(sy) + ")";
        }
    }
    session_->set_key_down(platform::virtual_key::left_button, false);
    window_->user_left_button_up(0, last);
}

void EditSequence::plus_minus() {
    const int layer = layers[random_.below(std::size(layers))];
    choose_mode(cmd::draw);
    choose_layer(layer);
    const auto [x, y] = some_object_tile();
    const char key = random_.chance(50) ? '+' : '-';
    log(std::string("'") + key + "' on the " + layer_name(layer) + " layer at (" + std::to_string(x) + ", " +
        std::to_string(y) + ")");
    const auto p = show_tile(x, y);
    if (!p) return;
    window_->user_mouse_move(0, *p);
    const int times = random_.chance(20) ? 1 + random_.below(30) : 1;
    for (int i = 0; i < times; ++i) window_->user_char(key);
}

void EditSequence::remove_click() {
    const int layer = layers[random_.below(std::size(layers))];
    // Either order: a layer chosen in remove mode keeps the mode where the
    // menu lets it.
    if (random_.chance(50)) {
        choose_layer(layer);
        choose_mode(cmd::remove_items);
    } else {
        choose_mode(cmd::remove_items);
        choose_layer(layer);
    }
    const auto [x, y] = some_object_tile();
    log(std::string("remove on the ") + layer_name(layer) + " layer at (" + std::to_string(x) + ", " +
        std::to_string(y) + ")");
    left_click(x, y);
}

void EditSequence::select_and_command() {
    const int layer = random_.chance(75) ? cmd::edit_tile_layer : cmd::edit_weather_layer;
    choose_layer(layer);
    choose_mode(cmd::select_items);
    log(std::string("select on the ") + layer_name(layer) + " layer");
    const int n = 1 + random_.below(5);
    for (int i = 0; i < n; ++i) {
        const auto [x, y] = some_tile();
        steps_.back() += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        left_click(x, y);
    }
    // The pop-up menu of the layer offers what the selection allows.
    const auto [x, y] = some_tile();
    steps_.back() += " then a right click at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    wanted_popup_ = layer == cmd::edit_weather_layer ? cmd::set_weather_zone
                    : random_.chance(75)             ? cmd::set_tile_owner_controller
                                                     : cmd::properties;
    right_click(x, y);
    wanted_popup_ = 0;
}

void EditSequence::right_click_menu() {
    const int layer = layers[random_.below(std::size(layers))];
    choose_layer(layer);
    choose_mode(cmd::select_items);
    window_->selection_list()->wipe_out();
    const auto [x, y] = some_object_tile();
    log(std::string("right click on the ") + layer_name(layer) + " layer at (" + std::to_string(x) + ", " +
        std::to_string(y) + ")");
    if (random_.chance(50)) left_click(x, y);
    right_click(x, y);
    if (window_->moving_object()) {
        // A Move chosen in the pop-up: a target.
        const auto [tx, ty] = some_tile();
        steps_.back() += " move to (" + std::to_string(tx) + ", " + std::to_string(ty) + ")";
        left_click(tx, ty);
        cancel_move();
    }
}

void EditSequence::move_object() {
    const int layer = random_.chance(70) ? cmd::edit_unit_layer
                                         : layers[random_.below(std::size(layers))];
    choose_layer(layer);
    choose_mode(cmd::select_items);
    window_->selection_list()->wipe_out();
    const auto [x, y] = some_object_tile();
    log(std::string("move on the ") + layer_name(layer) + " layer from (" + std::to_string(x) + ", " +
        std::to_string(y) + ")");
    left_click(x, y);
    // Move in the pop-up menu, where it is offered.
    wanted_popup_ = cmd::move;
    right_click(x, y);
    wanted_popup_ = 0;
    for (int attempt = 0; attempt < 3 && window_->moving_object(); ++attempt) {
        const auto [tx, ty] = some_tile();
        steps_.back() += " to (" + std::to_string(tx) + ", " + std::to_string(ty) + ")";
        left_click(tx, ty);
    }
    cancel_move();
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
    log("campaign dialog " + std::to_string(row.id));
    menu_command(row.id);
}

void EditSequence::country_dialog() {
    log("country data");
    menu_command(cmd::edit_country_data);
}

void EditSequence::map_size() {
    const bool largest = random_.below(std::max(1, limits_.largest_map_one_in)) == 0;
    const auto pick = [&](std::int32_t low, std::int32_t usual, std::int32_t high) {
        if (largest) return high;
        const int r = random_.below(5);
        return r == 0 ? low : random_.between(low, std::max(low, usual));
    };
    const std::int32_t w = pick(campaign_files::min_map_width, limits_.usual_width, campaign_files::max_map_width);
    const std::int32_t h = pick(campaign_files::min_map_height, limits_.usual_height, campaign_files::max_map_height);
    log("map size " + std::to_string(w) + " x " + std::to_string(h));
    session_->script_dialog([&](platform::Dialog& d) {
        auto* size = dynamic_cast<dialogs::MAP_SIZE_DIALOG*>(&d);
        if (!size) return fiddle(d, true);
        step_bar_to(size->map_size_scrollbar1, w, 1000);
        step_bar_to(size->map_size_scrollbar2, h, 1000);
        d.user_press_enter();
        if (!d.ended()) d.user_press_escape();
    });
    menu_command(cmd::edit_map_size);
}

void EditSequence::shift_contents() {
    log("shift contents");
    menu_command(cmd::shift_contents);
}

void EditSequence::map_index_import() {
    const bool largest = random_.below(std::max(1, limits_.largest_map_one_in)) == 0;
    const std::int32_t w = largest ? campaign_files::max_map_width
                                   : random_.between(campaign_files::min_map_width, limits_.usual_width);
    const std::int32_t h = largest ? campaign_files::max_map_height
                                   : random_.between(campaign_files::min_map_height, limits_.usual_height);
    const std::int32_t tiles = window_->tile_sprite_data_list()->count();
    log("map-index import " + std::to_string(w) + " x " + std::to_string(h));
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
    menu_command(cmd::import_map_indexes);
}

void EditSequence::export_parts() {
    const std::string folder = program_.path() + "Parts/" + std::to_string(++exports_);
    fs::create_directories(folder);
    log("export to " + std::to_string(exports_));
    session_->answer_folder(folder);
    session_->script_dialog([this](platform::Dialog& d) {
        if (auto* all = dynamic_cast<platform::PushButton*>(d.find_control(3331))) all->user_click();
        d.user_press_enter();
        if (!d.ended()) d.user_press_escape();
    });
    menu_command(cmd::export_data);
}

void EditSequence::import_parts() {
    if (exports_ == 0) return export_parts();
    const int from = 1 + random_.below(exports_);
    log("import from " + std::to_string(from));
    session_->answer_folder(program_.path() + "Parts/" + std::to_string(from));
    session_->script_dialog([this](platform::Dialog& d) {
        if (!dynamic_cast<dialogs::IMPORT_DATA_DIALOG*>(&d)) return fiddle(d, true);
        // Some parts ticked, now and then all of them.
        const bool all = random_.chance(15);
        for (const dialogs::CampaignPart& part : dialogs::campaign_parts()) {
            auto* box = dynamic_cast<platform::CheckBox*>(d.find_control(part.control_id));
            if (!box || !box->enabled() || !(all || random_.chance(15))) continue;
            box->user_click();
            if (box->checked()) steps_.back() += " " + std::string(part.file_name);
        }
        d.user_press_enter();
        if (!d.ended()) d.user_press_escape();
    });
    menu_command(cmd::import_data);
}

void EditSequence::undo_redo() {
    const bool undo = random_.chance(60);
    const int times = 1 + random_.below(random_.chance(20) ? 12 : 2);
    log(std::string(undo ? "undo" : "redo") + " x" + std::to_string(times));
    for (int i = 0; i < times; ++i) menu_command(undo ? cmd::undo : cmd::redo);
}

void EditSequence::save_step() {
    log("save");
    menu_command(cmd::save);
}

void EditSequence::step() {
    const int r = random_.below(100);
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
    else save_step();
    // The window's ticks come between the user's actions.
    window_->on_timer(shell::STRATEGY_GAME_WINDOW::editor_timer);
}

std::optional<std::string> EditSequence::after_step() {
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
    // Every cell of the tile map keeps a tile.
    const auto& tiles = *window_->campaign()->tile_map();
    for (std::int32_t y = 0; y < tiles.height(); ++y)
        for (std::int32_t x = 0; x < tiles.width(); ++x)
            if (!dynamic_cast<const TILE*>(tiles.item_at(x, y).get()))
                return "no tile at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return std::nullopt;
}

std::string EditSequence::save_and_open() {
    log("save and open again");
    const std::size_t from = session_->boxes().size();
    window_->on_menu_command(cmd::save);
    std::string shown;
    for (std::size_t i = from; i < session_->boxes().size(); ++i) shown += session_->boxes()[i].text + "\n";
    if (shown.find("was not saved") != std::string::npos) return "Save refused the campaign:\n" + shown;
    // Save may stop for what the designer must mend (a capital, a script):
    // the campaign is then stored as it is, as Save would.
    if (window_->commands().unsaved_changes()) {
        if (!store::independent_store(*window_->campaign(), campaign_file())) return "the campaign could not be stored";
    }
    for (int round = 1;; ++round) {
        const Ref<CAMPAIGN> saved = deep_copy(window_->campaign());
        const std::size_t before_open = session_->boxes().size();
        session_->answer_open_file(campaign_file());
        window_->on_menu_command(cmd::open);
        std::string open_boxes;
        for (std::size_t i = before_open; i < session_->boxes().size(); ++i) open_boxes += session_->boxes()[i].text + "\n";
        if (open_boxes.find("FAILED(retrieve)") != std::string::npos) {
            release_graph(saved);
            return "Open refused what was saved:\n" + open_boxes;
        }
        const bool equal = deep_equal(window_->campaign(), saved);
        release_graph(saved);
        if (equal) return {};
        // Open's own checks may mend what the edits left (as they would
        // on any Open); saved once more, the campaign opens unchanged.
        if (round == 2) return "opened again, not what was saved";
        if (!store::independent_store(*window_->campaign(), campaign_file())) return "the campaign could not be stored";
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
