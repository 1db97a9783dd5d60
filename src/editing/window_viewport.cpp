#include "editing/window_viewport.hpp"

#include <algorithm>
#include <vector>

#include "editing/window_palette_sheet.hpp"

namespace editing {


void EditorMainWindow::WindowViewport::set_map_size(std::int32_t width, std::int32_t height) {
    const bool changed = width != w_.map_width_ || height != w_.map_height_;
    w_.map_width_ = width;
    w_.map_height_ = height;
    w_.set_game_rect();
    w_.set_map_rect();
    w_.fit_kept_state_to_map(width, height);
    // The map takes another part of the client area: what lay beyond a
    // smaller map is painted over at the next paint, not left showing; the
    // mini-map window takes the picture's new size and its place beside the
    // map, whichever command changed the size (Undo and Redo included).
    if (changed) {
        w_.invalidate(true);
        w_.mini_map_.resize_and_move_window();
    }
}

void EditorMainWindow::WindowViewport::reset_view() {
    w_.set_map_offsets(0, 0);
    w_.last_map_position_ = model::MAP_POSITION::make(0, 0);
}

model::Ref<model::MAP_POSITION> EditorMainWindow::WindowViewport::map_mouse_position(std::int32_t x, std::int32_t y) {
    return w_.drawing_ ? w_.drawing_->map_mouse_position(x, y) : model::Ref<model::MAP_POSITION>();
}

model::Ref<model::GAME_OBJECT> EditorMainWindow::WindowViewport::sprite_selected(std::int32_t y) {
    if (!w_.drawing_ || !w_.drawing_->valid_sprite_selected(y)) return {};
    return w_.drawing_->sprite_selected(y);
}

void EditorMainWindow::WindowViewport::center_map_on_map_position(const model::MAP_POSITION& position, bool redraw) {
    if (w_.drawing_) w_.drawing_->center_map_on_map_position(position, redraw);
}

std::int32_t EditorMainWindow::WindowViewport::mini_map_pixel_width() const {
    return w_.drawing_ ? w_.drawing_->mini_map_pixel_width() : 0;
}
std::int32_t EditorMainWindow::WindowViewport::mini_map_pixel_height() const {
    return w_.drawing_ ? w_.drawing_->mini_map_pixel_height() : 0;
}

const platform::DeviceContext* EditorMainWindow::WindowViewport::mini_map_dc() {
    return w_.drawing_ ? w_.drawing_->mini_map_dc().get() : nullptr;
}

model::Ref<model::MAP_POSITION> EditorMainWindow::WindowViewport::scaled_map_offsets(const model::MAP_POSITION& position) {
    return w_.drawing_ ? w_.drawing_->scaled_map_offsets(position) : model::MAP_POSITION::make(0, 0);
}

void EditorMainWindow::WindowViewport::redraw_mini_map() {
    if (w_.drawing_) w_.drawing_->redraw_mini_map();
}

void EditorMainWindow::WindowViewport::refresh_surfaces() {
    if (!w_.drawing_) return;
    w_.drawing_->refresh_surfaces();
    // The palette shows the new sheet of the edit layer.
    if (const LayerRules* rules = layer_rules_of(checked_edit_layer(w_.main_menu())))
        w_.drawing_->set_current_sheet(sheet_of(rules->layer));
}

void EditorMainWindow::WindowViewport::surfaces_for_new_campaign() {
    if (w_.drawing_) w_.drawing_->forget_refused_sheets();
    refresh_surfaces();
}

bool EditorMainWindow::WindowViewport::cooperative_level_usable() {
    return w_.drawing_ && w_.drawing_->dd() && w_.drawing_->dd()->test_cooperative_level() == platform::DD_OK;
}

bool EditorMainWindow::WindowViewport::lost_surfaces() { return w_.drawing_ && w_.drawing_->lost_surfaces(); }

void EditorMainWindow::WindowViewport::restore_lost_surfaces() {
    if (w_.drawing_) w_.drawing_->restore_lost_surfaces();
}

void EditorMainWindow::WindowViewport::reset_map_surface_data() { w_.mini_map_.reset_map_surface_data(); }

void EditorMainWindow::WindowViewport::redraw_all() {
    if (!w_.drawing_) return;
    w_.drawing_->draw_map_layers_on_map_surface();
    w_.drawing_->redraw_mini_map();
    w_.drawing_->draw_map_to_screen();
}

void EditorMainWindow::WindowViewport::campaign_replaced() {
    const int layer = checked_edit_layer(w_.main_menu());
    if (const LayerRules* rules = layer_rules_of(layer))
        w_.set_current_map(layer_map(*w_.campaign(), rules->layer));
    redraw_all();
    w_.refresh_add_unit_dialog();
}

void EditorMainWindow::WindowViewport::show_change(const document::Change& change) {
    using document::Change;
    // Another campaign is drawn by the command that brought it in, once the
    // surfaces fit it.
    if (change.cause == Change::Cause::campaign_replaced || change.shown) return;
    if (change.everything) {
        if (const model::Ref<model::CAMPAIGN> campaign = w_.campaign(); campaign && campaign->tile_map())
            set_map_size(campaign->tile_map()->width(), campaign->tile_map()->height());
        campaign_replaced();
        return;
    }
    // The mini map shows the tile layer alone; a record the change could
    // not place may be a tile (one that stands at two cells), whose
    // controller it shows.
    const bool owners = change.has_layer(document::EditLayer::tile);
    const bool records = (change.lists & Change::other_records) != 0;
    if (change.bounds) {
        // A change that knows the box of its tiles: of the view and the mini
        // map, the part the box reaches, unless the change also touched what
        // the box does not place (records, or lists drawn elsewhere on the
        // map); then the view is drawn whole. The initial-unit lists and
        // their entries are drawn nowhere on the map (a unit standing there
        // is placed at its tile).
        constexpr std::uint8_t unplaced = Change::centres | Change::convoys | Change::other_records;
        const Change::Box& box = *change.bounds;
        if ((change.lists & unplaced) != 0) {
            draw_map_layers_on_map_surface();
            draw_map_to_screen();
        } else if (!box.empty() && w_.drawing_) {
            render::MapView& view = *w_.drawing_;
            const platform::Rect whole = view.map_surface() ? view.map_surface()->pixels().bounds() : platform::Rect{};
            platform::Rect area = view.box_redraw_area(box.left, box.top, box.right, box.bottom);
            // A box over the whole view may hold tiles spread far and wide,
            // few of them in the view: the part of the view those reach.
            if (area == whole && !whole.empty() && !change.spread_overflowed) area = spread_redraw_area(change);
            if (area == whole && !whole.empty()) {
                view.draw_map_layers_on_map_surface();
                view.draw_map_to_screen();
            } else if (!area.empty()) {
                view.redraw_map_area(area);
                view.draw_map_area_to_screen(area);
            }
        }
        if (records) redraw_mini_map();
        else if (owners && !box.empty() && w_.drawing_) w_.drawing_->redraw_mini_map_rows(box.top, box.bottom);
        return;
    }
    if (change.whole_map || records) {
        draw_map_layers_on_map_surface();
        if ((owners && change.tiles.empty()) || records) redraw_mini_map();
        draw_map_to_screen();
    } else {
        for (const Change::Tile& t : change.tiles) redraw_tile(*model::MAP_POSITION::make(t.x, t.y));
    }
    if (owners && !records && !change.tiles.empty() && w_.drawing_) {
        // Each run of nearby rows painted again in order, once.
        std::vector<std::int32_t> rows;
        rows.reserve(change.tiles.size());
        for (const Change::Tile& t : change.tiles) rows.push_back(t.y);
        std::sort(rows.begin(), rows.end());
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t j = i + 1;
            while (j < rows.size() && rows[j] - rows[j - 1] <= 2) ++j;
            w_.drawing_->redraw_mini_map_rows(rows[i], rows[j - 1]);
            i = j;
        }
    }
}

platform::Rect EditorMainWindow::WindowViewport::spread_redraw_area(const document::Change& change) const {
    const render::MapView& view = *w_.drawing_;
    // A tile two columns or rows beyond the view reaches none of it.
    constexpr std::int32_t margin = 2;
    const std::int32_t left = view.map_offset_x() - margin, top = view.map_offset_y() - margin;
    const std::int32_t right = view.map_offset_x() + view.max_visible_horizontal_tiles() + margin;
    const std::int32_t bottom = view.map_offset_y() + view.max_visible_vertical_tiles() + margin;
    platform::Rect area;
    for (const document::Change::Tile& t : change.spread)
        if (t.x >= left && t.x <= right && t.y >= top && t.y <= bottom)
            if (const platform::Rect reach = view.tile_redraw_area(t.x, t.y); !reach.empty())
                area = area.empty() ? reach : area.unite(reach);
    return area;
}

// Without a drawing the selection is only emptied.
void EditorMainWindow::WindowViewport::erase_selection_list_on_map_surface() {
    if (w_.drawing_) w_.drawing_->erase_selection_list_on_map_surface();
    else if (w_.selection_list()) w_.selection_list()->wipe_out();
}

void EditorMainWindow::WindowViewport::draw_map_layers_on_map_surface() {
    if (w_.drawing_) w_.drawing_->draw_map_layers_on_map_surface();
}

void EditorMainWindow::WindowViewport::draw_map_to_screen() {
    if (w_.drawing_) w_.drawing_->draw_map_to_screen();
}

void EditorMainWindow::WindowViewport::redraw_tile(const model::MAP_POSITION& position) {
    if (!w_.drawing_) return;
    // The screen shows all the redraw reached, its neighbours' pictures
    // and what rises above its box among them, not the tile's box alone.
    render::MapView& view = *w_.drawing_;
    const platform::Rect area = view.tile_redraw_area(position.x(), position.y());
    view.redraw_map_area(area);
    view.draw_map_area_to_screen(area);
}

void EditorMainWindow::WindowViewport::draw_map_entry_to_screen(const model::MAP_POSITION& position) {
    if (w_.drawing_) w_.drawing_->draw_map_entry_to_screen(position);
}

void EditorMainWindow::WindowViewport::draw_update_mini_map_dc(const model::MAP_POSITION& position) {
    if (w_.drawing_) w_.drawing_->draw_update_mini_map_dc(position);
}

void EditorMainWindow::WindowViewport::draw_map_position_text_to_screen(std::int32_t x, std::int32_t y) {
    if (w_.drawing_) w_.drawing_->draw_map_position_text_to_screen(x, y);
}

void EditorMainWindow::WindowViewport::draw_info_text_to_screen() {
    if (w_.drawing_) w_.drawing_->draw_info_text_to_screen();
}

void EditorMainWindow::WindowViewport::draw_selection_mark(const model::MAP_POSITION& position) {
    if (!w_.drawing_) return;
    WindowDrawing& d = *w_.drawing_;
    d.set_pointed_tile(platform::Point{position.x(), position.y()});
    d.draw_map_layers_on_map_surface();
    d.set_pointed_tile(std::nullopt);
}

void EditorMainWindow::WindowViewport::draw_current_sprite(const model::GAME_OBJECT* entry) {
    if (w_.drawing_) w_.drawing_->draw_current_sprite(entry);
}

void EditorMainWindow::WindowViewport::draw_sprite_array() {
    if (w_.drawing_) w_.drawing_->draw_sprite_array();
}

void EditorMainWindow::WindowViewport::draw_sprite_array_box_to_screen() {
    if (w_.drawing_) w_.drawing_->draw_sprite_array_box_to_screen();
}

}  // namespace editing
