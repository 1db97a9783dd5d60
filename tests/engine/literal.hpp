// The map computations exactly as they are written, slow as they are: one
// fresh work map per region or flood, a pending list searched from its first
// entry, one flood per source. The engine's own versions must give the same
// answers; the tests compare the two on random maps.
#pragma once

#include <cmath>
#include <deque>
#include <queue>

#include "engine/grid.hpp"
#include "fixture.hpp"

namespace engine_test::literal {

namespace grid = engine::grid;
using engine::EdgeList;
using engine::RealMap;

// Compares coordinates only, so two separately made positions for the same tile count as the same;
// the functions below make fresh position objects freely.
inline bool same(const MAP_POSITION& a, const MAP_POSITION& b) { return a.x() == b.x() && a.y() == b.y(); }

// Tile-map items are looked up by column, then row, and cast straight to TILE, so every tile-map
// slot must hold a TILE.
inline const TILE& tile_of(const CAMPAIGN& c, std::int32_t x, std::int32_t y) {
    return static_cast<const TILE&>(*c.tile_map()->item_at(x, y));
}

// Id 0 answers 0 without touching the country array, so a tile with no owner or controller
// compares as alignment 0.
inline std::int32_t alignment(const CAMPAIGN& c, std::int32_t id) {
    return id == 0 ? 0 : c.country_array()->item(id)->alignment();
}
// Only a mobilization of exactly 100 counts, and id 0 is never mobilized.
inline bool mobilized(const CAMPAIGN& c, std::int32_t id) {
    return id != 0 && c.country_array()->item(id)->mobilization() == 100;
}
// Id 0 answers 0, so the non-own strength formulas below give 0, or 1 for a maximum strength of 5.
inline std::int32_t efficiency(const CAMPAIGN& c, std::int32_t id) {
    return id == 0 ? 0 : c.country_array()->item(id)->max_occupational_efficiency();
}

// ---- Land connection maps ------------------------------------------------------

enum class Land { without_neutral_tiles, with_neutral_tiles, with_full_mobilization, without_enemy_tiles };

// Columns are scanned left to right, each from top to bottom; every unlabelled interior land tile
// (type 1) that passes the variant's start test opens the next region number and is flooded
// breadth-first. A 0 in the result means no region reached the tile.
inline Ref<IntegerMap> land_connection_map(GAME& game, Land variant) {
    const CAMPAIGN& c = *game.campaign();
    const std::int32_t w = game.map_width(), h = game.map_height();
    auto result = IntegerMap::make(w, h);
    std::int32_t region = 0;
    for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = 0; y < h; ++y) {
            // On an 8-by-6 map, columns 1 to 6 and rows 0 to 4 are interior, except row 0 of even
            // columns: (2, 0) is skipped, (3, 0) is not.
            const bool interior = x >= 1 && x <= w - 2 && y >= 0 && y <= h - 2 && !(y == 0 && x % 2 == 0);
            if (!interior || result->item_at(x, y) != 0) continue;
            const TILE& t = tile_of(c, x, y);
            if (t.type_id() != 1) continue;
            bool start = false;
            // The start test is applied only to the seed; tiles reached from it are admitted by
            // the matching queueable test below.
            switch (variant) {
                case Land::without_neutral_tiles: start = t.control_id() != 7; break;
                case Land::with_neutral_tiles: start = t.country_id() != 7; break;
                case Land::with_full_mobilization: start = t.control_id() != 7 && mobilized(c, t.country_id()); break;
                case Land::without_enemy_tiles: start = t.control_id() != 7 && !game.enemy_tile(t); break;
            }
            if (!start) continue;
            ++region;
            // visited is made fresh for every region, so each flood sees only its own visits and
            // can walk across tiles that an earlier region labelled.
            auto visited = IntegerMap::make(w, h);
            std::deque<Ref<MAP_POSITION>> queue{MAP_POSITION::make(x, y)};
            while (!queue.empty()) {
                auto p = queue.front();
                queue.pop_front();
                // Marking on pop covers the seed, which is never pushed.
                visited->put_at(1, p->x(), p->y());
                // The first region to reach a tile keeps it; later floods pass through without
                // relabelling.
                if (result->item_at(p->x(), p->y()) == 0) result->put_at(region, p->x(), p->y());
                for (int d : grid::diagonal_first) {
                    std::int32_t nx, ny;
                    if (!grid::interior_neighbour(p->x(), p->y(), d, w, h, nx, ny)) continue;
                    auto q = MAP_POSITION::make(nx, ny);
                    bool ok = false;
                    switch (variant) {
                        case Land::without_neutral_tiles:
                            ok = game.queueable_land_connection_tile(*p, *q, *visited, false);
                            break;
                        case Land::with_neutral_tiles: ok = game.queueable_land_connection_tile(*p, *q, *visited, true); break;
                        case Land::with_full_mobilization:
                            ok = game.queueable_land_connection_tile_with_full_mobilization(*p, *q, *visited);
                            break;
                        case Land::without_enemy_tiles:
                            ok = game.queueable_land_connection_tile_without_enemy_tiles(*p, *q, *visited);
                            break;
                    }
                    if (!ok) continue;
                    // Marking on push means the visited map handed to the next queueable test
                    // already holds every tile waiting in the queue.
                    visited->put_at(1, nx, ny);
                    queue.push_back(q);
                }
            }
        }
    return result;
}

// ---- Naval connection maps -----------------------------------------------------

inline Ref<IntegerMap> naval_connection_map(GAME& game, bool blocking, bool ports) {
    const CAMPAIGN& c = *game.campaign();
    const std::int32_t w = game.map_width(), h = game.map_height();
    // Unlike the land map, the outer columns and row 0 of even columns are allowed; only the last
    // row of odd columns is off the map.
    auto on_map = [&](std::int32_t x, std::int32_t y) {
        return x >= 0 && y >= 0 && x < w && y < h && !(x % 2 == 1 && y == h - 1);
    };
    auto result = IntegerMap::make(w, h);
    std::int32_t region = 0;
    for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = 0; y < h; ++y) {
            // Seeds are unlabelled water tiles (type 2) with country id 0; there is no start
            // variant, as blocking and ports only change which neighbours are admitted.
            if ((x % 2 == 1 && y == h - 1) || result->item_at(x, y) != 0) continue;
            const TILE& t = tile_of(c, x, y);
            if (t.type_id() != 2 || t.country_id() != 0) continue;
            ++region;
            // A fresh visited map per region, as in the land map, lets a flood cross tiles an
            // earlier region labelled while they keep that label.
            auto visited = IntegerMap::make(w, h);
            std::deque<Ref<MAP_POSITION>> queue{MAP_POSITION::make(x, y)};
            while (!queue.empty()) {
                auto p = queue.front();
                queue.pop_front();
                visited->put_at(1, p->x(), p->y());
                if (result->item_at(p->x(), p->y()) == 0) result->put_at(region, p->x(), p->y());
                for (int d : grid::diagonal_first) {
                    const auto o = grid::offset(p->x(), d);
                    auto n = MAP_POSITION::make(p->x() + o.dx, p->y() + o.dy);
                    if (!on_map(n->x(), n->y())) continue;
                    if (!game.queueable_naval_connection_tile(*p, *n, *visited, blocking, ports)) continue;
                    visited->put_at(1, n->x(), n->y());
                    queue.push_back(n);
                }
            }
        }
    return result;
}

// ---- Convoy paths -------------------------------------------------------------

inline Ref<EdgeList> convoy_path_list(GAME& game, const MAP_POSITION& start, const MAP_POSITION& end) {
    // Every tile taken out of the queue or the pending list is recorded as an edge from its
    // predecessor, so the edge list is the search tree that shortest_path walks back. The search
    // stops once end is taken out, or when queue and pending list are both empty.
    const CAMPAIGN& c = *game.campaign();
    const std::int32_t w = game.map_width(), h = game.map_height();
    auto visited = IntegerMap::make(w, h);
    // cost holds the summed movement cost from start, distance the engine's distance from each
    // reached tile to end, and from each tile's predecessor.
    auto cost = IntegerMap::make(w, h);
    auto distance = RealMap::make(w, h);
    auto from = MAP<Ref<MAP_POSITION>>::make(w, h);
    struct Entry {
        Ref<MAP_PATH_POSITION> node;
        // order numbers the pushes, so that nodes of equal rank leave first in, first out.
        std::uint64_t order;
    };
    struct Later {
        // priority_queue hands out the element Later ranks highest: a node leaves after any node
        // it is_less, and of two nodes neither of which is_less the other, the earlier push leaves
        // first.
        bool operator()(const Entry& a, const Entry& b) const {
            if (b.node->is_less(*a.node)) return false;  // b hands out later
            if (a.node->is_less(*b.node)) return true;
            return a.order > b.order;
        }
    };
    std::priority_queue<Entry, std::vector<Entry>, Later> queue;
    std::uint64_t order = 0;
    // Tiles that the listable test accepts wait here; the front entry is taken only when the queue
    // is empty.
    auto pending = PositionList::make();
    pending->compare_objects();
    auto edges = EdgeList::make();

    // The start is its own predecessor with cost 0, so the first edge runs from start to start and
    // the walk back in shortest_path stops there.
    auto start_copy = MAP_POSITION::make(start.x(), start.y());
    distance->put_at(game.calculate_distance_between_positions(start, end), start.x(), start.y());
    from->put_at(start_copy, start.x(), start.y());
    // The seed's rank value is 0.0; every later push carries the entered tile's movement cost, not
    // the summed cost.
    queue.push({MAP_PATH_POSITION::make(start.x(), start.y(), 0.0f), order++});
    Ref<MAP_POSITION> current;
    // current is null before the first step, so the loop runs at least once; the break after end's
    // edge is recorded stops before end's neighbours are expanded.
    while (!(current && same(*current, end))) {
        if (queue.empty()) {
            if (pending->is_empty()) break;
            current = pending->first();
            pending->remove_i_th(1);
        } else {
            auto node = queue.top().node;
            queue.pop();
            current = MAP_POSITION::make(node->x(), node->y());
        }
        visited->put_at(1, current->x(), current->y());
        // The predecessor read here is the latest one reach stored, which may have replaced an
        // earlier one while the tile waited.
        edges->extend(MAP_EDGE::make(from->item_at(current->x(), current->y()), current,
                                     static_cast<float>(cost->item_at(current->x(), current->y()))));
        if (same(*current, end)) break;
        for (int d : grid::diagonal_first) {
            const auto o = grid::offset(current->x(), d);
            const std::int32_t nx = current->x() + o.dx, ny = current->y() + o.dy;
            // Only the map bounds are checked; unlike naval_connection_map, the last row of odd
            // columns is not excluded here.
            if (nx < 0 || ny < 0 || nx > w - 1 || ny > h - 1) continue;
            // A northward step from an even column never enters row 0.
            if (d == grid::north && current->x() % 2 == 0 && ny < 1) continue;
            auto n = MAP_POSITION::make(nx, ny);
            const std::int32_t step = tile_of(c, nx, ny).movement_cost();
            // reach stores visited, summed cost, distance to end and predecessor for the
            // neighbour; it runs only after a test has passed, since both tests read the old
            // values.
            auto reach = [&] {
                visited->put_at(1, nx, ny);
                cost->put_at(cost->item_at(current->x(), current->y()) + step, nx, ny);
                distance->put_at(game.calculate_distance_between_positions(*n, end), nx, ny);
                from->put_at(current, nx, ny);
            };
            if (game.queueable_naval_path_tile(step, *current, *n, end, *visited, *cost, *distance, false, false,
                                               false, false)) {
                reach();
                queue.push({MAP_PATH_POSITION::make(nx, ny, static_cast<float>(step)), order++});
            } else if (game.listable_naval_path_tile(step, *current, *n, *visited, *cost, false, false, false,
                                                     false)) {
                // index_of searches from entry 1 and answers 0 when the position is absent; a
                // present entry is replaced where it stands, keeping its place in the list, while
                // a new one is appended.
                const std::int32_t i = pending->index_of(n, 1);
                if (i != 0)
                    pending->put_i_th(n, i);
                else
                    pending->extend(n);
                reach();
            }
        }
    }
    return edges;
}

// Walks back from end: return_edge_list_index finds the edge recorded for a tile (0 when there is
// none), and its node1 is the predecessor. With edges s→s, s→a, a→e, end gives a, a gives s,
// backward holds e, a, s and the answer is s, a, e.
inline Ref<PositionList> shortest_path(GAME& game, const MAP_POSITION& start, const MAP_POSITION& end,
                                        EdgeList& edges) {
    auto path = PositionList::make();
    std::vector<Ref<MAP_POSITION>> backward{MAP_POSITION::make(end.x(), end.y())};
    std::int32_t i = game.return_edge_list_index(edges, end);
    if (i == 0) return path;
    Ref<MAP_POSITION> p = edges.i_th(i)->node1();
    while (!same(*p, start)) {
        backward.push_back(p);
        i = game.return_edge_list_index(edges, *p);
        // A chain that breaks before start answers an empty list, not a partial path.
        if (i == 0) return PositionList::make();
        p = edges.i_th(i)->node1();
    }
    backward.push_back(MAP_POSITION::make(start.x(), start.y()));
    for (auto it = backward.rbegin(); it != backward.rend(); ++it) path->extend(*it);
    return path;
}

// ---- Map control --------------------------------------------------------------

// Changes the campaign as map control does and answers the control values.
inline Ref<IntegerMap> map_control(GAME& game) {
    // Two passes share one values map: first each qualifying country floods out from the resources
    // it controls; then areas still unlabelled are settled by the majors bordering them.
    CAMPAIGN& c = *game.campaign();
    const std::int32_t w = game.map_width(), h = game.map_height();
    auto values = IntegerMap::make(w, h);
    auto resources = game.resource_position_list();
    auto each_neighbour = [&](std::int32_t x, std::int32_t y, auto visit) {
        for (int d : grid::straight_first) {
            const auto o = grid::offset(x, d);
            const std::int32_t nx = x + o.dx, ny = y + o.dy;
            if (nx >= 0 && ny >= 0 && nx < w && ny < h) visit(nx, ny);
        }
    };
    // Countries are taken in ascending id. A label is only written on a 0, so where floods of two
    // countries meet, the lower id keeps the tile.
    for (std::int32_t i = 1; i <= 65; ++i) {
        if (i == 7) continue;
        const COUNTRY& k = *c.country_array()->item(i);
        if (k.mobilization() != 100 || k.surrendered() || k.annexed()) continue;
        for (const auto& p : resources->items()) {
            if (tile_of(c, p->x(), p->y()).control_id() != i) continue;
            // A fresh visited map per resource lets a country's floods from several resources
            // cross each other's tiles.
            auto visited = IntegerMap::make(w, h);
            std::deque<Ref<MAP_POSITION>> queue{p};
            while (!queue.empty()) {
                auto q = queue.front();
                queue.pop_front();
                visited->put_at(1, q->x(), q->y());
                if (values->item_at(q->x(), q->y()) == 0) values->put_at(i, q->x(), q->y());
                each_neighbour(q->x(), q->y(), [&](std::int32_t nx, std::int32_t ny) {
                    auto n = MAP_POSITION::make(nx, ny);
                    if (game.queueable_map_control_tile(i, *q, *n, *visited)) {
                        visited->put_at(1, nx, ny);
                        queue.push_back(n);
                    }
                });
            }
        }
    }
    // This pass scans rows outer and columns inner. It starts from unlabelled tiles with an owner,
    // a controller other than 7, a nonzero edge_id and a fully mobilized owner.
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const TILE& t = tile_of(c, x, y);
            if (values->item_at(x, y) != 0 || t.country_id() == 0 || t.control_id() == 7 || t.edge_id() == 0 ||
                !mobilized(c, t.country_id()))
                continue;
            const std::int32_t control = t.control_id();
            auto visited = IntegerMap::make(w, h);
            std::vector<Ref<MAP_POSITION>> region;
            std::deque<Ref<MAP_POSITION>> queue{MAP_POSITION::make(x, y)};
            while (!queue.empty()) {
                auto q = queue.front();
                queue.pop_front();
                visited->put_at(1, q->x(), q->y());
                region.push_back(q);
                // Every tile the flood reaches is set to -1, so the scan never starts another area
                // from it.
                values->put_at(-1, q->x(), q->y());
                each_neighbour(q->x(), q->y(), [&](std::int32_t nx, std::int32_t ny) {
                    auto n = MAP_POSITION::make(nx, ny);
                    if (game.queueable_map_control_tile(control, *q, *n, *visited)) {
                        visited->put_at(1, nx, ny);
                        queue.push_back(n);
                    }
                });
            }
            // Indexed by controller ids 1 to 6; entry 0 stays unused.
            std::int32_t count[7] = {};
            auto counted = IntegerMap::make(w, h);
            for (const auto& r : region) {
                // An area holding any resource or unit keeps its control: clearing region empties
                // the loop that changes it.
                if (game.has_resource(*r) || game.has_unit(*r)) {
                    region.clear();
                    break;
                }
                const TILE& rt = tile_of(c, r->x(), r->y());
                // A neighbour counts for major k when k controls it, its owner is fully mobilized,
                // k differs from the area tile's controller and the area tile is enemy to that
                // owner; counted lets each neighbour count once even when it borders several area
                // tiles.
                each_neighbour(r->x(), r->y(), [&](std::int32_t nx, std::int32_t ny) {
                    const TILE& nt = tile_of(c, nx, ny);
                    const std::int32_t k = nt.control_id();
                    if (k >= 1 && k <= 6 && mobilized(c, nt.country_id()) && k != rt.control_id() &&
                        game.enemy_tile(rt, nt.country_id()) && counted->item_at(nx, ny) == 0) {
                        ++count[k];
                        counted->put_at(-1, nx, ny);
                    }
                });
            }
            // Only a strictly greater count replaces the best, so ties go to the lower id: counts
            // of 3 for 2 and 3 for 4 give winner 2. With no counts the winner stays 0 and nothing
            // changes.
            std::int32_t winner = 0, best = 0;
            for (std::int32_t k = 1; k <= 6; ++k)
                if (count[k] > best) {
                    best = count[k];
                    winner = k;
                }
            for (const auto& r : region) {
                const TILE& rt = tile_of(c, r->x(), r->y());
                if (winner == 0 || rt.control_id() == winner) continue;
                // A tile whose owner has not surrendered and shares the winner's alignment goes to
                // the owner's parent_id, any other to the winner; tile control and auxiliary
                // control get the same value.
                const COUNTRY& owner = *c.country_array()->item(rt.country_id());
                const std::int32_t next =
                    !owner.surrendered() && owner.alignment() == alignment(c, winner) ? owner.parent_id() : winner;
                game.set_new_tile_control(*r, next);
                game.set_auxilary_control_id(*r, next);
            }
        }
    return values;
}

// ---- Initial resource strength ----------------------------------------------------

inline void resource_strength_flood(GAME& game, const MAP_POSITION& source, std::int32_t j,
                                    const PositionList& events, const Ref<IntegerMap>& connected) {
    // Floods from source under major j's rules and sets the strength of each resource reached that
    // is not yet in connected, then marks it there; the caller shares connected across all floods
    // of one major. Afterwards, resources that count for j but are still unconnected get a fixed
    // strength.
    CAMPAIGN& c = *game.campaign();
    const std::int32_t w = game.map_width(), h = game.map_height();
    auto visited = IntegerMap::make(w, h);
    auto resource_of = [&](std::int32_t x, std::int32_t y) {
        return dynamic_cast<RESOURCE*>(c.resource_map()->item_at(x, y).get());
    };
    // Resource ids 0 to 5 select resource list entries 1 to 6; any other id uses entry 7.
    auto kind = [](std::int32_t id) { return id >= 0 && id <= 5 ? id + 1 : 7; };
    std::deque<Ref<MAP_POSITION>> queue{MAP_POSITION::make(source.x(), source.y())};
    while (!queue.empty()) {
        auto q = queue.front();
        queue.pop_front();
        visited->put_at(1, q->x(), q->y());
        const TILE& t = tile_of(c, q->x(), q->y());
        RESOURCE* r = resource_of(q->x(), q->y());
        // Resource id 6 never gets a strength here, and resources at event positions keep theirs.
        if (r && r->id() != 6 && connected->item_at(q->x(), q->y()) == 0 && !events.has(q)) {
            const std::int32_t o = t.country_id(), k = t.control_id();
            const bool annexed = o != 0 && c.country_array()->item(o)->annexed();
            // A resource is own when owner and controller share an alignment, or when the owner is
            // annexed and occupied by the controller.
            const bool own = alignment(c, o) == alignment(c, k) ||
                             (annexed && c.country_array()->item(o)->occupier_id() == k);
            const std::int32_t m = c.resource_list()->i_th(kind(r->id()))->max_strength();
            std::int32_t strength = m;
            if (!own) {
                // m times efficiency is formed in 32-bit integers before the division. With
                // efficiency 50, m 5 gives floor(2.5) + 1 = 3, and m 9 gives 4.5, which std::round
                // takes to 5.
                const double quotient = static_cast<double>(m * efficiency(c, o)) / 100.0;
                strength = m == 5 ? static_cast<std::int32_t>(std::floor(quotient)) + 1
                                  : static_cast<std::int32_t>(std::round(quotient));
            }
            r->set_strength(strength);
            connected->put_at(1, q->x(), q->y());
        }
        for (int d : grid::straight_first) {
            const auto o = grid::offset(q->x(), d);
            const std::int32_t nx = q->x() + o.dx, ny = q->y() + o.dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            // With rail resource supply, a step enters only a tile holding a resource of id 0 or
            // one whose rail-map terrain has the edge_id bit for opposite(d), the direction back
            // to q.
            if (c.rail_resource_supply()) {
                RESOURCE* port = resource_of(nx, ny);
                auto* rail = dynamic_cast<TERRAIN*>(c.rail_map()->item_at(nx, ny).get());
                if (!(port && port->id() == 0) && !(rail && ((rail->edge_id() >> grid::opposite(d)) & 1))) continue;
            }
            auto n = MAP_POSITION::make(nx, ny);
            if (game.queueable_resource_strength_tile(j, *q, *n, *visited)) {
                visited->put_at(1, nx, ny);
                queue.push_back(n);
            }
        }
    }
    // This pass runs after every flood, so a strength given here is replaced if a later flood for
    // the same major connects the resource.
    for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = 0; y < h; ++y) {
            RESOURCE* r = resource_of(x, y);
            if (!r || r->id() == 6 || connected->item_at(x, y) != 0) continue;
            const TILE& t = tile_of(c, x, y);
            bool counts = t.control_id() == j;
            // A tile controlled by 7 still counts for j when its owner has alignment 1 with
            // axis_parent_id j, or alignment 2 with allied_parent_id j.
            if (!counts && t.control_id() == 7 && t.country_id() != 0) {
                const COUNTRY& o = *c.country_array()->item(t.country_id());
                counts = (o.alignment() == 1 && o.axis_parent_id() == j) ||
                         (o.alignment() == 2 && o.allied_parent_id() == j);
            }
            if (!counts || events.has(MAP_POSITION::make(x, y))) continue;
            std::int32_t strength = 5;
            // Strength 5 unless the controller is not 7 and differs in alignment from the owner;
            // then floor(5 × efficiency / 100) + 1, so efficiency 60 gives 4.
            if (t.control_id() != 7 && alignment(c, t.country_id()) != alignment(c, t.control_id()))
                strength = static_cast<std::int32_t>(std::floor((5 * efficiency(c, t.country_id())) / 100.0)) + 1;
            r->set_strength(strength);
        }
}

// Changes the resource strengths as the side's pass does and answers the
// connected resource map of the last major.
inline Ref<IntegerMap> resource_strength(GAME& game, std::int32_t side) {
    // Event positions are gathered once: the positions listed by every flagged resource event
    // whose date is not earlier than the campaign date.
    CAMPAIGN& c = *game.campaign();
    const std::int32_t w = game.map_width(), h = game.map_height();
    auto events = PositionList::make();
    events->compare_objects();
    for (const auto& e : c.resource_event_list()->items())
        if (e->flag() && !(e->date()->ordered_compact_date() < c.date()->ordered_compact_date()))
            for (const auto& item : e->list()->items())
                if (auto p = ref_cast<MAP_POSITION>(item)) events->extend(p);
    Ref<IntegerMap> connected;
    for (std::int32_t j = 1; j <= 6; ++j) {
        const COUNTRY& major = *c.country_array()->item(j);
        // Every resource a major on the side controls is reset to 0 first, so one that no pass
        // sets, such as one at an event position, ends at 0.
        if (major.alignment() == side)
            for (std::int32_t x = 0; x < w; ++x)
                for (std::int32_t y = 0; y < h; ++y)
                    if (auto* r = dynamic_cast<RESOURCE*>(c.resource_map()->item_at(x, y).get());
                        r && tile_of(c, x, y).control_id() == j)
                        r->set_strength(0);
        // Remade for every major, including those on the other side, so the map answered is major
        // 6's, and it stays all 0 when major 6 is not on the side.
        connected = IntegerMap::make(w, h);
        if (major.alignment() != side) continue;
        Ref<MAP_POSITION> capital = major.capitals_list()->is_empty() ? nullptr : major.capitals_list()->first();
        auto run = [&](const Ref<MAP_POSITION>& p) {
            // A centre whose tile occupied_tile reports is not flooded from.
            if (!game.occupied_tile(tile_of(c, p->x(), p->y())))
                resource_strength_flood(game, *p, j, *events, connected);
        };
        // Seeds run in order: the first capital, industrial centres other than it, then supply
        // centres that are neither the capital nor an industrial centre. As connected is shared,
        // the earliest flood to reach a resource sets its strength.
        if (capital) run(capital);
        for (const auto& p : major.industrial_centers_list()->items())
            if (!(capital && same(*p, *capital))) run(p);
        for (const auto& p : major.supply_centers_list()->items()) {
            bool repeats = capital && same(*p, *capital);
            for (const auto& q : major.industrial_centers_list()->items()) repeats = repeats || same(*p, *q);
            if (!repeats) run(p);
        }
    }
    return connected;
}

}  // namespace engine_test::literal
