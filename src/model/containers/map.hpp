// MAP [G]: a width by height grid of items addressed by a 0-based column x
// and row y. Cell (x, y) is item y * width + x + 1 of the 1-based storage
// (storage index y * width + x from 0); the 1-based two-dimensional form
// (row, column) = (y + 1, x + 1) reaches the same cell.
//
// Every layer of a campaign and every work map of the engine is one. A cell
// outside the grid is a caller's error and raises a failure rather than
// reading out of bounds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/containers/container_support.hpp"

namespace model {

template <class E>
class MAP : public Object, private Items<MAP<E>, E> {
    using Base = Items<MAP<E>, E>;
    friend Base;

public:
    using item_type = E;
    // A change of one cell is a change of that cell alone: the journal keeps
    // what a cell held, not the whole map.
    static constexpr bool cells_are_places = true;

    MAP() = default;

    static Ref<MAP> make(std::int32_t width, std::int32_t height) {
        auto m = make_ref<MAP>();
        m->width_ = std::max(width, 0);
        m->height_ = std::max(height, 0);
        m->items_.assign(static_cast<std::size_t>(m->width_) * static_cast<std::size_t>(m->height_), E{});
        return m;
    }

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t lower() const { return 1; }
    std::int32_t upper() const { return width_ * height_; }
    bool valid(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    const E& item_at(std::int32_t x, std::int32_t y) const { return this->items_[offset(x, y)]; }
    void put_at(E v, std::int32_t x, std::int32_t y) {
        this->put_item(offset(x, y), std::move(v));
    }
    const E& item(std::int32_t row, std::int32_t column) const { return item_at(column - 1, row - 1); }
    void put(E v, std::int32_t row, std::int32_t column) { put_at(std::move(v), column - 1, row - 1); }

    // The grid becomes new_width by new_height; every cell inside both the
    // old and the new bounds keeps its item, new cells are empty (0 in an
    // integer map) and items outside the new bounds are dropped.
    void resize_map(std::int32_t new_width, std::int32_t new_height) {
        new_width = std::max(new_width, 0);
        new_height = std::max(new_height, 0);
        this->record_whole();
        std::vector<E> cells(static_cast<std::size_t>(new_width) * static_cast<std::size_t>(new_height));
        const std::int32_t keep_w = std::min(width_, new_width), keep_h = std::min(height_, new_height);
        for (std::int32_t x = 0; x < keep_w; ++x)
            for (std::int32_t y = 0; y < keep_h; ++y)
                cells[static_cast<std::size_t>(y) * new_width + x] = std::move(this->items_[offset(x, y)]);
        this->items_ = std::move(cells);
        width_ = new_width;
        height_ = new_height;
        note_edit();
    }

    bool object_comparison() const { return object_comparison_; }

    // The cells, row after row.
    Base& items() { return *this; }
    const Base& items() const { return *this; }

    static const TypeInfo& type_info() {
        static const TypeInfo& info = keep_type(container_type<MAP, E, &MAP::storage>(
            TypeKind::map, "MAP",
            {container_scalar<MAP, bool, &MAP::object_comparison_>("object_comparison"),
             container_scalar<MAP, std::int32_t, &MAP::height_>("height"),
             container_scalar<MAP, std::int32_t, &MAP::width_>("width")}));
        return info;
    }
    const TypeInfo& type() const override { return type_info(); }

private:
    static std::vector<E>& storage(Object& o) { return static_cast<MAP&>(o).items_; }
    std::size_t offset(std::int32_t x, std::int32_t y) const {
        if (!valid(x, y)) fail_index("MAP", static_cast<long>(y) * width_ + x + 1, 1, upper());
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    bool object_comparison_ = false;
    std::int32_t height_ = 0;
    std::int32_t width_ = 0;
};

}  // namespace model
