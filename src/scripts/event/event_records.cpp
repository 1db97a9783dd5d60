/*
 * Reads the head fields common to the event kinds from a block's values. The popup, image and
 * sound are trimmed, while the name keeps its text as found. Keys that a kind may lack are read
 * only when its key list has them, and get a default otherwise.
 */
#include "scripts/event/event_records.hpp"

namespace scripts {

EventHead event_head_of(const load::BlockValues& v) {
    EventHead h;
    h.name = v.text("#NAME=");
    h.popup = v.trimmed_text("#POPUP=");
    h.image = v.trimmed_text("#IMAGE=");
    h.sound = v.trimmed_text("#SOUND=");
    h.flag = v.flag("#FLAG=");
    h.type = v.number("#TYPE=");
    h.ai = v.number("#AI=");
    // The convoy kind has a trigger per country instead of "#TRIGGER=".
    h.trigger = v.kind_has("#TRIGGER=") ? v.number("#TRIGGER=") : 0;
    h.level = v.number("#LEVEL=");
    h.global_variable = v.global_variable();
    h.link = v.link();
    // A kind without the key gets a newly made empty list, so the field never holds an unset
    // reference.
    h.variable_conditions = v.kind_has("#VARIABLE_CONDITION=") ? v.variable_conditions()
                                                                : model::LINKED_LIST<model::Ref<model::Object>>::make();
    return h;
}

}  // namespace scripts
