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

// What the fill knows of one cell, set by the caller before the fill.
struct FillCell {
    // 1: may be entered (and carries no number yet); 0: closed; -1: the
    // caller must judge the step (and may fail).
    std::int8_t& state;
    // Land: the directions the land step rule blocks out of this cell. Sea:
    // the directions the naval step rule blocks into it.
    std::uint8_t& mask;
    // Land: the cell is plain land (steps into it face the coast rule). Sea:
    // the cell is water (steps out of it face the coast rule).
    std::uint8_t& flag;
    // 1: starts a region when it carries no number yet; 0: never; 2: the
    // caller must judge (and may fail).
    std::uint8_t& start;
};

class RegionFill {
public:
    // A fill for a map of the given size, every cell closed; the work arrays
    // of an earlier fill are used again.
    void reset(std::int32_t width, std::int32_t height) {
        width_ = width;
        height_ = height;
        stride_ = height + 2;
        state_.assign(cell_count(), 0);
        mask_.assign(cell_count(), 0);
        flag_.assign(cell_count(), 0);
        start_.assign(cell_count(), 0);
        label_.assign(cell_count(), 0);
    }

    std::size_t index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(x + 2) * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(y + 1);
    }
    FillCell at(std::int32_t x, std::int32_t y) {
        const std::size_t i = index(x, y);
        return FillCell{state_[i], mask_[i], flag_[i], start_[i]};
    }

    // Numbers the regions. `starts(x, y)` decides whether an unnumbered
    // position of start value 2 starts a region; `judge(px, py, qx, qy)`
    // decides a step into a cell of state -1. `land` selects which side of a step the coast rule
    // reads.
    template <class Starts, class Judge>
    void fill(bool land, Starts starts, Judge judge) {
        // The steps in visiting order, as index offsets for an even and an
        // odd column, with their directions.
        std::int64_t offsets[2][8];
        int directions[8];
        std::uint32_t flips[8];
        for (int k = 0; k < 8; ++k) {
            const int d = grid::diagonal_first[static_cast<std::size_t>(k)];
            directions[k] = d;
            offsets[0][k] = grid::even_offsets[static_cast<std::size_t>(d)].dx * stride_ +
                            grid::even_offsets[static_cast<std::size_t>(d)].dy;
            offsets[1][k] = grid::odd_offsets[static_cast<std::size_t>(d)].dx * stride_ +
                            grid::odd_offsets[static_cast<std::size_t>(d)].dy;
            // A diagonal step changes the parity of the column.
            flips[k] = grid::even_offsets[static_cast<std::size_t>(d)].dx & 1;
        }
        std::int8_t* state = state_.data();
        const std::uint8_t* mask = mask_.data();
        const std::uint8_t* flag = flag_.data();
        std::int32_t* label = label_.data();
        const std::uint8_t* begins = start_.data();
        // Queue entries: a cell's index times two, plus its column's parity.
        std::vector<std::uint64_t> queue;
        queue.reserve(4096);
        std::int32_t region = 0;
        for (std::int32_t x = 0; x < width_; ++x)
            for (std::int32_t y = 0; y < height_; ++y) {
                const std::size_t s = index(x, y);
                if (begins[s] == 0 || label[s] != 0 || (begins[s] == 2 && !starts(x, y))) continue;
                ++region;
                label[s] = region;
                state[s] = 0;
                queue.clear();
                queue.push_back(static_cast<std::uint64_t>(s) * 2 + static_cast<std::uint64_t>(x & 1));
                for (std::size_t head = 0; head < queue.size(); ++head) {
                    const std::size_t p = static_cast<std::size_t>(queue[head] >> 1);
                    const std::uint32_t parity = static_cast<std::uint32_t>(queue[head] & 1);
                    const std::int64_t* step = offsets[parity];
                    const std::uint8_t out_mask = land ? mask[p] : 0;
                    const bool from_water = !land && flag[p];
                    for (int k = 0; k < 8; ++k) {
                        const std::size_t q = static_cast<std::size_t>(static_cast<std::int64_t>(p) + step[k]);
                        const std::int8_t st = state[q];
                        if (st == 0) continue;
                        const int d = directions[k];
                        if (st < 0 && (!judge(column(p), row(p), column(q), row(q)) || label[q] != 0)) continue;
                        if (land ? (flag[q] && ((out_mask >> d) & 1u)) : (from_water && ((mask[q] >> d) & 1u)))
                            continue;
                        label[q] = region;
                        state[q] = 0;
                        queue.push_back(static_cast<std::uint64_t>(q) * 2 + (parity ^ flips[k]));
                    }
                }
            }
    }

    // The numbers, row by row, into a map's cells.
    void copy_labels(std::vector<std::int32_t>& labels) const {
        for (std::int32_t y = 0; y < height_; ++y)
            for (std::int32_t x = 0; x < width_; ++x)
                labels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
                    label_[index(x, y)];
    }

private:
    std::size_t cell_count() const {
        return static_cast<std::size_t>(stride_) * static_cast<std::size_t>(width_ + 4);
    }
    std::int32_t column(std::size_t i) const { return static_cast<std::int32_t>(i / static_cast<std::size_t>(stride_)) - 2; }
    std::int32_t row(std::size_t i) const { return static_cast<std::int32_t>(i % static_cast<std::size_t>(stride_)) - 1; }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t stride_ = 2;
    std::vector<std::int8_t> state_;
    std::vector<std::uint8_t> mask_;
    std::vector<std::uint8_t> flag_;
    std::vector<std::uint8_t> start_;
    std::vector<std::int32_t> label_;
};

}  // namespace engine::detail
