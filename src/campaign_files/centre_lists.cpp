/*
 * Keeps each country's capitals, industrial-centre and supply-centre position lists in step with
 * the resource map and the tiles' owners. add_capitals and prune do the work for all three lists:
 * each public function passes a pointer to the COUNTRY getter for its list. Resource kinds are
 * told apart by number. country_capitals_verified is separate and only reads: it scans the tile
 * map for the first country that owns land but has no capital. Map lookups go through at, which
 * answers null rather than failing off the map.
 */
#include "campaign_files/centre_lists.hpp"

#include <array>

#include "campaign_files/map_cells.hpp"
#include "model/records/map_object.hpp"

namespace campaign_files {

namespace {

using model::COUNTRY;
using model::GAME_OBJECT;
using model::MAP_POSITION;
using model::RESOURCE;
using model::TILE;
using ObjectMap = model::MAP<model::Ref<GAME_OBJECT>>;
using PositionList = model::LINKED_LIST<model::Ref<MAP_POSITION>>;
using ListOf = const model::Ref<PositionList>& (COUNTRY::*)() const;

constexpr std::int32_t capital = 5, fortress = 7;
constexpr std::int32_t neutral_country = 7;

template <class T>
T* at(const ObjectMap* map, std::int32_t x, std::int32_t y) {
    // Null for a missing map, a position the map rejects, or a cell that cells::as does not give
    // as a T.
    return map && map->valid(x, y) ? cells::as<T>(map->item_at(x, y)) : nullptr;
}

void add_capitals(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height, ListOf list_of) {
    const cells::Countries countries(campaign);
    const ObjectMap* tiles = campaign.tile_map().get();
    const ObjectMap* resources = campaign.resource_map().get();
    // Both maps are needed, because a capital's owner comes from the tile at the same position.
    if (!tiles || !resources) return;
    // The scan covers the extent that cells::Extent gives for the resource map and the size passed
    // in.
    const cells::Extent<ObjectMap> extent(resources, map_width, map_height);
    for (std::int32_t y = 0; y < extent.height; ++y)
        for (std::int32_t x = 0; x < extent.width; ++x) {
            const RESOURCE* resource = at<RESOURCE>(resources, x, y);
            if (!resource || resource->id() != capital) continue;
            const TILE* tile = at<TILE>(tiles, x, y);
            // The sea has no list to take a capital.
            const COUNTRY* owner = tile ? countries(tile->country_id()) : nullptr;
            if (!owner) continue;
            PositionList* list = (owner->*list_of)().get();
            if (!list) continue;
            // A linear search keeps each position listed only once, so running the function twice
            // adds nothing the second time.
            bool listed = false;
            for (const model::Ref<MAP_POSITION>& p : list->items())
                if (p && p->x() == x && p->y() == y) {
                    listed = true;
                    break;
                }
            // New positions go at the end, after any existing entries, in row-major map order.
            if (!listed) list->extend(MAP_POSITION::make(x, y));
        }
}

void prune(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height, ListOf list_of) {
    const cells::Countries countries(campaign);
    const ObjectMap* tiles = campaign.tile_map().get();
    const ObjectMap* resources = campaign.resource_map().get();
    const bool objectives = campaign.objectives();
    // Country ids run 1 to 65, the same range country_capitals_verified uses.
    for (std::int32_t id = 1; id <= 65; ++id) {
        const COUNTRY* country = countries(id);
        PositionList* list = country ? (country->*list_of)().get() : nullptr;
        if (!list) continue;
        // Indices are 1-based. i advances only when an entry is kept, because remove_i_th moves
        // the next entry into position i.
        for (std::int32_t i = 1; i <= list->count();) {
            const MAP_POSITION* p = list->i_th(i).get();
            // A position off the map holds nothing.
            const bool on_map = p && p->x() >= 0 && p->y() >= 0 && p->x() < map_width && p->y() < map_height;
            const RESOURCE* resource = on_map ? at<RESOURCE>(resources, p->x(), p->y()) : nullptr;
            const TILE* tile = on_map ? at<TILE>(tiles, p->x(), p->y()) : nullptr;
            // The head must be a capital, or the whole list goes.
            if ((!resource || resource->id() != capital) && i == 1) {
                list->wipe_out();
                break;
            }
            bool remove = false;
            if (!resource) {
                remove = true;
            } else {
                const std::int32_t kind = resource->id();
                // Ownership compares the tile's owner with the id of the list being pruned.
                const bool owned = tile && tile->country_id() == id;
                // Kinds 0, 1, 2 and 6 always go. A fortress stays only with objectives on and on
                // owned land. Kinds 3 to 5 stay only on owned land. Any other kind stays. For
                // example, an owned fortress at i=2 with objectives off is removed.
                if (kind == 0 || kind == 1 || kind == 2 || kind == 6)
                    remove = true;
                else if (kind == fortress && !objectives)
                    remove = true;
                else if ((kind >= 3 && kind <= 5) || kind == fortress)
                    remove = !owned;
            }
            if (remove)
                list->remove_i_th(i);
            else
                ++i;
        }
    }
}

}  // namespace

void set_capitals_list(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    add_capitals(campaign, map_width, map_height, &COUNTRY::capitals_list);
}

void set_industrial_centers_list(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    add_capitals(campaign, map_width, map_height, &COUNTRY::industrial_centers_list);
}

void set_supply_centers_list(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    add_capitals(campaign, map_width, map_height, &COUNTRY::supply_centers_list);
}

void verify_integrity_of_capitals_list(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    prune(campaign, map_width, map_height, &COUNTRY::capitals_list);
}

void verify_integrity_of_industrial_centers_list(model::CAMPAIGN& campaign, std::int32_t map_width,
                                                 std::int32_t map_height) {
    prune(campaign, map_width, map_height, &COUNTRY::industrial_centers_list);
}

void verify_integrity_of_supply_centers_list(model::CAMPAIGN& campaign, std::int32_t map_width,
                                             std::int32_t map_height) {
    prune(campaign, map_width, map_height, &COUNTRY::supply_centers_list);
}

std::int32_t country_capitals_verified(const model::CAMPAIGN& campaign, std::int32_t map_width,
                                       std::int32_t map_height) {
    const cells::Countries countries(campaign);
    const ObjectMap* tiles = campaign.tile_map().get();
    if (!tiles) return 0;
    // Countries already found fine, and how many may still fail: once none
    // may, the rest of the map cannot change the answer.
    std::array<bool, 66> fine{};
    std::int32_t open = 0;
    for (std::int32_t id = 1; id <= 65; ++id) {
        // The neutral country and ids without a record start as fine and are never counted as
        // open.
        if (id == neutral_country || !countries(id)) fine[static_cast<std::size_t>(id)] = true;
        else ++open;
    }
    const cells::Extent<ObjectMap> extent(tiles, map_width, map_height);
    const auto& items = tiles->items();
    std::int32_t last_owner = 0;
    // The outer loop stops once open reaches 0. The rest of the current row may still be scanned,
    // but every tile there is skipped.
    for (std::int32_t y = 0; y < extent.height && open > 0; ++y)
        for (std::int32_t x = 0; x < extent.width; ++x) {
            // Tiles are indexed row-major by the map's own width, not by the extent's width.
            const TILE* tile = cells::as<TILE>(items[static_cast<std::size_t>(y) * tiles->width() + x]);
            if (!tile) continue;
            const std::int32_t owner = tile->country_id();
            // Skipping last_owner checks a run of one owner's tiles only once: a row 3,3,3 looks
            // at country 3 at its first tile only. Sea, out-of-range ids and countries already
            // fine are skipped.
            if (owner == last_owner || owner <= 0 || owner > 65 || fine[static_cast<std::size_t>(owner)]) continue;
            last_owner = owner;
            // The record exists, because ids without one were marked fine above and skipped.
            const COUNTRY& c = *countries(owner);
            // The first failing owner in row-major order is returned at once.
            if ((!c.capitals_list() || c.capitals_list()->is_empty()) && !c.annexed()) return owner;
            fine[static_cast<std::size_t>(owner)] = true;
            --open;
        }
    // 0 also when every land owner passed or the scan ended before finding one.
    return 0;
}

}  // namespace campaign_files
