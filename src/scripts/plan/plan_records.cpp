/*
 * Turns one checked plan block into a PLAN_EVENT and wraps that conversion as the loader of one
 * campaign list. Each plan kind's loader calls plan_event_of with the kind's script id and
 * fallback size, which the closure captures by value.
 */
#include "scripts/plan/plan_records.hpp"

namespace scripts {

model::Ref<model::PLAN_EVENT> plan_event_of(const load::BlockValues& v, std::int32_t id, std::int32_t size) {
    // A key in the kind's list is read from the block; otherwise the fixed value is used.
    // Fortification has no "#SIZE=", so its size comes from the loader argument.
    auto number_or = [&](std::string_view key, std::int32_t fixed) { return v.kind_has(key) ? v.number(key) : fixed; };
    // A PLAN_EVENT keeps an amphibious plan's coastal positions after its
    // goals, in the one goal list.
    auto goals = v.positions("#GOAL_POSITION=");
    if (v.kind_has("#COASTAL_POSITION=")) {
        const auto coastal = v.positions("#COASTAL_POSITION=");
        // Coastal positions are appended after every goal, in file order.
        for (const auto& p : coastal->items()) goals->extend(p);
    }
    return model::PLAN_EVENT::make(
        v.variable_conditions(), v.text("#NAME="), v.trimmed_text("#POPUP="), v.number("#TRIGGER="), v.flag("#FLAG="),
        v.number("#TYPE="), v.number("#COUNTRY_ID="), v.number("#LEVEL="), id, number_or("#SIZE=", size),
        number_or("#BUILD_LENGTH=", 0), number_or("#LENGTH=", 0), v.kind_has("#EDGE=") ? v.edge_mask() : 0,
        goals, v.date(), number_or("#STEAL=", 0), v.positions("#FRIENDLY_POSITION="),
        v.tactical_conditions(), v.area_conditions("#ACTIVATE_POSITION="), v.area_conditions("#CANCEL_POSITION="),
        v.global_variable(), v.link());
}

RecordLoader plan_loader(std::int32_t id, std::int32_t size, CampaignList<model::PLAN_EVENT> list,
                         std::string list_name) {
    return list_loader<model::PLAN_EVENT>(
        [id, size](const load::BlockValues& values) { return plan_event_of(values, id, size); }, list,
        std::move(list_name));
}

}  // namespace scripts
