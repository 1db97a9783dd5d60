// Initial resource strength: before a campaign is written, each major's
// resources get their starting strength from their connection to the
// major's capital, industrial centres and supply centres.
//
// A resource that a flood from a source reaches gets the full strength of
// its kind (less when an enemy of its owner holds it), one that none reaches
// a fixed low strength. The strength a flood gives depends on the resource
// alone, so a major's floods share one work map, and its unreached resources
// are given their strength once after all of them.
#include "engine/grid.hpp"
#include "engine/guard.hpp"
#include "engine/snapshot.hpp"

namespace engine {

using namespace model;

namespace {

// Computes starting resource strengths by flooding outward from a major's source tiles over a
// snapshot of the map, then gives the major's unreached resources a low strength. resource_layers
// reads the tile, country, resource, terrain and rail layers once into flat per-cell arrays
// indexed y*width+x. resource_strength_from_sources runs a breadth-first flood over those arrays,
// and falls back to the live step test queueable_resource_strength_tile when the snapshot lacks a
// tile or a country row. The side entry point zeroes each major's controlled resources, renews
// connected_resource_map_ and floods from that major's centres, while the single-source entry
// point keeps the connected map across calls. kind_position maps resource ids 0 to 5 to list
// positions 1 to 6 and every other id to 7.
std::int32_t kind_position(std::int32_t resource_id) {
    return resource_id >= 0 && resource_id <= 5 ? resource_id + 1 : 7;
}

bool same(const MAP_POSITION& a, const MAP_POSITION& b) { return a.x() == b.x() && a.y() == b.y(); }

}  // namespace

// Live step test from from_position into to_position for major country_id, read from the current
// tiles and countries; true means the flood may queue the target, and each check below refuses on
// its own.
bool GAME::queueable_resource_strength_tile(std::int32_t country_id, const MAP_POSITION& from_position,
                                            const MAP_POSITION& to_position, const IntegerMap& visited_map) const {
    return guarded("queueable_resource_strength_tile", [&] {
        const std::int32_t j = country_id;
        const TERRAIN* terrain = terrain_at(to_position.x(), to_position.y());
        // Impassable terrain (movement cost -1) is refused before the tiles are read; a missing
        // terrain object does not refuse.
        if (terrain && terrain->movement_cost() == -1) return false;
        const TILE& t = tile_at(to_position.x(), to_position.y());
        const TILE& f = tile_at(from_position.x(), from_position.y());
        // Three tile-type pairs are refused: a type-2 target owned by country 0, a type-2 target
        // from a type-2 tile, and a type-1 target from a type-2 tile.
        if (t.type_id() == 2 && t.country_id() == 0) return false;
        if (t.type_id() == 2 && f.type_id() == 2) return false;
        if (t.type_id() == 1 && f.type_id() == 2) return false;
        // The target's controller must share the major's alignment.
        if (alignment_of(t.control_id()) != alignment_of(j)) return false;
        // Unless the major controls the target, both the target's owner and the major must be
        // fully mobilized.
        if (!((fully_mobilized(t.country_id()) && fully_mobilized(j)) || t.control_id() == j)) return false;
        // Cooperation is needed from both owner and major, or, on an occupied tile, from both
        // controller and major; a tile the major controls passes regardless.
        const bool cooperative = (country(t.country_id()).cooperative() && country(j).cooperative()) ||
                                 (occupied_tile(t) && country(t.control_id()).cooperative() &&
                                  country(j).cooperative()) ||
                                 t.control_id() == j;
        if (!cooperative) return false;
        // Any nonzero mark in visited_map counts as already visited.
        if (visited_map.item_at(to_position.x(), to_position.y()) != 0) return false;
        // A step from a non-type-2 tile into a type-1 tile is refused when the source tile's edge
        // bits block the direction of the step.
        if (f.type_id() != 2 && t.type_id() == 1 &&
            grid::land_step_blocked(static_cast<std::uint32_t>(f.edge_id()),
                                    grid::direction_to(from_position.x(), from_position.y(), to_position.x(),
                                                       to_position.y())))
            return false;
        return true;
    });
}

// Reads the campaign's layers once into flat arrays of map_width_*map_height_ cells indexed
// y*width+x, so each flood tests steps from memory instead of through the live map. The resource,
// impassable and rail arrays start as null and zero, and cells left empty in a layer keep those
// values.
detail::ResourceLayers GAME::resource_layers() const {
    const CAMPAIGN& campaign = the_campaign();
    detail::ResourceLayers layers;
    layers.tiles = tile_snapshot();
    layers.countries = country_table();
    const std::int32_t w = map_width_, h = map_height_;
    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    layers.resource.assign(cells, nullptr);
    layers.impassable.assign(cells, 0);
    layers.rail.assign(cells, 0);
    // Each layer read row by row, as it lies in memory.
    auto each = [&](const Ref<MAP<Ref<GAME_OBJECT>>>& layer, auto visit) {
        // A missing or smaller layer fails; a larger one is read with its own width as stride, so
        // only its top-left w by h corner is used.
        if (!layer) fail("the campaign lacks a layer map");
        if (layer->width() < w || layer->height() < h) fail("a layer map is smaller than the map");
        const auto& items = layer->items();
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x)
                if (const GAME_OBJECT* object =
                        items[static_cast<std::size_t>(y) * static_cast<std::size_t>(layer->width()) +
                              static_cast<std::size_t>(x)]
                            .get())
                    visit(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x),
                          *object);
    };
    // Compares the exact type first and uses dynamic_cast only for other types, which yields null
    // for objects that are not terrain.
    auto terrain_of = [](const GAME_OBJECT& object) -> const TERRAIN* {
        if (&object.type() == &TERRAIN::type_info()) return static_cast<const TERRAIN*>(&object);
        return dynamic_cast<const TERRAIN*>(&object);
    };
    each(campaign.resource_map(), [&](std::size_t i, const GAME_OBJECT& object) {
        const TypeInfo* type = &object.type();
        // Terrain objects in the resource layer leave the cell empty; RESOURCE and FORTIFICATION
        // are cast directly, and any other type goes through dynamic_cast, which leaves null for
        // non-resources.
        if (type == &TERRAIN::type_info()) return;
        if (type == &RESOURCE::type_info() || type == &FORTIFICATION::type_info())
            layers.resource[i] = const_cast<RESOURCE*>(static_cast<const RESOURCE*>(&object));
        else
            layers.resource[i] = const_cast<RESOURCE*>(dynamic_cast<const RESOURCE*>(&object));
    });
    each(campaign.terrain_map(), [&](std::size_t i, const GAME_OBJECT& object) {
        if (const TERRAIN* terrain = terrain_of(object); terrain && terrain->movement_cost() == -1)
            layers.impassable[i] = 1;
    });
    // Rails lead the floods only with rail supply.
    if (campaign.rail_resource_supply())
        each(campaign.rail_map(), [&](std::size_t i, const GAME_OBJECT& object) {
            // Each rail cell keeps its edge bits; the flood reads the bit pointing back to the
            // cell it comes from.
            if (const TERRAIN* rail = terrain_of(object)) layers.rail[i] = static_cast<std::uint32_t>(rail->edge_id());
        });
    // resource_cells lists resource cells column by column, with x outer and y inner: on a
    // width-10 map, cell (3,0) has index 3 and comes after every cell of column 2.
    for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = 0; y < h; ++y) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            if (layers.resource[i]) layers.resource_cells.push_back(static_cast<std::uint32_t>(i));
        }
    return layers;
}

// Floods breadth first from all sources at once for major j, setting full or occupation-reduced
// strength on each reached resource, then gives the low strength to j's unreached resources. Both
// passes leave untouched the cells marked in event_cells, resources with id 6 and cells already
// marked in connected_resource_map_.
void GAME::resource_strength_from_sources(const std::vector<Ref<MAP_POSITION>>& sources, std::int32_t j,
                                          const std::vector<std::uint8_t>& event_cells,
                                          const detail::ResourceLayers& layers) {
    // With no sources the method returns before the unreached pass, so the major's resources keep
    // the strength they had.
    if (sources.empty()) return;
    const CAMPAIGN& campaign = the_campaign();
    const detail::TileSnapshot& s = layers.tiles;
    const detail::CountryTable& countries = layers.countries;
    const std::vector<RESOURCE*>& resource = layers.resource;
    const std::vector<std::uint8_t>& impassable = layers.impassable;
    const std::vector<std::uint32_t>& rail = layers.rail;
    const std::int32_t w = map_width_, h = map_height_;
    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    auto x_of = [w](std::size_t i) { return static_cast<std::int32_t>(i % static_cast<std::size_t>(w)); };
    auto y_of = [w](std::size_t i) { return static_cast<std::int32_t>(i / static_cast<std::size_t>(w)); };

    const bool rail_supply = campaign.rail_resource_supply();
    const auto& kinds = campaign.resource_list();
    if (!kinds) fail("the campaign has no resource list");
    // Looks the full strength up through kind_position: id 2 reads entry 3 and id 9 reads entry 7;
    // an empty entry fails.
    auto full_strength = [&](const RESOURCE& r) {
        const auto& kind = kinds->i_th(kind_position(r.id()));
        if (!kind) fail("the resource list holds an empty entry");
        return kind->max_strength();
    };
    // connected is written through: a 1 marks a resource already given its strength, and later
    // calls sharing this map skip it.
    std::vector<std::int32_t>& connected = connected_resource_map_->items();

    // The step test from the snapshot; -1 when it cannot tell.
    const detail::CountryRow* major = countries.find(j);
    // Mirrors queueable_resource_strength_tile on the snapshot, returning 1 to enter, 0 to refuse,
    // or -1 to defer to the live test when the target has no tile or a country row is missing.
    // Visiting is checked by the caller, not here.
    auto enters = [&](std::size_t from, std::size_t to, int d) -> int {
        if (impassable[to]) return 0;
        const std::uint8_t t = s.type[to], f = s.type[from];
        if (t == detail::no_tile || !major) return -1;
        if ((t == 2 && s.owner[to] == 0) || (t == 2 && f == 2) || (t == 1 && f == 2)) return 0;
        const detail::CountryRow* controller = countries.find(s.control[to]);
        if (!controller) return -1;
        if (controller->alignment != major->alignment) return 0;
        const bool own = s.control[to] == j;
        const detail::CountryRow* owner = countries.find(s.owner[to]);
        if (!owner) return -1;
        if (!((owner->fully_mobilized && major->fully_mobilized) || own)) return 0;
        // Occupation is read here as owner and controller on different sides.
        const bool occupied = owner->alignment != controller->alignment;
        if (!((owner->cooperative && major->cooperative) ||
              (occupied && controller->cooperative && major->cooperative) || own))
            return 0;
        if (f != 2 && t == 1 && grid::land_step_blocked(s.edge[from], d)) return 0;
        return 1;
    };

    std::vector<std::uint8_t> visited(cells, 0);
    std::vector<std::uint32_t> queue;
    // Sources seed the queue in list order, and a repeated source is queued once.
    for (const auto& source : sources) {
        if (!on_map(source->x(), source->y())) tile_at(source->x(), source->y());  // fails: off the map
        const std::size_t i = s.index(source->x(), source->y());
        if (visited[i]) continue;
        visited[i] = 1;
        queue.push_back(static_cast<std::uint32_t>(i));
    }
    // The queue only grows, so head walks it first in, first out, and visited keeps each cell from
    // being queued more than once.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::size_t q = queue[head];
        if (s.type[q] == detail::no_tile) tile_at(x_of(q), y_of(q));  // fails: no tile where one must be
        RESOURCE* r = resource[q];
        if (r && r->id() != 6 && connected[q] == 0 && !event_cells[q]) {
            const std::int32_t o = s.owner[q], k = s.control[q];
            const COUNTRY& owner = country(o);
            // The resource counts as held by its own side when owner and controller share an
            // alignment, or when the owner is annexed and its occupier is the controller.
            const bool own_side = owner.alignment() == alignment_of(k) || (owner.annexed() && owner.occupier_id() == k);
            const std::int32_t m = full_strength(*r);
            std::int32_t strength = m;
            if (!own_side) {
                // An enemy holder cuts the strength to the owner's occupational efficiency in
                // percent, with the product cut to 32 bits: m = 10 at 75 gives 7.5, then rounded;
                // m = 5 at 50 gives 2.5, floored to 2, plus 1 makes 3.
                const std::int64_t product = static_cast<std::int64_t>(m) * owner.max_occupational_efficiency();
                const double quotient = static_cast<double>(static_cast<std::int32_t>(product)) / 100.0;
                strength = m == 5 ? floored(quotient) + 1 : rounded(quotient);
            }
            r->set_strength(strength);
            // The mark stops a later flood sharing this map, and the unreached pass below, from
            // setting this resource again.
            connected[q] = 1;
        }
        // Neighbour offsets depend on the column x as well as on the direction d.
        for (int d : grid::straight_first) {
            const grid::Offset o = grid::offset(x_of(q), d);
            const std::int32_t nx = x_of(q) + o.dx, ny = y_of(q) + o.dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const std::size_t n = s.index(nx, ny);
            // With rail supply a flood follows only rails leading back, and ports.
            if (rail_supply && !(resource[n] && resource[n]->id() == 0) &&
                ((rail[n] >> grid::opposite(d)) & 1u) == 0)
                continue;
            int ok = enters(q, n, d);
            if (ok < 0) {
                const auto from = MAP_POSITION::make(x_of(q), y_of(q)), to = MAP_POSITION::make(nx, ny);
                // The live test gets a fresh integer map as its visited map, so whether the cell
                // was already seen is decided only by visited.
                ok = queueable_resource_strength_tile(j, *from, *to, *new_integer_map());
            }
            // A cell is marked visited only when it is entered, so a cell refused from one
            // neighbour may still be reached from another.
            if (!ok || visited[n]) continue;
            visited[n] = 1;
            queue.push_back(static_cast<std::uint32_t>(n));
        }
    }

    // The major's resources that no flood reached.
    for (const std::uint32_t i : layers.resource_cells) {
        RESOURCE* r = resource[i];
        // Event cells are skipped before the tile check, so a missing tile under an event is not
        // reported here.
        if (r->id() == 6 || connected[i] != 0 || event_cells[i]) continue;
        if (s.type[i] == detail::no_tile) tile_at(x_of(i), y_of(i));  // fails: no tile where one must be
        const std::int32_t k = s.control[i];
        // The resource is j's when j controls it, or when country 7 controls it and its owner is
        // of alignment 1 with axis parent j or of alignment 2 with allied parent j.
        bool counts = k == j;
        if (!counts && k == 7) {
            const COUNTRY& owner = country(s.owner[i]);
            counts = (owner.alignment() == 1 && owner.axis_parent_id() == j) ||
                     (owner.alignment() == 2 && owner.allied_parent_id() == j);
        }
        if (!counts) continue;
        // Unreached resources get 5, or floor(5*efficiency/100)+1 when a controller other than 7
        // holds a resource of a differently aligned owner: an efficiency of 40 gives 2 plus 1, so
        // 3.
        std::int32_t strength = 5;
        if (k != 7 && alignment_of(s.owner[i]) != alignment_of(k)) {
            const std::int64_t product = 5 * static_cast<std::int64_t>(country(s.owner[i]).max_occupational_efficiency());
            strength = floored(static_cast<double>(static_cast<std::int32_t>(product)) / 100.0) + 1;
        }
        r->set_strength(strength);
    }
}

// Floods from one source for country_id and leaves the events' on-map positions untouched; null
// and off-map entries are ignored. connected_resource_map_ is made only when absent, so later
// calls skip resources an earlier call reached. The layers are read anew on each call.
void GAME::calculate_initial_resource_strength(const MAP_POSITION& source_position, std::int32_t country_id,
                                               const PositionList& event_position_list) {
    guarded("calculate_initial_resource_strength", [&] {
        std::vector<std::uint8_t> events(static_cast<std::size_t>(map_width_) * static_cast<std::size_t>(map_height_), 0);
        for (const auto& p : event_position_list.items())
            if (p && on_map(p->x(), p->y()))
                events[static_cast<std::size_t>(p->y()) * static_cast<std::size_t>(map_width_) +
                       static_cast<std::size_t>(p->x())] = 1;
        if (!connected_resource_map_) connected_resource_map_ = new_integer_map();
        resource_strength_from_sources({MAP_POSITION::make(source_position.x(), source_position.y())}, country_id,
                                       events, resource_layers());
    });
}

// Computes the starting strength of every major whose alignment equals side, which the callers
// pass as 1 or 2. An event counts as pending when it is flagged, dated and dated no earlier than
// the campaign's date, and its on-map positions are shielded from the flood and unreached passes.
void GAME::calculate_initial_side_resource_strength(std::int32_t side) {
    const CAMPAIGN& campaign = the_campaign();
    const std::size_t cells = static_cast<std::size_t>(map_width_) * static_cast<std::size_t>(map_height_);

    // The positions named by pending resource events keep their strength.
    std::vector<std::uint8_t> events(cells, 0);
    // A campaign without a date fails before any strength is changed.
    if (!campaign.date()) fail("the campaign has no date");
    const std::int32_t today = campaign.date()->ordered_compact_date();
    if (const auto& list = campaign.resource_event_list())
        for (const auto& event : list->items()) {
            if (!event || !event->flag() || !event->date() || event->date()->ordered_compact_date() < today) continue;
            if (!event->list()) continue;
            for (const auto& item : event->list()->items())
                if (const auto* p = dynamic_cast<const MAP_POSITION*>(item.get()); p && on_map(p->x(), p->y()))
                    events[static_cast<std::size_t>(p->y()) * static_cast<std::size_t>(map_width_) +
                           static_cast<std::size_t>(p->x())] = 1;
        }

    // One snapshot serves all six majors; it holds no strengths, so a strength set by an earlier
    // major's flood does not affect a later major's step tests.
    const detail::ResourceLayers layers = resource_layers();
    for (std::int32_t j = 1; j <= 6; ++j) {
        const COUNTRY& major = country(j);
        const bool of_side = major.alignment() == side;
        if (of_side)
            for (const std::uint32_t i : layers.resource_cells) {
                const std::int32_t x = static_cast<std::int32_t>(i % static_cast<std::uint32_t>(map_width_));
                const std::int32_t y = static_cast<std::int32_t>(i / static_cast<std::uint32_t>(map_width_));
                if (layers.tiles.type[i] == detail::no_tile) tile_at(x, y);  // fails: no tile where one must be
                // Zeroing the major's controlled resources before its flood means that, when it
                // has no usable source, they end at 0, since the flood returns early on an empty
                // source list.
                if (layers.tiles.control[i] == j) layers.resource[i]->set_strength(0);
            }
        // The connected map is renewed for every major, on the side or not, so one major's reached
        // resources never stop another's flood.
        connected_resource_map_ = new_integer_map();
        if (!of_side) continue;

        // The sources: the first capital, the industrial centres, the supply
        // centres, each once and only where the tile is not occupied.
        std::vector<Ref<MAP_POSITION>> sources;
        auto usable = [&](const Ref<MAP_POSITION>& p) {
            if (!p) fail("an empty entry in a list of centres");
            return !occupied_tile(tile_at(p->x(), p->y()));
        };
        const auto& capitals = major.capitals_list();
        const auto& industrial = major.industrial_centers_list();
        const auto& supply = major.supply_centers_list();
        if (!capitals || !industrial || !supply) fail("a major has no lists of centres");
        // Only the first capital is a source, and an empty capitals list gives none.
        const Ref<MAP_POSITION> capital = capitals->is_empty() ? Ref<MAP_POSITION>() : capitals->first();
        if (capital && usable(capital)) sources.push_back(capital);
        for (const auto& p : industrial->items())
            if (!(capital && p && same(*p, *capital)) && usable(p)) sources.push_back(p);
        for (const auto& p : supply->items()) {
            if (capital && p && same(*p, *capital)) continue;
            bool repeats = false;
            // A supply centre is dropped when it repeats the capital or any industrial centre,
            // even an occupied industrial centre that was not itself taken as a source.
            for (const auto& q : industrial->items()) repeats = repeats || (p && q && same(*p, *q));
            if (!repeats && usable(p)) sources.push_back(p);
        }
        // Each major's flood runs under the name calculate_initial_resource_strength, separately
        // from the other majors.
        guarded("calculate_initial_resource_strength",
                [&] { resource_strength_from_sources(sources, j, events, layers); });
    }
}

void GAME::calculate_initial_axis_resource_strength() {
    // Side 1 here and side 2 below are compared with each major's alignment.
    guarded("calculate_initial_axis_resource_strength", [&] { calculate_initial_side_resource_strength(1); });
}

void GAME::calculate_initial_allied_resource_strength() {
    guarded("calculate_initial_allied_resource_strength", [&] { calculate_initial_side_resource_strength(2); });
}

}  // namespace engine
