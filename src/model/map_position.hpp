// MAP_POSITION: an (x, y) tile position, column and row from 0.
#pragma once

#include <cstdint>

#include "model/type_info.hpp"

namespace model {

class MAP_POSITION : public Object {
    MODEL_RECORD(MAP_POSITION)
public:
    MAP_POSITION() = default;
    static Ref<MAP_POSITION> make(std::int32_t x, std::int32_t y);

    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    void set_x(std::int32_t v) { assign(x_, v); }
    void set_y(std::int32_t v) { assign(y_, v); }

private:
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

}  // namespace model
