/*
 * Defines the annexation kind. annexation_event_of maps each block's head, country, transfer and
 * date values into an ANNEXATION_EVENT, and annexed_country_rule checks the annexed country
 * against the campaign host. make_annexation_kind wires keys, phases, value rules and loader, and
 * annexation_kind builds it once.
 */
#include "scripts/event/annexation_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

model::Ref<model::ANNEXATION_EVENT> annexation_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // The kind has no condition keys, so the record's leading list is always a new empty one.
    return model::ANNEXATION_EVENT::make(model::LINKED_LIST<model::Ref<model::Object>>::make(), h.name, h.popup,
                                         h.image, h.sound, h.trigger, h.flag, h.type, h.ai, h.level,
                                         v.number("#COUNTRY_ID="), v.number("#TRANSFER_ID="), v.date(),
                                         h.global_variable, h.link);
}

// The annexed country: a minor (the range comes first, so no other country
// is looked up in the campaign), not yet active, with a capital.
BlockRule annexed_country_rule(KeyId key) {
    return [key](BlockCheck& c) -> std::optional<std::string> {
        const std::int32_t v = integer_of(c.block.value_of(key).value_or(std::string_view()));
        // Country 7 or 66 is rejected here, before country_active or country_has_capital is asked
        // about it.
        if (v < 8 || v > 65) return messages::invalid_value(c.key_text(key));
        if (c.host.country_active(v)) return std::string(messages::must_be_inactive_minor);
        if (!c.host.country_has_capital(v)) return std::string(messages::must_have_capital);
        return std::nullopt;
    };
}

ScriptKind make_annexation_kind() {
    ScriptKind k = event_kind("ANNEXATION_SCRIPT", 8, "annexation.txt", "#SCRIPT_ANNEXATION=", "Annexation Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRANSFER_ID=", "#TRIGGER=", "#DATE=", "#LEVEL=", "#GV=", "#LINK="});
    std::vector<KeyRules> values = head_ranges(k, false);
    // The country key gets only the annexed-country rule, which does its own range check.
    values.push_back({k.key("#COUNTRY_ID="), {annexed_country_rule(k.key("#COUNTRY_ID="))}});
    values.push_back(range_rules(k, "#TRANSFER_ID=", country_ids()));
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRANSFER_ID=", "#TRIGGER=", "#LEVEL="}),
        // This kind's date message has no blank between the key and the value.
        date_format_phase(k, "#DATE=", false),
        global_variable_format_phase(k),
        link_format_phase(k),
        value_phase(std::move(values)),
    };
    // Each block's record is appended through the campaign's annexation_event_list field, which
    // the string names.
    k.loader = list_loader<model::ANNEXATION_EVENT>(annexation_event_of, &model::CAMPAIGN::annexation_event_list,
                                                    "annexation_event_list");
    return k;
}

}  // namespace

const ScriptKind& annexation_kind() {
    static const ScriptKind kind = make_annexation_kind();
    return kind;
}

}  // namespace scripts
