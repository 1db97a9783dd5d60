// Naval connection maps: every tile numbered with the connected body of sea
// it belongs to, in three variants that differ in which tiles the enemy side
// blocks. Numbering as for the land maps: one fill per tile, in scan order,
// from the reading the seven maps share.
#include "engine/grid.hpp"
#include "engine/guard.hpp"
#include "engine/region_fill.hpp"
#include "engine/work_data.hpp"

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

namespace {

namespace trait = detail::trait;

// Whether a tile of the given traits may be entered: 1, 0, or -1 when the
// reading cannot tell and the step is asked of the operation as written. Only
// water of the sea starts a region.
detail::CellRule naval_rule(bool blocking, bool ports, std::uint16_t traits) {
    detail::CellRule rule;
    if (traits & trait::no_tile) {
        rule.state = -1;
        rule.start = 2;
        return rule;
    }
    const std::uint16_t t = traits & trait::surface;
    rule.start = t == 2 && (traits & trait::owner_sea);
    std::int8_t open = t == 2 || (t == 3 && !(traits & trait::control_neutral));
    if ((ports && (traits & trait::resource)) || (blocking && t == 3)) {
        if (traits & trait::controller_unknown)
            open = -1;
        else if (traits & trait::controller_enemy)
            open = 0;
    }
    rule.state = open;
    return rule;
}

}  // namespace

std::uint64_t GAME::naval_connection_key_without_blocking_tiles_and_ports(std::uint16_t traits, std::uint32_t edge) {
    // The naval step reads the coastline of the cell entered, of every cell
    // but plain land, and only on steps out of water; only water of the sea
    // starts a region.
    return detail::connection_key(naval_rule(false, false, traits), true, (traits & trait::surface) != 1,
                                  (traits & trait::surface) == 2, edge);
}

std::uint64_t GAME::land_and_naval_connection_key(std::int32_t x, std::int32_t y) const {
    std::uint32_t edge = 0;
    const std::uint16_t traits = connection_traits_at(x, y, edge);
    const std::uint64_t land = land_connection_key_with_full_mobilization(traits, edge);
    const std::uint64_t naval = naval_connection_key_without_blocking_tiles_and_ports(traits, edge);
    return land == 0 || naval == 0 ? 0 : land | naval << 32;
}

void GAME::fill_naval_connection_map(NavalVariant variant, Ref<IntegerMap>& attribute) {
    const detail::FillLayout& layout = fill_layout();
    // The attribute holds a map of zeros at once; a failing fill leaves the
    // numbers given so far.
    renew_connection_map(attribute);
    const Ref<IntegerMap> result = attribute;
    const bool blocking = variant != NavalVariant::without_blocking_tiles_and_ports;
    const bool ports = variant == NavalVariant::with_blocking_tiles_and_ports;
    const std::int32_t w = map_width_, h = map_height_;
    detail::RegionFill& fill = work_->fill;

    detail::CellRule rules[trait::combinations];
    for (std::size_t k = 0; k < trait::combinations; ++k)
        rules[k] = naval_rule(blocking, ports, static_cast<std::uint16_t>(k));
    // The foot of an odd column is never entered.
    fill.reset(layout.grid);
    for (std::int32_t x = 0; x < w; ++x) {
        const std::size_t column = layout.grid.index(x, 0);
        const std::int32_t rows = grid::is_odd(x) ? h - 1 : h;
        for (std::int32_t y = 0; y < rows; ++y) {
            const std::size_t i = column + static_cast<std::size_t>(y);
            fill.set(i, rules[layout.traits[i]]);
        }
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
    std::vector<std::int32_t>& labels = result->items();
    fill.fill<false>(layout, labels.data(), starts, judge);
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
