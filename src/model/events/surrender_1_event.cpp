/*
 * Builds SURRENDER_1_EVENT records. make passes the common arguments to make_game_event, then
 * stores the three integer ids. type_info describes the record as GAME_EVENT plus those ids,
 * building the descriptor on first use.
 */
#include "model/events/surrender_1_event.hpp"

namespace model {

Ref<SURRENDER_1_EVENT> SURRENDER_1_EVENT::make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name,
                                               Ref<STRING_8> popup, Ref<STRING_8> image, Ref<STRING_8> sound,
                                               std::int32_t trigger, bool flag, std::int32_t type, std::int32_t ai,
                                               std::int32_t level, std::int32_t country_id, std::int32_t transfer_id,
                                               std::int32_t surrendered_to, Ref<GLOBAL_VARIABLE_STRUCT> global_variable,
                                               Ref<LINK_STRUCT> link) {
    auto r = make_ref<SURRENDER_1_EVENT>();
    r->make_game_event(std::move(list), std::move(name), std::move(popup), std::move(image), std::move(sound), trigger,
                       flag, type, ai, level, std::move(global_variable), std::move(link));
    // Written straight into the members, bypassing the assign that setters use; all three ids are
    // stored as passed, with no range check.
    r->country_id_ = country_id;
    r->transfer_id_ = transfer_id;
    r->surrendered_to_ = surrendered_to;
    return r;
}

const TypeInfo& SURRENDER_1_EVENT::type_info() {
    static const TypeInfo& info =
        keep_type(RecordBuilder<SURRENDER_1_EVENT>("SURRENDER_1_EVENT")
                      .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(SURRENDER_1_EVENT_ATTRIBUTES)
                      .build());
    return info;
}

}  // namespace model
