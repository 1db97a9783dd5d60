// CONVOY_EVENT: one block of the convoy event script. The common trigger slot is
// stored under the name country_id_trigger; a convoy has no attribute trigger.
#pragma once

#include <cstdint>

#include "model/array.hpp"
#include "model/game_event.hpp"
#include "model/map_position.hpp"
#include "model/type_info.hpp"

namespace model {

// Extends GAME_EVENT with the convoy's source and destination positions, its seasonal reduction
// array, country and transfer ids, a second trigger and two percentages.
class CONVOY_EVENT : public GAME_EVENT {
    MODEL_RECORD(CONVOY_EVENT)
public:
    CONVOY_EVENT() = default;
    // Builds a complete record in one call. Of its two trigger arguments, only transfer_id_trigger
    // has a field in this class; country_id_trigger is read back through the common trigger slot.
    static Ref<CONVOY_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                  Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t country_id_trigger,
                                  std::int32_t transfer_id_trigger, bool flag, std::int32_t type, std::int32_t ai,
                                  std::int32_t level, std::int32_t country_id, std::int32_t transfer_id,
                                  Ref<MAP_POSITION> source_position, Ref<MAP_POSITION> destination_position,
                                  std::int32_t percentage, std::int32_t max_percentage,
                                  Ref<ARRAY<std::int32_t>> season_decrease_array,
                                  Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    // Returns the stored handle, which holds no object on a default-built record until it is set.
    const Ref<MAP_POSITION>& source_position() const { return source_position_; }
    const Ref<MAP_POSITION>& destination_position() const { return destination_position_; }
    // The four seasonal reductions, 1 to 4.
    const Ref<ARRAY<std::int32_t>>& season_decrease_array() const { return season_decrease_array_; }
    std::int32_t country_id() const { return country_id_; }
    std::int32_t transfer_id() const { return transfer_id_; }
    std::int32_t transfer_id_trigger() const { return transfer_id_trigger_; }
    // Returned as stored; nothing here keeps percentage at or below max_percentage.
    std::int32_t percentage() const { return percentage_; }
    std::int32_t max_percentage() const { return max_percentage_; }

    // Setters write through assign, as the DATE and STRING_8 setters do, rather than storing into
    // the field directly.
    void set_source_position(Ref<MAP_POSITION> v) { assign(source_position_, std::move(v)); }
    void set_destination_position(Ref<MAP_POSITION> v) { assign(destination_position_, std::move(v)); }
    void set_season_decrease_array(Ref<ARRAY<std::int32_t>> v) { assign(season_decrease_array_, std::move(v)); }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    void set_transfer_id(std::int32_t v) { assign(transfer_id_, v); }
    void set_transfer_id_trigger(std::int32_t v) { assign(transfer_id_trigger_, v); }
    void set_percentage(std::int32_t v) { assign(percentage_, v); }
    void set_max_percentage(std::int32_t v) { assign(max_percentage_, v); }

    // No field backs this pair: both go to GAME_EVENT's trigger slot, so setting it changes what
    // trigger() returns.
    std::int32_t country_id_trigger() const { return trigger(); }
    void set_country_id_trigger(std::int32_t v) { set_trigger(v); }

private:
    Ref<MAP_POSITION> source_position_;
    Ref<MAP_POSITION> destination_position_;
    Ref<ARRAY<std::int32_t>> season_decrease_array_;
    std::int32_t country_id_ = 0;
    std::int32_t transfer_id_ = 0;
    // Separate from the common trigger slot that country_id_trigger uses.
    std::int32_t transfer_id_trigger_ = 0;
    std::int32_t percentage_ = 0;
    std::int32_t max_percentage_ = 0;
};

}  // namespace model
