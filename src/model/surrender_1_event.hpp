// SURRENDER_1_EVENT: one block of the first surrender event script.
#pragma once

#include <cstdint>

#include "model/game_event.hpp"
#include "model/type_info.hpp"

namespace model {

// A GAME_EVENT block adding only three integers, country_id, transfer_id and surrendered_to;
// unlike SURRENDER_2_EVENT it has no date and no condition list.
class SURRENDER_1_EVENT : public GAME_EVENT {
    MODEL_RECORD(SURRENDER_1_EVENT)
public:
    SURRENDER_1_EVENT() = default;
    // Among the parameters, only country_id, transfer_id and surrendered_to are this class's own
    // fields; the others, list through level plus global_variable and link, are not held here.
    static Ref<SURRENDER_1_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                       Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag,
                                       std::int32_t type, std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                       std::int32_t transfer_id, std::int32_t surrendered_to,
                                       Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    std::int32_t country_id() const { return country_id_; }
    std::int32_t transfer_id() const { return transfer_id_; }
    std::int32_t surrendered_to() const { return surrendered_to_; }

    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    void set_transfer_id(std::int32_t v) { assign(transfer_id_, v); }
    void set_surrendered_to(std::int32_t v) { assign(surrendered_to_, v); }

private:
    // All three start at 0 on a default-constructed event.
    std::int32_t country_id_ = 0;
    std::int32_t transfer_id_ = 0;
    std::int32_t surrendered_to_ = 0;
};

}  // namespace model
