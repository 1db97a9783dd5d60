// DATA_MAP_ENTRY: a placed object together with the tile it stands on.
#pragma once

#include <cstdint>

#include "model/game_object.hpp"

namespace model {

class DATA_MAP_ENTRY : public Object {
    MODEL_RECORD(DATA_MAP_ENTRY)
public:
    DATA_MAP_ENTRY() = default;
    static Ref<DATA_MAP_ENTRY> make(Ref<GAME_OBJECT> object, std::int32_t x, std::int32_t y);

    const Ref<GAME_OBJECT>& object() const { return object_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    void set_x(std::int32_t v) { assign(x_, v); }
    void set_y(std::int32_t v) { assign(y_, v); }

private:
    Ref<GAME_OBJECT> object_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

}  // namespace model
