// SPRITE: one cell of a sprite sheet. SPRITE_ARRAY: every cell of one sheet,
// numbered from 1 row by row from the top, each row from the left.
#pragma once

#include <cstdint>

#include "model/containers/array.hpp"
#include "model/attributes.hpp"

#define SPRITE_ATTRIBUTES(A)         \
    A(std::int32_t, width, 0, ro)    \
    A(std::int32_t, height, 0, rw)   \
    A(std::int32_t, source_x, 0, rw) \
    A(std::int32_t, source_y, 0, rw)

#define SPRITE_ARRAY_ATTRIBUTES(A)                 \
    A(Ref<ARRAY<Ref<SPRITE>>>, array, nullptr, ro) \
    A(std::int32_t, count, 0, ro)

namespace model {

class SPRITE : public Object {
    MODEL_RECORD(SPRITE)
public:
    SPRITE() = default;
    MODEL_MAKE(SPRITE_ATTRIBUTES)

    MODEL_ACCESSORS(SPRITE_ATTRIBUTES)

private:
    MODEL_FIELDS(SPRITE_ATTRIBUTES)
};

class SPRITE_ARRAY : public Object {
    MODEL_RECORD(SPRITE_ARRAY)
public:
    SPRITE_ARRAY() = default;
    // The cells of a sheet of the given size cut into cells of the given
    // size; pixels beyond the last whole column or row belong to no cell.
    static Ref<SPRITE_ARRAY> make(std::int32_t sheet_width, std::int32_t sheet_height, std::int32_t cell_width,
                                  std::int32_t cell_height);

    MODEL_ACCESSORS(SPRITE_ARRAY_ATTRIBUTES)
    bool valid_index(std::int32_t i) const { return i >= 1 && i <= count_; }
    // The cell at i, 1 to count.
    const Ref<SPRITE>& item(std::int32_t i) const { return array_->item(i); }

private:
    MODEL_FIELDS(SPRITE_ARRAY_ATTRIBUTES)
};

}  // namespace model
