// The "+" and "-" keys in draw mode: the object under the cursor becomes the
// next or the previous entry of the edit layer's palette. A key replaces only
// what a click on the layer would place there (the same acceptance test and,
// for capitals, the same rules and warnings), so a key never makes what a
// click refuses.
#include "document/draw_branches.hpp"
#include "editing/map_editing.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"

namespace editing {

void MapEditing::step_palette_entry(int step) {
    if (!viewport_.initialized() || !host_.checked(command::draw)) return;
    const model::Ref<model::CAMPAIGN> campaign = document_.campaign();
    const model::Ref<ObjectMap> map(host_.current_map());
    const model::Ref<const PaletteList> palette(host_.current_sprite_data_list());
    const platform::Point at = host_.last_map_position();
    if (!campaign || !map || !palette) return;
    const model::Ref<model::MAP_POSITION> position = model::MAP_POSITION::make(at.x, at.y);
    const model::MAP_POSITION& pos = *position;
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= map->width() || pos.y() >= map->height()) return;
    const document::StampRows& stamps = step > 0 ? document::stamp_rows::next_entry() : document::stamp_rows::previous_entry();
    document::MapChanges changes(campaign);

    const model::Ref<model::GAME_OBJECT> object = map->item_at(pos.x(), pos.y());
    const std::int32_t next = object ? object->index() + step : 0;
    const bool in_palette = object && next >= 1 && next <= palette->count();
    const auto* tile = dynamic_cast<const model::TILE*>(object.get());
    const bool terrain = dynamic_cast<const model::TERRAIN*>(object.get()) != nullptr;
    bool applies = in_palette && ((tile && tile->country_id() != 0) ||
                                  (terrain && palette->i_th(next) && object->type_id() == palette->i_th(next)->type_id()));
    const model::Ref<model::GAME_OBJECT> entry = applies ? palette->i_th(next) : model::Ref<model::GAME_OBJECT>();

    // The layer whose map the cursor's object is on decides the click rules.
    const document::DrawBranch* branch = nullptr;
    for (const LayerRules& r : layer_rules())
        if (host_.checked(r.command)) branch = document::draw_branch(r.layer);
    if (applies && branch && branch->holds(*entry)) {
        const auto& under = static_cast<const model::TILE&>(*campaign->tile_map()->item_at(pos.x(), pos.y()));
        applies = branch->accepts({*campaign, document_.game(), pos, under, *entry});
        const auto* resource = dynamic_cast<const model::RESOURCE*>(entry.get());
        if (applies && branch->layer == EditLayer::resource && resource && resource->id() == 5)
            applies = capital_allowed(pos);
    } else {
        applies = false;
    }

    if (applies) {
        document_.begin_edit();
        document::place_copy(*map, entry, pos);
        const auto* resource = dynamic_cast<const model::RESOURCE*>(entry.get());
        if (branch->layer == EditLayer::resource && resource && resource->id() == 5) {
            const auto& under = static_cast<const model::TILE&>(*campaign->tile_map()->item_at(pos.x(), pos.y()));
            document::enter_capital(*campaign->country_array()->item(under.country_id()), pos);
        }
        const bool tile_layer = host_.checked(command::edit_tile_layer);
        const auto kind = host_.checked(command::all_layers) && tile_layer
                              ? (step > 0 ? campaign_files::EditKind::next_palette_tile
                                          : campaign_files::EditKind::previous_palette_tile)
                              : campaign_files::EditKind::none;
        // Drawn before the position text and the stamps, as the key has
        // always drawn: what the journal saw the key and its repairs
        // change, with the box of its tiles, so that the views draw each
        // part of it in order with what it overlaps.
        document_.step_edit(repairs(kind), place_units());
        viewport_.draw_map_position_text_to_screen(pos.x(), pos.y());
        // The stamps belong to the key's step: its redo point holds them.
        document::reset_script_stamps(stamps, changes, *campaign);
        document_.commit_edit();
        return;
    }
    document::reset_script_stamps(stamps, changes, *campaign);
}

}  // namespace editing
