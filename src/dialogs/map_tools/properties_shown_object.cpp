// What the properties dialog shows and the lookups its panels share.
#include "dialogs/map_tools/properties_panels.hpp"

#include <cmath>
#include <cstdio>

#include "engine/unit_research.hpp"
#include "model/records/country.hpp"
#include "model/records/research.hpp"
#include "model/unit_rules.hpp"
#include "support/failure.hpp"
#include "texts/command_ids.hpp"

namespace dialogs::properties {

namespace U = model::UNIT_ID_CONSTANTS;

// Maps a details cell number to its control id. Cells 15 to 53 give 2022 to 2060, cell 54 gives
// 2061, and 55 to 62 give 2070 to 2077; for example, cell 20 gives 2027. Any other number throws.
int details_id(int number) {
    if (number >= 15 && number <= 53) return 2022 + (number - 15);
    if (number == 54) return 2061;
    if (number >= 55 && number <= 62) return 2070 + (number - 55);
    throw support::Failure("the properties dialog has no details cell " + std::to_string(number));
}

// Thirty-two characters hold any 64-bit value in decimal with its sign and terminator.
std::string integer_text(std::int64_t v) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
    return text;
}

std::string real_text(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Rounds half away from zero. For example, 0.125 gives 12.5 and then 13, and -0.125 gives -13.
std::int32_t hundredths(float v) {
    const float product = 100.0f * v;
    return static_cast<std::int32_t>(std::copysign(std::floor(std::fabs(double(product)) + 0.5), double(product)));
}

// True only for ids 1 through 6.
bool major(std::int32_t id) { return id >= 1 && id <= 6; }

// Throws when `Spinners::whole_number` finds no whole number in the box's text.
std::int32_t whole_value(const platform::EditBox& box) {
    const std::optional<std::int32_t> v = Spinners::whole_number(box.text());
    if (!v) throw support::Failure("a value box holds no whole number");
    return *v;
}

// Starts from an empty object each time. With no selection everything stays empty; otherwise the
// first selected position is used.
void ShownObject::find(DialogContext& context, const model::CAMPAIGN& campaign) {
    namespace c = texts::command;
    *this = ShownObject{};
    const auto selection = context.map.selection_list();
    if (!selection || selection->is_empty()) return;
    position = selection->first();
    const std::int32_t x = position->x(), y = position->y();
    auto at = [&](const auto& map) -> model::Ref<model::GAME_OBJECT> {
        if (!map || !map->valid(x, y)) return {};
        return map->item_at(x, y);
    };
    MenuChecks& menus = context.menus;
    tile = model::ref_cast<model::TILE>(at(campaign.tile_map()));
    // Each layer is read only while its edit-layer menu item is checked, so an unchecked layer
    // leaves its member null.
    if (menus.is_checked(c::edit_river_layer)) river_terrain = model::ref_cast<model::TERRAIN>(at(campaign.river_map()));
    if (menus.is_checked(c::edit_terrain_layer)) terrain = model::ref_cast<model::TERRAIN>(at(campaign.terrain_map()));
    if (menus.is_checked(c::edit_resource_layer))
        resource = model::ref_cast<model::RESOURCE>(at(campaign.resource_map()));
    if (menus.is_checked(c::edit_unit_layer)) unit = model::ref_cast<model::UNIT>(at(campaign.unit_map()));
    carrier_unit = model::ref_cast<model::CARRIER>(unit);
    // An object counts as malformed when there is no tile, when a unit with the carrier id is no
    // CARRIER, or when a resource with id 6 or 7 is no FORTIFICATION. In that case all layer
    // objects are dropped, but the tile and position are kept.
    const bool malformed = !tile || (unit && unit->id() == U::carrier && !carrier_unit) ||
                           (resource && (resource->id() == 6 || resource->id() == 7) &&
                            !model::ref_cast<model::FORTIFICATION>(resource));
    if (malformed) {
        river_terrain = {};
        terrain = {};
        resource = {};
        unit = {};
        carrier_unit = {};
    }
    // These casts run after the malformed check, so they are null whenever the unit was dropped.
    land_unit = model::ref_cast<model::LAND_UNIT>(unit);
    paratroops_unit = model::ref_cast<model::PARATROOPS>(unit);
    if (unit) experience = unit->experience();
}

bool ShownObject::shows_transport() const {
    return unit && model::transport_type(unit->id());
}

const model::COUNTRY* country_or_null(const model::CAMPAIGN& campaign, std::int32_t id) {
    const auto& countries = campaign.country_array();
    if (!countries || !countries->valid_index(id)) return nullptr;
    return countries->item(id).get();
}

// Returns 0 when the country, its research or its level array is missing, or when the technology
// index is out of range.
std::int32_t research_level(const model::CAMPAIGN& campaign, std::int32_t country_id, std::int32_t technology) {
    const model::COUNTRY* c = country_or_null(campaign, country_id);
    if (!c || !c->research() || !c->research()->level_array()) return 0;
    const auto& levels = *c->research()->level_array();
    return levels.valid_index(technology) ? levels.item(technology) : 0;
}

std::int32_t research_country(const model::CAMPAIGN& campaign, const model::UNIT& unit) {
    const std::int32_t own = unit.country_id();
    const model::COUNTRY* c = country_or_null(campaign, own);
    // Falls back to the unit's own country id when the campaign holds no such country.
    return c ? engine::research_country_id(own, *c) : own;
}

}  // namespace dialogs::properties
