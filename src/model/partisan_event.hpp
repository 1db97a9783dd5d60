// PARTISAN_EVENT: one block of the partisan event script.
#pragma once

#include <cstdint>

#include "model/game_event.hpp"
#include "model/type_info.hpp"

namespace model {

// A game event that also carries the partisan block's own fields; the rest come from GAME_EVENT.
class PARTISAN_EVENT : public GAME_EVENT {
    MODEL_RECORD(PARTISAN_EVENT)
public:
    PARTISAN_EVENT() = default;
    // Builds a full record in one call: GAME_EVENT's fields first, then country_id, partisan_flag,
    // range, add_unit and restricted among them.
    static Ref<PARTISAN_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                    Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                    std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                    std::int32_t partisan_flag, std::int32_t range, bool add_unit, bool restricted,
                                    Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    bool add_unit() const { return add_unit_; }
    bool restricted() const { return restricted_; }
    std::int32_t country_id() const { return country_id_; }
    std::int32_t partisan_flag() const { return partisan_flag_; }
    std::int32_t range() const { return range_; }

    // Each setter goes through assign rather than a plain store, so whatever assign does applies
    // to every change.
    void set_add_unit(bool v) { assign(add_unit_, v); }
    void set_restricted(bool v) { assign(restricted_, v); }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    void set_partisan_flag(std::int32_t v) { assign(partisan_flag_, v); }
    void set_range(std::int32_t v) { assign(range_, v); }

private:
    // Defaults leave a default-constructed event with both switches off and all three numbers
    // zero.
    bool add_unit_ = false;
    bool restricted_ = false;
    std::int32_t country_id_ = 0;
    std::int32_t partisan_flag_ = 0;
    std::int32_t range_ = 0;
};

}  // namespace model
