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
// The leg alone needs no take-ups: each cell notes the direction of the step
// that reached it before it was first taken up, and the leg is walked back
// over those notes, so that the search writes into its cells only.
#include <algorithm>
#include <cstdlib>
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

void GAME::search_naval_convoy_path(const MAP_POSITION& start_position, const MAP_POSITION& end_position,
                                     bool record_take_ups) const {
    const std::int32_t w = map_width_, h = map_height_;
    const std::int32_t sx = start_position.x(), sy = start_position.y();
    const std::int32_t ex = end_position.x(), ey = end_position.y();
    const auto& tiles = the_campaign().tile_map();
    if (!tiles) fail("the campaign has no tile map");
    if (tiles->width() < w || tiles->height() < h) fail("the tile map is smaller than the engine's map");
    using Scratch = detail::ConvoyScratch;
    const detail::ConvoyGrid layout(w, h);
    Scratch& scratch = work_->convoy;

    // The steps in visiting order for an even and an odd column, each for a
    // take-up on land and on water. A step has its coordinate change (with
    // the rows counted in half tiles, as the grid distance counts them), the
    // change of the cell's place, what the target's tile bits and coastline
    // must give under `test` (`open`, and nothing the coastline blocks when
    // leaving water) and the direction as a cell notes the step that
    // reached it.
    struct Step {
        std::ptrdiff_t offset;
        std::int32_t dx, dy, dv;
        std::uint16_t test;
        std::uint8_t way;
    };
    constexpr std::uint16_t open_bit = detail::ConvoyCellBits::open;
    Step steps[2][2][8];
    for (int k = 0; k < 8; ++k) {
        const int d = grid::diagonal_first[static_cast<std::size_t>(k)];
        for (int parity = 0; parity < 2; ++parity) {
            const grid::Offset o = parity ? grid::odd_offsets[static_cast<std::size_t>(d)]
                                          : grid::even_offsets[static_cast<std::size_t>(d)];
            const std::int32_t dv = 2 * o.dy + (parity ? -(o.dx & 1) : (o.dx & 1));
            for (int water = 0; water < 2; ++water) {
                const auto test = static_cast<std::uint16_t>(open_bit | (water ? (1u << d) << 8 : 0u));
                steps[parity][water][k] = Step{static_cast<std::ptrdiff_t>(o.dy) * layout.stride + o.dx, o.dx, o.dy,
                                               dv, test, static_cast<std::uint8_t>(d << 4)};
            }
        }
    }
    // A start on a missing tile: the first step looked at from it reads the
    // tile entered and then the start's, and fails on the first missing one.
    auto start_on_missing_tile = [&](std::int32_t x, std::int32_t y) {
        for (const int d : grid::diagonal_first) {
            const grid::Offset o = grid::offset(x, d);
            const std::int32_t nx = x + o.dx, ny = y + o.dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (d == grid::north && (x & 1) == 0 && ny < 1) continue;
            tile_at(nx, ny);
            tile_at(x, y);
        }
    };
    // Half rows of a position, as the grid distance counts them.
    auto half_rows = [](std::int32_t x, std::int32_t y) { return 2 * static_cast<std::int64_t>(y) + (x & 1); };
    const std::int64_t end_half_rows = half_rows(ex, ey);
    // A step leads nearer when it shortens the grid distance to the end.
    // Below the distance's cap that is twice the distance, |column change| +
    // |half-row change|, which a step changes by its own. No step moves more
    // than two columns or two half rows, so what it does to either term
    // depends only on where the end lies clamped to two either way: the
    // steps that lead nearer, as bits in visiting order, for each column
    // parity and each of those 5 by 5 places, and each column's and half
    // row's part of the place. At the cap the capped distances are compared,
    // which only an end far off the map brings within reach.
    auto clamp2 = [](std::int64_t v) { return static_cast<int>(v < -2 ? -2 : (v > 2 ? 2 : v)); };
    std::uint8_t nearer_steps[2 * 25];
    for (int parity = 0; parity < 2; ++parity)
        for (int to_x = -2; to_x <= 2; ++to_x)
            for (int to_v = -2; to_v <= 2; ++to_v) {
                std::uint8_t bits = 0;
                for (int k = 0; k < 8; ++k) {
                    const Step& s = steps[parity][0][k];
                    if (std::abs(to_x - s.dx) + std::abs(to_v - s.dv) < std::abs(to_x) + std::abs(to_v))
                        bits = static_cast<std::uint8_t>(bits | 1u << k);
                }
                nearer_steps[parity * 25 + (to_x + 2) * 5 + to_v + 2] = bits;
            }
    auto farthest = [](std::int64_t to, std::int64_t last) {
        return std::max(to < 0 ? -to : to, to - last < 0 ? last - to : to - last);
    };
    const bool end_within_cap = w > 0 && h > 0 &&
                                farthest(ex, w - 1) + farthest(end_half_rows, 2 * std::int64_t{h} - 1) <
                                    2 * std::int64_t{16777215};
    if (end_within_cap) {
        scratch.column_nearness.resize(static_cast<std::size_t>(w));
        for (std::int32_t x = 0; x < w; ++x)
            scratch.column_nearness[static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>((x & 1) * 25 + (clamp2(std::int64_t{ex} - x) + 2) * 5);
        scratch.half_row_nearness.resize(2 * static_cast<std::size_t>(h));
        for (std::int32_t v = 0; v < 2 * h; ++v)
            scratch.half_row_nearness[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(clamp2(end_half_rows - v) + 2);
    }
    auto nearer_far = [&](std::int32_t cx, std::int32_t cy) -> std::uint32_t {
        std::uint32_t bits = 0;
        const std::int64_t here = grid::counted_grid_steps(cx, cy, ex, ey);
        for (int k = 0; k < 8; ++k) {
            const Step& s = steps[cx & 1][0][k];
            if (grid::counted_grid_steps(cx + s.dx, cy + s.dy, ex, ey) < here) bits |= 1u << k;
        }
        return bits;
    };

    // The leg from the cells a search without records left: from the end,
    // each cell's way leads to the position whose take-up reached it last
    // before its own first take-up, until the start. That predecessor was
    // taken up earlier, so the walk ends; the bound only guards the cells.
    auto walk_back = [&](auto& grid, auto touched) {
        using Tile = typename std::remove_reference_t<decltype(grid)>::Tile;
        std::vector<detail::ConvoyStep>& route = scratch.route;
        if (sx == ex && sy == ey) {
            route = {{ex, ey}, {sx, sy}};
            return;
        }
        // Only the start may lie off the map, so an end off it is never reached.
        if (ex < 0 || ey < 0 || ex >= w || ey >= h) return;
        std::int32_t x = ex, y = ey;
        route.push_back({x, y});
        for (std::size_t walked = 0; walked <= grid.cells.size(); ++walked) {
            const Tile& cell = grid.cells[layout.index(x, y)];
            if (!touched(cell) || !(cell.info() & Tile::taken)) break;
            const int d = (cell.info() & Tile::way_bits) >> Tile::way_shift;
            // Steps in a direction change the column alike from either
            // parity; the row change is the predecessor's column's.
            x -= grid::even_offsets[static_cast<std::size_t>(d)].dx;
            y -= grid::offset(x, d).dy;
            route.push_back({x, y});
            if (x == sx && y == sy) return;
        }
        route.clear();
    };

    // The search over cells of one size; false when a cost may outgrow them
    // (the search is then run again on wider ones, which gives the same
    // answer). With `record`, every take-up is recorded and each cell notes
    // its predecessor's take-up; without, the cells alone note the way that
    // first reached them, which is all the walk back asks, and the search
    // writes nothing else.
    auto search = [&](auto& grid, auto record) -> bool {
        using Tile = typename std::remove_reference_t<decltype(grid)>::Tile;
        using Cost = typename Tile::Cost;
        static_assert(Tile::way_shift == 4);
        constexpr bool records = decltype(record)::value;
        Tile* const sea = grid.cells.data();
        const std::uint32_t number = scratch.begin(grid);
        // What the loop reads, as its own values.
        const std::int32_t end_x = ex, end_y = ey;
        const std::ptrdiff_t stride = layout.stride;
        const Step* const step_table = &steps[0][0][0];
        const std::uint8_t* const nearer_table = nearer_steps;
        const std::uint8_t* const column_near = end_within_cap ? scratch.column_nearness.data() : nullptr;
        const std::uint8_t* const half_row_near = scratch.half_row_nearness.data();
        detail::ConvoyQueue& queue = scratch.queue;
        std::vector<detail::ConvoyStep>& pending = scratch.pending;
        // A cell is touched when the current search has reached it; what
        // it found there holds only then. A touched cell was reached: its
        // cost is that of the cheapest way found so far.
        auto touched = [number](const Tile& cell) { return cell.touched(number); };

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
            const std::size_t i = ahead.cell;
            __builtin_prefetch(sea + i - stride);
            __builtin_prefetch(sea + i);
            __builtin_prefetch(sea + i + stride);
            if constexpr (records) __builtin_prefetch(scratch.reach.data() + i);
        };
        bool first_take = true;
        for (;;) {
            detail::ConvoyStep next;
            const bool starting = first_take;
            if (starting) {
                next = {sx, sy};
            } else if (!queue.empty()) {
                if (const detail::ConvoyStep* ahead = queue.peek(look_ahead)) fetch_ahead(*ahead);
                next = queue.pop();
            } else if (pending_head < pending.size()) {
                next = pending[pending_head];
                ++pending_head;
                if (pending_head + look_ahead < pending.size()) fetch_ahead(pending[pending_head + look_ahead]);
                sea[next.cell].clear_waiting();
            } else {
                break;  // the end cannot be reached: the list ends without it
            }
            first_take = false;
            const std::int32_t cx = next.x, cy = next.y;
            if (starting) {
                if (cx < 0 || cy < 0 || cx >= w || cy >= h) {
                    // Only the start can lie off the map (the queue and the
                    // pending list hold cells of it); it has no neighbours
                    // to look at.
                    if constexpr (records) taken.push_back({-1, 0, 0, 0.0f});
                    if (cx == end_x && cy == end_y) break;
                    fail("the convoy search starts off the map");
                }
                next.cell = static_cast<std::uint32_t>(layout.index(cx, cy));
            }
            const std::size_t c = next.cell;
            Tile& here = sea[c];
            // Every position taken up was reached by this search, but the
            // start, which has no predecessor.
            const bool start_here = !touched(here);
            if (start_here) here.settle_start(number, here.info() & Tile::tile_bits);
            std::int32_t current_number = 0;
            if constexpr (records) {
                Scratch::Reach& reach = scratch.reach[c];
                if (start_here) reach = {-1, 0};
                taken.push_back({reach.from, cx, cy, static_cast<float>(here.cost())});
                if (reach.first == 0) reach.first = static_cast<std::int32_t>(taken.size());
                current_number = static_cast<std::int32_t>(taken.size() - 1);
            } else {
                here.set_info(here.info() | Tile::taken);
            }
            if (cx == end_x && cy == end_y) break;
            if (start_here && (here.info() & Tile::missing)) start_on_missing_tile(cx, cy);

            const Cost cost_here = here.cost();
            // No cost reached from here can outgrow the cells.
            if constexpr (Tile::largest_cost < std::numeric_limits<std::int64_t>::max())
                if (cost_here > Tile::largest_cost - Tile::largest_step) return false;
            const typename Tile::Probe way_here = Tile::probe(number, cost_here);
            const std::uint32_t nearer =
                column_near ? nearer_table[column_near[cx] + half_row_near[2 * cy + (cx & 1)]] : nearer_far(cx, cy);
            // The neighbours a way from here makes cheaper, as bits in
            // visiting order: those of a diagonal pair lie in the row above
            // and this one for an even column, in this one and the row below
            // for an odd one. North of row 1 of an even column lies row 0,
            // which that column enters only diagonally: the position itself
            // stands in for it, which no way from here makes cheaper.
            // Neighbours change only when taken, and no two are the same
            // cell, so the bits hold while the neighbours are taken in turn.
            const bool odd = cx & 1;
            const Tile* const centre = sea + c;
            const Tile* const upper = odd ? centre : centre - stride;
            const Tile* const lower = odd ? centre + stride : centre;
            const Tile* const north = !odd && cy == 1 ? centre : centre - stride;
            auto cheaper = [&](const Tile& t) { return static_cast<std::uint32_t>(t.cheaper(way_here)); };
            std::uint32_t candidates = cheaper(centre[-2]);
            candidates = 2 * candidates + cheaper(centre[stride]);
            candidates = 2 * candidates + cheaper(centre[2]);
            candidates = 2 * candidates + cheaper(*north);
            candidates = 2 * candidates + cheaper(upper[-1]);
            candidates = 2 * candidates + cheaper(lower[-1]);
            candidates = 2 * candidates + cheaper(lower[1]);
            candidates = 2 * candidates + cheaper(upper[1]);
            // Steps out of water face the coastline of the tile entered.
            const Step* const step = step_table + (odd ? 16 : 0) + ((here.info() & Tile::water) ? 8 : 0);
            while (candidates) {
                const int k = __builtin_ctz(candidates);
                candidates &= candidates - 1;
                const std::size_t n = c + static_cast<std::size_t>(step[k].offset);
                Tile& there = sea[n];
                const std::uint16_t bits = there.bits();
                if ((bits & step[k].test) != open_bit) {
                    // Off the map a cell is closed; on it a missing tile
                    // fails as reading it does.
                    if (bits & Tile::missing) tile_at(cx + step[k].dx, cy + step[k].dy);
                    continue;
                }
                const bool fresh = !touched(there);
                bool waiting = !fresh && there.waiting();
                const detail::ConvoyStep reached{cx + step[k].dx, cy + step[k].dy, static_cast<std::uint32_t>(n)};
                if (nearer & (1u << k)) {
                    queue.push(static_cast<std::int32_t>(there.step()), reached);
                } else if (!waiting) {
                    waiting = true;
                    pending.push_back(reached);
                }
                // A fresh cell holds nothing found; one taken up keeps its way.
                std::uint8_t info = static_cast<std::uint8_t>(fresh ? bits & Tile::tile_bits : bits);
                if constexpr (records) {
                    Scratch::Reach& reach_there = scratch.reach[n];
                    reach_there.from = current_number;
                    if (fresh) reach_there.first = 0;
                } else if (!(info & Tile::taken)) {
                    info = static_cast<std::uint8_t>((info & Tile::tile_bits) | step[k].way);
                }
                there.settle(way_here, info, waiting);
            }
        }
        if constexpr (!records) walk_back(grid, touched);
        return true;
    };
    auto run = [&](auto record) {
        auto* compact = compact_convoy_cells();
        if (!compact || !search(*compact, record)) search(wide_convoy_cells(), record);
    };
    if (record_take_ups)
        run(std::true_type{});
    else
        run(std::false_type{});
}

Ref<EdgeList> GAME::calculate_naval_convoy_path_list(const MAP_POSITION& start_position,
                                                      const MAP_POSITION& end_position) const {
    return guarded("calculate_naval_convoy_path_list", [&] {
        const detail::OwnEditsOnly own_edits(work_->reading);
        search_naval_convoy_path(start_position, end_position, true);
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
        // The walk back of calculate_shortest_path over the take-ups as the
        // edge list would carry them, read from the cells the search left.
        search_naval_convoy_path(start_position, end_position, false);
        const std::vector<detail::ConvoyStep>& route = work_->convoy.route;
        auto path = new_position_list();
        for (auto it = route.rbegin(); it != route.rend(); ++it) path->extend(MAP_POSITION::make(it->x, it->y));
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
