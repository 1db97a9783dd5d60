/*
 * Registers the sprite type descriptions and cuts a sheet into a SPRITE_ARRAY, one SPRITE per
 * whole cell with its size and top-left source pixel.
 */
#include "model/records/sprite.hpp"

namespace model {

const TypeInfo& SPRITE::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<SPRITE>("SPRITE") MODEL_DESCRIBE(SPRITE_ATTRIBUTES).build());
    return info;
}

Ref<SPRITE_ARRAY> SPRITE_ARRAY::make(std::int32_t sheet_width, std::int32_t sheet_height, std::int32_t cell_width,
                                     std::int32_t cell_height) {
    auto a = make_ref<SPRITE_ARRAY>();
    // A zero or negative cell size gives no columns rather than a division by zero.
    const std::int32_t columns = cell_width > 0 ? sheet_width / cell_width : 0;
    const std::int32_t rows = cell_height > 0 ? sheet_height / cell_height : 0;
    // For example, a 100 by 50 sheet in 32 by 16 cells gives 3 columns, 3 rows and 9 cells; the
    // leftover 4 pixel columns and 2 pixel rows are dropped.
    a->count_ = columns > 0 && rows > 0 ? columns * rows : 0;
    a->array_ = ARRAY<Ref<SPRITE>>::make(1, a->count_);
    // i runs from 1 to count, row by row, matching the range that valid_index accepts.
    std::int32_t i = 1;
    for (std::int32_t row = 0; row < rows; ++row)
        for (std::int32_t column = 0; column < columns; ++column, ++i)
            a->array_->put(SPRITE::make(cell_width, cell_height, column * cell_width, row * cell_height), i);
    return a;
}

const TypeInfo& SPRITE_ARRAY::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<SPRITE_ARRAY>("SPRITE_ARRAY") MODEL_DESCRIBE(SPRITE_ARRAY_ATTRIBUTES).build());
    return info;
}

}  // namespace model
