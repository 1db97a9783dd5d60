// Naval connection maps: every tile numbered with the connected body of sea
// it belongs to, in three variants that differ in which tiles the enemy side
// blocks. Numbering as for the land maps: one fill per tile, in scan order.
#include "engine/grid.hpp"
#include "engine/guard.hpp"
#include "engine/region_fill.hpp"
#include "engine/snapshot.hpp"

namespace engine {

using namespace model;

bool GAME::queueable_naval_connection_tile(const MAP_POSITION& from_position, const MAP_POSITION& to_position,
                                           const IntegerMap& visited_map, bool with_blocking_tiles,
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

void GAME::fill_naval_connection_map(NavalVariant variant, Ref<IntegerMap>& attribute,
                                     const detail::ConnectivityInput& input, detail::RegionFill& fill) const {
    attribute = new_integer_map();
    const Ref<IntegerMap> result = attribute;
    const bool blocking = variant != NavalVariant::without_blocking_tiles_and_ports;
    const bool ports = variant == NavalVariant::with_blocking_tiles_and_ports;
    const detail::TileSnapshot& s = input.tiles;
    const detail::CountryTable& countries = input.countries;
    const std::int32_t enemy_alignment = input.axis_turn ? 2 : 1;
    const std::int32_t w = map_width_, h = map_height_;
    std::vector<std::int32_t>& label = result->items();
    const std::uint8_t* naval_step = grid::naval_step_table();

    // Whether each tile may be entered: 1, 0, or -1 when the snapshot cannot
    // tell and the step is asked of the operation as written. The foot of an
    // odd column is never entered.
    fill.reset(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const std::size_t i = s.index(x, y);
            detail::FillCell cell = fill.at(x, y);
            const std::uint8_t t = s.type[i];
            if (t != detail::no_tile && t != 1) cell.mask = naval_step[s.edge[i] & 0xFFFFu];
            cell.flag = t == 2;
            if (grid::is_odd(x) && y == h - 1) continue;
            if (t == detail::no_tile) {
                cell.state = -1;
                cell.start = 2;
                continue;
            }
            // Only water of the sea starts a region.
            cell.start = t == 2 && s.owner[i] == 0;
            std::int8_t open = t == 2 || (t == 3 && s.control[i] != 7);
            if ((ports && input.resources[i]) || (blocking && t == 3)) {
                const detail::CountryRow* controller = countries.find(s.control[i]);
                if (!controller)
                    open = -1;
                else if (controller->alignment == enemy_alignment)
                    open = 0;
            }
            cell.state = open;
        }
    auto judge = [&](std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy) {
        const auto p = MAP_POSITION::make(px, py), q = MAP_POSITION::make(qx, qy);
        return queueable_naval_connection_tile(*p, *q, *new_integer_map(), blocking, ports);
    };
    // A position without a tile: reading it fails.
    auto starts = [&](std::int32_t x, std::int32_t y) {
        tile_at(x, y);
        return false;
    };
    try {
        fill.fill(false, starts, judge);
    } catch (...) {
        fill.copy_labels(label);
        throw;
    }
    fill.copy_labels(label);
}

void GAME::calculate_naval_connection_map_without_blocking_tiles_and_ports() {
    guarded("calculate_naval_connection_map_without_blocking_tiles_and_ports", [&] {
        detail::RegionFill fill;
        fill_naval_connection_map(NavalVariant::without_blocking_tiles_and_ports,
                                  naval_connection_map_without_blocking_tiles_and_ports_, connectivity_input(), fill);
    });
}

void GAME::calculate_naval_connection_map_with_blocking_tiles() {
    guarded("calculate_naval_connection_map_with_blocking_tiles", [&] {
        detail::RegionFill fill;
        fill_naval_connection_map(NavalVariant::with_blocking_tiles, naval_connection_map_with_blocking_tiles_,
                                  connectivity_input(), fill);
    });
}

void GAME::calculate_naval_connection_map_with_blocking_tiles_and_ports() {
    guarded("calculate_naval_connection_map_with_blocking_tiles_and_ports", [&] {
        detail::RegionFill fill;
        fill_naval_connection_map(NavalVariant::with_blocking_tiles_and_ports,
                                  naval_connection_map_with_blocking_tiles_and_ports_, connectivity_input(), fill);
    });
}

}  // namespace engine
