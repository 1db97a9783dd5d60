// The left click on the main window: which edit it is, the palette pick and
// the draw-mode placements.
#include "campaign_files/unit_map_integrity.hpp"
#include "document/draw_branches.hpp"
#include "editing/map_editing.hpp"
#include "document/unit_placing.hpp"
#include "model/records/country.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "platform/codes.hpp"

#include <memory>
#include <optional>

namespace editing {

bool mouse_on_rect(const platform::Rect& r, std::int32_t x, std::int32_t y) {
    return x > r.left && x < r.right && y > r.top && y < r.bottom;
}

document::Repairs MapEditing::repairs(campaign_files::EditKind kind) {
    return {kind, host_.checked(command::three_d_units)};
}

document::Placer MapEditing::place_units() {
    engine::GAME* game = document_.game();
    if (!game) return document::Placer(document::place_no_record);
    // Made before the repairs run: what they leave is placed from their own
    // run's index alone.
    const model::ChangeJournal::TouchPoint since = document_.journal().touch_point();
    // The countries' centre lists, which the removal of a capital or a
    // centre rewrites, as the campaign holds them (a list object replaced
    // by the repairs is not placed: the whole map stands for it).
    auto lists = game->campaign() ? std::make_shared<const document::CountryLists>(*game->campaign()) : nullptr;
    return [game, since, lists](const model::Object* holder) -> std::optional<document::Placed> {
        if (const auto cell = campaign_files::unit_standing_cell(*game, since, holder))
            return document::Placed{EditLayer::unit, {cell->first, cell->second}};
        if (campaign_files::initial_unit_record(*game, since, holder))
            return document::Placed{EditLayer::unit, {}, document::Change::units};
        return lists ? (*lists)(holder) : std::nullopt;
    };
}

void MapEditing::record_undo_point(bool click) {
    if (click) document_.begin_edit();
    else document_.begin_edit_unless_pending();
}

EditLayer MapEditing::edit_layer() {
    const LayerRules* rules = nullptr;
    for (const LayerRules& r : layer_rules())
        if (host_.checked(r.command)) rules = &r;
    return rules ? rules->layer : EditLayer::tile;
}

void MapEditing::on_left_button_down(std::int32_t x, std::int32_t y) {
    if (!viewport_.initialized()) return;
    // The last press ended, whether or not its button-up came.
    close_released_edit(true);
    host_.set_left_button_down(true);
    const bool on_map = mouse_on_rect(viewport_.map_rect(), x, y);
    if (mouse_on_rect(viewport_.sprite_array_box_rectangle(), x, y) && !host_.checked(command::edit_text_layer) &&
        !host_.checked(command::edit_unit_layer) && !host_.checked(command::edit_weather_layer) &&
        !host_.moving_object()) {
        pick_palette_entry(y);
        return;
    }
    if (!on_map) return;
    if (host_.checked(command::remove_items)) {
        remove_click(x, y);
        return;
    }
    if (host_.moving_object()) {
        move_click(x, y);
        return;
    }
    if (host_.checked(command::select_items)) {
        select_click(x, y);
        return;
    }
    draw_click(x, y);
}

void MapEditing::pick_palette_entry(std::int32_t y) {
    model::Ref<model::GAME_OBJECT> entry = viewport_.sprite_selected(y);
    if (!entry) return;
    const model::Ref<model::GAME_OBJECT> held = model::deep_copy(entry);
    palette_.set_last_sprite_selected(held);
    viewport_.draw_current_sprite(held.get());
    bars_.on_menu_command(command::draw);
    prompts_.change_cursor_to_default();
}

void MapEditing::draw_click(std::int32_t x, std::int32_t y) {
    const model::Ref<model::MAP_POSITION> at = viewport_.map_mouse_position(x, y);
    if (!at) return;
    const EditLayer layer = edit_layer();
    if (layer == EditLayer::unit) {
        place_unit(*at);
        return;
    }
    if (layer == EditLayer::text) {
        place_text(*at);
        return;
    }
    // The weather layer places nothing.
    const document::DrawBranch* branch = document::draw_branch(layer);
    if (!branch) return;
    if (layer == EditLayer::resource) {
        place_resource(*at, true);
        return;
    }
    paint(*branch, *at, true);
}

void MapEditing::paint(const document::DrawBranch& branch, const model::MAP_POSITION& pos, bool click) {
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    const model::Ref<model::GAME_OBJECT> held(palette_.last_sprite_selected());
    const model::Ref<ObjectMap> map(host_.current_map());
    if (!campaign || !held || !map || !branch.holds(*held)) return;
    const auto& tile = static_cast<const model::TILE&>(*campaign->tile_map()->item_at(pos.x(), pos.y()));

    std::optional<document::MapChanges> changes;
    if (branch.stamps) changes.emplace(campaign);
    if (branch.accepts({*campaign, document_.game(), pos, tile, *held})) {
        record_undo_point(click);
        if (branch.carries_name)
            if (const auto* replaced = dynamic_cast<const model::TERRAIN*>(map->item_at(pos.x(), pos.y()).get()))
                static_cast<model::TERRAIN&>(*held).set_name(replaced->name());
        document::place_copy(*map, held, pos);
        // A stroke's click repaired and redrew the whole map, so the repairs
        // of each later step change the maps at the painted tile alone.
        const bool spread = branch.redraw == document::Redraw::whole_map && click;
        // The click's repairs may reach any tile: what they touched is drawn
        // again, as the journal saw it.
        if (spread) document_.step_edit(repairs(branch.repairs), place_units());
        else document_.step_edit(repairs(branch.repairs), document::Change::at(branch.layer, pos.x(), pos.y()));
        if (click) viewport_.draw_map_position_text_to_screen(pos.x(), pos.y());
    }
    if (changes) document::reset_script_stamps(*branch.stamps, *changes, *campaign);
}

void MapEditing::warning(std::string_view key) {
    prompts_.message_box(prompts_.localized_text("#WARNING=") + ":  " + prompts_.localized_text(key) + "\t",
                      prompts_.localized_text("#EDITOR_TITLE="),
                      platform::box_style::ok | platform::box_style::icon_exclamation);
}

bool MapEditing::capital_allowed(const model::MAP_POSITION& position) {
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    const auto& tile = static_cast<const model::TILE&>(*campaign->tile_map()->item_at(position.x(), position.y()));
    const std::int32_t owner_id = tile.country_id();
    if (owner_id == 7) {
        warning("#CAPITALS_NEUTRAL_COUNTRIES_WARNING=");
        return false;
    }
    const model::COUNTRY& owner = *campaign->country_array()->item(owner_id);
    const auto& capitals = owner.capitals_list();
    const bool here = !capitals || capitals->is_empty() ||
                      (capitals->first()->x() == position.x() && capitals->first()->y() == position.y());
    if (!owner.annexed() && here) return true;
    warning(owner.annexed() ? "#CAPITALS_ANNEXED_COUNTRIES_WARNING=" : "#CAPITALS_EXISTS_WARNING=");
    return false;
}

void MapEditing::place_resource(const model::MAP_POSITION& pos, bool click) {
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    const model::Ref<model::GAME_OBJECT> held_object(palette_.last_sprite_selected());
    const model::Ref<ObjectMap> map(host_.current_map());
    const document::DrawBranch& branch = *document::draw_branch(EditLayer::resource);
    if (!campaign || !held_object || !map || !branch.holds(*held_object)) return;
    auto& held = static_cast<model::RESOURCE&>(*held_object);
    const auto& tile = static_cast<const model::TILE&>(*campaign->tile_map()->item_at(pos.x(), pos.y()));

    document::MapChanges changes(campaign);
    if (branch.accepts({*campaign, document_.game(), pos, tile, held})) {
        // A click places a fresh name; a stroke keeps the one it carried
        // over last. A stroke never places a capital.
        if (click) held.set_name("");
        if (held.id() != 5 || (click && capital_allowed(pos))) {
            record_undo_point(click);
            if (const auto* replaced = dynamic_cast<const model::RESOURCE*>(map->item_at(pos.x(), pos.y()).get()))
                document::carry_over_resource(held, *replaced);
            document::place_copy(*map, held_object, pos);
            if (held.id() == 5) document::enter_capital(*campaign->country_array()->item(tile.country_id()), pos);
            document::Change change = document::Change::at(EditLayer::resource, pos.x(), pos.y());
            if (held.id() == 5) change.add_list(document::Change::centres);
            document_.step_edit(repairs(branch.repairs), change);
            if (click) viewport_.draw_map_position_text_to_screen(pos.x(), pos.y());
        }
    }
    document::reset_script_stamps(*branch.stamps, changes, *campaign);
}

void MapEditing::place_unit(const model::MAP_POSITION& pos) {
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    engine::GAME* game = document_.game();
    const model::Ref<model::UNIT> unit = model::ref_cast<model::UNIT>(model::Ref<model::GAME_OBJECT>(palette_.last_sprite_selected()));
    const model::Ref<ObjectMap> map(host_.current_map());
    if (!campaign || !game || !unit || !map) return;
    if (campaign->unit_map()->item_at(pos.x(), pos.y())) return;
    if (document::on_border_ring(pos.x(), pos.y(), campaign->tile_map()->width(), campaign->tile_map()->height())) return;
    if (!document::unit_may_stand(*unit, pos, *campaign, *game)) return;

    document_.begin_edit(document::Wait::show);
    // The prepared unit itself stands on the map, and the initial-units
    // entry refers to that same object.
    map->put_at(unit, pos.x(), pos.y());
    document::record_initial_unit(*campaign, unit, pos.x(), pos.y());
    host_.refresh_add_unit_dialog(unit->id());
    // Without the add-unit dialog to prepare the next unit, the placed one
    // must not serve a second click.
    if (palette_.last_sprite_selected() == unit.get()) palette_.set_last_sprite_selected({});
    // The repairs may reach any tile; what they touched is drawn again.
    document_.step_edit(repairs(campaign_files::EditKind::unit_placed), place_units());
    host_.set_last_map_position(0, 0);
    prompts_.change_cursor_to_no();
    viewport_.draw_map_position_text_to_screen(pos.x(), pos.y());
}

void MapEditing::place_text(const model::MAP_POSITION& pos) {
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    if (!campaign || !campaign->text_map()) return;
    if (document::on_border_ring(pos.x(), pos.y(), campaign->tile_map()->width(), campaign->tile_map()->height())) return;
    // Without a prepared text the click clears the tile's text.
    const model::Ref<model::MAP_TEXT> prepared = host_.prepared_map_text();
    const model::Ref<model::MAP_TEXT> text = prepared ? model::deep_copy(prepared) : model::Ref<model::MAP_TEXT>();
    document_.begin_edit(document::Wait::show);
    campaign->text_map()->put_at(text, pos.x(), pos.y());
    // (A text reaches over the tiles around its own: the change of its
    // cell reaches the whole map.)
    document_.step_edit({}, document::Change::at(EditLayer::text, pos.x(), pos.y()));
    host_.set_last_map_position(0, 0);
    prompts_.change_cursor_to_draw();
    viewport_.draw_map_position_text_to_screen(pos.x(), pos.y());
}

}  // namespace editing
