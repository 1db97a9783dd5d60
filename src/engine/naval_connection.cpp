// Naval connection maps: every tile numbered with the connected body of sea
// it belongs to, in three variants that differ in which tiles the enemy side
// blocks. Numbering as for the land maps: one fill per tile, in scan order.
#include "engine/grid.hpp"
#include "engine/guard.hpp"
#include "engine/snapshot.hpp"

namespace engine {

using namespace model;

namespace {

bool is_resource(const GAME_OBJECT& object) { return dynamic_cast<const RESOURCE*>(&object) != nullptr; }

}  // namespace

bool GAME::queueable_naval_connection_tile(const MAP_POSITION& from_position, const MAP_POSITION& to_position,
                                           const INTEGER_MAP& visited_map, bool with_blocking_tiles,
                                           bool with_ports) const {
    return guarded("queueable_naval_connection_tile", [&] {
        const TILE& to = tile_at(to_position.x(), to_position.y());
        const bool resource = resource_at(to_position.x(), to_position.y()) != nullptr;
        const bool sea = to.type_id() == 2 || (to.type_id() == 3 && to.control_id() != 7);
        bool result = sea && visited_map.item_at(to_position.x(), to_position.y()) == 0;
        if (with_ports && resource && enemy_tile(to)) result = false;
        if (with_blocking_tiles && to.type_id() == 3 && enemy_tile(to)) result = false;
        if (tile_at(from_position.x(), from_position.y()).type_id() == 2 && to.type_id() != 1 &&
            grid::naval_step_blocked(static_cast<std::uint32_t>(to.edge_id()),
                                     grid::direction_to(from_position.x(), from_position.y(), to_position.x(),
                                                        to_position.y())))
            result = false;
        return result;
    });
}

void GAME::fill_naval_connection_map(NavalVariant variant, Ref<INTEGER_MAP>& attribute) const {
    attribute = new_integer_map();
    const Ref<INTEGER_MAP> result = attribute;
    const bool blocking = variant != NavalVariant::without_blocking_tiles_and_ports;
    const bool ports = variant == NavalVariant::with_blocking_tiles_and_ports;
    const detail::TileSnapshot s = tile_snapshot();
    const detail::CountryTable countries = country_table();
    const std::vector<std::uint8_t> resources =
        ports ? layer_flags(the_campaign().resource_map(), is_resource) : std::vector<std::uint8_t>{};
    const std::int32_t enemy_alignment = the_campaign().axis_turn() ? 2 : 1;
    const std::int32_t w = map_width_, h = map_height_;
    std::vector<std::int32_t>& label = result->items();

    // Whether the tile may be entered, from the snapshot; -1 when the
    // snapshot cannot tell.
    auto enters = [&](std::size_t i) -> int {
        const std::uint8_t t = s.type[i];
        if (t == detail::no_tile) return -1;
        const bool sea = t == 2 || (t == 3 && s.control[i] != 7);
        if ((ports && resources[i]) || (blocking && t == 3)) {
            const detail::CountryRow* controller = countries.find(s.control[i]);
            if (!controller) return -1;
            if (controller->alignment == enemy_alignment) return 0;
        }
        return sea;
    };
    auto ask = [&](std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy) {
        const auto p = MAP_POSITION::make(px, py), q = MAP_POSITION::make(qx, qy);
        return queueable_naval_connection_tile(*p, *q, *new_integer_map(), blocking, ports);
    };

    std::vector<std::uint32_t> queue;
    queue.reserve(1024);
    std::int32_t region = 0;
    for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = 0; y < h; ++y) {
            if (grid::is_odd(x) && y == h - 1) continue;
            const std::size_t start = s.index(x, y);
            if (label[start] != 0) continue;
            if (s.type[start] == detail::no_tile) tile_at(x, y);  // fails: no tile where one must be
            if (s.type[start] != 2 || s.owner[start] != 0) continue;
            ++region;
            label[start] = region;
            queue.clear();
            queue.push_back(static_cast<std::uint32_t>(start));
            for (std::size_t head = 0; head < queue.size(); ++head) {
                const std::size_t p = queue[head];
                const std::int32_t px = static_cast<std::int32_t>(p % static_cast<std::size_t>(w));
                const std::int32_t py = static_cast<std::int32_t>(p / static_cast<std::size_t>(w));
                for (int d : grid::diagonal_first) {
                    const grid::Offset o = grid::offset(px, d);
                    const std::int32_t qx = px + o.dx, qy = py + o.dy;
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h || (grid::is_odd(qx) && qy == h - 1)) continue;
                    const std::size_t q = s.index(qx, qy);
                    int ok = enters(q);
                    if (ok < 0) ok = ask(px, py, qx, qy);
                    if (!ok || label[q] != 0) continue;
                    if (s.type[p] == 2 && s.type[q] != 1 && grid::naval_step_blocked(s.edge[q], d)) continue;
                    label[q] = region;
                    queue.push_back(static_cast<std::uint32_t>(q));
                }
            }
        }
}

void GAME::calculate_naval_connection_map_without_blocking_tiles_and_ports() {
    guarded("calculate_naval_connection_map_without_blocking_tiles_and_ports", [&] {
        fill_naval_connection_map(NavalVariant::without_blocking_tiles_and_ports,
                                  naval_connection_map_without_blocking_tiles_and_ports_);
    });
}

void GAME::calculate_naval_connection_map_with_blocking_tiles() {
    guarded("calculate_naval_connection_map_with_blocking_tiles", [&] {
        fill_naval_connection_map(NavalVariant::with_blocking_tiles, naval_connection_map_with_blocking_tiles_);
    });
}

void GAME::calculate_naval_connection_map_with_blocking_tiles_and_ports() {
    guarded("calculate_naval_connection_map_with_blocking_tiles_and_ports", [&] {
        fill_naval_connection_map(NavalVariant::with_blocking_tiles_and_ports,
                                  naval_connection_map_with_blocking_tiles_and_ports_);
    });
}

}  // namespace engine
