// Convoy paths: the search over the sea that lays one leg of a convoy route,
// the walk back along its edges, and its two step tests.
//
// The search queues a step only when it brings the convoy strictly nearer to
// the end on the grid, ordered by the movement cost of the single tile
// entered (the first queued first among equal costs); steps that lead no
// nearer wait in a first-in first-out pending list that is served only when
// the queue has run dry. Every take-up appends an edge (predecessor, tile,
// accumulated cost).
#include <algorithm>
#include <queue>

#include "engine/grid.hpp"
#include "engine/guard.hpp"
#include "engine/snapshot.hpp"

namespace engine {

using namespace model;

namespace {

bool same(const MAP_POSITION& a, const MAP_POSITION& b) { return a.x() == b.x() && a.y() == b.y(); }

// The bounds of the search's neighbours: the map, and the top row of an even
// column is never entered by a North step.
bool convoy_neighbour(std::int32_t x, std::int32_t y, int direction, std::int32_t w, std::int32_t h,
                      std::int32_t& nx, std::int32_t& ny) {
    if (!grid::on_map_neighbour(x, y, direction, w, h, nx, ny)) return false;
    return !(direction == grid::north && !grid::is_odd(x) && ny < 1);
}

// A tile's movement cost as the search accumulates it: a negative cost
// counts as nothing, so that no way can cheapen itself without end.
std::int32_t step_cost(std::int32_t movement_cost) { return std::max(movement_cost, 0); }

}  // namespace

// ---- The step tests, as written ------------------------------------------------

bool GAME::queueable_naval_path_tile(std::int32_t movement_cost, const MAP_POSITION& from_position,
                                     const MAP_POSITION& to_position, const MAP_POSITION& end_position,
                                     const INTEGER_MAP& visited_map, const INTEGER_MAP& cost_map,
                                     const REAL_MAP& distance_map, bool avoid_enemy_resource,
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
                                    const MAP_POSITION& to_position, const INTEGER_MAP& visited_map,
                                    const INTEGER_MAP& cost_map, bool avoid_enemy_resource,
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
                step_cost(movement_cost);
            result = result && by_this_way < cost_map.item_at(to_position.x(), to_position.y());
        }
        return result;
    });
}

// ---- The search ---------------------------------------------------------------

Ref<EDGE_LIST> GAME::calculate_naval_convoy_path_list(const MAP_POSITION& start_position,
                                                      const MAP_POSITION& end_position) const {
    return guarded("calculate_naval_convoy_path_list", [&] {
        auto edges = EDGE_LIST::make();
        auto& edge_items = edges->items();
        const detail::TileSnapshot s = tile_snapshot();
        const std::int32_t w = map_width_, h = map_height_;
        const std::int32_t ex = end_position.x(), ey = end_position.y();
        const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);

        std::vector<std::uint8_t> visited(cells, 0), pending_flag(cells, 0);
        std::vector<std::int64_t> cost(cells, 0);
        std::vector<float> distance(cells, 0.0f);
        // The position object of a tile's current predecessor, as an index
        // into the positions taken up so far (-1: the start itself).
        std::vector<std::int32_t> from(cells, -1);
        std::vector<Ref<MAP_POSITION>> taken;

        struct Node {
            float distance;
            std::uint64_t order;
            std::uint32_t cell;
        };
        struct Later {
            bool operator()(const Node& a, const Node& b) const {
                return a.distance > b.distance || (a.distance == b.distance && a.order > b.order);
            }
        };
        std::priority_queue<Node, std::vector<Node>, Later> queue;
        std::uint64_t order = 0;
        std::vector<std::uint32_t> pending;
        std::size_t pending_head = 0;

        const auto start = MAP_POSITION::make(start_position.x(), start_position.y());
        auto index = [&](std::int32_t x, std::int32_t y) { return s.index(x, y); };
        if (on_map(start->x(), start->y()))
            distance[index(start->x(), start->y())] = grid::grid_distance(start->x(), start->y(), ex, ey);

        // The first take-up is the start, which the queue holds alone.
        bool first_take = true;
        for (;;) {
            std::int32_t cx, cy;
            if (first_take) {
                cx = start->x();
                cy = start->y();
            } else if (!queue.empty()) {
                const std::uint32_t c = queue.top().cell;
                queue.pop();
                cx = static_cast<std::int32_t>(c % static_cast<std::uint32_t>(w));
                cy = static_cast<std::int32_t>(c / static_cast<std::uint32_t>(w));
            } else if (pending_head < pending.size()) {
                const std::uint32_t c = pending[pending_head++];
                pending_flag[c] = 0;
                cx = static_cast<std::int32_t>(c % static_cast<std::uint32_t>(w));
                cy = static_cast<std::int32_t>(c / static_cast<std::uint32_t>(w));
            } else {
                break;  // the end cannot be reached: the list ends without it
            }
            if (!on_map(cx, cy)) {
                // Only the start can lie off the map; it has no neighbours to
                // look at.
                edge_items.push_back(MAP_EDGE::make(start, start, 0.0f));
                if (cx == ex && cy == ey) break;
                fail("the convoy search starts off the map");
            }
            const std::size_t c = index(cx, cy);
            visited[c] = 1;
            auto current = first_take ? start : MAP_POSITION::make(cx, cy);
            first_take = false;
            const Ref<MAP_POSITION>& predecessor = from[c] < 0 ? start : taken[static_cast<std::size_t>(from[c])];
            edge_items.push_back(MAP_EDGE::make(predecessor, current, static_cast<float>(cost[c])));
            taken.push_back(current);
            const std::int32_t current_number = static_cast<std::int32_t>(taken.size() - 1);
            if (cx == ex && cy == ey) break;

            for (int d : grid::diagonal_first) {
                std::int32_t nx, ny;
                if (!convoy_neighbour(cx, cy, d, w, h, nx, ny)) continue;
                const std::size_t n = index(nx, ny);
                const std::uint8_t t = s.type[n];
                if (t == detail::no_tile) tile_at(nx, ny);  // fails: no tile where one must be
                const std::int64_t step = step_cost(s.movement_cost[n]);
                bool open = t == 2 || (t == 3 && s.control[n] != 7);
                if (s.type[c] == 2 && t != 1 && grid::naval_step_blocked(s.edge[n], d)) open = false;
                if (visited[n] && !(cost[c] + step < cost[n])) open = false;
                if (!open) continue;
                const float remaining = grid::grid_distance(nx, ny, ex, ey);
                if (remaining < distance[c]) {
                    queue.push(Node{static_cast<float>(step), order++, static_cast<std::uint32_t>(n)});
                } else if (!pending_flag[n]) {
                    pending_flag[n] = 1;
                    pending.push_back(static_cast<std::uint32_t>(n));
                }
                visited[n] = 1;
                cost[n] = cost[c] + step;
                distance[n] = remaining;
                from[n] = current_number;
            }
        }
        note_edit();
        return edges;
    });
}

// ---- The walk back --------------------------------------------------------------

std::int32_t GAME::return_edge_list_index(EDGE_LIST& edge_list, const MAP_POSITION& position) const {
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

Ref<POSITION_LIST> GAME::calculate_shortest_path(const MAP_POSITION& start_position,
                                                 const MAP_POSITION& end_position, EDGE_LIST& edge_list) const {
    return guarded("calculate_shortest_path", [&] {
        const auto& items = edge_list.items();
        // The first edge that leads to each position: on the map by a grid,
        // elsewhere by a search of the list.
        const std::int32_t w = map_width_;
        std::vector<std::int32_t> first(static_cast<std::size_t>(w) * static_cast<std::size_t>(map_height_), 0);
        for (std::size_t i = items.size(); i-- > 0;) {
            const auto& edge = items[i];
            if (!edge || !edge->node2()) continue;
            const std::int32_t x = edge->node2()->x(), y = edge->node2()->y();
            if (on_map(x, y))
                first[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                    static_cast<std::int32_t>(i + 1);
        }
        auto index_of = [&](const MAP_POSITION& p) -> std::int32_t {
            if (on_map(p.x(), p.y()))
                return first[static_cast<std::size_t>(p.y()) * static_cast<std::size_t>(w) +
                             static_cast<std::size_t>(p.x())];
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
