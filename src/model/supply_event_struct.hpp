// SUPPLY_EVENT_STRUCT: one "#DESTINATION_RESOURCE=" value of a supply block.
#pragma once

#include <cstdint>

#include "model/map_position.hpp"
#include "model/type_info.hpp"

namespace model {

// A tile reference with a min and max pair; make fills all three, and each setter changes one.
class SUPPLY_EVENT_STRUCT : public Object {
    MODEL_RECORD(SUPPLY_EVENT_STRUCT)
public:
    SUPPLY_EVENT_STRUCT() = default;
    static Ref<SUPPLY_EVENT_STRUCT> make(Ref<MAP_POSITION> map_position, std::int32_t min, std::int32_t max);

    const Ref<MAP_POSITION>& map_position() const { return map_position_; }
    // min and max are independent fields, so nothing stops min from exceeding max.
    std::int32_t min() const { return min_; }
    std::int32_t max() const { return max_; }

    void set_map_position(Ref<MAP_POSITION> v) { assign(map_position_, std::move(v)); }
    void set_min(std::int32_t v) { assign(min_, v); }
    void set_max(std::int32_t v) { assign(max_, v); }

private:
    // Null on a default-constructed record until make or set_map_position gives a tile.
    Ref<MAP_POSITION> map_position_;
    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
};

}  // namespace model
