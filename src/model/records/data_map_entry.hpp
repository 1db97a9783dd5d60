// DATA_MAP_ENTRY: a placed object together with the tile it stands on.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/records/game_object.hpp"

#define DATA_MAP_ENTRY_ATTRIBUTES(A)         \
    A(Ref<GAME_OBJECT>, object, nullptr, ro) \
    A(std::int32_t, x, 0, rw)                \
    A(std::int32_t, y, 0, rw)

namespace model {

class DATA_MAP_ENTRY : public Object {
    MODEL_RECORD(DATA_MAP_ENTRY)
public:
    DATA_MAP_ENTRY() = default;
    MODEL_MAKE(DATA_MAP_ENTRY_ATTRIBUTES)

    MODEL_ACCESSORS(DATA_MAP_ENTRY_ATTRIBUTES)

private:
    MODEL_FIELDS(DATA_MAP_ENTRY_ATTRIBUTES)
};

}  // namespace model
