// The region numbering shared by the land and the naval connection maps.
//
// Positions are scanned column by column; a position that may start a region
// and carries no number yet starts the next one, whose fill numbers every
// position it reaches that carries no number yet. Whatever a numbered
// position reaches was reached by the fill that numbered it, so a fill never
// needs to enter numbered positions and every position is filled once.
//
// The fill works on a copy of the map laid out column by column, as the scan
// goes, with a border of closed cells two columns wide and one row high
// around it, so that no step needs a bounds test.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/grid.hpp"

namespace engine::detail {

// The fill's layout of a width by height map.
struct FillGrid {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 2;  // cells per column, border included

    FillGrid() = default;
    FillGrid(std::int32_t w, std::int32_t h) : width(w), height(h), stride(h + 2) {}

    std::size_t index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(x + 2) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(y + 1);
    }
    std::size_t cell_count() const { return static_cast<std::size_t>(stride) * static_cast<std::size_t>(width + 4); }
};

// What a cell holds as the variants of the connection maps see it: a few bits
// read from its tile, its countries and the resource layer.
namespace trait {
constexpr std::uint16_t surface = 3;                   // the surface type 1 to 3, 0 for any other value
constexpr std::uint16_t no_tile = 1u << 2;             // no tile stands there (every other bit clear)
constexpr std::uint16_t owner_neutral = 1u << 3;       // owned by country 7
constexpr std::uint16_t owner_sea = 1u << 4;           // owned by country 0
constexpr std::uint16_t control_neutral = 1u << 5;     // controlled by country 7
constexpr std::uint16_t owner_unknown = 1u << 6;       // the campaign holds no record for the owner
constexpr std::uint16_t owner_mobilized = 1u << 7;     // the owner is fully mobilized
constexpr std::uint16_t controller_unknown = 1u << 8;  // the campaign holds no record for the controller
constexpr std::uint16_t controller_enemy = 1u << 9;    // the controller belongs to the side not to move
constexpr std::uint16_t resource = 1u << 10;           // a resource stands on the cell
constexpr std::size_t combinations = 1u << 11;
}  // namespace trait

// What the fills of every variant share, in the fill's layout: each cell's
// traits and the coastline masks of both kinds of step.
struct FillLayout {
    FillGrid grid;
    std::vector<std::uint16_t> traits;
    std::vector<std::uint8_t> land_mask;   // the directions the land step rule blocks out of the cell
    std::vector<std::uint8_t> land_flag;   // plain land: steps into it face the coast rule
    std::vector<std::uint8_t> naval_mask;  // the directions the naval step rule blocks into the cell
    std::vector<std::uint8_t> naval_flag;  // water: steps out of it face the coast rule
};

// A variant's verdict on a cell. state 1: may be entered (and carries no
// number yet); 0: closed; -1: the caller must judge the step (and may fail).
// start 1: starts a region when it carries no number yet; 0: never; 2: the
// caller must judge (and may fail).
struct CellRule {
    std::int8_t state = 0;
    std::uint8_t start = 0;
};

// A tile's key for one connection map: what the fill reads of its cell.
// The verdict; and of a cell that may be entered or start a region, whether
// it starts one (when `start_read`), its coastline where the map's step rule
// reads one (`coast_read`) and whether steps out of it face that rule
// (`coast_out`). A closed cell is never stepped into or out of: nothing else
// of it is read. Equal keys give the fill the same cell. 0, never taken as
// unchanged, when the variant leaves the cell to the operation as written.
inline std::uint64_t connection_key(CellRule rule, bool start_read, bool coast_read, bool coast_out,
                                    std::uint32_t edge) {
    if (rule.state < 0 || rule.start == 2) return 0;
    if (rule.state == 0 && rule.start == 0) return 1;
    return 1u | std::uint64_t{rule.state == 1} << 1 | std::uint64_t{start_read && rule.start == 1} << 2 |
           std::uint64_t{coast_out} << 3 | (coast_read ? std::uint64_t{edge & 0xFFFFu} << 16 : 0u);
}

class RegionFill {
public:
    // A fill for a map of the given layout, every cell closed; the work
    // arrays of an earlier fill are used again.
    void reset(const FillGrid& grid) {
        grid_ = grid;
        state_.assign(grid.cell_count(), 0);
        start_.assign(grid.cell_count(), 0);
    }

    // The cells' verdicts, set by the caller before the fill.
    void set(std::size_t i, CellRule rule) {
        state_[i] = rule.state;
        start_[i] = rule.start;
    }

    // Numbers the regions into `labels`, the map's cells row by row, which
    // hold 0 before. `starts(x, y)` decides whether an unnumbered position of
    // start value 2 starts a region; `judge(px, py, qx, qy)` decides a step
    // into a cell of state -1. `land` selects the step rule: a land step is
    // judged by the mask of the cell left when it enters plain land, a sea
    // step by the mask of the cell entered when it leaves water. A numbered
    // cell is closed, so no step enters it again.
    template <bool land, class Starts, class Judge>
    void fill(const FillLayout& layout, std::int32_t* labels, Starts starts, Judge judge) {
        // The steps in visiting order for an even and an odd column: the
        // change of the cell's place, of its position and the direction.
        const std::int64_t stride = grid_.stride;
        struct Step {
            std::int64_t offset;
            std::int32_t dx, dy;
            int direction;
        };
        Step steps[2][8];
        for (int k = 0; k < 8; ++k) {
            const int d = grid::diagonal_first[static_cast<std::size_t>(k)];
            for (int parity = 0; parity < 2; ++parity) {
                const grid::Offset o = parity ? grid::odd_offsets[static_cast<std::size_t>(d)]
                                              : grid::even_offsets[static_cast<std::size_t>(d)];
                steps[parity][k] = Step{o.dx * stride + o.dy, o.dx, o.dy, d};
            }
        }
        std::int8_t* state = state_.data();
        const std::uint8_t* mask = land ? layout.land_mask.data() : layout.naval_mask.data();
        const std::uint8_t* flag = land ? layout.land_flag.data() : layout.naval_flag.data();
        const std::uint8_t* begins = start_.data();
        const std::size_t w = static_cast<std::size_t>(grid_.width);
        auto label = [&](std::int32_t x, std::int32_t y) -> std::int32_t& {
            return labels[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
        };
        std::vector<Position>& queue = queue_;
        std::int32_t region = 0;
        for (std::int32_t x = 0; x < grid_.width; ++x) {
            const std::size_t column_start = grid_.index(x, 0);
            for (std::int32_t y = 0; y < grid_.height; ++y) {
                const std::size_t s = column_start + static_cast<std::size_t>(y);
                if (begins[s] == 0 || label(x, y) != 0 || (begins[s] == 2 && !starts(x, y))) continue;
                ++region;
                label(x, y) = region;
                state[s] = 0;
                queue.clear();
                queue.push_back({x, y});
                for (std::size_t head = 0; head < queue.size(); ++head) {
                    const Position at = queue[head];
                    const std::size_t p = grid_.index(at.x, at.y);
                    const Step* step = steps[at.x & 1];
                    // Land: the directions closed into plain land; sea: whether
                    // the masks of the cells entered count at all.
                    const std::uint32_t out_mask = land ? mask[p] : 0u;
                    const bool from_water = !land && flag[p];
                    for (int k = 0; k < 8; ++k) {
                        const std::size_t q = static_cast<std::size_t>(static_cast<std::int64_t>(p) + step[k].offset);
                        const std::int8_t st = state[q];
                        if (st == 0) continue;
                        const std::int32_t qx = at.x + step[k].dx, qy = at.y + step[k].dy;
                        if (st < 0 && !judge(at.x, at.y, qx, qy)) continue;
                        const int d = step[k].direction;
                        if (land ? (flag[q] && ((out_mask >> d) & 1u)) : (from_water && ((mask[q] >> d) & 1u)))
                            continue;
                        label(qx, qy) = region;
                        state[q] = 0;
                        queue.push_back({qx, qy});
                    }
                }
            }
        }
    }

private:
    struct Position {
        std::int32_t x, y;
    };
    FillGrid grid_;
    std::vector<std::int8_t> state_;
    std::vector<std::uint8_t> start_;
    std::vector<Position> queue_;
};

}  // namespace engine::detail
