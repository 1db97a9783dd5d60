// GAME_EVENT: the fields that every block of an AI or event script has. Each
// script kind's record inherits it; a record keeps the string, list and
// condition objects it is given, so two records may share one string.
#pragma once

#include <cstdint>
#include <string>

#include "model/global_variable_struct.hpp"
#include "model/link_struct.hpp"
#include "model/linked_list.hpp"
#include "model/string_8.hpp"
#include "model/type_info.hpp"

namespace model {

class GAME_EVENT : public Object {
    MODEL_DEFERRED_RECORD(GAME_EVENT)
public:
    // Objects of any class; each script kind decides what it holds.
    const Ref<LINKED_LIST<Ref<Object>>>& list() const { return list_; }
    const std::string& name() const { return text_of(name_); }
    const Ref<STRING_8>& name_string() const { return name_; }
    const std::string& popup() const { return text_of(popup_); }
    const Ref<STRING_8>& popup_string() const { return popup_; }
    // Empty for the AI records.
    const std::string& image() const { return text_of(image_); }
    const Ref<STRING_8>& image_string() const { return image_; }
    // Empty for the AI records.
    const std::string& sound() const { return text_of(sound_); }
    const Ref<STRING_8>& sound_string() const { return sound_; }
    const Ref<GLOBAL_VARIABLE_STRUCT>& global_variable() const { return global_variable_; }
    const Ref<LINK_STRUCT>& link() const { return link_; }
    bool flag() const { return flag_; }
    std::int32_t trigger() const { return trigger_; }
    // 0 for the AI records.
    std::int32_t ai() const { return ai_; }
    // A level id, 0 to 4.
    std::int32_t level() const { return level_; }

    void set_list(Ref<LINKED_LIST<Ref<Object>>> v) { assign(list_, std::move(v)); }
    void set_name(std::string v) { assign(name_, STRING_8::make(std::move(v))); }
    void set_name_string(Ref<STRING_8> v) { assign(name_, std::move(v)); }
    void set_popup(std::string v) { assign(popup_, STRING_8::make(std::move(v))); }
    void set_popup_string(Ref<STRING_8> v) { assign(popup_, std::move(v)); }
    void set_image(std::string v) { assign(image_, STRING_8::make(std::move(v))); }
    void set_image_string(Ref<STRING_8> v) { assign(image_, std::move(v)); }
    void set_sound(std::string v) { assign(sound_, STRING_8::make(std::move(v))); }
    void set_sound_string(Ref<STRING_8> v) { assign(sound_, std::move(v)); }
    void set_global_variable(Ref<GLOBAL_VARIABLE_STRUCT> v) { assign(global_variable_, std::move(v)); }
    void set_link(Ref<LINK_STRUCT> v) { assign(link_, std::move(v)); }
    void set_flag(bool v) { assign(flag_, v); }
    void set_trigger(std::int32_t v) { assign(trigger_, v); }
    void set_type(std::int32_t v) { assign(type_, v); }
    void set_ai(std::int32_t v) { assign(ai_, v); }
    void set_level(std::int32_t v) { assign(level_, v); }

    // The "#TYPE=" value; the stored attribute is `type` (type() names the
    // record's descriptor).
    std::int32_t event_type() const { return type_; }

protected:
    GAME_EVENT() = default;
    // The common initializer that every record kind's make calls first.
    void make_game_event(Ref<LINKED_LIST<Ref<Object>>> list, Ref<STRING_8> name, Ref<STRING_8> popup,
                         Ref<STRING_8> image, Ref<STRING_8> sound, std::int32_t trigger, bool flag, std::int32_t type,
                         std::int32_t ai, std::int32_t level, Ref<GLOBAL_VARIABLE_STRUCT> global_variable,
                         Ref<LINK_STRUCT> link);

    Ref<LINKED_LIST<Ref<Object>>> list_;
    Ref<STRING_8> name_;
    Ref<STRING_8> popup_;
    Ref<STRING_8> image_;
    Ref<STRING_8> sound_;
    Ref<GLOBAL_VARIABLE_STRUCT> global_variable_;
    Ref<LINK_STRUCT> link_;
    bool flag_ = false;
    std::int32_t trigger_ = 0;
    std::int32_t type_ = 0;
    std::int32_t ai_ = 0;
    std::int32_t level_ = 0;
};

}  // namespace model
