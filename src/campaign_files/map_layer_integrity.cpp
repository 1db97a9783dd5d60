#include "campaign_files/map_layer_integrity.hpp"
#include "campaign_files/follow_path.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <vector>

#include "campaign_files/map_cells.hpp"
#include "campaign_files/object_cells.hpp"
#include "engine/game.hpp"
#include "model/journal.hpp"
#include "model/journal_index.hpp"
#include "model/records/map_object.hpp"
#include "model/records/weather.hpp"

namespace campaign_files {

namespace {

using model::GAME_OBJECT;
using model::RESOURCE;
using model::TERRAIN;
using model::TILE;
using ObjectMap = model::MAP<model::Ref<GAME_OBJECT>>;

constexpr std::int32_t water = 2;
constexpr std::int32_t road_id = 11, rail_id = 12;
constexpr std::int32_t impassable = -1;
constexpr std::int32_t neutral_country = 7;

// What the layer rules below read of a tile, and all they may read: its
// surface, and whether its owner is none, the neutral country or another (no
// rule reads more of the owner). A cell without a TILE is no surface and no
// owner.
struct TileFacts {
    enum class Owner : std::uint8_t { none, neutral, other };
    std::int32_t surface = 0;
    Owner owner = Owner::none;
};

TileFacts facts_at(const ObjectMap* tiles, std::int32_t x, std::int32_t y) {
    if (!tiles || !tiles->valid(x, y)) return {};
    const TILE* tile = cells::as<TILE>(tiles->item_at(x, y));
    if (!tile) return {};
    const std::int32_t owner = tile->country_id();
    return {tile->type_id(), owner == 0                 ? TileFacts::Owner::none
                             : owner == neutral_country ? TileFacts::Owner::neutral
                                                        : TileFacts::Owner::other};
}

// The facts as one byte, for telling whether a rule would read what it read
// before: every part of them, so that cells of equal keys read alike. A
// surface outside the small range is `unknown_fit`, which equals nothing.
constexpr std::uint8_t unknown_fit = 0xFF;
std::uint8_t fit_key(const TileFacts& f) {
    if (f.surface < 0 || f.surface > 80) return unknown_fit;
    return static_cast<std::uint8_t>(f.surface * 3 + static_cast<int>(f.owner));
}

// One cell of a layer: cleared when it is a foot tile or the rule rejects
// its entry. `rule` (x, y, tile, entry) answers whether the entry goes, and
// may repair one that stays. `key`, when given, gets the key of the facts
// the rule read (`unknown_fit` for a cell without entry).
template <class Rule>
void check_cell(ObjectMap& map, const ObjectMap* tiles, std::int32_t x, std::int32_t y, std::int32_t map_height,
                Rule& rule, std::uint8_t* key = nullptr) {
    const model::Ref<GAME_OBJECT>& entry = map.item_at(x, y);
    if (!entry) {
        if (key) *key = unknown_fit;
        return;
    }
    const TileFacts facts = facts_at(tiles, x, y);
    if (key) *key = fit_key(facts);
    if (cells::foot_tile(x, y, map_height) || rule(x, y, facts, *entry)) map.put_at(model::Ref<GAME_OBJECT>{}, x, y);
}

// Terrain, road and rail: nothing on water; `repair` mends an entry that
// stays.
template <class Repair>
auto land_rule(Repair repair) {
    return [repair](std::int32_t, std::int32_t, const TileFacts& tile, GAME_OBJECT& entry) {
        TERRAIN* terrain = cells::as<TERRAIN>(&entry);
        if (!terrain) return false;
        if (tile.surface == water) return true;
        repair(*terrain);
        return false;
    };
}

// Calls run(layer, rule) with the layer and the rule of `which`.
template <class Run>
void with_rule(MapLayer which, model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
               Run&& run) {
    switch (which) {
        case MapLayer::river:
            run(campaign.river_map(), [](std::int32_t, std::int32_t, const TileFacts& tile, GAME_OBJECT& entry) {
                const TERRAIN* river = cells::as<TERRAIN>(&entry);
                return river && river->type_id() != tile.surface;
            });
            return;
        case MapLayer::terrain: run(campaign.terrain_map(), land_rule([](TERRAIN&) {})); return;
        case MapLayer::road:
            run(campaign.road_map(), land_rule([](TERRAIN& road) {
                    if (road.id() != road_id) road.set_id(road_id);
                }));
            return;
        case MapLayer::rail:
            run(campaign.rail_map(), land_rule([](TERRAIN& rail) {
                    if (rail.id() != rail_id) rail.set_id(rail_id);
                }));
            return;
        case MapLayer::resource: {
            const ObjectMap* terrain_map = campaign.terrain_map().get();
            run(campaign.resource_map(),
                [terrain_map, map_width, map_height](std::int32_t x, std::int32_t y, const TileFacts& tile,
                                                     GAME_OBJECT& entry) {
                    const RESOURCE* resource = cells::as<RESOURCE>(&entry);
                    if (!resource) return false;
                    // A resource under impassable terrain always stays.
                    if (terrain_map && terrain_map->valid(x, y))
                        if (const TERRAIN* terrain = cells::as<TERRAIN>(terrain_map->item_at(x, y)))
                            if (terrain->movement_cost() == impassable) return false;
                    if (tile.owner == TileFacts::Owner::none || resource->type_id() != tile.surface) return true;
                    const std::int32_t id = resource->id();
                    // Only oil, mines and villages may lie on the border ring.
                    const bool ring_kind = id == 0 || (id >= 4 && id <= 7);
                    if (ring_kind && cells::border_ring(x, y, map_width, map_height)) return true;
                    return tile.owner == TileFacts::Owner::neutral && id == 5;
                });
            return;
        }
    }
}

// The whole walk of one layer, rows outer; the foot tiles are always
// emptied. `keys`, when given, gets the key of each cell's facts (by the
// layer's storage index).
void walk_whole(MapLayer which, model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
                std::vector<std::uint8_t>* keys = nullptr) {
    if (keys) keys->clear();
    with_rule(which, campaign, map_width, map_height, [&](const model::Ref<ObjectMap>& layer, auto rule) {
        if (!layer) return;
        ObjectMap& map = *layer;
        if (keys) keys->assign(map.items().size(), unknown_fit);
        const ObjectMap* tiles = campaign.tile_map().get();
        const cells::Extent<ObjectMap> extent(&map, map_width, map_height);
        // The entries and tiles lie spread through memory: those a few cells
        // ahead are fetched while this one is looked at.
        constexpr std::int32_t ahead = 8;
        const model::Ref<GAME_OBJECT>* entries = map.items().data();
        const model::Ref<GAME_OBJECT>* tile_cells = tiles ? tiles->items().data() : nullptr;
        const std::int32_t tiles_width = tiles ? tiles->width() : 0, tiles_height = tiles ? tiles->height() : 0;
        for (std::int32_t y = 0; y < extent.height; ++y)
            for (std::int32_t x = 0; x < extent.width; ++x) {
                if (const std::int32_t next = x + ahead; next < extent.width)
                    if (const GAME_OBJECT* e = entries[static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width()) +
                                                       static_cast<std::size_t>(next)]
                                                   .get()) {
                        __builtin_prefetch(e);
                        if (next < tiles_width && y < tiles_height)
                            __builtin_prefetch(tile_cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(tiles_width) +
                                                          static_cast<std::size_t>(next)]
                                                   .get());
                    }
                check_cell(map, tiles, x, y, map_height, rule,
                           keys ? &(*keys)[static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width()) +
                                           static_cast<std::size_t>(x)]
                                : nullptr);
            }
    });
}

// ---- Following the edits --------------------------------------------------------
//
// After a walk every cell of the layer fits, and a walk over a layer that
// fits changes nothing. A cell's fit depends on its entry (which object,
// and that object's fields), on its tile (which object, and its fields),
// for the resource layer on the terrain entry at the cell, and on the map
// size. So while the journal's touch record reaches back to the last run, a
// run that looks again at the cells whose entry, tile or terrain cell was
// touched, leaves what the whole walk leaves, provided no entry or tile
// object had a field changed in place (a record touched that stands in one
// of the maps makes the whole walk run) and the maps themselves are those of
// the last run.

// The maps a layer's fit reads: its own, the tiles' and, for resources, the
// terrain layer.
struct Inputs {
    const ObjectMap* layer = nullptr;
    const ObjectMap* tiles = nullptr;
    const ObjectMap* terrain = nullptr;
    std::int32_t layer_width = 0, layer_height = 0;
    std::int32_t tiles_width = 0, tiles_height = 0;
    std::int32_t terrain_width = 0, terrain_height = 0;
    std::int32_t map_width = 0, map_height = 0;
    bool operator==(const Inputs&) const = default;
};

Inputs inputs_of(MapLayer which, const model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    Inputs in;
    switch (which) {
        case MapLayer::river: in.layer = campaign.river_map().get(); break;
        case MapLayer::terrain: in.layer = campaign.terrain_map().get(); break;
        case MapLayer::road: in.layer = campaign.road_map().get(); break;
        case MapLayer::rail: in.layer = campaign.rail_map().get(); break;
        case MapLayer::resource:
            in.layer = campaign.resource_map().get();
            in.terrain = campaign.terrain_map().get();
            break;
    }
    in.tiles = campaign.tile_map().get();
    auto size = [](const ObjectMap* m, std::int32_t& w, std::int32_t& h) {
        if (m) w = m->width(), h = m->height();
    };
    size(in.layer, in.layer_width, in.layer_height);
    size(in.tiles, in.tiles_width, in.tiles_height);
    size(in.terrain, in.terrain_width, in.terrain_height);
    in.map_width = map_width;
    in.map_height = map_height;
    return in;
}

// Every object that stands in the tile map or one of the five layers, with
// the place it stands at (its map and storage index): a touched record among
// them may change that cell's fit in place. Kept in step with the maps
// through the touch record: a departed object leaves its cell, and one met
// on two cells is marked so (a touch of it walks whole).
struct MapObjects {
    using Places = MapPlaces<6>;
    Places::Maps maps{};
    std::array<std::int32_t, 6> widths{}, heights{};
    model::ChangeJournal::TouchPoint point;
    Places objects;
    bool ready = false;
    std::vector<std::uint32_t> touched;

    static Places::Maps maps_of(const model::CAMPAIGN& c) {
        return {c.tile_map().get(),    c.river_map().get(), c.terrain_map().get(),
                c.road_map().get(),    c.rail_map().get(),  c.resource_map().get()};
    }

    void build(const model::CAMPAIGN& campaign, const model::ChangeJournal& journal) {
        maps = maps_of(campaign);
        for (std::size_t m = 0; m < maps.size(); ++m) {
            widths[m] = maps[m] ? maps[m]->width() : 0;
            heights[m] = maps[m] ? maps[m]->height() : 0;
        }
        // Room for the objects edits will bring (each tile placed is a new
        // one), so that growing the index, which moves all of it, is rare.
        objects.index(maps, 1024);
        point = journal.touch_point();
        ready = true;
    }

    // Brought up to date with every cell touched since the last time. Built
    // afresh when the record cannot tell.
    void catch_up(const model::CAMPAIGN& campaign, const model::ChangeJournal& journal) {
        bool fresh = ready && maps == maps_of(campaign);
        for (std::size_t m = 0; fresh && m < maps.size(); ++m)
            fresh = !maps[m] || (maps[m]->width() == widths[m] && maps[m]->height() == heights[m]);
        touched.clear();
        if (fresh) {
            const model::Object* const campaign_object = &campaign;
            const bool reached = journal.touched_since(point, [&](const model::ChangeJournal::Touch& t) {
                if (!fresh) return;
                // A map replaced by another at the same address is seen
                // only in the campaign's own change.
                if (t.holder == campaign_object) {
                    fresh = false;
                    return;
                }
                for (std::size_t m = 0; m < maps.size(); ++m) {
                    if (t.holder != maps[m]) continue;
                    if (!t.map_cell || t.where >= maps[m]->items().size()) {
                        fresh = false;
                        return;
                    }
                    touched.push_back(Places::place_of(m, t.where));
                }
            });
            fresh = fresh && reached;
        }
        if (!fresh) {
            build(campaign, journal);
            return;
        }
        objects.update(maps, touched);
        point = journal.touch_point();
    }
};

struct LayerWork : engine::GAME::KeptWork {
    const model::CAMPAIGN* campaign = nullptr;
    std::uint32_t journal = 0;
    MapObjects objects;
    // Per layer: what its last run read, and the point it ran at.
    struct Last {
        bool valid = false;
        Inputs inputs;
        model::ChangeJournal::TouchPoint point;
        // Per cell of the layer, the key of the tile's facts (`fit_key`)
        // when the cell was last looked at: a cell whose tile changed in
        // place and reads the same facts fits as it did.
        std::vector<std::uint8_t> keys;
    };
    std::array<Last, 5> last;
    // The records changed in place that a run met since the point `from`,
    // and their places: the five layers' runs of one repair start from one
    // point and meet the same touches (an edit over many tiles leaves
    // thousands), so a later run takes these and looks only at the touches
    // after the first `touches`. The places hold while the object index is
    // at `version`.
    struct Seen {
        bool valid = false;
        model::ChangeJournal::TouchPoint from;
        std::uint64_t touches = 0;
        std::vector<const model::Object*> others;  // sorted, unique
        std::uint64_t version = 0;
        std::vector<std::uint32_t> places;  // of `others` found in the index, as the index holds them
        // The cells of `places` for a layer of `width` by `height`, sorted
        // and unique, worked out by the first layer that needs them since
        // `places` last changed (the five layers share one size): those of
        // records of the layers, and those of tiles.
        bool cells_valid = false;
        std::int32_t width = 0, height = 0;
        std::vector<std::uint32_t> cells, tile_cells;
        // The key of the facts of each tile of `tile_cells`, read at the
        // point `keys_at` (the five runs of one repair touch no tile).
        bool keys_valid = false;
        model::ChangeJournal::TouchPoint keys_at;
        std::vector<std::uint8_t> tile_keys;
        // A place of `places` on two cells, or in a map without width.
        FollowPath unplaceable = FollowPath::followed;
    } seen;
    // Scratch of a run.
    std::vector<std::uint32_t> cells, merged;
    std::vector<const model::Object*> others, fresh, merged_others;
};

bool same_point(const model::ChangeJournal::TouchPoint& a, const model::ChangeJournal::TouchPoint& b) {
    return a.usable && b.usable && a.generation == b.generation && a.epoch == b.epoch && a.at == b.at;
}

const char work_key = 0;

Follower layer_follower(MapLayer which) {
    switch (which) {
        case MapLayer::river: return Follower::river_map;
        case MapLayer::terrain: return Follower::terrain_map;
        case MapLayer::road: return Follower::road_map;
        case MapLayer::rail: return Follower::rail_map;
        case MapLayer::resource: return Follower::resource_map;
    }
    return Follower::river_map;
}

// The run over the cells touched since the layer's last run; or the reason it
// cannot tell them (and then it changed nothing).
FollowPath follow_edits(MapLayer which, model::CAMPAIGN& campaign, const model::ChangeJournal& journal, LayerWork& work,
                  const Inputs& now) {
    LayerWork::Last& last = work.last[static_cast<std::size_t>(which)];
    if (!last.valid) return FollowPath::whole_nothing_kept;
    if (!(last.inputs == now) || !now.layer) return FollowPath::whole_maps_replaced;
    std::vector<std::uint32_t>& cells = work.cells;
    std::vector<const model::Object*>& others = work.others;
    cells.clear();
    others.clear();
    bool whole = false;
    FollowPath whole_because = FollowPath::whole_map_changed_as_a_whole;
    const model::Object* const campaign_object = &campaign;
    LayerWork::Seen& seen = work.seen;
    const bool reuse = seen.valid && same_point(seen.from, last.point);
    std::uint64_t touches = 0;
    const model::Object* last_other = nullptr;
    const bool reached = journal.touched_since(last.point, [&](const model::ChangeJournal::Touch& t) {
        const bool seen_before = reuse && touches < seen.touches;
        ++touches;
        if (whole) return;
        // The cells of the three maps share one indexing when their sizes
        // agree; otherwise a touched cell is placed by its own map's width.
        const ObjectMap* map = nullptr;
        std::int32_t width = 0, height = 0;
        if (t.holder == now.layer)
            map = now.layer, width = now.layer_width, height = now.layer_height;
        else if (t.holder == now.tiles)
            map = now.tiles, width = now.tiles_width, height = now.tiles_height;
        else if (t.holder == now.terrain)
            map = now.terrain, width = now.terrain_width, height = now.terrain_height;
        if (!map) {
            if (t.holder == campaign_object) whole = true, whole_because = FollowPath::whole_campaign_touched;
            // (A record's fields come one after another: each holder once.)
            else if (!seen_before && t.holder != last_other) others.push_back(last_other = t.holder);
            return;
        }
        if (!t.map_cell || width <= 0 || t.where >= static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height)) {
            whole = true;
            return;
        }
        const std::uint32_t x = t.where % static_cast<std::uint32_t>(width), y = t.where / static_cast<std::uint32_t>(width);
        if (x < static_cast<std::uint32_t>(now.layer_width) && y < static_cast<std::uint32_t>(now.layer_height))
            cells.push_back(y * static_cast<std::uint32_t>(now.layer_width) + x);
    });
    if (!reached) return FollowPath::whole_journal_lost;
    if (whole) return whole_because;
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
    // The records met before (kept in `seen`) and those met since: only
    // these last are looked up, and joined to the others.
    std::vector<const model::Object*>& fresh = work.fresh;
    fresh.clear();
    if (reuse) {
        for (const model::Object* o : others)
            if (!std::binary_search(seen.others.begin(), seen.others.end(), o)) fresh.push_back(o);
        if (!fresh.empty()) {
            std::vector<const model::Object*>& all = work.merged_others;
            all.clear();
            all.reserve(seen.others.size() + fresh.size());
            std::merge(seen.others.begin(), seen.others.end(), fresh.begin(), fresh.end(), std::back_inserter(all));
            seen.others.swap(all);
        }
    } else {
        seen.valid = false;
        seen.others.swap(others);
    }
    const std::size_t places_before = seen.places.size();
    bool places_changed = false;
    if (!seen.others.empty()) {
        work.objects.catch_up(campaign, journal);
        const bool places_hold = reuse && seen.version == work.objects.objects.version();
        // An object changed in place is looked at again where it lies.
        if (!places_hold) {
            seen.places.clear();
            places_changed = true;
        }
        for (const model::Object* o : places_hold ? fresh : seen.others)
            if (const std::uint32_t* place = work.objects.objects.find(o)) seen.places.push_back(*place);
        seen.version = work.objects.objects.version();
    } else {
        places_changed = !seen.places.empty();
        seen.places.clear();
    }
    places_changed = places_changed || seen.places.size() != places_before;
    seen.valid = true;
    seen.from = last.point;
    seen.touches = touches;
    if (places_changed || !seen.cells_valid || seen.width != now.layer_width || seen.height != now.layer_height) {
        seen.cells.clear();
        seen.tile_cells.clear();
        seen.keys_valid = false;
        seen.unplaceable = FollowPath::followed;
        for (const std::uint32_t place : seen.places) {
            if (place == MapObjects::Places::many) {
                seen.unplaceable = FollowPath::whole_on_two_cells;
                break;
            }
            const std::size_t m = MapObjects::Places::map_of(place);
            const std::uint32_t where = MapObjects::Places::index_of(place);
            const auto width = static_cast<std::uint32_t>(work.objects.widths[m]);
            if (width == 0) {
                seen.unplaceable = FollowPath::whole_unplaced_record;
                break;
            }
            const std::uint32_t x = where % width, y = where / width;
            if (x < static_cast<std::uint32_t>(now.layer_width) && y < static_cast<std::uint32_t>(now.layer_height))
                (m == 0 ? seen.tile_cells : seen.cells).push_back(y * static_cast<std::uint32_t>(now.layer_width) + x);
        }
        for (std::vector<std::uint32_t>* v : {&seen.cells, &seen.tile_cells}) {
            std::sort(v->begin(), v->end());
            v->erase(std::unique(v->begin(), v->end()), v->end());
        }
        seen.cells_valid = true;
        seen.width = now.layer_width;
        seen.height = now.layer_height;
    }
    if (seen.unplaceable != FollowPath::followed) return seen.unplaceable;
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    if (!seen.cells.empty()) {
        std::vector<std::uint32_t>& merged = work.merged;
        merged.clear();
        merged.reserve(cells.size() + seen.cells.size());
        std::set_union(cells.begin(), cells.end(), seen.cells.begin(), seen.cells.end(), std::back_inserter(merged));
        cells.swap(merged);
    }
    // In the whole walk's order (rows outer), though no cell's fit depends
    // on another's. A cell met only through its tile changed in place is
    // looked at when the facts the rule reads of the tile changed since the
    // cell was last looked at.
    std::vector<std::uint8_t>& keys = last.keys;
    if (keys.size() != static_cast<std::size_t>(now.layer_width) * static_cast<std::size_t>(now.layer_height))
        keys.assign(static_cast<std::size_t>(now.layer_width) * static_cast<std::size_t>(now.layer_height), unknown_fit);
    const ObjectMap* tiles = campaign.tile_map().get();
    const auto stride = static_cast<std::uint32_t>(now.layer_width);
    if (const model::ChangeJournal::TouchPoint at = journal.touch_point(); !seen.keys_valid || !same_point(seen.keys_at, at)) {
        seen.tile_keys.clear();
        for (std::uint32_t c : seen.tile_cells)
            seen.tile_keys.push_back(fit_key(facts_at(tiles, static_cast<std::int32_t>(c % stride), static_cast<std::int32_t>(c / stride))));
        seen.keys_at = at;
        seen.keys_valid = true;
    }
    with_rule(which, campaign, now.map_width, now.map_height, [&](const model::Ref<ObjectMap>& layer, auto rule) {
        ObjectMap& map = *layer;
        const cells::Extent<ObjectMap> extent(&map, now.map_width, now.map_height);
        auto next_other = cells.begin();
        auto check = [&](std::uint32_t c, const std::uint8_t* tile_key) {
            const auto x = static_cast<std::int32_t>(c % stride), y = static_cast<std::int32_t>(c / stride);
            if (x >= extent.width || y >= extent.height) return;
            if (tile_key && *tile_key != unknown_fit && *tile_key == keys[c]) return;
            check_cell(map, tiles, x, y, now.map_height, rule, &keys[c]);
        };
        for (std::size_t n = 0; n < seen.tile_cells.size(); ++n) {
            const std::uint32_t c = seen.tile_cells[n];
            for (; next_other != cells.end() && *next_other < c; ++next_other) check(*next_other, nullptr);
            if (next_other != cells.end() && *next_other == c) continue;
            check(c, &seen.tile_keys[n]);
        }
        for (; next_other != cells.end(); ++next_other) check(*next_other, nullptr);
    });
    return FollowPath::followed;
}

}  // namespace

void verify_integrity_of_river_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_whole(MapLayer::river, campaign, map_width, map_height);
}

void verify_integrity_of_terrain_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_whole(MapLayer::terrain, campaign, map_width, map_height);
}

void verify_integrity_of_road_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_whole(MapLayer::road, campaign, map_width, map_height);
}

void verify_integrity_of_rail_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_whole(MapLayer::rail, campaign, map_width, map_height);
}

void verify_integrity_of_resource_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    walk_whole(MapLayer::resource, campaign, map_width, map_height);
}

void verify_integrity_of_map_layer(engine::GAME& game, MapLayer which, std::int32_t map_width,
                                   std::int32_t map_height) {
    if (!game.campaign()) return;
    model::CAMPAIGN& campaign = *game.campaign();
    std::unique_ptr<engine::GAME::KeptWork>& kept = game.kept_work(&work_key);
    const model::ChangeJournal* journal = model::ChangeJournal::of(campaign);
    auto* work = dynamic_cast<LayerWork*>(kept.get());
    if (!journal || !work || work->campaign != &campaign || work->journal != journal->number()) {
        kept.reset();
        work = nullptr;
        if (journal) {
            auto fresh = std::make_unique<LayerWork>();
            fresh->campaign = &campaign;
            fresh->journal = journal->number();
            work = fresh.get();
            kept = std::move(fresh);
        }
    }
    const Inputs now = inputs_of(which, campaign, map_width, map_height);
    const Follower follower = layer_follower(which);
    if (!work) {
        record_follow(game, follower, FollowPath::whole_nothing_kept);
        walk_whole(which, campaign, map_width, map_height);
        return;
    }
    LayerWork::Last& last = work->last[static_cast<std::size_t>(which)];
    const FollowPath path = follow_edits(which, campaign, *journal, *work, now);
    record_follow(game, follower, path);
    if (path == FollowPath::followed) {
        last.point = journal->touch_point();
        return;
    }
    // Should the walk fail part way, the next run walks again.
    last.valid = false;
    walk_whole(which, campaign, map_width, map_height, &last.keys);
    last.inputs = now;
    last.point = journal->touch_point();
    last.valid = true;
}

namespace {

std::int32_t zone_count(const model::CAMPAIGN& campaign) {
    return campaign.weather_zone_list() ? campaign.weather_zone_list()->count() : 0;
}

// One weather cell: a zone the list does not hold, or any zone on a foot
// tile, becomes 0.
void check_weather_cell(model::MAP<std::int32_t>& map, std::int32_t x, std::int32_t y, std::int32_t zones,
                        std::int32_t map_height) {
    const std::int32_t zone = map.item_at(x, y);
    if (zone != 0 && (zone > zones || cells::foot_tile(x, y, map_height))) map.put_at(0, x, y);
}

// What a weather cell's fit reads besides its own number: the number of
// zones, the map size, and the map itself (which one, and its size).
struct WeatherInputs {
    const model::Object* map = nullptr;
    std::int32_t map_cells_width = 0, map_cells_height = 0;
    std::int32_t zones = 0;
    std::int32_t map_width = 0, map_height = 0;
    bool operator==(const WeatherInputs&) const = default;
};

struct WeatherWork : engine::GAME::KeptWork {
    const model::CAMPAIGN* campaign = nullptr;
    std::uint32_t journal = 0;
    bool valid = false;
    WeatherInputs inputs;
    model::ChangeJournal::TouchPoint point;
    std::vector<std::uint32_t> cells;
};

const char weather_work_key = 0;

// The run over the weather cells touched since the last run; or the reason it
// cannot tell them, or something else it reads changed (and then it changed
// nothing). A zone list touched but of the same length is no news.
FollowPath follow_weather(model::CAMPAIGN& campaign, const model::ChangeJournal& journal, WeatherWork& work,
                    const WeatherInputs& now) {
    if (!work.valid) return FollowPath::whole_nothing_kept;
    if (!(work.inputs == now) || !now.map) return work.inputs.zones != now.zones ? FollowPath::whole_record_touched
                                                                               : FollowPath::whole_maps_replaced;
    std::vector<std::uint32_t>& cells = work.cells;
    cells.clear();
    bool whole = false;
    FollowPath whole_because = FollowPath::whole_map_changed_as_a_whole;
    const model::Object* const campaign_object = &campaign;
    const bool reached = journal.touched_since(work.point, [&](const model::ChangeJournal::Touch& t) {
        if (whole) return;
        if (t.holder == campaign_object) {
            whole = true;
            whole_because = FollowPath::whole_campaign_touched;
        } else if (t.holder == now.map) {
            if (!t.map_cell || t.where >= static_cast<std::uint64_t>(now.map_cells_width) *
                                              static_cast<std::uint64_t>(now.map_cells_height))
                whole = true;
            else
                cells.push_back(t.where);
        }
    });
    if (!reached) return FollowPath::whole_journal_lost;
    if (whole) return whole_because;
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    model::MAP<std::int32_t>& map = *campaign.weather_map();
    const cells::Extent<model::MAP<std::int32_t>> extent(&map, now.map_width, now.map_height);
    const auto stride = static_cast<std::uint32_t>(now.map_cells_width);
    for (std::uint32_t c : cells) {
        const auto x = static_cast<std::int32_t>(c % stride), y = static_cast<std::int32_t>(c / stride);
        if (x < extent.width && y < extent.height) check_weather_cell(map, x, y, now.zones, now.map_height);
    }
    return FollowPath::followed;
}

}  // namespace

void verify_integrity_of_weather_map(model::CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height) {
    const model::Ref<model::MAP<std::int32_t>>& layer = campaign.weather_map();
    if (!layer) return;
    model::MAP<std::int32_t>& map = *layer;
    const std::int32_t zones = zone_count(campaign);
    const cells::Extent<model::MAP<std::int32_t>> extent(&map, map_width, map_height);
    for (std::int32_t y = 0; y < extent.height; ++y)
        for (std::int32_t x = 0; x < extent.width; ++x) check_weather_cell(map, x, y, zones, map_height);
}

void repair_weather_map(engine::GAME& game, std::int32_t map_width, std::int32_t map_height) {
    if (!game.campaign()) return;
    model::CAMPAIGN& campaign = *game.campaign();
    std::unique_ptr<engine::GAME::KeptWork>& kept = game.kept_work(&weather_work_key);
    const model::ChangeJournal* journal = model::ChangeJournal::of(campaign);
    auto* work = dynamic_cast<WeatherWork*>(kept.get());
    if (!journal || !work || work->campaign != &campaign || work->journal != journal->number()) {
        kept.reset();
        work = nullptr;
        if (journal) {
            auto fresh = std::make_unique<WeatherWork>();
            fresh->campaign = &campaign;
            fresh->journal = journal->number();
            work = fresh.get();
            kept = std::move(fresh);
        }
    }
    WeatherInputs now;
    if (const auto& map = campaign.weather_map()) {
        now.map = map.get();
        now.map_cells_width = map->width();
        now.map_cells_height = map->height();
    }
    now.zones = zone_count(campaign);
    now.map_width = map_width;
    now.map_height = map_height;
    if (!work) {
        record_follow(game, Follower::weather_map, FollowPath::whole_nothing_kept);
        verify_integrity_of_weather_map(campaign, map_width, map_height);
        return;
    }
    const FollowPath path = follow_weather(campaign, *journal, *work, now);
    record_follow(game, Follower::weather_map, path);
    if (path == FollowPath::followed) {
        work->point = journal->touch_point();
        return;
    }
    // Should the walk fail part way, the next run walks again.
    work->valid = false;
    verify_integrity_of_weather_map(campaign, map_width, map_height);
    work->inputs = now;
    work->point = journal->touch_point();
    work->valid = true;
}

}  // namespace campaign_files
