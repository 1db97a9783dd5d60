// Select mode: a click toggles the tile in the window's selection. On the
// tile layer all selected tiles belong to the owner of the first; on the
// weather layer any tile may be selected; on the other layers only tiles that
// hold an object of the layer's map.
#include "editing/map_editing.hpp"
#include "model/records/map_object.hpp"

namespace editing {

namespace {

std::string hint(Prompts& prompts, std::string_view key) {
    return prompts.localized_text(key) + ", " + prompts.localized_text("#RIGHT_CLICK_FOR_SELECTION_OPTIONS=");
}

}  // namespace

void MapEditing::add_to_selection(const model::MAP_POSITION& pos) {
    PositionList* selection = host_.selection_list();
    if (!selection) return;
    selection->extend(model::MAP_POSITION::make(pos.x(), pos.y()));
    // The mark is composed under what the layers above draw over it, as a
    // whole redraw lays it.
    viewport_.redraw_tile(pos);
}

void MapEditing::toggle_selection(const model::MAP_POSITION& pos) {
    PositionList* selection = host_.selection_list();
    if (!selection) return;
    const model::Ref<model::MAP_POSITION> at = model::MAP_POSITION::make(pos.x(), pos.y());
    if (!selection->has(at)) {
        add_to_selection(pos);
        prompts_.set_status_text(hint(prompts_, "#LEFT_CLICK_TO_UNSELECT="));
        return;
    }
    selection->prune(at);
    prompts_.set_status_text(hint(prompts_, "#LEFT_CLICK_TO_SELECT="));
    viewport_.redraw_tile(pos);
}

bool MapEditing::selectable(const model::MAP_POSITION& pos) {
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    if (!campaign) return false;
    if (host_.checked(command::edit_tile_layer)) {
        const auto& tile = static_cast<const model::TILE&>(*campaign->tile_map()->item_at(pos.x(), pos.y()));
        if (tile.country_id() == 0) return false;
        PositionList* selection = host_.selection_list();
        if (!selection || selection->is_empty()) return true;
        // A selection begun on a cell the map no longer has gives no owner
        // to match: nothing joins it.
        const auto& first = selection->first();
        if (!campaign->tile_map()->valid(first->x(), first->y())) return false;
        const auto* reference = dynamic_cast<const model::TILE*>(campaign->tile_map()->item_at(first->x(), first->y()).get());
        return reference && reference->country_id() == tile.country_id();
    }
    if (host_.checked(command::edit_weather_layer)) return true;
    const model::Ref<ObjectMap> map(host_.current_map());
    return map && map->item_at(pos.x(), pos.y());
}

void MapEditing::select_click(std::int32_t x, std::int32_t y) {
    const model::Ref<model::MAP_POSITION> at = viewport_.map_mouse_position(x, y);
    if (!at || !selectable(*at)) return;
    toggle_selection(*at);
}

}  // namespace editing
