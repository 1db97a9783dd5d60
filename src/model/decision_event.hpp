// DECISION_EVENT: one block of the decision event script.
#pragma once

#include <cstdint>
#include <string>

#include "model/date.hpp"
#include "model/game_event.hpp"
#include "model/linked_list.hpp"
#include "model/map_position.hpp"
#include "model/string_8.hpp"
#include "model/type_info.hpp"
#include "model/variable_condition_event_struct.hpp"

namespace model {

// Adds to GAME_EVENT the fields of a decision block: the AI response popup, the MPP text, amount
// and turns, a date, a map position, a list of variable conditions and a few plain integers. The
// parameters of make that have no field in this class are not stored by any member declared here.
class DECISION_EVENT : public GAME_EVENT {
    MODEL_RECORD(DECISION_EVENT)
public:
    DECISION_EVENT() = default;
    static Ref<DECISION_EVENT> make(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                                    Ref<STRING_8> image, Ref<STRING_8> sound, Ref<STRING_8> ai_response_popup,
                                    std::int32_t trigger, bool flag, bool display_first, std::int32_t type,
                                    std::int32_t ai, std::int32_t level, std::int32_t ai_response,
                                    std::int32_t decision, std::int32_t mpp, std::int32_t mpp_turns,
                                    Ref<STRING_8> mpp_text, std::int32_t country_id, Ref<DATE> date,
                                    Ref<MAP_POSITION> map_position,
                                    Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list,
                                    Ref<GLOBAL_VARIABLE_STRUCT> global_variable, Ref<LINK_STRUCT> link);

    // Each text has two getters. One returns the std::string that text_of reads from the STRING_8,
    // and the other returns the STRING_8 record itself.
    const std::string& ai_response_popup() const { return text_of(ai_response_popup_); }
    const Ref<STRING_8>& ai_response_popup_string() const { return ai_response_popup_; }
    const std::string& mpp_text() const { return text_of(mpp_text_); }
    const Ref<STRING_8>& mpp_text_string() const { return mpp_text_; }
    const Ref<DATE>& date() const { return date_; }
    const Ref<MAP_POSITION>& map_position() const { return map_position_; }
    const Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>>& variable_condition_list() const {
        return variable_condition_list_;
    }
    bool display_first() const { return display_first_; }
    std::int32_t country_id() const { return country_id_; }
    std::int32_t ai_response() const { return ai_response_; }
    std::int32_t decision() const { return decision_; }
    // mpp is kept as a plain integer, without the E encoding and without the 9999 cap that COUNTRY
    // applies to its own mpp.
    std::int32_t mpp() const { return mpp_; }
    std::int32_t mpp_turns() const { return mpp_turns_; }

    // The std::string setters build a new STRING_8 with STRING_8::make and point the field at it.
    // Any STRING_8 the field held before is left unchanged for whoever else holds it. The _string
    // setters store the given record itself.
    void set_ai_response_popup(std::string v) { assign(ai_response_popup_, STRING_8::make(std::move(v))); }
    void set_ai_response_popup_string(Ref<STRING_8> v) { assign(ai_response_popup_, std::move(v)); }
    void set_mpp_text(std::string v) { assign(mpp_text_, STRING_8::make(std::move(v))); }
    void set_mpp_text_string(Ref<STRING_8> v) { assign(mpp_text_, std::move(v)); }
    void set_date(Ref<DATE> v) { assign(date_, std::move(v)); }
    void set_map_position(Ref<MAP_POSITION> v) { assign(map_position_, std::move(v)); }
    void set_variable_condition_list(Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> v) {
        assign(variable_condition_list_, std::move(v));
    }
    void set_display_first(bool v) { assign(display_first_, v); }
    void set_country_id(std::int32_t v) { assign(country_id_, v); }
    void set_ai_response(std::int32_t v) { assign(ai_response_, v); }
    void set_decision(std::int32_t v) { assign(decision_, v); }
    void set_mpp(std::int32_t v) { assign(mpp_, v); }
    void set_mpp_turns(std::int32_t v) { assign(mpp_turns_, v); }

private:
    Ref<STRING_8> ai_response_popup_;
    Ref<STRING_8> mpp_text_;
    Ref<DATE> date_;
    Ref<MAP_POSITION> map_position_;
    Ref<LINKED_LIST<Ref<VARIABLE_CONDITION_EVENT_STRUCT>>> variable_condition_list_;
    // The plain fields default to false or 0, and the Refs above stay null until make or a setter
    // fills them.
    bool display_first_ = false;
    std::int32_t country_id_ = 0;
    std::int32_t ai_response_ = 0;
    std::int32_t decision_ = 0;
    std::int32_t mpp_ = 0;
    std::int32_t mpp_turns_ = 0;
};

}  // namespace model
