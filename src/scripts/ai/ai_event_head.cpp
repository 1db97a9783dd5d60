/*
 * Copies one block's shared head values into an AiEventHead, one reader call per field; each of
 * the three AI record builders calls it once per block before adding its own fields.
 */
#include "scripts/ai/ai_event_head.hpp"

namespace scripts {

AiEventHead ai_event_head(const load::BlockValues& v) {
    AiEventHead h;
    h.list = v.variable_conditions();
    h.name = v.text("#NAME=");
    h.popup = v.trimmed_text("#POPUP=");
    h.trigger = v.number("#TRIGGER=");
    h.flag = v.flag("#FLAG=");
    h.type = v.number("#TYPE=");
    h.country_id = v.number("#COUNTRY_ID=");
    h.level = v.number("#LEVEL=");
    h.date = v.date();
    h.friendly_position_list = v.positions("#FRIENDLY_POSITION=");
    h.tactical_condition_list = v.tactical_conditions();
    h.activate_list = v.area_conditions("#ACTIVATE_POSITION=");
    h.cancel_list = v.area_conditions("#CANCEL_POSITION=");
    h.global_variable = v.global_variable();
    h.link = v.link();
    return h;
}

}  // namespace scripts
