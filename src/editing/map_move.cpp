// The click that ends a Move: the object the Move chose, on the first
// selected tile, goes to the clicked tile when it may stand there (when
// another object or none stands on that tile now, the move ends as a right
// click ends it); a resource goes only where a click would draw it; a land
// unit dropped on the water is offered a transport instead (the unit
// pop-up, whose commands board it); a transport dropped on land sets its
// load ashore. A refused target is silent and the move stays pending. Every
// path resets the script date stamps of a tile placement for the maps the
// click changed.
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

bool passable(const model::CAMPAIGN& campaign, std::int32_t x, std::int32_t y) {
    const auto& terrain = campaign.terrain_map()->item_at(x, y);
    return !terrain || static_cast<const model::MAP_OBJECT&>(*terrain).movement_cost() != -1;
}

model::COUNTRY* country_of(const model::CAMPAIGN& campaign, std::int32_t id) {
    const auto& countries = campaign.country_array();
    if (!countries || id < countries->lower() || id > countries->upper()) return nullptr;
    return countries->item(id).get();
}

bool out_of_play(const model::CAMPAIGN& campaign, const model::UNIT& unit) {
    const model::COUNTRY* own = country_of(campaign, unit.country_id());
    return own && (own->surrendered() || own->annexed());
}

// A capital moved within its country: the first entry of each of the
// country's centre lists becomes the new position (an empty list takes it).
void move_capital(model::COUNTRY& country, const model::MAP_POSITION& to) {
    for (const auto* list : {&country.capitals_list(), &country.industrial_centers_list(),
                             &country.supply_centers_list()}) {
        if (!*list) continue;
        if (!(*list)->is_empty()) (*list)->remove_i_th(1);
        (*list)->put_front(model::MAP_POSITION::make(to.x(), to.y()));
    }
}

}  // namespace

MapEditing::MoveOutcome MapEditing::move_outcome(const model::MAP_POSITION& pos) {
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    const engine::GAME* game = document_.game();
    const model::Ref<ObjectMap> map(host_.current_map());
    const PositionList* selection = host_.selection_list();
    if (!campaign || !game || !map || !selection || selection->is_empty()) return MoveOutcome::refused;
    const std::int32_t x = pos.x(), y = pos.y();
    if (map->item_at(x, y)) return MoveOutcome::refused;
    const model::MAP_POSITION& from = *selection->first();
    const model::Ref<model::GAME_OBJECT> moved = map->item_at(from.x(), from.y());
    // Only the object the move chose moves.
    if (!moved || moved.get() != host_.moved_object()) return MoveOutcome::refused;
    const model::TILE& tile = tile_at(*campaign, x, y);

    if (const auto* unit = dynamic_cast<const model::UNIT*>(moved.get())) {
        // The unit map's repair would take a unit off the border ring again.
        if (document::on_border_ring(x, y, campaign->tile_map()->width(), campaign->tile_map()->height()))
            return MoveOutcome::refused;
        if (document::unit_may_move_to(*unit, pos, *campaign, *game)) return MoveOutcome::plain_move;
        if (out_of_play(*campaign, *unit)) return MoveOutcome::refused;
        if (document::may_embark(*unit, tile, *campaign, x, y)) return MoveOutcome::embark;
        if (document::may_land(*unit, tile, *campaign, *game, x, y)) return MoveOutcome::land;
        return MoveOutcome::refused;
    }
    if (const auto* resource = dynamic_cast<const model::RESOURCE*>(moved.get())) {
        // A capital stays inside its country. A resource goes only where a
        // click would draw it: elsewhere (the border ring, land of no
        // country) the resource map's next check, at the next choice of a
        // layer, would take it off the map again.
        const model::TILE& origin = tile_at(*campaign, from.x(), from.y());
        const document::DrawBranch* branch = document::draw_branch(EditLayer::resource);
        const bool allowed = passable(*campaign, x, y) && tile.type_id() == resource->type_id() &&
                             (resource->id() != 5 || tile.country_id() == origin.country_id()) &&
                             (!branch || branch->accepts({*campaign, game, pos, tile, *resource}));
        return allowed ? MoveOutcome::plain_move : MoveOutcome::refused;
    }
    if (const auto* terrain = dynamic_cast<const model::TERRAIN*>(moved.get())) {
        const bool free = !game->has_unit(pos) && !game->has_resource(pos);
        const bool allowed = (terrain->movement_cost() != -1 || free) &&
                             (tile.type_id() == terrain->type_id() || tile.type_id() == 3);
        return allowed ? MoveOutcome::plain_move : MoveOutcome::refused;
    }
    return MoveOutcome::refused;
}

void MapEditing::move_click(std::int32_t x, std::int32_t y) {
    const model::Ref<model::MAP_POSITION> at = viewport_.map_mouse_position(x, y);
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    const model::Ref<ObjectMap> map(host_.current_map());
    PositionList* selection = host_.selection_list();
    if (!at || !campaign || !map || !selection || selection->is_empty()) return;
    const model::MAP_POSITION pos = *at;
    const model::MAP_POSITION src = *selection->first();
    // Something else changed what stands on the move's cell: the move ends
    // as a right click ends it, and nothing moves.
    if (!map->valid(src.x(), src.y()) || map->item_at(src.x(), src.y()).get() != host_.moved_object()) {
        end_waiting_move();
        viewport_.draw_map_layers_on_map_surface();
        viewport_.draw_map_to_screen();
        return;
    }
    document::MapChanges changes(campaign);

    switch (move_outcome(pos)) {
        case MoveOutcome::refused: break;
        case MoveOutcome::plain_move: {
            host_.enable_menus_and_buttons(true);
            document_.begin_edit(document::Wait::show);
            const model::Ref<model::GAME_OBJECT> object = map->item_at(src.x(), src.y());
            const auto unit = model::ref_cast<model::UNIT>(object);
            if (unit) document::forget_initial_unit(*campaign, *unit, src.x(), src.y());
            map->put_at(object, pos.x(), pos.y());
            map->put_at({}, src.x(), src.y());
            if (auto* land = dynamic_cast<model::LAND_UNIT*>(object.get())) land->set_entrenchment(0);
            if (unit) document::record_initial_unit(*campaign, unit, pos.x(), pos.y());
            if (const auto* resource = dynamic_cast<const model::RESOURCE*>(object.get()); resource && resource->id() == 5)
                if (model::COUNTRY* owner = country_of(*campaign, tile_at(*campaign, pos.x(), pos.y()).country_id()))
                    move_capital(*owner, pos);
            end_move(true);
            break;
        }
        case MoveOutcome::embark: {
            // The unit pop-up offers the transports; its commands complete
            // the move with the unit's tile first and the water last.
            // Closed without a choice, nothing else changes: the water tile
            // stays selected and the move waits for another target, whose
            // tile then comes last.
            host_.set_left_button_down(false);
            selection->extend(model::MAP_POSITION::make(pos.x(), pos.y()));
            host_.track_popup_menu(host_.popup_menu(MapEditHost::Popup::unit), x, y);
            break;
        }
        case MoveOutcome::land: {
            host_.enable_menus_and_buttons(true);
            document_.begin_edit(document::Wait::show);
            const auto transport = model::ref_cast<model::TRANSPORT>(map->item_at(src.x(), src.y()));
            const model::Ref<model::UNIT> cargo = transport ? transport->unit() : nullptr;
            // The transport leaves the map with its entry in its country's
            // initial units, and its load stands on the target.
            if (transport) document::forget_initial_unit(*campaign, *transport, src.x(), src.y());
            if (cargo) document::forget_initial_unit(*campaign, *cargo, src.x(), src.y());
            map->put_at(cargo, pos.x(), pos.y());
            map->put_at({}, src.x(), src.y());
            if (cargo) document::record_initial_unit(*campaign, cargo, pos.x(), pos.y());
            end_move(false);
            break;
        }
    }
    document::reset_script_stamps(document::stamp_rows::tile_placement(), changes, *campaign);
}

void MapEditing::end_move(bool centres) {
    if (PositionList* selection = host_.selection_list()) selection->wipe_out();
    document::Change change = document::Change::anywhere(edit_layer());
    change.add_list(document::Change::units);
    if (centres) change.add_list(document::Change::centres);
    document_.step_edit(
        repairs(centres ? campaign_files::EditKind::units_moved_with_centres : campaign_files::EditKind::units_moved),
        change);
    host_.set_moving_object(false);
    prompts_.change_cursor_to_select();
}

}  // namespace editing
