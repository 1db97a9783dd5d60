/*
 * Each edit layer that places palette objects gets one table row here, together with the helpers
 * its clicks share. A DrawBranch pairs a class test (holds) and a tile test (accepts) with the
 * layer's repairs, its redraw extent and its script stamp rows. A MapChanges opens its journal
 * mark when it is constructed, so it has to be made before the edit. After the edit,
 * reset_script_stamps asks it which maps changed and zeroes the stamps of those rows.
 */
#include "document/draw_branches.hpp"

#include <optional>

#include "model/records/country.hpp"
#include "model/deep.hpp"
#include "model/records/unit.hpp"

namespace document {

using model::GAME_OBJECT;
using model::MAP_POSITION;
using model::Ref;

bool on_border_ring(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    // Odd columns meet the top and bottom edge only at the first and last column. With w = 10 and
    // h = 8, the cells (0, 3), (9, 5), (4, 0) and (4, 7) lie on the ring, but (5, 0) does not,
    // because column 5 is odd.
    return x == 0 || x == w - 1 || (x % 2 == 0 && (y == 0 || y == h - 1));
}

// ---- Script date stamps ---------------------------------------------------------

namespace stamp_rows {

namespace {
// The AI stamp indexes 0 through 10, shared by the tile-or-resource rows of tile placement and
// removal and by the resource placement row.
const std::vector<std::int32_t> all_ai{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

const StampRows& tile_placement() {
    // The rows are built on the first call and returned by reference, so the branch table can keep
    // their address.
    static const StampRows rows{
        {StampMap::tile, {}, {13, 16, 17}},
        {StampMap::terrain, {}, {6}},
        {StampMap::resource, {}, {2, 4}},
        {StampMap::tile_or_resource, all_ai, {0, 1, 6, 7, 9}},
    };
    return rows;
}

const StampRows& terrain_placement() {
    static const StampRows rows{{StampMap::terrain, {}, {6}}};
    return rows;
}

const StampRows& resource_placement() {
    static const StampRows rows{{StampMap::resource, all_ai, {0, 1, 2, 4, 6, 7, 9}}};
    return rows;
}

const StampRows& removal() {
    static const StampRows rows{
        {StampMap::tile, {}, {10, 13, 15, 16, 17, 18, 19}},
        {StampMap::terrain, {}, {6}},
        {StampMap::resource, {}, {2, 3}},
        {StampMap::tile_or_resource, all_ai, {0, 1, 4, 6, 7, 9}},
    };
    return rows;
}

// "+" resets what a removal resets, territory (7) included: a change of the
// tile or resource map concerns the territory script as much here; "-"
// resets what a tile placement resets.
const StampRows& next_entry() { return removal(); }
const StampRows& previous_entry() { return tile_placement(); }

}  // namespace stamp_rows

MapChanges::MapChanges(const Ref<model::CAMPAIGN>& campaign) : campaign_(campaign) {
    // The mark is taken here, so only changes made after construction count as changed.
    mark_ = model::JournalMark::open(*campaign);
}

bool MapChanges::changed(StampMap map) {
    switch (map) {
        case StampMap::tile: return mark_.changed(*campaign_, "tile_map");
        case StampMap::terrain: return mark_.changed(*campaign_, "terrain_map");
        case StampMap::resource: return mark_.changed(*campaign_, "resource_map");
        // The resource map is asked only when the tile map did not change.
        case StampMap::tile_or_resource: return changed(StampMap::tile) || changed(StampMap::resource);
    }
    return false;
}

void reset_script_stamps(const StampRows& rows, MapChanges& changes, model::CAMPAIGN& campaign) {
    // Every row is answered before any stamp is written: the stamps belong
    // to the campaign, not to the maps the rows look at. Each map is asked
    // once (a comparison may pass over every cell of a map when units
    // turned).
    std::optional<bool> of_map[3];
    const auto ask = [&](StampMap map) {
        // The cache is indexed by the enum value, with tile, terrain and resource at 0 to 2.
        // tile_or_resource is never looked up here, since it is split into its two maps.
        std::optional<bool>& answer = of_map[static_cast<std::size_t>(map)];
        if (!answer) answer = changes.changed(map);
        return *answer;
    };
    std::vector<bool> changed;
    changed.reserve(rows.size());
    for (const StampRow& row : rows)
        changed.push_back(row.map == StampMap::tile_or_resource ? ask(StampMap::tile) || ask(StampMap::resource)
                                                                : ask(row.map));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!changed[i]) continue;
        // Each listed stamp becomes 0. A stamp listed by two changed rows is simply zeroed twice.
        for (std::int32_t k : rows[i].ai) campaign.ai_script_stamp_array()->put(0, k);
        for (std::int32_t k : rows[i].event) campaign.event_script_stamp_array()->put(0, k);
    }
}

// ---- The draw branches ----------------------------------------------------------

namespace {

template <class T>
bool holds(const GAME_OBJECT& held) {
    // The test uses dynamic_cast, so any subclass of T also counts as held.
    return dynamic_cast<const T*>(&held) != nullptr;
}

// River, terrain, road, rail and symbol prototypes are terrain objects;
// resources are terrain heirs that these layers never place.
bool holds_terrain(const GAME_OBJECT& held) {
    return holds<model::TERRAIN>(held) && !holds<model::RESOURCE>(held);
}

bool owned(const PlacementSite& s) { return s.tile.country_id() != 0; }
bool same_surface(const PlacementSite& s) { return s.tile.type_id() == s.held.type_id(); }
// A tile of type id 3 passes whatever the held object's type.
bool same_surface_or_both(const PlacementSite& s) { return same_surface(s) || s.tile.type_id() == 3; }

bool accepts_tile(const PlacementSite&) { return true; }

bool accepts_river(const PlacementSite& s) { return owned(s) && same_surface(s); }

bool accepts_terrain(const PlacementSite& s) {
    // The static_cast relies on the branch's holds test having accepted a TERRAIN first.
    const auto& held = static_cast<const model::TERRAIN&>(s.held);
    // A held terrain of movement cost -1 is refused on a cell that already has a unit or a
    // resource.
    if (held.movement_cost() == -1) {
        const std::int32_t x = s.position.x(), y = s.position.y();
        if (s.campaign.unit_map()->item_at(x, y) || s.campaign.resource_map()->item_at(x, y)) return false;
    }
    return owned(s) && same_surface_or_both(s);
}

bool accepts_way(const PlacementSite& s) { return owned(s) && same_surface_or_both(s); }

bool accepts_resource(const PlacementSite& s) {
    const auto& held = static_cast<const model::RESOURCE&>(s.held);
    const std::int32_t x = s.position.x(), y = s.position.y();
    const auto& terrain = s.campaign.terrain_map()->item_at(x, y);
    // A resource is refused where the terrain map holds a terrain of movement cost -1, before any
    // other check.
    if (terrain && static_cast<const model::MAP_OBJECT&>(*terrain).movement_cost() == -1) return false;
    const bool on_ring = on_border_ring(x, y, s.campaign.tile_map()->width(), s.campaign.tile_map()->height());
    // Oil and mines may lie at the map's edge; nothing else of the kind may.
    if (on_ring && held.id() != 1 && held.id() != 2) return false;
    return owned(s) && same_surface(s);
}

// Symbols ignore ownership: only the tile's type id, 1 or 2, decides.
bool accepts_symbol(const PlacementSite& s) { return s.tile.type_id() == 1 || s.tile.type_id() == 2; }

const std::vector<DrawBranch>& branches() {
    using campaign_files::EditKind;
    //  layer           holds                   accepts            name   repairs          redraw            stamps
    static const std::vector<DrawBranch> table{
        {EditLayer::tile, holds<model::TILE>, accepts_tile, false, EditKind::tile_drawn, Redraw::whole_map,
         &stamp_rows::tile_placement()},
        {EditLayer::river, holds_terrain, accepts_river, true, EditKind::none, Redraw::tile, nullptr},
        {EditLayer::terrain, holds_terrain, accepts_terrain, true, EditKind::none, Redraw::tile,
         &stamp_rows::terrain_placement()},
        {EditLayer::road, holds_terrain, accepts_way, false, EditKind::none, Redraw::tile, nullptr},
        {EditLayer::rail, holds_terrain, accepts_way, false, EditKind::none, Redraw::tile, nullptr},
        {EditLayer::resource, holds<model::RESOURCE>, accepts_resource, false, EditKind::resource_drawn, Redraw::tile,
         &stamp_rows::resource_placement()},
        {EditLayer::symbol, holds_terrain, accepts_symbol, false, EditKind::none, Redraw::tile, nullptr},
    };
    return table;
}

}  // namespace

const DrawBranch* draw_branch(EditLayer layer) {
    for (const DrawBranch& b : branches())
        if (b.layer == layer) return &b;
    // The text, unit and weather layers have no row and end here.
    return nullptr;
}

Ref<GAME_OBJECT> place_copy(ObjectMap& map, const Ref<GAME_OBJECT>& held, const MAP_POSITION& position) {
    // The copy is returned so the caller can work on what the map now holds.
    Ref<GAME_OBJECT> copy = model::deep_copy(held);
    map.put_at(copy, position.x(), position.y());
    return copy;
}

void carry_over_resource(model::RESOURCE& held, const model::RESOURCE& replaced) {
    held.set_name(replaced.name());
    held.set_level(replaced.level());
    auto* held_fortification = dynamic_cast<model::FORTIFICATION*>(&held);
    const auto* replaced_fortification = dynamic_cast<const model::FORTIFICATION*>(&replaced);
    // The name and level always pass over; the flag does so only when both are fortifications and
    // the held id is above 5.
    if (held_fortification && replaced_fortification && held.id() > 5)
        held_fortification->set_destroy_on_overrun(replaced_fortification->destroy_on_overrun());
}

void enter_capital(model::COUNTRY& country, const MAP_POSITION& position) {
    for (const auto* list : {&country.capitals_list(), &country.industrial_centers_list(), &country.supply_centers_list()}) {
        // A list that is absent is skipped, not created.
        if (!*list) continue;
        auto at = MAP_POSITION::make(position.x(), position.y());
        bool held = false;
        // Entries are matched by coordinates, and null entries are skipped.
        for (const auto& p : **list)
            if (p && p->x() == position.x() && p->y() == position.y()) held = true;
        if (!held) (*list)->put_front(at);
    }
}

}  // namespace document
