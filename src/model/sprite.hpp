// SPRITE: one cell of a sprite sheet. SPRITE_ARRAY: every cell of one sheet,
// numbered from 1 row by row from the top, each row from the left.
#pragma once

#include <cstdint>

#include "model/array.hpp"

namespace model {

class SPRITE : public Object {
    MODEL_RECORD(SPRITE)
public:
    SPRITE() = default;
    static Ref<SPRITE> make(std::int32_t width, std::int32_t height, std::int32_t source_x, std::int32_t source_y);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t source_x() const { return source_x_; }
    std::int32_t source_y() const { return source_y_; }
    void set_height(std::int32_t v) { assign(height_, v); }
    void set_source_x(std::int32_t v) { assign(source_x_, v); }
    void set_source_y(std::int32_t v) { assign(source_y_, v); }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t source_x_ = 0;
    std::int32_t source_y_ = 0;
};

class SPRITE_ARRAY : public Object {
    MODEL_RECORD(SPRITE_ARRAY)
public:
    SPRITE_ARRAY() = default;
    // The cells of a sheet of the given size cut into cells of the given
    // size; pixels beyond the last whole column or row belong to no cell.
    static Ref<SPRITE_ARRAY> make(std::int32_t sheet_width, std::int32_t sheet_height, std::int32_t cell_width,
                                  std::int32_t cell_height);

    const Ref<ARRAY<Ref<SPRITE>>>& array() const { return array_; }
    std::int32_t count() const { return count_; }
    bool valid_index(std::int32_t i) const { return i >= 1 && i <= count_; }
    // The cell at i, 1 to count.
    const Ref<SPRITE>& item(std::int32_t i) const { return array_->item(i); }

private:
    Ref<ARRAY<Ref<SPRITE>>> array_;
    std::int32_t count_ = 0;
};

}  // namespace model
