// The pointer over the map: the status bar describes the tile under it, and
// the cursor tells before a click whether the click would be taken there in
// the edit mode and layer, or, while an object waits to be moved, whether it
// may be dropped there. Both are chosen again only when the pointer enters
// another tile. The tile is kept for the next move, which tells the strokes
// whether the pointer entered a new tile, and relative to the view for edge
// scrolling. Nothing here changes the campaign.
#include "document/draw_branches.hpp"
#include "editing/map_editing.hpp"
#include "document/unit_placing.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"

namespace editing {

namespace {

const model::TILE& tile_at(const model::CAMPAIGN& campaign, std::int32_t x, std::int32_t y) {
    return static_cast<const model::TILE&>(*campaign.tile_map()->item_at(x, y));
}

}  // namespace

void MapEditing::pointer_feedback(std::int32_t x, std::int32_t y) {
    const model::Ref<model::MAP_POSITION> at =
        mouse_on_rect(viewport_.map_rect(), x, y) ? viewport_.map_mouse_position(x, y) : model::Ref<model::MAP_POSITION>();
    if (!at) {
        // Off the map the palette's text shows; the next tile entered counts
        // as new unless it is (0, 0).
        viewport_.draw_info_text_to_screen();
        host_.set_last_map_position(0, 0);
        prompts_.change_cursor_to_default();
        return;
    }
    const model::MAP_POSITION& pos = *at;
    const platform::Point last = host_.last_map_position();
    if (last.x != pos.x() || last.y != pos.y()) {
        viewport_.draw_map_position_text_to_screen(pos.x(), pos.y());
        if (host_.moving_object()) {
            if (move_target_allowed(pos)) prompts_.change_cursor_to_default();
            else prompts_.change_cursor_to_no();
        } else {
            choose_cursor(pos);
        }
    }
    host_.set_last_map_position(pos.x(), pos.y());
    const platform::Point offset{viewport_.map_offset_x(), viewport_.map_offset_y()};
    host_.set_last_map_before_scroll(pos.x() - offset.x, pos.y() - offset.y);
}

void MapEditing::choose_cursor(const model::MAP_POSITION& pos) {
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    if (!campaign) return;
    const EditLayer layer = edit_layer();
    // The weather layer's tiles are chosen by clicks on any tile alike.
    if (layer == EditLayer::weather) return;
    const std::int32_t x = pos.x(), y = pos.y();
    const model::TILE& tile = tile_at(*campaign, x, y);
    const auto show = [&](bool yes, void (Prompts::*cursor)()) {
        if (yes) (prompts_.*cursor)();
        else prompts_.change_cursor_to_no();
    };
    const model::Ref<ObjectMap> map(host_.current_map());
    const bool holds_object = map && map->item_at(x, y);

    if (host_.checked(command::select_items) && layer != EditLayer::text) {
        show(selectable(pos), &Prompts::change_cursor_to_select);
        return;
    }
    if (host_.checked(command::remove_items)) {
        if (layer == EditLayer::tile) show(tile.country_id() != 0, &Prompts::change_cursor_to_remove);
        else if (layer == EditLayer::text) show(campaign->text_map()->item_at(x, y) != nullptr, &Prompts::change_cursor_to_remove);
        else show(holds_object, &Prompts::change_cursor_to_remove);
        return;
    }
    const model::Ref<model::GAME_OBJECT> held(palette_.last_sprite_selected());
    if (layer == EditLayer::tile || layer == EditLayer::text) {
        prompts_.change_cursor_to_draw();
        return;
    }
    if (layer == EditLayer::unit) {
        const auto* unit = dynamic_cast<const model::UNIT*>(held.get());
        const bool allowed = unit && document_.game() && !campaign->unit_map()->item_at(x, y) &&
                             !document::on_border_ring(x, y, campaign->tile_map()->width(), campaign->tile_map()->height()) &&
                             document::unit_may_stand(*unit, pos, *campaign, *document_.game());
        show(allowed, &Prompts::change_cursor_to_draw);
        return;
    }
    // The other layers show what a click would do: the click's own test,
    // before the capital rules a click applies after it.
    const document::DrawBranch* branch = document::draw_branch(layer);
    const bool allowed = branch && held && branch->holds(*held) &&
                         branch->accepts({*campaign, document_.game(), pos, tile, *held});
    show(allowed, &Prompts::change_cursor_to_draw);
}

}  // namespace editing
