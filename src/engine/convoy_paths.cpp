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

struct Cell {
    std::int32_t x, y;
};

// The queue of the search: hands out the smallest key first and, among equal
// keys, the one queued first. The keys are the movement costs of single
// tiles, small whole numbers, which go into first-in first-out buckets; a key
// too large for them goes to an ordered heap (compared in single precision,
// the order of the queue's real keys).
class StepQueue {
public:
    bool empty() const { return size_ == 0; }

    void push(std::int32_t key, Cell cell) {
        ++size_;
        if (key < bucket_count) {
            buckets_[static_cast<std::size_t>(key)].push_back(cell);
            lowest_ = std::min(lowest_, key);
        } else {
            large_.push(Large{static_cast<float>(key), order_++, cell});
        }
    }

    Cell pop() {
        --size_;
        while (lowest_ < bucket_count) {
            auto& bucket = buckets_[static_cast<std::size_t>(lowest_)];
            std::size_t& head = heads_[static_cast<std::size_t>(lowest_)];
            if (head < bucket.size()) {
                const Cell cell = bucket[head++];
                if (head == bucket.size()) {
                    bucket.clear();
                    head = 0;
                }
                return cell;
            }
            ++lowest_;
        }
        const Cell cell = large_.top().cell;
        large_.pop();
        return cell;
    }

private:
    static constexpr std::int32_t bucket_count = 256;
    struct Large {
        float key;
        std::uint64_t order;
        Cell cell;
    };
    struct Later {
        bool operator()(const Large& a, const Large& b) const {
            return a.key > b.key || (a.key == b.key && a.order > b.order);
        }
    };
    std::vector<std::vector<Cell>> buckets_ = std::vector<std::vector<Cell>>(bucket_count);
    std::vector<std::size_t> heads_ = std::vector<std::size_t>(bucket_count, 0);
    std::int32_t lowest_ = bucket_count;
    std::priority_queue<Large, std::vector<Large>, Later> large_;
    std::uint64_t order_ = 0;
    std::size_t size_ = 0;
};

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
                step_cost(movement_cost);
            result = result && by_this_way < cost_map.item_at(to_position.x(), to_position.y());
        }
        return result;
    });
}

// ---- The search ---------------------------------------------------------------

Ref<EdgeList> GAME::calculate_naval_convoy_path_list(const MAP_POSITION& start_position,
                                                      const MAP_POSITION& end_position) const {
    return guarded("calculate_naval_convoy_path_list", [&] {
        auto edges = EdgeList::make();
        auto& edge_items = edges->items();
        const std::int32_t w = map_width_, h = map_height_;
        const std::int32_t ex = end_position.x(), ey = end_position.y();
        const auto& tiles = the_campaign().tile_map();
        if (!tiles) fail("the campaign has no tile map");
        if (tiles->width() < w || tiles->height() < h) fail("the tile map is smaller than the engine's map");
        const auto& tile_items = tiles->items();
        const std::size_t tile_width = static_cast<std::size_t>(tiles->width());

        using Scratch = detail::ConvoyScratch;
        if (!convoy_scratch_) convoy_scratch_ = std::make_unique<Scratch>();
        Scratch& scratch = *convoy_scratch_;
        const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        scratch.info.assign(cells, 0);
        scratch.mask.assign(cells, 0);
        scratch.step.assign(cells, 0);
        scratch.flags.assign(cells, 0);
        scratch.cost.assign(cells, 0);
        scratch.distance.assign(cells, 0.0f);
        scratch.from.assign(cells, -1);
        const std::uint8_t* naval_step = grid::naval_step_table();
        const TypeInfo* tile_type = &TILE::type_info();
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
                const Object* object = tile_items[static_cast<std::size_t>(y) * tile_width + static_cast<std::size_t>(x)].get();
                const TILE* tile = object && &object->type() == tile_type ? static_cast<const TILE*>(object)
                                                                          : dynamic_cast<const TILE*>(object);
                if (!tile) {
                    scratch.info[i] = Scratch::missing;
                    continue;
                }
                const std::int32_t t = tile->type_id();
                std::uint8_t info = 0;
                if (t == 2 || (t == 3 && tile->control_id() != 7)) info |= Scratch::open;
                if (t == 2) info |= Scratch::water;
                scratch.info[i] = info;
                if (t != 1) scratch.mask[i] = naval_step[static_cast<std::uint32_t>(tile->edge_id()) & 0xFFFFu];
                scratch.step[i] = step_cost(tile->movement_cost());
            }
        auto index = [w](std::int32_t x, std::int32_t y) {
            return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
        };

        // The position objects taken up so far; a cell's predecessor is one
        // of them.
        std::vector<Ref<MAP_POSITION>>& taken = scratch.taken;
        taken.clear();
        struct Release {
            std::vector<Ref<MAP_POSITION>>& positions;
            ~Release() { positions.clear(); }
        } release{taken};
        StepQueue queue;
        std::vector<Cell> pending;
        std::size_t pending_head = 0;

        const auto start = MAP_POSITION::make(start_position.x(), start_position.y());
        if (on_map(start->x(), start->y()))
            scratch.distance[index(start->x(), start->y())] = grid::grid_distance(start->x(), start->y(), ex, ey);

        // The first take-up is the start, which the queue holds alone.
        bool first_take = true;
        for (;;) {
            std::int32_t cx, cy;
            if (first_take) {
                cx = start->x();
                cy = start->y();
            } else if (!queue.empty()) {
                const Cell next = queue.pop();
                cx = next.x;
                cy = next.y;
            } else if (pending_head < pending.size()) {
                cx = pending[pending_head].x;
                cy = pending[pending_head].y;
                ++pending_head;
                scratch.flags[index(cx, cy)] &= static_cast<std::uint8_t>(~Scratch::pending);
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
            scratch.flags[c] |= Scratch::visited;
            auto current = first_take ? start : MAP_POSITION::make(cx, cy);
            first_take = false;
            const std::int32_t from = scratch.from[c];
            const Ref<MAP_POSITION>& predecessor = from < 0 ? start : taken[static_cast<std::size_t>(from)];
            edge_items.push_back(MAP_EDGE::make(predecessor, current, static_cast<float>(scratch.cost[c])));
            taken.push_back(current);
            const std::int32_t current_number = static_cast<std::int32_t>(taken.size() - 1);
            if (cx == ex && cy == ey) break;

            const bool from_water = (scratch.info[c] & Scratch::water) != 0;
            const std::int64_t cost_here = scratch.cost[c];
            const float distance_here = scratch.distance[c];
            for (int d : grid::diagonal_first) {
                std::int32_t nx, ny;
                if (!convoy_neighbour(cx, cy, d, w, h, nx, ny)) continue;
                const std::size_t n = index(nx, ny);
                const std::uint8_t info = scratch.info[n];
                if (info & Scratch::missing) tile_at(nx, ny);  // fails: no tile where one must be
                if (!(info & Scratch::open)) continue;
                if (from_water && ((scratch.mask[n] >> d) & 1u)) continue;
                const std::int64_t reached = cost_here + scratch.step[n];
                if ((scratch.flags[n] & Scratch::visited) && !(reached < scratch.cost[n])) continue;
                const float remaining = grid::grid_distance(nx, ny, ex, ey);
                if (remaining < distance_here) {
                    queue.push(scratch.step[n], Cell{nx, ny});
                } else if (!(scratch.flags[n] & Scratch::pending)) {
                    scratch.flags[n] |= Scratch::pending;
                    pending.push_back({nx, ny});
                }
                scratch.flags[n] |= Scratch::visited;
                scratch.cost[n] = reached;
                scratch.distance[n] = remaining;
                scratch.from[n] = current_number;
            }
        }
        note_edit();
        return edges;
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
        const auto& items = edge_list.items();
        // The first edge that leads to each position: on the map by a grid,
        // elsewhere by a search of the list.
        const std::int32_t w = map_width_;
        if (!convoy_scratch_) convoy_scratch_ = std::make_unique<detail::ConvoyScratch>();
        std::vector<std::int32_t>& first = convoy_scratch_->first_edge;
        first.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(map_height_), 0);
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
