// The right button on the main window: it ends remove mode and a pending
// move, picks up palette entries and map objects as the next object to
// draw, opens the map text of a tile, and in select mode opens the pop-up
// menu of the edit layer: owner and controller on the tile layer, weather
// zone on the weather layer, and the item menu on the others, which for a
// single selected unit that carries a standing order also holds the order's
// sub-menus with the current order checked.
#include "editing/map_editing.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"

namespace editing {

namespace {

// The entries of the item menu that stay; the rest is added at every press.
constexpr int item_menu_fixed_entries = 4;
// The neutral country, owner of a picked-up land tile.
constexpr std::int32_t neutral_country = 7;

}  // namespace

void MapEditing::on_right_button_down(std::int32_t x, std::int32_t y) {
    if (!viewport_.initialized()) return;
    close_released_edit();
    if (host_.checked(command::remove_items)) {
        // Remove mode ends, and the press counts in draw mode.
        bars_.on_menu_command(command::remove_items);
        if (!host_.checked(command::remove_items)) on_right_button_down(x, y);
        return;
    }
    if (host_.moving_object()) {
        end_waiting_move();
        viewport_.draw_map_layers_on_map_surface();
        viewport_.draw_map_to_screen();
        return;
    }
    const bool select = host_.checked(command::select_items);
    const EditLayer layer = edit_layer();
    const bool palette_layer = layer != EditLayer::text && layer != EditLayer::unit && layer != EditLayer::weather;
    if (palette_layer && mouse_on_rect(viewport_.sprite_array_box_rectangle(), x, y)) {
        if (const model::Ref<model::GAME_OBJECT> entry = viewport_.sprite_selected(y)) {
            if (select) {
                // Select mode ends, and the press picks the entry in draw mode.
                bars_.on_menu_command(command::select_items);
                if (!host_.checked(command::select_items)) on_right_button_down(x, y);
                return;
            }
            const model::Ref<model::GAME_OBJECT> held = model::deep_copy(entry);
            palette_.set_last_sprite_selected(held);
            viewport_.draw_current_sprite(held.get());
            return;
        }
    }
    if (!mouse_on_rect(viewport_.map_rect(), x, y)) return;
    const model::Ref<model::MAP_POSITION> at = viewport_.map_mouse_position(x, y);
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    if (!at || !campaign) return;
    const model::MAP_POSITION& pos = *at;

    if (select && layer == EditLayer::tile) {
        tile_or_weather_menu(pos, MapEditHost::Popup::tile, command::set_tile_owner_controller, {x, y});
    } else if (!select && layer == EditLayer::text) {
        if (const auto text = model::ref_cast<model::MAP_TEXT>(campaign->text_map()->item_at(pos.x(), pos.y())))
            host_.pick_up_map_text(text);
    } else if (select && layer == EditLayer::weather) {
        tile_or_weather_menu(pos, MapEditHost::Popup::weather, command::set_weather_zone, {x, y});
    } else if (!select && palette_layer) {
        // The object under the press becomes the next object to draw.
        const model::Ref<ObjectMap> map(host_.current_map());
        const model::Ref<const PaletteList> palette(host_.current_sprite_data_list());
        const model::Ref<model::GAME_OBJECT> object = map ? map->item_at(pos.x(), pos.y()) : nullptr;
        if (!object || !palette || object->index() < 1 || object->index() > palette->count()) return;
        const model::Ref<model::GAME_OBJECT> held = model::deep_copy(palette->i_th(object->index()));
        if (!held) return;
        if (auto* tile = dynamic_cast<model::TILE*>(held.get()); tile && tile->country_id() != 0) {
            tile->set_country_id(neutral_country);
            tile->set_control_id(neutral_country);
        }
        if (auto* terrain = dynamic_cast<model::TERRAIN*>(held.get())) terrain->set_name("");
        palette_.set_last_sprite_selected(held);
        viewport_.draw_current_sprite(held.get());
        prompts_.change_cursor_to_default();
    } else if (select) {
        item_menu(pos, {x, y});
    }
}

void MapEditing::end_waiting_move() {
    host_.enable_menus_and_buttons(true);
    host_.set_moving_object(false);
    // The marks go with the selection: each tile that held one is drawn
    // again, those still on the map.
    if (PositionList* selection = host_.selection_list()) {
        std::vector<model::Ref<model::MAP_POSITION>> marked;
        for (const auto& p : selection->items()) marked.push_back(p);
        selection->wipe_out();
        const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
        for (const auto& p : marked)
            if (p && campaign && campaign->tile_map()->valid(p->x(), p->y())) viewport_.redraw_tile(*p);
    }
    prompts_.set_status_text("");
    prompts_.change_cursor_to_default();
}

void MapEditing::tile_or_weather_menu(const model::MAP_POSITION& pos, MapEditHost::Popup popup, int item,
                                      platform::Point press) {
    PositionList* selection = host_.selection_list();
    if (!selection) return;
    const auto& tile = static_cast<const model::TILE&>(*document_.campaign()->tile_map()->item_at(pos.x(), pos.y()));
    if (selection->is_empty() && tile.country_id() != 0) {
        selection->extend(model::MAP_POSITION::make(pos.x(), pos.y()));
        viewport_.redraw_tile(pos);
    }
    platform::Menu& menu = host_.popup_menu(popup);
    menu.enable(item, !selection->is_empty());
    host_.track_popup_menu(menu, press.x, press.y);
}

void MapEditing::item_menu(const model::MAP_POSITION& pos, platform::Point press) {
    PositionList* selection = host_.selection_list();
    const model::Ref<ObjectMap> map(host_.current_map());
    if (!selection || !map) return;
    platform::Menu& menu = host_.popup_menu(MapEditHost::Popup::item);
    for (int i = menu.count() - 1; i >= item_menu_fixed_entries; --i) menu.remove_at(i);

    const bool unit_layer = edit_layer() == EditLayer::unit;
    bool move = false, remove = false, rename = false, properties = false;
    if (selection->is_empty()) {
        if (map->item_at(pos.x(), pos.y())) {
            selection->extend(model::MAP_POSITION::make(pos.x(), pos.y()));
            viewport_.redraw_tile(pos);
            move = remove = rename = properties = true;
        }
    } else if (selection->count() == 1) {
        move = remove = rename = properties = true;
    } else {
        remove = true;
        rename = !unit_layer;
    }
    menu.enable(command::move, move);
    menu.enable(command::delete_item, remove);
    menu.enable(command::rename, rename);
    menu.enable(command::properties, properties);

    // The orders are those of the unit the commands act on: the one at the
    // selected position, not the one under the press.
    if (selection->count() == 1 && unit_layer) {
        const model::MAP_POSITION& selected = *selection->first();
        const auto* unit =
            dynamic_cast<const model::UNIT*>(document_.campaign()->unit_map()->item_at(selected.x(), selected.y()).get());
        append_unit_order_menus(
            menu, unit, [this](OrderMenu m) -> platform::Menu& { return host_.order_menu(m); },
            [this](std::string_view key) { return prompts_.localized_text(key); });
    }
    menu.append_separator();
    menu.append_item(command::cancel, prompts_.localized_text("#CANCEL="));
    host_.track_popup_menu(menu, press.x, press.y);
}

}  // namespace editing
