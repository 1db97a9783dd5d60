#include "document/delete_map_entries.hpp"

#include <initializer_list>

#include "document/document.hpp"
#include "document/edit_layers.hpp"
#include "model/journal.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"

namespace document {

namespace {

using model::COUNTRY;
using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;
using ObjectMap = model::MAP<model::Ref<model::GAME_OBJECT>>;

constexpr std::int32_t capital = 5;

COUNTRY* country_of(const model::CAMPAIGN& campaign, std::int32_t id) {
    const auto& countries = campaign.country_array();
    return countries && countries->valid_index(id) ? countries->item(id).get() : nullptr;
}

// The deleted unit's own initial-unit entry: the one that holds the very
// object or, failing that, the first at its position. Entries of other
// units of the same kind and name stay.
void remove_initial_unit(const model::CAMPAIGN& campaign, const model::Ref<model::UNIT>& unit, std::int32_t x,
                         std::int32_t y) {
    const std::int32_t id = unit->country_id();
    COUNTRY* country = country_of(campaign, id);
    if (!country || !(country->alignment() == 0 || (id >= 8 && id <= 65))) return;
    auto* list = country->initial_units_list().get();
    if (!list) return;
    const auto& entries = list->items();
    std::int32_t at = 0;
    for (std::size_t i = 0; i < entries.size() && at == 0; ++i)
        if (entries[i] && entries[i]->object().get() == unit.get()) at = static_cast<std::int32_t>(i) + 1;
    for (std::size_t i = 0; i < entries.size() && at == 0; ++i)
        if (entries[i] && entries[i]->x() == x && entries[i]->y() == y) at = static_cast<std::int32_t>(i) + 1;
    if (at != 0) list->remove_i_th(at);
}

void zero_stamps(const model::Ref<model::ARRAY<std::int32_t>>& stamps, std::initializer_list<std::int32_t> kinds) {
    if (!stamps) return;
    for (std::int32_t kind : kinds)
        if (stamps->valid_index(kind) && stamps->item(kind) != 0) stamps->put(0, kind);
}

void zero_all_stamps(const model::Ref<model::ARRAY<std::int32_t>>& stamps) {
    if (!stamps) return;
    for (std::int32_t kind = stamps->lower(); kind <= stamps->upper(); ++kind)
        if (stamps->item(kind) != 0) stamps->put(0, kind);
}

// The repairs after a deletion may reach any tile of the layer.
Change deleted_change(const model::CAMPAIGN& campaign, const ObjectMap& current_map) {
    Change change;
    change.whole_map = true;
    change.add_list(Change::units).add_list(Change::centres);
    for (const EditLayer layer : {EditLayer::tile, EditLayer::river, EditLayer::terrain, EditLayer::road,
                                  EditLayer::rail, EditLayer::resource, EditLayer::symbol, EditLayer::unit})
        if (layer_map(campaign, layer).get() == &current_map) return change.add_layer(layer);
    return change;
}

}  // namespace

void delete_map_entries(Document& document, PositionList& selection_list, ObjectMap& current_map, bool three_d_units,
                        const DeleteAsks& asks) {
    document.begin_edit();
    engine::GAME* game = document.game();
    if (!game) {
        selection_list.wipe_out();
        document.commit_edit();
        return;
    }
    model::CAMPAIGN& campaign = *game->campaign();
    // What changes in the tile, terrain and resource maps is asked of the
    // journal afterwards.
    model::JournalMark mark = model::JournalMark::open(document.journal());
    // The repairs run once, after the last deletion. On a campaign in
    // repair, as every edit leaves it, a deletion makes no other object of
    // the layer unfit, and the repairs only drop what no longer fits: one
    // pass at the end leaves what a pass after every deletion leaves (the
    // tests compare both orders).
    bool deleted = false;
    while (!selection_list.is_empty()) {
        const model::Ref<model::MAP_POSITION> s = selection_list.first();
        const bool on_map = s && current_map.valid(s->x(), s->y());
        const model::Ref<model::GAME_OBJECT> object =
            on_map ? current_map.item_at(s->x(), s->y()) : model::Ref<model::GAME_OBJECT>{};
        const model::Ref<model::RESOURCE> resource = model::ref_cast<model::RESOURCE>(object);
        const model::Ref<model::UNIT> unit = model::ref_cast<model::UNIT>(object);
        const bool is_capital = resource && resource->id() == capital;
        bool allowed = resource ? !is_capital : static_cast<bool>(object);
        if (is_capital) allowed = asks.delete_capital && asks.delete_capital();
        if (allowed) {
            current_map.put_at(model::Ref<model::GAME_OBJECT>{}, s->x(), s->y());
            if (unit) remove_initial_unit(campaign, unit, s->x(), s->y());
            deleted = true;
            if (is_capital) {
                const ObjectMap* tiles = campaign.tile_map().get();
                const auto* tile = tiles && tiles->valid(s->x(), s->y())
                                       ? dynamic_cast<const model::TILE*>(tiles->item_at(s->x(), s->y()).get())
                                       : nullptr;
                if (COUNTRY* owner = tile ? country_of(campaign, tile->country_id()) : nullptr)
                    for (const auto* list :
                         {&owner->capitals_list(), &owner->industrial_centers_list(), &owner->supply_centers_list()})
                        if (*list && !(*list)->is_empty()) (*list)->wipe_out();
            }
        }
        selection_list.remove_i_th(1);
    }
    // The views draw the map again once the deletions and repairs are done;
    // the unit pictures follow every Delete, whether it deleted anything or
    // not.
    using campaign_files::EditKind;
    const Repairs repairs{deleted ? EditKind::map_entries_deleted : EditKind::none, three_d_units,
                          EditKind::unit_pictures};
    document.step_edit(repairs, deleted_change(campaign, current_map));

    const bool tiles = campaign.tile_map() && mark.changed(*campaign.tile_map());
    const bool terrain = campaign.terrain_map() && mark.changed(*campaign.terrain_map());
    const bool resources = campaign.resource_map() && mark.changed(*campaign.resource_map());
    const auto& ai = campaign.ai_script_stamp_array();
    const auto& events = campaign.event_script_stamp_array();
    if (tiles) zero_stamps(events, {10, 13, 15, 16, 17, 18, 19});
    if (terrain) zero_stamps(events, {6});
    if (resources) zero_stamps(events, {2, 3});
    if (tiles || resources) {
        zero_all_stamps(ai);
        zero_stamps(events, {0, 4, 6, 1, 9, 7});
    }
    document.commit_edit();
}

}  // namespace document
