// The reading of the campaign that the connection maps and the convoy search
// share: taken once per edit revision, in parts, into buffers that stay.
#include <algorithm>

#include "engine/grid.hpp"
#include "engine/guard.hpp"
#include "engine/work_data.hpp"

namespace engine {

using namespace model;

detail::CampaignReading& GAME::reading() const {
    detail::CampaignReading& r = work_->reading;
    const std::uint64_t revision = edit_revision();
    if (r.campaign != campaign_.get() || r.revision != revision || r.width != map_width_ || r.height != map_height_) {
        r.forget();
        r.campaign = campaign_.get();
        r.revision = revision;
        r.width = map_width_;
        r.height = map_height_;
    }
    if (!r.has_tiles) {
        read_tiles(r.input.tiles);
        r.input.countries = country_table();
        r.input.axis_turn = the_campaign().axis_turn();
        r.has_tiles = true;
    }
    return r;
}

const detail::ConnectivityInput& GAME::connectivity_reading() const {
    detail::CampaignReading& r = reading();
    if (!r.has_resources) {
        read_layer_flags(the_campaign().resource_map(), detail::is_resource, r.input.resources);
        r.has_resources = true;
    }
    return r.input;
}

const detail::FillLayout& GAME::fill_layout() const {
    const detail::ConnectivityInput& input = connectivity_reading();
    detail::CampaignReading& r = work_->reading;
    if (r.has_layout) return r.layout;
    namespace trait = detail::trait;
    const detail::TileSnapshot& s = input.tiles;
    const detail::CountryTable& countries = input.countries;
    const std::int32_t enemy_alignment = input.axis_turn ? 2 : 1;
    detail::FillLayout& layout = r.layout;
    layout.grid = detail::FillGrid(map_width_, map_height_);
    const std::size_t cells = layout.grid.cell_count();
    layout.traits.assign(cells, 0);
    layout.land_mask.assign(cells, 0);
    layout.land_flag.assign(cells, 0);
    layout.naval_mask.assign(cells, 0);
    layout.naval_flag.assign(cells, 0);
    const std::uint8_t* land_step = grid::land_step_table();
    const std::uint8_t* naval_step = grid::naval_step_table();
    // A band of columns at a time, so that the snapshot's rows and the
    // layout's columns are both gone through in order.
    constexpr std::int32_t band = 16;
    for (std::int32_t x0 = 0; x0 < map_width_; x0 += band)
        for (std::int32_t y = 0; y < map_height_; ++y)
            for (std::int32_t x = x0; x < std::min(x0 + band, map_width_); ++x) {
                const std::size_t i = s.index(x, y);
                const std::size_t c = layout.grid.index(x, y);
                const std::uint8_t t = s.type[i];
                if (t == detail::no_tile) {
                    layout.traits[c] = trait::no_tile;
                    continue;
                }
                const std::uint32_t edge = s.edge[i] & 0xFFFFu;
                if (t != 2) layout.land_mask[c] = land_step[edge];
                if (t != 1) layout.naval_mask[c] = naval_step[edge];
                layout.land_flag[c] = t == 1;
                layout.naval_flag[c] = t == 2;
                std::uint16_t traits = t;
                const std::int32_t owner = s.owner[i], control = s.control[i];
                if (owner == 7) traits |= trait::owner_neutral;
                if (owner == 0) traits |= trait::owner_sea;
                if (control == 7) traits |= trait::control_neutral;
                if (const detail::CountryRow* row = countries.find(owner)) {
                    if (row->fully_mobilized) traits |= trait::owner_mobilized;
                } else {
                    traits |= trait::owner_unknown;
                }
                if (const detail::CountryRow* row = countries.find(control)) {
                    if (row->alignment == enemy_alignment) traits |= trait::controller_enemy;
                } else {
                    traits |= trait::controller_unknown;
                }
                if (input.resources[i]) traits |= trait::resource;
                layout.traits[c] = traits;
            }
    r.has_layout = true;
    return layout;
}

std::vector<detail::ConvoyTile>& GAME::convoy_tiles() const {
    detail::CampaignReading& r = reading();
    if (r.has_convoy_tiles) return r.convoy_tiles;
    using Tile = detail::ConvoyTile;
    const detail::TileSnapshot& s = r.input.tiles;
    const detail::ConvoyGrid grid(map_width_, map_height_);
    const std::uint8_t* naval_step = grid::naval_step_table();
    r.convoy_tiles.assign(grid.cell_count(), Tile{});
    for (std::int32_t y = 0; y < map_height_; ++y)
        for (std::int32_t x = 0; x < map_width_; ++x) {
            const std::size_t i = s.index(x, y);
            Tile& tile = r.convoy_tiles[grid.index(x, y)];
            const std::uint8_t t = s.type[i];
            if (t == detail::no_tile) {
                tile.info = Tile::missing;
                continue;
            }
            if (t == 2 || (t == 3 && s.control[i] != 7)) tile.info |= Tile::open;
            if (t == 2) tile.info |= Tile::water;
            if (t != 1) tile.mask = naval_step[s.edge[i] & 0xFFFFu];
            tile.step = detail::convoy_step_cost(s.movement_cost[i]);
        }
    r.has_convoy_tiles = true;
    return r.convoy_tiles;
}

}  // namespace engine
