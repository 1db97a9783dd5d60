// The reading of the campaign that the connection maps and the convoy search
// share: taken once per edit revision, in parts, into buffers that stay.
#include <algorithm>
#include <array>

#include "engine/grid.hpp"
#include "engine/guard.hpp"
#include "engine/work_data.hpp"

namespace engine {

using namespace model;

// The reading is keyed on the campaign object, the edit revision and the map size. When any of
// them differs, everything cached is forgotten, and the tiles, the country table and whose turn it
// is are read once more. Later parts such as resources, the layout and the convoy cells are added
// by their own callers, each under its own flag.
detail::CampaignReading& GAME::reading() const {
    detail::CampaignReading& r = work_->reading;
    const std::uint64_t revision = edit_revision();
    // For example, an edit that moves the revision from 7 to 8 makes the next call drop the layout
    // and the convoy cells, so nothing built before the edit is reused.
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
        // Resource flags are read only for connectivity; the convoy cells never ask for them.
        read_layer_flags(the_campaign().resource_map(), detail::is_resource, r.input.resources);
        r.has_resources = true;
    }
    return r.input;
}

namespace {

namespace trait = detail::trait;

// The traits a country gives the cells it owns, or controls (the side not to
// move is `enemy_alignment`); `row` is null for an id without a record.
std::uint16_t owner_traits_of(const detail::CountryRow* row, std::int32_t id) {
    // No record gives owner_unknown, and full mobilization gives owner_mobilized; ids 7 and 0 add
    // their own flags on top.
    std::uint16_t traits = !row ? trait::owner_unknown : row->fully_mobilized ? trait::owner_mobilized : 0;
    if (id == 7) traits |= trait::owner_neutral;
    if (id == 0) traits |= trait::owner_sea;
    return traits;
}

std::uint16_t controller_traits_of(const detail::CountryRow* row, std::int32_t id, std::int32_t enemy_alignment) {
    // No record gives controller_unknown; a controller whose alignment equals `enemy_alignment` is
    // marked controller_enemy.
    std::uint16_t traits = !row ? trait::controller_unknown : row->alignment == enemy_alignment ? trait::controller_enemy : 0;
    if (id == 7) traits |= trait::control_neutral;
    return traits;
}

}  // namespace

// One cell's traits as `fill_layout` gives them, read from the records as
// they are now rather than from the reading.
std::uint16_t GAME::connection_traits_at(std::int32_t x, std::int32_t y, std::uint32_t& edge) const {
    // The edge is cleared first, so a cell off the map or without a tile returns with edge 0.
    edge = 0;
    const CAMPAIGN& campaign = the_campaign();
    const auto& tiles = campaign.tile_map();
    if (x < 0 || y < 0 || x >= map_width_ || y >= map_height_ || !tiles || !tiles->valid(x, y))
        return trait::no_tile;
    const TILE* tile = dynamic_cast<const TILE*>(tiles->item_at(x, y).get());
    if (!tile) return trait::no_tile;
    // Only types 1 to 3 go into the low bits; any other type adds nothing there.
    const std::int32_t t = tile->type_id();
    edge = static_cast<std::uint32_t>(tile->edge_id());
    const auto row_traits = [&](std::int32_t id, auto traits_of) {
        const detail::CountryRow row = country_row(id);
        return traits_of(row.valid ? &row : nullptr, id);
    };
    // The same rule as `fill_layout`: on the axis turn the enemy side is 2, otherwise 1.
    const std::int32_t enemy_alignment = campaign.axis_turn() ? 2 : 1;
    const auto& resources = campaign.resource_map();
    const bool resource = resources && resources->valid(x, y) && resources->item_at(x, y) &&
                          detail::is_resource(*resources->item_at(x, y));
    return static_cast<std::uint16_t>(
        (t >= 1 && t <= 3 ? t : 0) | row_traits(tile->country_id(), owner_traits_of) |
        row_traits(tile->control_id(),
                   [&](const detail::CountryRow* row, std::int32_t id) {
                       return controller_traits_of(row, id, enemy_alignment);
                   }) |
        (resource ? trait::resource : 0));
}

const detail::FillLayout& GAME::fill_layout() const {
    // This must run before `has_layout` is read: it goes through `reading`, which may forget the
    // old layout after an edit.
    const detail::ConnectivityInput& input = connectivity_reading();
    detail::CampaignReading& r = work_->reading;
    if (r.has_layout) return r.layout;
    const detail::TileSnapshot& s = input.tiles;
    const detail::CountryTable& countries = input.countries;
    const std::int32_t enemy_alignment = input.axis_turn ? 2 : 1;
    detail::FillLayout& layout = r.layout;
    layout.grid = detail::FillGrid(map_width_, map_height_);
    const std::size_t cells = layout.grid.cell_count();
    // Every per-cell array is sized to the grid's cell count and reset to zero, so cells left
    // untouched below keep no mask and no flag.
    layout.traits.assign(cells, 0);
    layout.land_mask.assign(cells, 0);
    layout.land_flag.assign(cells, 0);
    layout.naval_mask.assign(cells, 0);
    layout.naval_flag.assign(cells, 0);
    const std::uint8_t* land_step = grid::land_step_table();
    const std::uint8_t* naval_step = grid::naval_step_table();
    // The traits an owner or a controller gives a cell, by country id; an id
    // outside the table names no record.
    std::array<std::uint16_t, 66> owner_traits{}, controller_traits{};
    for (std::int32_t id = 0; id <= 65; ++id) {
        const detail::CountryRow* row = countries.find(id);
        owner_traits[static_cast<std::size_t>(id)] = owner_traits_of(row, id);
        controller_traits[static_cast<std::size_t>(id)] = controller_traits_of(row, id, enemy_alignment);
    }
    auto traits_of = [](const std::array<std::uint16_t, 66>& table, std::int32_t id, std::uint16_t unknown) {
        // The id is cast to unsigned, so a negative id such as -1 becomes huge, fails the size
        // test and takes the unknown trait.
        return static_cast<std::uint32_t>(id) < table.size() ? table[static_cast<std::size_t>(id)] : unknown;
    };
    // A band of columns at a time, so that the snapshot's rows and the
    // layout's columns are both gone through in order.
    constexpr std::int32_t band = 16;
    const std::size_t stride = static_cast<std::size_t>(layout.grid.stride);
    // A width of 40 gives bands of columns 0 to 15, 16 to 31 and 32 to 39. Within a row, `i` steps
    // by one through the snapshot while `c` steps by the stride through the layout.
    for (std::int32_t x0 = 0; x0 < map_width_; x0 += band) {
        const std::int32_t x1 = std::min(x0 + band, map_width_);
        for (std::int32_t y = 0; y < map_height_; ++y) {
            std::size_t i = s.index(x0, y), c = layout.grid.index(x0, y);
            for (std::int32_t x = x0; x < x1; ++x, ++i, c += stride) {
                const std::uint8_t t = s.type[i];
                if (t == detail::no_tile) {
                    layout.traits[c] = trait::no_tile;
                    continue;
                }
                // Only the low 16 bits of the edge index the step tables.
                const std::uint32_t edge = s.edge[i] & 0xFFFFu;
                // Type 2 gets no land mask and type 1 no naval mask; type 3 gets both. The land
                // and naval flags mark types 1 and 2 alone.
                if (t != 2) layout.land_mask[c] = land_step[edge];
                if (t != 1) layout.naval_mask[c] = naval_step[edge];
                layout.land_flag[c] = t == 1;
                layout.naval_flag[c] = t == 2;
                // The cell's traits combine the type, the owner's and the controller's traits, and
                // the resource bit.
                layout.traits[c] = static_cast<std::uint16_t>(
                    t | traits_of(owner_traits, s.owner[i], trait::owner_unknown) |
                    traits_of(controller_traits, s.control[i], trait::controller_unknown) |
                    (input.resources[i] ? trait::resource : 0));
            }
        }
    }
    r.has_layout = true;
    return layout;
}

namespace {

// The cells of the convoy search from the reading's tiles; false when a
// tile's movement cost does not fit the cell.
template <class Cells>
bool fill_convoy_cells(const detail::TileSnapshot& s, std::int32_t w, std::int32_t h, Cells& out) {
    using Tile = typename Cells::Tile;
    const detail::ConvoyGrid grid(w, h);
    const std::uint8_t* naval_step = grid::naval_step_table();
    out.cells.assign(grid.cell_count(), Tile{});
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const std::size_t i = s.index(x, y);
            Tile& tile = out.cells[grid.index(x, y)];
            const std::uint8_t t = s.type[i];
            if (t == detail::no_tile) {
                tile.set_tile(Tile::missing, 0, 0);
                continue;
            }
            std::uint8_t info = 0;
            // Type 2 is open water; type 3 is open unless its controller is 7; type 1 is closed
            // and gets no naval mask.
            if (t == 2 || (t == 3 && s.control[i] != 7)) info |= Tile::open;
            if (t == 2) info |= Tile::water;
            const std::uint8_t mask = t != 1 ? naval_step[s.edge[i] & 0xFFFFu] : 0;
            const std::int32_t step = detail::convoy_step_cost(s.movement_cost[i]);
            // The first step that does not fit returns false, leaving `ready` unset and the cells
            // only partly filled.
            if (step > Tile::largest_step) return false;
            tile.set_tile(info, mask, step);
        }
    out.ready = true;
    return true;
}

}  // namespace

detail::ConvoyCells<detail::CompactConvoyTile>* GAME::compact_convoy_cells() const {
    detail::CampaignReading& r = reading();
    auto& cells = r.compact_convoy;
    // The compact fill is tried only once per reading. If a step does not fit, the cells are freed
    // and marked unfit, and null is returned on every call until the reading is reset; the caller
    // then has the wide cells to fall back on.
    if (!cells.ready && !cells.unfit && !fill_convoy_cells(r.input.tiles, map_width_, map_height_, cells)) {
        cells.unfit = true;
        cells.cells = {};
    }
    return cells.unfit ? nullptr : &cells;
}

detail::ConvoyCells<detail::ConvoyTile>& GAME::wide_convoy_cells() const {
    detail::CampaignReading& r = reading();
    // The wide cells are filled only while they are not ready, so a filled set is reused until the
    // reading changes.
    if (!r.wide_convoy.ready) fill_convoy_cells(r.input.tiles, map_width_, map_height_, r.wide_convoy);
    return r.wide_convoy;
}

}  // namespace engine
