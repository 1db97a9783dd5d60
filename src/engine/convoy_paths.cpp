// Convoy paths: the search over the sea that lays one leg of a convoy route,
// the walk back along its edges, and its two step tests.
//
// The search queues a step only when it brings the convoy strictly nearer to
// the end on the grid, ordered by the movement cost of the single tile
// entered (the first queued first among equal costs); steps that lead no
// nearer wait in a first-in first-out pending list that is served only when
// the queue has run dry. Every take-up appends an edge (predecessor, tile,
// accumulated cost).
//
// The search reads the tiles from the reading it shares with the connection
// maps, keeps what it finds in that reading's cells under its own number (a
// new search needs no clearing), records its take-ups as numbers in storage
// kept from one search to the next, and makes the list's objects at the end.
#include <algorithm>
#include <limits>
#include <type_traits>

#include "engine/grid.hpp"
#include "engine/guard.hpp"
#include "engine/work_data.hpp"
#include "model/object_arena.hpp"

namespace engine {

using namespace model;

namespace {

bool same(const MAP_POSITION& a, const MAP_POSITION& b) { return a.x() == b.x() && a.y() == b.y(); }

}  // namespace

// ---- The step tests, as written ------------------------------------------------

bool GAME::queueable_naval_path_tile(std::int32_t movement_cost, const MAP_POSITION& from_position,
                                     const MAP_POSITION& to_position, const MAP_POSITION& end_position,
                                     const IntegerMap& visited_map, const IntegerMap& cost_map,
                                     const RealMap& distance_map, bool avoid_enemy_resource,
                                     bool avoid_enemy_land_units, bool avoid_enemy_naval_units,
                                     bool avoid_friendly_unit) const {
    return guarded("queueable_naval_path_tile", [&] {
        bool result = listable_naval_path_tile(movement_cost, from_position, to_position, visited_map, cost_map,
                                               avoid_enemy_resource, avoid_enemy_land_units,
                                               avoid_enemy_naval_units, avoid_friendly_unit);
        return result && calculate_distance_between_positions(to_position, end_position) <
                             distance_map.item_at(from_position.x(), from_position.y());
    });
}

bool GAME::listable_naval_path_tile(std::int32_t movement_cost, const MAP_POSITION& from_position,
                                    const MAP_POSITION& to_position, const IntegerMap& visited_map,
                                    const IntegerMap& cost_map, bool avoid_enemy_resource,
                                    bool avoid_enemy_land_units, bool avoid_enemy_naval_units,
                                    bool avoid_friendly_unit) const {
    return guarded("listable_naval_path_tile", [&] {
        const TILE& to = tile_at(to_position.x(), to_position.y());
        const UNIT* unit = unit_at(to_position.x(), to_position.y());
        bool result = to.type_id() == 2 || (to.type_id() == 3 && to.control_id() != 7);
        if (tile_at(from_position.x(), from_position.y()).type_id() == 2 && to.type_id() != 1 &&
            grid::naval_step_blocked(static_cast<std::uint32_t>(to.edge_id()),
                                     grid::direction_to(from_position.x(), from_position.y(), to_position.x(),
                                                        to_position.y())))
            result = false;
        if (avoid_enemy_resource && adjacent_resource(to_position, 2, true, false)) result = false;
        if (avoid_enemy_land_units && adjacent_units(1, to_position, 2, 1, 0, true, false, false)) result = false;
        if (avoid_enemy_naval_units && adjacent_units(1, to_position, 2, 2, 0, true, false, false)) result = false;
        if (avoid_friendly_unit && unit && friendly_unit(*unit)) result = false;
        if (visited_map.item_at(to_position.x(), to_position.y()) != 0) {
            const std::int64_t by_this_way =
                static_cast<std::int64_t>(cost_map.item_at(from_position.x(), from_position.y())) +
                detail::convoy_step_cost(movement_cost);
            result = result && by_this_way < cost_map.item_at(to_position.x(), to_position.y());
        }
        return result;
    });
}

// ---- The search ---------------------------------------------------------------

void GAME::search_naval_convoy_path(const MAP_POSITION& start_position, const MAP_POSITION& end_position) const {
    const std::int32_t w = map_width_, h = map_height_;
    const std::int32_t sx = start_position.x(), sy = start_position.y();
    const std::int32_t ex = end_position.x(), ey = end_position.y();
    const auto& tiles = the_campaign().tile_map();
    if (!tiles) fail("the campaign has no tile map");
    if (tiles->width() < w || tiles->height() < h) fail("the tile map is smaller than the engine's map");
    using Scratch = detail::ConvoyScratch;
    const detail::ConvoyGrid layout(w, h);
    Scratch& scratch = work_->convoy;

    // The steps in visiting order for an even and an odd column: the
    // coordinate change, the change of the cell's place and the
    // direction's bit. North from row 1 of an even column is never taken
    // (row 0 of an even column is entered only diagonally).
    struct Step {
        std::int32_t dx, dy;
        std::ptrdiff_t offset;
        std::uint8_t bit;
    };
    Step steps[2][8];
    constexpr int north_step = 4;
    static_assert(grid::diagonal_first[north_step] == grid::north);
    for (int k = 0; k < 8; ++k) {
        const int d = grid::diagonal_first[static_cast<std::size_t>(k)];
        for (int parity = 0; parity < 2; ++parity) {
            const grid::Offset o = parity ? grid::odd_offsets[static_cast<std::size_t>(d)]
                                          : grid::even_offsets[static_cast<std::size_t>(d)];
            steps[parity][k] = Step{o.dx, o.dy, static_cast<std::ptrdiff_t>(o.dy) * layout.stride + o.dx,
                                    static_cast<std::uint8_t>(1u << d)};
        }
    }

    // The search over cells of one size; false when a cost outgrows them
    // (the search is then run again on wider ones).
    auto search = [&](auto& grid) -> bool {
        using Tile = typename std::remove_reference_t<decltype(grid)>::Tile;
        using Tag = decltype(Tile::tag);
        Tile* sea = grid.cells.data();
        const std::uint32_t number = scratch.begin(grid);
        // A cell is touched when the current search has reached it; what
        // it found there holds only then.
        auto touched = [number](const Tile& cell) { return static_cast<std::uint32_t>(cell.tag >> 2) == number; };
        auto touch = [number](Tile& cell) {
            cell.cost = 0;
            cell.tag = static_cast<Tag>(number << 2);
        };

        // The search records its take-ups as numbers; the edge list is
        // made from them at the end. The first take-up is the start, which
        // the queue holds alone. A cell's distance to the end is that of
        // its position, counted in whole steps.
        std::vector<Scratch::Edge>& taken = scratch.edges;
        std::size_t pending_head = 0;
        // The cells of a position some places ahead in the queue or the
        // pending list, and its neighbours', are fetched while this one is
        // looked at.
        constexpr std::size_t look_ahead = 16;
        auto fetch_ahead = [&](const detail::ConvoyStep& ahead) {
            const std::size_t i = layout.index(ahead.x, ahead.y);
            __builtin_prefetch(sea + i - layout.stride);
            __builtin_prefetch(sea + i);
            __builtin_prefetch(sea + i + layout.stride);
            __builtin_prefetch(scratch.reach.data() + i);
        };
        bool first_take = true;
        for (;;) {
            std::int32_t cx, cy;
            if (first_take) {
                cx = sx;
                cy = sy;
            } else if (!scratch.queue.empty()) {
                if (const detail::ConvoyStep* ahead = scratch.queue.peek(look_ahead)) fetch_ahead(*ahead);
                const detail::ConvoyStep next = scratch.queue.pop();
                cx = next.x;
                cy = next.y;
            } else if (pending_head < scratch.pending.size()) {
                cx = scratch.pending[pending_head].x;
                cy = scratch.pending[pending_head].y;
                ++pending_head;
                if (pending_head + look_ahead < scratch.pending.size())
                    fetch_ahead(scratch.pending[pending_head + look_ahead]);
                sea[layout.index(cx, cy)].tag &= static_cast<Tag>(~Tile::waiting);
            } else {
                break;  // the end cannot be reached: the list ends without it
            }
            first_take = false;
            if (cx < 0 || cy < 0 || cx >= w || cy >= h) {
                // Only the start can lie off the map; it has no neighbours
                // to look at.
                taken.push_back({-1, 0, 0, 0.0f});
                if (cx == ex && cy == ey) break;
                fail("the convoy search starts off the map");
            }
            const std::size_t c = layout.index(cx, cy);
            Tile& here = sea[c];
            // Every position taken up was reached by this search, but the
            // start, which has no predecessor.
            Scratch::Reach& reach = scratch.reach[c];
            if (!touched(here)) {
                touch(here);
                reach = {-1, 0};
            }
            here.tag |= Tile::visited;
            taken.push_back({reach.from, cx, cy, static_cast<float>(here.cost)});
            if (reach.first == 0) reach.first = static_cast<std::int32_t>(taken.size());
            if (cx == ex && cy == ey) break;

            const std::int32_t current_number = static_cast<std::int32_t>(taken.size() - 1);
            // Steps out of water face the coastline of the tile entered.
            const std::uint8_t coast = (here.info & Tile::water) ? 0xFF : 0;
            const std::int64_t cost_here = here.cost;
            const std::int64_t distance_here = grid::counted_grid_steps(cx, cy, ex, ey);
            const Step* step = steps[cx & 1];
            const int closed_step = (cx & 1) == 0 && cy == 1 ? north_step : 8;
            for (int k = 0; k < 8; ++k) {
                if (k == closed_step) continue;
                const std::size_t n = c + static_cast<std::size_t>(step[k].offset);
                Tile& there = sea[n];
                if (!(there.info & Tile::open)) {
                    // Off the map a cell is closed; on it a missing tile
                    // fails as reading it does.
                    if (there.info & Tile::missing) tile_at(cx + step[k].dx, cy + step[k].dy);
                    continue;
                }
                if (there.mask & coast & step[k].bit) continue;
                const std::int64_t reached = cost_here + there.step;
                if constexpr (Tile::largest_cost < std::numeric_limits<std::int64_t>::max())
                    if (reached > Tile::largest_cost) return false;
                const bool fresh = !touched(there);
                if (fresh) {
                    touch(there);
                } else if ((there.tag & Tile::visited) && !(reached < there.cost)) {
                    continue;
                }
                const std::int32_t nx = cx + step[k].dx, ny = cy + step[k].dy;
                if (grid::counted_grid_steps(nx, ny, ex, ey) < distance_here) {
                    scratch.queue.push(there.step, detail::ConvoyStep{nx, ny});
                } else if (!(there.tag & Tile::waiting)) {
                    there.tag |= Tile::waiting;
                    scratch.pending.push_back({nx, ny});
                }
                there.tag |= Tile::visited;
                there.cost = static_cast<decltype(Tile::cost)>(reached);
                Scratch::Reach& reach_there = scratch.reach[n];
                reach_there.from = current_number;
                if (fresh) reach_there.first = 0;
            }
        }
        return true;
    };
    auto* compact = compact_convoy_cells();
    if (!compact || !search(*compact)) search(wide_convoy_cells());
}

Ref<EdgeList> GAME::calculate_naval_convoy_path_list(const MAP_POSITION& start_position,
                                                      const MAP_POSITION& end_position) const {
    return guarded("calculate_naval_convoy_path_list", [&] {
        const detail::OwnEditsOnly own_edits(work_->reading);
        search_naval_convoy_path(start_position, end_position);
        const std::int32_t sx = start_position.x(), sy = start_position.y();
        using Scratch = detail::ConvoyScratch;
        Scratch& scratch = work_->convoy;
        const std::vector<Scratch::Edge>& taken = scratch.edges;

        // One position object per take-up (the start's is the first); each
        // edge leads from its predecessor's object to its own, which the
        // edges keep alive: the scratch only points at them. They are made
        // as a batch, each edge beside its position, and go with the list.
        auto edges = EdgeList::make();
        const model::ObjectBatch batch;
        // A new list belongs to no tracked graph yet: its items are filled at once.
        std::vector<model::Ref<model::MAP_EDGE>>& edge_items = edges->items();
        edge_items.reserve(taken.size());
        std::vector<MAP_POSITION*>& positions = scratch.positions;
        positions.clear();
        positions.reserve(taken.size());
        const auto start = MAP_POSITION::make(sx, sy);
        for (std::size_t i = 0; i < taken.size(); ++i) {
            const Scratch::Edge& edge = taken[i];
            auto current = i == 0 ? start : MAP_POSITION::make(edge.x, edge.y);
            MAP_POSITION* reached = current.get();
            edge_items.push_back(MAP_EDGE::make(
                edge.from < 0 ? start : Ref<MAP_POSITION>(positions[static_cast<std::size_t>(edge.from)]),
                std::move(current), edge.weight));
            positions.push_back(reached);
        }
        positions.clear();

        note_edit();
        return edges;
    });
}

// ---- The leg without its edge list -----------------------------------------------

Ref<PositionList> GAME::calculate_naval_convoy_leg(const MAP_POSITION& start_position,
                                                   const MAP_POSITION& end_position) const {
    return guarded("calculate_naval_convoy_leg", [&] {
        const detail::OwnEditsOnly own_edits(work_->reading);
        search_naval_convoy_path(start_position, end_position);
        detail::ConvoyScratch& scratch = work_->convoy;
        const std::vector<detail::ConvoyScratch::Edge>& taken = scratch.edges;
        // The walk back of calculate_shortest_path over the take-ups as the
        // edge list would carry them: take-up i leads to its own position
        // (the first, to the start) from its predecessor's (the start, for
        // none).
        struct Spot {
            std::int32_t x, y;
            bool operator==(const Spot&) const = default;
        };
        const Spot start{start_position.x(), start_position.y()};
        auto reached = [&](std::size_t i) { return i == 0 ? start : Spot{taken[i].x, taken[i].y}; };
        auto predecessor = [&](std::size_t i) {
            return taken[i].from < 0 ? start : reached(static_cast<std::size_t>(taken[i].from));
        };
        const std::int32_t w = map_width_, h = map_height_;
        auto inside = [w, h](const Spot& p) { return p.x >= 0 && p.y >= 0 && p.x < w && p.y < h; };
        const detail::ConvoyGrid layout(w, h);
        // The first take-up that reaches a position, from 1 (0: none). On the
        // map the search noted it in the cell; a note left by an earlier
        // search names a take-up of another position, or none.
        auto index_of = [&](const Spot& p) -> std::int32_t {
            if (inside(p)) {
                const std::int32_t first = scratch.reach[layout.index(p.x, p.y)].first;
                return first > 0 && static_cast<std::size_t>(first) <= taken.size() &&
                               reached(static_cast<std::size_t>(first - 1)) == p
                           ? first
                           : 0;
            }
            for (std::size_t i = 0; i < taken.size(); ++i)
                if (reached(i) == p) return static_cast<std::int32_t>(i + 1);
            return 0;
        };

        auto path = new_position_list();
        std::vector<Spot> backward{{end_position.x(), end_position.y()}};
        std::int32_t found = index_of(backward.front());
        std::size_t steps = 0;
        while (found != 0) {
            const Spot p = predecessor(static_cast<std::size_t>(found - 1));
            if (p == start) {
                backward.push_back(start);
                for (auto it = backward.rbegin(); it != backward.rend(); ++it) path->extend(MAP_POSITION::make(it->x, it->y));
                return path;
            }
            if (++steps > taken.size()) break;
            backward.push_back(p);
            found = index_of(p);
        }
        return path;
    });
}

// ---- The walk back --------------------------------------------------------------

std::int32_t GAME::return_edge_list_index(EdgeList& edge_list, const MAP_POSITION& position) const {
    return guarded("return_edge_list_index", [&] {
        const auto& items = edge_list.items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& edge = items[i];
            if (edge && edge->node2() && same(*edge->node2(), position)) {
                edge_list.go_i_th(static_cast<std::int32_t>(i + 2));
                return static_cast<std::int32_t>(i + 1);
            }
        }
        edge_list.go_i_th(edge_list.count() + 1);
        return 0;
    });
}

Ref<PositionList> GAME::calculate_shortest_path(const MAP_POSITION& start_position,
                                                 const MAP_POSITION& end_position, EdgeList& edge_list) const {
    return guarded("calculate_shortest_path", [&] {
        const detail::OwnEditsOnly own_edits(work_->reading);
        const auto& items = edge_list.items();
        // The first edge that leads to each position: on the map by a grid,
        // elsewhere by a search of the list.
        const std::int32_t w = map_width_, h = map_height_;
        auto inside = [w, h](std::int32_t x, std::int32_t y) { return x >= 0 && y >= 0 && x < w && y < h; };
        detail::ConvoyScratch& scratch = work_->convoy;
        const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(map_height_);
        scratch.begin_walk(cells);
        for (std::size_t i = items.size(); i-- > 0;) {
            const auto& edge = items[i];
            if (!edge || !edge->node2()) continue;
            const std::int32_t x = edge->node2()->x(), y = edge->node2()->y();
            if (inside(x, y))
                scratch.first_edges[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                    static_cast<std::size_t>(x)] = {scratch.walk, static_cast<std::int32_t>(i + 1)};
        }
        auto index_of = [&](const MAP_POSITION& p) -> std::int32_t {
            if (inside(p.x(), p.y())) {
                const auto& first = scratch.first_edges[static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(w) +
                                                        static_cast<std::size_t>(p.x())];
                return first.walk == scratch.walk ? first.edge : 0;
            }
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i] && items[i]->node2() && same(*items[i]->node2(), p))
                    return static_cast<std::int32_t>(i + 1);
            return 0;
        };

        auto path = new_position_list();
        std::vector<Ref<MAP_POSITION>> backward{MAP_POSITION::make(end_position.x(), end_position.y())};
        std::int32_t found = index_of(end_position);
        // A position without an edge leads nowhere: there is no way back,
        // and the leg is empty. So is a walk that would never end.
        std::size_t steps = 0;
        while (found != 0) {
            const auto& p = items[static_cast<std::size_t>(found - 1)]->node1();
            if (!p) fail("an edge without a predecessor");
            edge_list.go_i_th(std::min(found + 1, edge_list.count() + 1));
            if (same(*p, start_position)) {
                backward.push_back(MAP_POSITION::make(start_position.x(), start_position.y()));
                for (auto it = backward.rbegin(); it != backward.rend(); ++it) path->extend(*it);
                return path;
            }
            if (++steps > items.size()) break;
            backward.push_back(MAP_POSITION::make(p->x(), p->y()));
            found = index_of(*p);
        }
        edge_list.go_i_th(edge_list.count() + 1);
        return path;
    });
}

}  // namespace engine
