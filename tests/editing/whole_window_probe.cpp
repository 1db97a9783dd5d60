/*
 * Compares the editor window a test drove with a fresh editor window that opens the same campaign
 * from a file and is given the driven window's layer, held object, mode, view, selection and
 * pointer. Each window is captured as a Shown record (client pixels, mini-map window, menu and
 * tool bar states, palette scroll bar, status bar, cursor, held object), and compare turns
 * mismatches into WindowDifference entries that describe renders as one sentence.
 * WholeWindowProbe::differences runs the round: focus check, capture, write, fresh window made and
 * opened, replay, paint, capture, compare, teardown. after_step tallies results per kind of step.
 */
#include "whole_window_probe.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "campaign_files/campaign_file_store.hpp"
#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "editing/editor_main_window.hpp"
#include "editing/window_drawing.hpp"
#include "editor_window_fixture.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "platform/direct_draw.hpp"
#include "platform/headless_backend.hpp"
#include "platform/list_box.hpp"
#include "platform/combo_box.hpp"
#include "platform/cursor.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/status_bar.hpp"
#include "platform/tool_bar.hpp"
#include "support/error_log_line.hpp"
#include "texts/command_ids.hpp"

namespace editing_test {

namespace cmd = texts::command;

namespace {

// The layer commands; give_as_driven chooses in the fresh window whichever of them the driven
// window has checked.
constexpr int layer_ids[] = {cmd::edit_tile_layer,     cmd::edit_river_layer,  cmd::edit_terrain_layer,
                             cmd::edit_road_layer,     cmd::edit_rail_layer,   cmd::edit_resource_layer,
                             cmd::edit_symbol_layer,   cmd::edit_text_layer,   cmd::edit_unit_layer,
                             cmd::edit_weather_layer};
// The editing modes, chosen after the held object because a palette click switches to draw mode.
constexpr int mode_ids[] = {cmd::draw, cmd::select_items, cmd::remove_items};



// The driven window's parts a fresh window must show alike.
struct Shown {
    platform::RgbImage client;
    ShownMiniMap mini;
    std::map<int, std::pair<bool, bool>> menu;  // enabled, checked
    std::map<int, std::pair<bool, bool>> tools;
    // Stays at its default (hidden, 0..0 at 0) on the text, unit and weather layers, where
    // shown_by reads no range.
    std::tuple<bool, int, int, int> palette_bar;  // shown, first, last, position
    platform::Rect palette_bar_place;             // on every layer
    std::vector<std::string> status;               // the status bar's parts
    std::string cursor;                            // the pointer's, over its tile
    std::string held;
    // Compared with same_entry only when the held texts already agree.
    model::Ref<model::GAME_OBJECT> held_object;    // compared field by field, a unit aside
};


// The state a window keeps, which a fresh window is given as the driven one
// holds it.
struct Reach : editing::EditorMainWindow {
    // Each accessor forms a member pointer through this derived class and applies it to a plain
    // EditorMainWindow, reaching its tool bar, scroll bar, status bar, selection and last pointer
    // position; no Reach object is ever made.
    static platform::ToolBar& tools(editing::EditorMainWindow& w) { return (w.*(&Reach::tool_bar))(); }
    static platform::ScrollBar& bar(editing::EditorMainWindow& w) { return (w.*(&Reach::scroll_bar))(); }
    static platform::StatusBar& status(editing::EditorMainWindow& w) { return (w.*(&Reach::status_bar))(); }
    static auto& selection(editing::EditorMainWindow& w) { return w.*(&Reach::selection_list_); }
    static auto& pointer(editing::EditorMainWindow& w) { return w.*(&Reach::last_map_position_); }
};

// Walks submenus depth first and keys states by command id, so an id that appears twice keeps the
// later entry's state; separators, id 0 and the history commands are left out.
void menu_states(const platform::Menu& menu, std::map<int, std::pair<bool, bool>>& out) {
    for (const platform::Menu::Entry& e : menu.entries()) {
        if (e.submenu) menu_states(*e.submenu, out);
        else if (e.kind == platform::Menu::EntryKind::command && e.id != 0 && !history_command(e.id))
            out[e.id] = {e.enabled, e.checked};
    }
}

// One line naming the held object's class and type id, plus country and name for a unit or the
// palette index otherwise; nullptr gives "nothing".
std::string held_text(const model::GAME_OBJECT* held) {
    if (!held) return "nothing";
    std::string out = std::string(held->type().class_name) + " of type " + std::to_string(held->type_id());
    if (const auto* unit = dynamic_cast<const model::UNIT*>(held))
        out += ", country " + std::to_string(unit->country_id()) + ", name " + unit->name();
    else
        out += ", palette entry " + std::to_string(held->index());
    return out;
}

Shown shown_by(editing::EditorMainWindow& w) {
    Shown s;
    s.client = w.client_image();
    // The mini map counts only when its window exists and is visible. Its place is kept relative
    // to the main window's top-left: main at 100,50 and mini at 700,80 to 900,230 give 600,30 to
    // 800,180.
    if (editing::MiniMapWindow* mini = w.mini_map().window(); mini && mini->window().exists() && mini->window().visible()) {
        s.mini.shown = true;
        const platform::Rect r = mini->window().window_rect(), main = w.window_rect();
        s.mini.place = {r.left - main.left, r.top - main.top, r.right - main.left, r.bottom - main.top};
        s.mini.picture = mini->window().client_image();
    }
    menu_states(w.main_menu(), s.menu);
    const platform::ToolBar& tools = Reach::tools(w);
    for (int i = 0; i < tools.button_count(); ++i)
        if (const auto& b = tools.button(i); b.command != 0 && !history_command(b.command))
            s.tools[b.command] = {b.enabled, b.checked};
    const platform::ScrollBar& bar = Reach::bar(w);
    // The layers without a palette leave the bar as the last palette left it.
    const bool palette = !w.main_menu().is_checked(cmd::edit_text_layer) && !w.main_menu().is_checked(cmd::edit_unit_layer) &&
                         !w.main_menu().is_checked(cmd::edit_weather_layer);
    // Read only on palette layers; elsewhere both sides keep the default tuple and compare equal.
    if (palette) s.palette_bar = {bar.visible(), bar.minimum(), bar.maximum(), bar.position()};
    s.palette_bar_place = bar.rect();
    // The status bar and the cursor, once the pointer entered its tile again
    // (`point_again`).
    const platform::StatusBar& status = Reach::status(w);
    for (int part = 0; part < int(status.parts().size()); ++part) s.status.push_back(status.part_text(part));
    const platform::Cursor& cursor = platform::current_cursor();
    // A system cursor is named by its id and others by name, so the same cursor gives the same
    // text in both windows.
    s.cursor = cursor.is_system() ? "system cursor " + std::to_string(cursor.system_id()) : "cursor " + cursor.name();
    s.held = held_text(w.last_sprite_selected().get());
    s.held_object = w.last_sprite_selected();
    return s;
}

// Whether two held palette entries are the same entry, field by field, but
// for what the window itself writes into the object it holds: a terrain or
// resource drawn over another takes its name (a resource its level and
// fortification flag too), and one taken from the map by a right click is
// unnamed, a tile taken so is neutral. A fresh window's palette click gives
// the entry without them.
bool same_entry(const model::Ref<model::GAME_OBJECT>& a, const model::Ref<model::GAME_OBJECT>& b) {
    // Works on a deep copy so the held objects stay untouched; each dynamic_cast is tried in turn,
    // so an object matching several types has each of those fields reset.
    const auto plain = [](const model::Ref<model::GAME_OBJECT>& held) {
        const model::Ref<model::GAME_OBJECT> copy = model::deep_copy(held);
        if (auto* terrain = dynamic_cast<model::TERRAIN*>(copy.get())) terrain->set_name("");
        if (auto* resource = dynamic_cast<model::RESOURCE*>(copy.get())) resource->set_level(0);
        if (auto* fortification = dynamic_cast<model::FORTIFICATION*>(copy.get())) fortification->set_destroy_on_overrun(false);
        if (auto* tile = dynamic_cast<model::TILE*>(copy.get())) {
            tile->set_country_id(0);
            tile->set_control_id(0);
        }
        return copy;
    };
    return model::deep_equal(plain(a), plain(b));
}

std::vector<WindowDifference> compare(const Shown& driven, const Shown& fresh) {
    std::vector<WindowDifference> out;
    // Client pixels first, with the box holding the differing pixels as detail.
    if (const std::size_t n = differing_pixels(driven.client, fresh.client))
        out.push_back({"client area", n, box_of_difference(driven.client, fresh.client)});
    compare_mini_maps(driven.mini, fresh.mini, "mini-map window", out);
    // Diffs two id-to-(enabled, checked) maps into one entry per region, naming the driven
    // window's state: id 40 enabled in the driven window but greyed in the fresh one, checked
    // alike, adds " 40 enabled;".
    const auto states = [&](const char* region, const auto& a, const auto& b) {
        std::string detail;
        for (const auto& [id, state] : a) {
            const auto other = b.find(id);
            if (other == b.end()) detail += " " + std::to_string(id) + " missing in a fresh window;";
            else if (other->second != state)
                detail += " " + std::to_string(id) + (state.first != other->second.first ? state.first ? " enabled" : " greyed" : "") +
                          (state.second != other->second.second ? state.second ? " checked" : " unchecked" : "") + ";";
        }
        for (const auto& [id, state] : b)
            if (!a.count(id)) detail += " " + std::to_string(id) + " only in a fresh window;";
        // A pixel count of 0 marks a difference that is not in pixels; describe prints these after
        // a colon.
        if (!detail.empty()) out.push_back({region, 0, detail});
    };
    states("menu", driven.menu, fresh.menu);
    states("tool bar", driven.tools, fresh.tools);
    if (driven.palette_bar != fresh.palette_bar) {
        const auto text = [](const auto& t) {
            return std::string(std::get<0>(t) ? "shown" : "hidden") + " " + std::to_string(std::get<1>(t)) + ".." +
                   std::to_string(std::get<2>(t)) + " at " + std::to_string(std::get<3>(t));
        };
        out.push_back({"palette's scroll bar", 0, text(driven.palette_bar) + " where a fresh window has " + text(fresh.palette_bar)});
    }
    if (driven.status != fresh.status) {
        const auto text = [](const std::vector<std::string>& parts) {
            std::string out;
            for (const std::string& p : parts) out += "[" + p + "]";
            return out;
        };
        out.push_back({"status bar", 0, text(driven.status) + " where a fresh window has " + text(fresh.status)});
    }
    if (driven.cursor != fresh.cursor) out.push_back({"cursor", 0, driven.cursor + " where a fresh window has " + fresh.cursor});
    if (driven.palette_bar_place != fresh.palette_bar_place)
        out.push_back({"palette's scroll bar's place", 0,
                       rect_text(driven.palette_bar_place) + " where a fresh window has " + rect_text(fresh.palette_bar_place)});
    // Once the texts agree, only a non-unit object is compared field by field.
    if (driven.held != fresh.held) {
        out.push_back({"held object", 0, driven.held + " where a fresh window holds " + fresh.held});
    } else if (driven.held_object && fresh.held_object && !dynamic_cast<const model::UNIT*>(driven.held_object.get()) &&
               !same_entry(driven.held_object, fresh.held_object)) {
        // The add-unit dialog prepares a unit of the choices compared above;
        // a palette's entry is compared field by field.
        out.push_back({"held object", 0, driven.held + " unlike the one a fresh window holds in its fields"});
    }
    return out;
}

// Collects every reported error as one "name: text" line for the failure message.
struct Log : support::ErrorReporter {
    std::string errors;
    void log_error(const std::string& name, const std::string& text) override { errors += name + ": " + text + "\n"; }
};

// The add-unit dialog's choices made again in the fresh window's dialog.
void choose_as(editing::EditorMainWindow& from, editing::EditorMainWindow& to) {
    auto* a = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&from.add_unit_dialog());
    auto* b = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&to.add_unit_dialog());
    // Both dialogs must be add-unit dialogs and visible; otherwise nothing is chosen.
    if (!a || !b || !a->visible() || !b->visible()) return;
    // A control's row is repeated only when the fresh dialog has that row and has not selected it
    // already; a driven selection of -1 (none) is skipped.
    if (const int row = a->add_unit_list1.selection(); row >= 0 && row < b->add_unit_list1.count() && b->add_unit_list1.selection() != row)
        b->add_unit_list1.user_click(row);
    if (const int row = a->add_unit_combo1.selection(); row >= 0 && row < b->add_unit_combo1.count() && b->add_unit_combo1.selection() != row)
        b->add_unit_combo1.user_select(row);
    if (const int row = a->add_unit_list2.selection(); row >= 0 && row < b->add_unit_list2.count() && b->add_unit_list2.selection() != row)
        b->add_unit_list2.user_click(row);
}


// The driven window's held object picked again in the fresh window's palette,
// as a designer picks one: the palette scrolled to its entry (the object's
// place in the palette) and a click on it. Only the layers with a palette
// show one; on the others a window holds what choosing the layer left it,
// and a held object that no click gives is seen as a difference.
void pick_as(editing::EditorMainWindow& from, editing::EditorMainWindow& to) {
    // The text, unit and weather layers have no palette to click.
    const platform::Menu& menu = to.main_menu();
    if (menu.is_checked(cmd::edit_text_layer) || menu.is_checked(cmd::edit_unit_layer) ||
        menu.is_checked(cmd::edit_weather_layer))
        return;
    const model::GAME_OBJECT* held = from.last_sprite_selected().get();
    const auto& palette = to.current_sprite_data_list();
    // Palette entries are numbered from 1; an index outside 1..count has no row to click.
    if (!held || !palette || held->index() < 1 || held->index() > palette->count()) return;
    const std::int32_t entry = held->index();
    const platform::Rect box = to.sprite_array_box_rectangle();
    platform::ScrollBar& bar = Reach::bar(to);
    // The row of the entry while the palette starts at the bar's position.
    const auto row_y = [&] { return box.top + 2 + (entry - bar.position()) * 64 + 32; };
    // An entry above the first shown row or below the box scrolls the bar to it, clamped to the
    // bar's range, and redraws the palette; row_y then uses the new position.
    if (entry < bar.position() || row_y() >= box.bottom) {
        bar.set_position(std::clamp(entry, bar.minimum(), bar.maximum()));
        to.drawing()->draw_sprite_array();
    }
    const platform::Point at{box.left + box.width() / 2, row_y()};
    // When clamping still leaves the row outside the box, nothing is clicked and the fresh window
    // holds what choosing the layer gave it.
    if (at.y <= box.top || at.y >= box.bottom) return;
    // A press and a release at the same point, as a designer's click.
    to.user_left_button_down(platform::mouse_keys::left_button, at);
    to.user_left_button_up(0, at);
}

}  // namespace

// The commands whose state follows the history and the unsaved changes.
// (F6's follows the pointer's last move, which both windows are given again
// before they are compared: `point_again`.)
bool history_command(int id) { return id == cmd::undo || id == cmd::redo || id == cmd::save; }

void point_again(editing::EditorMainWindow& w, const model::MAP_POSITION* at) {
    // With no position given, the window's own last pointer position is used; none, or a negative
    // coordinate, leaves the pointer where it is.
    if (!at) at = w.last_map_position().get();
    if (!at || at->x() < 0 || at->y() < 0) return;
    std::int32_t x = at->x(), y = at->y();
    auto here = point_over_tile(w, x, y);
    // A tile with no point in view falls back to the tile one column and one row in from the
    // view's corner, kept within the map.
    if (!here) {
        x = std::min(w.map_offset_x() + 1, w.map_width() - 1);
        y = std::min(w.map_offset_y() + 1, w.map_height() - 1);
        here = point_over_tile(w, x, y);
    }
    if (!here) return;
    // The pointer first rests over the first neighbouring tile that has a point in view, then
    // moves onto the tile, so the window handles a move into the tile rather than a move within
    // it.
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (const auto next = point_over_tile(w, x + dx, y + dy)) {
            w.user_mouse_move(0, *next);
            break;
        }
    w.user_mouse_move(0, *here);
}

// Scans the tile's 64 by 64 square, from its corner at the view-relative column and row times 64,
// in 4-pixel steps, and returns the first point the drawing maps back to this tile; with the map
// area's left at 0, offset 2 and x 5 the scan starts at x 192. Nullopt when no sample maps there.
std::optional<platform::Point> point_over_tile(editing::EditorMainWindow& w, std::int32_t x, std::int32_t y) {
    const platform::Rect area = w.map_rect();
    const std::int32_t cx = area.left + (x - w.map_offset_x()) * 64, cy = area.top + (y - w.map_offset_y()) * 64;
    for (std::int32_t dy = 0; dy <= 64; dy += 4)
        for (std::int32_t dx = 0; dx <= 64; dx += 4) {
            const std::int32_t px = cx + dx, py = cy + dy;
            // Points on or past the map area's edges are skipped.
            if (px <= area.left || py <= area.top || px >= area.right || py >= area.bottom) continue;
            const auto at = w.drawing()->map_mouse_position(px, py);
            if (at && at->x() == x && at->y() == y) return platform::Point{px, py};
        }
    return std::nullopt;
}

std::size_t differing_pixels(const platform::RgbImage& a, const platform::RgbImage& b) {
    // Different sizes give the larger pixel count plus one, never zero.
    if (a.size() != b.size()) return std::max(a.pixels().size(), b.pixels().size()) + 1;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] != b.pixels()[i];
    return n;
}

// Describes where two images differ: their sizes when these differ, otherwise the smallest box,
// inclusive, holding every differing pixel. Differences at (3,7) and (10,2) give x 3-10, y 2-7.
std::string box_of_difference(const platform::RgbImage& a, const platform::RgbImage& b) {
    if (a.size() != b.size())
        return std::to_string(a.width()) + " x " + std::to_string(a.height()) + " where a fresh window has " +
               std::to_string(b.width()) + " x " + std::to_string(b.height());
    int left = a.width(), top = a.height(), right = -1, bottom = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return "within x " + std::to_string(left) + "-" + std::to_string(right) + ", y " + std::to_string(top) + "-" +
           std::to_string(bottom);
}

void compare_mini_maps(const ShownMiniMap& driven, const ShownMiniMap& fresh, const std::string& region,
                       std::vector<WindowDifference>& out) {
    // Shown on one side only is a single difference; when both show it, place and picture are
    // compared separately.
    if (driven.shown != fresh.shown) {
        out.push_back({"mini-map window", 0, driven.shown ? "shown, not in a fresh window" : "not shown, as it is in a fresh window"});
    } else if (driven.shown) {
        if (driven.place != fresh.place)
            out.push_back({"mini-map window's place", 0, rect_text(driven.place) + " where a fresh window has " + rect_text(fresh.place)});
        if (const std::size_t n = differing_pixels(driven.picture, fresh.picture))
            out.push_back({region, n, box_of_difference(driven.picture, fresh.picture)});
    }
}

// Left and top, then the size, e.g. "10,20 300 x 200".
std::string rect_text(const platform::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width()) + " x " +
           std::to_string(r.height());
}

void dump_picture(const platform::RgbImage& picture, const std::string& name) {
    const char* folder = std::getenv("HARKMOOR_WINDOW_DUMP");
    // Writes a binary PPM only when HARKMOOR_WINDOW_DUMP names a folder, and not for an empty
    // picture; a file of the same name is overwritten.
    if (!folder || picture.empty()) return;
    std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << picture.width() << " " << picture.height() << "\n255\n";
    // Bits 16-23, 8-15 and 0-7 of each pixel go out as the red, green and blue bytes P6 expects.
    for (const std::uint32_t c : picture.pixels()) out.put(char((c >> 16) & 255)).put(char((c >> 8) & 255)).put(char(c & 255));
}

// Returns an empty string on success, otherwise the reason with the store's logged errors.
std::string write_for_fresh_window(editing::EditorMainWindow& window, const std::string& file) {
    Log log;
    if (!campaign_files::independent_store(log, *window.campaign(), file))
        return "the campaign could not be written for a fresh window: " + log.errors;
    // The campaign's folder of support files and customizations goes with it.
    namespace fs = std::filesystem;
    // The support folder sits beside its campaign file as an underscore and the file's stem:
    // Campaigns/held.cgn has Campaigns/_held.
    const auto folder_of = [](const fs::path& f) { return f.parent_path() / ("_" + f.stem().string()); };
    const fs::path from = folder_of(window.commands().file_name()), to = folder_of(file);
    std::error_code error;
    // Cleared first so a folder left by an earlier comparison does not reach the fresh window; a
    // driven campaign with no file name or no folder leaves none.
    fs::remove_all(to, error);
    if (!window.commands().file_name().empty() && fs::exists(from))
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return {};
}

// Replays the driven window's state in an order the steps depend on: layer, then held object, then
// mode (the palette click changes it), mini map, view offsets and palette scroll, selection and
// pointer, a waiting Move, then a whole drawing and the pointer entering its tile.
void give_as_driven(editing::EditorMainWindow& window, editing::EditorMainWindow& fresh) {
    const platform::Menu& menu = window.main_menu();
    // Only layers the fresh window has not checked already are chosen.
    for (int layer : layer_ids)
        if (menu.is_checked(layer) && !fresh.main_menu().is_checked(layer)) fresh.on_menu_command(layer);
    // The held object as a designer gets one (never a copy of the driven
    // window's, which would compare it with itself): the add-unit dialog's
    // choices on the unit layer, a click on the palette on the layers with
    // one. The palette's click takes draw mode: the mode follows.
    if (menu.is_checked(cmd::edit_unit_layer)) choose_as(window, fresh);
    else pick_as(window, fresh);
    for (int mode : mode_ids)
        if (menu.is_checked(mode) && !fresh.main_menu().is_checked(mode)) fresh.on_menu_command(mode);
    if (menu.is_checked(cmd::mini_map) != fresh.main_menu().is_checked(cmd::mini_map)) fresh.on_menu_command(cmd::mini_map);
    fresh.set_map_offsets(window.map_offset_x(), window.map_offset_y());
    // The palette's first row as the driven window scrolled it; the palette is redrawn only when
    // the position changed.
    if (const int first = Reach::bar(window).position(); Reach::bar(fresh).position() != first) {
        Reach::bar(fresh).set_position(first);
        fresh.drawing()->draw_sprite_array();
    }
    // Deep copies, so the two windows never share a selection or pointer object.
    Reach::selection(fresh) = window.selection_list() ? model::deep_copy(window.selection_list()) : nullptr;
    Reach::pointer(fresh) = window.last_map_position() ? model::deep_copy(window.last_map_position()) : nullptr;
    // A Move that waits for its target, chosen again on the selection's
    // first cell (the menus and buttons wait with it).
    if (window.moving_object()) fresh.on_menu_command(cmd::move);
    // Everything drawn once, as F3 draws it, and the mini map with it. F3
    // reads every sheet from its file again first: the same pictures as
    // Open read a moment before, at seconds a window, so they are kept.
    if (editing::WindowDrawing* drawing = fresh.drawing()) {
        // The map surface is composed before it goes to the screen; the palette is drawn except on
        // the unit and weather layers.
        drawing->draw_map_layers_on_map_surface();
        drawing->draw_map_to_screen();
        if (const auto& held = fresh.last_sprite_selected()) drawing->draw_current_sprite(held.get());
        const platform::Menu& now = fresh.main_menu();
        if (!now.is_checked(cmd::edit_unit_layer) && !now.is_checked(cmd::edit_weather_layer)) drawing->draw_sprite_array();
    }
    fresh.mini_map().reset_map_surface_data();
    // The pointer enters the driven window's tile again.
    point_again(fresh, window.last_map_position().get());
}

// Compares two live windows as they stand, with no fresh window and no replay.
std::vector<WindowDifference> shown_differences(editing::EditorMainWindow& driven, editing::EditorMainWindow& fresh) {
    return compare(shown_by(driven), shown_by(fresh));
}

// Joins differences with "; " after a leading "the ": focus shows its detail after a colon, pixel
// differences their count and box, others their detail, a space added unless it starts with one as
// the state lists do.
std::string describe(const std::vector<WindowDifference>& differences) {
    std::string out;
    for (const WindowDifference& d : differences) {
        out += out.empty() ? "the " : "; the ";
        out += d.region;
        if (d.region == "focus") out += ": " + d.detail;
        else if (d.pixels) out += " differs from a fresh window's by " + std::to_string(d.pixels) + " pixels (" + d.detail + ")";
        else out += " differs from a fresh window's:" + (d.detail.empty() || d.detail[0] == ' ' ? d.detail : " " + d.detail);
    }
    return out;
}

// The keyboard counts as misplaced when the mini-map window is active, when no window is active
// while the editor is shown and not minimised, or when the active window is neither the editor nor
// owned by it.
std::optional<WindowDifference> misplaced_focus(editing::EditorMainWindow& window) {
    const platform::Window* active = platform::Window::active_window();
    editing::MiniMapWindow* mini = window.mini_map().window();
    if (mini && active == &mini->window()) return WindowDifference{"focus", 0, "the keyboard is at the mini-map window"};
    if (!active && window.visible() && !window.minimized())
        return WindowDifference{"focus", 0, "no window has the keyboard"};
    if (active && active != &window && active->owner() != &window)
        return WindowDifference{"focus", 0, "the keyboard is at a window that is not the editor's (\"" + active->title() + "\")"};
    return std::nullopt;
}

// Keeps references to the backend and the display, which must outlive the probe; `folder` is where
// fresh windows are made from and `file` the path the campaign is written to for them.
WholeWindowProbe::WholeWindowProbe(platform::HeadlessBackend& session, std::string folder, std::string file,
                                   const platform::Display& display, std::string generator)
    : session_(session), folder_(std::move(folder)), file_(std::move(file)), display_(display), reach_(std::move(generator)) {}

std::vector<WindowDifference> WholeWindowProbe::differences(editing::EditorMainWindow& window) {
    // Cleared on each call, so skipped() reports only this call's reason.
    skipped_.clear();
    std::vector<WindowDifference> out;
    // Focus is checked even without a campaign; with no campaign or drawing nothing else is
    // compared.
    if (const auto focus = misplaced_focus(window)) out.push_back(*focus);
    const model::Ref<model::CAMPAIGN> campaign = window.campaign();
    if (!campaign || !window.drawing()) return out;
    // The pointer re-enters its tile and every pending paint runs before the capture, as the fresh
    // window gets before its own.
    point_again(window);
    session_.paint_all();
    const Shown driven = shown_by(window);

    if (const std::string error = write_for_fresh_window(window, file_); !error.empty()) {
        out.push_back({"campaign file", 0, error});
        return out;
    }
    platform::Window* const active = platform::Window::active_window();
    // The fresh window gets a display of its own with the same desktop mode and list of modes.
    platform::Display display(display_.desktop_mode().width, display_.desktop_mode().height, display_.desktop_mode().bits_per_pixel);
    display.set_modes(display_.modes());
    auto fresh = std::make_unique<EditorWindow>(folder_, display);
    // Destroys the fresh window and hands the keyboard back to whichever window was active before;
    // called on every exit path.
    const auto restore = [&] {
        if (fresh) fresh->destroy();
        fresh.reset();
        if (platform::Window::active_window() != active) platform::Window::activate_window(active);
    };
    // The count before the fresh window is made, so only boxes shown since are quoted.
    const std::size_t boxes = session_.boxes().size();
    const auto shown_boxes = [&] {
        std::string text;
        for (std::size_t i = boxes; i < session_.boxes().size(); ++i) text += "; box: " + session_.boxes()[i].text;
        return text;
    };
    try {
        fresh->make();
        fresh->show();
        fresh->set_focus();
        session_.answer_open_file(file_);
        fresh->on_menu_command(cmd::open);
        if (!fresh->campaign()) {
            out.push_back({"campaign file", 0, "a fresh window did not open the campaign" + shown_boxes()});
            restore();
            return out;
        }
        // When Open changed the campaign, the fresh window shows another campaign, so nothing is
        // compared and the reason goes to skipped().
        if (!model::deep_equal(fresh->campaign(), campaign)) {
            skipped_ = "Open corrects the campaign as it stands";
            restore();
            return out;
        }
        give_as_driven(window, *fresh);
        session_.paint_all();
        const Shown other = shown_by(*fresh);
        for (WindowDifference& d : compare(driven, other)) out.push_back(std::move(d));
        // Pictures are dumped only when some difference was found.
        if (!out.empty()) {
            dump_picture(driven.client, "driven");
            dump_picture(other.client, "fresh");
            dump_picture(driven.mini.picture, "driven-mini");
            dump_picture(other.mini.picture, "fresh-mini");
        }
    } catch (...) {
        // The fresh window is torn down before the exception goes on.
        restore();
        throw;
    }
    restore();
    return out;
}

std::optional<std::string> WholeWindowProbe::after_step(editing::EditorMainWindow& window, std::string_view kind,
                                                        bool took_effect) {
    const std::vector<WindowDifference> found = differences(window);
    // A step counts only when it took effect, showed no difference and was not skipped; any
    // difference gives a failure text.
    reach_.add(kind, took_effect && found.empty() && skipped_.empty());
    if (found.empty()) return std::nullopt;
    return describe(found) + " (a step of kind " + std::string(kind) + ")";
}

}  // namespace editing_test
