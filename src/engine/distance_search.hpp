// The breadth-first walk that the land and the naval distances share.
//
// The walk starts at the start position and takes positions in the order
// they were queued until it has taken the end position or nothing is left.
// From each position taken it tries the neighbours in the order of
// grid::diagonal_first, on the map and off the missing last cell of odd
// columns; `step` judges a neighbour and gives its distance (the distance of
// the position taken plus the cost of entering it), or nothing when it is not
// queued. A neighbour outside the start's region of `regions` is not queued
// either, whatever `step` says. The answer is the distance of the last
// position taken.
#pragma once

#include <deque>
#include <optional>

#include "engine/game.hpp"
#include "engine/grid.hpp"

namespace engine {

template <class Value, class Step>
Value GAME::distance_search(const model::MAP_POSITION& start_position, const model::MAP_POSITION& end_position,
                            const IntegerMap& regions, model::MAP<Value>& distance, IntegerMap& queued,
                            Step&& step) const {
    auto cell = [&](std::int32_t x, std::int32_t y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(queued.width()) + static_cast<std::size_t>(x);
    };
    const std::int32_t region = regions.item_at(start_position.x(), start_position.y());
    std::deque<model::Ref<model::MAP_POSITION>> queue{
        model::MAP_POSITION::make(start_position.x(), start_position.y())};
    Value result{};
    model::Ref<model::MAP_POSITION> last;
    while (!queue.empty() && !(last && last->x() == end_position.x() && last->y() == end_position.y())) {
        const model::Ref<model::MAP_POSITION> current = queue.front();
        queue.pop_front();
        const std::int32_t cx = current->x(), cy = current->y();
        queued.items()[cell(cx, cy)] = 1;
        last = current;
        result = distance.item_at(cx, cy);
        for (int d : grid::diagonal_first) {
            const grid::Offset o = grid::offset(cx, d);
            const std::int32_t nx = cx + o.dx, ny = cy + o.dy;
            if (!on_map(nx, ny) || (grid::is_odd(nx) && ny == map_height_ - 1)) continue;
            const auto n = model::MAP_POSITION::make(nx, ny);
            const std::optional<Value> reached = step(*current, *n, d, result);
            if (reached && regions.item_at(nx, ny) == region) {
                queued.items()[cell(nx, ny)] = 1;
                queue.push_back(n);
                distance.items()[cell(nx, ny)] = *reached;
            }
        }
    }
    return result;
}

}  // namespace engine
