/*
 * Builds, widens and combines descriptions of what changed in a campaign, and derives one from the
 * change journal. A Change keeps a tile list that collapses into whole_map once it is full. While
 * a bounds box exists, it also keeps that box and a longer spread list that collapses into
 * spread_overflowed. add_tile and merge keep these three in step. change_since walks the journal's
 * touches once and turns each touched holder into a layer tile, a whole layer, a placed record or
 * a record group; CountryLists is one placer, looked up by sorted address.
 */
#include "document/change.hpp"

#include <algorithm>
#include <array>
#include <functional>

#include "model/records/country.hpp"

namespace document {

Change Change::all(Cause cause) {
    Change change;
    change.cause = cause;
    change.everything = true;
    return change;
}

Change Change::at(EditLayer layer, std::int32_t x, std::int32_t y, bool repairs_spread) {
    Change change;
    change.add_layer(layer).add_tile(x, y);
    // whole_map is set here with the tile still listed, which merge tells apart from an overflowed
    // list (whole_map with no tiles).
    change.whole_map = change.whole_map || repairs_spread || drawn_beyond_cell(layer);
    return change;
}

Change Change::anywhere(EditLayer layer) {
    Change change;
    change.add_layer(layer);
    change.whole_map = true;
    return change;
}

namespace {

void add_spread(Change& change, const Change::Tile& tile) {
    // Once overflowed, the spread stays empty: later tiles are dropped rather than starting a new
    // list.
    if (change.spread_overflowed) return;
    if (change.spread.size() < Change::max_spread) {
        change.spread.push_back(tile);
        return;
    }
    // The tile that would be the 4097th empties the spread and frees its storage instead of being
    // added.
    change.spread.clear();
    change.spread.shrink_to_fit();
    change.spread_overflowed = true;
}

// The tile in the list, once; past `max_tiles` the list goes and the
// change reaches the whole map.
void list_tile(Change& change, std::int32_t x, std::int32_t y) {
    // whole_map with an empty list means the list overflowed or reach_whole_map ran, so nothing is
    // listed again; the whole_map that Change::at sets keeps its tile and still lists more.
    if (change.whole_map && change.tiles.empty()) return;
    const Change::Tile tile{x, y};
    if (std::find(change.tiles.begin(), change.tiles.end(), tile) != change.tiles.end()) return;
    // With 64 distinct tiles listed, the 65th clears the list and sets whole_map instead.
    if (change.tiles.size() == Change::max_tiles) {
        change.whole_map = true;
        change.tiles.clear();
        return;
    }
    change.tiles.push_back(tile);
}

}  // namespace

Change& Change::add_tile(std::int32_t x, std::int32_t y) {
    // The box and spread grow only while bounds exists. An empty Box (left 0 > right -1) takes the
    // first tile as its whole extent; then tiles (3,5) and (1,7) give left 1, right 3, top 5,
    // bottom 7.
    if (bounds) {
        Box& b = *bounds;
        if (b.empty()) {
            b = {x, y, x, y};
        } else {
            b.left = std::min(b.left, x), b.right = std::max(b.right, x);
            b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        }
        add_spread(*this, {x, y});
    }
    list_tile(*this, x, y);
    return *this;
}

Change& Change::reach_whole_map() {
    whole_map = true;
    tiles.clear();
    // Dropping bounds also stops spread tracking, since add_tile and merge grow the spread only
    // while bounds exists.
    bounds.reset();
    spread.clear();
    return *this;
}

Change& Change::merge(const Change& other) {
    // The box stands for both only when both know theirs.
    if (bounds && other.bounds) {
        Box& b = *bounds;
        const Box& o = *other.bounds;
        if (b.empty()) {
            b = o;
        } else if (!o.empty()) {
            b.left = std::min(b.left, o.left), b.right = std::max(b.right, o.right);
            b.top = std::min(b.top, o.top), b.bottom = std::max(b.bottom, o.bottom);
        }
        // If the other's spread overflowed, this spread can no longer name every tile, so it
        // overflows too.
        if (other.spread_overflowed) {
            spread.clear();
            spread_overflowed = true;
        }
        for (const Tile& t : other.spread) add_spread(*this, t);
    } else {
        // Without a box on either side, no box can cover both, so the merged change has none.
        bounds.reset();
        spread.clear();
    }
    everything = everything || other.everything;
    layers |= other.layers;
    lists |= other.lists;
    // A list that overflowed is gone: the whole map stands for it.
    const bool overflowed = (whole_map && tiles.empty()) || (other.whole_map && other.tiles.empty());
    whole_map = whole_map || other.whole_map;
    if (overflowed) {
        tiles.clear();
        return *this;
    }
    // The box and the spread tiles hold the other's already.
    for (const Tile& t : other.tiles) list_tile(*this, t.x, t.y);
    return *this;
}

namespace {

// A layer map that touches are compared against, with its width for turning a cell index into x
// and y; a missing map leaves map null, so the match test skips it.
struct LayerHolder {
    const model::Object* map = nullptr;
    std::int32_t width = 0;
    EditLayer layer = EditLayer::tile;
};

template <class Map>
LayerHolder holder(const model::Ref<Map>& map, EditLayer layer) {
    return map ? LayerHolder{map.get(), map->width(), layer} : LayerHolder{};
}

}  // namespace

std::optional<Placed> place_no_record(const model::Object*) { return std::nullopt; }

CountryLists::CountryLists(const model::CAMPAIGN& campaign) {
    const auto& countries = campaign.country_array();
    if (!countries) return;
    for (const model::Ref<model::COUNTRY>& country : countries->items()) {
        if (!country) continue;
        const auto add = [&](const model::Object* list, Change::List group) {
            if (list) lists_.emplace_back(list, static_cast<std::uint8_t>(group));
        };
        add(country->initial_units_list().get(), Change::units);
        add(country->capitals_list().get(), Change::centres);
        add(country->industrial_centers_list().get(), Change::centres);
        add(country->supply_centers_list().get(), Change::centres);
    }
    // std::less gives a total order on pointers, which operator() needs for its binary search.
    std::sort(lists_.begin(), lists_.end(),
              [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
}

std::optional<Placed> CountryLists::operator()(const model::Object* holder) const {
    const auto it = std::lower_bound(lists_.begin(), lists_.end(), holder, [](const auto& entry, const model::Object* h) {
        return std::less<>()(entry.first, h);
    });
    // A holder that is not one of the country lists gives nothing, so change_since falls through
    // to its script-stamp or other-records check.
    if (it == lists_.end() || it->first != holder) return std::nullopt;
    return Placed{EditLayer::unit, {}, it->second};
}

Change change_since(const model::ChangeJournal& journal, const model::ChangeJournal::TouchPoint& since,
                    const model::CAMPAIGN& campaign, const Placer& place) {
    const std::array<LayerHolder, 10> holders{
        holder(campaign.tile_map(), EditLayer::tile),         holder(campaign.river_map(), EditLayer::river),
        holder(campaign.terrain_map(), EditLayer::terrain),   holder(campaign.road_map(), EditLayer::road),
        holder(campaign.rail_map(), EditLayer::rail),         holder(campaign.resource_map(), EditLayer::resource),
        holder(campaign.symbol_map(), EditLayer::symbol),     holder(campaign.text_map(), EditLayer::text),
        holder(campaign.unit_map(), EditLayer::unit),         holder(campaign.weather_map(), EditLayer::weather),
    };
    const model::Object* stamps[] = {campaign.ai_script_stamp_array().get(), campaign.event_script_stamp_array().get()};
    Change change;
    // An empty box rather than none, so that add_tile grows it from the first tile.
    if (place) change.bounds = Change::Box{};
    const bool told = journal.touched_since(since, [&](const model::ChangeJournal::Touch& touch) {
        for (const LayerHolder& h : holders) {
            if (!h.map || h.map != touch.holder) continue;
            if (touch.map_cell && h.width > 0 && !drawn_beyond_cell(h.layer)) {
                // Example: width 50 and cell index 123 give tile (23, 2).
                const auto where = static_cast<std::int32_t>(touch.where);
                change.add_layer(h.layer).add_tile(where % h.width, where / h.width);
            } else {
                // The layer as a whole (a resize, every cell written at
                // once), or a cell whose picture reaches past its tile's
                // own reach (where a text put back stood before, the cell
                // does not say): any of its tiles may differ.
                change.add_layer(h.layer).reach_whole_map();
            }
            // A touch's holder matches at most one map, so once a layer claims the touch, no
            // placer or list check runs.
            return;
        }
        if (place)
            if (const std::optional<Placed> placed = place(touch.holder)) {
                if (placed->list != 0) change.add_list(static_cast<Change::List>(placed->list));
                else change.add_layer(placed->layer).add_tile(placed->tile.x, placed->tile.y);
                return;
            }
        // A null holder is never taken for a stamp array, even when a stamp array is itself null.
        const bool stamp = touch.holder && (touch.holder == stamps[0] || touch.holder == stamps[1]);
        change.add_list(stamp ? Change::script_stamps : Change::other_records);
    });
    // A journal that does not reach back to since cannot say what changed, so everything counts as
    // changed.
    if (!told) return Change::all();
    return change;
}

}  // namespace document
