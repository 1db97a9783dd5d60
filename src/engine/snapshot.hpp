// Flat copies of what the region fills, floods and path searches read: the
// tiles' fields in row-major arrays and the countries' fields by id. Taking
// them once per computation keeps the inner loops to array reads; the
// connection maps and the convoy search share theirs until the campaign is
// edited.
//
// A cell whose tile-map item is not a TILE, or a country id that names no
// record, is marked; the searches hand such a case to the operation that
// would read it as written, which fails with its own log line.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/region_fill.hpp"
#include "model/records/campaign.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_position.hpp"

namespace engine::detail {

constexpr std::uint8_t no_tile = 255;

struct TileSnapshot {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> type;  // the surface type 1 to 3, 0 for any other value, or no_tile
    std::vector<std::int32_t> owner;
    std::vector<std::int32_t> control;
    std::vector<std::uint32_t> edge;
    std::vector<std::int32_t> movement_cost;

    std::size_t index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

struct CountryRow {
    bool valid = false;
    bool fully_mobilized = false;
    bool surrendered = false;
    bool annexed = false;
    bool cooperative = false;
    std::int32_t alignment = 0;
    std::int32_t parent_id = 0;
    std::int32_t axis_parent_id = 0;
    std::int32_t allied_parent_id = 0;
    std::int32_t occupier_id = 0;
    std::int32_t max_occupational_efficiency = 0;
};

struct CountryTable {
    std::array<CountryRow, 66> rows;

    // The row of a country id, or null when the campaign holds no record for it.
    const CountryRow* find(std::int32_t id) const {
        if (id < 0 || id > 65) return nullptr;
        const CountryRow& row = rows[static_cast<std::size_t>(id)];
        return row.valid ? &row : nullptr;
    }
};

// What the region fills read, taken once for one map or for all seven.
struct ConnectivityInput {
    TileSnapshot tiles;
    CountryTable countries;
    std::vector<std::uint8_t> resources;  // a RESOURCE stands on the cell
    bool axis_turn = false;
};

// What the resource strength floods read, taken once for a side's pass (the
// pass changes only the resources' strengths).
struct ResourceLayers {
    TileSnapshot tiles;
    CountryTable countries;
    std::vector<model::RESOURCE*> resource;   // the RESOURCE on each cell, or null
    std::vector<std::uint8_t> impassable;     // terrain of movement cost -1
    std::vector<std::uint32_t> rail;          // the rail's edge id, 0 without rail
    std::vector<std::uint32_t> resource_cells;  // cells holding a resource, column by column
};

// Whether a layer's object is a RESOURCE (one of its heirs included).
bool is_resource(const model::GAME_OBJECT& object);

// A tile's movement cost as the convoy search accumulates it: a negative cost
// counts as nothing, so that no way can cheapen itself without end.
inline std::int32_t convoy_step_cost(std::int32_t movement_cost) { return movement_cost > 0 ? movement_cost : 0; }

// A cell of the convoy search: its tile as the reading holds it, and what the
// search whose number the cell holds has found there. Both share one place, so
// that the search reads little memory per neighbour; a cell the current
// search has not touched reads as nothing found.
//
// Cells come in two sizes. The compact one, eight bytes, keeps the grid of the
// largest map within a core's own cache; it holds movement costs up to 255
// and accumulated costs below 2^24. The wide one, sixteen bytes, holds any. A
// search runs on compact cells when the campaign's tiles fit them, and again
// on wide cells should a cost outgrow them, so that both give the same answer.
//
// Both answer alike: the tile bits and coastline, the step cost, whether the
// current search touched the cell and what it found there, and whether a way
// of a given cost from a given search is cheaper than what the cell holds.
struct ConvoyCellBits {
    static constexpr std::uint8_t open = 1;     // ships may enter the tile
    static constexpr std::uint8_t water = 2;    // steps out of it face the coastline of the tile entered
    static constexpr std::uint8_t missing = 4;  // no tile stands there
    static constexpr std::uint8_t tile_bits = open | water | missing;
    // Found, when the search does not record its take-ups: the cell was taken
    // up, and the direction of the step that reached it last before that
    // (from the predecessor to the cell), so that the way back can be walked
    // from the cells alone.
    static constexpr std::uint8_t taken = 8;
    static constexpr int way_shift = 4;
    static constexpr std::uint8_t way_bits = 7 << way_shift;
};

// The compact cell, one word: from the lowest byte, the info bits (the tile's
// and `taken` and the way), the directions the naval step rule blocks into the
// tile, its step cost, the pending flag, then 24 bits of cost and the search's
// mark in the top byte. The mark counts down from 254 as the searches count
// up, 255 is no search, and 0 marks a tile ships never enter, for good.
//
// The cost bits hold the bar a way must pass: the cost of the predecessor
// that reached the cell plus the largest step, which is the cell's cost less
// its own step, lifted so that it never falls below zero. A way from a
// position of cost c is cheaper exactly when c plus the largest step lies
// below the bar, whatever the cell's step; so "current mark and a cheaper
// way" is one comparison of whole words with a probe made once per take-up.
// A cell an earlier search left compares as dearer than any probe, one ships
// never enter as cheaper than all, so most neighbours are passed over on
// that one comparison.
struct CompactConvoyTile : ConvoyCellBits {
    using Cost = std::uint32_t;
    static constexpr std::uint32_t search_limit = 255;
    static constexpr std::int64_t largest_step = 255;
    static constexpr std::int64_t largest_cost = (std::int64_t{1} << 24) - 1;

    std::uint64_t word = 0;  // closed for good: the border around the map

    // Cells of tiles ships may enter and of missing tiles (which the step
    // onto them must read and fail on) start with no search's mark; the
    // others are closed for good.
    void set_tile(std::uint8_t info, std::uint8_t mask, std::int32_t step) {
        const std::uint64_t mark_bits = (info & (open | missing)) ? std::uint64_t{0xFF} << 56 : 0;
        word = mark_bits | info | std::uint64_t{mask} << 8 | std::uint64_t{static_cast<std::uint8_t>(step)} << 16;
    }
    // The info bits and, above them, the directions blocked into the tile.
    std::uint16_t bits() const { return static_cast<std::uint16_t>(word); }
    std::uint8_t info() const { return static_cast<std::uint8_t>(word); }
    Cost step() const { return static_cast<Cost>((word >> 16) & 0xFF); }

    static std::uint64_t mark(std::uint32_t search) { return std::uint64_t{255 - search} << 56; }
    bool touched(std::uint32_t search) const { return (word & (std::uint64_t{0xFF} << 56)) == mark(search); }
    Cost cost() const {
        return static_cast<Cost>(((word >> 32) & 0xFFFFFF) + step() - static_cast<Cost>(largest_step));
    }
    bool waiting() const { return (word >> 24) & 1; }
    // Cells closed for good stay so.
    void forget() {
        if (word >> 56) word |= std::uint64_t{0xFF} << 56;
    }

    // A way from a position of `cost` (plus the step of the cell it enters)
    // found by `search`; it is also the mark and bar that such a step leaves.
    using Probe = std::uint64_t;
    static Probe probe(std::uint32_t search, Cost cost) {
        return mark(search) | std::uint64_t{cost + static_cast<Cost>(largest_step)} << 32 | 0xFFFFFFFFu;
    }
    bool cheaper(Probe way) const { return way < word; }

    // Reached by `way`: its mark and bar, and the info bits and pending flag.
    void settle(Probe way, std::uint8_t info, bool waiting) {
        word = (way & ~std::uint64_t{0xFFFFFFFF}) | std::uint64_t{waiting} << 24 | (word & 0xFFFF00) | info;
    }
    // The start, of cost 0, which no predecessor reached.
    void settle_start(std::uint32_t search, std::uint8_t info) {
        const std::uint64_t bar = static_cast<std::uint64_t>(largest_step) - step();
        word = mark(search) | bar << 32 | (word & 0xFFFF00) | info;
    }
    void set_info(std::uint8_t info) { word = (word & ~std::uint64_t{0xFF}) | info; }
    void clear_waiting() { word &= ~(std::uint64_t{1} << 24); }
};

// The wide cell: the same as fields, the search's number kept above the
// pending flag; a tag of all ones marks a tile ships never enter, for good,
// which no way makes cheaper.
struct ConvoyTile : ConvoyCellBits {
    using Cost = std::int64_t;
    static constexpr std::uint32_t search_limit = (1u << 15) - 1;
    static constexpr std::int64_t largest_step = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int64_t largest_cost = std::numeric_limits<std::int64_t>::max();
    static constexpr std::uint16_t closed_tag = 0xFFFF;

    std::int64_t cost_ = 0;
    std::int32_t step_ = 0;
    std::uint8_t info_ = 0;
    std::uint8_t mask_ = 0;
    std::uint16_t tag_ = closed_tag;  // the search's number times two, plus the pending flag

    void set_tile(std::uint8_t info, std::uint8_t mask, std::int32_t step) {
        info_ = info;
        mask_ = mask;
        step_ = step;
        tag_ = (info & (open | missing)) ? 0 : closed_tag;
    }
    std::uint16_t bits() const { return static_cast<std::uint16_t>(info_ | mask_ << 8); }
    std::uint8_t info() const { return info_; }
    Cost step() const { return step_; }

    bool touched(std::uint32_t search) const { return static_cast<std::uint32_t>(tag_ >> 1) == search; }
    Cost cost() const { return cost_; }
    bool waiting() const { return tag_ & 1; }
    void forget() {
        if (tag_ != closed_tag) tag_ = 0;
    }

    struct Probe {
        std::uint32_t search;
        Cost cost;
    };
    static Probe probe(std::uint32_t search, Cost cost) { return {search, cost}; }
    bool cheaper(const Probe& way) const {
        return touched(way.search) ? way.cost + step_ < cost_ : tag_ != closed_tag;
    }

    void settle(const Probe& way, std::uint8_t info, bool waiting) {
        cost_ = way.cost + step_;
        info_ = info;
        tag_ = static_cast<std::uint16_t>(way.search << 1 | (waiting ? 1 : 0));
    }
    void settle_start(std::uint32_t search, std::uint8_t info) {
        cost_ = 0;
        info_ = info;
        tag_ = static_cast<std::uint16_t>(search << 1);
    }
    void set_info(std::uint8_t info) { info_ = info; }
    void clear_waiting() { tag_ &= static_cast<std::uint16_t>(~1u); }
};
static_assert(sizeof(ConvoyTile) == 16 && sizeof(CompactConvoyTile) == 8);

// The convoy search's cells of one size, laid out as ConvoyGrid, and the
// number of the latest search over them.
template <class Cell>
struct ConvoyCells {
    using Tile = Cell;
    std::vector<Cell> cells;
    std::uint32_t search = 0;
    bool ready = false;  // the cells describe the reading's tiles
    bool unfit = false;  // a tile's movement cost does not fit this size
};

// The convoy search's layout of a width by height map: row by row, with a
// border of closed cells two columns wide and one row high around it, so that
// no step needs a bounds test.
struct ConvoyGrid {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 4;  // cells per row, border included

    ConvoyGrid(std::int32_t w, std::int32_t h) : width(w), height(h), stride(w + 4) {}

    std::size_t index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x + 2);
    }
    std::size_t cell_count() const { return static_cast<std::size_t>(stride) * static_cast<std::size_t>(height + 2); }
};

// What the campaign held at one edit revision, read in parts as the
// computations ask for them and kept for the next computations until the
// model records an edit. Every change to a record or container advances the
// edit revision, so a reading of the same campaign, map size and revision
// describes the campaign as it is.
struct CampaignReading {
    const model::CAMPAIGN* campaign = nullptr;
    std::uint64_t revision = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool has_tiles = false;      // input.tiles, input.countries and input.axis_turn
    bool has_resources = false;  // input.resources
    bool has_layout = false;
    ConnectivityInput input;
    FillLayout layout;                    // for the connection maps
    // For the convoy search (which writes its findings there).
    ConvoyCells<CompactConvoyTile> compact_convoy;
    ConvoyCells<ConvoyTile> wide_convoy;

    void forget() {
        has_tiles = has_resources = has_layout = false;
        compact_convoy.ready = compact_convoy.unfit = false;
        wide_convoy.ready = false;
    }
};

// Held over engine work whose recorded edits all fall on objects the work
// makes itself (the lists and edges it answers): the campaign stays as it
// was at the start, so a reading of the campaign as it was then (taken before
// the work or during it, before its first edit) is current after it.
class OwnEditsOnly {
public:
    explicit OwnEditsOnly(CampaignReading& reading) : reading_(reading), start_(model::edit_revision()) {}
    ~OwnEditsOnly() {
        if (reading_.revision == start_) reading_.revision = model::edit_revision();
    }
    OwnEditsOnly(const OwnEditsOnly&) = delete;
    OwnEditsOnly& operator=(const OwnEditsOnly&) = delete;

private:
    CampaignReading& reading_;
    std::uint64_t start_;
};

}  // namespace engine::detail
