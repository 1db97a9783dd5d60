/*
 * Builds sprite-sheet cells: SPRITE::make records one cell's size and top-left source pixel, and
 * SPRITE_ARRAY::make cuts a whole sheet into equal cells kept in an ARRAY indexed from 1. Both
 * classes get descriptors built once through keep_type.
 */
#include "model/sprite.hpp"

namespace model {

Ref<SPRITE> SPRITE::make(std::int32_t width, std::int32_t height, std::int32_t source_x, std::int32_t source_y) {
    auto s = make_ref<SPRITE>();
    s->width_ = width;
    s->height_ = height;
    s->source_x_ = source_x;
    s->source_y_ = source_y;
    return s;
}

const TypeInfo& SPRITE::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<SPRITE>("SPRITE")
                                                .attribute<&SPRITE::width_>("width")
                                                .attribute<&SPRITE::height_>("height")
                                                .attribute<&SPRITE::source_x_>("source_x")
                                                .attribute<&SPRITE::source_y_>("source_y")
                                                .build());
    return info;
}

Ref<SPRITE_ARRAY> SPRITE_ARRAY::make(std::int32_t sheet_width, std::int32_t sheet_height, std::int32_t cell_width,
                                     std::int32_t cell_height) {
    auto a = make_ref<SPRITE_ARRAY>();
    // A non-positive cell size gives zero columns or rows instead of dividing by zero; integer
    // division drops a partial column, so sheet width 100 with cell width 32 gives 3 columns.
    const std::int32_t columns = cell_width > 0 ? sheet_width / cell_width : 0;
    const std::int32_t rows = cell_height > 0 ? sheet_height / cell_height : 0;
    // Unless both counts are positive, count is 0 and the loops below put nothing.
    a->count_ = columns > 0 && rows > 0 ? columns * rows : 0;
    a->array_ = ARRAY<Ref<SPRITE>>::make(1, a->count_);
    // The index runs from 1 across each row in turn, so with 3 columns of 32-pixel cells, row 1,
    // column 2 is cell 6 with source (64, 32).
    std::int32_t i = 1;
    for (std::int32_t row = 0; row < rows; ++row)
        for (std::int32_t column = 0; column < columns; ++column, ++i)
            a->array_->put(SPRITE::make(cell_width, cell_height, column * cell_width, row * cell_height), i);
    return a;
}

const TypeInfo& SPRITE_ARRAY::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<SPRITE_ARRAY>("SPRITE_ARRAY")
                                                .attribute<&SPRITE_ARRAY::array_>("array")
                                                .attribute<&SPRITE_ARRAY::count_>("count")
                                                .build());
    return info;
}

}  // namespace model
