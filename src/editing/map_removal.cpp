// Remove mode: a click takes the edit layer's object off the tile. A land
// tile becomes the tile palette's last entry; sea tiles and empty places are
// never removed; a capital goes only after the user says Yes, and takes the
// owner's centre lists with it. On the text layer the click removes the
// tile's text.
#include "document/draw_branches.hpp"
#include "editing/map_editing.hpp"
#include "document/unit_placing.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "platform/codes.hpp"

namespace editing {

void MapEditing::remove_click(std::int32_t x, std::int32_t y) {
    const model::Ref<model::MAP_POSITION> at = viewport_.map_mouse_position(x, y);
    if (at) remove_at(*at, true, true, true);
}

void MapEditing::remove_at(const model::MAP_POSITION& pos, bool objects, bool texts, bool click) {
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    const model::Ref<ObjectMap> map(host_.current_map());
    if (!campaign || !map) return;
    const model::Ref<model::GAME_OBJECT> object = map->item_at(pos.x(), pos.y());
    const auto* tile = dynamic_cast<const model::TILE*>(object.get());
    const auto* resource = dynamic_cast<const model::RESOURCE*>(object.get());
    const model::Ref<model::UNIT> unit = model::ref_cast<model::UNIT>(object);
    const bool text_layer = host_.checked(command::edit_text_layer);
    const bool tile_layer = host_.checked(command::edit_tile_layer);

    document::MapChanges changes(campaign);
    const bool capital = resource && resource->id() == 5;
    bool yes = false;
    if (objects && capital && !text_layer)
        yes = prompts_.message_box(prompts_.localized_text("#WARNING=") + ":  " + prompts_.localized_text("#CAPITALS_WARNING=") +
                                    "\t",
                                prompts_.localized_text("#EDITOR_TITLE="),
                                platform::box_style::yes_no | platform::box_style::icon_exclamation) ==
              platform::answer::yes;
    const bool allowed = objects && !text_layer && ((tile && tile->country_id() != 0) || (resource && (!capital || yes)) ||
                                         (!tile && !resource && object));
    if (allowed) {
        record_undo_point(click);
        if (!click) prompts_.change_cursor_to_remove();
        if (tile_layer) {
            const model::Ref<const PaletteList> palette(host_.current_sprite_data_list());
            if (palette && palette->count() > 0) document::place_copy(*map, palette->last(), pos);
        } else {
            map->put_at({}, pos.x(), pos.y());
        }
        if (unit) {
            // A click asks whether the country keeps initial units; a stroke
            // drops the entry of any neutral-aligned country or minor.
            if (click) document::forget_initial_unit(*campaign, *unit, pos.x(), pos.y());
            else document::forget_stroke_removed_unit(*campaign, *unit, pos.x(), pos.y());
        }
        // The repairs after a removal may reach any tile: what they touched
        // (an initial-unit list, a centre list among them) is drawn again,
        // as the journal saw it. A tile removed is a tile layer's cell
        // changed, whose owner the mini map shows: the box of the change is
        // drawn again there too.
        document_.step_edit(repairs(campaign_files::EditKind::object_removed), place_units());
        if (capital) {
            // The tile's owner as the repairs left it; the sea has no lists.
            const auto& now = static_cast<const model::TILE&>(*campaign->tile_map()->item_at(pos.x(), pos.y()));
            if (now.country_id() >= 1 && now.country_id() <= 65) {
                const model::COUNTRY& owner = *campaign->country_array()->item(now.country_id());
                for (const auto* list :
                     {&owner.capitals_list(), &owner.industrial_centers_list(), &owner.supply_centers_list()})
                    if (*list) (*list)->wipe_out();
            }
        }
        prompts_.set_status_text(prompts_.localized_text("#RIGHT_CLICK_TO_CANCEL_REMOVE="));
    } else if (texts && text_layer && campaign->text_map()->item_at(pos.x(), pos.y())) {
        record_undo_point(click);
        campaign->text_map()->put_at({}, pos.x(), pos.y());
        document_.step_edit({}, document::Change::at(EditLayer::text, pos.x(), pos.y()));
        prompts_.set_status_text(prompts_.localized_text("#RIGHT_CLICK_TO_CANCEL_REMOVE="));
    }
    document::reset_script_stamps(document::stamp_rows::removal(), changes, *campaign);
}

}  // namespace editing
