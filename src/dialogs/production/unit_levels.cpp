/*
 * Finds the country whose research bounds a unit's levels, then reads that country's researched
 * level for each of the unit's three level technologies. research_country_id resolves the country
 * first. unit_levels then reads that country's research level array and leaves a row empty
 * wherever the record, the technology or a positive level is lacking.
 */
#include "dialogs/production/unit_levels.hpp"

#include "engine/unit_research.hpp"

namespace dialogs {

namespace {

const model::COUNTRY* country_of(const model::CAMPAIGN& campaign, std::int32_t id) {
    const auto& countries = campaign.country_array();
    if (!countries || !countries->valid_index(id)) return nullptr;
    return countries->item(id).get();
}

}  // namespace

std::int32_t research_country_id(const model::CAMPAIGN& campaign, std::int32_t country_id) {
    const model::COUNTRY* own = country_of(campaign, country_id);
    // A country id with no record in the campaign stands for itself.
    return own ? engine::research_country_id(country_id, *own) : country_id;
}

std::array<std::optional<LevelRow>, 3> unit_levels(const model::CAMPAIGN& campaign, const model::UNIT& unit) {
    std::array<std::optional<LevelRow>, 3> rows;
    const model::COUNTRY* research_country = country_of(campaign, research_country_id(campaign, unit.country_id()));
    if (!research_country || !research_country->research()) return rows;
    const auto& levels = research_country->research()->level_array();
    if (!levels) return rows;
    for (int n = 1; n <= 3; ++n) {
        const std::int32_t technology = engine::level_technology(unit.id(), n);
        if (technology < 0 || !levels->valid_index(technology)) continue;
        const std::int32_t researched = levels->item(technology);
        // Level n lands in row n - 1, so level 1 fills rows[0].
        if (researched > 0) rows[static_cast<std::size_t>(n - 1)] = LevelRow{technology, researched};
    }
    return rows;
}

}  // namespace dialogs
