#include "sprite_data/sprite_data.hpp"

#include <array>
#include <string>

#include "model/ids.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "render/sheet_layout.hpp"
#include "rule_tables/campaign_tables.hpp"

namespace tools {

using model::GAME_LIST;
using model::GAME_OBJECT;
using model::make_ref;
using model::Ref;
namespace rs = render::sheets;

namespace {

using SpriteList = Ref<GAME_LIST<Ref<GAME_OBJECT>>>;

constexpr int land = 1, water = 2, land_and_water = 3;
constexpr std::int32_t neutral = 7;

// Tiles of one climate: the sea belongs to no country; land prototypes to the
// neutral country, until the designer gives the tiles an owner.
SpriteList tile_list() {
    auto list = GAME_LIST<Ref<GAME_OBJECT>>::make();
    for (std::int32_t n = 1; n <= rs::tiles_per_climate; ++n) {
        auto t = make_ref<model::TILE>();
        const int surface = rs::tile_surface_type(n);
        t->set_type_id(surface);
        t->set_index(n);
        t->set_movement_cost(1);
        t->set_country_id(surface == water ? 0 : neutral);
        t->set_control_id(surface == water ? 0 : neutral);
        t->set_edge_id(rs::tile_edge_mask(n));
        list->extend(t);
    }
    return list;
}

Ref<model::TERRAIN> terrain_piece(std::int32_t n, std::int32_t id, int surface, std::int32_t edges) {
    auto t = make_ref<model::TERRAIN>();
    t->set_name("");
    t->set_type_id(surface);
    t->set_index(n);
    t->set_movement_cost(terrain_movement_cost(id));
    t->set_id(id);
    t->set_edge_id(edges);
    return t;
}

// Rivers of one climate; a river mouth opens into the sea of a coast tile.
SpriteList river_list() {
    auto list = GAME_LIST<Ref<GAME_OBJECT>>::make();
    for (std::int32_t n = 1; n <= rs::rivers_per_climate; ++n)
        list->extend(terrain_piece(n, 0, n >= 46 && n <= 53 ? land_and_water : land, rs::river_direction_mask(n)));
    return list;
}

// Terrain of one climate. The last eight cells are special grounds drawn
// with the terrain kind whose rules they follow.
SpriteList terrain_list() {
    // Impassable peaks, glacier, salt flat, badlands, flooded land, minefield,
    // ruins, dunes.
    constexpr std::array<std::int32_t, 8> special_kinds = {6, 6, 8, 5, 2, 3, 3, 8};
    auto list = GAME_LIST<Ref<GAME_OBJECT>>::make();
    for (std::int32_t n = 1; n <= rs::terrain_per_climate; ++n) {
        const std::int32_t kind = n <= 160 ? rs::terrain_kind(n) : special_kinds[static_cast<std::size_t>(n - 161)];
        list->extend(terrain_piece(n, kind, land, rs::terrain_direction_mask(n)));
    }
    return list;
}

// Roads (terrain id 11) or rails (12): cell m leads out in the directions of
// mask m; the last cell, a junction, in none.
SpriteList way_list(std::int32_t id) {
    auto list = GAME_LIST<Ref<GAME_OBJECT>>::make();
    for (std::int32_t n = 1; n <= 256; ++n) list->extend(terrain_piece(n, id, land, n == rs::way_cell(0) ? 0 : n));
    return list;
}

// Resources of one climate. Ports stand on coast tiles, the other kinds on
// land; the odd looks among the variants are the coastal versions of their
// kind, so that a city or a fortress may also stand on a coast tile. The
// variants carry a style name for the palette.
SpriteList resource_list() {
    // A new resource stands at the largest strength of its kind in the
    // resource table (fortifications share the fortress's row, the last).
    const auto table = resource_table();
    auto strength_of = [&](std::int32_t id) { return table->i_th(id <= 5 ? id + 1 : table->count())->max_strength(); };
    auto list = GAME_LIST<Ref<GAME_OBJECT>>::make();
    for (std::int32_t n = 1; n <= rs::resources_per_climate; ++n) {
        const std::int32_t id = rs::resource_id_of_cell(n);
        const int look = n >= 39 ? (n - 39) / 8 : -1;
        const bool coastal = id == 0 || (look >= 0 && look % 2 == 1);
        Ref<model::RESOURCE> r;
        if (id >= 6) {
            r = make_ref<model::FORTIFICATION>();
        } else {
            r = make_ref<model::RESOURCE>();
        }
        r->set_name(look < 0 ? std::string() : "Look " + std::to_string(look + 1) + (coastal && id != 0 ? " (coast)" : ""));
        r->set_type_id(coastal ? land_and_water : land);
        r->set_index(n);
        r->set_movement_cost(0);
        r->set_id(id);
        r->set_edge_id(rs::fortification_direction_mask(n));
        r->set_strength(strength_of(id));
        r->set_level(0);
        list->extend(r);
    }
    return list;
}

// Map symbols: shape s in colour c at cell 8 × c + s + 1.
SpriteList symbol_list() {
    constexpr std::array<const char*, 8> shapes = {"Star", "Circle", "Triangle", "Square", "Flag", "Anchor", "Aircraft", "Cross"};
    constexpr std::array<const char*, 5> colours = {"Red", "Blue", "Yellow", "Green", "White"};
    auto list = GAME_LIST<Ref<GAME_OBJECT>>::make();
    for (std::size_t c = 0; c < colours.size(); ++c)
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            auto t = terrain_piece(static_cast<std::int32_t>(8 * c + s + 1), 0, land, 0);
            t->set_movement_cost(0);
            t->set_name(std::string(colours[c]) + ' ' + shapes[s]);
            list->extend(t);
        }
    return list;
}

// A unit prototype of unit type t: the class of its kind, surface 1 for land
// and air units and 2 for ships.
Ref<model::UNIT> unit_of_type(int t, std::int32_t country, std::int32_t index) {
    namespace U = model::UNIT_ID_CONSTANTS;
    const bool at_sea = !model::valid_land_unit_id(t);
    const int surface = at_sea ? water : land;
    switch (t) {
        case U::hq: return model::HQ::make(surface, t, country, country, 0, index);
        case U::engineers: return model::ENGINEERS::make(surface, t, country, country, 0, index);
        case U::paratroops: return model::PARATROOPS::make(surface, t, country, country, 0, index);
        case U::air_fleet: return model::AIR_FLEET::make(surface, t, country, country, 0, index);
        case U::carrier: return model::CARRIER::make(surface, t, country, country, 0, index);
        case U::sub: return model::SUB::make(surface, t, country, country, 0, index);
        case U::transport:
        case U::amphibious_transport: return model::TRANSPORT::make(surface, t, country, country, 0, index);
        default:
            if (at_sea) return model::UNIT::make(surface, t, country, country, 0, index);
            return model::LAND_UNIT::make(surface, t, country, country, 0, index);
    }
}

// Eight blocks of 45: the six major countries, then the minors on the
// Allied side (and those not fully mobilised) and on the Axis side. The
// carrier's picture follows its first level, so its prototype points at
// level 0 of its block's carrier run rather than at its own column.
SpriteList unit_list() {
    auto list = GAME_LIST<Ref<GAME_OBJECT>>::make();
    for (int block = 1; block <= 8; ++block)
        for (int column = 1; column <= rs::units_per_row; ++column) {
            const rs::UnitColumn c = rs::unit_column(column);
            const std::int32_t country = block <= 6 ? block : neutral;
            const std::int32_t cell = c.unit_type == rs::carrier_type ? rs::carrier_level_cell(block, 0)
                                                                       : rs::units_per_row * (block - 1) + column;
            auto u = unit_of_type(c.unit_type, country, cell);
            u->set_strength(10);
            u->set_level_1(c.level);
            if (auto carrier = model::ref_cast<model::CARRIER>(u)) carrier->set_carrier_strength(10);
            if (auto paratroops = model::ref_cast<model::PARATROOPS>(u)) paratroops->set_prepared(c.ready);
            list->extend(u);
        }
    return list;
}

}  // namespace

std::vector<SpriteDataFile> sprite_data_lists() {
    return {
        {"Snf\\rail.snf", "rail_sprites.bmp", way_list(12)},
        {"Snf\\road.snf", "road_sprites.bmp", way_list(11)},
        {"Snf\\resource.snf", "resource_sprites.bmp", resource_list()},
        {"Snf\\river.snf", "river_sprites.bmp", river_list()},
        {"Snf\\symbol.snf", "symbol_sprites.bmp", symbol_list()},
        {"Snf\\terrain.snf", "terrain_sprites.bmp", terrain_list()},
        {"Snf\\tile.snf", "tile_sprites.bmp", tile_list()},
        {"Snf\\unit.snf", "unit_sprites_3d.bmp", unit_list()},
    };
}

}  // namespace tools
