// LOOP_EVENT: one block of the loop event script.
#pragma once

#include <cstdint>

#include "model/game_event.hpp"
#include "model/linked_list.hpp"
#include "model/map_position.hpp"
#include "model/type_info.hpp"

namespace model {

// Adds a target position, a finish list, a country id and two delays to GAME_EVENT. These five
// fields start as default-constructed Refs or 0.
class LOOP_EVENT : public GAME_EVENT {
    MODEL_RECORD(LOOP_EVENT)
public:
    LOOP_EVENT() = default;
    // Takes seventeen parameters, several of them adjacent int32 values (type, ai, level,
    // country_id, delay, failed_delay). Arguments swapped at a call site still compile, so check
    // their order against this declaration.
    static Ref<LOOP_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                std::int32_t delay, std::int32_t failed_delay, Ref<MAP_POSITION> map_position,
                                Ref<LINKED_LIST<Ref<MAP_POSITION>>> finish_list,
                                Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    // Returns a reference bound to the member, which is valid only while this event lives; copy
    // the Ref to keep the list longer.
    const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& finish_list() const { return finish_list_; }
    const Ref<MAP_POSITION>& map_position() const { return map_position_; }
    std::int32_t country_id() const { return country_id_; }
    std::int32_t delay() const { return delay_; }
    std::int32_t failed_delay() const { return failed_delay_; }

    // Setters take the Ref by value and move it into assign, so passing a temporary costs no extra
    // copy.
    void set_finish_list(Ref<LINKED_LIST<Ref<MAP_POSITION>>> v) { assign(finish_list_, std::move(v)); }
    void set_map_position(Ref<MAP_POSITION> v) { assign(map_position_, std::move(v)); }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    void set_delay(std::int32_t v) { assign(delay_, v); }
    void set_failed_delay(std::int32_t v) { assign(failed_delay_, v); }

private:
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> finish_list_;
    Ref<MAP_POSITION> map_position_;
    std::int32_t country_id_ = 0;
    std::int32_t delay_ = 0;
    std::int32_t failed_delay_ = 0;
};

}  // namespace model
