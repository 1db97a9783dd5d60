/*
 * Builds a first-mobilization block. make creates an empty record, hands the shared values to
 * GAME_EVENT's initializer, then sets the country and the mobilization and condition records.
 * type_info builds a descriptor that inherits GAME_EVENT's.
 */
#include "model/events/mobilization_1_event.hpp"

namespace model {

Ref<MOBILIZATION_1_EVENT> MOBILIZATION_1_EVENT::make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name,
                                                     Ref<STRING_8> popup, Ref<STRING_8> image, Ref<STRING_8> sound,
                                                     std::int32_t trigger, bool flag, std::int32_t type,
                                                     std::int32_t ai, std::int32_t level, std::int32_t country_id,
                                                     Ref<MOBILIZATION_EVENT_STRUCT> mobilization,
                                                     Ref<MOBILIZATION_1_CONDITION_EVENT_STRUCT> condition,
                                                     Ref<GLOBAL_VARIABLE_STRUCT> global_variable,
                                                     Ref<LINK_STRUCT> link) {
    auto r = make_ref<MOBILIZATION_1_EVENT>();
    // mobilization and condition are stored exactly as passed; make checks neither, so a null in
    // either one stays null in the record.
    r->make_game_event(std::move(list), std::move(name), std::move(popup), std::move(image), std::move(sound), trigger,
                       flag, type, ai, level, std::move(global_variable), std::move(link));
    r->country_id_ = country_id;
    r->mobilization_ = std::move(mobilization);
    r->condition_ = std::move(condition);
    return r;
}

const TypeInfo& MOBILIZATION_1_EVENT::type_info() {
    // Inherits GAME_EVENT's descriptor; this call builds that descriptor's own static first if it
    // has not been built yet.
    static const TypeInfo& info =
        keep_type(RecordBuilder<MOBILIZATION_1_EVENT>("MOBILIZATION_1_EVENT")
                      .inherit(GAME_EVENT::type_info()) MODEL_DESCRIBE(MOBILIZATION_1_EVENT_ATTRIBUTES)
                      .build());
    return info;
}

}  // namespace model
