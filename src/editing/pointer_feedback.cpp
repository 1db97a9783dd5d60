// The pointer over the map: the status bar describes the tile under it, and
// the cursor tells before a click whether the click would be taken there in
// the edit mode and layer, or, while an object waits to be moved, whether it
// may be dropped there. Both are chosen again only when the pointer enters
// another tile. The tile is kept for the next move, which tells the strokes
// whether the pointer entered a new tile, and relative to the view for edge
// scrolling. Nothing here changes the campaign.
#include "editing/draw_branches.hpp"
#include "editing/map_editing.hpp"
#include "editing/unit_placing.hpp"
#include "model/country.hpp"
#include "model/map_object.hpp"
#include "model/unit.hpp"

namespace editing {

namespace {

const model::TILE& tile_at(const model::CAMPAIGN& campaign, std::int32_t x, std::int32_t y) {
    return static_cast<const model::TILE&>(*campaign.tile_map()->item_at(x, y));
}

bool passable(const model::CAMPAIGN& campaign, std::int32_t x, std::int32_t y) {
    const auto& terrain = campaign.terrain_map()->item_at(x, y);
    return !terrain || static_cast<const model::MAP_OBJECT&>(*terrain).movement_cost() != -1;
}

const model::RESOURCE* resource_at(const model::CAMPAIGN& campaign, std::int32_t x, std::int32_t y) {
    return dynamic_cast<const model::RESOURCE*>(campaign.resource_map()->item_at(x, y).get());
}

bool port_at(const model::CAMPAIGN& campaign, std::int32_t x, std::int32_t y) {
    const model::RESOURCE* resource = resource_at(campaign, x, y);
    return resource && resource->id() == 0;
}

bool fully_mobilised(const model::COUNTRY& country) { return country.mobilization() == 100; }

// A land unit boards a transport on the water at the position.
bool may_embark(const model::UNIT& unit, const model::TILE& tile, const model::CAMPAIGN& campaign, std::int32_t x,
                std::int32_t y) {
    const model::COUNTRY& own = *campaign.country_array()->item(unit.country_id());
    const bool major = unit.country_id() >= 1 && unit.country_id() <= 6;
    const bool kind = (unit.id() >= 0 && unit.id() <= 10 && unit.id() != 9) || unit.id() == 19;
    if (unit.type_id() != 1 || tile.type_id() != 2 || !(major || fully_mobilised(own)) || !kind) return false;
    if (!port_at(campaign, x, y)) return true;
    if (tile.country_id() == 0) return false;
    if (tile.country_id() == unit.country_id()) return true;
    const model::COUNTRY& port_owner = *campaign.country_array()->item(tile.country_id());
    return fully_mobilised(port_owner) && fully_mobilised(own) && port_owner.alignment() == own.alignment();
}

// A transport puts its load ashore at the position.
bool may_land(const model::UNIT& unit, const model::TILE& tile, const model::CAMPAIGN& campaign,
              const engine::GAME& game, std::int32_t x, std::int32_t y) {
    return unit.type_id() == 2 && (tile.type_id() == 1 || tile.type_id() == 3) && (unit.id() == 20 || unit.id() == 21) &&
           passable(campaign, x, y) && may_enter_land(unit, tile, campaign, game);
}

}  // namespace

void MapEditing::pointer_feedback(std::int32_t x, std::int32_t y) {
    const model::Ref<model::MAP_POSITION> at =
        mouse_on_rect(host_.map_rect(), x, y) ? host_.map_mouse_position(x, y) : model::Ref<model::MAP_POSITION>();
    if (!at) {
        // Off the map the palette's text shows; the next tile entered counts
        // as new unless it is (0, 0).
        host_.draw_info_text_to_screen();
        host_.set_last_map_position(0, 0);
        host_.change_cursor_to_default();
        return;
    }
    const model::MAP_POSITION& pos = *at;
    const model::Ref<model::MAP_POSITION> last = host_.last_map_position();
    if (!last || last->x() != pos.x() || last->y() != pos.y()) {
        host_.draw_map_position_text_to_screen(pos.x(), pos.y());
        if (host_.moving_object()) {
            if (move_target_allowed(pos)) host_.change_cursor_to_default();
            else host_.change_cursor_to_no();
        } else {
            choose_cursor(pos);
        }
    }
    host_.set_last_map_position(pos.x(), pos.y());
    const platform::Point offset = host_.map_offset();
    host_.set_last_map_before_scroll(pos.x() - offset.x, pos.y() - offset.y);
}

void MapEditing::choose_cursor(const model::MAP_POSITION& pos) {
    const model::Ref<model::CAMPAIGN> campaign = host_.campaign();
    if (!campaign) return;
    const EditLayer layer = edit_layer();
    // The weather layer's tiles are chosen by clicks on any tile alike.
    if (layer == EditLayer::weather) return;
    const std::int32_t x = pos.x(), y = pos.y();
    const model::TILE& tile = tile_at(*campaign, x, y);
    const auto show = [&](bool yes, void (MapEditHost::*cursor)()) {
        if (yes) (host_.*cursor)();
        else host_.change_cursor_to_no();
    };
    const model::Ref<ObjectMap> map = host_.current_map();
    const bool holds_object = map && map->item_at(x, y);

    if (host_.checked(command::select_items) && layer != EditLayer::text) {
        show(selectable(pos), &MapEditHost::change_cursor_to_select);
        return;
    }
    if (host_.checked(command::remove_items)) {
        if (layer == EditLayer::tile) show(tile.country_id() != 0, &MapEditHost::change_cursor_to_remove);
        else if (layer == EditLayer::text) show(campaign->text_map()->item_at(x, y) != nullptr, &MapEditHost::change_cursor_to_remove);
        else show(holds_object, &MapEditHost::change_cursor_to_remove);
        return;
    }
    const model::Ref<model::GAME_OBJECT> held = host_.last_sprite_selected();
    if (layer == EditLayer::tile || layer == EditLayer::text) {
        host_.change_cursor_to_draw();
        return;
    }
    if (layer == EditLayer::unit) {
        const auto* unit = dynamic_cast<const model::UNIT*>(held.get());
        const bool allowed = unit && host_.game() && !campaign->unit_map()->item_at(x, y) &&
                             !on_border_ring(x, y, campaign->tile_map()->width(), campaign->tile_map()->height()) &&
                             unit_may_stand(*unit, pos, *campaign, *host_.game());
        show(allowed, &MapEditHost::change_cursor_to_draw);
        return;
    }
    // The other layers show what a click would do: the click's own test,
    // before the capital rules a click applies after it.
    const DrawBranch* branch = draw_branch(layer);
    const bool allowed = branch && held && branch->holds(*held) &&
                         branch->accepts({*campaign, host_.game(), pos, tile, *held});
    show(allowed, &MapEditHost::change_cursor_to_draw);
}

bool MapEditing::move_target_allowed(const model::MAP_POSITION& pos) {
    const model::Ref<model::CAMPAIGN> campaign = host_.campaign();
    const engine::GAME* game = host_.game();
    const model::Ref<ObjectMap> map = host_.current_map();
    const PositionList* selection = host_.selection_list();
    if (!campaign || !game || !map || !selection || selection->is_empty()) return false;
    const std::int32_t x = pos.x(), y = pos.y();
    if (map->item_at(x, y)) return false;
    const model::MAP_POSITION& from = *selection->first();
    const model::Ref<model::GAME_OBJECT> moved = map->item_at(from.x(), from.y());
    const model::TILE& tile = tile_at(*campaign, x, y);

    if (const auto* unit = dynamic_cast<const model::UNIT*>(moved.get())) {
        const model::COUNTRY& own = *campaign->country_array()->item(unit->country_id());
        if (own.surrendered() || own.annexed()) return false;
        return unit_may_stand(*unit, pos, *campaign, *game) || may_embark(*unit, tile, *campaign, x, y) ||
               may_land(*unit, tile, *campaign, *game, x, y);
    }
    if (const auto* resource = dynamic_cast<const model::RESOURCE*>(moved.get())) {
        // A capital stays inside its country.
        const model::TILE& origin = tile_at(*campaign, from.x(), from.y());
        return passable(*campaign, x, y) && tile.type_id() == resource->type_id() &&
               (resource->id() != 5 || tile.country_id() == origin.country_id());
    }
    if (const auto* terrain = dynamic_cast<const model::TERRAIN*>(moved.get())) {
        const bool free = !game->has_unit(pos) && !game->has_resource(pos);
        return (terrain->movement_cost() != -1 || free) &&
               (tile.type_id() == terrain->type_id() || tile.type_id() == 3);
    }
    return false;
}

}  // namespace editing
